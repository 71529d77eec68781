/*
 * Runs one set of typed tests on both VbComboBox and VbListBox to pin down the list behaviour they
 * share, then tests each on its own: keyboard and drop-down picks, batches and free text for the
 * combo box, ticks for the list box. A test starts with a new, empty list and fills it. Where
 * signals matter, a connected counter keeps a running total, so a step added in the middle of a
 * test shifts the numbers expected after it.
 */
#include "platform/VbList.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <vector>

namespace {

template <typename List>
class VbLists : public ::testing::Test {
protected:
    List list;
};
using ListTypes = ::testing::Types<VbComboBox, VbListBox>;
TYPED_TEST_SUITE(VbLists, ListTypes);

TYPED_TEST(VbLists, NoSelectionAfterFillingAndClickOnlyOnChanges) {
    // The base class depends on the template parameter, so its member is found only through
    // this->.
    auto& l = this->list;
    int clicks = 0;
    QObject::connect(&l, &TypeParam::Click, [&] { ++clicks; });
    for (const char* s : {"a", "b", "c"}) l.AddItem(s);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Text(), "");
    EXPECT_EQ(l.NewIndex(), 2);
    EXPECT_EQ(clicks, 0);

    // Choosing item 1 raises the first click and choosing it again raises none. SetText("c") then
    // selects index 2 and raises the second.
    l.SetListIndex(1);
    EXPECT_EQ(l.Text(), "b");
    EXPECT_EQ(clicks, 1);
    l.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    l.SetText("c");
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);
    l.SetText("none");  // no equal item: nothing changes
    EXPECT_EQ(l.ListIndex(), 2);

    l.AddItem("first", 0);  // the selection stays on its item
    EXPECT_EQ(l.ListIndex(), 3);
    EXPECT_EQ(l.Text(), "c");
    // With "first" gone, "c" is back at index 2, which makes the next removal hit the selected
    // item.
    l.RemoveItem(0);
    EXPECT_EQ(l.Text(), "c");
    l.RemoveItem(2);  // the selected item: no selection, no click
    EXPECT_EQ(l.ListIndex(), -1);
    // This choice is the third and last click. Clear drops the selection without raising one, so
    // the total stays at 3.
    l.SetListIndex(0);
    l.Clear();
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(clicks, 3);
    l.SetListIndex(5);  // out of range on an empty list: no selection
    EXPECT_EQ(l.ListIndex(), -1);
}

TYPED_TEST(VbLists, ItemsAndItemData) {
    auto& l = this->list;
    l.AddItem("x");
    l.AddItem("y");
    l.SetItemData(1, 42);
    EXPECT_EQ(l.ItemData(1), 42);
    EXPECT_EQ(l.ItemData(0), 0);
    // An index out of range reads as 0, just like an item whose data was never set.
    EXPECT_EQ(l.ItemData(9), 0);
    l.SetList(0, "z");
    EXPECT_EQ(l.List(0), "z");
    EXPECT_EQ(l.List(-1), "");
    EXPECT_EQ(l.List(2), "");
}

TYPED_TEST(VbLists, FillListReplacesTheItemsQuietlyAndListItemsReadsThem) {
    auto& l = this->list;
    int clicks = 0;
    QObject::connect(&l, &TypeParam::Click, [&] { ++clicks; });
    l.AddItem("old");
    l.SetListIndex(0);
    FillList(l, {"a", "b"});
    EXPECT_EQ(ListItems(l), QStringList({"a", "b"}));
    EXPECT_EQ(l.ListIndex(), -1);
    FillList(l, {});
    EXPECT_TRUE(ListItems(l).isEmpty());
    // The one click comes from SetListIndex(0). Neither losing that selection nor either fill adds
    // another.
    EXPECT_EQ(clicks, 1);
}

TEST(VbComboBox, UserPickRaisesClick) {
    VbComboBox c;
    c.AddItem("a");
    c.AddItem("b");
    int clicks = 0;
    QObject::connect(&c, &VbComboBox::Click, [&] { ++clicks; });
    c.show();
    // Nothing is selected yet, so Down moves from -1 to index 0.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&c, &down);  // the keyboard picks the next item
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(VbComboBox, ManyItemsInOneStep) {
    VbComboBox c;
    int clicks = 0;
    QObject::connect(&c, &VbComboBox::Click, [&] { ++clicks; });
    c.AddItems({"a", "b", "c"});
    EXPECT_EQ(c.ListCount(), 3);
    EXPECT_EQ(c.ListIndex(), -1);  // filling chooses nothing
    EXPECT_EQ(c.NewIndex(), 2);
    c.SetListIndex(1);
    c.AddItems({"d", "e"});
    EXPECT_EQ(c.Text(), "b");  // the choice stays
    EXPECT_EQ(c.List(4), "e");
    c.AddItems({});
    EXPECT_EQ(c.NewIndex(), 4);
    EXPECT_EQ(clicks, 1);
}

TEST(VbComboBox, PickingTheChosenItemAgainRaisesClick) {
    VbComboBox c;
    c.AddItem("a");
    c.AddItem("b");
    c.SetListIndex(1);
    // Connected after SetListIndex(1), so the count holds only the picks made below.
    int clicks = 0;
    QObject::connect(&c, &VbComboBox::Click, [&] { ++clicks; });
    c.show();
    for (int pick : {1, 0}) {
        c.showPopup();
        c.view()->setCurrentIndex(c.model()->index(pick, 0));
        QTest::keyClick(c.view(), Qt::Key_Return);
        EXPECT_EQ(c.ListIndex(), pick);
    }
    EXPECT_EQ(clicks, 2) << "once for the same item, once for the other";
    emit c.activated(0);  // an activation without a drop-down (as by code) is no pick
    EXPECT_EQ(clicks, 2);
}

TEST(VbComboBox, EditableComboTakesAnyText) {
    VbComboBox c;
    c.setEditable(true);
    c.AddItem("12.5K");
    c.AddItem("25K");
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    int changes = 0;
    QObject::connect(&c, &VbComboBox::Change, [&] { ++changes; });
    // An editable combo keeps text that equals no item and reports no selection.
    c.SetText("typed");
    EXPECT_EQ(c.Text(), "typed");
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_GE(changes, 1);
    c.SetText("25K");
    EXPECT_EQ(c.ListIndex(), 1);
}

TEST(VbListBox, CheckStyleTicks) {
    VbListBox l;
    l.SetCheckStyle(true);
    for (int b = 1; b <= 9; ++b) l.AddItem(QString::number(b));
    std::vector<int> checks;
    QObject::connect(&l, &VbListBox::ItemCheck, [&](int i) { checks.push_back(i); });
    EXPECT_FALSE(l.Selected(3));
    l.SetSelected(3, true);
    EXPECT_TRUE(l.Selected(3));
    EXPECT_EQ(static_cast<int>(checks.size()), 1);
    EXPECT_EQ(checks.at(0), 3);
    // Ticking a ticked item again raises no ItemCheck, and ticks never move ListIndex.
    l.SetSelected(3, true);
    EXPECT_EQ(static_cast<int>(checks.size()), 1);
    EXPECT_EQ(l.ListIndex(), -1);
}

}  // namespace
