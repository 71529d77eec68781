// A path means to the file layer what the kernel makes of it for the same user: the same file read,
// the same name written, the same refusal. Links, ".", "..", trailing slashes, /proc/self/fd, a
// working folder that was removed and names as long as a name may be are met as open(2) meets them;
// another user's link in a shared sticky folder is never followed, whatever the system's setting.

#include "platform/PathWalk.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "common/LoweredLimit.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileHead.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

void Put(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(Native(path).constData(), mode), 0);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// What the kernel reads at a path: the status the file layer gives for what open(2) finds there. (The
// layer looks at what stands there before it opens it: a folder the user may not read is still no
// regular file.)
FileContents KernelRead(const QByteArray& path) {
    FileContents read;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat there {};
    if (fd < 0 && errno == EACCES && ::stat(path.constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
        read.status = FileReadStatus::NotRegular;
        return read;
    }
    if (fd < 0) {
        read.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                      : errno == EISDIR                   ? FileReadStatus::NotRegular
                                                          : FileReadStatus::Failed;
        return read;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        read.status = FileReadStatus::NotRegular;
    } else {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) read.bytes.append(buffer, n);
        read.status = n == 0 ? FileReadStatus::Read : FileReadStatus::Failed;
    }
    ::close(fd);
    return read;
}

// What the kernel writes at a path: open(2) creating or truncating the file there.
bool KernelWrite(const QByteArray& path, const QByteArray& bytes) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

// Everything below a folder: each name with its kind, mode and contents (a link's text).
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(Native(path).constData(), &st);
        QByteArray what = QByteArray::number(st.st_mode, 8) + ' ';
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(Native(path).constData(), target, sizeof target);
            what += QByteArray(target, std::max<ssize_t>(n, 0));
        } else if (S_ISREG(st.st_mode)) {
            what += Read(path);
        }
        all[path.mid(folder.size())] = what;
    }
    return all;
}

// The working folder is put back when the object goes.
class WorkingFolder {
public:
    WorkingFolder() : fd_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~WorkingFolder() {
        if (fd_ >= 0 && ::fchdir(fd_) != 0) {
            // the cases that follow fail loudly
        }
        if (fd_ >= 0) ::close(fd_);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    int fd_;
};

// A folder of files, folders and links of every kind, all the ordinary user's, in which the cases
// run as that user (the tests drop to one when they run as the superuser).
class PathMeaning : public ::testing::Test {
protected:
    static constexpr uid_t kOther = 4242;  // another user

    // Makes the tree in `root` (a new folder); its links are relative, so that two trees are alike.
    static void MakeTree(const QString& root) {
        ASSERT_TRUE(QDir().mkpath(root + "/d"));
        ASSERT_TRUE(QDir().mkpath(root + "/closed"));
        Put(root + "/f", "file f");
        Put(root + "/ro", "read-only", 0444);
        Put(root + "/d/g", "file g");
        for (const auto& [name, target] : {std::pair{"lf", "f"},
                                           {"ld", "d"},
                                           {"lslash", "f/"},
                                           {"ldslash", "d/"},
                                           {"dangling", "nothing"},
                                           {"loop", "loop"},
                                           {"d/lup", ".."}})
            ASSERT_TRUE(::symlink(target, Native(root + '/' + name).constData()) == 0);
        ASSERT_EQ(::chmod(Native(root + "/closed").constData(), 0), 0);
    }
    // Gives everything in and below `folder` to the ordinary user (as the superuser).
    static void GiveToUser(const QString& folder) {
        if (!AsUnprivilegedUser::Superuser()) return;
        QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        ASSERT_EQ(::lchown(Native(folder).constData(), AsUnprivilegedUser::kUser, AsUnprivilegedUser::kGroup),
                  0);
        while (it.hasNext())
            ASSERT_EQ(::lchown(Native(it.next()).constData(), AsUnprivilegedUser::kUser,
                               AsUnprivilegedUser::kGroup),
                      0);
    }

    // The tree in the test's folder, the user's.
    QString UsersTree() const {
        const QString tree = dir.filePath("tree");
        MakeTree(tree);
        GiveToUser(tree);
        return tree;
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
    }

    QTemporaryDir dir;
    WorkingFolder working;
};

// Paths of every shape, read by the file layer and by open(2) as the same user, from the working
// folder and from the root: the same file, or the same kind of refusal.
TEST_F(PathMeaning, AReadMeetsEveryPathAsTheKernelDoes) {
    const QString tree = UsersTree();
    AsUnprivilegedUser user;
    ASSERT_TRUE(user.Ok());
    ASSERT_EQ(::chdir(Native(tree).constData()), 0);
    const char* const names[] = {"f",    "d",      "g",  "lf",  "ld", "lslash", "ldslash", "dangling",
                                 "loop", "closed", "ro", "lup", "x",  ".",      "..",      ""};
    QRandomGenerator random(20261213);
    for (int i = 0; i < 3000; ++i) {
        QByteArray path = random.bounded(3) == 0 ? Native(tree) + '/' : QByteArray();
        const int parts = 1 + random.bounded(4);
        for (int p = 0; p < parts; ++p) {
            if (p > 0) path += random.bounded(8) == 0 ? "//" : "/";
            path += names[random.bounded(int(std::size(names)))];
        }
        if (random.bounded(4) == 0) path += '/';
        SCOPED_TRACE(path.toStdString());
        const FileContents expected = KernelRead(path);
        const FileContents read = ReadRegularFile(QFile::decodeName(path));
        ASSERT_EQ(read.status, expected.status);
        ASSERT_EQ(read.bytes, expected.bytes);
    }
}

// Paths of every shape, written by the file layer in one tree and by open(2) in a copy of it: both
// succeed or fail alike and leave the two trees alike, so the same name was written (a link's
// file, a new file where a dangling link points) and nothing else.
TEST_F(PathMeaning, AWriteMeetsEveryPathAsTheKernelDoes) {
    const QString layer = dir.filePath("layer");
    const QString kernel = dir.filePath("kernel");
    const char* const names[] = {"f",        "d",    "g",      "lf", "ld",  "lslash", "ldslash",
                                 "dangling", "loop", "closed", "ro", "lup", "x",      "."};
    QRandomGenerator random(1213);
    const mode_t umask = ::umask(022);
    for (int i = 0; i < 400; ++i) {
        QByteArray path;
        const int parts = 1 + random.bounded(3);
        bool up = false;  // one ".." at most: the trees' parents are compared, nothing above them
        for (int p = 0; p < parts; ++p) {
            if (p > 0) path += '/';
            if (!up && random.bounded(10) == 0) {
                path += "..";
                up = true;
            } else {
                path += names[random.bounded(int(std::size(names)))];
            }
        }
        if (random.bounded(5) == 0) path += '/';
        SCOPED_TRACE(path.toStdString());
        for (const QString& root : {layer, kernel}) {
            QDir(root).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(root));
            MakeTree(root + "/tree");
            GiveToUser(root);
        }
        bool wroteByLayer = false;
        bool wroteByKernel = false;
        {
            AsUnprivilegedUser user;
            ASSERT_TRUE(user.Ok());
            ASSERT_EQ(::chdir(Native(layer + "/tree").constData()), 0);
            wroteByLayer = ReplaceFile(QFile::decodeName(path), "new");
            ASSERT_EQ(::chdir(Native(kernel + "/tree").constData()), 0);
            wroteByKernel = KernelWrite(path, "new");
            ASSERT_EQ(::chdir("/"), 0);
        }
        ASSERT_EQ(wroteByLayer, wroteByKernel);
        ASSERT_EQ(Snapshot(layer), Snapshot(kernel));
    }
    ::umask(umask);
}

// The kernel's rule for links in a folder all may write whose sticky bit is set (/tmp), kept
// whatever the system's setting: a link there is followed as a path's last name only when it is the
// follower's own or the folder owner's, so another user's link never leads a read or a save of ours
// to our file. A link there on the way to a file, and a link in a folder that is not sticky, are
// followed as the kernel follows them.
TEST_F(PathMeaning, AnotherUsersLinkInASharedStickyFolderIsNeverFollowed) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "links of other users need the superuser to make";
    const QString tree = UsersTree();
    ASSERT_TRUE(QDir(tree).mkdir("sticky"));
    ASSERT_TRUE(QDir(tree).mkdir("open"));
    ASSERT_EQ(::chmod(Native(tree + "/sticky").constData(), 01777), 0);
    ASSERT_EQ(::chmod(Native(tree + "/open").constData(), 0777), 0);
    for (const auto& [name, target, owner] : {std::tuple{"sticky/mine", "../f", AsUnprivilegedUser::kUser},
                                              {"sticky/theirs", "../f", kOther},
                                              {"sticky/owners", "../f", 0u},
                                              {"sticky/theirsdir", "../d", kOther},
                                              {"open/theirs", "../f", kOther}}) {
        const QByteArray link = Native(tree + '/' + name);
        ASSERT_EQ(::symlink(target, link.constData()), 0);
        ASSERT_EQ(::lchown(link.constData(), owner, owner), 0);
    }
    const struct {
        const char* path;
        bool followed;
    } cases[] = {
        {"sticky/mine", true},        {"sticky/theirs", false},     {"sticky/owners", true},
        {"sticky/theirsdir/g", true}, {"sticky/theirsdir/", false}, {"open/theirs", true},
    };
    for (const bool superuser : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (superuser ? " (superuser)" : ""));
            const bool mine = QByteArray(c.path) == "sticky/mine";
            if (superuser && mine) continue;  // the user's link is another user's to the superuser
            const QString path = tree + '/' + c.path;
            Put(tree + "/f", "file f");
            ASSERT_EQ(::chown(Native(tree + "/f").constData(), AsUnprivilegedUser::kUser,
                              AsUnprivilegedUser::kGroup),
                      0);
            std::optional<AsUnprivilegedUser> user;
            if (!superuser) user.emplace();
            const FileContents read = ReadRegularFile(path);
            EXPECT_EQ(read.status, !c.followed                        ? FileReadStatus::Failed
                                   : QByteArray(c.path).endsWith('/') ? FileReadStatus::NotRegular
                                                                      : FileReadStatus::Read);
            // A save through a link: refused where the link is not followed. (The superuser follows a
            // user's link only where that user could write, which a file of another user's is not.)
            const bool isFile = !QByteArray(c.path).contains("dir");
            if (isFile && (!superuser || !c.followed)) {
                EXPECT_EQ(ReplaceFile(path, "theirs"), c.followed);
                user.reset();
                EXPECT_EQ(Read(tree + "/f"), c.followed ? "theirs" : "file f");
            }
        }
    }
}

// Paths the kernel meets otherwise than their text reads: a link of the system's to an open file
// whose name is gone (its text "name (deleted)", which may name another file), a trailing slash
// after a file or a new name, a relative path from a working folder that was removed, and names as
// long as a name may be (a save writes a new file beside the old one under a name of its own).
TEST_F(PathMeaning, PathsReadOtherwiseThanTheirTextAreMetAsTheKernelMeetsThem) {
    const QString tree = UsersTree();
    AsUnprivilegedUser user;
    ASSERT_TRUE(user.Ok());
    // A process that changed its user shows /proc/self as the superuser's until it says otherwise.
    ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1), 0);

    // An open file whose name is gone, beside a file whose name is what the link reads.
    Put(tree + "/gone", "the open file");
    const int open = ::open(Native(tree + "/gone").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(open, 0);
    ASSERT_EQ(::unlink(Native(tree + "/gone").constData()), 0);
    Put(tree + "/gone (deleted)", "another file");
    const QString byNumber = QString::fromLatin1("/proc/self/fd/%1").arg(open);
    EXPECT_EQ(ReadRegularFile(byNumber).bytes, "the open file");
    EXPECT_FALSE(ReplaceFile(byNumber, "new"));
    EXPECT_EQ(Read(tree + "/gone (deleted)"), "another file");
    // An open file that still has its name is saved under it.
    const int named = ::open(Native(tree + "/f").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(named, 0);
    EXPECT_TRUE(ReplaceFile(QString::fromLatin1("/proc/self/fd/%1").arg(named), "saved by number"));
    EXPECT_EQ(Read(tree + "/f"), "saved by number");
    EXPECT_EQ(ReadRegularFile(QString::fromLatin1("/proc/self/fd/%1/").arg(named)).status,
              FileReadStatus::Missing);
    ::close(open);
    ::close(named);

    // A trailing slash names a folder.
    Put(tree + "/f", "file f");
    EXPECT_EQ(ReadRegularFile(tree + "/f/").status, FileReadStatus::Missing);
    EXPECT_EQ(ReadRegularFile(tree + "/lf/").status, FileReadStatus::Missing);
    EXPECT_EQ(ReadRegularFile(tree + "/lslash").status, FileReadStatus::Missing);
    EXPECT_EQ(ReadRegularFile(tree + "/ld/").status, FileReadStatus::NotRegular);
    EXPECT_FALSE(ReplaceFile(tree + "/f/", "new"));
    EXPECT_FALSE(ReplaceFile(tree + "/new/", "new"));
    EXPECT_FALSE(ReplaceFile(tree + "/lslash", "new"));
    EXPECT_FALSE(RemoveFile(tree + "/f/"));
    EXPECT_EQ(Read(tree + "/f"), "file f");
    EXPECT_FALSE(QFileInfo::exists(tree + "/new"));

    // A working folder that was removed holds nothing, and nothing is found from the root instead.
    const QByteArray missing = "tmp/travune-" + QByteArray::number(QRandomGenerator::global()->generate());
    {
        WorkingFolder back;
        ASSERT_TRUE(QDir(tree).mkdir("cwd"));
        ASSERT_EQ(::chdir(Native(tree + "/cwd").constData()), 0);
        ASSERT_EQ(::rmdir("../cwd"), 0);
        EXPECT_EQ(ReadRegularFile(QStringLiteral("etc/hostname")).status, FileReadStatus::Missing);
        EXPECT_EQ(ReadRegularFile(QStringLiteral("f")).status, FileReadStatus::Missing);
        EXPECT_FALSE(ReplaceFile(QFile::decodeName(missing), "new"));
        EXPECT_FALSE(MakeFolders(QStringLiteral("made")));
    }
    EXPECT_FALSE(QFileInfo::exists('/' + QFile::decodeName(missing)));

    // Names as long as a name may be, of one-byte and of three-byte characters.
    const QString chinese = QString(85, QChar(0x4E2D));  // 255 bytes in UTF-8
    for (const QString& name :
         {QString(255, u'n'), QString(250, u'n'), chinese, chinese.chopped(1) + QStringLiteral("ab")}) {
        SCOPED_TRACE(Native(name).size());
        QDir(tree + "/long").removeRecursively();
        ASSERT_TRUE(QDir(tree).mkdir("long"));
        EXPECT_TRUE(ReplaceFile(tree + "/long/" + name, "first"));
        EXPECT_TRUE(ReplaceFile(tree + "/long/" + name, "second"));
        EXPECT_EQ(QDir(tree + "/long").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{name});
        EXPECT_EQ(Read(tree + "/long/" + name), "second");
    }
    EXPECT_FALSE(ReplaceFile(tree + "/long/" + QString(256, u'n'), "too long"));
}

// The superuser works in a user's folder with every group the user database gives the user, also where
// the database could not be read when the user was first met (no descriptor to spare): what could not
// be read gives no rights at all, not those of a user the database does not know, and it is read
// again at the next asking.
TEST(UserRights, AUserDatabaseThatCouldNotBeReadGivesNoRightsAndIsReadAgain) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser works with another user's rights";
    // A user of the system's files, whom no module of the user database makes up without reading them.
    const passwd* user = ::getpwnam("daemon");
    ASSERT_NE(user, nullptr);
    const gid_t own = user->pw_gid;
    struct stat users {};
    users.st_uid = user->pw_uid;
    users.st_gid = 0;  // the folder's group
    std::vector<gid_t> groups(64);
    int n = int(groups.size());
    ASSERT_GE(::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &n), 0);
    groups.resize(std::size_t(n));
    int free = 0;
    while (::fcntl(free, F_GETFD) >= 0) ++free;
    {
        LoweredLimit none(RLIMIT_NOFILE, rlim_t(free));
        ASSERT_TRUE(none.Set());
        const Rights unread = RightsBelow(std::nullopt, users);
        ASSERT_TRUE(unread);
        // (Whole where this run read the user before.)
        if (unread->groups != groups) {
            const ActAs as(unread);
            EXPECT_FALSE(as.Ok()) << "rights that were not read were taken";
            EXPECT_EQ(::setfsgid(gid_t(-1)), 0);
        }
    }
    const Rights rights = RightsBelow(std::nullopt, users);
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->gid, own);
    EXPECT_EQ(rights->groups, groups);
    const ActAs as(rights);
    EXPECT_TRUE(as.Ok());
}

// A link of a user the user database does not know leads the superuser's save only where that user
// could write with no group at all: not to a file of the superuser's that the link's group (his own)
// may write, in a folder that group may write.
TEST(UserRights, ALinkOfAUserTheDatabaseDoesNotKnowLeadsNoWriteThatOnlyAGroupCouldLetItDo) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "links of other users need the superuser to make";
    constexpr uid_t kUnknown = 53405;
    ASSERT_EQ(::getpwuid(kUnknown), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("shared");
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(Native(folder).constData(), 0770), 0);
    Put(folder + "/file", "the superuser's", 0660);
    ASSERT_EQ(::symlink("file", Native(folder + "/link").constData()), 0);
    ASSERT_EQ(::lchown(Native(folder + "/link").constData(), kUnknown, 0), 0);
    EXPECT_FALSE(ReplaceFile(folder + "/link", "written through the link"));
    EXPECT_EQ(Read(folder + "/file"), "the superuser's");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"file", "link"}));
    EXPECT_EQ(::setfsuid(uid_t(-1)), 0) << "the thread kept another user's rights";
    EXPECT_EQ(::setfsgid(gid_t(-1)), 0) << "the thread kept another group's rights";
}

}  // namespace
