// The flex grid as a shown widget: an editor laid over a cell stays on its cell while the grid
// scrolls (wheel, scroll bar, keys), changes size or moves, and is stored and hidden once its cell
// leaves the view; the header texts, the corner cell's included, are drawn.

#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "common/HangLimit.h"
#include "common/PixelCount.h"

namespace {

class GridEditor : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(520, 400);
        grid = new FlexGrid(61, 8, &window);
        grid->setGeometry(10, 10, 330, 240);
        for (int r = 1; r < grid->Rows(); ++r) grid->SetTextMatrix(r, 1, QString::number(r));
        editor = new QLineEdit(&window);
        editor->hide();
        grid->OnEditorLeave = [this](QWidget* e) {
            // The owner stores while the editor still shows what was typed.
            leaves.push_back(e);
            EXPECT_FALSE(e->isHidden());
        };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangLimitMs));
    }

    // Where cell (row, col) lies on the window.
    QRect CellOnWindow(int row, int col) const {
        const QPoint at(grid->columnViewportPosition(col - 1), grid->rowViewportPosition(row - 1));
        return QRect(grid->viewport()->mapTo(&window, at),
                     QSize(grid->columnWidth(col - 1), grid->rowHeight(row - 1)));
    }
    // The one thing that must never be: an editor shown anywhere but over its own cell.
    bool EditorOnItsCellOrHidden(int row, int col) const {
        return editor->isHidden() || editor->geometry() == CellOnWindow(row, col);
    }
    int LastFullyVisibleRow() const {
        int r = grid->rowAt(grid->viewport()->height() - 1);  // table row, 0-based
        if (grid->rowViewportPosition(r) + grid->rowHeight(r) > grid->viewport()->height()) --r;
        return r + 1;
    }

    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* editor = nullptr;
    std::vector<QWidget*> leaves;
};

TEST_F(GridEditor, OpensOverItsCellWithTheFocus) {
    grid->OpenEditor(editor, 4, 2);
    EXPECT_FALSE(editor->isHidden());
    EXPECT_EQ(editor->geometry(), CellOnWindow(4, 2));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(grid->Editor(), editor);
    EXPECT_EQ(grid->EditorRow(), 4);
    EXPECT_EQ(grid->EditorCol(), 2);

    // A cell out of view is scrolled into view first.
    grid->OpenEditor(editor, 50, 3);
    EXPECT_TRUE(leaves.empty()) << "the same editor moved to another cell is not a leave";
    EXPECT_EQ(editor->geometry(), CellOnWindow(50, 3));
    EXPECT_TRUE(grid->viewport()->rect().contains(
        editor->geometry().translated(-grid->viewport()->mapTo(&window, QPoint(0, 0)))));
}

struct ScrollWay {
    const char* name;
    std::function<void(FlexGrid*, int lastVisibleRow)> step;  // scrolls down a little
};

TEST_F(GridEditor, FollowsItsCellAsTheGridScrollsAndLeavesWithIt) {
    const std::vector<ScrollWay> ways{
        {"mouse wheel",
         [](FlexGrid* g, int) {
             const QPointF at(20, 20);
             QWheelEvent wheel(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(g->viewport(), &wheel);
         }},
        {"scroll bar arrow",
         [](FlexGrid* g, int) {
             g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         }},
        {"arrow key past the last row in view",
         [](FlexGrid* g, int last) {
             g->setCurrentCell(last - 1, 0);
             QTest::keyClick(g, Qt::Key_Down);
         }},
    };
    for (const ScrollWay& way : ways) {
        SCOPED_TRACE(way.name);
        grid->verticalScrollBar()->setValue(0);
        leaves.clear();
        int scrolls = 0;
        grid->OnScroll = [&] { ++scrolls; };
        grid->OpenEditor(editor, 6, 2);
        editor->setText("typed");
        int followed = 0;
        for (int i = 0; i < 20 && leaves.empty(); ++i) {
            const QRect before = editor->geometry();
            way.step(grid, LastFullyVisibleRow());
            ASSERT_TRUE(EditorOnItsCellOrHidden(6, 2)) << "step " << i;
            if (!editor->isHidden() && editor->geometry() != before) ++followed;
        }
        EXPECT_GE(followed, 1) << "the editor moved with its cell while the cell was in view";
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_EQ(leaves[0], editor);
        EXPECT_TRUE(editor->isHidden());
        EXPECT_EQ(grid->Editor(), nullptr);
        EXPECT_GT(scrolls, 0);
        // Scrolling the cell back into view shows nothing again.
        grid->verticalScrollBar()->setValue(0);
        EXPECT_TRUE(editor->isHidden());
        EXPECT_EQ(leaves.size(), 1u);
    }
}

TEST_F(GridEditor, FollowsColumnWidthsSizeAndPlaceOfTheGrid) {
    grid->OpenEditor(editor, 5, 3);
    grid->SetColWidth(1, 1500);
    EXPECT_EQ(editor->geometry(), CellOnWindow(5, 3));
    grid->SetColWidth(3, 600);
    EXPECT_EQ(editor->geometry(), CellOnWindow(5, 3));
    grid->move(40, 30);
    EXPECT_EQ(editor->geometry(), CellOnWindow(5, 3));
    grid->resize(300, 280);
    EXPECT_EQ(editor->geometry(), CellOnWindow(5, 3));
    EXPECT_TRUE(leaves.empty());

    // Scrolled sideways until the column is gone, and shrunk until the row is gone.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_TRUE(EditorOnItsCellOrHidden(5, 3));
    if (leaves.empty()) {
        grid->resize(300, grid->horizontalHeader()->height() + 4 * grid->rowHeight(0));
        EXPECT_TRUE(EditorOnItsCellOrHidden(5, 3));
    }
    EXPECT_EQ(leaves.size(), 1u);
    EXPECT_TRUE(editor->isHidden());
}

TEST_F(GridEditor, ATallListEndsAtTheBottomOfTheCells) {
    const int last = LastFullyVisibleRow();
    grid->OpenEditor(editor, last, 2, 100);
    const QRect view(grid->viewport()->mapTo(&window, QPoint(0, 0)), grid->viewport()->size());
    EXPECT_EQ(editor->height(), 100);
    EXPECT_EQ(editor->geometry().bottom(), view.bottom());
    EXPECT_EQ(editor->x(), CellOnWindow(last, 2).x());
    EXPECT_EQ(editor->width(), CellOnWindow(last, 2).width());

    // Near the top it hangs down from its cell.
    grid->OpenEditor(editor, 2, 2, 100);
    EXPECT_EQ(editor->y(), CellOnWindow(2, 2).y());
}

TEST_F(GridEditor, AnotherEditorStoresTheFirstAndAHiddenEditorIsLetGo) {
    auto* list = new QLineEdit(&window);
    list->hide();
    grid->OpenEditor(editor, 3, 2);
    grid->OpenEditor(list, 3, 4);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0], editor);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(grid->Editor(), list);

    // The owner stores and hides the editor itself (Enter in the box): the grid lets it go, and
    // nothing it does later shows or moves it.
    list->hide();
    EXPECT_EQ(grid->Editor(), nullptr);
    const QRect where = list->geometry();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    list->show();  // shown again by its owner for some other purpose
    grid->verticalScrollBar()->setValue(0);
    EXPECT_EQ(list->geometry(), where);
    EXPECT_EQ(leaves.size(), 1u);
}

// An editor that leaves with its cell while it has the focus leaves the focus in the grid, not with
// the next control of the window (the main window's tree), whichever hides it.
TEST_F(GridEditor, TheFocusStaysInTheGridWhenTheEditorLeaves) {
    auto* before = new QLineEdit(&window);  // the control the focus would pass on to
    before->setGeometry(350, 10, 100, 24);
    before->show();
    QWidget::setTabOrder(editor, before);
    QWidget::setTabOrder(before, grid);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
    for (const bool ownerHides : {false, true}) {
        SCOPED_TRACE(ownerHides ? "the owner hides it" : "the grid hides it");
        grid->OnEditorLeave = [&](QWidget* e) {
            leaves.push_back(e);
            if (ownerHides) e->hide();
        };
        leaves.clear();
        grid->verticalScrollBar()->setValue(0);
        grid->OpenEditor(editor, 3, 2);
        ASSERT_TRUE(editor->hasFocus());
        for (int i = 0; i < 40 && leaves.empty(); ++i)
            grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_TRUE(editor->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

// Esc on the grid goes on to the window; in an editor it closes the editor when the owner takes it.
TEST_F(GridEditor, EscGoesToTheWindowUnlessTheOwnerTakesItForTheEditor) {
    struct EscSpy : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) ++count;
            return false;
        }
    } spy;
    window.installEventFilter(&spy);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(spy.count, 1) << "from the grid";
    grid->OpenEditor(editor, 3, 2);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(spy.count, 2) << "from an editor whose owner does not take it";
    EXPECT_FALSE(editor->isHidden());

    std::vector<QWidget*> escapes;
    grid->OnEditorEscape = [&](QWidget* e) { escapes.push_back(e); };
    editor->setText("typed");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(spy.count, 2);
    ASSERT_EQ(escapes.size(), 1u);
    EXPECT_EQ(escapes[0], editor);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_TRUE(leaves.empty()) << "nothing is stored";
    EXPECT_EQ(grid->Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    window.removeEventFilter(&spy);
}

// ---- The filling column ----------------------------------------------------------------------

TEST(FlexGridFill, TheLastColumnTakesExactlyWhatTheOthersLeave) {
    struct Case {
        int rows;     // 60 rows need the vertical scroll bar in this height, 3 do not
        int width;    // pixels
        bool filled;  // something is left for the column
    };
    for (const Case c : {Case{61, 500, true}, Case{4, 500, true}, Case{61, 150, false}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.width << " wide");
        FlexGrid grid(c.rows, 5);
        grid.resize(c.width, 300);
        grid.SetColWidth(0, 600);
        for (int col = 1; col <= 3; ++col) grid.SetColWidth(col, 1200);
        grid.StretchColToFill(4);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, kHangLimitMs));
        if (c.filled) {
            EXPECT_GT(grid.ColWidth(4), 0);
            EXPECT_EQ(grid.columnViewportPosition(3) + grid.columnWidth(3), grid.viewport()->width());
            EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(grid.ColWidth(4), 0);
        }
    }
}

// ---- Header texts ---------------------------------------------------------------------------

TEST(FlexGridHeaders, EveryHeaderTextIsDrawnTheCornerCellIncluded) {
    const QColor ink(0, 0, 155);
    FlexGrid grid(5, 4);
    grid.resize(300, 200);
    grid.SetRowHeight(0, 500);
    grid.SetColWidth(0, 600);
    grid.CentreAllCells();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, kHangLimitMs));
    struct Case {
        int row, col;
    };
    for (const Case c : {Case{0, 0}, Case{0, 2}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col);
        const QRect area = grid.CellRectPixels(c.row, c.col);
        grid.SetCellForeColor(c.row, c.col, ink);
        grid.SetTextMatrix(c.row, c.col, "");
        EXPECT_EQ(PixelsOfColour(grid.grab().toImage(), area, ink), 0);
        grid.SetTextMatrix(c.row, c.col, "CH");
        grid.repaint();
        EXPECT_GT(PixelsOfColour(grid.grab().toImage(), area, ink), 5);
    }
}

}  // namespace
