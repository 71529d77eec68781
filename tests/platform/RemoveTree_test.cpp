// A Delete removes what `rm -rf` run by the same user removes: a folder whose own name may not go is
// still emptied, a folder that may not be read or searched is still removed where it is empty, also
// with two descriptors to spare, a tree deeper than the open-file limit goes whole, also with no more
// descriptors to spare than `rm -rf` needs, and a link met on the way goes as a link, never followed.
// The superuser's Delete of a user's folder removes what the user's own `rm -rf` would, also where
// the user database is read at the last descriptors, and leaves the thread with its own rights and no
// descriptor open.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/LoweredLimit.h"
#include "common/PrivateMounts.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileHead.h"
#include "platform/PathWalk.h"

namespace {

constexpr uid_t kUser = AsUnprivilegedUser::kUser;
constexpr gid_t kGroup = AsUnprivilegedUser::kGroup;
constexpr uid_t kOther = 65533;  // another user, unknown to the user database

enum class Owner { User, Other, Superuser };
enum class Kind { Folder, File, Link };

struct Entry {
    const char* name;  // in the folder the tree stands in
    Kind kind;
    mode_t mode;  // none for a link
    Owner owner;
    const char* text;  // a file's bytes, a link's target
};

// The open-file limit of a case whose `rm -rf` runs under the lowest limit it removes the tree under.
constexpr rlim_t kLeastForRm = RLIM_INFINITY;

struct Case {
    const char* what;
    std::vector<Entry> entries;  // "tree", the name removed, and what is in it
    int depth = 0;               // a chain of this many folders "a" below "tree", a file at its bottom
    // The open-file limit of `rm -rf` (0: the test's own), which has its standard input, output and
    // error open; RemoveTree has as many descriptors to spare under its own.
    rlim_t openFiles = 0;
    int side = 0;  // beside each folder "a" of the chain, a folder "s" holding a chain of this many
    // Where not 0, RemoveTree's open-file limit, with fewer descriptors to spare than `rm -rf` needs.
    rlim_t fewer = 0;
};

using enum Kind;
using enum Owner;

const Case kCases[] = {
    {"a writable folder in a read-only folder",
     {{"tree", Folder, 0755, User, ""},
      {"tree/ro", Folder, 0555, User, ""},
      {"tree/ro/kept", File, 0644, User, "its folder is read-only"},
      {"tree/ro/w", Folder, 0755, User, ""},
      {"tree/ro/w/f", File, 0644, User, "goes"},
      {"tree/ro/w/sub", Folder, 0700, User, ""},
      {"tree/ro/w/sub/g", File, 0400, User, "goes"}}},
    {"another user's folder in a shared sticky folder",
     {{"tree", Folder, 0755, User, ""},
      {"tree/sticky", Folder, 01777, Superuser, ""},
      {"tree/sticky/mine", File, 0600, User, "goes"},
      {"tree/sticky/theirs", File, 0644, Other, "another user's in a sticky folder"},
      {"tree/sticky/their-folder", Folder, 0777, Other, ""},
      {"tree/sticky/their-folder/f", File, 0644, Other, "goes"},
      {"tree/sticky/their-folder/mine", File, 0600, User, "goes"}}},
    {"empty folders that may not be read",
     {{"tree", Folder, 0755, User, ""},
      {"tree/0000", Folder, 0000, User, ""},
      {"tree/0100", Folder, 0100, User, ""},
      {"tree/0300", Folder, 0300, User, ""},
      {"tree/0400", Folder, 0400, User, ""},
      {"tree/0600", Folder, 0600, User, ""}}},
    {"folders that may not be read or searched, with a file in each",
     {{"tree", Folder, 0755, User, ""},
      {"tree/closed", Folder, 0000, User, ""},
      {"tree/closed/f", File, 0644, User, "in a closed folder"},
      {"tree/unsearchable", Folder, 0600, User, ""},
      {"tree/unsearchable/f", File, 0644, User, "in a folder that may not be searched"},
      {"tree/open", Folder, 0755, User, ""},
      {"tree/open/f", File, 0644, User, "goes"}}},
    {"links to what lies outside the tree",
     {{"tree", Folder, 0755, User, ""},
      {"tree/outside", Link, 0, User, "../outside"},
      {"tree/slash", Link, 0, User, "../outside/"},
      {"tree/d", Folder, 0755, User, ""},
      {"tree/d/deeper", Link, 0, User, "../../outside/d"},
      {"tree/d/file", Link, 0, User, "../../outside/f"},
      {"tree/d/rootonly", Link, 0, User, "../../rootonly"},
      {"tree/d/dangling", Link, 0, User, "../../nothing"}}},
    {"the superuser's folders and files in the user's folder",
     {{"tree", Folder, 0755, User, ""},
      {"tree/empty", Folder, 0700, Superuser, ""},
      {"tree/full", Folder, 0700, Superuser, ""},
      {"tree/full/f", File, 0600, Superuser, "in the superuser's closed folder"},
      {"tree/open", Folder, 0755, Superuser, ""},
      {"tree/open/f", File, 0666, Superuser, "in the superuser's folder"},
      {"tree/open/users", Folder, 0755, User, ""},
      {"tree/open/users/f", File, 0644, User, "goes"},
      {"tree/file", File, 0600, Superuser, "goes: its folder is the user's"}}},
    {"a chain of 1,500 folders under a limit of 1,024 open files",
     {{"tree", Folder, 0755, User, ""}},
     1500,
     1024},
    {"a chain of 100 folders under a limit of 16 open files", {{"tree", Folder, 0755, User, ""}}, 100, 16},
    {"a chain of 1,500 folders under a limit of 16 open files", {{"tree", Folder, 0755, User, ""}}, 1500, 16},
    {"a chain of 100 folders, a chain of 20 beside each, under a limit of 16 open files",
     {{"tree", Folder, 0755, User, ""}},
     100,
     16,
     20},
    {"a chain of 1,500 folders under the lowest limit rm -rf removes it under",
     {{"tree", Folder, 0755, User, ""}},
     1500,
     kLeastForRm},
    {"empty folders that may not be searched, with two descriptors to spare",
     {{"tree", Folder, 0755, User, ""},
      {"tree/0000", Folder, 0000, User, ""},
      {"tree/d", Folder, 0755, User, ""},
      {"tree/d/0200", Folder, 0200, User, ""},
      {"tree/d/e", Folder, 0755, User, ""},
      {"tree/d/e/0600", Folder, 0600, User, ""},
      {"tree/d/e/f", File, 0644, User, "goes"}},
     0,
     0,
     0,
     5},
    {"a folder that may not be searched holding a file, with two descriptors to spare",
     {{"tree", Folder, 0755, User, ""},
      {"tree/0000", Folder, 0000, User, ""},
      {"tree/d", Folder, 0755, User, ""},
      {"tree/d/0400", Folder, 0400, User, ""},
      {"tree/d/0400/kept", File, 0644, User, "in a folder that may not be searched"},
      {"tree/d/e", Folder, 0755, User, ""},
      {"tree/d/e/f", File, 0644, User, "goes"}},
     0,
     0,
     0,
     5},
    {"a chain of 100 folders, a chain of 20 beside each, under the lowest limit rm -rf removes it under",
     {{"tree", Folder, 0755, User, ""}},
     100,
     kLeastForRm,
     20},
};

// Beside every tree: a folder of the user's, which a link followed would empty, and one of the
// superuser's that nobody else may enter.
const Entry kBeside[] = {
    {"outside", Folder, 0755, User, ""},       {"outside/f", File, 0644, User, "outside"},
    {"outside/d", Folder, 0755, User, ""},     {"outside/d/g", File, 0644, User, "outside"},
    {"rootonly", Folder, 0700, Superuser, ""}, {"rootonly/secret", File, 0600, Superuser, "the superuser's"},
};

uid_t Uid(Owner owner) {
    if (!AsUnprivilegedUser::Superuser()) return ::geteuid();
    return owner == Owner::User ? kUser : owner == Owner::Other ? kOther : 0;
}

gid_t Gid(Owner owner) {
    if (!AsUnprivilegedUser::Superuser()) return ::getegid();
    return owner == Owner::User ? kGroup : owner == Owner::Other ? gid_t(kOther) : 0;
}

// Makes a chain of `depth` folders `name` in the folder `at`, all `owner`'s, with the file "f" (the
// user's) at its bottom; beside each of its folders, where `side` is given, a chain of that many
// folders "s".
bool MakeChain(int at, const char* name, int depth, int side, Owner owner = Owner::User) {
    int here = ::fcntl(at, F_DUPFD_CLOEXEC, 0);
    for (int level = 0; level < depth && here >= 0; ++level) {
        const bool made = ::mkdirat(here, name, 0755) == 0 && ::fchmodat(here, name, 0755, 0) == 0 &&
                          ::fchownat(here, name, Uid(owner), Gid(owner), AT_SYMLINK_NOFOLLOW) == 0 &&
                          (side == 0 || MakeChain(here, "s", side, 0, owner));
        const int next = made ? ::openat(here, name, O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(here);
        here = next;
    }
    if (here < 0) return false;
    const int file = ::openat(here, "f", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ::close(here);
    if (file < 0) return false;
    const bool filled =
        ::write(file, "at the bottom", 13) == 13 && ::fchown(file, Uid(Owner::User), Gid(Owner::User)) == 0;
    ::close(file);
    return filled;
}

// The names in a folder, read whole before anything below it is looked at, so that a deep tree never
// holds more than one folder open.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Everything below a folder: each name with its kind, mode and owner, a file's bytes, a link's text.
void Look(const std::string& folder, const std::string& below, std::map<std::string, std::string>& all) {
    for (const std::string& name : Names(folder + below)) {
        const std::string relative = below + '/' + name;
        const std::string path = folder + relative;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string what = std::to_string(st.st_mode) + ' ' + std::to_string(st.st_uid) + ' ';
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            what.append(target, std::size_t(std::max<ssize_t>(n, 0)));
        } else if (S_ISREG(st.st_mode)) {
            QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
            what += file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
        }
        all[relative] = what;
        if (S_ISDIR(st.st_mode)) Look(folder, relative, all);
    }
}

std::map<std::string, std::string> Snapshot(const QByteArray& folder) {
    std::map<std::string, std::string> all;
    Look(folder.toStdString(), std::string(), all);
    return all;
}

// Where two snapshots differ, a few names at most, each cut short where it is long (a deep chain).
std::string Differences(const std::map<std::string, std::string>& removed,
                        const std::map<std::string, std::string>& expected) {
    const auto shown = [](const std::string& name) {
        return name.size() <= 120 ? name : "..." + name.substr(name.size() - 100);
    };
    std::string out;
    int told = 0;
    const auto tell = [&](const std::string& name, const char* what) {
        if (++told <= 10) out += shown(name) + ": " + what + '\n';
    };
    for (const auto& [name, what] : removed) {
        const auto it = expected.find(name);
        if (it == expected.end())
            tell(name, "left, where rm -rf removed it");
        else if (it->second != what)
            tell(name, "left otherwise than rm -rf left it");
    }
    for (const auto& [name, what] : expected)
        if (!removed.count(name)) tell(name, "removed, where rm -rf left it");
    if (told > 10) out += "... " + std::to_string(told - 10) + " more\n";
    return out;
}

// Lets its own user (a test run as an ordinary user) remove whatever is left in a folder.
void OpenUp(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (st.st_uid == ::geteuid()) ::chmod(path.c_str(), 0700);
    for (const std::string& name : Names(path)) OpenUp(path + '/' + name);
}

// `rm -rf path` run by the user, with the given open-file limit (0: the test's own) and only its
// standard input, output and error open: its exit status, -1 where it could not be run.
int RemoveByRm(const QByteArray& path, rlim_t openFiles) {
    const char* const argv[] = {"rm", "-rf", "--", path.constData(), nullptr};
    const rlimit limit{openFiles, openFiles};
    const bool drop = AsUnprivilegedUser::Superuser();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0 ||
            (::fcntl(STDOUT_FILENO, F_GETFD) < 0 && ::dup2(null, STDOUT_FILENO) < 0) ||
            ::close_range(3, ~0u, 0) != 0)
            ::_exit(126);
        if ((drop && (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0)) ||
            (openFiles > 0 && ::setrlimit(RLIMIT_NOFILE, &limit) != 0))
            ::_exit(126);
        ::execv("/bin/rm", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0) return -1;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The groups of the user `uid`, read from the user database now.
std::vector<gid_t> GroupsOf(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    if (!user) return {};
    std::vector<gid_t> groups(64);
    int n = int(groups.size());
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &n) < 0) return {};
    groups.resize(std::size_t(n));
    return groups;
}

// The descriptors of the process open on `folder` or on anything in it, where it is or was. Other
// threads of the test program (Qt's, left by earlier cases) may open and close files of their own
// meanwhile: those are not counted.
std::vector<std::string> OpenIn(const QByteArray& folder) {
    char real[PATH_MAX];
    const std::string inside = ::realpath(folder.constData(), real) ? real : folder.toStdString();
    std::vector<std::string> open;
    for (const std::string& fd : Names("/proc/self/fd")) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
        if (n <= 0) continue;  // closed meanwhile
        const std::string path(target, std::size_t(n));
        if (path == inside || path.rfind(inside + '/', 0) == 0) open.push_back(path);
    }
    return open;
}

// The open-file limit under which this process has as many descriptors to spare as `rm -rf` has
// under `limit` (RemoveByRm): as many numbers below it that no open descriptor has. At most the hard
// limit, where that is lower.
rlim_t SameRoom(rlim_t limit) {
    rlimit hard{};
    if (::getrlimit(RLIMIT_NOFILE, &hard) != 0) return limit;
    rlim_t spare = limit > 3 ? limit - 3 : 0;
    for (int fd = 0;; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0) continue;
        if (spare-- == 0) return std::min(rlim_t(fd), hard.rlim_max);
    }
}

// Each case built twice in a folder of its own: one copy removed by `rm -rf` run by the user, the
// other by RemoveTree; what is left of both must be alike.
class TreeRemoval : public ::testing::Test {
protected:
    enum class Remover { User, Superuser };

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    }
    void TearDown() override { OpenUp(QFile::encodeName(dir.path()).toStdString()); }

    static bool NeedsSuperuser(const Case& c) {
        for (const Entry& e : c.entries)
            if (e.owner != Owner::User) return true;
        return false;
    }

    // Makes the case in the new folder `copy`, which is `owner`'s.
    static void Build(const QByteArray& copy, const Case& c, Owner owner) {
        const bool root = AsUnprivilegedUser::Superuser();
        std::vector<Entry> entries;
        for (const Entry& e : kBeside)
            if (root || e.owner == Owner::User) entries.push_back(e);
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        ASSERT_EQ(::mkdir(copy.constData(), 0755), 0);
        ASSERT_EQ(::chmod(copy.constData(), 0755), 0);
        ASSERT_EQ(::chown(copy.constData(), Uid(owner), Gid(owner)), 0);
        for (const Entry& e : entries) {
            const QByteArray path = copy + '/' + e.name;
            if (e.kind == Kind::Folder) {
                ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << e.name;
            } else if (e.kind == Kind::Link) {
                ASSERT_EQ(::symlink(e.text, path.constData()), 0) << e.name;
            } else {
                QFile file(QFile::decodeName(path));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << e.name;
                ASSERT_EQ(file.write(e.text), qint64(qstrlen(e.text)));
            }
            ASSERT_EQ(::lchown(path.constData(), Uid(e.owner), Gid(e.owner)), 0) << e.name;
        }
        if (c.depth > 0) {
            const int tree = ::open((copy + "/tree").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            const bool made = tree >= 0 && MakeChain(tree, "a", c.depth, c.side);
            if (tree >= 0) ::close(tree);
            ASSERT_TRUE(made);
        }
        // The modes last, the innermost first, so that every name could be made.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->kind == Kind::Link) continue;
            ASSERT_EQ(::chmod((copy + '/' + it->name).constData(), it->mode), 0) << it->name;
        }
    }

    // Removes the tree in the copy `copy` by RemoveTree as `remover` (the superuser's as the file
    // dialog's Delete removes it, from a folder of his own), with as many descriptors to spare as
    // `rm -rf` has under the open-file limit `openFiles` (0: the test's own limit), and finds the
    // thread with its own rights and no descriptor left open.
    static void Remove(const QByteArray& copy, Remover remover, rlim_t openFiles, bool& removed) {
        const QString tree = QFile::decodeName(copy + "/tree");
        bool limited = true;
        // The limit lowered for the removal alone, with the rights it is made with (the descriptors the
        // dialog holds meanwhile counted).
        const auto remove = [&] {
            std::optional<LoweredLimit> limit;
            if (openFiles > 0 && !limit.emplace(RLIMIT_NOFILE, SameRoom(openFiles)).Set()) {
                limited = false;
                return;
            }
            removed = RemoveTree(tree);
        };
        if (remover == Remover::Superuser) {
            ASSERT_TRUE(RunWithRightsIn(QFile::decodeName(copy), remove));
        } else {
            AsUnprivilegedUser user;
            ASSERT_TRUE(user.Ok());
            remove();
        }
        ASSERT_TRUE(limited) << "the open-file limit could not be lowered";
        EXPECT_EQ(OpenIn(copy), std::vector<std::string>{}) << "a descriptor was left open";
        if (AsUnprivilegedUser::Superuser()) {
            EXPECT_EQ(::setfsuid(uid_t(-1)), 0) << "the thread kept another user's rights";
            EXPECT_EQ(::setfsgid(gid_t(-1)), 0) << "the thread kept another group's rights";
        }
    }

    // Removes the case's tree by `rm -rf` as the user and by RemoveTree as `remover` (the superuser's
    // as the file dialog's Delete removes it, from a folder of his own), and compares what is left.
    void Check(const Case& c, Remover remover) {
        SCOPED_TRACE(c.what);
        const QByteArray base = QFile::encodeName(dir.path()) + '/' + QByteArray::number(++copies);
        QByteArray byRm = base + "-rm";
        const QByteArray byLayer = base + "-layer";
        rlim_t openFiles = c.openFiles;
        int rm = -1;
        if (openFiles == kLeastForRm) {
            // A copy for each limit tried, until rm -rf removes the tree.
            for (openFiles = 4; openFiles <= 64 && rm != 0; ++openFiles) {
                if (rm > 0) RemoveByRm(byRm + "/tree", 0);  // what the limit before left
                byRm = base + "-rm" + QByteArray::number(openFiles);
                ASSERT_NO_FATAL_FAILURE(Build(byRm, c, Owner::User));
                rm = RemoveByRm(byRm + "/tree", openFiles);
            }
            --openFiles;
            ASSERT_EQ(rm, 0) << "rm -rf removed the tree under no limit up to 64 open files";
        } else {
            ASSERT_NO_FATAL_FAILURE(Build(byRm, c, Owner::User));
            rm = RemoveByRm(byRm + "/tree", openFiles);
        }
        SCOPED_TRACE("rm -rf's open-file limit: " + std::to_string(openFiles));
        const rlim_t fewer = c.fewer > 0 ? c.fewer : openFiles;
        SCOPED_TRACE("the removal's open-file limit: " + std::to_string(fewer));
        ASSERT_NO_FATAL_FAILURE(Build(byLayer, c, remover == Remover::User ? Owner::User : Owner::Superuser));
        ASSERT_TRUE(rm == 0 || rm == 1) << "rm -rf gave " << rm;

        bool removed = false;
        ASSERT_NO_FATAL_FAILURE(Remove(byLayer, remover, fewer, removed));
        EXPECT_EQ(removed, rm == 0);
        struct stat st {};
        EXPECT_EQ(removed, ::lstat((byLayer + "/tree").constData(), &st) != 0);
        const std::string differences = Differences(Snapshot(byLayer), Snapshot(byRm));
        EXPECT_TRUE(differences.empty()) << differences;
    }

    QTemporaryDir dir;
    int copies = 0;
};

TEST_F(TreeRemoval, AUsersRemovalLeavesWhatRmLeaves) {
    for (const Case& c : kCases) {
        if (NeedsSuperuser(c) && !AsUnprivilegedUser::Superuser()) continue;
        Check(c, Remover::User);
    }
}

// With two descriptors to spare, a removal holds the folder it works in alone and goes down a deep
// tree and back, each folder above opened again on the way; with fewer, it cannot walk to the tree,
// and nothing is removed. Either way the thread ends with its own rights and no descriptor open.
TEST_F(TreeRemoval, WithTheFewestDescriptorsATreeGoesWholeAndWithFewerNothingGoes) {
    const Case c{"", {{"tree", Folder, 0755, User, ""}}, 100, 0, 20};
    const bool root = AsUnprivilegedUser::Superuser();
    for (const Remover remover : {Remover::User, Remover::Superuser}) {
        if (remover == Remover::Superuser && !root) continue;
        for (const rlim_t spare : {0, 1, 2}) {
            SCOPED_TRACE((remover == Remover::User ? "the user's removal, " : "the superuser's removal, ") +
                         std::to_string(spare) + " descriptors to spare");
            const QByteArray copy = QFile::encodeName(dir.path()) + '/' + QByteArray::number(++copies);
            ASSERT_NO_FATAL_FAILURE(
                Build(copy, c, remover == Remover::User ? Owner::User : Owner::Superuser));
            std::map<std::string, std::string> expected = Snapshot(copy);
            if (spare == 2)
                std::erase_if(expected, [](const auto& entry) { return entry.first.starts_with("/tree"); });
            bool removed = spare != 2;
            ASSERT_NO_FATAL_FAILURE(Remove(copy, remover, spare + 3, removed));
            EXPECT_EQ(removed, spare == 2);
            EXPECT_TRUE(Snapshot(copy) == expected)
                << (spare == 2 ? "the tree did not go whole, or more went" : "something was removed");
        }
    }
    // The superuser's removal with two descriptors to spare read the user's groups with one of them
    // (where it was the first to meet the user in this run, as where this case runs alone): the
    // user's rights, taken later, are whole.
    if (root) {
        struct stat users {};
        users.st_uid = kUser;
        users.st_gid = kGroup;
        const Rights rights = RightsBelow(std::nullopt, users);
        ASSERT_TRUE(rights);
        EXPECT_EQ(rights->groups, GroupsOf(kUser)) << "the user's groups were not read";
    }
}

// The superuser's Delete of a user's folder shown from a folder of his own: the user's rights from
// the user's folder down, taken whole for each folder, and given back.
TEST_F(TreeRemoval, TheSuperusersRemovalOfAUsersFolderLeavesWhatTheUsersRmLeaves) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's Delete in a user's folder";
    for (const Case& c : kCases) Check(c, Remover::Superuser);
}

// Trees made at random, a few levels deep, many of their folders ones that their user may not read or
// search, removed with few descriptors to spare: under the lowest limits a passing shortage near the
// top leaves the removal holding the folder it works in alone. What is left is what the user's
// `rm -rf` leaves (under the test's own limit: under these, it may leave what it has no descriptor
// for).
TEST_F(TreeRemoval, TreesWithFoldersThatMayNotBeSearchedLeaveWhatRmLeavesUnderFewDescriptors) {
    constexpr int kTrees = 50;  // at each limit
    constexpr mode_t kFolderModes[] = {0755, 0700, 0555, 0500, 0300, 0100, 0000, 0200, 0400, 0600};
    const bool root = AsUnprivilegedUser::Superuser();
    std::mt19937 random(1214);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (const rlim_t openFiles : {5, 6, 8, 16}) {
        for (int tree = 0; tree < kTrees; ++tree) {
            // Up to four names in each folder, folders among them down to the fifth level below "tree";
            // some of them the superuser's.
            std::vector<std::string> names{"tree"};
            std::vector<Entry> entries{{"", Folder, kFolderModes[below(10)], User, ""}};
            for (std::size_t i = 0; i < names.size() && names.size() < 40; ++i) {
                if (entries[i].kind != Folder) continue;
                const auto depth = std::count(names[i].begin(), names[i].end(), '/');
                for (int n = below(5); n > 0; --n) {
                    names.push_back(names[i] + '/' + char('a' + n));
                    const Owner owner = root && below(6) == 0 ? Superuser : User;
                    if (depth < 4 && below(2) == 0)
                        entries.push_back({"", Folder, kFolderModes[below(10)], owner, ""});
                    else if (below(6) == 0)
                        entries.push_back({"", Link, 0, owner, "../outside"});
                    else
                        entries.push_back({"", File, 0644, owner, "a file"});
                }
            }
            for (std::size_t i = 0; i < names.size(); ++i) entries[i].name = names[i].c_str();
            const std::string what = "tree " + std::to_string(tree) + ", removed under a limit of " +
                                     std::to_string(openFiles) + " open files";
            const Case c{what.c_str(), entries, 0, 0, 0, openFiles};
            Check(c, Remover::User);
            if (root) Check(c, Remover::Superuser);
        }
    }
}

// A file or folder of a case, made in the case's copy with its owner and mode.
struct Made {
    std::string name;  // in the copy ("" for the copy itself)
    bool folder;
    mode_t mode;
    uid_t uid;
    gid_t gid;
};

void MakeEach(const QByteArray& copy, const std::vector<Made>& made) {
    for (const Made& m : made) {
        const QByteArray path = copy + m.name.c_str();
        if (m.folder) {
            ASSERT_EQ(::mkdir(path.constData(), m.mode), 0) << m.name;
        } else {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m.mode);
            ASSERT_GE(fd, 0) << m.name;
            ::close(fd);
        }
        ASSERT_EQ(::chown(path.constData(), m.uid, m.gid), 0) << m.name;
        ASSERT_EQ(::chmod(path.constData(), m.mode), 0) << m.name;
    }
}

// The names left in `copy`, in order.
std::vector<std::string> Left(const QByteArray& copy) {
    std::vector<std::string> left;
    for (const auto& [name, what] : Snapshot(copy)) left.push_back(name);
    return left;
}

// RemoveTree(`path`) from the working folder `from`, with as many descriptors to spare as `rm -rf`
// has under the open-file limit `openFiles` (0: the test's own limit); the working folder put back
// after.
bool RemoveFrom(const QByteArray& from, const QString& path, rlim_t openFiles) {
    const int back = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(back, 0);
    EXPECT_EQ(::chdir(from.constData()), 0);
    bool removed = true;
    {
        std::optional<LoweredLimit> limit;
        if (openFiles > 0) {
            EXPECT_TRUE(limit.emplace(RLIMIT_NOFILE, SameRoom(openFiles)).Set());
        }
        removed = RemoveTree(path);
    }
    EXPECT_EQ(::fchdir(back), 0);
    ::close(back);
    return removed;
}

// The superuser's removal by a path from a folder of his own in a user's folder (".." leads to the
// user's), with two descriptors to spare: the user's rights are taken whole, read from the user
// database, and what the user could not remove stays, also a file of the superuser's in a folder of
// the group of the user's folder, which is none of the user's groups.
TEST_F(TreeRemoval, TheSuperusersRemovalByAPathFromAFolderOfHisOwnInAUsersFolderTakesTheUsersRights) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's Delete in a user's folder";
    // A user of the system's files, whom no module of the user database makes up without reading them,
    // and whom no other case meets.
    const passwd* user = ::getpwnam("bin");
    ASSERT_NE(user, nullptr);
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    ASSERT_NE(gid, 0u);
    const std::vector<Made> home{
        {"", true, 0755, uid, 0},  // the user's, in the superuser's group
        {"/own", true, 0755, 0, 0},
        {"/own/deeper", true, 0755, 0, 0},
        {"/own/deeper/mine", false, 0644, 0, 0},
        {"/tree", true, 0755, uid, gid},
        {"/tree/f", false, 0644, uid, gid},
        {"/tree/d", true, 0755, uid, gid},
        {"/tree/d/g", false, 0644, uid, gid},
        {"/tree/kept", true, 0770, 0, 0},
        {"/tree/kept/f", false, 0600, 0, 0},
    };
    const std::vector<std::string> treeKept{"/own",  "/own/deeper", "/own/deeper/mine",
                                            "/tree", "/tree/kept",  "/tree/kept/f"};
    const std::vector<std::string> all{"/own",    "/own/deeper", "/own/deeper/mine",
                                       "/tree",   "/tree/d",     "/tree/d/g",
                                       "/tree/f", "/tree/kept",  "/tree/kept/f"};
    const struct {
        const char* from;  // the working folder
        const char* path;
        const std::vector<std::string>& left;
    } cases[] = {
        {"/own", "../tree", treeKept},
        {"/own/deeper", "../../tree", treeKept},
        {"/own/deeper", "mine", all},  // in the superuser's folder, where the user may not remove it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.from);
        const QByteArray copy = QFile::encodeName(dir.path()) + '/' + QByteArray::number(++copies);
        ASSERT_NO_FATAL_FAILURE(MakeEach(copy, home));
        EXPECT_FALSE(RemoveFrom(copy + c.from, QString::fromLatin1(c.path), 5));
        EXPECT_EQ(Left(copy), c.left);
        EXPECT_EQ(OpenIn(copy), std::vector<std::string>{}) << "a descriptor was left open";
        EXPECT_EQ(::setfsuid(uid_t(-1)), 0) << "the thread kept another user's rights";
        EXPECT_EQ(::setfsgid(gid_t(-1)), 0) << "the thread kept another group's rights";
    }
}

// The superuser's removal in the folder of a user whom the user database does not name, by a path
// from a folder of his own there, the user's folder in the superuser's group (as one made in a
// set-group-id folder of his takes it): the superuser gets no group the user was not shown to have,
// so a file of his own in a folder of his own group stays, as with the user's own `rm -rf`. A user
// with no entry works with no group at all, and so does a user whose entry cannot be read (the
// database's file hidden: it answers "no entry"). A user known only to systemd's user records, whose
// source needs two descriptors at once, is not learned at two descriptors to spare (and nothing is
// removed), nor taken for a user with no entry from then on: at 1,024, in the same run, the user is
// learned with the group of the user's record, which lets the user's file of the superuser go.
TEST_F(TreeRemoval, TheSuperusersRemovalForAUserTheDatabaseDoesNotNameGetsNoGroupTheUserWasNotShownToHave) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's Delete in a user's folder";
    // A user of the system's files whom no other case meets, and users no file names.
    const passwd* sys = ::getpwnam("sys");
    ASSERT_NE(sys, nullptr);
    const uid_t sysUid = sys->pw_uid;
    constexpr uid_t kNoEntry = 53401;
    constexpr uid_t kRecorded = 53403;
    constexpr gid_t kRecordedGroup = 53404;
    ASSERT_EQ(::getpwuid(kNoEntry), nullptr);
    ASSERT_EQ(::getpwuid(kRecorded), nullptr);

    enum class Database { AsItIs, PasswdHidden, WithUserRecord };
    const std::vector<std::string> kept{"/own", "/tree", "/tree/kept", "/tree/kept/f"};
    const std::vector<std::string> all{"/own",         "/tree",        "/tree/f",       "/tree/kept",
                                       "/tree/kept/f", "/tree/theirs", "/tree/theirs/f"};
    const struct {
        const char* what;
        uid_t uid;
        gid_t own;  // the group of the user's record (0: none), whose folder "theirs" the user may empty
        Database database;
        rlim_t openFiles;  // as for `rm -rf`
        const std::vector<std::string>& left;
    } cases[] = {
        {"a user with no entry", kNoEntry, 0, Database::AsItIs, 1024, kept},
        {"a known user while /etc/passwd cannot be read", sysUid, 0, Database::PasswdHidden, 1024, kept},
        {"a user known only to systemd's user records, two descriptors to spare", kRecorded, kRecordedGroup,
         Database::WithUserRecord, 5, all},
        {"the same user, later in the run, at 1,024", kRecorded, kRecordedGroup, Database::WithUserRecord,
         1024, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray copy = QFile::encodeName(dir.path()) + '/' + QByteArray::number(++copies);
        std::vector<Made> home{
            {"", true, 0755, c.uid, 0},       {"/own", true, 0755, 0, 0},
            {"/tree", true, 0755, c.uid, 0},  {"/tree/f", false, 0644, c.uid, 0},
            {"/tree/kept", true, 0770, 0, 0}, {"/tree/kept/f", false, 0600, 0, 0},
        };
        if (c.own != 0) {
            home.push_back({"/tree/theirs", true, 0770, 0, c.own});
            home.push_back({"/tree/theirs/f", false, 0600, 0, c.own});
        }
        const bool ran = RunInPrivateMounts([&] {
            SCOPED_TRACE(c.what);  // (a trace is the thread's own)
            if (c.database == Database::PasswdHidden) {
                ASSERT_TRUE(HideName("/etc", "passwd"));
                ASSERT_EQ(::getpwuid(c.uid), nullptr) << "the user database still names the user";
            }
            if (c.database == Database::WithUserRecord) {
                ASSERT_TRUE(CoverFolder("/run"));
                ASSERT_EQ(::mkdir("/run/userdb", 0755), 0);
                const std::string user =
                    "{\"userName\":\"travune-recorded\",\"uid\":" + std::to_string(c.uid) +
                    ",\"gid\":" + std::to_string(c.own) + "}\n";
                const std::string group =
                    "{\"groupName\":\"travune-recorded\",\"gid\":" + std::to_string(c.own) + "}\n";
                for (const auto& [name, text] :
                     {std::pair{"travune-recorded.user", user}, {"travune-recorded.group", group}}) {
                    QFile record(QString::fromLatin1("/run/userdb/") + name);
                    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
                    ASSERT_EQ(record.write(text.c_str()), qint64(text.size()));
                }
                ASSERT_EQ(::symlink("travune-recorded.user",
                                    ("/run/userdb/" + std::to_string(c.uid) + ".user").c_str()),
                          0);
                ASSERT_EQ(::symlink("travune-recorded.group",
                                    ("/run/userdb/" + std::to_string(c.own) + ".group").c_str()),
                          0);
                const passwd* recorded = ::getpwuid(c.uid);
                ASSERT_NE(recorded, nullptr)
                    << "systemd's source of the user database (libnss-systemd, \"systemd\" on the passwd "
                       "line of /etc/nsswitch.conf) does not read the user records in /run/userdb";
                ASSERT_EQ(recorded->pw_gid, c.own);
            }
            ASSERT_NO_FATAL_FAILURE(MakeEach(copy, home));
            EXPECT_FALSE(RemoveFrom(copy + "/own", QStringLiteral("../tree"), c.openFiles));
            EXPECT_EQ(Left(copy), c.left);
            EXPECT_EQ(OpenIn(copy), std::vector<std::string>{}) << "a descriptor was left open";
            EXPECT_EQ(::setfsuid(uid_t(-1)), 0) << "the thread kept another user's rights";
            EXPECT_EQ(::setfsgid(gid_t(-1)), 0) << "the thread kept another group's rights";
        });
        ASSERT_TRUE(ran) << "no mount namespace of the case's own";
    }
}

// Below a chain of 1,500 folders of the superuser's, no user's folder between them and the root,
// deeper than a path may reach: the superuser's removal by a relative path works with his own rights
// there, as his `rm -rf` does, and removes the tree, from the folder it lies in and through "..".
TEST_F(TreeRemoval, ARemovalByARelativePathBelowMoreFoldersThanAPathMayReachRemovesTheTree) {
    constexpr int kDepth = 1500;
    const QByteArray copy = QFile::encodeName(dir.path()) + "/deep";
    ASSERT_EQ(::mkdir(copy.constData(), 0755), 0);
    int bottom = ::open(copy.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(bottom, 0);
    ASSERT_TRUE(MakeChain(bottom, "a", kDepth, 0, Owner::Superuser));
    for (int level = 0; level < kDepth && bottom >= 0; ++level) {
        const int next = ::openat(bottom, "a", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(bottom);
        bottom = next;
    }
    ASSERT_GE(bottom, 0);
    const QByteArray at = ProcName(bottom);
    const Entry tree[] = {
        {"own", Folder, 0755, Superuser, ""},
        {"tree", Folder, 0755, Superuser, ""},
        {"tree/f", File, 0600, Superuser, "the superuser's"},
        {"tree/closed", Folder, 0700, Superuser, ""},
        {"tree/closed/g", File, 0600, Superuser, "the superuser's"},
        {"tree/users", Folder, 0700, User, ""},
        {"tree/users/h", File, 0600, User, "the user's"},
    };
    const struct {
        const char* from;  // the working folder, in the bottom folder
        const char* path;
    } cases[] = {{"", "tree"}, {"/own", "../tree"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " from the bottom folder" + c.from);
        for (const Entry& e : tree) {
            if (e.kind == Folder && ::mkdirat(bottom, e.name, e.mode) != 0) {
                ASSERT_EQ(errno, EEXIST) << e.name;
            } else if (e.kind == File) {
                const int fd = ::openat(bottom, e.name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, e.mode);
                ASSERT_GE(fd, 0) << e.name;
                ::close(fd);
            }
            ASSERT_EQ(::fchownat(bottom, e.name, Uid(e.owner), Gid(e.owner), 0), 0) << e.name;
        }
        EXPECT_TRUE(RemoveFrom(at + c.from, QString::fromLatin1(c.path), 0));
        struct stat st {};
        EXPECT_NE(::fstatat(bottom, "tree", &st, AT_SYMLINK_NOFOLLOW), 0) << "the tree was not removed";
        EXPECT_EQ(::fstatat(bottom, "own", &st, AT_SYMLINK_NOFOLLOW), 0);
    }
    ::close(bottom);
    EXPECT_TRUE(RemoveTree(QFile::decodeName(copy)));
}

// A user who moves part of a tree out of it while it is removed (into a folder beside it) takes that
// part out of the removal's way: what was moved is emptied, as it was the tree's, but nothing of the
// folder it went to is removed, though that folder holds a name the moved one had. The tree is deeper
// than the folders the removal holds open, so the folder above the moved part is taken again on the
// way back, and found to be another.
TEST_F(TreeRemoval, APartMovedOutOfADeepTreeWhileItIsRemovedTakesNothingOutsideWithIt) {
    constexpr int kFiles = 5000;  // at the bottom: time enough for the move while they go
    const Case c{"", {{"tree", Folder, 0755, User, ""}, {"outside/a", Folder, 0755, User, ""}}, 1500, 1024};
    const QByteArray copy = QFile::encodeName(dir.path()) + "/copy";
    const bool root = AsUnprivilegedUser::Superuser();
    ASSERT_NO_FATAL_FAILURE(Build(copy, c, root ? Owner::Superuser : Owner::User));
    QByteArray bottom = copy + "/tree";
    for (int level = 0; level < c.depth; ++level) bottom += "/a";
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QFile::decodeName(bottom + "/f" + QByteArray::number(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        file.close();
        ASSERT_EQ(
            ::lchown(QFile::encodeName(file.fileName()).constData(), Uid(Owner::User), Gid(Owner::User)), 0);
    }

    // The user, who moves "tree/a/a" into "outside" at the first removal at the bottom.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, bottom.constData(), IN_DELETE), 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> moved{false};
    std::thread user([&] {
        pollfd events{watch, POLLIN, 0};
        while (!stop && ::poll(&events, 1, 10) == 0) {
        }
        if (!stop)
            moved = ::rename((copy + "/tree/a/a").constData(), (copy + "/outside/moved").constData()) == 0;
    });
    bool removed = true;
    {
        const LoweredLimit limit(RLIMIT_NOFILE, c.openFiles);
        EXPECT_TRUE(limit.Set());
        EXPECT_TRUE(RunWithRightsIn(QFile::decodeName(copy),
                                    [&] { removed = RemoveTree(QFile::decodeName(copy + "/tree")); }));
    }
    stop = true;
    user.join();
    ::close(watch);

    ASSERT_TRUE(moved) << "the removal never reached the bottom of the tree";
    EXPECT_FALSE(removed);
    EXPECT_EQ(Names((copy + "/outside/moved").toStdString()), std::vector<std::string>{})
        << "the part moved out kept something of the tree";
    EXPECT_EQ(Names((copy + "/tree").toStdString()), std::vector<std::string>{"a"});
    const std::map<std::string, std::string> outside = Snapshot(copy + "/outside");
    for (const char* name : {"/a", "/f", "/d", "/d/g", "/moved"}) EXPECT_EQ(outside.count(name), 1u) << name;
    EXPECT_EQ(outside.size(), 5u);
}

}  // namespace
