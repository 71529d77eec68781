#include "platform/FileHead.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <vector>

#include "platform/AccessList.h"
#include "platform/PathWalk.h"

namespace {

// A write past the process's file-size limit (ulimit -f) must fail as on a full disk (EFBIG), never
// end the program with everything unsaved: the signal the kernel sends with it is ignored from the
// start of the process, before anything (Qt's own start included) writes a file.
[[maybe_unused]] const bool kFileSizeSignalIgnored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;

// A file system that cannot sync (EINVAL, EROFS) has nothing more to give; any other error (no
// space left, an I/O error) means the bytes may never reach the disk.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// A file without any write permission bit is read-only for every user, the superuser too, as the
// read-only attribute is on Windows; any other file is read-only for a user the system would not
// let write it.
bool MayWrite(int folder, const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(folder, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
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
    int folder = -1;        // the folder holding the file, held open (O_PATH)
    QByteArray name;        // the file's name in it, its symbolic links followed
    QByteArray folderPath;  // the folder as the walk found it, for the step hook
    Rights rights;          // whose rights new files in the folder are made with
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
            if (!r.temporary.isEmpty()) ::unlinkat(r.folder, r.temporary.constData(), 0);
            if (r.folder >= 0) ::close(r.folder);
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
bool Look(const QString& path, LinkAtName link, Replacement& r) {
    PathWalk walk;
    if (!walk.To(path, link == LinkAtName::Followed ? LastName::Followed : LastName::AsIs)) return false;
    // A file reached by a link of the system's is replaced under the name it has, where it still has
    // one; nothing is written under a name that holds another file (its name read from the link).
    if (!walk.ToTargetsName()) return false;
    r.folder = walk.TakeFolder();
    r.name = walk.Name();
    r.folderPath = walk.FolderPath();
    r.rights = walk.RightsHere();
    const QByteArray inFolder = InFolder(walk, r.folder, r.name);
    {
        ActAs as(r.rights);
        if (!as.Ok()) return false;
        if (::fstatat(r.folder, r.name.constData(), &r.old, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
        // A name of the program's own: a link or a file there goes as a name, and the new file is made as
        // any new file (whatever stands there is nothing of the user's to keep or to follow).
        if (link == LinkAtName::Replaced && (S_ISLNK(r.old.st_mode) || S_ISREG(r.old.st_mode))) return true;
        r.hadOldFile = true;
        if (!S_ISREG(r.old.st_mode)) return false;
        r.acl = AccessAcl(inFolder);
        // The list read is the old file's: nothing came in its place meanwhile.
        struct stat again {};
        if (::fstatat(r.folder, r.name.constData(), &again, AT_SYMLINK_NOFOLLOW) != 0 ||
            again.st_dev != r.old.st_dev || again.st_ino != r.old.st_ino)
            return false;
    }
    // Where a link of another user's led to the file, that user must be able to write it. For a name
    // the walk reached through no such link, the program's own rights decide, as they do for a file of
    // the superuser's that a user's folder holds.
    ActAs writer(walk.ThroughUsersLink() ? r.rights : std::nullopt);
    return writer.Ok() && MayWrite(r.folder, r.name, r.old);
}

// The start of a name of its own beside the file: the file's name, cut short where that name, a dot
// and six letters would be longer than a name the folder takes (between two characters, never inside
// one), so that a file whose own name fits can always be saved.
QByteArray TemporaryStem(const Replacement& r) {
    const long longest = ::fpathconf(r.folder, _PC_NAME_MAX);
    const qsizetype room = std::max<qsizetype>((longest > 0 ? longest : NAME_MAX) - 7, 0);
    if (r.name.size() <= room) return r.name;
    qsizetype cut = room;
    while (cut > 0 && (quint8(r.name[cut]) & 0xC0) == 0x80) --cut;  // a UTF-8 byte inside a character
    return r.name.left(cut);
}

// A name of its own beside the file: the file's name (see TemporaryStem), a dot and six letters.
// Tries names until one is free; false when none could be had.
template <typename MakeName>
bool TakeTemporaryName(Replacement& r, MakeName make) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray stem = TemporaryStem(r) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = stem;
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        if (make(name)) {
            r.temporary = name;
            TellFileStep(FileStep::FileNamed, r.folderPath + '/' + name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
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
// The writer and the owner work on the file's descriptor alone, with the program's own rights.
bool Fill(int fd, const Replacement& r, const FileWriter& write) {
    if (!write(fd)) return false;
    if (r.hadOldFile) TakeOwnerAndMode(fd, r.old, r.acl);
    return Synced(fd);
}

// Writes the new file beside the old one. It is made without a name in the folder (O_TMPFILE) and
// gets its name only just before the renames, so that a program killed meanwhile leaves nothing
// behind in the user's folder; where the file system (or /proc) cannot do that, it is made under a
// name of its own. It is made with the rights the program works with in the folder, so that a new
// file in a user's folder is the user's from the start.
bool WriteBeside(Replacement& r, const FileWriter& write) {
    // A file with no old one gets the usual mode (everybody may read and write it, less the umask);
    // one replacing an old file starts private and then takes the old file's owner and mode.
    const mode_t mode = r.hadOldFile ? 0600 : 0666;
    int unnamed = -1;
    {
        ActAs as(r.rights);
        if (!as.Ok()) return false;
        unnamed = ::openat(r.folder, ".", O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, mode);
    }
    if (unnamed >= 0) {
        if (CanNameLater(unnamed)) {
            if (!Fill(unnamed, r, write)) {
                ::close(unnamed);
                return false;
            }
            r.unnamed = unnamed;
            return true;
        }
        ::close(unnamed);
    }
    int fd = -1;
    if (!TakeTemporaryName(r, [&](const QByteArray& name) {
            ActAs as(r.rights);
            fd = as.Ok() ? ::openat(r.folder, name.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode)
                         : -1;
            return fd >= 0;
        }))
        return false;
    bool ok = Fill(fd, r, write);
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

// Links an unnamed new file into its folder under a name of its own. The folder is held, and the
// name made in it is one name: nothing on the way can be put in another place.
bool GiveName(Replacement& r) {
    if (r.unnamed < 0) return true;
    const QByteArray proc = ProcName(r.unnamed);
    if (!TakeTemporaryName(r, [&](const QByteArray& name) {
            return ::linkat(AT_FDCWD, proc.constData(), r.folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        }))
        return false;
    ::close(r.unnamed);
    r.unnamed = -1;
    return true;
}

// A rename lives in its folder: until the folder reaches the disk a power cut can bring the old
// file back. A folder that cannot be opened for syncing leaves the files as the renames put them.
bool SyncFolder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = Synced(fd);
    ::close(fd);
    return ok;
}

bool SyncFolders(std::vector<Replacement>::const_iterator first,
                 std::vector<Replacement>::const_iterator last) {
    std::vector<std::pair<dev_t, ino_t>> done;
    for (auto it = first; it != last; ++it) {
        struct stat st {};
        if (::fstat(it->folder, &st) != 0) return false;
        const std::pair<dev_t, ino_t> id(st.st_dev, st.st_ino);
        if (std::find(done.begin(), done.end(), id) != done.end()) continue;
        if (!SyncFolder(it->folder)) return false;
        done.push_back(id);
    }
    return true;
}

bool RenameOver(Replacement& r) {
    if (::renameat(r.folder, r.temporary.constData(), r.folder, r.name.constData()) != 0) return false;
    r.temporary.clear();
    return true;
}

}  // namespace

int OpenRegularFile(const QString& path, FileReadStatus& status, struct stat& opened) {
    // Looked up by the rule of the file layer's walk, so that the superuser reads through a link of
    // another user's only what that user could read (nothing of it could reach a file of the user's).
    PathWalk walk;
    if (!walk.To(path, LastName::Followed)) {
        status = errno == EISDIR                       ? FileReadStatus::NotRegular
                 : errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                       : FileReadStatus::Failed;
        return -1;
    }
    ActAs as(walk.RightsHere());
    const char* name = walk.Name().constData();
    struct stat st {};
    const bool looked =
        as.Ok() && (walk.Target() >= 0 ? ::fstat(walk.Target(), &st)
                                       : ::fstatat(walk.Folder(), name, &st, AT_SYMLINK_NOFOLLOW)) == 0;
    if (!looked) {
        status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        status = FileReadStatus::NotRegular;
        return -1;
    }
    // Opened without waiting and checked again, so that something put in the file's place after it
    // was looked at is still never read. A file a link of the system's led to is opened as that
    // link's file itself (its name may be gone).
    const int fd =
        walk.Target() >= 0
            ? ::open(ProcName(walk.Target()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
            : ::openat(walk.Folder(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT  ? FileReadStatus::Missing
                 : errno == ELOOP ? FileReadStatus::NotRegular
                                  : FileReadStatus::Failed;
        return -1;
    }
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != st.st_dev ||
        opened.st_ino != st.st_ino) {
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

bool ReplaceAll(const std::vector<NewContents>& files, LinkAtName link = LinkAtName::Followed) {
    ReplacementSet set(files.size());
    std::vector<Replacement>& out = set.Files();
    for (const NewContents& f : files) {
        out.emplace_back();
        if (!Look(f.path, link, out.back())) return false;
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

bool ReplaceFile(const QString& path, const QByteArray& contents, LinkAtName link) {
    return ReplaceAll({{path, [&contents](int fd) { return WriteAll(fd, contents); }}}, link);
}

bool ReplaceFileWith(const QString& path, const FileWriter& write, LinkAtName link) {
    return ReplaceAll({{path, write}}, link);
}

bool WriteFileHead(const QString& path, const QByteArray& head) {
    const std::optional<QByteArray> contents = FileBytesWithHead(path, head);
    return contents && ReplaceFile(path, *contents);
}

bool MakeFolders(const QString& path) {
    PathWalk walk;
    return walk.To(path, LastName::MadeFolder);
}

bool MakePrivateFolder(const QString& path) {
    QString folderPath = path;
    while (folderPath.size() > 1 && folderPath.endsWith(u'/')) folderPath.chop(1);
    const QFileInfo info(folderPath);
    PathWalk walk;
    if (!walk.To(info.path(), LastName::MadeFolder)) return false;
    const Rights rights = walk.RightsHere();
    ActAs as(rights);
    if (!as.Ok()) return false;
    const QByteArray name = QFile::encodeName(info.fileName());
    if (::mkdirat(walk.Folder(), name.constData(), 0700) != 0 && errno != EEXIST) return false;
    // The folder itself, never one a link leads to, and the user's.
    const int fd = ::openat(walk.Folder(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat folder {};
    bool ok = ::fstat(fd, &folder) == 0 && folder.st_uid == (rights ? rights->uid : ::geteuid());
    // A folder of the user's that others may write: they may no longer.
    if (ok && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) ok = ::fchmod(fd, folder.st_mode & 07755) == 0;
    ::close(fd);
    return ok;
}

bool RemoveFile(const QString& path) {
    PathWalk walk;
    if (!walk.To(path, LastName::AsIs)) return errno == ENOENT;
    ActAs as(walk.RightsHere());
    return as.Ok() && (::unlinkat(walk.Folder(), walk.Name().constData(), 0) == 0 || errno == ENOENT);
}

namespace {

// A folder of the tree being removed, emptied before it is removed from the folder above it.
struct Level {
    int fd = -1;    // the folder, held open (O_PATH); -1 while it is let go
    dev_t dev = 0;  // the folder as it was entered, to know it again
    ino_t ino = 0;
    QByteArray name;               // its name in the folder above
    Rights rights;                 // whose rights its names go with
    std::vector<QByteArray> left;  // its names still to remove, read once when it was entered
};

// However deep the tree, at most so many of its folders are held open at once (the open-file limit is
// often 1,024): a folder let go is opened again from the one below it on the way back. Where
// descriptors run short, a removal holds fewer (see RemoveTree).
constexpr std::size_t kHeldFolders = 32;

// The process, or the system, has no descriptor left to give.
bool ShortOfDescriptors() { return errno == EMFILE || errno == ENFILE; }

// The names in the folder open for reading as `fd`, which is closed; none where it may not be read
// (it may still be empty, and removed).
std::vector<QByteArray> NamesIn(int fd) {
    std::vector<QByteArray> names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// The rights the calling thread works with, taken anew only where those asked for differ from those
// held, so that all the names of a folder go with one taking of its rights. The rights the thread had
// before come back when the object goes.
class HeldRights {
public:
    bool Take(const Rights& who) {
        if (as_ && held_ == who) return as_->Ok();
        as_.reset();
        held_ = who;
        as_.emplace(who);
        return as_->Ok();
    }

private:
    std::optional<ActAs> as_;
    Rights held_;
};

}  // namespace

bool RemoveTree(const QString& path) {
    PathWalk top;
    if (!top.To(path, LastName::AsIs)) return errno == ENOENT;
    // Where a link of another user's led the walk, that user's rights rule the whole tree.
    const bool linked = top.ThroughUsersLink();
    std::vector<Level> levels(1);  // the folder holding the tree's name first, the innermost last
    struct stat st {};
    levels[0].fd = top.TakeFolder();
    if (::fstat(levels[0].fd, &st) != 0) {
        ::close(levels[0].fd);
        return false;
    }
    levels[0].dev = st.st_dev;
    levels[0].ino = st.st_ino;
    levels[0].rights = top.RightsHere();
    levels[0].left.push_back(top.Name());
    std::size_t firstHeld = 0;            // the folders from this one in are held open
    std::size_t mostHeld = kHeldFolders;  // lowered where descriptors run short
    HeldRights rights;
    bool whole = true;

    // Lets go of the outermost folder held, to be opened again on the way back.
    const auto letGo = [&] {
        ::close(levels[firstHeld].fd);
        levels[firstHeld].fd = -1;
        ++firstHeld;
    };
    // A descriptor that `open` gives. Where the process runs short of descriptors, the removal holds
    // half as many folders from then on, the outermost let go, and tries again, down to the innermost
    // one alone (the one it works in): it goes on with that one and one more, fewer than `rm -rf`
    // needs, and what it no longer holds is left to the rest of the program. -1, errno telling why,
    // where even that cannot be had.
    const auto opened = [&](const auto& open) {
        for (;;) {
            const int fd = open();
            const std::size_t held = levels.size() - firstHeld;
            if (fd >= 0 || !ShortOfDescriptors() || held <= 1) return fd;
            mostHeld = std::max<std::size_t>(held / 2, 1);
            while (levels.size() - firstHeld > mostHeld) letGo();
        }
    };
    // Goes into the folder `fd` stands for, met at `name` in the innermost folder, to empty it. Only a
    // folder that the rights ruling in it may search is held and has its names read, with those rights:
    // the way back to the folder above leads through it where that one is let go. Any other is looked
    // at no further (what is in it may not go) and is removed from the folder above where it is empty,
    // as `rm -rf` removes it; the folder above is not let go for it. False where the name holds another
    // folder by now, to be looked at again.
    const auto enter = [&](int fd, const QByteArray& name) {
        struct stat folder {};
        if (::fstat(fd, &folder) != 0) {
            ::close(fd);
            whole = false;
            return true;
        }
        Level below;
        below.dev = folder.st_dev;
        below.ino = folder.st_ino;
        below.name = name;
        const Level& above = levels.back();
        // The superuser's rights below are read from the user database where the folder is another
        // user's (RightsBelow): a descriptor is made free for the reading, where none is, by letting go
        // of the folder met rather than the one above it.
        if (!linked && ::geteuid() == 0) {
            const int spare = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (spare >= 0) {
                ::close(spare);
            } else if (ShortOfDescriptors()) {
                ::close(fd);
                fd = -1;
            }
        }
        below.rights = linked ? above.rights : RightsBelow(above.rights, folder);
        bool searchable = rights.Take(below.rights);
        if (searchable && fd < 0) {
            // Taken again by its name, only where it is still the folder that was met.
            struct stat again {};
            if (rights.Take(above.rights))
                fd = opened([&] {
                    return ::openat(above.fd, name.constData(),
                                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                });
            if (fd < 0 || ::fstat(fd, &again) != 0 || again.st_dev != below.dev ||
                again.st_ino != below.ino) {
                if (fd >= 0) ::close(fd);
                return false;
            }
            searchable = rights.Take(below.rights);
        }
        struct stat self {};
        if (searchable) searchable = ::fstatat(fd, ".", &self, 0) == 0;
        if (!searchable && fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        below.fd = fd;
        levels.push_back(std::move(below));
        if (fd < 0) return true;
        while (levels.size() - firstHeld > mostHeld) letGo();
        const int reading =
            opened([&] { return ::openat(levels.back().fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (reading >= 0) levels.back().left = NamesIn(reading);
        return true;
    };
    // Something put in a name's place while it is removed is removed as what it is then: a few times
    // over, after which the name is given up.
    constexpr int kAttempts = 8;
    // Removes the name in the innermost folder, with the rights there. A folder there is entered to be
    // emptied first, also where its own name may not go (a read-only folder holds it, or a shared
    // sticky one that another user's folder stands in): what may go below it still goes.
    const auto take = [&](const QByteArray& name) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const Level& here = levels.back();
            if (!rights.Take(here.rights)) break;
            if (::unlinkat(here.fd, name.constData(), 0) == 0 || errno == ENOENT) return;
            const int refused = errno;
            const int fd = opened([&] {
                return ::openat(here.fd, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            });
            if (fd >= 0) {
                if (enter(fd, name)) return;
                continue;
            }
            // A file or a link that may not go stays. Where the name went, or where a folder stood a
            // moment ago, whatever stands there now goes as what it is.
            if (errno != ENOENT && !(refused == EISDIR && (errno == ENOTDIR || errno == ELOOP))) break;
        }
        whole = false;
    };

    while (!levels.empty()) {
        if (!levels.back().left.empty()) {
            const QByteArray name = std::move(levels.back().left.back());
            levels.back().left.pop_back();
            take(name);
            continue;
        }
        Level done = std::move(levels.back());
        levels.pop_back();
        if (levels.empty()) {
            ::close(done.fd);
            break;
        }
        Level& above = levels.back();
        if (above.fd < 0) {
            // The folder above was let go (so the emptied folder is one its rights may search): it is
            // taken again only where it is still the folder that was left. Where the tree was moved
            // meanwhile, nothing more of it is removed.
            const int up =
                done.fd >= 0 && rights.Take(done.rights)
                    ? opened([&] { return ::openat(done.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC); })
                    : -1;
            struct stat again {};
            if (up < 0 || ::fstat(up, &again) != 0 || again.st_dev != above.dev ||
                again.st_ino != above.ino) {
                if (up >= 0) ::close(up);
                if (done.fd >= 0) ::close(done.fd);
                whole = false;
                break;
            }
            above.fd = up;
            firstHeld = levels.size() - 1;
        }
        if (done.fd >= 0) ::close(done.fd);
        // The emptied folder (or one that could not be read or searched) goes with the rights of the
        // folder above: a link or a file put in its place goes as what it is, and anything put in it
        // meanwhile keeps it.
        bool removed = false;
        if (rights.Take(above.rights)) {
            const char* name = done.name.constData();
            removed = ::unlinkat(above.fd, name, AT_REMOVEDIR) == 0 || errno == ENOENT ||
                      (errno == ENOTDIR && (::unlinkat(above.fd, name, 0) == 0 || errno == ENOENT));
        }
        if (!removed) whole = false;
    }
    for (const Level& level : levels)
        if (level.fd >= 0) ::close(level.fd);
    return whole;
}
