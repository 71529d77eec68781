#include "platform/PathWalk.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace {

// ---- Whose rights ------------------------------------------------------------------------------------

// What the user database tells of a user: the group the user logs in with and every group of the
// user's; or that it does not know the user (then `gid` is the group that gives no rights, see
// NoGroup); or, where it could not be read, why (errno).
struct Account {
    int unread = 0;
    bool known = false;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

Account LookUp(uid_t uid) {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? std::size_t(hint) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // Some of the database's sources say they do not know the user with ENOENT or ESRCH.
    if (error == ENOENT || error == ESRCH) return {};
    if (error != 0) return {error, false, 0, {}};
    if (!found) return {};
    Account account{0, true, found->pw_gid, {}};
    std::vector<gid_t> groups(32);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int n = int(groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) >= 0) {
            groups.resize(std::size_t(std::max(n, 0)));
            account.groups = std::move(groups);
            return account;
        }
        groups.resize(std::max(std::size_t(std::max(n, 0)), groups.size() * 2));
    }
    account.groups = {found->pw_gid};
    return account;
}

// The group a user the database does not know works in: one that no folder grants anything by. The
// kernel's overflow group is the one it gives whatever group it cannot name (a group of another user
// namespace's, an id too large for an old call), so that files of such groups grant by it no more
// than by "others"; nothing of the system's is made in it (Debian's "nogroup"). Read once: it is
// needed only after a reading of the database that had descriptors to spare (AccountOf).
gid_t NoGroup() {
    static const gid_t group = [] {
        gid_t gid = 65534;  // the kernel's default
        if (FILE* f = std::fopen("/proc/sys/fs/overflowgid", "re")) {
            unsigned long value = 0;
            if (std::fscanf(f, "%lu", &value) == 1 && value < gid_t(-1)) gid = gid_t(value);
            std::fclose(f);
        }
        return gid;
    }();
    return group;
}

// How many descriptors the database's sources may need at once to answer: the C library reads its
// configuration and loads a source's module a file at a time, but a source may hold several while it
// looks: systemd's (user records) a socket to each service of users it asks besides the folder of
// its records and the record it reads, sssd's its socket and its cache files. A source that finds
// none free answers as if it did not know the user.
constexpr int kDescriptorsForAnySource = 16;

// How many descriptors the process could open now, counted up to `most`; 0, errno telling why, where
// it could open none.
int SpareDescriptors(int most) {
    std::vector<int> taken;
    taken.reserve(std::size_t(most));
    while (int(taken.size()) < most) {
        const int fd =
            taken.empty() ? ::open("/", O_PATH | O_CLOEXEC) : ::fcntl(taken[0], F_DUPFD_CLOEXEC, 0);
        if (fd < 0) break;
        taken.push_back(fd);
    }
    const int error = errno;
    for (const int fd : taken) ::close(fd);
    errno = error;
    return int(taken.size());
}

// Looked up once a run: a walk asks at every folder of another user's. The database is not read
// without a descriptor to spare. What it answers is kept only from a reading that had descriptors
// enough for any of its sources: a source short of them answers as for a user it does not know (or
// leaves the user short of groups). Short of them, a user found is taken for this asking alone, and
// a user not found is not learned (EMFILE), to be read again at the next asking, as after a reading
// that failed.
Account AccountOf(uid_t uid) {
    static std::mutex mutex;
    static std::map<uid_t, Account> accounts;
    std::lock_guard lock(mutex);
    const auto it = accounts.find(uid);
    if (it != accounts.end()) return it->second;
    const int spare = SpareDescriptors(kDescriptorsForAnySource);
    if (spare == 0) return {errno != 0 ? errno : EMFILE, false, 0, {}};
    Account account = LookUp(uid);
    if (account.unread != 0) return account;
    const bool enough = spare >= kDescriptorsForAnySource;
    if (!account.known) {
        if (!enough) return {EMFILE, false, 0, {}};
        account.gid = NoGroup();
    }
    if (!enough) return account;
    return accounts.emplace(uid, std::move(account)).first->second;
}

// The rights the superuser works with in a folder (or through a link) of the user `uid`: the user's,
// who makes new files in the group the user's own run makes them in (the kernel gives them the
// folder's group where the folder is set-group-id). A user the user database does not know works
// with no group: none of the user's own, and a group that no folder grants anything by for what it
// makes (NoGroup), so that nothing gives such a user rights by a group, the folder's least of all.
// Where the database could not be read, the rights are not learned and give nothing. None for a
// folder of the superuser's, or where the program is not the superuser.
Rights UserRights(uid_t uid) {
    if (::geteuid() != 0 || uid == 0) return std::nullopt;
    const Account account = AccountOf(uid);
    if (account.unread != 0) return Identity{uid, gid_t(-1), {}, account.unread};
    return Identity{uid, account.gid, account.groups};
}

// Rights that could not be learned, for the reason `error`.
Identity Unread(int error) { return Identity{uid_t(-1), gid_t(-1), {}, error != 0 ? error : EIO}; }

// The rights the calling thread works with now (none: the program's own).
thread_local Rights tActing;

// The program's own groups, read before any thread first works with other rights.
const std::vector<gid_t>& OwnGroups() {
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> all(std::size_t(std::max(::getgroups(0, nullptr), 0)));
        if (!all.empty() && ::getgroups(int(all.size()), all.data()) != int(all.size())) all.clear();
        return all;
    }();
    return groups;
}

// The groups of the calling thread alone (the C library's setgroups sets them for every thread).
bool SetThreadGroups(const std::vector<gid_t>& groups) {
    return ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

// The calling thread takes the rights of `who` (none: the program's own), whole or not at all.
bool Become(const Rights& who) {
    const std::vector<gid_t>& own = OwnGroups();
    if (who && who->unread != 0) {
        errno = who->unread;
        return false;
    }
    if (who == tActing) return true;
    const Identity now = tActing.value_or(Identity{::geteuid(), ::getegid(), own});
    const Identity next = who.value_or(Identity{::geteuid(), ::getegid(), own});
    // The groups first, then the group, then the user: a thread whose file-system user is another
    // still may set its groups and group, but a failure on the way must leave nothing of the new
    // rights behind.
    if (!SetThreadGroups(next.groups)) {
        errno = EPERM;
        return false;
    }
    ::setfsgid(next.gid);
    if (gid_t(::setfsgid(gid_t(-1))) != next.gid) {
        SetThreadGroups(now.groups);
        errno = EPERM;
        return false;
    }
    ::setfsuid(next.uid);
    if (uid_t(::setfsuid(uid_t(-1))) != next.uid) {
        ::setfsgid(now.gid);
        SetThreadGroups(now.groups);
        errno = EPERM;
        return false;
    }
    tActing = who;
    return true;
}

}  // namespace

// Reached from the folder above, a folder of the superuser's keeps the rights worked with there: a
// user's below a user's folder. A user's folder below one whose rights could not be learned has the
// user's rights learned again.
Rights RightsBelow(const Rights& above, const struct stat& folder) {
    if (::geteuid() != 0) return std::nullopt;
    if (folder.st_uid == 0 || (above && above->unread == 0 && above->uid == folder.st_uid)) return above;
    return UserRights(folder.st_uid);
}

namespace {

// The rights in a folder of the superuser's that was not reached from the folder above it (the
// working folder, a folder reached by ".." or by a link of the system's): those of the nearest
// folder above it that is a user's, none where every folder above is the superuser's. The folders
// above are gone up one at a time, each opened from the one below it and the one below let go, so
// that the look costs one step a folder, however deep, and two descriptors beside the held folder.
// With fewer to spare, each folder above is looked at by its path from the held folder (../..),
// which takes no descriptor but reaches only as high as a path may be long. Where the folders above
// cannot be looked at, the rights are not learned. No descriptor is held while the user database is
// read.
Rights RightsAbove(int folder) {
    ActAs own(std::nullopt);
    struct stat here {};
    if (!own.Ok() || ::fstat(folder, &here) != 0) return Unread(errno);
    int at = -1;      // the folder reached above, held (-1: none yet, or looked at by path)
    QByteArray path;  // by path: the way from the held folder to the folder looked at
    const auto letGo = [&at] {
        if (at >= 0) ::close(at);
        at = -1;
    };
    for (int height = 1;; ++height) {
        struct stat st {};
        if (path.isEmpty()) {
            const int up = ::openat(at >= 0 ? at : folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up >= 0) {
                letGo();
                at = up;
                if (::fstat(at, &st) != 0) {
                    const int error = errno;
                    letGo();
                    return Unread(error);
                }
            } else if (errno == EMFILE || errno == ENFILE) {
                letGo();
                path = "..";
                for (int i = 1; i < height; ++i) path += "/..";
            } else {
                const int error = errno;
                letGo();
                return Unread(error);
            }
        } else {
            path += "/..";
        }
        if (!path.isEmpty()) {
            if (path.size() >= PATH_MAX) return Unread(ENAMETOOLONG);
            if (::fstatat(folder, path.constData(), &st, 0) != 0) return Unread(errno);
        }
        if (st.st_dev == here.st_dev && st.st_ino == here.st_ino) {  // the root
            letGo();
            return std::nullopt;
        }
        if (st.st_uid != 0) {
            letGo();
            return UserRights(st.st_uid);
        }
        here = st;
    }
}

// Puts the names of `text` before those still to walk; true when it ends in a slash (its last name
// must then be a folder).
bool Push(std::deque<QByteArray>& names, const QByteArray& text) {
    const QList<QByteArray> parts = text.split('/');
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if (!it->isEmpty()) names.push_front(*it);
    return text.endsWith('/');
}

FileStepHook& StepHook() {
    static FileStepHook hook;
    return hook;
}

}  // namespace

// ---- Rights on a thread ------------------------------------------------------------------------------

ActAs::ActAs(const Rights& who) : before_(tActing), ok_(Become(who)) {}

ActAs::~ActAs() {
    if (!ok_ || before_ == tActing) return;
    const int saved = errno;
    Become(before_);
    errno = saved;
}

bool RunWithRightsIn(const QString& path, const std::function<void()>& body) {
    PathWalk walk;
    if (!walk.To(path, LastName::Folder)) return false;
    ActAs as(walk.RightsHere());
    if (!as.Ok()) return false;
    body();
    return true;
}

bool MayChangeNamesIn(const QString& path) {
    PathWalk walk;
    if (!walk.To(path, LastName::Folder)) return false;
    ActAs as(walk.RightsHere());
    // Checked with the thread's file-system rights (AT_EACCESS), which are the user's meanwhile.
    return as.Ok() && ::faccessat(walk.Folder(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// ---- Walking a path ----------------------------------------------------------------------------------

PathWalk::~PathWalk() {
    if (at_ >= 0) ::close(at_);
    if (target_ >= 0) ::close(target_);
}

int PathWalk::TakeFolder() {
    const int fd = at_;
    at_ = -1;
    return fd;
}

bool PathWalk::Fail(int error) {
    errno = error;
    return false;
}

bool PathWalk::To(const QString& path, LastName last) { return To(QFile::encodeName(path), last); }

bool PathWalk::To(const QByteArray& nativePath, LastName last) {
    // What the kernel refuses before it looks at any name.
    if (nativePath.isEmpty()) return Fail(ENOENT);
    if (nativePath.contains('\0')) return Fail(EINVAL);
    if (nativePath.size() >= PATH_MAX) return Fail(ENAMETOOLONG);
    std::deque<QByteArray> names;
    bool folderOnly = Push(names, nativePath);  // the last name must be a folder
    if (!(nativePath.startsWith('/') ? Root() : WorkingFolder())) return false;
    int links = 0;
    int made = 0;
    while (!names.empty()) {
        const QByteArray name = names.front();
        names.pop_front();
        const bool more = !names.empty();
        if (name == "." || name == "..") {
            // Looked up as any name: only in a folder the user may search.
            if (name == "." && !Search()) return false;
            if (name == ".." && !Enter(Open(".."), Joined(name), Reached::Jump)) return false;
            if (!more && (last == LastName::AsIs || last == LastName::Followed)) return Fail(EISDIR);
            continue;
        }
        struct stat st {};
        int looked = -1;
        {
            ActAs as(RightsHere());
            looked = as.Ok() ? ::fstatat(at_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) : -1;
        }
        if (!more && last == LastName::AsIs) {
            name_ = name;
            if (!folderOnly) return true;
            // A name that ends in a slash is no file (and a link there is not followed).
            return looked != 0 ? false : Fail(S_ISDIR(st.st_mode) ? EISDIR : ENOTDIR);
        }
        if (looked != 0) {
            if (errno != ENOENT) return false;
            if (!more && !folderOnly && last == LastName::Followed) {  // a new file, made under this name
                name_ = name;
                return true;
            }
            if (last != LastName::MadeFolder || ++made > 64) return Fail(ENOENT);
            {
                ActAs as(RightsHere());
                if (!as.Ok() || (::mkdirat(at_, name.constData(), 0777) != 0 && errno != EEXIST))
                    return false;
            }
            TellFileStep(FileStep::FolderMade, Joined(name));
            names.push_front(name);  // whatever stands there now is looked at as any name
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > 40) return Fail(ELOOP);
            if (!more && !MayFollow(st)) return Fail(EACCES);
            if (OnProc()) {
                const Jumped jumped = Jump(name, more, last, folderOnly);
                if (jumped == Jumped::Failed) return false;
                if (jumped == Jumped::AtFile) return true;
                continue;
            }
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            ssize_t n = -1;
            {
                ActAs as(RightsHere());
                n = as.Ok() ? ::readlinkat(at_, name.constData(), target.data(), std::size_t(target.size()))
                            : -1;
            }
            if (n < 0) return false;
            if (n >= target.size()) return Fail(ENAMETOOLONG);
            target.truncate(n);
            // From a link another user put there on, that user's rights go wherever it leads.
            if (!link_) link_ = UserRights(st.st_uid);
            if (!link_) link_ = owner_;
            if (Push(names, target) && !more) folderOnly = true;
            if (target.startsWith('/') && !Root()) return false;
            continue;
        }
        if (!more && !folderOnly && last == LastName::Followed) {
            name_ = name;
            return true;
        }
        if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR);
        if (!Enter(Open(name, O_NOFOLLOW), Joined(name), Reached::Below)) return false;
    }
    if (last == LastName::Folder || last == LastName::MadeFolder) return true;
    return Fail(EISDIR);  // the path names a folder
}

bool PathWalk::Search() {
    struct stat st {};
    ActAs as(RightsHere());
    return as.Ok() && ::fstatat(at_, ".", &st, 0) == 0;
}

int PathWalk::Open(const QByteArray& name, int flags) {
    ActAs as(RightsHere());
    return as.Ok() ? ::openat(at_, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags) : -1;
}

bool PathWalk::Root() {
    int fd = -1;
    {
        ActAs as(RightsHere());
        fd = as.Ok() ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    }
    return Enter(fd, QByteArray(), Reached::Root);
}

// The working folder itself, as the kernel holds it: also one that was removed, in which nothing
// is found any more.
bool PathWalk::WorkingFolder() {
    int fd = -1;
    {
        ActAs as(RightsHere());
        fd = as.Ok() ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    }
    const QString current = QDir::currentPath();
    return Enter(fd, current.isEmpty() ? QByteArrayLiteral(".") : QFile::encodeName(current), Reached::Jump);
}

// Takes `fd` as the folder the walk stands in, reached at `path`.
bool PathWalk::Enter(int fd, const QByteArray& path, Reached how) {
    if (fd < 0) return false;
    if (at_ >= 0) ::close(at_);
    at_ = fd;
    path_ = path;
    if (::fstat(at_, &folder_) != 0) return false;
    if (::geteuid() != 0) return true;
    // A folder of a user's is the user's however it was reached; a folder of the superuser's reached
    // otherwise than from the folder above takes the rights of where it lies.
    if (how == Reached::Below || folder_.st_uid != 0)
        owner_ = RightsBelow(owner_, folder_);
    else if (how == Reached::Root)
        owner_.reset();
    else
        owner_ = RightsAbove(at_);
    return true;
}

// The kernel's rule for links in shared folders (protected_symlinks), kept whatever the system's
// setting: in a folder that everybody may write and whose sticky bit is set, a link is followed
// only when it is the follower's own or the folder owner's.
bool PathWalk::MayFollow(const struct stat& link) const {
    if ((folder_.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    const Rights rights = RightsHere();
    const uid_t follower = rights ? rights->uid : ::geteuid();
    return link.st_uid == follower || link.st_uid == folder_.st_uid;
}

bool PathWalk::OnProc() const {
    struct statfs fs {};
    return ::fstatfs(at_, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// A link of the system's (in /proc: an open file, a process's working folder) leads to the file
// itself, which its text need not name (a file whose name is gone reads "name (deleted)"): the
// kernel follows it.
PathWalk::Jumped PathWalk::Jump(const QByteArray& name, bool more, LastName last, bool folderOnly) {
    int fd = -1;
    {
        ActAs as(RightsHere());
        fd = as.Ok() ? ::openat(at_, name.constData(), O_PATH | O_CLOEXEC) : -1;
    }
    struct stat st {};
    if (fd < 0) return Jumped::Failed;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Jumped::Failed;
    }
    if (S_ISDIR(st.st_mode)) return Enter(fd, Joined(name), Reached::Jump) ? Jumped::Entered : Jumped::Failed;
    if (more || folderOnly || last != LastName::Followed) {
        ::close(fd);
        Fail(ENOTDIR);
        return Jumped::Failed;
    }
    if (target_ >= 0) ::close(target_);
    target_ = fd;
    name_ = name;
    return Jumped::AtFile;
}

bool PathWalk::ToTargetsName() {
    if (target_ < 0) return true;
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    ssize_t n = -1;
    {
        ActAs as(RightsHere());
        n = as.Ok() ? ::readlinkat(at_, name_.constData(), text.data(), std::size_t(text.size())) : -1;
    }
    struct stat file {};
    if (n <= 0 || n >= text.size() || ::fstat(target_, &file) != 0) return Fail(ENOENT);
    text.truncate(n);
    if (!text.startsWith('/')) return Fail(ENOENT);  // a pipe, a socket: nothing with a name
    // The name is walked by the same rule, with the rights a user's link led here with.
    PathWalk named;
    named.link_ = link_;
    if (!named.To(text, LastName::Followed) || named.target_ >= 0) return Fail(ENOENT);
    struct stat there {};
    {
        ActAs as(named.RightsHere());
        if (!as.Ok() || ::fstatat(named.at_, named.name_.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            return Fail(ENOENT);
    }
    if (there.st_dev != file.st_dev || there.st_ino != file.st_ino) return Fail(ENOENT);
    std::swap(at_, named.at_);
    std::swap(folder_, named.folder_);
    std::swap(target_, named.target_);
    path_.swap(named.path_);
    name_.swap(named.name_);
    owner_.swap(named.owner_);
    link_.swap(named.link_);
    return true;
}

// ---- Names -------------------------------------------------------------------------------------------

QByteArray ProcName(int fd) {
    char name[40];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    return name;
}

QByteArray InFolder(const PathWalk& walk, int folder, const QByteArray& name) {
    const QByteArray proc = ProcName(folder);
    struct stat st {};
    return (::stat(proc.constData(), &st) == 0 ? proc : walk.FolderPath()) + '/' + name;
}

void TellFileStep(FileStep step, const QByteArray& path) {
    if (StepHook()) StepHook()(step, QFile::decodeName(path));
}

void SetFileStepHookForTests(FileStepHook hook) { StepHook() = std::move(hook); }
