// Factory test-data mode: the marker file, the test-data files (alone and beside data files) and
// the editor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <numeric>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModTestData.h"
#include "link/FrmTestData.h"
#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"

namespace {

// A block of 16 test bytes is followed through the marker check, its own files, the saving and
// opening of data files, and a hex editor. TestData is the block in use, FileTestData the copy as
// last saved or opened, against which unsaved changes are judged, and TestDataFileName the last
// file used. The mode flag must be set before a data file is saved or opened, since it decides
// whether the test-data file takes part. The editor works on text boxes and changes TestData only
// on OK. Blocks are filled with consecutive values, 0x30 giving 0x30 to 0x3F, so that a byte in
// the wrong place shows.
TestDataBlock Counting(uint8_t first) {
    TestDataBlock b{};
    std::iota(b.begin(), b.end(), first);
    return b;
}

// The length is given because a block may hold zero bytes: Counting(0) starts with one and would
// end a C string at once.
QByteArray Bytes(const TestDataBlock& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), 16); }

class TestDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitMsgText();
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            return static_cast<int>(vbOK);
        });
        // The answer is read when a dialog is asked for, so a test can change it between two
        // clicks.
        SetFileDialogResponder([this](const FileDialogCall& call) {
            dialogs.push_back(call);
            return answer;
        });
    }
    // Both responders hold a pointer to this fixture and must be gone before it is.
    void TearDown() override {
        SetMsgBoxResponder({});
        SetFileDialogResponder({});
    }

    TempProgramFolder folder;
    std::vector<QString> boxes;
    std::vector<FileDialogCall> dialogs;
    QString answer;  // what the next file dialog gives ("" cancels)
};

// ---- The marker file ---------------------------------------------------------------------------

TEST_F(TestDataTest, MarkerFileSwitchesTheModeOn) {
    const QByteArray marker = kTestDataMarker;
    // Blanks after the marker are ignored, and so is whatever follows a NUL or lies past the first
    // 128 bytes. Everything else has to match exactly, including letter case and the start of the
    // file; even a line break at the end switches the mode off.
    const struct {
        const char* name;
        QByteArray content;
        bool on;
    } cases[] = {
        {"exact", marker, true},
        {"blanks after", marker + "     ", true},
        {"NULs after", marker + QByteArray(5, '\0') + "junk", true},
        {"more after the first 128 bytes", marker + QByteArray(96, ' ') + "junk", true},
        {"line break after", marker + "\r\n", false},
        {"other letter case", marker.toLower(), false},
        {"blank before", " " + marker, false},
        {"cut short", marker.left(31), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("TestData.ini", c.content);
        // Non-zero values make it visible that the check clears both blocks, with or without a
        // valid marker.
        TestData.fill(7);
        FileTestData.fill(8);
        // The flag starts as the opposite of the expected result, so a check that left it alone
        // would fail.
        IsTestDataMode = !c.on;
        CheckTestDataMode();
        EXPECT_EQ(IsTestDataMode, c.on);
        EXPECT_EQ(TestData, TestDataBlock{});
        EXPECT_EQ(FileTestData, TestDataBlock{});
    }

    QFile::remove(folder.File("TestData.ini"));
    CheckTestDataMode();
    EXPECT_FALSE(IsTestDataMode);
    // A folder of that name is no marker.
    QDir().mkpath(folder.File("TestData.ini"));
    CheckTestDataMode();
    EXPECT_FALSE(IsTestDataMode);
    EXPECT_TRUE(boxes.empty());
}

// ---- Test-data files ---------------------------------------------------------------------------

TEST_F(TestDataTest, FileRoundTripAndNames) {
    const QString file = folder.File("unit.ted");
    ASSERT_TRUE(SaveTestDataFile(file, Counting(0x30)));
    EXPECT_EQ(folder.Read("unit.ted"), Bytes(Counting(0x30)));
    EXPECT_EQ(TestDataFileName, file);

    // The name is cleared so that the load has to set it again by itself.
    TestDataFileName.clear();
    TestDataBlock read{};
    EXPECT_EQ(LoadTestDataFile(file, read), TestDataLoad::Loaded);
    EXPECT_EQ(read, Counting(0x30));
    EXPECT_EQ(TestDataFileName, file);

    // Over a longer file only the first 16 bytes change.
    folder.Write("long.ted", QByteArray(20, 'x'));
    ASSERT_TRUE(SaveTestDataFile(folder.File("long.ted"), Counting(1)));
    // 16 of the 20 bytes are overwritten and the last four stay, so saving does not cut the file.
    EXPECT_EQ(folder.Read("long.ted"), Bytes(Counting(1)) + "xxxx");
    // A longer file reads its first 16 bytes.
    EXPECT_EQ(LoadTestDataFile(folder.File("long.ted"), read), TestDataLoad::Loaded);
    EXPECT_EQ(read, Counting(1));

    // A .dat ending in either letter case is replaced by .ted, a name without it gets _ted added,
    // and an empty name stays empty.
    const struct {
        const char* data;
        const char* ted;
    } names[] = {{"/x/site.dat", "/x/site.ted"}, {"a.DAT", "a.ted"},       {"abc", "abc_ted"},
                 {"radio1", "radio1_ted"},       {"radio2", "radio2_ted"}, {"", ""}};
    for (const auto& n : names) EXPECT_EQ(GetTestDataFileByDataFile(n.data), n.ted) << n.data;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TestDataTest, FilesThatCannotBeUsedChangeNothing) {
    // A known name and known bytes are set first, and the end of the test checks that no failure
    // touched them.
    TestDataFileName = "last.ted";
    TestDataBlock bytes = Counting(0x50);

    EXPECT_EQ(LoadTestDataFile(folder.File("missing.ted"), bytes), TestDataLoad::Missing);
    EXPECT_TRUE(boxes.empty());

    // Shorter than one record: "file error.", and neither the bytes nor the name change.
    for (const QByteArray& content : {QByteArray(), QByteArray(15, '\x11')}) {
        // Each round expects exactly one message, so the list is emptied first.
        boxes.clear();
        folder.Write("short.ted", content);
        EXPECT_EQ(LoadTestDataFile(folder.File("short.ted"), bytes), TestDataLoad::TooShort);
        EXPECT_EQ(boxes, std::vector<QString>{"file error."});
    }

    boxes.clear();
    QDir().mkpath(folder.File("folder.ted"));
    // A folder exists but cannot be read as a file, which is told apart from a missing file by
    // Failed, and no message is shown.
    EXPECT_EQ(LoadTestDataFile(folder.File("folder.ted"), bytes), TestDataLoad::Failed);
    EXPECT_FALSE(SaveTestDataFile(folder.File("folder.ted"), bytes));
    EXPECT_FALSE(SaveTestDataFile(folder.File("no/such/folder/x.ted"), bytes));
    // Neither the failed load nor the failed saves show a message themselves.
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(bytes, Counting(0x50));
    EXPECT_EQ(TestDataFileName, "last.ted");
}

TEST_F(TestDataTest, TestDataTravelWithDataFilesInTheMode) {
    InitMsgText();
    InitAllData();
    const QString site = folder.File("site.dat");

    // Outside the mode no test-data file is written or read.
    TestData = Counting(0x10);
    ASSERT_TRUE(SaveDataFile(site));
    EXPECT_FALSE(QFile::exists(folder.File("site.ted")));

    IsTestDataMode = true;
    ASSERT_TRUE(SaveDataFile(site));
    EXPECT_EQ(folder.Read("site.ted"), Bytes(Counting(0x10)));
    // Saving also brings the saved copy up to date; without that IsDataModified would still report
    // a change.
    EXPECT_EQ(FileTestData, Counting(0x10));
    EXPECT_EQ(TestDataFileName, folder.File("site.ted"));
    EXPECT_FALSE(IsDataModified());

    // Opening reads it into the saved copy and the data.
    TestData.fill(0);
    FileTestData.fill(0);
    ASSERT_EQ(OpenDataFile(site), OpenDataResult::Opened);
    EXPECT_EQ(TestData, Counting(0x10));
    EXPECT_EQ(FileTestData, Counting(0x10));

    // Without its test-data file, or with a damaged one, the test data stay as they were.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        boxes.clear();
        QFile::remove(folder.File("site.ted"));
        if (damaged) folder.Write("site.ted", "short");
        // 0x40 differs from the 0x10 saved before, so old file content or a cleared block would be
        // noticed.
        TestData = Counting(0x40);
        FileTestData = Counting(0x40);
        // The data file still counts as opened; a damaged test-data file only adds a message, and
        // a missing one is silent.
        ASSERT_EQ(OpenDataFile(site), OpenDataResult::Opened);
        EXPECT_EQ(TestData, Counting(0x40));
        EXPECT_EQ(FileTestData, Counting(0x40));
        EXPECT_EQ(boxes, damaged ? std::vector<QString>{"file error."} : std::vector<QString>{});
    }
}

// In the mode a save writes the data, channel and test-data files together or not at all: what it
// reports is what is on the disk.
TEST_F(TestDataTest, SaveInTheModeReplacesAllThreeFilesOrNone) {
    InitMsgText();
    InitAllData();
    IsTestDataMode = true;
    TestData = Counting(0x10);
    const QString site = folder.File("site.dat");
    // This first save supplies the old content that each failed save below must leave in place.
    ASSERT_TRUE(SaveDataFile(site));
    const QByteArray oldData = folder.Read("site.dat");
    const QByteArray oldFre = folder.Read("site.fre");
    const QByteArray oldTed = folder.Read("site.ted");
    ASSERT_EQ(oldTed, Bytes(Counting(0x10)));

    const struct {
        const char* blocked;  // a folder in this file's place: it cannot be written
    } cases[] = {{"site.ted"}, {"site.fre"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        // The bytes are held here because a folder takes the file's place until the end of the
        // round.
        const QByteArray kept = folder.Read(c.blocked);
        QFile::remove(folder.File(c.blocked));
        // The inner folder keeps the blocking folder from being empty, so it cannot be removed by
        // a plain directory removal.
        QDir().mkpath(folder.File(c.blocked) + "/inner");
        // Both the data and the test data change, so a save that replaced only some of the files
        // would show in the comparisons.
        CurData.SetData.Option.Tot = 9;
        TestData = Counting(0x70);
        boxes.clear();
        EXPECT_FALSE(SaveDataFile(site));
        EXPECT_EQ(boxes, std::vector<QString>{"file error."});
        // After a failed save the changes must still count as unsaved, or the user could lose them
        // without being asked.
        EXPECT_TRUE(IsDataModified());
        EXPECT_EQ(folder.Read("site.dat"), oldData);
        const std::pair<const char*, QByteArray> others[] = {{"site.fre", oldFre}, {"site.ted", oldTed}};
        for (const auto& [name, old] : others) {
            // The blocked name is a folder now and has no content to compare.
            if (std::string(name) == c.blocked) continue;
            EXPECT_EQ(folder.Read(name), old) << name;
        }
        // The two files still there, and no temporary beside them.
        EXPECT_EQ(QDir(folder.Path()).entryList({"site*"}, QDir::Files | QDir::Hidden).size(), 2);

        // The folder goes and the old bytes return, so the next round starts from the same three
        // files.
        QDir(folder.File(c.blocked)).removeRecursively();
        folder.Write(c.blocked, kept);
    }
    // With every file writable again, all three are replaced.
    EXPECT_TRUE(SaveDataFile(site));
    // The values of the last round are still in memory, which is why 0x70 is what reaches the
    // file.
    EXPECT_EQ(folder.Read("site.ted"), Bytes(Counting(0x70)));
    EXPECT_NE(folder.Read("site.dat"), oldData);
    EXPECT_FALSE(IsDataModified());
}

// ---- The editor --------------------------------------------------------------------------------

class TestDataEditor : public TestDataTest {
protected:
    // The block is set before a test loads the form, because the boxes are filled from it at that
    // moment. Box i then shows 0xA0 + i, from A0 to AF.
    void SetUp() override {
        TestDataTest::SetUp();
        InitFunLangText();
        IsTestDataMode = true;
        TestData = Counting(0xA0);
    }

    // Each character goes out as its own key press with key code 0, so the box can judge it only
    // by its text. sendEvent returns after the event is handled, so the text can be checked right
    // away.
    static void Type(QLineEdit* box, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    // For keys where the code and modifiers matter, such as Ctrl+V.
    static void Key(QLineEdit* box, int key, Qt::KeyboardModifiers modifiers,
                    const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box, &press);
    }
    // Boxes 0, 1 and 15 are hidden, which leaves 2 to 14, thirteen texts.
    static QStringList Visible(const FrmTestData& editor) {
        QStringList texts;
        for (std::size_t i = 2; i <= 14; ++i) texts << editor.Text1[i]->text();
        return texts;
    }
};

TEST_F(TestDataEditor, ShowsAndKeepsEveryByte) {
    auto editor = LoadForm<FrmTestData>();
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(editor->Text1[i]->text(), GetHexText(static_cast<uint8_t>(0xA0 + i)));
        const bool hidden = i == 0 || i == 1 || i == 15;
        // isHidden tells what was set on the box itself; isVisible would also depend on the editor
        // being on the screen.
        EXPECT_EQ(editor->Text1[i]->isHidden(), hidden) << i;
        EXPECT_EQ(editor->Label1[i]->isHidden(), hidden) << i;
    }
    EXPECT_EQ(editor->windowTitle(), "Test Data");
    EXPECT_EQ(editor->Label1[6]->text(), "Offset frequency of 25K");
    EXPECT_EQ(editor->CommandLoad->text(), "&Load");
    EXPECT_EQ(editor->CommandOK->text(), GetLangText(101));

    // OK without an edit must give back the same 16 bytes, including those of the hidden boxes.
    editor->CommandOK_Click();
    EXPECT_EQ(TestData, Counting(0xA0));
    EXPECT_EQ(editor->result(), QDialog::Accepted);
}

TEST_F(TestDataEditor, TypingAndOK) {
    auto editor = LoadForm<FrmTestData>();
    QLineEdit* box = editor->Text1[5];
    box->clear();
    // A lower-case digit is accepted and shown in upper case.
    Type(box, "a");
    // None of these is a hex digit, so the box stays at "A" until the "f" arrives.
    Type(box, "G-.");
    Type(box, QString::fromUtf8("é"));
    Type(box, "f");
    EXPECT_EQ(box->text(), "AF");
    Type(box, "1");  // at most two
    EXPECT_EQ(box->text(), "AF");

    // Ctrl+V does nothing, and pasted text that is no byte is refused.
    QApplication::clipboard()->setText("12");
    editor->Text1[6]->clear();
    // \x16 is the control character that belongs to Ctrl+V. The clipboard holds a valid byte, so
    // the empty box shows that the key itself is blocked, not the content.
    Key(editor->Text1[6], Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(editor->Text1[6]->text(), "");
    QApplication::clipboard()->setText("zz");
    // Calling paste directly goes past the key handling and tests the check on the text.
    editor->Text1[6]->paste();
    EXPECT_EQ(editor->Text1[6]->text(), "");
    QApplication::clipboard()->setText("c4");
    editor->Text1[6]->paste();
    EXPECT_EQ(editor->Text1[6]->text(), "C4");

    editor->Text1[7]->setText("7");   // one digit
    editor->Text1[8]->clear();        // no byte: keeps its old one
    editor->Text1[0]->setText("01");  // hidden boxes are read too
    editor->CommandOK_Click();

    // Box 8 was left empty, so its byte stays 0xA8 and has no line of its own here.
    TestDataBlock expected = Counting(0xA0);
    expected[0] = 0x01;
    expected[5] = 0xAF;
    expected[6] = 0xC4;
    expected[7] = 0x07;
    EXPECT_EQ(TestData, expected);
    // OK leaves the saved copy alone, so it now differs from TestData.
    EXPECT_EQ(FileTestData, TestDataBlock{});  // a change now counts as unsaved
}

TEST_F(TestDataEditor, CancelKeepsTheTestData) {
    // The close box and the Cancel button have to end the same way.
    for (const bool closeBox : {false, true}) {
        auto editor = LoadForm<FrmTestData>();
        editor->Text1[3]->setText("00");
        if (closeBox)
            editor->close();
        else
            editor->CommandCancel_Click();
        EXPECT_EQ(editor->result(), QDialog::Rejected);
        EXPECT_EQ(TestData, Counting(0xA0));
    }
}

TEST_F(TestDataEditor, LoadReplacesTheBoxes) {
    folder.Write("factory.ted", Bytes(Counting(0x00)));
    auto editor = LoadForm<FrmTestData>();
    // This edit acts as a marker: while box 4 shows 55, the boxes have not been filled again.
    editor->Text1[4]->setText("55");

    // Cancelled: nothing changes.
    answer.clear();
    editor->CommandLoad_Click();
    // An assertion, because the lines below index the first recorded dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].filter, "Test Data File (*.ted)|*.ted");
    EXPECT_EQ(editor->Text1[4]->text(), "55");

    // A file shorter than one record: "file error.", the boxes as they are.
    folder.Write("short.ted", "0123");
    answer = folder.File("short.ted");
    editor->CommandLoad_Click();
    EXPECT_EQ(boxes, std::vector<QString>{"file error."});
    EXPECT_EQ(editor->Text1[4]->text(), "55");

    // A file that is not there: the boxes show the working copy again.
    answer = folder.File("missing.ted");
    editor->CommandLoad_Click();
    // Box 4 goes back to 0xA0 + 4, so the edit is lost here, unlike after a cancelled dialog or a
    // short file.
    EXPECT_EQ(editor->Text1[4]->text(), "A4");

    answer = folder.File("factory.ted");
    editor->CommandLoad_Click();
    EXPECT_EQ(Visible(*editor),
              (QStringList{"02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E"}));
    // Loading fills the boxes only, so Cancel could still drop the loaded values.
    EXPECT_EQ(TestData, Counting(0xA0));  // only OK commits
    editor->CommandOK_Click();
    // All 16 bytes match, so the load also filled the hidden boxes 0, 1 and 15.
    EXPECT_EQ(TestData, Counting(0x00));
}

TEST_F(TestDataEditor, SaveWritesTheBoxes) {
    // The beside-file of the last data file saved is proposed.
    TestDataFileName = folder.File("site.ted");
    auto editor = LoadForm<FrmTestData>();
    editor->Text1[2]->setText("5A");

    // A box without a byte: nothing is asked and nothing written.
    editor->Text1[3]->clear();
    answer = folder.File("out.ted");
    editor->CommandSave_Click();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(QFile::exists(folder.File("out.ted")));

    // A single digit is enough: "3" is written as the byte 0x03.
    editor->Text1[3]->setText("3");
    answer.clear();
    editor->CommandSave_Click();  // cancelled
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    // The proposed name comes from TestDataFileName, and proposing it creates no file.
    EXPECT_EQ(dialogs[0].fileName, folder.File("site.ted"));
    EXPECT_FALSE(QFile::exists(folder.File("site.ted")));

    answer = folder.File("out.ted");
    editor->CommandSave_Click();
    TestDataBlock expected = Counting(0xA0);
    expected[2] = 0x5A;
    expected[3] = 0x03;
    EXPECT_EQ(folder.Read("out.ted"), Bytes(expected));
    // A finished save makes the chosen file the last one used.
    EXPECT_EQ(TestDataFileName, folder.File("out.ted"));
    // The file gets the edited boxes while TestData keeps its values, since saving is no commit.
    EXPECT_EQ(TestData, Counting(0xA0));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TestDataEditor, ChineseTexts) {
    // The language is set before the form is loaded, because the texts are filled in while
    // loading.
    LangIndex = 2;
    auto editor = LoadForm<FrmTestData>();
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("测试数据"));
    EXPECT_EQ(editor->Label1[9]->text(), "25K CTCSS");
    EXPECT_EQ(editor->CommandSave->text(), QString::fromUtf8("保存(&S)"));
    EXPECT_EQ(FrmTestData::FileFilter(), QString::fromUtf8("测试数据文件 (*.ted)|*.ted"));
}

}  // namespace
