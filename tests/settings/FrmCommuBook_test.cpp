// The communication-book dialog: the grid and its cell editor, OK and Cancel with the sort that
// follows every close, import and export.

#include "settings/FrmCommuBook.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <tuple>
#include <vector>

#include "datamodel/ModPubFun.h"
#include "settings/CommuBookFile.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using CommuBook = DialogTest;

void SetEntry(int n, const std::string& id, const std::string& name) {
    CurData.CommBook[static_cast<std::size_t>(n)].CallID = TextWithNul<5>(id);
    CurData.CommBook[static_cast<std::size_t>(n)].Name = TextWithNul<6>(name);
}

QByteArray Bytes(const FixedText<5>& t) {
    return QByteArray(reinterpret_cast<const char*>(t.bytes.data()), 5);
}
QByteArray Bytes(const FixedText<6>& t) {
    return QByteArray(reinterpret_cast<const char*>(t.bytes.data()), 6);
}

// Enters a cell as a click does, which opens the editor there.
void Enter(FrmCommuBook& d, int row, int col) {
    d.MSFlexGrid1->SetRow(row);
    d.MSFlexGrid1->SetCol(col);
    if (d.MSFlexGrid1->OnClick) d.MSFlexGrid1->OnClick();
}

// Types into the editor, key by key.
void Type(FrmCommuBook& d, const QString& text) {
    for (QChar c : text) QTest::keyClick(d.Text1, c.toLatin1());
}

TEST_F(CommuBook, NewDataShowsPositionsAndEmptyEntries) {
    auto d = LoadForm<FrmCommuBook>();
    EXPECT_EQ(d->windowTitle(), "Communication Book");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(0, 0), "No.");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(0, 1), "Call ID");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(0, 2), "Name");
    EXPECT_EQ(d->CommandInput->text(), "&Import...");
    EXPECT_EQ(d->CommandOutput->text(), "&Export...");
    for (int r = 1; r <= 128; ++r) {
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(r, 0), QString::number(r - 1));
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(r, 1), "");
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(r, 2), "");
    }
    EXPECT_EQ(d->MSFlexGrid1->CellForeColor(0, 1), QColor(0, 0, 155));
    EXPECT_EQ(d->MSFlexGrid1->CellForeColor(5, 0), QColor(0, 0, 255));
    EXPECT_TRUE(d->Text1->isHidden());
    EXPECT_EQ(d->CurBookEditRow, 0);
    UseLanguage(2);
    auto zh = LoadForm<FrmCommuBook>();
    EXPECT_EQ(zh->MSFlexGrid1->TextMatrix(0, 1), "Call ID");
    EXPECT_EQ(zh->MSFlexGrid1->TextMatrix(0, 2), QString::fromUtf8("名称"));
}

TEST_F(CommuBook, TheEditorTakesOnlyWhatItsColumnHolds) {
    auto d = Show<FrmCommuBook>();
    Enter(*d, 1, 1);
    ASSERT_FALSE(d->Text1->isHidden());
    EXPECT_EQ(d->CurBookEditRow, 1);
    EXPECT_EQ(d->CurBookEditCol, 1);
    Type(*d, "1a B2.~\\3456");  // letters, blanks and punctuation refused, at most five characters
    EXPECT_EQ(d->Text1->text(), "12345");
    QTest::keyClick(d->Text1, Qt::Key_Backspace);
    QTest::keyClick(d->Text1, Qt::Key_Backspace);
    QTest::keyClick(d->Text1, Qt::Key_Backspace);
    EXPECT_EQ(d->Text1->text(), "12");

    Enter(*d, 1, 2);  // the call ID is stored as the cell is left
    EXPECT_EQ(Bytes(EditCommBook[0].CallID), QByteArray("12\0  ", 5));
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "12");
    Type(*d, "ab c-!9xyz");  // small letters become capitals, at most six characters
    EXPECT_EQ(d->Text1->text(), "AB C9X");

    // Text that reaches the editor by another road is held to the same rules when it is stored.
    Enter(*d, 3, 2);
    d->Text1->setText(QStringLiteral("  ab~?  "));
    Enter(*d, 4, 1);
    EXPECT_EQ(Bytes(EditCommBook[0].Name), QByteArray("AB C9X", 6));
    EXPECT_EQ(Bytes(EditCommBook[2].Name), QByteArray("  AB\0 ", 6));  // leading blanks stay
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(3, 2), "  AB");
    d->Text1->setText(QStringLiteral("7x8 9"));
    Enter(*d, 1, 1);
    EXPECT_EQ(Bytes(EditCommBook[3].CallID), QByteArray("789\0 ", 5));

    // Emptying a cell stores a NUL first; the master has not changed so far.
    d->Text1->clear();
    Enter(*d, 2, 2);
    EXPECT_EQ(Bytes(EditCommBook[0].CallID), QByteArray("\0\0   ", 5));
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "");
    EXPECT_EQ(CurData.CommBook[0].CallID, TextWithNul<5>());
}

TEST_F(CommuBook, EnterInTheEditorMovesToTheGridAndStoresNothing) {
    auto d = Show<FrmCommuBook>();
    Enter(*d, 2, 1);
    Type(*d, "55");
    QTest::keyClick(d->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->MSFlexGrid1);
    EXPECT_EQ(EditCommBook[1].CallID, TextWithNul<5>());
    d->CommandOK->click();
    EXPECT_EQ(CurData.CommBook[0].CallID, TextWithNul<5>("55"));  // OK stores the editor, then sorts
}

// Pasted text loses its refused characters before the cell's length cuts it.
TEST_F(CommuBook, APasteKeepsEveryAllowedCharacterThatFits) {
    auto d = Show<FrmCommuBook>();
    const std::vector<std::tuple<int, const char*, const char*>> cases{
        {2, "ab~\\1 9", "AB1 9"}, {1, "1-2-3", "123"}, {1, "1-2-3-4-5-6", "12345"}};
    for (const auto& [col, pasted, entered] : cases) {
        SCOPED_TRACE(pasted);
        Enter(*d, 1, col);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        d->Text1->paste();  // the editor's own menu
        EXPECT_EQ(d->Text1->text(), entered);
        Enter(*d, 2, col);
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, col), entered);
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(CommuBook, UntouchedCellsKeepTheirStoredForm) {
    // A call ID with a blank, imported from an old file, is left alone when its cell is entered and
    // left without a change.
    CurData.CommBook[0].CallID = FixedText<5>(std::string_view("1 2\0A", 5));
    auto d = Show<FrmCommuBook>();
    Enter(*d, 1, 1);
    EXPECT_EQ(d->Text1->text(), "1 2");
    Enter(*d, 1, 2);
    d->CommandOK->click();
    EXPECT_EQ(Bytes(CurData.CommBook[0].CallID), QByteArray("1 2\0A", 5));
}

TEST_F(CommuBook, EveryCloseSortsTheMasterByCallID) {
    SetEntry(0, "5", "FIVE");
    SetEntry(1, "12345", "LONG");
    SetEntry(3, "123", "SHORT");
    SetEntry(9, "", "NOID");
    for (auto close : {+[](FrmCommuBook* d) { d->CommandCancel->click(); },
                       +[](FrmCommuBook* d) { QTest::keyClick(d, Qt::Key_Escape); },
                       +[](FrmCommuBook* d) { d->close(); }}) {
        InitCommBookData();
        SetEntry(0, "5", "FIVE");
        SetEntry(1, "12345", "LONG");
        SetEntry(3, "123", "SHORT");
        SetEntry(9, "", "NOID");
        auto d = Show<FrmCommuBook>();
        Enter(*d, 5, 1);
        Type(*d, "9");  // dropped with the working copy
        close(d.get());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(CutStrByNull(CurData.CommBook[0].CallID), "12345");
        EXPECT_EQ(CutStrByNull(CurData.CommBook[1].CallID), "123");
        EXPECT_EQ(CutStrByNull(CurData.CommBook[2].CallID), "5");
        EXPECT_EQ(CutStrByNull(CurData.CommBook[2].Name), "FIVE");
        for (int n = 3; n < 128; ++n) EXPECT_EQ(CutStrByNull(CurData.CommBook[n].CallID), "") << n;
        for (int n = 0; n < 128; ++n) EXPECT_EQ(CurData.CommBook[n].Index, n);
    }
    // The next opening shows the sorted book, column 0 its new positions.
    auto d = LoadForm<FrmCommuBook>();
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "12345");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(3, 0), "2");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(3, 2), "FIVE");
}

// Esc where the keyboard is: in the open editor it closes the editor and drops what was typed;
// on the grid it closes the dialog as Cancel does, and the sort follows.
TEST_F(CommuBook, EscClosesTheEditorFirstAndThenTheDialog) {
    SetEntry(0, "5", "FIVE");
    SetEntry(3, "123", "SHORT");
    auto d = Show<FrmCommuBook>();
    Enter(*d, 5, 1);
    Type(*d, "9");
    Enter(*d, 1, 2);
    Type(*d, "XY");
    QTest::keyClick(d->Text1, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Text1->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), d->MSFlexGrid1);
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 2), "FIVE");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(5, 1), "9") << "a cell stored before stays stored";
    // Nothing stores the dropped text later; the cell opens afresh.
    Enter(*d, 2, 2);
    EXPECT_EQ(EditCommBook[0].Name, TextWithNul<6>("FIVE"));
    Enter(*d, 1, 2);
    EXPECT_EQ(d->Text1->text(), "FIVE");
    d->MSFlexGrid1->setFocus();

    QTest::keyClick(d->MSFlexGrid1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Cancelled: the working copy is dropped, and the master is sorted.
    EXPECT_EQ(CutStrByNull(CurData.CommBook[0].CallID), "123");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[1].CallID), "5");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[1].Name), "FIVE");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[2].CallID), "");
}

TEST_F(CommuBook, TheSortMovesEqualEntriesAsTheExchangeSortDoes) {
    // Entries without a call ID all have the same key; the exchange that brings "5" to the front
    // puts the first of them behind the second.
    SetEntry(0, "", "E0");
    SetEntry(1, "", "E1");
    SetEntry(2, "5", "F");
    SetEntry(3, "", "E3");
    auto d = Show<FrmCommuBook>();
    d->CommandOK->click();
    EXPECT_EQ(CutStrByNull(CurData.CommBook[0].Name), "F");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[1].Name), "E1");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[2].Name), "E0");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[3].Name), "E3");
}

TEST_F(CommuBook, ABookThatCannotBeSortedStaysAsItIs) {
    SetEntry(0, "9", "A");
    SetEntry(1, "X1", "B");  // from a damaged data file
    const CommBookTable before = CurData.CommBook;
    auto d = Show<FrmCommuBook>();
    d->CommandOK->click();
    EXPECT_EQ(CurData.CommBook, before);
}

TEST_F(CommuBook, ExportWritesTheWorkingCopyUnsortedWithTheCellBeingEdited) {
    SetEntry(0, "5", "FIVE");
    SetEntry(1, "12345", "LONG");
    const QString path = folder.File("book.cb");
    folder.Write("book.cb", QByteArray(1700, 'x'));
    paths = {path};
    auto d = Show<FrmCommuBook>();
    Enter(*d, 3, 2);
    Type(*d, "new");
    d->CommandOutput->click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].fileName, "new.cb");  // after start-up or New
    EXPECT_EQ(dialogs[0].filter, "");
    CommBookTable expected = CurData.CommBook;
    expected[2].Name = TextWithNul<6>("NEW");
    EXPECT_EQ(folder.Read("book.cb"), PackBookFile(expected) + QByteArray(36, 'x'));
    EXPECT_EQ(CurBookFileName, path);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(d->isVisible());

    // The next export offers the name chosen; a cancelled dialog does nothing.
    d->CommandOutput->click();
    EXPECT_EQ(dialogs[1].fileName, path);
    EXPECT_EQ(CurBookFileName, path);
    d->CommandCancel->click();
}

TEST_F(CommuBook, AFailedExportLeavesTheDialogOpen) {
    const QString path = folder.File("no folder/book.cb");
    paths = {path};
    auto d = Show<FrmCommuBook>();
    Enter(*d, 1, 1);
    Type(*d, "7");
    d->CommandOutput->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "file error.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(CurBookFileName, path);
    EXPECT_EQ(EditCommBook[0].CallID, TextWithNul<5>("7"));
    d->CommandCancel->click();
}

TEST_F(CommuBook, ImportReplacesTheWorkingCopyOnly) {
    CommBookTable file = CurData.CommBook;
    file[0] = {0, TextWithNul<5>("4321"), TextWithNul<6>("FILE")};
    file[1] = {1, TextWithNul<5>("11"), TextWithNul<6>("ONE")};
    folder.Write("in.cb", PackBookFile(file));
    paths = {QString(), folder.File("in.cb")};
    auto d = Show<FrmCommuBook>();
    Enter(*d, 1, 2);
    Type(*d, "EDIT");

    d->CommandInput->click();  // cancelled: nothing happens
    EXPECT_EQ(CurBookFileName, "new.cb");
    EXPECT_FALSE(d->Text1->isHidden());
    d->CommandInput->click();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(dialogs[1].save);
    EXPECT_EQ(dialogs[1].fileName, "");  // nothing chosen yet in this opening
    EXPECT_EQ(EditCommBook, file);
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "4321");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(2, 2), "ONE");
    EXPECT_EQ(CurBookFileName, folder.File("in.cb"));
    // The editor's text belonged to the replaced book: it is dropped, not written into the file's.
    EXPECT_TRUE(d->Text1->isHidden());
    EXPECT_EQ(CurData.CommBook[0].CallID, TextWithNul<5>());

    Enter(*d, 2, 1);
    d->CommandOK->click();  // stored, then sorted: 11 before 4321
    EXPECT_EQ(CutStrByNull(CurData.CommBook[0].Name), "ONE");
    EXPECT_EQ(CutStrByNull(CurData.CommBook[1].Name), "FILE");
}

TEST_F(CommuBook, ARefusedImportChangesNothingAndTheDialogStaysOpen) {
    CommBookTable file = CurData.CommBook;
    file[7].CallID = TextWithNul<5>("12AB");
    folder.Write("letters.cb", PackBookFile(file));
    folder.Write("short.cb", PackBookFile(CurData.CommBook).left(1000));
    file = CurData.CommBook;
    file[5].Index = 6;
    folder.Write("index.cb", PackBookFile(file));
    paths = {folder.File("letters.cb"), folder.File("short.cb"), folder.File("index.cb"),
             folder.File("none.cb")};
    SetEntry(0, "77", "KEEP");
    auto d = Show<FrmCommuBook>();
    const CommBookTable before = EditCommBook;
    for (int i = 0; i < 4; ++i) {
        d->CommandInput->click();
        EXPECT_EQ(EditCommBook, before) << i;
        EXPECT_TRUE(d->isVisible()) << i;
    }
    ASSERT_EQ(boxes.size(), 4u);
    for (const MsgBoxCall& box : boxes) EXPECT_EQ(box.prompt, "file error.");
    EXPECT_EQ(CurBookFileName, folder.File("none.cb"));  // the name chosen is kept all the same
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "77");
    d->CommandCancel->click();
}

}  // namespace
}  // namespace settingstest
