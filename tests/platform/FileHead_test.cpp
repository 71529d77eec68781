// The one reader every file of the program goes through: it reads regular files only and never
// waits on whatever else stands in a file's place. The one writer: it replaces a set of files only
// where the user may write them, keeps their owner, group and mode, and follows symbolic links.

#include "platform/FileHead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "common/FifoInPlace.h"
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

TEST_F(Replace, AMissingFolderFailsTheSetAndCreatesNothing) {
    Put("a.fre", "old channels");
    EXPECT_FALSE(ReplaceFiles({{Path("a.fre"), "new channels"}, {Path("gone/a.dat"), "new data"}}));
    EXPECT_FALSE(ReplaceFile(Path("a.fre/below"), "under a file"));
    EXPECT_FALSE(ReplaceFile(QString(), "no name"));
    EXPECT_EQ(Read("a.fre"), "old channels");
    EXPECT_EQ(Entries(), QStringList{"/a.fre"});
}

}  // namespace
