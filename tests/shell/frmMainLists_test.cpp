// The broadcast-receiver and AM grids of the main window with their in-cell editors: opening by
// cell entry, the key rules (and text that arrives by paste), Enter, the commit rules with the
// VFO and last-entry guards, the current entries, and the grid switch.

#include <QClipboard>
#include <QGuiApplication>

#include "datamodel/ModDataFile.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

class Lists : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }

    // Enters cell (row, 1) of grid 2 or 3 as a click would.
    void Enter(int grid, int row) { Grid(grid)->setCurrentCell(row - 1, 0); }
    VbTextBox* Editor(int grid) const { return grid == 2 ? window->Text2 : window->Text3; }
    QString Fre(int entry) const { return CutStrByNull(CurData.RadioList[entry].Fre); }
    QString Am(int entry) const { return CutStrByNull(CurData.AMList[entry]); }
    int Warnings() const {
        int n = 0;
        for (const MsgBoxCall& b : boxes) n += b.prompt == GetLangText(2001) ? 1 : 0;
        return n;
    }
};

TEST_F(Lists, EditorOpensOverTheEnteredCell) {
    window->ShowGridType(2);
    Enter(2, 5);
    VbTextBox* e = window->Text2;
    EXPECT_FALSE(e->isHidden());
    EXPECT_EQ(RadioEditRow, 5);
    EXPECT_EQ(RadioEditCol, 1);
    EXPECT_EQ(RadioCurRow, 5);
    const QRect cell = Grid(2)->CellRectPixels(5, 1).translated(Grid(2)->pos());
    EXPECT_EQ(e->geometry(), cell);
    EXPECT_EQ(e->text(), "");
    Enter(2, 1);
    EXPECT_EQ(e->text(), "108.0000");
    EXPECT_EQ(e->selectedText(), "108.0000");
    // Nothing happens before the window has loaded or while the grids are rebuilt.
    window->IsGridFilling = true;
    Enter(2, 7);
    EXPECT_EQ(RadioEditRow, 1);
    window->IsGridFilling = false;
}

TEST_F(Lists, TypedFrequencyIsStoredAndEnterMovesDown) {
    window->ShowGridType(2);
    Enter(2, 3);
    TypeText(window->Text2, "95.3");
    PressEnter(window->Text2);
    EXPECT_EQ(CurData.RadioList[2].UseFlag, 1);
    EXPECT_EQ(CurData.RadioList[2].CHNo, 3);
    EXPECT_EQ(Fre(2), "00953000");
    EXPECT_EQ(Grid(2)->TextMatrix(3, 1), "95.3000");
    EXPECT_EQ(RadioEditRow, 4);
    EXPECT_FALSE(window->Text2->isHidden());
    // Enter on the VFO row goes round to row 1.
    Enter(2, 101);
    PressEnter(window->Text2);
    EXPECT_EQ(RadioEditRow, 1);
    EXPECT_EQ(Grid(2)->Row(), 1);
    // Out of range and off the raster: moved and warned.
    Enter(2, 10);
    TypeText(window->Text2, "60");
    Enter(2, 11);
    EXPECT_EQ(Fre(9), "00760000");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(IsDataModified());
}

TEST_F(Lists, KeyRulesAndPastedText) {
    struct Case {
        int grid;
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{2, "9a5.3x", "95.3"}, Case{3, "1b2-1 ,5", "1215"}, Case{2, "８８", ""}}) {
        SCOPED_TRACE(c.typed);
        window->ShowGridType(static_cast<int16_t>(c.grid));
        Enter(c.grid, 20);
        VbTextBox* e = Editor(c.grid);
        e->clear();
        TypeText(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(e->text(), c.kept);
        // The cut, copy and paste keys are dropped.
        QGuiApplication::clipboard()->setText("88");
        PressKey(e, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        PressKey(e, Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
        EXPECT_EQ(e->text(), c.kept);
        // Text that arrives another way (middle button, drag and drop, the AM editor's menu) holds
        // nothing but digits and points either: the other characters are left out.
        QGuiApplication::clipboard()->setText("ab");
        e->end(false);
        e->paste();
        e->insert("x-");
        EXPECT_EQ(e->text(), c.kept);
        QGuiApplication::clipboard()->setText("7a.5");
        e->end(false);
        e->paste();
        EXPECT_EQ(e->text(), QString(c.kept) + "7.5");
        e->clear();
    }
}

TEST_F(Lists, VfoAndLastEntryAreKept) {
    window->ShowGridType(2);
    // Emptying the VFO: message, data and cell keep 108.
    Enter(2, 101);
    window->Text2->clear();
    Enter(2, 50);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "VFO can't be null!");
    EXPECT_EQ(boxes[0].buttons, vbOKOnly);
    EXPECT_EQ(CurData.RadioList[100].UseFlag, 1);
    EXPECT_EQ(Fre(100), "01080000");
    EXPECT_EQ(Grid(2)->TextMatrix(101, 1), "108.0000");

    // Only entry 0 and the VFO set: entry 0 cannot be freed (no message).
    Enter(2, 1);
    window->Text2->clear();
    Enter(2, 2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CurData.RadioList[0].UseFlag, 1);
    EXPECT_EQ(Grid(2)->TextMatrix(1, 1), "108.0000");

    // Passing through an unset row with one memory entry stores nothing.
    Enter(2, 3);
    TypeText(window->Text2, "88.1");
    Enter(2, 4);
    EXPECT_EQ(Fre(2), "00881000");
    // With two memory entries set, the current memory entry can be freed and moves on.
    CurData.SetData.Option.RadioMemoryCH = 0;
    Enter(2, 1);
    window->Text2->clear();
    Enter(2, 6);
    EXPECT_EQ(CurData.RadioList[0].UseFlag, 0);
    EXPECT_EQ(Fre(0), "");
    EXPECT_EQ(Grid(2)->TextMatrix(1, 1), "");
    EXPECT_EQ(CurData.SetData.Option.RadioMemoryCH, 2);
    // A current entry outside the list is replaced too.
    CurData.SetData.Option.RadioMemoryCH = 300;
    Enter(2, 8);
    TypeText(window->Text2, "100");
    Enter(2, 9);
    EXPECT_EQ(CurData.SetData.Option.RadioMemoryCH, 2);
}

TEST_F(Lists, AmEntriesMayAllBeEmptied) {
    window->ShowGridType(3);
    Enter(3, 2);
    TypeText(window->Text3, "121.123");
    Enter(3, 3);
    EXPECT_EQ(Am(1), "121.1230");
    EXPECT_EQ(Grid(3)->TextMatrix(2, 1), "121.1230");
    Enter(3, 4);
    TypeText(window->Text3, "136.5");
    Enter(3, 5);
    EXPECT_EQ(Am(3), "136.0000");
    EXPECT_EQ(Warnings(), 1);

    // Current entry 1 emptied while 3 and the VFO hold frequencies: the first that holds one.
    CurData.AMMemoryCH = 1;
    Enter(3, 2);
    window->Text3->clear();
    Enter(3, 4);
    EXPECT_EQ(CurData.AMMemoryCH, 3);
    window->Text3->clear();
    Enter(3, 101);
    EXPECT_EQ(CurData.AMMemoryCH, 100);
    window->Text3->clear();
    Enter(3, 1);
    EXPECT_EQ(Am(100), "");
    EXPECT_EQ(Grid(3)->TextMatrix(101, 1), "");
    EXPECT_EQ(CurData.AMMemoryCH, 0);
    EXPECT_EQ(boxes.size(), 1u);  // only the warning: the AM VFO may be emptied
}

TEST_F(Lists, GridSwitchCommitsAndHidesEditors) {
    window->ShowGridType(2);
    Enter(2, 30);
    TypeText(window->Text2, "90");
    window->ShowGridType(7);
    EXPECT_EQ(Fre(29), "00900000");
    EXPECT_TRUE(window->Text2->isHidden());
    EXPECT_EQ(RadioEditRow, 0);
    EXPECT_FALSE(Grid(2)->isHidden());  // an unknown grid keeps the shown one
    // The first entry after the switch only opens the editor; a hidden editor is never stored.
    window->Text2->setText("99");
    window->SaveOldGridData(2);
    EXPECT_EQ(Fre(29), "00900000");

    // A language change hides the broadcast editor without storing and leaves the AM one open.
    window->ShowGridType(3);
    Enter(3, 10);
    window->Form_ReLoad();
    EXPECT_FALSE(window->Text3->isHidden());
    window->ShowGridType(2);
    Enter(2, 10);
    TypeText(window->Text2, "77");
    window->Form_ReLoad();
    EXPECT_TRUE(window->Text2->isHidden());
    EXPECT_EQ(CurData.RadioList[9].UseFlag, 0);

    // The editor stays over its cell when the window is laid out again.
    Enter(2, 12);
    window->SizeControls(4000);
    EXPECT_EQ(window->Text2->geometry(), Grid(2)->CellRectPixels(12, 1).translated(Grid(2)->pos()));
}

}  // namespace
}  // namespace mainwindowtest
