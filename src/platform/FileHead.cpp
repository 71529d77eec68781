#include "platform/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A file system that cannot sync (EINVAL, EROFS) has nothing more to give; any other error (no
// space left, an I/O error) means the bytes may never reach the disk.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// The file a name stands for: the name with its symbolic links followed, so that a save through
// a link writes the file the link points to and keeps the link. A link to nothing stands for the
// file it names, which the write creates.
QString FinalName(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.filePath();
}

// A file without any write permission bit is read-only for every user, the superuser too, as the
// read-only attribute is on Windows; any other file is read-only for a user the system would not
// let write it.
bool MayWrite(const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}

// The new file takes the old one's owner, group and mode as far as the user may give them: a user
// who may not give a file away stays its owner, and one who may not give it the old group leaves
// it in a group of his own, whose rights are then cut to those everybody had, so that nobody may
// do more with the new file than with the old. Set-user and set-group bits are never copied.
void TakeOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;  // it keeps the private mode it was created with
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the system allows neither: the file stays the user's, in the user's group
    }
    if (::fstat(fd, &now) != 0) return;
    mode_t mode = old.st_mode & 0777;
    if (now.st_gid != old.st_gid) mode &= ~S_IRWXG | ((mode & S_IRWXO) << 3);
    if (::fchmod(fd, mode) != 0) {
        // a file system without modes: the file keeps the private mode it was created with
    }
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// One file of a set being replaced.
struct Replacement {
    QByteArray name;  // the file replaced, its symbolic links followed
    QString folder;   // the folder holding it
    bool hadOldFile = false;
    struct stat old {};    // the old file, when there was one
    QByteArray temporary;  // the new file beside it, until it is renamed over the old one
};

// The new files of a set that fails are removed with it.
class ReplacementSet {
public:
    explicit ReplacementSet(std::size_t size) { files_.reserve(size); }
    ~ReplacementSet() {
        for (const Replacement& r : files_)
            if (!r.temporary.isEmpty()) ::unlink(r.temporary.constData());
    }
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    std::vector<Replacement>& Files() { return files_; }

private:
    std::vector<Replacement> files_;
};

// Looks at the file in a name's place: false when the set must not replace it (something that is
// no regular file stands there, a file the user may not write, a name that cannot be looked at).
bool Look(const QString& path, Replacement& r) {
    if (path.isEmpty()) return false;
    const QString final = FinalName(path);
    r.name = QFile::encodeName(final);
    r.folder = QFileInfo(final).absolutePath();
    if (::stat(r.name.constData(), &r.old) != 0) return errno == ENOENT;
    r.hadOldFile = true;
    return S_ISREG(r.old.st_mode) && MayWrite(r.name, r.old);
}

// Creates the new file under a name of its own beside the old one and gives it the whole of its
// contents, its owner and mode, and syncs it once.
bool WriteBeside(Replacement& r, const QByteArray& contents) {
    // A file with no old one gets the usual mode (everybody may read and write it, less the umask);
    // one replacing an old file starts private and then takes the old file's owner and mode.
    const mode_t mode = r.hadOldFile ? 0600 : 0666;
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        QByteArray name = r.name + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return false;
        if (fd >= 0) r.temporary = name;
    }
    if (fd < 0) return false;
    bool ok = WriteAll(fd, contents);
    if (ok && r.hadOldFile) TakeOwnerAndMode(fd, r.old);
    ok = ok && Synced(fd);
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

// A rename lives in its folder: until the folder reaches the disk a power cut can bring the old
// file back. A folder that cannot be opened for syncing leaves the files as the renames put them.
bool SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = Synced(fd);
    ::close(fd);
    return ok;
}

bool SyncFolders(std::vector<Replacement>::const_iterator first,
                 std::vector<Replacement>::const_iterator last) {
    std::vector<QString> done;
    for (auto it = first; it != last; ++it) {
        if (std::find(done.begin(), done.end(), it->folder) != done.end()) continue;
        if (!SyncFolder(it->folder)) return false;
        done.push_back(it->folder);
    }
    return true;
}

bool RenameOver(Replacement& r) {
    if (::rename(r.temporary.constData(), r.name.constData()) != 0) return false;
    r.temporary.clear();
    return true;
}

}  // namespace

FileContents ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileContents result;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
        result.status = path.isEmpty() || errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                                              : FileReadStatus::Failed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    // Opened without waiting and checked again, so that something put in the file's place after it
    // was looked at is still never read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return result;
    }
    if (!IsRegular(fd)) {
        ::close(fd);
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    QByteArray bytes;
    char buf[65536];
    result.status = FileReadStatus::Read;
    while (maxBytes < 0 || bytes.size() < maxBytes) {
        const qint64 want =
            maxBytes < 0 ? qint64(sizeof buf) : std::min<qint64>(qint64(sizeof buf), maxBytes - bytes.size());
        const ssize_t n = ::read(fd, buf, static_cast<size_t>(want));
        if (n > 0) {
            bytes.append(buf, n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.status = FileReadStatus::Failed;
            break;
        }
    }
    ::close(fd);
    if (result.status == FileReadStatus::Read) result.bytes = std::move(bytes);
    return result;
}

std::optional<QByteArray> ReadFileHead(const QString& path, qsizetype size) {
    FileContents file = ReadRegularFile(path, size);
    if (file.status != FileReadStatus::Read || file.bytes.size() != size) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<QByteArray> FileBytesWithHead(const QString& path, const QByteArray& head) {
    const FileContents file = ReadRegularFile(path);
    if (file.status == FileReadStatus::Missing) return head;
    if (file.status != FileReadStatus::Read) return std::nullopt;
    QByteArray contents = head;
    if (file.bytes.size() > head.size()) contents += file.bytes.sliced(head.size());
    return contents;
}

bool ReplaceFiles(std::initializer_list<FileReplacement> files) {
    ReplacementSet set(files.size());
    std::vector<Replacement>& out = set.Files();
    for (const FileReplacement& f : files) {
        out.emplace_back();
        if (!Look(f.path, out.back())) return false;
    }
    if (out.empty()) return true;
    // Every new file is complete on the disk before any replaces its old one.
    auto contents = files.begin();
    for (Replacement& r : out)
        if (!WriteBeside(r, (contents++)->contents)) return false;
    // The companions are renamed and their folders synced before the last file is renamed, so that
    // even after a power cut the last file (a data set's data file) never stands beside old ones.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (!RenameOver(out[i])) return false;
    if (out.size() > 1 && !SyncFolders(out.begin(), out.end() - 1)) return false;
    return RenameOver(out.back()) && SyncFolder(out.back().folder);
}

bool ReplaceFile(const QString& path, const QByteArray& contents) { return ReplaceFiles({{path, contents}}); }

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const std::optional<QByteArray> contents = FileBytesWithHead(path, head);
    return contents && ReplaceFile(path, *contents);
}
