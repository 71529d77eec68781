// The one reader every file of the program goes through: it reads regular files only and never
// waits on whatever else stands in a file's place. The one writer: it replaces a set of files only
// where the user may write them, keeps their owner, group, mode and access list, follows symbolic
// links, and leaves nothing behind when it is killed before the renames. New files and folders the
// superuser makes in a user's folder are the user's.

#include "platform/FileHead.h"

#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/FifoInPlace.h"
#include "common/HangLimit.h"
#include "common/UnprivilegedUser.h"

namespace {

TEST(ReadRegularFile, ReadsRegularFilesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("file"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ASSERT_TRUE(QFile::link(dir.filePath("file"), dir.filePath("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    FifoInPlace fifo(dir.filePath("fifo"));
    ASSERT_TRUE(fifo.Made());

    struct Case {
        QString path;
        qint64 maxBytes;
        FileReadStatus status;
        QByteArray bytes;
    };
    const Case cases[] = {
        {dir.filePath("file"), -1, FileReadStatus::Read, "0123456789"},
        {dir.filePath("file"), 4, FileReadStatus::Read, "0123"},
        {dir.filePath("file"), 0, FileReadStatus::Read, ""},
        {dir.filePath("file"), 99, FileReadStatus::Read, "0123456789"},
        {dir.filePath("link"), -1, FileReadStatus::Read, "0123456789"},
        {dir.filePath("missing"), -1, FileReadStatus::Missing, ""},
        {dir.filePath("dangling"), -1, FileReadStatus::Missing, ""},
        {dir.filePath("file/below"), -1, FileReadStatus::Missing, ""},
        {"", -1, FileReadStatus::Missing, ""},
        {dir.filePath("folder"), -1, FileReadStatus::NotRegular, ""},
        {dir.filePath("fifo"), -1, FileReadStatus::NotRegular, ""},
        {"/dev/null", -1, FileReadStatus::NotRegular, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileContents read = ReadRegularFile(c.path, c.maxBytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
    EXPECT_FALSE(fifo.Rescued()) << "the reader waited on a FIFO";
}

// ---- Replacing ----------------------------------------------------------------------------------

class Replace : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Put(const QString& name, const QByteArray& bytes, mode_t mode = 0644) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ASSERT_EQ(::chmod(Native(name).constData(), mode), 0);
    }
    void Own(const QString& name, uid_t uid, gid_t gid) const {
        ASSERT_EQ(::chown(Native(name).constData(), uid, gid), 0);
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    struct stat Stat(const QString& name) const {
        struct stat st {};
        ::lstat(Native(name).constData(), &st);
        return st;
    }
    // Every name in the folder (and below), so that a temporary file left behind shows.
    QStringList Entries() const {
        QStringList all;
        const auto filter = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString& sub : {QString(), QStringLiteral("sub")})
            for (const QString& e : QDir(Path(sub)).entryList(filter, QDir::Name)) all << sub + "/" + e;
        return all;
    }
    QByteArray Native(const QString& name) const { return QFile::encodeName(Path(name)); }
    // An extended attribute of the file (the access list, the default list of a folder); nothing
    // when it has none.
    std::optional<QByteArray> Attribute(const QString& name, const char* attribute) const {
        char value[4096];
        const ssize_t n = ::lgetxattr(Native(name).constData(), attribute, value, sizeof value);
        if (n < 0) return std::nullopt;
        return QByteArray(value, n);
    }

    QTemporaryDir dir;
};

// A data set with one file that may not be replaced: nothing of the set is replaced, and the
// superuser (as whom many users run a serial programmer) is refused like anybody else.
TEST_F(Replace, AReadOnlyFileOrSomethingElseInTheWayFailsTheWholeSet) {
    enum Kind { File, Folder, Fifo };
    const struct {
        const char* what;
        Kind kind;
        mode_t mode;
    } cases[] = {
        {"read-only for all", File, 0444},
        {"readable by its owner alone", File, 0400},
        {"no permission at all", File, 0000},
        {"a folder", Folder, 0755},
        {"a FIFO", Fifo, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        dir.swap(fresh);
        Put("a.fre", "old channels");
        std::unique_ptr<FifoInPlace> fifo;
        switch (c.kind) {
            case File:
                Put("a.dat", "old data", c.mode);
                break;
            case Folder:
                ASSERT_TRUE(QDir(dir.path()).mkdir("a.dat"));
                break;
            case Fifo:
                fifo = std::make_unique<FifoInPlace>(Path("a.dat"));
                ASSERT_TRUE(fifo->Made());
                break;
        }
        const QStringList before = Entries();
        const mode_t mode = Stat("a.dat").st_mode;

        EXPECT_FALSE(ReplaceFiles({{Path("a.fre"), "new channels"}, {Path("a.dat"), "new data"}}));
        EXPECT_EQ(Read("a.fre"), "old channels");
        if (c.kind == File) {
            EXPECT_EQ(Read("a.dat"), "old data");
        }
        EXPECT_EQ(Stat("a.dat").st_mode, mode);
        EXPECT_EQ(Entries(), before);
        if (fifo) {
            EXPECT_FALSE(fifo->Rescued()) << "the writer waited on the FIFO";
        }
    }
}

// The new file stands in for the old one: it keeps the old file's mode, whatever the umask; a
// file that had no old one gets the usual mode less the umask.
TEST_F(Replace, TheNewFileKeepsTheOldModeAndANewFileTakesTheUmask) {
    const struct {
        std::optional<mode_t> old;
        mode_t umask;
        mode_t mode;
    } cases[] = {
        {0600, 022, 0600}, {0640, 022, 0640}, {0664, 077, 0664}, {0606, 0, 0606}, {0644, 0, 0644},
        {0755, 022, 0755}, {{}, 022, 0644},   {{}, 027, 0640},   {{}, 077, 0600}, {{}, 0, 0666},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << "old " << (c.old ? *c.old : 0) << " umask " << c.umask);
        QFile::remove(Path("f"));
        if (c.old) Put("f", "old", *c.old);
        const mode_t previous = ::umask(c.umask);
        const bool replaced = ReplaceFile(Path("f"), "new");
        ::umask(previous);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(Read("f"), "new");
        EXPECT_EQ(Stat("f").st_mode & 07777, c.mode);
        EXPECT_EQ(Entries(), QStringList{"/f"});
    }
}

// A user who saves with sudo must be able to open the files afterwards without it: the new file
// keeps the owner and group of the old one.
TEST_F(Replace, TheSuperuserKeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "only the superuser may give files to others";
    const struct {
        uid_t uid;
        gid_t gid;
        mode_t mode;
    } cases[] = {
        {65534, 65534, 0640},
        {65534, 0, 0600},
        {0, 65534, 0660},
        {65534, 65534, 0460},  // a write permission bit, if not the owner's: the superuser may write
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uid << ":" << c.gid << std::oct << " " << c.mode);
        Put("f.dat", "old", c.mode);
        Own("f.dat", c.uid, c.gid);
        ASSERT_TRUE(ReplaceFiles({{Path("f.dat"), "new"}}));
        EXPECT_EQ(Read("f.dat"), "new");
        const struct stat st = Stat("f.dat");
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(Entries(), QStringList{"/f.dat"});
    }
}

// A user who may write a file of somebody else's (through its group or everybody's rights) but
// may not give the new file away owns it; it keeps the old group where the user belongs to it,
// and a group of the user's own gets only the rights everybody had.
TEST_F(Replace, AUserWhoMayNotGiveTheFileAwayGetsNoMoreRightsThanTheOldFileGave) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "needs a file of another user, which root makes";
    const struct {
        gid_t gid;  // of the old file, owned by root
        mode_t mode;
        gid_t newGid;
        mode_t newMode;
    } cases[] = {
        {AsUnprivilegedUser::kGroup, 0660, AsUnprivilegedUser::kGroup, 0660},  // the user's group: kept
        {AsUnprivilegedUser::kGroup, 0620, AsUnprivilegedUser::kGroup, 0620},
        {0, 0666, AsUnprivilegedUser::kGroup, 0666},
        {0, 0662, AsUnprivilegedUser::kGroup, 0622},  // root's group could read; the user's may not
        {0, 0646, AsUnprivilegedUser::kGroup, 0646},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.gid << std::oct << " mode " << c.mode);
        QTemporaryDir fresh;
        dir.swap(fresh);
        Put("f.dat", "old", c.mode);
        Own("f.dat", 0, c.gid);
        bool replaced = false;
        {
            AsUnprivilegedUser user({dir.path()});
            ASSERT_TRUE(user.Ok());
            replaced = ReplaceFile(Path("f.dat"), "new");
        }
        EXPECT_TRUE(replaced);
        EXPECT_EQ(Read("f.dat"), "new");
        const struct stat st = Stat("f.dat");
        EXPECT_EQ(st.st_uid, AsUnprivilegedUser::kUser);
        EXPECT_EQ(st.st_gid, c.newGid);
        EXPECT_EQ(st.st_mode & 07777, c.newMode);
        EXPECT_EQ(st.st_mode & 07777 & ~c.mode, 0u) << "more rights than the old file gave";
    }
}

// The folder being the user's lets the user put a new file in the old one's place; the old file
// being somebody else's, without write permission for the user, still makes it read-only.
TEST_F(Replace, AFileTheUserMayNotWriteIsReadOnlyThoughTheFolderIsTheirs) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "needs a file of another user, which root makes";
    Put("f.dat", "old", 0644);
    bool replaced = true;
    {
        AsUnprivilegedUser user({dir.path()});
        ASSERT_TRUE(user.Dropped());
        replaced = ReplaceFile(Path("f.dat"), "new");
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Read("f.dat"), "old");
    EXPECT_EQ(Stat("f.dat").st_uid, 0u);
    EXPECT_EQ(Entries(), QStringList{"/f.dat"});
}

// A name that is a symbolic link: the file it points to is replaced (keeping its mode) and the
// link stays; a link to nothing creates the file it names; a loop of links fails.
TEST_F(Replace, ASymbolicLinkHasTheFileItPointsToReplacedAndStays) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    Put("sub/real.dat", "old", 0640);
    ASSERT_EQ(::symlink("sub/real.dat", Native("link.dat").constData()), 0);
    ASSERT_EQ(::symlink("link.dat", Native("chain.dat").constData()), 0);
    ASSERT_EQ(::symlink(Native("sub/new.dat").constData(), Native("dangling.dat").constData()), 0);
    ASSERT_EQ(::symlink("loop2", Native("loop1").constData()), 0);
    ASSERT_EQ(::symlink("loop1", Native("loop2").constData()), 0);

    EXPECT_TRUE(ReplaceFile(Path("link.dat"), "through the link"));
    EXPECT_EQ(Read("sub/real.dat"), "through the link");
    EXPECT_EQ(Stat("sub/real.dat").st_mode & 07777, 0640u);
    EXPECT_TRUE(ReplaceFile(Path("chain.dat"), "through two links"));
    EXPECT_EQ(Read("sub/real.dat"), "through two links");
    EXPECT_TRUE(ReplaceFile(Path("dangling.dat"), "created"));
    EXPECT_EQ(Read("sub/new.dat"), "created");
    EXPECT_FALSE(ReplaceFile(Path("loop1"), "nowhere"));

    for (const char* link : {"link.dat", "chain.dat", "dangling.dat", "loop1", "loop2"})
        EXPECT_TRUE(S_ISLNK(Stat(link).st_mode)) << link;
    EXPECT_EQ(Entries(), (QStringList{"/chain.dat", "/dangling.dat", "/link.dat", "/loop1", "/loop2", "/sub",
                                      "sub/new.dat", "sub/real.dat"}));
}

// In a folder whose names are the program's own, whatever file or link stands at a name is replaced as
// a name by a new file, never followed; anything else there fails the write.
TEST_F(Replace, ANameOfTheProgramsOwnIsReplacedAsANameWhateverStandsThere) {
    enum Kind { LinkToFile, DanglingLink, ReadOnlyFile, Folder, Fifo };
    const struct {
        const char* what;
        Kind kind;
        bool ok;
    } cases[] = {
        {"a link to a file", LinkToFile, true},
        {"a link to nothing", DanglingLink, true},
        {"a read-only file", ReadOnlyFile, true},
        {"a folder", Folder, false},
        {"a FIFO", Fifo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        dir.swap(fresh);
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
        Put("sub/other.dat", "other", 0600);
        std::unique_ptr<FifoInPlace> fifo;
        switch (c.kind) {
            case LinkToFile:
                ASSERT_EQ(::symlink(Native("sub/other.dat").constData(), Native("copy").constData()), 0);
                break;
            case DanglingLink:
                ASSERT_EQ(::symlink(Native("sub/new.dat").constData(), Native("copy").constData()), 0);
                break;
            case ReadOnlyFile:
                Put("copy", "old", 0444);
                break;
            case Folder:
                ASSERT_TRUE(QDir(dir.path()).mkdir("copy"));
                break;
            case Fifo:
                fifo = std::make_unique<FifoInPlace>(Path("copy"));
                ASSERT_TRUE(fifo->Made());
                break;
        }
        const mode_t umask = ::umask(022);
        EXPECT_EQ(ReplaceFile(Path("copy"), "new", LinkAtName::Replaced), c.ok);
        ::umask(umask);
        if (c.ok) {
            EXPECT_TRUE(S_ISREG(Stat("copy").st_mode));
            EXPECT_EQ(Stat("copy").st_mode & 07777, 0644u);
            EXPECT_EQ(Read("copy"), "new");
        }
        EXPECT_EQ(Read("sub/other.dat"), "other");
        EXPECT_EQ(Entries().filter("sub/"), QStringList{"sub/other.dat"});
        if (fifo) {
            EXPECT_FALSE(fifo->Rescued()) << "the writer waited on the FIFO";
        }
    }
}

// ---- Access lists -------------------------------------------------------------------------------

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

// An access list in the binary form of its extended attribute: version 2, then per entry its tag,
// rights and id, little-endian, in the order the kernel keeps them (by tag, then id).
struct AclEntry {
    quint16 tag;
    quint16 rights;
    quint32 id = 0xFFFFFFFF;  // the user or group a USER or GROUP entry names
};
enum : quint16 {
    kUserObj = 0x01,
    kUser = 0x02,
    kGroupObj = 0x04,
    kGroup = 0x08,
    kMask = 0x10,
    kOther = 0x20
};

QByteArray Acl(std::initializer_list<AclEntry> entries) {
    QByteArray acl("\x02\x00\x00\x00", 4);
    for (const AclEntry& e : entries) {
        for (quint32 v : {quint32(e.tag), quint32(e.rights)}) acl += char(v & 0xFF), acl += char(v >> 8);
        for (int shift = 0; shift < 32; shift += 8) acl += char((e.id >> shift) & 0xFF);
    }
    return acl;
}

// A data file shared through its access list: its owner and one other user (4242) may read and
// write it, its owning group nothing; the mode's group bits show the list's mask (rw). A save, by
// root or by the file's owner, keeps the list byte for byte, so the other user keeps the file and the
// group gets no right. A user who saves through the list's entry for him, and may not give the file
// away, leaves it in his own group, which gets no more than everybody had. A file that had no list
// gets none from its folder's default list; a file with no old one takes the default as usual.
TEST_F(Replace, AnAccessListIsKeptAndTheOwningGroupGainsNoRight) {
    const QByteArray shared = Acl({{kUserObj, 6}, {kUser, 6, 4242}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}});
    const uid_t user = AsUnprivilegedUser::kUser;
    const QByteArray throughEntry =
        Acl({{kUserObj, 6}, {kUser, 6, user}, {kGroupObj, 4}, {kMask, 6}, {kOther, 0}});
    const QByteArray folderDefault =
        Acl({{kUserObj, 7}, {kUser, 6, 4242}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}});
    enum Saver { Root, Owner };
    const struct {
        const char* what;
        Saver saver;
        std::optional<QByteArray> folderDefault;
        bool old;
        uid_t uid;
        gid_t gid;
        mode_t mode;  // before a list is set on the old file
        std::optional<QByteArray> acl;
        uid_t newUid;
        gid_t newGid;
        std::optional<QByteArray> newAcl;
        mode_t newMode;
    } cases[] = {
        {"shared, saved by root", Root, {}, true, user, user, 0600, shared, user, user, shared, 0660},
        {"shared, saved by its owner", Owner, {}, true, user, user, 0600, shared, user, user, shared, 0660},
        {"root's, saved through the list's entry for the user",
         Owner,
         {},
         true,
         0,
         0,
         0600,
         throughEntry,
         user,
         user,
         Acl({{kUserObj, 6}, {kUser, 6, user}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}}),
         0660},
        {"no list, in a folder with a default list",
         Owner,
         folderDefault,
         true,
         user,
         user,
         0640,
         {},
         user,
         user,
         {},
         0640},
        {"no old file, in a folder with a default list",
         Owner,
         folderDefault,
         false,
         user,
         user,
         0,
         {},
         user,
         user,
         Acl({{kUserObj, 6}, {kUser, 6, 4242}, {kGroupObj, 5}, {kMask, 6}, {kOther, 4}}),
         0664},
    };
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "needs files of other users, which root makes";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        dir.swap(fresh);
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
        if (c.old) {
            Put("sub/f.dat", "old", c.mode);
            Own("sub/f.dat", c.uid, c.gid);
        }
        if (c.acl && ::lsetxattr(Native("sub/f.dat").constData(), kAccessAcl, c.acl->constData(),
                                 static_cast<size_t>(c.acl->size()), 0) != 0)
            GTEST_SKIP() << "the file system of " << dir.path().toStdString() << " keeps no access lists ("
                         << std::strerror(errno) << ")";
        if (c.folderDefault &&
            ::lsetxattr(Native("sub").constData(), kDefaultAcl, c.folderDefault->constData(),
                        static_cast<size_t>(c.folderDefault->size()), 0) != 0)
            GTEST_SKIP() << "the file system of " << dir.path().toStdString() << " keeps no default lists ("
                         << std::strerror(errno) << ")";
        const mode_t umask = ::umask(002);
        bool replaced = false;
        if (c.saver == Root) {
            replaced = ReplaceFile(Path("sub/f.dat"), "new");
        } else {
            AsUnprivilegedUser saver({dir.path(), Path("sub")});
            ASSERT_TRUE(saver.Ok());
            replaced = ReplaceFile(Path("sub/f.dat"), "new");
        }
        ::umask(umask);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(Read("sub/f.dat"), "new");
        const struct stat st = Stat("sub/f.dat");
        EXPECT_EQ(st.st_uid, c.newUid);
        EXPECT_EQ(st.st_gid, c.newGid);
        EXPECT_EQ(st.st_mode & 07777, c.newMode) << std::oct << (st.st_mode & 07777);
        const std::optional<QByteArray> acl = Attribute("sub/f.dat", kAccessAcl);
        EXPECT_EQ(acl.has_value(), c.newAcl.has_value());
        if (acl && c.newAcl) {
            EXPECT_EQ(acl->toHex(' '), c.newAcl->toHex(' '));
        }
        EXPECT_EQ(Entries(), (QStringList{"/sub", "sub/f.dat"}));
    }
}

// ---- A save killed before its renames -----------------------------------------------------------

// Stops the process at its first call that links or renames a file, as a kill -9 or a power cut
// could at that moment: a seccomp filter traps the call before it is made, and the trap's handler
// kills the process. False when the system allows no such filter.
bool KillAtTheFirstLinkOrRename() {
#if defined(__x86_64__)
    constexpr quint32 kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr quint32 kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    struct sigaction trap {};
    trap.sa_handler = [](int) { ::raise(SIGKILL); };
    if (::sigaction(SIGSYS, &trap, nullptr) != 0) return false;
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    const int calls[] = {
#ifdef __NR_link
        __NR_link,
#endif
#ifdef __NR_rename
        __NR_rename,
#endif
#ifdef __NR_renameat
        __NR_renameat,
#endif
        __NR_linkat,   __NR_renameat2,
    };
    for (const int call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<quint32>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

constexpr char kKilledSaveFolder[] = "TRAVUNE_KILLED_SAVE_FOLDER";

// Run in a child process: saves a data set (channels, test data, data file) into the folder named
// by the environment and is killed at its first link or rename.
TEST(KilledSave, DISABLED_Child) {
    const QString folder = qEnvironmentVariable(kKilledSaveFolder);
    ASSERT_FALSE(folder.isEmpty());
    if (!KillAtTheFirstLinkOrRename()) {
        std::puts("no seccomp");
        return;
    }
    std::puts("saving");
    std::fflush(stdout);
    const bool saved = ReplaceFiles({{folder + "/a.fre", "new channels"},
                                     {folder + "/a.ted", "new test data"},
                                     {folder + "/a.dat", "new data"}});
    std::printf("saved %d\n", saved);
}

// A save killed once its new files are written and synced, before the first of them replaces its old
// file, leaves the folder as it was: the old set whole and no other file. (A new file written under a
// name of its own until its rename would stay there for good.)
TEST_F(Replace, ASaveKilledBeforeItsRenamesLeavesOnlyTheOldSet) {
    Put("a.fre", "old channels");
    Put("a.ted", "old test data");
    Put("a.dat", "old data");
    const QStringList before = Entries();
    QTemporaryDir childTemp;  // the killed child's own temporary folders go with it
    ASSERT_TRUE(childTemp.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kKilledSaveFolder, dir.path());
    env.insert("TMPDIR", childTemp.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=KilledSave.DISABLED_Child"});
    ASSERT_TRUE(child.waitForFinished(kHangLimitMs));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    if (out.contains("no seccomp")) GTEST_SKIP() << "the system lets no process filter its own system calls";
    ASSERT_TRUE(out.contains("saving")) << out.toStdString();
    EXPECT_FALSE(out.contains("saved")) << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Entries().join(' ').toStdString(), before.join(' ').toStdString());
    EXPECT_EQ(Read("a.fre"), "old channels");
    EXPECT_EQ(Read("a.ted"), "old test data");
    EXPECT_EQ(Read("a.dat"), "old data");
}

// ---- New files and folders of the superuser ----------------------------------------------------------

// A user who runs the program with sudo in his own folders must be able to change what it made there
// without it: a new file is made by the user whose folder it is, as the user's own run makes it: the
// user's own group (the folder's where the folder passes its group on), the usual mode less the
// umask; a replaced file keeps its owner and group.
TEST_F(Replace, TheSuperuserMakesANewFileAsTheUserWhoseFolderItIs) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "only the superuser may give files to others";
    constexpr uid_t kUnknown = 4242;  // a user the user database does not know
    ASSERT_EQ(::getpwuid(kUnknown), nullptr);
    // Such a user has no group: what the user makes takes the group that no folder grants by, the one
    // the kernel gives whatever group it cannot name.
    gid_t noGroup = 65534;
    if (FILE* f = std::fopen("/proc/sys/fs/overflowgid", "re")) {
        if (std::fscanf(f, "%u", &noGroup) != 1) noGroup = 65534;
        std::fclose(f);
    }
    const struct {
        const char* what;
        uid_t folderUid;
        gid_t folderGid;
        mode_t folderMode;
        std::optional<uid_t> oldUid;  // of a file the save replaces, in group 0
        uid_t uid;
        gid_t gid;
        gid_t newGid;  // of the new file beside it
    } cases[] = {
        {"a user's folder", 65534, 65534, 0755, {}, 65534, 65534, 65534},
        {"a user's folder in the superuser's group", 65534, 0, 0775, {}, 65534, 65534, 65534},
        {"a user's folder in a group the user is not in", 65534, 100, 0775, {}, 65534, 65534, 65534},
        {"a user's folder that passes its group on", 65534, 100, 02775, {}, 65534, 100, 100},
        {"a folder of a user the database does not know",
         kUnknown,
         4343,
         0755,
         {},
         kUnknown,
         noGroup,
         noGroup},
        {"a folder of a user the database does not know that passes its group on",
         kUnknown,
         4343,
         02755,
         {},
         kUnknown,
         4343,
         4343},
        {"the superuser's folder", 0, 0, 0755, {}, 0, 0, 0},
        {"the superuser's folder in a user's group", 0, 65534, 0775, {}, 0, 0, 0},
        {"a file of the superuser's replaced in a user's folder", 65534, 65534, 0755, 0, 0, 0, 65534},
        {"a file of a user's replaced in the superuser's folder", 0, 0, 0755, kUnknown, kUnknown, 0, 0},
    };
    const mode_t umask = ::umask(002);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        dir.swap(fresh);
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
        Own("sub", c.folderUid, c.folderGid);
        ASSERT_EQ(::chmod(Native("sub").constData(), c.folderMode), 0);
        if (c.oldUid) {
            Put("sub/a.dat", "old", 0644);
            Own("sub/a.dat", *c.oldUid, 0);
        }
        ASSERT_TRUE(ReplaceFiles({{Path("sub/a.fre"), "channels"}, {Path("sub/a.dat"), "data"}}));
        const struct stat data = Stat("sub/a.dat");
        EXPECT_EQ(data.st_uid, c.uid);
        EXPECT_EQ(data.st_gid, c.gid);
        const struct stat channels = Stat("sub/a.fre");  // new in every case
        EXPECT_EQ(channels.st_uid, c.folderUid);
        EXPECT_EQ(channels.st_gid, c.newGid);
        EXPECT_EQ(channels.st_mode & 07777, 0664u);
    }
    ::umask(umask);
}

// The folders the program keeps its files in (the settings folder, a cache folder) are made with
// every folder missing above them; the superuser makes them as the user in a user's folder, also
// below a folder of his own that stands in the user's folder (where the user may write it), and keeps
// them his own in his own folders, whatever stands above.
TEST(MakeFolders, MakesEveryMissingFolderAndAFolderOfAUsersIsTheUsers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&](const QString& name) { return dir.filePath(name); };
    const auto owner = [&](const QString& name) {
        struct stat st {};
        ::lstat(QFile::encodeName(path(name)).constData(), &st);
        return std::pair<uid_t, gid_t>(st.st_uid, st.st_gid);
    };
    const bool root = AsUnprivilegedUser::Superuser();
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    ASSERT_TRUE(QDir(dir.path()).mkpath("home/rootsub"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("home/rootopen"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("home/rootopen")).constData(), 0777), 0);
    ASSERT_TRUE(QDir(dir.path()).mkpath("root"));
    if (root) {
        // The user's home in a group the user is not in: what is made there takes the user's own.
        ASSERT_EQ(::chown(QFile::encodeName(path("home")).constData(), 65534, 100), 0);
    }
    QFile file(path("home/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::pair<uid_t, gid_t> user =
        root ? std::pair<uid_t, gid_t>(65534, 65534) : std::pair(me, myGroup);
    const std::pair<uid_t, gid_t> mine(me, myGroup);

    const mode_t umask = ::umask(022);
    const struct {
        QString made;
        bool ok;
        QStringList folders;  // each new folder, with the owner it must have
        std::pair<uid_t, gid_t> owner;
    } cases[] = {
        {"home/.config/Travune", true, {"home/.config", "home/.config/Travune"}, user},
        {"home/.cache/Travune/", true, {"home/.cache", "home/.cache/Travune"}, user},
        // A folder of the superuser's in the user's home: only the user's rights there.
        {"home/rootsub/x/y", !root, {"home/rootsub/x", "home/rootsub/x/y"}, user},
        {"home/rootopen/x", true, {"home/rootopen/x"}, user},
        {"root/a/b", true, {"root/a", "root/a/b"}, mine},
        {"home/.config/Travune", true, {}, user},  // already there
        {"home/./.config/../.config/Travune/z", true, {"home/.config/Travune/z"}, user},
        {"home/file", false, {}, mine},
        {"home/file/below", false, {}, mine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made.toStdString());
        EXPECT_EQ(MakeFolders(path(c.made)), c.ok);
        for (const QString& folder : c.folders) {
            SCOPED_TRACE(folder.toStdString());
            EXPECT_EQ(QFileInfo(path(folder)).isDir(), c.ok);
            if (!c.ok) continue;
            EXPECT_EQ(owner(folder), c.owner);
            struct stat st {};
            ::stat(QFile::encodeName(path(folder)).constData(), &st);
            EXPECT_EQ(st.st_mode & 07777, 0755u);
        }
    }
    ::umask(umask);
    EXPECT_FALSE(MakeFolders(QString()));
    EXPECT_EQ(owner("home/rootsub"), mine) << "a folder that stood there was given away";
    EXPECT_FALSE(QFileInfo::exists(path("home/file/below")));
}

// ---- The superuser in a user's home ------------------------------------------------------------------

// A user's home ("home", the user's) in a folder everybody may enter, beside folders of the
// superuser's: one nobody else may enter ("rootonly"), one everybody may enter but only the
// superuser write ("rootopen"), and a folder all may write, as /tmp ("shared", 1777). The superuser
// runs the program with the user's HOME (sudo -E); the user can put anything in the home's names.
class UsersHome : public Replace {
protected:
    static constexpr uid_t kUser = AsUnprivilegedUser::kUser;
    static constexpr gid_t kGroup = AsUnprivilegedUser::kGroup;
    struct RootFile {
        const char* name;
        mode_t mode;
    };
    static constexpr RootFile kRootFiles[] = {{"rootonly/secret", 0600},
                                              {"rootonly/victim", 0666},
                                              {"rootopen/shared", 0644},
                                              {"rootopen/open", 0666}};

    void SetUp() override {
        if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's run in a user's home";
        Build();
    }
    void Build() {
        QTemporaryDir fresh;
        dir.swap(fresh);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        for (const auto& [folder, mode] : {std::pair{"home", 0755},
                                           {"home/.config", 0755},
                                           {"rootonly", 0700},
                                           {"rootopen", 0755},
                                           {"shared", 01777}}) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
            ASSERT_EQ(::chmod(Native(folder).constData(), mode_t(mode)), 0);
        }
        Own("home", kUser, kGroup);
        Own("home/.config", kUser, kGroup);
        for (const RootFile& f : kRootFiles) Put(f.name, f.name, f.mode);
        rootEntries = RootEntries();
    }
    void Link(const QString& target, const QString& name, uid_t owner) const {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), Native(name).constData()), 0);
        ASSERT_EQ(::lchown(Native(name).constData(), owner, owner == 0 ? 0 : kGroup), 0);
    }
    QStringList RootEntries() const {
        QStringList all;
        for (const QString& folder : {QStringLiteral("rootonly"), QStringLiteral("rootopen")})
            for (const QString& e :
                 QDir(Path(folder))
                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                all << folder + u'/' + e;
        return all;
    }
    // Every file of the superuser's as it was (but `written`, which holds `bytes`), nothing new in
    // his folders.
    void ExpectRootFilesKept(const QString& written = QString(),
                             const QByteArray& bytes = QByteArray()) const {
        for (const RootFile& f : kRootFiles) {
            SCOPED_TRACE(f.name);
            const struct stat st = Stat(f.name);
            EXPECT_EQ(st.st_uid, 0u);
            EXPECT_EQ(st.st_gid, 0u);
            EXPECT_EQ(st.st_mode & 07777, f.mode);
            EXPECT_EQ(Read(f.name), written == QLatin1String(f.name) ? bytes : QByteArray(f.name));
        }
        EXPECT_EQ(RootEntries(), rootEntries);
    }

    QStringList rootEntries;
};

// A folder or file made in the user's folder is never given away by its name afterwards: a user who
// puts a hard or a symbolic link to a file of the superuser's in its place between the making and
// what follows gets nothing of that file.
TEST_F(UsersHome, NothingIsGivenAwayWhenANewNameIsSwappedForALink) {
    enum Swap { HardLink, SymbolicLink };
    const struct {
        const char* what;
        FileStep step;
        Swap swap;
        bool oldFile;  // of the user's, replaced
    } cases[] = {
        {"a new folder, a hard link", FileStep::FolderMade, HardLink, false},
        {"a new folder, a symbolic link", FileStep::FolderMade, SymbolicLink, false},
        {"a new file, a hard link", FileStep::FileNamed, HardLink, false},
        {"a new file, a symbolic link", FileStep::FileNamed, SymbolicLink, false},
        {"a replaced file, a hard link", FileStep::FileNamed, HardLink, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        if (c.oldFile) {
            Put("home/f.dat", "old", 0644);
            Own("home/f.dat", kUser, kGroup);
        }
        const QByteArray victim = Native("rootonly/victim");
        int swaps = 0;
        SetFileStepHookForTests([&](FileStep step, const QString& path) {
            if (step != c.step) return;
            const QByteArray name = QFile::encodeName(path);
            ASSERT_EQ(::rename(name.constData(), (name + ".moved").constData()), 0);
            ASSERT_EQ(c.swap == HardLink ? ::link(victim.constData(), name.constData())
                                         : ::symlink(victim.constData(), name.constData()),
                      0);
            ++swaps;
        });
        if (c.step == FileStep::FolderMade)
            MakeFolders(Path("home/.config/Travune"));
        else
            ReplaceFile(Path("home/f.dat"), "new");
        SetFileStepHookForTests({});
        EXPECT_EQ(swaps, 1);
        ExpectRootFilesKept();
    }
}

// A symbolic link in the user's home (or one of the user's anywhere) leads the superuser's write, or
// the making of a folder, only where the user could write: a link to a file the user may not write,
// or into a folder the user may not write (where the user's own save could not put a new file
// either), fails the write as an unwritable file does and leaves that file or folder as it was. A link the
// superuser's own folder holds is followed as before.
TEST_F(UsersHome, ALinkOfTheUsersLeadsAWriteOnlyWhereTheUserCouldWrite) {
    const QString store = QStringLiteral("home/.config/Travune/Travune.conf");
    enum Call { Replace, Make };
    const struct {
        const char* what;
        const char* link;    // made by the user (or by root, in a root folder)
        const char* target;  // within the test folder
        Call call;
        QString path;
        bool ok;
        const char* written;  // the file that holds "new" afterwards
    } cases[] = {
        {"the store, to a file nobody else may read", "home/.config/Travune/Travune.conf", "rootonly/secret",
         Replace, store, false, nullptr},
        {"the store, to a file the user may read", "home/.config/Travune/Travune.conf", "rootopen/shared",
         Replace, store, false, nullptr},
        {"the store, to nothing in a folder nobody else may enter", "home/.config/Travune/Travune.conf",
         "rootonly/new", Replace, store, false, nullptr},
        {"the store, to nothing in a folder the user may not write", "home/.config/Travune/Travune.conf",
         "rootopen/ld.so.preload", Replace, store, false, nullptr},
        {"the store's folder, to a folder the user may not write", "home/.config/Travune", "rootopen",
         Replace, store, false, nullptr},
        {"a folder to make, in a folder the user may not write", "home/.config/Travune", "rootopen", Make,
         "home/.config/Travune/sub", false, nullptr},
        {"a link of the user's in a folder all may write", "shared/report.pdf", "rootopen/shared", Replace,
         "shared/report.pdf", false, nullptr},
        {"the store, to a file the user may write in a folder the user may not",
         "home/.config/Travune/Travune.conf", "rootopen/open", Replace, store, false, nullptr},
        {"the store, to a file of the user's in a folder all may write", "home/.config/Travune/Travune.conf",
         "shared/mine.conf", Replace, store, true, "shared/mine.conf"},
        {"the store, to nothing in the user's own folder", "home/.config/Travune/Travune.conf",
         "home/made.conf", Replace, store, true, "home/made.conf"},
        {"the superuser's own link in his folder", "rootlink", "rootopen/shared", Replace, "rootlink", true,
         "rootopen/shared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        if (QByteArray(c.link).startsWith("home/.config/Travune/")) {
            ASSERT_TRUE(QDir(dir.path()).mkdir("home/.config/Travune"));
            Own("home/.config/Travune", kUser, kGroup);
        }
        if (QByteArray(c.target) == "shared/mine.conf") {
            Put(c.target, "mine", 0644);
            Own(c.target, kUser, kGroup);
        }
        const bool users = QByteArray(c.link) != "rootlink";
        Link(Path(c.target), c.link, users ? kUser : 0);
        const bool ok = c.call == Replace ? ReplaceFile(Path(c.path), "new") : MakeFolders(Path(c.path));
        EXPECT_EQ(ok, c.ok);
        EXPECT_TRUE(S_ISLNK(Stat(c.link).st_mode)) << "the link went";
        ExpectRootFilesKept(c.written, "new");
        if (c.written && !QByteArray(c.written).startsWith("root")) {
            EXPECT_EQ(Read(c.written), "new");
            EXPECT_EQ(Stat(c.written).st_uid, kUser);
        }
    }
}

// The superuser reads through a link of the user's only what the user could read, so that nothing
// of a file the user may not read comes into a file the user has (the store the program writes back
// with every line it read, say).
TEST_F(UsersHome, ALinkOfTheUsersLeadsAReadOnlyToWhatTheUserCouldRead) {
    const struct {
        const char* what;
        const char* link;
        const char* target;
        uid_t owner;
        FileReadStatus status;
    } cases[] = {
        {"to a file nobody else may read", "home/store.conf", "rootonly/secret", kUser,
         FileReadStatus::Failed},
        {"to a file the user may read", "home/store.conf", "rootopen/shared", kUser, FileReadStatus::Read},
        {"of the superuser's, in his folder", "rootlink", "rootonly/secret", 0, FileReadStatus::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Link(Path(c.target), c.link, c.owner);
        const FileContents read = ReadRegularFile(Path(c.link));
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.status == FileReadStatus::Read ? QByteArray(c.target) : QByteArray());
    }
}

TEST_F(Replace, AMissingFolderFailsTheSetAndCreatesNothing) {
    Put("a.fre", "old channels");
    EXPECT_FALSE(ReplaceFiles({{Path("a.fre"), "new channels"}, {Path("gone/a.dat"), "new data"}}));
    EXPECT_FALSE(ReplaceFile(Path("a.fre/below"), "under a file"));
    EXPECT_FALSE(ReplaceFile(QString(), "no name"));
    EXPECT_EQ(Read("a.fre"), "old channels");
    EXPECT_EQ(Entries(), QStringList{"/a.fre"});
}

// A large file written by a writer of its own, in pieces at places of its choice: the file holds
// what the pieces put where, and a writer that fails part of the way leaves the old file whole and
// nothing beside it.
TEST_F(Replace, AFileWrittenInPiecesIsReplacedOnlyWhenEveryPieceWasWritten) {
    const auto put = [](int fd, qint64 at, const QByteArray& bytes) {
        return ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), off_t(at)) == bytes.size();
    };
    Put("copy.otf", "old copy");
    EXPECT_TRUE(ReplaceFileWith(Path("copy.otf"), [&](int fd) {
        return put(fd, 4, "body") && put(fd, 8, QByteArray(1 << 20, 'x')) && put(fd, 0, "head");
    }));
    EXPECT_EQ(Read("copy.otf"), "headbody" + QByteArray(1 << 20, 'x'));

    Put("copy.otf", "old copy");
    EXPECT_FALSE(ReplaceFileWith(Path("copy.otf"), [&](int fd) {
        put(fd, 0, "half of it");
        return false;
    }));
    EXPECT_EQ(Read("copy.otf"), "old copy");
    EXPECT_EQ(Entries(), QStringList{"/copy.otf"});
}

}  // namespace
