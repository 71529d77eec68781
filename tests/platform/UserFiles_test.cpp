// The per-user settings store and the file dialogs' test seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/FifoInPlace.h"
#include "common/TestSupport.h"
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
