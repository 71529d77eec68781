#include "platform/FileStamp.h"

#include <sys/stat.h>
#include <time.h>

#include <QFile>
#include <utility>

namespace {

// The time of now to the nanosecond, as file times are kept (a time cut to the millisecond would
// put a file changed within the last millisecond ahead of the clock).
long long NowNs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// How close to the time of now a file's time may be for its stamp not to tell a second change:
// either way, since the times of a file system on another machine, and the ticks file times move
// in, need not agree with this clock to the millisecond.
constexpr long long kRacyNs = 2'000'000'000LL;

}  // namespace

FileStamp StampOf(const QString& path) {
    struct stat st {};
    FileStamp s;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    return s;
}

SnapshotRefresh RefreshSnapshot(const QString& path, FileSnapshot& snapshot) {
    const FileStamp before = StampOf(path);
    const bool sameStamp = before.exists && snapshot.stamp == before;
    if (sameStamp && !snapshot.racy) return {FileReadStatus::Read, false};
    FileContents file = ReadRegularFile(path);
    if (file.status != FileReadStatus::Read) {
        snapshot = FileSnapshot{};
        return {file.status, true};
    }
    if (sameStamp && file.bytes == snapshot.bytes) {
        const long long age = NowNs() - before.mtimeNs;
        snapshot.racy = age > -kRacyNs && age < kRacyNs;
        return {FileReadStatus::Read, false};
    }
    snapshot.bytes = std::move(file.bytes);
    // Read just now: the next look compares the content. A file that changed while it was read
    // never has its stamp trusted.
    snapshot.racy = true;
    snapshot.stamp = StampOf(path) == before ? before : FileStamp{};
    return {FileReadStatus::Read, true};
}
