#include "platform/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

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

// ---- Owners of new files and folders --------------------------------------------------------------

struct Owner {
    uid_t uid;
    gid_t gid;
};

// The owner a new file or folder takes in that folder where it is not whoever makes it: what the
// superuser makes in a folder of another user belongs to that user, in the folder's group, so that a
// user who ran the program with sudo can still change it without. In a folder of the superuser's own,
// and for every other user, a new file is made as the system makes it.
std::optional<Owner> NewOwner(const struct stat& folder) {
    if (::geteuid() != 0 || folder.st_uid == 0) return std::nullopt;
    return Owner{folder.st_uid, folder.st_gid};
}

// ---- Access lists ------------------------------------------------------------------------------------

// The access list of a file (POSIX.1e ACL) in the binary form of its extended attribute, as the kernel
// gives and takes it: a 4-byte version (2), then 8 bytes an entry: a tag and the entry's rights (16
// bits each) and the id of the user or group it names (32 bits), all little-endian.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr quint16 kAclGroupObj = 0x04;  // the owning group
constexpr quint16 kAclMask = 0x10;      // the most any entry but the owner's and everybody's gives
constexpr quint16 kAclOther = 0x20;     // everybody

// The access list of a file; nothing when it has none (its mode says everything) or the file system
// keeps none.
std::optional<QByteArray> AccessAcl(const QByteArray& name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(name.constData(), kAccessAcl, nullptr, 0);
        if (size <= 0) return std::nullopt;
        QByteArray acl(size, Qt::Uninitialized);
        const ssize_t n = ::getxattr(name.constData(), kAccessAcl, acl.data(), acl.size());
        if (n >= 0) return acl.left(n);
        if (errno != ERANGE) return std::nullopt;  // ERANGE: the list grew meanwhile
    }
    return std::nullopt;
}

bool WellFormedAcl(const QByteArray& acl) {
    return acl.size() >= 4 && (acl.size() - 4) % 8 == 0 && quint8(acl[0]) == 2 && acl[1] == 0 &&
           acl[2] == 0 && acl[3] == 0;
}

// The rights of the entry of that tag (the first one), nothing when the list has no such entry.
std::optional<unsigned> AclRights(const QByteArray& acl, quint16 tag) {
    if (!WellFormedAcl(acl)) return std::nullopt;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        const auto byte = [&](qsizetype i) { return unsigned(quint8(acl[at + i])); };
        if ((byte(0) | byte(1) << 8) == tag) return (byte(2) | byte(3) << 8) & 07;
    }
    return std::nullopt;
}

void SetAclRights(QByteArray& acl, quint16 tag, unsigned rights) {
    if (!WellFormedAcl(acl)) return;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        if ((unsigned(quint8(acl[at])) | unsigned(quint8(acl[at + 1])) << 8) != tag) continue;
        acl[at + 2] = char(rights & 07);
        acl[at + 3] = 0;
        return;
    }
}

// The new file takes the old one's owner, group, mode and access list as far as the user may give
// them: a user who may not give a file away stays its owner, and one who may not give it the old
// group leaves it in a group of his own, whose rights are then cut to those everybody had, so that
// nobody may do more with the new file than with the old. Set-user and set-group bits are never
// copied.
//
// A file with an access list shows the list's mask in its mode's group bits, not the owning group's
// rights: the list is set after the mode (setting it sets the mode bits from it), and where it cannot
// be set the group gets the rights the list gave it. A new file that took an access list from its
// folder's default loses it where the old file had none.
void TakeOwnerAndMode(int fd, const struct stat& old, std::optional<QByteArray> acl) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;  // it keeps the private mode it was created with
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the system allows neither: the file stays the user's, in the user's group
    }
    if (::fstat(fd, &now) != 0) return;
    const bool otherGroup = now.st_gid != old.st_gid;
    mode_t mode = old.st_mode & 0777;
    if (otherGroup) mode &= ~S_IRWXG | ((mode & S_IRWXO) << 3);
    if (acl && otherGroup) {
        const std::optional<unsigned> group = AclRights(*acl, kAclGroupObj);
        const std::optional<unsigned> other = AclRights(*acl, kAclOther);
        SetAclRights(*acl, kAclGroupObj, group.value_or(0) & other.value_or(0));
    }
    if (!acl && ::fremovexattr(fd, kAccessAcl) != 0) {
        // none to remove (ENODATA), or a file system without access lists
    }
    if (::fchmod(fd, mode) != 0) {
        // a file system without modes: the file keeps the private mode it was created with
    }
    if (acl && ::fsetxattr(fd, kAccessAcl, acl->constData(), static_cast<size_t>(acl->size()), 0) != 0) {
        // The list stays behind: the owning group gets the rights the list gave it, not the mask.
        const unsigned group =
            AclRights(*acl, kAclGroupObj).value_or(0) & AclRights(*acl, kAclMask).value_or(07);
        if (::fchmod(fd, (mode & ~S_IRWXG) | mode_t(group << 3)) != 0) {
            // as above
        }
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
    struct stat old {};             // the old file, when there was one
    std::optional<QByteArray> acl;  // the old file's access list, when it has one
    int unnamed = -1;               // the new file while it has no name in the folder yet
    QByteArray temporary;           // the new file's name beside the old one, until it is renamed over it
};

// The new files of a set that fails are removed with it: an unnamed one goes when it is closed.
class ReplacementSet {
public:
    explicit ReplacementSet(std::size_t size) { files_.reserve(size); }
    ~ReplacementSet() {
        for (const Replacement& r : files_) {
            if (r.unnamed >= 0) ::close(r.unnamed);
            if (!r.temporary.isEmpty()) ::unlink(r.temporary.constData());
        }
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
    r.acl = AccessAcl(r.name);
    return S_ISREG(r.old.st_mode) && MayWrite(r.name, r.old);
}

// A name of its own beside the file: the file's name, a dot and six letters. Tries names until one
// is free; false when none could be had.
template <typename MakeName>
bool TakeTemporaryName(Replacement& r, MakeName make) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = r.name + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        if (make(name)) {
            r.temporary = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The name through which an unnamed file can be linked into its folder.
QByteArray ProcName(int fd) {
    char name[40];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return name;
}

// An unnamed file can be given a name later where the system shows it under /proc (linkat follows
// that link to the file itself).
bool CanNameLater(int fd) {
    struct stat file {};
    struct stat link {};
    return ::fstat(fd, &file) == 0 && ::stat(ProcName(fd).constData(), &link) == 0 &&
           file.st_dev == link.st_dev && file.st_ino == link.st_ino;
}

// Gives the new file the whole of its contents, its owner, mode and access list, and syncs it once.
bool Fill(int fd, const Replacement& r, const FileWriter& write) {
    if (!write(fd)) return false;
    if (r.hadOldFile) {
        TakeOwnerAndMode(fd, r.old, r.acl);
    } else {
        struct stat folder {};
        if (::stat(QFile::encodeName(r.folder).constData(), &folder) == 0)
            if (const std::optional<Owner> owner = NewOwner(folder))
                if (::fchown(fd, owner->uid, owner->gid) != 0) {
                    // a file system without owners: the file stays the user's
                }
    }
    return Synced(fd);
}

// Writes the new file beside the old one. It is made without a name in the folder (O_TMPFILE) and
// gets its name only just before the renames, so that a program killed meanwhile leaves nothing
// behind in the user's folder; where the file system (or /proc) cannot do that, it is made under a
// name of its own.
bool WriteBeside(Replacement& r, const FileWriter& write) {
    // A file with no old one gets the usual mode (everybody may read and write it, less the umask);
    // one replacing an old file starts private and then takes the old file's owner and mode.
    const mode_t mode = r.hadOldFile ? 0600 : 0666;
    const int unnamed =
        ::open(QFile::encodeName(r.folder).constData(), O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        if (!Fill(unnamed, r, write)) {
            ::close(unnamed);
            return false;
        }
        if (CanNameLater(unnamed)) {
            r.unnamed = unnamed;
            return true;
        }
        ::close(unnamed);
    }
    int fd = -1;
    if (!TakeTemporaryName(r, [&](const QByteArray& name) {
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
            return fd >= 0;
        }))
        return false;
    bool ok = Fill(fd, r, write);
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

// Links an unnamed new file into its folder under a name of its own.
bool GiveName(Replacement& r) {
    if (r.unnamed < 0) return true;
    const QByteArray proc = ProcName(r.unnamed);
    if (!TakeTemporaryName(r, [&](const QByteArray& name) {
            return ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        }))
        return false;
    ::close(r.unnamed);
    r.unnamed = -1;
    return true;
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

int OpenRegularFile(const QString& path, FileReadStatus& status, struct stat& opened) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
        status = path.isEmpty() || errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                                       : FileReadStatus::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        status = FileReadStatus::NotRegular;
        return -1;
    }
    // Opened without waiting and checked again, so that something put in the file's place after it
    // was looked at is still never read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return -1;
    }
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        status = FileReadStatus::NotRegular;
        return -1;
    }
    status = FileReadStatus::Read;
    return fd;
}

FileContents ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileContents result;
    struct stat opened {};
    const int fd = OpenRegularFile(path, result.status, opened);
    if (fd < 0) return result;
    // Read into room for the whole file as it stands and one byte more, so that a file of any size
    // is read without copying it again and its end is seen without growing; a file that grew
    // meanwhile is read on to its new end.
    const qint64 limit = maxBytes < 0 ? std::numeric_limits<qsizetype>::max() : maxBytes;
    QByteArray bytes(std::min<qint64>(limit, qint64(opened.st_size) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    result.status = FileReadStatus::Read;
    while (filled < limit) {
        if (filled == bytes.size())
            bytes.resize(std::min<qint64>(limit, filled + std::max<qsizetype>(65536, filled / 2)));
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n > 0) {
            filled += n;
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.status = FileReadStatus::Failed;
            break;
        }
    }
    bytes.truncate(filled);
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

namespace {

// A file of a set and the writer of its new contents.
struct NewContents {
    QString path;
    FileWriter write;
};

bool ReplaceAll(const std::vector<NewContents>& files) {
    ReplacementSet set(files.size());
    std::vector<Replacement>& out = set.Files();
    for (const NewContents& f : files) {
        out.emplace_back();
        if (!Look(f.path, out.back())) return false;
    }
    if (out.empty()) return true;
    // Every new file is complete on the disk before any replaces its old one.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!WriteBeside(out[i], files[i].write)) return false;
    // The new files get their names together, before the first rename: a folder that has no room
    // left for another name fails the set with every old file as it was.
    for (Replacement& r : out)
        if (!GiveName(r)) return false;
    // The companions are renamed and their folders synced before the last file is renamed, so that
    // even after a power cut the last file (a data set's data file) never stands beside old ones.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (!RenameOver(out[i])) return false;
    if (out.size() > 1 && !SyncFolders(out.begin(), out.end() - 1)) return false;
    return RenameOver(out.back()) && SyncFolder(out.back().folder);
}

}  // namespace

bool ReplaceFiles(std::initializer_list<FileReplacement> files) {
    std::vector<NewContents> all;
    for (const FileReplacement& f : files)
        all.push_back({f.path, [&contents = f.contents](int fd) { return WriteAll(fd, contents); }});
    return ReplaceAll(all);
}

bool ReplaceFile(const QString& path, const QByteArray& contents) { return ReplaceFiles({{path, contents}}); }

bool ReplaceFileWith(const QString& path, const FileWriter& write) { return ReplaceAll({{path, write}}); }

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const std::optional<QByteArray> contents = FileBytesWithHead(path, head);
    return contents && ReplaceFile(path, *contents);
}

bool MakeFolders(const QString& path) {
    if (path.isEmpty()) return false;
    const QStringList parts =
        QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split('/', Qt::SkipEmptyParts);
    // Each folder is made and looked at through the one above it, so that the owner it takes is that
    // of the folder it was made in.
    int at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : parts) {
        if (at < 0) return false;
        const QByteArray name = QFile::encodeName(part);
        int next = ::openat(at, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) {
            if (::mkdirat(at, name.constData(), 0777) == 0) {
                struct stat folder {};
                if (::fstat(at, &folder) == 0)
                    if (const std::optional<Owner> owner = NewOwner(folder))
                        if (::fchownat(at, name.constData(), owner->uid, owner->gid, AT_SYMLINK_NOFOLLOW) !=
                            0) {
                            // a file system without owners: the folder stays the user's
                        }
            } else if (errno != EEXIST) {
                ::close(at);
                return false;
            }
            next = ::openat(at, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        ::close(at);
        at = next;
    }
    if (at < 0) return false;
    ::close(at);
    return true;
}

void GiveNewFileToFolderOwner(const QString& path) {
    if (path.isEmpty()) return;
    const QString final = FinalName(path);
    struct stat folder {};
    if (::stat(QFile::encodeName(QFileInfo(final).absolutePath()).constData(), &folder) != 0) return;
    if (const std::optional<Owner> owner = NewOwner(folder))
        if (::lchown(QFile::encodeName(final).constData(), owner->uid, owner->gid) != 0) {
            // gone meanwhile, or a file system without owners: it stays as it was made
        }
}
