// Every writer of the program on a disk that fills up while it writes: the old files stay whole,
// byte for byte, no temporary file is left beside them, the data set's and the book's writers say
// "file error." and the others stay silent, and data that could not be saved still counts as
// modified.

#include <QDirIterator>
#include <QSettings>
#include <QTest>
#include <functional>

#include "channels/ModBatchFun.h"
#include "common/DiskRoom.h"
#include "common/HangLimit.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModTestData.h"
#include "frmMainFixture.h"
#include "platform/Profile.h"
#include "settings/FrmCommuBook.h"

namespace mainwindowtest {
namespace {

class FullDisk : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
    }

    // Every file below the program folder, with its contents.
    std::map<QString, QByteArray> Files() const {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder.Path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = folder.Read(QDir(folder.Path()).relativeFilePath(path));
        }
        return files;
    }
};

QByteArray Filled(qsizetype size, char c) { return QByteArray(size, c); }

TEST_F(FullDisk, AWriteThatDoesNotFitLeavesEveryOldFileWhole) {
    const QByteArray oldData = Filled(kAllDataSize, 'd');
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> oldFiles;
        std::size_t room;  // bytes a file can grow to
        std::function<void()> write;
        const char* message;  // "" where the writer is silent
    };
    const Case cases[] = {
        {"Save As onto a data set",
         {{"a.dat", oldData}, {"a.fre", Filled(8 * kFreDataSize, 'f')}},
         4096,
         [&] {
             paths = {folder.File("a.dat")};
             window->mnuFileSaveAs_Click();
         },
         "file error."},
        // The data file fits; its channel file, which keeps the records past the count, does not.
        {"Save onto a data set with a long channel file",
         {{"b.dat", oldData}, {"b.fre", Filled(120 * kFreDataSize, 'f')}},
         kAllDataSize + 10,
         [&] {
             CurFileName = folder.File("b.dat");
             IsNewFile = false;
             answers = {vbOK};  // overwrite
             window->mnuFileSave->trigger();
         },
         "file error."},
        {"Save in factory test-data mode, the test-data file last to fail",
         {{"c.dat", oldData}, {"c.fre", Filled(8 * kFreDataSize, 'f')}, {"c.ted", Filled(13000, 't')}},
         kAllDataSize + 10,
         [&] {
             IsTestDataMode = true;
             paths = {folder.File("c.dat")};
             window->mnuFileSaveAs_Click();
         },
         "file error."},
        {"book export",
         {{"book.cb", Filled(2064, 'b')}},
         1024,
         [&] {
             paths = {folder.File("book.cb")};
             FrmCommuBook d;
             d.show();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kHangLimitMs));
             d.CommandOutput->click();
             EXPECT_TRUE(d.isVisible());
             d.CommandCancel->click();
         },
         "file error."},
        {"settings file",
         {{"language/mysetup.ini",
           "[language]\r\nIsFirstRun=0\r\nSkin=0\r\ncomPort=1\r\nHandshaking=0\r\n"
           "StopBit=1\r\nFactoryFres=0\r\n"}},
         16,
         [] { EXPECT_FALSE(WritePrivateProfileString("language", "comPort", "3", SetupIni())); },
         ""},
        {"flags file",
         {{"BatchFun.ini", Filled(21, '\1')}},
         8,
         [] {
             SetBatchFun(3, 0);
             EXPECT_EQ(BatchFun[3], 0);  // the run keeps the change
         },
         ""},
        {"test-data file",
         {{"d.ted", Filled(416, 't')}},
         64,
         [&] {
             TestDataBlock bytes{};
             bytes.fill(0x5A);
             EXPECT_FALSE(SaveTestDataFile(folder.File("d.ted"), bytes));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, bytes] : c.oldFiles) folder.Write(name, bytes);
        ChangeData();
        const std::map<QString, QByteArray> before = Files();
        boxes.clear();
        {
            DiskRoom room(c.room);
            ASSERT_TRUE(room.Set());
            c.write();
        }
        EXPECT_TRUE(Files() == before) << "a file changed, or a temporary file was left";
        for (const auto& [name, bytes] : c.oldFiles)
            EXPECT_EQ(folder.Read(name), bytes) << name.toStdString();
        if (*c.message) {
            EXPECT_EQ(boxes.empty() ? QString() : boxes.back().prompt, c.message);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_TRUE(IsDataModified());
        IsTestDataMode = false;
        paths.clear();
        answers.clear();
    }
}

// File > Exit on a disk that fills up while the per-user store is written: the window placement
// is kept whole or not at all. Here the store with the first of the four new values would still
// fit, the store with all four would not: it keeps every value it held (the port numbers and the
// earlier placement), byte for byte.
TEST_F(FullDisk, ExitKeepsTheWholePlacementOrNone) {
    {
        QSettings earlier(folder.File("user.ini"), QSettings::IniFormat);
        earlier.beginGroup("Travune");
        earlier.setValue("SerialPorts/COM1", "/dev/ttyUSB0");
        earlier.setValue("SerialPorts/COM2",
                         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            earlier.setValue(QStringLiteral("Settings/") + key, "0");
    }
    window->setGeometry(30, 45, 700, 400);
    const QString left = QString::number(window->frameGeometry().x() * 15);
    const QByteArray store = folder.Read("user.ini");
    ASSERT_TRUE(store.contains("COM2") && store.contains("MainHeight=0"));
    const std::map<QString, QByteArray> before = Files();
    {
        DiskRoom room(store.size() + left.size() - 1);
        ASSERT_TRUE(room.Set());
        window->mnuFileExit_Click();
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Files() == before) << folder.Read("user.ini").toStdString();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace mainwindowtest
