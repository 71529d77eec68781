// The tab control: tabs in rows, Tab and Click with the previous tab for the user and for code,
// disabled tabs the user cannot reach, and pages whose controls sit in the control's coordinates.

#include "platform/VbTabStrip.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "common/HangLimit.h"
#include "platform/DialogControls.h"

namespace {

class TabStrip : public ::testing::Test {
protected:
    TabStrip() : strip(16, 8) {
        MoveTwips(&strip, 0, 0, 7575, 3975);
        for (int i = 0; i < strip.Tabs(); ++i) strip.SetTabCaption(i, QStringLiteral("Decode %1").arg(i + 1));
        QObject::connect(&strip, &VbTabStrip::Click, [this](int previous) {
            clicks.push_back({previous, strip.Tab()});
        });
    }
    void Show() {
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip, kHangLimitMs));
    }
    QWidget* Rows() const { return strip.findChild<QWidget*>("TabRows"); }
    // The middle of tab i on the tab rows: rows of eight sharing the width, the first row on top.
    QPoint TabCentre(int i) const {
        const int rowHeight = strip.TabRowsHeight() / 2;
        const int w = strip.width() / 8;
        return QPoint((i % 8) * w + w / 2, (i / 8) * rowHeight + rowHeight / 2);
    }

    VbTabStrip strip;
    std::vector<std::pair<int, int>> clicks;  // previous tab, tab in front
};

TEST_F(TabStrip, TwoRowsOfTabsTheUserAndCodeBringToTheFront) {
    Show();
    EXPECT_EQ(strip.Tab(), 0);
    EXPECT_GT(strip.TabRowsHeight(), 2 * strip.fontMetrics().height());
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, TabCentre(11));
    EXPECT_EQ(strip.Tab(), 11);
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, TabCentre(11));  // in front already
    strip.SetTab(3);
    strip.SetTab(3);
    strip.SetTab(16);  // no such tab
    QTest::keyClick(Rows(), Qt::Key_Right);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{0, 11}, {11, 3}, {3, 4}}));
}

TEST_F(TabStrip, ADisabledTabCannotBeReachedByTheUser) {
    strip.SetTabEnabled(1, false);
    Show();
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, TabCentre(1));
    EXPECT_EQ(strip.Tab(), 0);
    QTest::keyClick(Rows(), Qt::Key_Right);
    EXPECT_EQ(strip.Tab(), 2) << "the arrow key passes over it";
    QTest::keyClick(Rows(), Qt::Key_Left);
    EXPECT_EQ(strip.Tab(), 0);
    strip.SetTab(1);
    EXPECT_EQ(strip.Tab(), 1) << "code still may";
    EXPECT_FALSE(strip.TabEnabled(1));
}

TEST_F(TabStrip, PagesHoldTheirControlsInTheControlsCoordinates) {
    auto* box = new QLineEdit(strip.Page(2));
    MoveTwips(box, 960, 960, 1200, 300);
    EXPECT_EQ(box->mapTo(&strip, QPoint(0, 0)), QPoint(TwipsToPixels(960), TwipsToPixels(960)));
    EXPECT_GE(box->y(), strip.TabRowsHeight());

    // Loaded and never shown, or on a tab behind: not visible, its own switch still on.
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isHidden());
    Show();
    EXPECT_FALSE(box->isVisible());
    strip.SetTab(2);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(strip.Page(0)->isHidden());
}

TEST_F(TabStrip, NamedByTheirCaptions) {
    strip.SetTab(5);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Rows())->text(QAccessible::Name), "Decode 6");
    EXPECT_EQ(strip.Page(7)->accessibleName(), "Decode 8");
}

}  // namespace
