// Check boxes and option buttons raise Click for a change by code as for one by the user; check
// boxes have two states whatever value code gives them; option buttons of one parent exclude each
// other, also in a window that was never shown, and code can leave a group without a choice.

#include "platform/VbCheckBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QTest>

#include "common/HangLimit.h"

namespace {

TEST(VbCheckBox, ValueByCodeRaisesClickWhenItChanges) {
    struct Case {
        int start, set, value, clicks;
    };
    for (const Case c : {Case{0, 1, 1, 1}, Case{1, 1, 1, 0}, Case{1, 0, 0, 1}, Case{0, 0, 0, 0},
                         Case{0, 2, 1, 1}, Case{0, -1, 1, 1}, Case{1, 255, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.set);
        VbCheckBox box;
        box.SetValue(c.start);
        int clicks = 0;
        QObject::connect(&box, &VbCheckBox::Click, [&] { ++clicks; });
        box.SetValue(c.set);
        EXPECT_EQ(box.Value(), c.value);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_NE(box.checkState(), Qt::PartiallyChecked);
    }
}

TEST(VbCheckBox, UserClicksToggleTwoStates) {
    VbCheckBox box;
    box.setText("Beep");
    box.resize(100, 24);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, kHangLimitMs));
    int clicks = 0;
    QObject::connect(&box, &VbCheckBox::Click, [&] { ++clicks; });
    for (int value : {1, 0, 1}) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 12));
        EXPECT_EQ(box.Value(), value);
    }
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name), "Beep");
}

class OptionGroups : public ::testing::Test {
protected:
    OptionGroups() {
        for (int g = 0; g < 2; ++g) {
            frames[g] = new QGroupBox(&window);
            for (int i = 0; i < 3; ++i) {
                VbOptionButton* o = options[g][i] = new VbOptionButton(frames[g]);
                o->setGeometry(5, 5 + 25 * i, 100, 20);
                QObject::connect(o, &VbOptionButton::Click, [this, g, i] { clicks.push_back(10 * g + i); });
            }
        }
    }
    QWidget window;  // never shown unless a case shows it
    QGroupBox* frames[2];
    VbOptionButton* options[2][3];
    std::vector<int> clicks;
};

TEST_F(OptionGroups, ChoiceByCodeRaisesClickAndExcludesTheOthersOfItsFrame) {
    options[0][1]->SetValue(true);
    options[1][2]->SetValue(true);
    options[0][0]->SetValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{1, 12, 0}));
    EXPECT_TRUE(options[0][0]->Value());
    EXPECT_FALSE(options[0][1]->Value());
    EXPECT_TRUE(options[1][2]->Value()) << "another frame is another group";
    options[0][0]->SetValue(true);  // chosen already: no Click
    EXPECT_EQ(clicks.size(), 3u);

    // Code may leave a group without a choice.
    options[0][0]->SetValue(false);
    for (VbOptionButton* o : options[0]) EXPECT_FALSE(o->Value());
    EXPECT_EQ(clicks.size(), 3u);
    options[0][2]->SetValue(true);
    EXPECT_TRUE(options[0][2]->Value());
}

TEST_F(OptionGroups, UserChoiceRaisesClick) {
    window.resize(300, 200);
    frames[0]->setGeometry(0, 0, 150, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangLimitMs));
    QTest::mouseClick(options[0][2], Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(options[0][1], Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
    EXPECT_FALSE(options[0][2]->Value());
}

}  // namespace
