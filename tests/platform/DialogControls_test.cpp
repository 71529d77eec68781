// Layout in twips, accessible names of controls named by a caption beside them or by their tool
// tip, and the error guard of procedures that catch their own errors.

#include "platform/DialogControls.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>
#include <vector>

#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/RunGuarded.h"

namespace {

// Asks Qt's accessibility interface, not the widget's own accessibleName property, so the tests
// see the name a screen reader would be given, wherever it comes from.
QString AccessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST(DialogControls, MoveTwipsPlacesInWholePixels) {
    QWidget parent;
    QWidget child(&parent);
    // There are 15 twips to a pixel here: 1215 / 15 = 81. 247.5 / 15 = 16.5 lies exactly between
    // two pixels, so rounding half up would give 17 and fail.
    MoveTwips(&child, 120, 247.5, 1215, 375);  // 8, 16.5 -> 16 (half to even), 81, 25
    EXPECT_EQ(child.geometry(), QRect(8, 16, 81, 25));
}

TEST(DialogControls, FittedControlsAreNeverLowerThanTheirFontNeeds) {
    QWidget parent;
    QLineEdit box(&parent);
    MoveTwipsFitted(&box, 120, 240, 1500, 60);  // 4 pixels: too low for any font
    EXPECT_EQ(box.geometry().topLeft(), QPoint(8, 16));
    EXPECT_EQ(box.width(), 100);
    EXPECT_EQ(box.height(), box.sizeHint().height());
    // 1500 / 15 = 100 pixels, more than the font needs, so the height asked for stands: the size
    // hint is a lower limit, not a fixed height.
    MoveTwipsFitted(&box, 120, 240, 1500, 1500);
    EXPECT_EQ(box.height(), 100);

    QLabel caption("&Name", &parent);
    PlaceBuddyCaption(&caption, &box, 150);
    // QRect::right() is x + width - 1, hence the + 1. The gap of 150 twips is 10 pixels, so with
    // the box at x = 8 the caption ends at -2, outside the parent, which geometry allows.
    EXPECT_EQ(caption.geometry().right() + 1, box.x() - 10);
    EXPECT_EQ(caption.buddy(), &box);
    EXPECT_EQ(AccessibleName(&box), "Name");
}

// English marks its access key with "&" in the word, Chinese with a bracketed letter after it,
// "(&N)"; the name keeps neither, nor the blank before such a bracket. "&&" is a plain "&".
TEST(DialogControls, CaptionsAreReadWithoutTheirAccessKeys) {
    struct Case {
        const char* caption;  // UTF-8
        const char* name;
    };
    // Marks are read from left to right: in "&&&Both" the first two give a plain "&" and the third
    // marks the B. A "&" with nothing after it marks no key and stays.
    const Case cases[] = {
        {"", ""},
        {"&New", "New"},
        {"Save &As...", "Save As..."},
        {"Ban&k", "Bank"},
        {"Tom && Jerry", "Tom & Jerry"},
        {"&&&Both", "&Both"},
        {"Trailing &", "Trailing &"},
        {"No marks", "No marks"},
        {"新建(&N)", "新建"},
        {"打开(&O)...", "打开..."},
        {"DTMF(&D)", "DTMF"},
        {"两音(&2)", "两音"},
        {"新建（&N）", "新建"},
        {"Open (&O)...", "Open..."},
        {"新建　(&N)", "新建"},
        {"中&文", "中文"},
        {"R&&D(&R)", "R&D"},
        {"Tom (&&) Jerry", "Tom (&) Jerry"},
        {"Empty ()", "Empty ()"},
        {"Half (&", "Half (&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(CaptionWithoutAccessMarks(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name));
    }
}

TEST(DialogControls, GridsAndIconButtonsAreNamed) {
    QWidget window;
    QLabel caption("Call &list", &window);
    FlexGrid grid(5, 3, &window);
    SetBuddyCaption(&caption, &grid);
    EXPECT_EQ(AccessibleName(&grid), "Call list");

    QToolBar bar(&window);
    // With neither icon nor text, the action leaves the tool tip as the only source for the
    // button's name.
    QAction* open = bar.addAction(QIcon(), QString());
    open->setToolTip("Open");
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(open));
    ASSERT_NE(button, nullptr);
    NameByToolTip(button);
    EXPECT_EQ(AccessibleName(button), "Open");
    // NameByToolTip is not called again: the name has to follow the action's later tool tips by
    // itself.
    open->setToolTip(QString::fromUtf8("打开"));  // a language switch
    EXPECT_EQ(AccessibleName(button), QString::fromUtf8("打开"));
    open->setToolTip(QString::fromUtf8("打开(&O)..."));
    EXPECT_EQ(AccessibleName(button), QString::fromUtf8("打开..."));
    caption.setText(QString::fromUtf8("信道组(&K)"));
    SetBuddyCaption(&caption, &grid);
    EXPECT_EQ(AccessibleName(&grid), QString::fromUtf8("信道组"));
}

class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            return vbOK;
        });
    }
    // The responder captures this fixture, so it must be cleared before the fixture and its boxes
    // are destroyed.
    void TearDown() override { SetMsgBoxResponder({}); }
    std::vector<MsgBoxCall> boxes;
};

TEST_F(Guard, AnErrorShowsTheProceduresNameAndTheProgramGoesOn) {
    int reached = 0;
    EXPECT_TRUE(RunGuarded("SaveFile", [&] { ++reached; }));
    EXPECT_TRUE(boxes.empty());

    // An int is thrown too, so a guard that caught only std::exception would fail here.
    const std::vector<std::function<void()>> failures{
        [] { throw std::runtime_error("disk full"); },
        [] { throw 42; },
    };
    for (const auto& fail : failures) {
        // Emptied for each failure, so that the count of one box below belongs to this failure
        // alone.
        boxes.clear();
        EXPECT_FALSE(RunGuarded("SaveFile", [&] {
            fail();
            ++reached;
        }));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "SaveFileError");
        EXPECT_EQ(boxes[0].buttons, vbOKOnly);
    }
    // Only the first, successful call counted; a throw skips the rest of the guarded procedure.
    EXPECT_EQ(reached, 1);
}

}  // namespace
