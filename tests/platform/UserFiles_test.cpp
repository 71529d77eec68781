// The per-user settings store and the file dialogs' test seam.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "common/FifoInPlace.h"
#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileDialogs.h"
#include "platform/SerialPortList.h"
#include "platform/UserSettings.h"

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every key QSettings reads from a store's bytes, with its value as text; a value that is no text
// (a list, a rectangle) shows the name of its type in brackets. QSettings reads the bytes from a
// file of its own each time, so that no file it has read before answers from its cache.
using KeyValues = std::map<QString, QString>;
KeyValues ReadByQSettings(const QByteArray& bytes) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("store.conf"), bytes);
    QSettings s(dir.filePath("store.conf"), QSettings::IniFormat);
    KeyValues values;
    for (const QString& key : s.allKeys()) {
        // A key QSettings cannot look up by its own name: it drops the slashes at either end and
        // doubled ones of a name it is asked for.
        if (key.isEmpty() || key.startsWith('/') || key.endsWith('/') || key.contains("//")) continue;
        const QVariant v = s.value(key);
        const bool text = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
        values[key] = text ? v.toString() : QStringLiteral("(%1)").arg(QString::fromLatin1(v.typeName()));
    }
    return values;
}

// The keys and values one a line, for comparing and showing.
std::string Listed(const KeyValues& values) {
    QStringList lines;
    for (const auto& [key, value] : values)
        lines << key + '=' + QString(value).replace('\n', "\\n").replace(QChar(0), "\\0");
    return lines.join('\n').toStdString();
}

// Bytes with their control characters and backslashes escaped as in C, for showing a store.
std::string Escaped(const QByteArray& bytes) {
    static const std::map<char, const char*> escapes = {{'\\', "\\\\"}, {'"', "\\\""}, {'\n', "\\n"},
                                                        {'\r', "\\r"},  {'\t', "\\t"}, {'\v', "\\v"},
                                                        {'\f', "\\f"}};
    std::string out = "\"";
    for (const char c : bytes) {
        const auto found = escapes.find(c);
        out += found == escapes.end() ? std::string(1, c) : std::string(found->second);
    }
    return out + '"';
}

// The program's store in the user's configuration folder.
QString UserStore() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Travune/Travune.conf";
}

TEST(UserSettings, SavedValuesComeBackAndMissingGiveTheDefault) {
    TempProgramFolder folder;
    SetUserSettingsFile(folder.File("user.ini"));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "100");
    SaveSetting("Travune", "Settings", "MainLeft", "1234");
    SaveSetting("Other", "Settings", "MainLeft", "9");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "1234");
    EXPECT_EQ(GetSetting("Other", "Settings", "MainLeft"), "9");
    DeleteSetting("Travune", "Settings", "MainLeft");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "100"), "100");
    SetUserSettingsFile(QString());
}

// The store keeps its place and QSettings' format: a store that QSettings wrote (as earlier versions
// of the program did) reads back the same, and QSettings reads back every value written here, with
// the values it did not change. In the user's configuration folder and in a file the tests give.
TEST(UserSettings, StoresReadAndWrittenAsQSettingsDoes) {
    struct Stored {
        QString section, key, value;
    };
    const std::vector<Stored> values = {
        {"Settings", "MainLeft", "1500"},
        {"Settings", "MainTop", "-7.5"},
        {"Settings", "MainWidth", "1.23457e+06"},
        {"Settings", "MainHeight", "4500"},
        {"SerialPorts", "COM1", "/dev/ttyUSB0"},
        {"SerialPorts", "COM12", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
        {"SerialPorts", "COM3", " /dev/ttyS1"},
        {"SerialPorts", "COM4", "/dev/ttyS2 "},
        {"SerialPorts", "COM5", "/dev/serial/by-path/a,b"},
        {"Other", "Größe", "Größe 中文 😀"},
        {"Other", "Port name", "a \"quoted\" back\\slash; x=y"},
        {"Other", "at", "@at"},
        {"Other", "looks typed", "@String(x)"},
        {"Other", "control", QString("tab\tline\n") + QChar(1) + "F" + QChar(0) + "7"},
        {"Other", "empty", ""},
        {"General", "x", "a section named General"},
    };
    const std::size_t n = values.size();
    for (const bool givenFile : {false, true}) {
        SCOPED_TRACE(givenFile ? "a file given by the tests" : "the user's configuration folder");
        TempProgramFolder folder;
        SetUserSettingsFile(givenFile ? folder.File("user.ini") : QString());
        std::unique_ptr<QSettings> qsettings;
        if (givenFile) {
            qsettings = std::make_unique<QSettings>(folder.File("user.ini"), QSettings::IniFormat);
            qsettings->beginGroup("Travune");
        } else {
            qsettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Travune",
                                                    "Travune");
            qsettings->clear();
        }
        const QString store = qsettings->fileName();
        const QString prefix = givenFile ? "Travune/" : "";
        for (const Stored& v : values) qsettings->setValue(v.section + '/' + v.key, v.value);
        qsettings->sync();
        ASSERT_EQ(qsettings->status(), QSettings::NoError);
        qsettings.reset();

        for (const Stored& v : values)
            EXPECT_EQ(GetSetting("Travune", v.section, v.key, "(none)").toStdString(), v.value.toStdString());
        // The port numbers are read from the same store.
        QStringList ports;
        for (const SerialPortEntry& e : NumberSerialDevices({values[4].value, values[5].value}))
            ports << QStringLiteral("%1=%2").arg(e.number).arg(e.path);
        EXPECT_EQ(ports.join(' ').toStdString(),
                  ("1=" + values[4].value + " 12=" + values[5].value).toStdString());

        // Written here: every value moves on to the next key, a copy goes into a new section, and
        // one key is deleted.
        const auto deleted = [](const Stored& v) { return v.section == "Other" && v.key == "empty"; };
        KeyValues expected;
        for (std::size_t i = 0; i < n; ++i) {
            const Stored& v = values[i];
            SaveSetting("Travune", v.section, v.key, values[(i + 1) % n].value);
            SaveSetting("Travune", v.section + "Copy", v.key, v.value);
            if (!deleted(v)) expected[prefix + v.section + '/' + v.key] = values[(i + 1) % n].value;
            expected[prefix + v.section + "Copy/" + v.key] = v.value;
        }
        DeleteSetting("Travune", "Other", "empty");
        EXPECT_EQ(Listed(ReadByQSettings(ReadFile(store))), Listed(expected));
        for (std::size_t i = 0; i < n; ++i) {
            const Stored& v = values[i];
            EXPECT_EQ(GetSetting("Travune", v.section, v.key, "(none)").toStdString(),
                      (deleted(v) ? "(none)" : values[(i + 1) % n].value).toStdString());
            EXPECT_EQ(GetSetting("Travune", v.section + "Copy", v.key, "(none)").toStdString(),
                      v.value.toStdString());
        }
        SetUserSettingsFile(QString());
        QFile::remove(UserStore());
    }
}

// Stores edited by hand read as QSettings reads them (a value that QSettings reads as a list or as
// another type than a text counts as absent), and a write changes only its own key: every other
// key, and the comments, stay.
TEST(UserSettings, HandEditedStoresReadAsQSettingsReadsThemAndKeepTheirOtherLines) {
    struct Case {
        const char* what;
        QByteArray store;
        const char* kept;  // text that stays in the store through the writes
    };
    const Case cases[] = {
        {"line ends, blanks and a comment",
         "[Settings]\r\nMainLeft = 1500 ; moved by hand\r\nMainTop=\"  30 \"\r\n\r\n[SerialPorts]\r\n"
         "COM1=/dev/ttyUSB0\r\n",
         "; moved by hand"},
        {"lists", "; the program's store\n[Settings]\nMainLeft=1,5\nMainTop=2\nMainWidth=\"1,5\"\n",
         "; the program's store"},
        {"byte order mark", "\xEF\xBB\xBF[Settings]\nMainTop=7\n", "\xEF\xBB\xBF[Settings]"},
        {"section twice, the later value counts",
         "[Settings]\nMainLeft=1\nMainTop=1\n[SerialPorts]\nCOM1=/dev/ttyUSB0\n[Settings]\nMainLeft=2\n"
         "MainTop=3\n",
         "COM1=/dev/ttyUSB0"},
        {"names differing in case", "[settings]\nMainLeft=1\n[Settings]\nmainleft=2\n", "[settings]"},
        {"lines going on",
         "[Settings]\nMainLeft=\"multi\nline\"\nMainTop=con\\\ntinued\nMainWidth=\\x41\\102\\tC\n",
         "con\\\ntinued"},
        {"the top level", "MainLeft=top\n[General]\nx=1\n[%General]\nMainLeft=g\n", "[%General]"},
        {"typed values",
         "[Settings]\nMainLeft=@Rect(1 2 3 "
         "4)\nMainTop=@ByteArray(abc)\nMainWidth=@@x\nMainHeight=@String(s)\n",
         "@ByteArray(abc)"},
        {"escaped key, a line without a value, no last line end",
         "[Settings]\nno value here\nMain%4Ceft=5\nMainTop=a\\ \nMainWidth=  spaced  \nMainHeight=\" quoted "
         "\" ",
         "no value here"},
        {"header without its bracket", "[Settings\nMainLeft=5\n", ""},
        {"empty", "", ""},
    };
    const std::pair<const char*, const char*> keys[] = {
        {"Settings", "MainLeft"},
        {"Settings", "MainTop"},
        {"Settings", "MainWidth"},
        {"Settings", "MainHeight"},
        {"SerialPorts", "COM1"},
        {"", "MainLeft"},
        {"", "x"},
        {"General", "MainLeft"},
        {"settings", "MainLeft"},
        {"Settings", "mainleft"},
    };
    SetUserSettingsFile(QString());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserStore()).path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(UserStore(), c.store);
        const KeyValues before = ReadByQSettings(c.store);
        for (const auto& [section, key] : keys) {
            const QString path = *section ? QString(section) + '/' + key : QString(key);
            const auto found = before.find(path);
            const QString expected =
                found == before.end() || found->second.startsWith('(') ? QString("(none)") : found->second;
            EXPECT_EQ(GetSetting("Travune", section, key, "(none)").toStdString(), expected.toStdString())
                << path.toStdString();
        }

        SaveSetting("Travune", "Settings", "MainLeft", "4321");
        SaveSetting("Travune", "Settings", "New", "n");
        KeyValues expected = before;
        expected["Settings/MainLeft"] = "4321";
        expected["Settings/New"] = "n";
        const QByteArray after = ReadFile(UserStore());
        EXPECT_EQ(Listed(ReadByQSettings(after)), Listed(expected)) << after.toStdString();
        EXPECT_TRUE(after.contains(c.kept)) << after.toStdString();
        EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft"), "4321");
    }
    QFile::remove(UserStore());
}

// A store left damaged (cut short, or edited by hand) whose last line is still open: a quote that
// never closes, a backslash at the very end, or a backslash and half a line end. What the program
// writes into it comes back, by this reader and by QSettings, every other key reads as before, and
// writing the same values again leaves the store as it is. Lines starting with a vertical tab or a
// form feed are read as QSettings reads them: "\v[Settings]" starts no section.
TEST(UserSettings, WritesIntoADamagedStoreComeBackAndKeepEveryOtherKey) {
    struct Case {
        const char* what;
        QByteArray store;
    };
    const Case cases[] = {
        {"an unclosed quote", "[Settings]\nnote=\"unclosed"},
        {"an unclosed quote and a line end", "[Settings]\nnote=\"unclosed\n"},
        {"the port's unclosed quote", "[SerialPorts]\nCOM1=\"/dev/ttyUSB0"},
        {"a store of one quote", "\""},
        {"a quote in a line without a value", "[Settings]\nMainLeft=1\njunk \""},
        {"an unclosed quote in a header", "[Sett\"ings]\nMainTop=2"},
        {"a backslash at the very end", "[SerialPorts]\nCOM1=/dev/ttyUSB0 \\"},
        {"a backslash in quotes at the end", "[SerialPorts]\nCOM1=\"/dev/ttyUSB0\\"},
        {"a backslash and a carriage return", "[SerialPorts]\nCOM1=/dev/ttyUSB0\\\r"},
        {"a backslash and a line end in quotes", "[SerialPorts]\r\nCOM1=\"/dev/tty\\\r\n"},
        {"a vertical tab before a header", "MainLeft=top\n\v[Settings]\nMainLeft=1\nMainTop=2\n"},
        {"a form feed before a header", "[SerialPorts]\nCOM1=/dev/ttyUSB0\n\f[Settings]\nMainLeft=1\n"},
    };
    // What the program reads besides the values it writes.
    const std::pair<const char*, const char*> otherKeys[] = {
        {"Settings", "note"}, {"SerialPorts", "COM1"}, {"", "MainLeft"}, {"", "MainTop"}, {"", "COM2"}};
    const SettingValues placement = {
        {"MainLeft", "1500"}, {"MainTop", "1200"}, {"MainWidth", "9000"}, {"MainHeight", "7000"}};
    SetUserSettingsFile(QString());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserStore()).path()));
    const auto expectRead = [](const KeyValues& values, const QString& section, const QString& key) {
        const auto found = values.find(section.isEmpty() ? key : section + '/' + key);
        const QString expected =
            found == values.end() || found->second.startsWith('(') ? QString("(none)") : found->second;
        EXPECT_EQ(GetSetting("Travune", section, key, "(none)").toStdString(), expected.toStdString())
            << (section + '/' + key).toStdString();
    };
    // The window placement at exit and a port number from the Com Port dialog, in either order.
    const std::function<void()> writes[] = {
        [&] { SaveSettings("Travune", "Settings", placement); },
        [] { SaveSetting("Travune", "SerialPorts", "COM2", "/dev/ttyUSB1"); },
    };
    for (const Case& c : cases) {
        for (const bool portFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (portFirst ? ", the port number first" : ""));
            WriteFile(UserStore(), c.store);
            const KeyValues before = ReadByQSettings(c.store);
            for (const auto& [section, key] : otherKeys) expectRead(before, section, key);
            for (const auto& [key, value] : placement) expectRead(before, "Settings", key);

            writes[portFirst]();
            writes[!portFirst]();
            KeyValues expected = before;
            for (const auto& [key, value] : placement) expected["Settings/" + key] = value;
            expected["SerialPorts/COM2"] = "/dev/ttyUSB1";
            const QByteArray after = ReadFile(UserStore());
            EXPECT_EQ(Listed(ReadByQSettings(after)), Listed(expected)) << Escaped(after);
            for (const auto& [section, key] : otherKeys) expectRead(expected, section, key);
            for (const auto& [key, value] : placement) expectRead(expected, "Settings", key);
            expectRead(expected, "SerialPorts", "COM2");

            writes[0]();
            writes[1]();
            EXPECT_EQ(ReadFile(UserStore()), after) << "written again";
        }
    }
    QFile::remove(UserStore());
}

// Stores pieced together at random from what hand edits and cut-short files leave (open quotes,
// backslashes at line ends, odd blanks before headers, lists, typed values, comments): this reader
// reads each as QSettings does, and after a write QSettings reads the key written with its value and
// every other key as before.
TEST(UserSettings, RandomDamagedStoresReadAndWrittenAsQSettingsReadsThem) {
    const QList<QByteArray> pieces =
        QByteArray(
            "[S]|[T]|[General]|[%General]| [S] |\v[S]|\f[T]|[S|[S;x]|[T]x|"
            "a=1|b=2|b = x y |a=\"q;\"|a=\"\"|b=\"open|a=\"x\\|a=1\\|a=1,2|a=@Rect(1 2 3 4)|b=@String(s)|"
            "a=\\x41\\102|a\\b=3|%61=4|a b=5|\v b=6|a=x;y|b=|=|a|"
            "\"|\\|\\\n|\\\r|\\\r\n|\\\n\r|\"\n\"|[S]\"|[S]\\|;c| ; c=\"|\t| |\v|\f")
            .split('|');
    const char* const separators[] = {"\n", "\n", "\r\n", "\r", "", " "};
    const char* const sections[] = {"", "S", "T", "General"};
    const char* const keys[] = {"a", "b", "a/b"};
    const QString values[] = {"v", "x;y", " sp ", "q\"", "b\\s", "", "@at", "l\nm"};
    SetUserSettingsFile(QString());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserStore()).path()));
    std::mt19937 random(38);
    const auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    for (int round = 0; round < 2000; ++round) {
        QByteArray store;
        const int count = std::uniform_int_distribution<int>(1, 10)(random);
        for (int n = 0; n < count; ++n) store += QByteArray(pick(pieces)) + pick(separators);
        SCOPED_TRACE(Escaped(store));
        WriteFile(UserStore(), store);
        const KeyValues before = ReadByQSettings(store);
        for (const char* section : sections)
            for (const char* key : keys) {
                const QString path = *section ? QString(section) + '/' + key : QString(key);
                const auto found = before.find(path);
                const QString expected = found == before.end() || found->second.startsWith('(')
                                             ? QString("(none)")
                                             : found->second;
                ASSERT_EQ(GetSetting("Travune", section, key, "(none)").toStdString(), expected.toStdString())
                    << path.toStdString();
            }

        const char* section = pick(sections);
        const char* key = pick(keys);
        const QString path = *section ? QString(section) + '/' + key : QString(key);
        KeyValues expected = before;
        if (round % 5 == 4) {
            DeleteSetting("Travune", section, key);
            expected.erase(path);
        } else {
            const QString value = pick(values);
            SaveSetting("Travune", section, key, value);
            expected[path] = value;
            EXPECT_EQ(GetSetting("Travune", section, key, "(none)").toStdString(), value.toStdString());
        }
        const QByteArray after = ReadFile(UserStore());
        ASSERT_EQ(Listed(ReadByQSettings(after)), Listed(expected))
            << path.toStdString() << " written into it, giving " << Escaped(after);
    }
    QFile::remove(UserStore());
}

// The store is parsed once per change of its file, and every change is seen: written again in
// place with the same size and time straight after it was read (a time stamp moves in ticks), replaced by
// another file, written by QSettings, removed, or a FIFO put in its place after it was read.
TEST(UserSettings, AStoreChangedBesideTheProgramIsReadAgain) {
    SetUserSettingsFile(QString());
    const QString store = UserStore();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    const auto mainLeft = [] { return GetSetting("Travune", "Settings", "MainLeft", "none").toStdString(); };
    // In place, the same size and the very same time: only the content tells. The stamp cannot tell
    // while the file's time is within two seconds of the clock (a time stamp moves in ticks): a run
    // that a busy machine held up for longer met a file of the past, so it is not judged and runs again.
    std::vector<std::string> seen;
    bool inTime = false;
    for (const QDeadlineTimer hang(kHangLimit); !inTime && !hang.hasExpired();) {
        seen.clear();
        struct timespec times[2] = {};
        for (const char* v : {"1", "2", "3"}) {
            WriteFile(store, QByteArray("[Settings]\nMainLeft=") + v + "\n");
            if (*v == '1') {
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(store).constData(), &st), 0);
                times[0] = st.st_atim;
                times[1] = st.st_mtim;
            }
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(store).constData(), times, 0), 0);
            seen.push_back(mainLeft());
            seen.push_back(mainLeft());
        }
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        inTime =
            (now.tv_sec - times[1].tv_sec) * 1000000000LL + (now.tv_nsec - times[1].tv_nsec) < 1500000000LL;
    }
    ASSERT_TRUE(inTime) << "no run read the store in time";
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
    WriteFile(store + ".new", "[Settings]\nMainLeft=4\n");
    ASSERT_TRUE(
        ::rename(QFile::encodeName(store + ".new").constData(), QFile::encodeName(store).constData()) == 0);
    EXPECT_EQ(mainLeft(), "4");
    {
        QSettings qsettings(store, QSettings::IniFormat);
        qsettings.setValue("Settings/MainLeft", "5");
    }
    EXPECT_EQ(mainLeft(), "5");
    QFile::remove(store);
    EXPECT_EQ(mainLeft(), "none");

    WriteFile(store, "[Settings]\nMainLeft=6\n");
    EXPECT_EQ(mainLeft(), "6");
    QFile::remove(store);
    {
        FifoInPlace fifo(store);
        ASSERT_TRUE(fifo.Made());
        EXPECT_EQ(mainLeft(), "none");
        EXPECT_FALSE(fifo.Rescued()) << "the store was waited on";
    }
    QFile::remove(store);
}

// Once the store's time stamp is trusted, an edit that keeps its size, time and file is not seen by
// the readers; a write still starts from what the file holds, so it never undoes such an edit.
TEST(UserSettings, AWriteKeepsAnEditItsStampDoesNotShow) {
    SetUserSettingsFile(QString());
    const QString store = UserStore();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    const auto writeInPlace = [&](const QByteArray& bytes) {
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    };
    QFile::remove(store);
    writeInPlace("[Settings]\nMainLeft=1\nMainTop=1\n");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainTop"), "1");  // read
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainTop"), "1");  // compared: the stamp is trusted
    writeInPlace("[Settings]\nMainLeft=1\nMainTop=2\n");
    SaveSetting("Travune", "Settings", "MainWidth", "9");
    EXPECT_EQ(Listed(ReadByQSettings(ReadFile(store))),
              Listed({{"Settings/MainLeft", "1"}, {"Settings/MainTop", "2"}, {"Settings/MainWidth", "9"}}));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainTop"), "2");
    QFile::remove(store);
}

// A program run with sudo and the user's home makes the store and its folder in the user's
// configuration folder: they are the user's, so that the user's own runs can still update them.
TEST(UserSettings, UnderSudoANewStoreAndItsFolderAreTheUsers) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "only the superuser may give files to others";
    TempProgramFolder folder;
    SetUserSettingsFile(QString());
    const QString config = folder.File("home/.config");
    ASSERT_TRUE(QDir().mkpath(config));
    const uid_t user = AsUnprivilegedUser::kUser;
    const gid_t group = AsUnprivilegedUser::kGroup;
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), user, group), 0);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    SaveSetting("Travune", "Settings", "MainLeft", "1500");
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft"), "1500");
    for (const QString& made : {config + "/Travune", config + "/Travune/Travune.conf"}) {
        SCOPED_TRACE(made.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, user);
        EXPECT_EQ(st.st_gid, group);
    }
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Only a regular file is a store: anything else in its place (a FIFO, a link to one, a folder) reads
// as an empty store without waiting and is never written over, and neither is a store that cannot
// be read.
TEST(UserSettings, WhatIsNoReadableFileIsAnEmptyStoreAndStays) {
    TempProgramFolder folder;
    SetUserSettingsFile(QString());
    const QString store = UserStore();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    struct Case {
        const char* what;
        std::function<std::unique_ptr<FifoInPlace>()> make;
    };
    const Case cases[] = {
        {"FIFO", [&] { return std::make_unique<FifoInPlace>(store); }},
        {"link to a FIFO",
         [&] {
             auto fifo = std::make_unique<FifoInPlace>(folder.File("fifo"));
             EXPECT_TRUE(QFile::link(folder.File("fifo"), store));
             return fifo;
         }},
        {"folder",
         [&] {
             EXPECT_TRUE(QDir().mkdir(store));
             return nullptr;
         }},
        {"file that cannot be read",
         [&] {
             WriteFile(store, "[Settings]\nMainLeft=1500\n");
             EXPECT_TRUE(QFile::setPermissions(store, QFile::WriteOwner));
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QByteArrayView(c.what).startsWith("file") && ::geteuid() == 0)
            continue;  // the superuser reads it
        const std::unique_ptr<FifoInPlace> fifo = c.make();
        const bool link = QFileInfo(store).isSymLink();
        const bool dir = QFileInfo(store).isDir();

        EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft", "none").toStdString(), "none");
        SaveSetting("Travune", "Settings", "MainLeft", "3000");
        DeleteSetting("Travune", "Settings", "MainTop");
        EXPECT_EQ(NumberSerialDevices({"/dev/ttyUSB0"}).size(), 1);

        EXPECT_EQ(QFileInfo(store).isSymLink(), link);
        EXPECT_EQ(QFileInfo(store).isDir(), dir);
        if (fifo) {
            EXPECT_FALSE(fifo->Rescued()) << "the store was waited on";
            EXPECT_TRUE(fifo->StillThere());
        } else if (!dir) {
            QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(ReadFile(store), "[Settings]\nMainLeft=1500\n");
        }
        QFile::remove(store);
        QDir().rmdir(store);
    }
}

TEST(FileDialogs, ResponderAnswersAndSeesTheRequest) {
    std::vector<FileDialogCall> calls;
    SetFileDialogResponder([&](const FileDialogCall& c) {
        calls.push_back(c);
        return c.save ? QString("/tmp/x.dat") : QString();
    });
    EXPECT_EQ(ShowOpenFileDialog(nullptr, "Data File (*.dat)|*.dat"), "");
    EXPECT_EQ(ShowSaveFileDialog(nullptr, "Data File (*.dat)|*.dat", "new.dat"), "/tmp/x.dat");
    SetFileDialogResponder({});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].save);
    EXPECT_TRUE(calls[1].save);
    EXPECT_EQ(calls[1].fileName, "new.dat");
    EXPECT_EQ(calls[1].filter, "Data File (*.dat)|*.dat");
}

TEST(FileDialogs, ClassicFiltersBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("Data File (*.dat)|*.dat"), "Data File (*.dat)");
    EXPECT_EQ(QtFileFilter("Data File|*.dat|All|*.*"), "Data File (*.dat);;All (*.*)");
    EXPECT_EQ(QtFileFilter("Text|*.txt;*.ini"), "Text (*.txt *.ini)");
    EXPECT_EQ(QtFileFilter(""), "");
}

}  // namespace
