// A Delete in the file dialog of a user's folder of 20,000 files, removed as the dialog removes it
// (RemoveTree with the rights of the folder it stands in): by the superuser, the folder shown from a
// folder of his own, and by the user, in a folder of the user's own. The superuser's removal takes
// the user's rights for the user's folder; it should cost no more than the user's own. The folder is
// made anew before each removal, untimed.
//
// A removal by a relative path that climbs a deep chain of folders: every ".." leads the superuser to
// look at the folders above it for the rights there, so the walk costs as much as those looks add up
// to; each should cost one step a folder above.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "common/UnprivilegedUser.h"
#include "platform/FileHead.h"
#include "platform/PathWalk.h"

namespace {

constexpr int kFiles = 20000;

// Makes the folder `path` with its files, all of them `uid`'s.
bool MakeFolderOfFiles(const QByteArray& path, uid_t uid, gid_t gid) {
    if (::mkdir(path.constData(), 0755) != 0 || ::chown(path.constData(), uid, gid) != 0) return false;
    const int folder = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool ok = folder >= 0;
    for (int i = 0; ok && i < kFiles; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d.dat", i);
        const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ok = fd >= 0 && ::fchown(fd, uid, gid) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (folder >= 0) ::close(folder);
    return ok;
}

// The dialog's Delete of the folder "users" in a folder of the run's own: by the user in the user's
// own folder, or by the superuser, the user's folder shown from a folder of his own. Only the
// removal is timed.
void DeleteUsersFolder(benchmark::State& state, bool asTheUser) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    if (!dir.isValid() || ::chmod(folder.constData(), 0755) != 0) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The file layer reads the program's own groups the first time rights are taken: here, before any
    // drop to the user, so that the superuser's case gets his own back whichever case runs first.
    { const ActAs own(std::nullopt); }
    for (auto _ : state) {
        std::optional<AsUnprivilegedUser> user;
        if (asTheUser) user.emplace(std::initializer_list<QString>{dir.path()});
        if ((user && !user->Ok()) ||
            !MakeFolderOfFiles(folder + "/users", asTheUser ? ::geteuid() : AsUnprivilegedUser::kUser,
                               asTheUser ? ::getegid() : AsUnprivilegedUser::kGroup)) {
            state.SkipWithError("the user's folder could not be made");
            break;
        }
        bool removed = false;
        const auto start = std::chrono::steady_clock::now();
        RunWithRightsIn(QFile::decodeName(folder),
                        [&] { removed = RemoveTree(QFile::decodeName(folder + "/users")); });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!removed) {
            state.SkipWithError("the user's folder was not removed");
            break;
        }
    }
}

void BM_DeleteUsersFolderAsSuperuser(benchmark::State& state) {
    if (!AsUnprivilegedUser::Superuser()) {
        state.SkipWithError("the superuser's Delete: run the benchmark as root");
        return;
    }
    DeleteUsersFolder(state, false);
}
BENCHMARK(BM_DeleteUsersFolderAsSuperuser)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeleteOwnFolderAsUser(benchmark::State& state) { DeleteUsersFolder(state, true); }
BENCHMARK(BM_DeleteOwnFolderAsUser)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the bottom of a chain of `state.range(0)` folders, all the run's own, the removal of an empty
// folder at its top by the path "../../..(as many)/top". The chain is made once, untimed; so is the
// folder before each removal.
void BM_RemoveByAPathUpADeepChain(benchmark::State& state) {
    const int depth = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    int bottom = dir.isValid() && ::chmod(folder.constData(), 0755) == 0
                     ? ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                     : -1;
    for (int level = 0; level < depth && bottom >= 0; ++level) {
        const int next =
            ::mkdirat(bottom, "a", 0755) == 0 ? ::openat(bottom, "a", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(bottom);
        bottom = next;
    }
    const int back = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (bottom < 0 || back < 0 || ::fchdir(bottom) != 0) {
        state.SkipWithError("the chain could not be made");
    } else {
        QByteArray path;
        for (int level = 0; level < depth; ++level) path += "../";
        path += "top";
        for (auto _ : state) {
            if (::mkdir((folder + "/top").constData(), 0755) != 0) {
                state.SkipWithError("the folder could not be made");
                break;
            }
            const auto start = std::chrono::steady_clock::now();
            const bool removed = RemoveTree(QFile::decodeName(path));
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!removed) {
                state.SkipWithError("the folder was not removed");
                break;
            }
        }
    }
    if (back >= 0 && ::fchdir(back) != 0) state.SkipWithError("the working folder could not be put back");
    if (back >= 0) ::close(back);
    if (bottom >= 0) ::close(bottom);
    RemoveTree(QFile::decodeName(folder + "/a"));
}
BENCHMARK(BM_RemoveByAPathUpADeepChain)->Arg(300)->Arg(1300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
