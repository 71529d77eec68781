#!/usr/bin/env bash
# Starts Travune on a virtual screen, once in English and once in Chinese, and saves pictures of
# the screen into screenshots/: the splash window (splash-en.png, splash-zh.png) and the main
# window (main-en.png, main-zh.png).
#   screenshots.sh [BUILD_FOLDER]      (default: build; built first when the program is missing)
# The program runs from a temporary copy of its program folder with a temporary configuration
# folder, so neither the build nor the user's settings are touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bin=$root/$build/bin
if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null; then bash "$root/scripts/deps.sh"; fi
[ -x "$bin/travune" ] || bash "$root/scripts/build.sh" "$build"

out=$root/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {
    local locale=$1 tag=$2
    local prog=$work/$tag
    mkdir -p "$prog" "$work/config-$tag"
    cp "$bin/travune" "$prog/"
    cp -r "$bin/language" "$prog/"
    [ -d "$bin/Init" ] && cp -r "$bin/Init" "$prog/"
    cp "$bin"/Start?.jpg "$prog/" 2>/dev/null || true
    # One X server per language; inside it the program runs in the background while the screen is
    # grabbed: the splash after one second, the main window once the splash has gone.
    LANG=$locale LC_ALL=$locale LANGUAGE= XDG_CONFIG_HOME=$work/config-$tag \
    xvfb-run -a -s "-screen 0 1280x960x24" bash -c '
        "$1/travune" &
        pid=$!
        sleep 1
        import -window root "$2/splash-$3.png"
        sleep 5
        import -window root "$2/main-$3.png"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' shoot "$prog" "$out" "$tag"
    echo "screenshots/splash-$tag.png screenshots/main-$tag.png"
}

shoot en_US.UTF-8 en
shoot zh_CN.UTF-8 zh
