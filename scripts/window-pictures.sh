#!/usr/bin/env bash
# Saves pictures of the program's windows, in English and Chinese, into pictures/ (or the folder
# given): the main window at its start size and at full screen width, with an open cell editor and
# on the broadcast grid, and every dialog of the link and the shell. They are drawn off screen by
# the shell's test program from the build folder.
#   window-pictures.sh [OUT_FOLDER] [BUILD_FOLDER]      (defaults: pictures, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/pictures}
build=${2:-build}
cmake --build "$root/$build" --target test_shell -j3 >/dev/null
mkdir -p "$out"
TRAVUNE_PICTURES=$(cd "$out" && pwd) QT_QPA_PLATFORM=offscreen "$root/$build/bin/test_shell" \
    --gtest_also_run_disabled_tests --gtest_filter=WindowPictures.DISABLED_SaveEveryWindow >/dev/null
ls "$out"
