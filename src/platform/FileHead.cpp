#include "platform/FileHead.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <limits>
#include <vector>

namespace {

// A file system that cannot sync (EINVAL, EROFS) has nothing more to give; any other error (no
// space left, an I/O error) means the bytes may never reach the disk.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

FileStepHook& StepHook() {
    static FileStepHook hook;
    return hook;
}

void Step(FileStep step, const QByteArray& path) {
    if (StepHook()) StepHook()(step, QFile::decodeName(path));
}

// ---- Whose rights the program works with ---------------------------------------------------------

// The superuser run in a folder of another user's (a program run with sudo, in the user's home) works
// there with that user's rights: what it makes there is made by that user (so it is the user's from
// the start, and nothing has to be given away by name afterwards), and where a symbolic link leads, it
// goes only as far as that user could go. Everywhere else, and for every other user, it works with
// its own rights.
struct Identity {
    uid_t uid = 0;
    gid_t gid = 0;              // the group a new file or folder takes
    std::vector<gid_t> groups;  // the user's groups, by the user database
};

std::vector<gid_t> GroupsOf(uid_t uid) {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? std::size_t(hint) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found) return {};  // a user the database does not know has no groups beyond the one it works in
    std::vector<gid_t> groups(32);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int n = int(groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) >= 0) {
            groups.resize(std::size_t(std::max(n, 0)));
            return groups;
        }
        groups.resize(std::max(std::size_t(std::max(n, 0)), groups.size() * 2));
    }
    return {found->pw_gid};
}

// The rights a superuser works with in a folder of `uid` whose new files take the group `gid`; none
// (its own) for a folder of the superuser's, or where the program is not the superuser.
std::optional<Identity> RightsOf(uid_t uid, gid_t gid) {
    if (::geteuid() != 0 || uid == 0) return std::nullopt;
    return Identity{uid, gid, GroupsOf(uid)};
}

// The calling thread works with the rights of `who` on the file system while the object lives (none:
// with its own). Only the file system rights of the thread change (setfsuid, setfsgid and the
// thread's own groups), so no other thread of the program is touched. Where the rights cannot be
// taken, Ok is false and errno EPERM: the caller does nothing.
class ActAs {
public:
    explicit ActAs(const std::optional<Identity>& who) {
        if (!who) return;
        active_ = true;
        const int n = ::getgroups(0, nullptr);
        groups_.resize(std::size_t(std::max(n, 0)));
        if (n > 0 && ::getgroups(n, groups_.data()) != n) groups_.clear();
        gid_ = gid_t(::setfsgid(gid_t(-1)));
        uid_ = uid_t(::setfsuid(uid_t(-1)));
        // The groups first: once the file system user is another, the thread may still set groups.
        ok_ = ::syscall(SYS_setgroups, who->groups.size(), who->groups.data()) == 0;
        ::setfsgid(who->gid);
        ::setfsuid(who->uid);
        ok_ = ok_ && gid_t(::setfsgid(gid_t(-1))) == who->gid && uid_t(::setfsuid(uid_t(-1))) == who->uid;
        if (!ok_) errno = EPERM;
    }
    ~ActAs() {
        if (!active_) return;
        const int saved = errno;
        ::setfsuid(uid_);
        ::setfsgid(gid_);
        if (::syscall(SYS_setgroups, groups_.size(), groups_.data()) != 0) {
            // the thread keeps the user's groups, which give it no more than its own rights gave
        }
        errno = saved;
    }
    ActAs(const ActAs&) = delete;
    ActAs& operator=(const ActAs&) = delete;

    bool Ok() const { return !active_ || ok_; }

private:
    bool active_ = false;
    bool ok_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::vector<gid_t> groups_;
};

// ---- Walking a path -------------------------------------------------------------------------------

// What a walk does with the last name of its path.
enum class LastName {
    AsIs,        // the name in its folder, whatever stands there
    Followed,    // its symbolic links followed: the name they lead to
    MadeFolder,  // a folder, made where it is missing, as every folder missing above it
};

// Walks a path from the root folder one name at a time, each folder held open while the next name
// is looked up in it and every symbolic link followed by the walk itself, so that each folder is
// looked at before anything is done in it and nobody can put another folder in its place meanwhile.
// In a folder of another user's, the superuser takes that user's rights; from a link that such a
// user put somewhere (a link of the user's, or any link in a folder of the user's) on, it keeps the
// user's rights wherever the link leads.
class PathWalk {
public:
    PathWalk() = default;
    ~PathWalk() {
        if (at_ >= 0) ::close(at_);
    }
    PathWalk(const PathWalk&) = delete;
    PathWalk& operator=(const PathWalk&) = delete;

    // Walks to the folder of the last name of `path` (to the folder itself for MadeFolder). False,
    // with errno telling why, where a folder on the way is missing (and not to be made) or cannot be
    // opened, where something that is no folder stands in a folder's place, or where links loop.
    bool To(const QString& path, LastName last) {
        if (path.isEmpty()) return Fail(ENOENT);
        const QByteArray native =
            QFile::encodeName(path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path);
        std::deque<QByteArray> names;
        for (const QByteArray& n : native.split('/'))
            if (!n.isEmpty()) names.push_back(n);
        if (!Root()) return false;
        int links = 0;
        int made = 0;
        while (!names.empty()) {
            const QByteArray name = names.front();
            names.pop_front();
            const bool isLast = names.empty();
            if (name == "." || name == "..") {
                if (isLast && last != LastName::MadeFolder) return Fail(EISDIR);
                if (name == ".." && !Enter(Open(".."), ParentPath())) return false;
                continue;
            }
            if (isLast && last == LastName::AsIs) {
                name_ = name;
                return true;
            }
            struct stat st {};
            int looked = -1;
            {
                ActAs as(Rights());
                looked = as.Ok() ? ::fstatat(at_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) : -1;
            }
            if (looked != 0) {
                if (errno != ENOENT) return false;
                if (isLast && last == LastName::Followed) {  // a new file, made under this name
                    name_ = name;
                    return true;
                }
                if (last != LastName::MadeFolder || ++made > 64) return Fail(ENOENT);
                {
                    ActAs as(Rights());
                    if (!as.Ok() || (::mkdirat(at_, name.constData(), 0777) != 0 && errno != EEXIST))
                        return false;
                }
                Step(FileStep::FolderMade, Joined(name));
                names.push_front(name);  // whatever stands there now is looked at as any name
                continue;
            }
            if (S_ISLNK(st.st_mode)) {
                if (++links > 40) return Fail(ELOOP);
                QByteArray target(PATH_MAX, Qt::Uninitialized);
                ssize_t n = -1;
                {
                    ActAs as(Rights());
                    n = as.Ok()
                            ? ::readlinkat(at_, name.constData(), target.data(), std::size_t(target.size()))
                            : -1;
                }
                if (n < 0) return false;
                if (n >= target.size()) return Fail(ENAMETOOLONG);
                target.truncate(n);
                if (!link_) {
                    link_ = RightsOf(st.st_uid, folder_.st_uid == st.st_uid ? folder_.st_gid : st.st_gid);
                    if (!link_) link_ = owner_;
                }
                const QList<QByteArray> parts = target.split('/');
                for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                    if (!it->isEmpty()) names.push_front(*it);
                if (target.startsWith('/') && !Root()) return false;
                continue;
            }
            if (isLast && last == LastName::Followed) {
                name_ = name;
                return true;
            }
            if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
            if (!Enter(Open(name, O_NOFOLLOW), Joined(name))) return false;
        }
        if (last == LastName::MadeFolder) return true;
        return Fail(EISDIR);  // the path names a folder (the root folder)
    }

    int Folder() const { return at_; }
    // Takes the folder: the caller closes it.
    int TakeFolder() {
        const int fd = at_;
        at_ = -1;
        return fd;
    }
    const struct stat& FolderState() const { return folder_; }
    const QByteArray& FolderPath() const { return path_; }
    const QByteArray& Name() const { return name_; }

    // The rights the program works with in the folder reached: see the class.
    std::optional<Identity> Rights() const {
        if (!link_) return owner_;
        Identity who = *link_;
        if (folder_.st_uid == who.uid) who.gid = folder_.st_gid;
        return who;
    }
    // A link that another user put where the walk went led it on.
    bool ThroughUsersLink() const { return link_.has_value(); }

private:
    bool Fail(int error) {
        errno = error;
        return false;
    }
    int Open(const QByteArray& name, int flags = 0) {
        ActAs as(Rights());
        return as.Ok() ? ::openat(at_, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags) : -1;
    }
    bool Root() {
        ActAs as(Rights());
        return Enter(as.Ok() ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1, QByteArray());
    }
    QByteArray Joined(const QByteArray& name) const { return path_ + '/' + name; }
    QByteArray ParentPath() const { return path_.left(std::max<qsizetype>(path_.lastIndexOf('/'), 0)); }
    // Takes `fd` as the folder the walk stands in, found at `path` (empty for the root folder).
    bool Enter(int fd, const QByteArray& path) {
        if (fd < 0) return false;
        if (at_ >= 0) ::close(at_);
        at_ = fd;
        path_ = path;
        if (::fstat(at_, &folder_) != 0) return false;
        if (owner_ && owner_->uid == folder_.st_uid)
            owner_->gid = folder_.st_gid;
        else
            owner_ = RightsOf(folder_.st_uid, folder_.st_gid);
        return true;
    }

    int at_ = -1;
    struct stat folder_ {};
    QByteArray path_;                // the folder's path as the walk went (empty for the root)
    QByteArray name_;                // the last name
    std::optional<Identity> owner_;  // the rights in the folder, by its owner
    std::optional<Identity> link_;   // the rights from a link of another user's on
};

// The name of the open file `fd` under /proc: an unnamed file is linked into its folder by it, and a
// file in a held folder reached by it without walking its path again.
QByteArray ProcName(int fd) {
    char name[40];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return name;
}

// The name of a file in a held folder for calls that take no folder: through /proc, or the path the
// walk went where /proc is not there.
QByteArray InFolder(const PathWalk& walk, int folder, const QByteArray& name) {
    const QByteArray proc = ProcName(folder);
    struct stat st {};
    return (::stat(proc.constData(), &st) == 0 ? proc : walk.FolderPath()) + '/' + name;
}

// A file without any write permission bit is read-only for every user, the superuser too, as the
// read-only attribute is on Windows; any other file is read-only for a user the system would not
// let write it.
bool MayWrite(int folder, const QByteArray& name, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(folder, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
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
    int folder = -1;                 // the folder holding the file, held open (O_PATH)
    QByteArray name;                 // the file's name in it, its symbolic links followed
    QByteArray folderPath;           // the folder as the walk found it, for the step hook
    std::optional<Identity> rights;  // whose rights new files in the folder are made with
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
    r.folder = walk.TakeFolder();
    r.name = walk.Name();
    r.folderPath = walk.FolderPath();
    r.rights = walk.Rights();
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
            Step(FileStep::FileNamed, r.folderPath + '/' + name);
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
    ActAs as(walk.Rights());
    const char* name = walk.Name().constData();
    struct stat st {};
    if (!as.Ok() || ::fstatat(walk.Folder(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        status = FileReadStatus::NotRegular;
        return -1;
    }
    // Opened without waiting and checked again, so that something put in the file's place after it
    // was looked at is still never read.
    const int fd = ::openat(walk.Folder(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT  ? FileReadStatus::Missing
                 : errno == ELOOP ? FileReadStatus::NotRegular
                                  : FileReadStatus::Failed;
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
    const QFileInfo info(path);
    PathWalk walk;
    if (!walk.To(info.path(), LastName::MadeFolder)) return false;
    const std::optional<Identity> rights = walk.Rights();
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
    ActAs as(walk.Rights());
    return as.Ok() && (::unlinkat(walk.Folder(), walk.Name().constData(), 0) == 0 || errno == ENOENT);
}

void RunWithRightsAt(const QString& path, const std::function<void()>& body) {
    PathWalk walk;
    walk.To(path, LastName::AsIs);  // a folder missing on the way: the rights of the last one there
    ActAs as(walk.Rights());
    body();
}

void SetFileStepHookForTests(FileStepHook hook) { StepHook() = std::move(hook); }
