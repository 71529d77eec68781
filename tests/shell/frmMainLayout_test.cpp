// The main window as it is drawn and named: the header texts of column 0, a channel grid that
// needs no sideways scrolling when the window is wide enough, a tree whose texts show whole at the
// splitter's start position, accessible names of the tool bar, tree and grids, and commands that
// end in the error guard of their handler whether they come from the menu or the tool bar.

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QToolButton>
#include <stdexcept>

#include "common/PixelCount.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

class Layout : public MainWindowTest {
protected:
    void Show(int width, int height) {
        Open();
        window->show();
        window->resize(width, height);
        QApplication::processEvents();
    }
};

QString AccessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST_F(Layout, ColumnZeroHeaderTextsAreDrawn) {
    Show(1280, 900);
    const QColor headerInk(0, 0, 155);
    for (int g : {0, 2, 3}) {
        SCOPED_TRACE(g);
        window->ShowGridType(static_cast<int16_t>(g));
        QApplication::processEvents();
        FlexGrid* grid = Grid(g);
        ASSERT_EQ(grid->TextMatrix(0, 0), g == 0 ? "CH" : "ID");
        const QRect corner = grid->CellRectPixels(0, 0);
        EXPECT_GT(PixelsOfColour(grid->grab().toImage(), corner, headerInk), 5);
        // Cleared, the corner shows no ink: what was counted is the text.
        grid->SetTextMatrix(0, 0, QString());
        EXPECT_EQ(PixelsOfColour(grid->grab().toImage(), corner, headerInk), 0);
    }
}

TEST_F(Layout, TheFillerColumnTakesExactlyWhatTheChannelColumnsLeave) {
    struct Case {
        int width;
        bool toolBar;
    };
    for (const Case c : {Case{1280, true}, Case{1920, true}, Case{1920, false}, Case{2560, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << (c.toolBar ? "" : " without tool bar"));
        Show(c.width, 1000);
        if (!c.toolBar) window->MnuViewToolBar->trigger();
        QApplication::processEvents();
        FlexGrid* grid = Grid(0);
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_GT(grid->ColWidth(12), 0);
        EXPECT_EQ(grid->columnViewportPosition(11) + grid->columnWidth(11), grid->viewport()->width())
            << "the last column ends at the right edge of the cells";
        // The RX and TX columns are in view.
        EXPECT_GE(grid->columnViewportPosition(0), 0);
        EXPECT_GE(grid->columnViewportPosition(1), 0);
        window.reset();
    }
}

TEST_F(Layout, TheTreeShowsEveryTextWholeAtTheStartPosition) {
    struct Case {
        int lang;
        const char* model;
        bool testData;
    };
    for (const Case c : {Case{1, "OrviUSA", false}, Case{1, "OrviUSD", true}, Case{2, "OrviUSD", true}}) {
        SCOPED_TRACE(testing::Message() << c.lang << " " << c.model);
        UseLanguage(c.lang);
        ModelCode = c.model;
        ModelShowName = GetModelShowName(ModelCode);
        IsTestDataMode = c.testData;
        Show(1024, 768);
        QTreeWidget* tree = window->tvTreeView;
        bool communicationBook = false;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect place = tree->visualItemRect(*it);
            const int textWidth = tree->fontMetrics().horizontalAdvance((*it)->text(0));
            EXPECT_LE(place.x() + textWidth, tree->viewport()->width()) << (*it)->text(0).toStdString();
            communicationBook = communicationBook || (*it)->text(0) == GetLangText(5804);
        }
        EXPECT_TRUE(communicationBook);
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
        window.reset();
    }
}

TEST_F(Layout, ToolBarTreeAndGridsAreNamed) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        Show(1024, 768);
        const std::pair<const char*, int> buttons[] = {
            {"TNewFile", 1001},  {"TOpenFile", 1002},  {"TSaveFile", 1003}, {"TCommRead", 1041},
            {"TCommPort", 1031}, {"TCommWrite", 1042}, {"TAbout", 1052}};
        for (const auto& [key, text] : buttons) {
            QWidget* button = window->tbToolBar->widgetForAction(window->ToolButton(key));
            ASSERT_NE(button, nullptr) << key;
            EXPECT_EQ(AccessibleName(button), CaptionWithoutAccessMarks(GetLangText(text))) << key;
        }
        EXPECT_EQ(AccessibleName(window->tvTreeView), ModelShowName);
        EXPECT_EQ(AccessibleName(Grid(0)), CaptionWithoutAccessMarks(GetLangText(1011)));
        EXPECT_EQ(AccessibleName(Grid(2)), CaptionWithoutAccessMarks(GetLangText(1022)));
        EXPECT_EQ(AccessibleName(Grid(3)), CaptionWithoutAccessMarks(GetLangText(3401)));
        window.reset();
    }
    // A language change renames them at once.
    UseLanguage(1);
    Show(1024, 768);
    UseLanguage(2);
    window->Form_ReLoad();
    EXPECT_EQ(AccessibleName(Grid(0)), CaptionWithoutAccessMarks(GetLangText(1011)));
}

TEST_F(Layout, ACommandThatFailsEndsInItsGuardFromTheMenuAndTheToolBar) {
    Show(1024, 768);
    // The open dialog fails inside the command.
    SetFileDialogResponder(
        [](const FileDialogCall&) -> QString { throw std::runtime_error("dialog broke"); });
    struct Case {
        const char* way;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"menu", [this] { window->mnuFileOpen->trigger(); }},
        {"tool bar", [this] { window->ToolButton("TOpenFile")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        boxes.clear();
        c.start();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "mnuFileOpen_ClickError");
        EXPECT_EQ(boxes[0].buttons & 7, vbOKOnly);
    }
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace mainwindowtest
