#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/FifoInPlace.h"
#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "common/UnprivilegedUser.h"

namespace {

// A file as people and editors leave them: odd spacing, letter case, quotes, CR LF, a key
// without "=", a repeated section and key.
const char kOdd[] =
    "; settings\r\n"
    "key=before any section\r\n"
    "  [ Language ]  \r\n"
    "   ComPort   =   3   \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single=' x '\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Twice=first\r\n"
    "twice=second\r\n"
    "Inner = a = b\r\n"
    "Tabbed\t=\tvalue\t\r\n"
    "[OTHER]\r\n"
    "ComPort=other section\r\n"
    "[language]\r\n"
    "Late=from the repeated section\r\n"
    "ComPort=9\r\n"
    "[Last]\n"
    "NoNewline=end";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST(Profile, ReadsLikeTheWindowsReader) {
    TempProgramFolder folder;
    folder.Write("a.ini", kOdd);
    const QString file = folder.File("a.ini");
    const ReadCase cases[] = {
        {"language", "comport", "3"},  // case-insensitive, blanks trimmed
        {"LANGUAGE", "COMPORT", "3"},
        {" language ", " ComPort ", "3"},      // blanks around the asked names too
        {"language", "Quoted", "  padded  "},  // quotes stripped, what is inside kept
        {"language", "Single", " x "},
        {"language", "Half", "\"open"},     // unmatched quote stays
        {"language", "Empty", ""},          // empty value, not the default
        {"language", "NoEquals", "<def>"},  // no value: default
        {"language", "Twice", "first"},     // first match wins
        {"language", "Inner", "a = b"},
        {"language", "Tabbed", "value"},
        {"language", "Late", "from the repeated section"},
        {"language", "Missing", "<def>"},
        {"Missing", "ComPort", "<def>"},
        {"OTHER", "comport", "other section"},
        {"Last", "NoNewline", "end"},
        {"", "key", "<def>"},  // keys before any section belong nowhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<def>", 255, file),
                  QString::fromUtf8(c.expected));
    }
}

TEST(Profile, MissingFileGivesTheDefaultAndSizeCutsTheResult) {
    TempProgramFolder folder;
    EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt   ", 255, folder.File("none.ini")), "dflt");
    folder.Write("b.ini", "[s]\nk=abcdef\n");
    const QString file = folder.File("b.ini");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 4, file), "abc");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 1, file), "");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", 0, file), "");
    EXPECT_EQ(GetPrivateProfileString("s", "x", "longdefault", 5, file), "long");
}

TEST(Profile, ChineseFilesAreCodePage936) {
    TempProgramFolder folder;
    const QString text = QString::fromUtf8("从对讲机读取数据（测试）");
    QByteArray bytes = "[OTHER]\r\n101=" + EncodeCodePage(text, ProfileCodec::Cp936) + "\r\n";
    ASSERT_EQ(bytes.size(), 9 + 4 + text.size() * 2 + 2);  // two bytes a character
    folder.Write("language/chinese.ini", bytes);
    folder.Write("language/english.ini", "[OTHER]\r\n101=caf\xE9 \x80\r\n");
    EXPECT_EQ(GetPrivateProfileString("OTHER", "101", "", 255, folder.File("language/chinese.ini")), text);
    EXPECT_EQ(GetPrivateProfileString("OTHER", "101", "", 255, folder.File("language/english.ini")),
              QString::fromUtf8("café €"));
    // The same bytes read as the Western code page are not the Chinese text.
    EXPECT_NE(GetPrivateProfileString("OTHER", "101", "", 255, folder.File("language/chinese.ini"),
                                      ProfileCodec::Windows1252),
              text);
    EXPECT_EQ(DecodeCodePage(EncodeCodePage(text, ProfileCodec::Cp936), ProfileCodec::Cp936), text);
}

TEST(Profile, BuiltChineseFileRoundTrips) {
    // The build turns the UTF-8 source into code page 936; the reader must give the source text.
    TempProgramFolder folder;
    const QByteArray src = qgetenv("TRAVUNE_SOURCE_DIR");
    if (src.isEmpty()) GTEST_SKIP() << "no source folder";
    QFile f(QString::fromLocal8Bit(src) + "/resources/language/chinese.cp936.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString line;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (l.startsWith(QLatin1String("101=")) && line.isEmpty()) line = l.trimmed();
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(GetPrivateProfileString("OTHER", "101", "", 255, folder.File("language/chinese.ini")),
              line.mid(4));
    EXPECT_TRUE(line.mid(4).contains(QString::fromUtf8("确定")));
}

TEST(Profile, WriteCreatesAndReplacesKeepingOtherLines) {
    TempProgramFolder folder;
    const QString file = folder.File("setup-test.ini");
    ASSERT_TRUE(WritePrivateProfileString("language", "comPort", "2", file));
    EXPECT_EQ(folder.Read("setup-test.ini"), "[language]\r\ncomPort=2\r\n");

    folder.Write("setup-test.ini",
                 "; keep me\n[Language]\nIsFirstRun = 1\n  COMPORT = 5  \ncomport=6\n\n[other]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("language", "comPort", "3", file));
    ASSERT_TRUE(WritePrivateProfileString("language", "Skin", "0", file));
    ASSERT_TRUE(WritePrivateProfileString("new", "k", "v", file));
    EXPECT_EQ(folder.Read("setup-test.ini"),
              "; keep me\n[Language]\nIsFirstRun = "
              "1\ncomPort=3\ncomport=6\nSkin=0\n\n[other]\nx=1\n\n[new]\nk=v\n");
    EXPECT_EQ(GetPrivateProfileString("language", "comport", "", 255, file), "3");
    EXPECT_EQ(GetPrivateProfileString("LANGUAGE", "skin", "", 255, file), "0");

    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", folder.File("no/such/folder/x.ini")));
}

TEST(Profile, ARewrittenFileIsReadAgain) {
    TempProgramFolder folder;
    const QString file = folder.File("c.ini");
    // Same size, written straight after each other (the same time stamp tick).
    for (const char* v : {"1", "2", "3"}) {
        folder.Write("c.ini", QByteArray("[s]\nk=") + v + "\n");
        EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, file), v);
        EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, file), v);
    }
    QFile::remove(file);
    EXPECT_EQ(GetPrivateProfileString("s", "k", "gone", 255, file), "gone");
}

}  // namespace
// Once a lookup has compared a file's content with what it read, the file's size, time and
// identity stand for its content, also for a file dated ahead of the clock: an edit that keeps all
// three (written in place, its time put back) is no longer looked for. A file changed just now is
// still compared at every lookup, since a second change could keep its time. "Just now" is within two
// seconds of the clock at the lookup that compares: a run that a busy machine held up for longer
// before that lookup met a file of the past, so it is not judged and runs again.
TEST(Profile, AFileIsTrustedOnceComparedWhateverItsDate) {
    struct Case {
        const char* name;
        qint64 stampSecs;  // the file's time, from now
        bool editSeen;
    };
    const Case cases[] = {
        {"an hour back", -3600, false},
        {"a day ahead", 86400, false},
        {"now", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDeadlineTimer hang(kHangLimit);
        bool judged = false;
        while (!judged && !hang.hasExpired()) {
            TempProgramFolder folder;
            const QString path = folder.File("lang.ini");
            folder.Write("lang.ini", "[s]\nk=before\n");
            const QDateTime stamp = QDateTime::currentDateTime().addSecs(c.stampSecs);
            auto setStamp = [&] {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
            };
            setStamp();
            EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path), "before");  // read
            EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path), "before");  // compared
            judged = c.stampSecs != 0 || QDateTime::currentDateTime() < stamp.addMSecs(1500);
            if (!judged) continue;
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));  // in place: the same file, the same size
                f.write("[s]\nk=after!\n");
            }
            setStamp();
            EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path), c.editSeen ? "after!" : "before");
            ClearProfileCache();
            EXPECT_EQ(GetPrivateProfileString("s", "k", "", 255, path), "after!");
        }
        EXPECT_TRUE(judged) << "no run came to its comparing lookup in time";
    }
}

TEST(Profile, APathHoldingNoRegularFileReadsAsMissing) {
    TempProgramFolder folder;
    {
        // Read once as a file first, so that a cached copy cannot stand in for the FIFO.
        folder.Write("fifo.ini", "[s]\nk=cached\n");
        ASSERT_EQ(GetPrivateProfileString("s", "k", "", 255, folder.File("fifo.ini")), "cached");
        QFile::remove(folder.File("fifo.ini"));
        FifoInPlace fifo(folder.File("fifo.ini"));
        ASSERT_TRUE(fifo.Made());
        EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt", 255, folder.File("fifo.ini")), "dflt");
        EXPECT_FALSE(fifo.Rescued()) << "the reader waited on the FIFO";
    }
    QDir().mkpath(folder.File("folder.ini"));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "dflt", 255, folder.File("folder.ini")), "dflt");
}

// A write rebuilds the file from what it holds: something in the file's place that cannot be read
// is never replaced by a file holding only the written key.
TEST(Profile, WriteOverSomethingUnreadableChangesNothing) {
    TempProgramFolder folder;
    QDir().mkpath(folder.File("setup"));
    {
        FifoInPlace fifo(folder.File("setup/fifo.ini"));
        ASSERT_TRUE(fifo.Made());
        EXPECT_FALSE(WritePrivateProfileString("language", "comPort", "4", folder.File("setup/fifo.ini")));
        EXPECT_TRUE(fifo.StillThere());
        EXPECT_FALSE(fifo.Rescued()) << "the writer waited on the FIFO";
        EXPECT_EQ(QDir(folder.File("setup"))
                      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"fifo.ini"});  // no temporary left beside it
    }
    QDir().mkpath(folder.File("setup/folder.ini/inner"));
    EXPECT_FALSE(WritePrivateProfileString("language", "comPort", "4", folder.File("setup/folder.ini")));
    EXPECT_TRUE(QFileInfo(folder.File("setup/folder.ini/inner")).isDir());
}

TEST(Profile, WriteOverAFileWithoutTheRightToReadItChangesNothing) {
    TempProgramFolder folder;
    const QByteArray kept = "[language]\nIsFirstRun=0\ncomPort=3\nFactoryFres=1\n";
    folder.Write("mysetup.ini", kept);
    const QString path = folder.File("mysetup.ini");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    {
        // The superuser reads a file whatever its mode: the user who meets such a file is another.
        AsUnprivilegedUser user({folder.Path(), path});
        ASSERT_TRUE(user.Ok());
        EXPECT_EQ(GetPrivateProfileString("language", "comPort", "dflt", 255, path), "dflt");
        EXPECT_FALSE(WritePrivateProfileString("language", "comPort", "4", path));
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(folder.Read("mysetup.ini"), kept);
}
