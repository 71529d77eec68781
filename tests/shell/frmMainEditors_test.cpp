// An open cell editor of the main window and its cell: while the grid scrolls (mouse wheel, scroll
// bar, keys) or the window changes size, the editor stays over its own cell, or, once the cell
// has left the view, its text is stored into its own row and it is hidden. It never shows over one
// row while it writes into another (the channel grid and the broadcast grid).

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

#include "datamodel/ModFreDataFun.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

struct ScrollWay {
    const char* name;
    std::function<void(frmMain*, FlexGrid*)> step;  // moves the cells up a little, or shrinks the view
    bool cellMoves;                                 // the cell moves up before it leaves the view
};

std::vector<ScrollWay> ScrollWays() {
    return {
        {"mouse wheel",
         [](frmMain*, FlexGrid* g) {
             const QPointF at(20, 20);
             QWheelEvent wheel(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(g->viewport(), &wheel);
         },
         true},
        {"scroll bar",
         [](frmMain*, FlexGrid* g) {
             g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         },
         true},
        {"page key on the grid",
         [](frmMain*, FlexGrid* g) {
             g->setFocus();
             PressKey(g, Qt::Key_PageDown);
         },
         false},
        {"window made lower",
         [](frmMain* w, FlexGrid*) {
             w->resize(w->width(), w->height() - 60);
             QApplication::processEvents();
         },
         false},
    };
}

class CellEditors : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
        window->resize(1100, 700);
        window->activateWindow();
        QApplication::processEvents();
    }

    // Where cell (row, col) of a grid lies in the window's client area.
    QRect CellOnClient(FlexGrid* g, int row, int col) const {
        const QPoint at(g->columnViewportPosition(col - 1), g->rowViewportPosition(row - 1));
        return QRect(g->viewport()->mapTo(window->Client, at),
                     QSize(g->columnWidth(col - 1), g->rowHeight(row - 1)));
    }

    // Scrolls step by step until the editor has left its cell; at every step it is over its cell,
    // hidden, or (a key that moved the current cell) opened afresh over the new current cell.
    void ScrollUntilTheEditorGoes(const ScrollWay& way, FlexGrid* g, QWidget* editor, int row, int col) {
        int followed = 0;
        bool left = false;
        for (int i = 0; i < 40 && !left; ++i) {
            const QRect before = editor->geometry();
            way.step(window.get(), g);
            left = editor->isHidden() || g->Row() != row;
            if (editor->isHidden()) break;
            ASSERT_EQ(editor->geometry(), CellOnClient(g, left ? g->Row() : row, col)) << "step " << i;
            if (editor->geometry() != before) ++followed;
        }
        EXPECT_TRUE(left);
        if (way.cellMoves) {
            EXPECT_GE(followed, 1);
        }
    }
};

TEST_F(CellEditors, TheChannelNameEditorFollowsItsCellOrIsStoredIntoItsOwnRow) {
    for (const ScrollWay& way : ScrollWays()) {
        SCOPED_TRACE(way.name);
        window->resize(1100, 700);
        QApplication::processEvents();
        FlexGrid* g = Grid(0);
        g->verticalScrollBar()->setValue(0);
        AddCHDataByFre(5, QStringLiteral("440.1"));
        window->ReShowListByData();
        g->setCurrentCell(4, 2);  // row 5, the name
        window->MSFlexGrid1_DblClick(0);
        VbTextBox* box = window->TextName;
        ASSERT_FALSE(box->isHidden());
        ASSERT_EQ(box->geometry(), CellOnClient(g, 5, 3));
        TypeText(box, "AB");

        ScrollUntilTheEditorGoes(way, g, box, 5, 3);
        // The keyboard stays in the grid, so the next letters typed do not move the tree.
        EXPECT_EQ(QApplication::focusWidget(), g);
        // Stored into its own row; the rows now in view are untouched.
        EXPECT_EQ(RecordText(UFreData[GetCHIndexByNum(5)].CHName), "AB");
        EXPECT_EQ(g->TextMatrix(5, 3), "AB");
        for (int r = 6; r <= 30; ++r) EXPECT_EQ(g->TextMatrix(r, 3), "") << r;
        // Typing goes nowhere near a channel now.
        TypeText(box, "X");
        EXPECT_EQ(RecordText(UFreData[GetCHIndexByNum(5)].CHName), "AB");
        DeleteCHData(5);
        window->ReShowListByData();
    }
}

TEST_F(CellEditors, TheBroadcastEditorFollowsItsCellOrIsStoredIntoItsOwnRow) {
    for (const ScrollWay& way : ScrollWays()) {
        SCOPED_TRACE(way.name);
        window->resize(1100, 700);
        window->ShowGridType(2);
        QApplication::processEvents();
        FlexGrid* g = Grid(2);
        g->verticalScrollBar()->setValue(0);
        g->setCurrentCell(0, 0);
        g->setCurrentCell(4, 0);  // row 5: entry 4
        VbTextBox* box = window->Text2;
        ASSERT_FALSE(box->isHidden());
        ASSERT_EQ(box->geometry(), CellOnClient(g, 5, 1));
        box->clear();
        TypeText(box, "95.3");

        ScrollUntilTheEditorGoes(way, g, box, 5, 1);
        EXPECT_EQ(CurData.RadioList[4].UseFlag, 1);
        EXPECT_EQ(g->TextMatrix(5, 1), "95.3000");
        for (int r = 6; r <= 60; ++r) EXPECT_EQ(g->TextMatrix(r, 1), "") << r;
        // The same cell entered again opens the editor again.
        g->verticalScrollBar()->setValue(0);
        g->setCurrentCell(5, 0);
        g->setCurrentCell(4, 0);
        EXPECT_FALSE(box->isHidden());
        EXPECT_EQ(box->text(), "95.3000");
        window->ShowGridType(0);
        CurData.RadioList[4].UseFlag = 0;
        window->ReShowRadioListByData();
    }
}

TEST_F(CellEditors, AnEditorStaysOverItsCellWhenTheSplitterOrTheWindowWidthChanges) {
    FlexGrid* g = Grid(0);
    g->setCurrentCell(2, 0);  // row 3, the receive frequency
    window->MSFlexGrid1_DblClick(0);
    VbTextBox* box = window->TextFreRx;
    ASSERT_FALSE(box->isHidden());
    TypeText(box, "44");
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [this] { window->SizeControls(4000); },
             [this] { window->resize(1500, 700); },
             [this] { window->SizeControls(1500); },
         }) {
        change();
        QApplication::processEvents();
        ASSERT_FALSE(box->isHidden());
        EXPECT_EQ(box->geometry(), CellOnClient(g, 3, 1));
    }
    EXPECT_EQ(box->text(), "44");
    EXPECT_EQ(g->TextMatrix(3, 1), "");  // nothing stored yet
}

}  // namespace
}  // namespace mainwindowtest
