// The main window opens the five-tone dialog from its menu item and its tree node; OK redraws the
// channel list with the repaired five-tone entries.

#include <gtest/gtest.h>

#include "common/ModalDriver.h"
#include "fivetone/Frm5Tone.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

using FiveToneMenu = MainWindowTest;

TEST_F(FiveToneMenu, MenuItemAndTreeNodeOpenTheDialog) {
    Open();
    EXPECT_TRUE(RunModal<Frm5Tone>([this] { window->MnuView5Tone->trigger(); },
                                   [](Frm5Tone* d) { d->CommandCancel->click(); }));
    QTreeWidgetItem* root = window->tvTreeView->topLevelItem(0);
    QTreeWidgetItem* node = nullptr;
    // The node is looked up by its key among the root's direct children, so its position in the
    // tree can change without breaking the test.
    for (int i = 0; i < root->childCount(); ++i)
        if (frmMain::NodeKey(root->child(i)) == "N7") node = root->child(i);
    // Ends the test when no child has the key, so that the click below never gets a null node.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(RunModal<Frm5Tone>([&] { window->tvTreeView_NodeClick(node); },
                                   [](Frm5Tone* d) { d->CommandCancel->click(); }));
}

TEST_F(FiveToneMenu, OkRedrawsTheChannelList) {
    CurData.SetData.Tone5.SelfID = TextWithNul<6>("12345");
    // Slot 2 gets a code whose CodeLen matches its three characters, while the channel points at
    // slot 7; OK is expected to move Tone5No from 7 to 2.
    Tone5Code& entry = CurData.SetData.Tone5.CodeList[2];
    entry.EmptyFlag = 0;
    entry.Code = "123";
    entry.CodeLen = 3;
    UFreData[0].OptSig = 3;
    UFreData[0].Tone5No = 7;  // an empty entry
    const int16_t ch = UFreData[0].CHNo;
    Open();
    // Calls RowOf anew each time, so one check serves both before and after OK.
    const auto shows = [this, ch](const QString& text) {
        for (const QString& cell : RowOf(0, ch))
            if (cell == text) return true;
        return false;
    };
    // The 7 still shows here, so opening the window alone does not change the entry.
    EXPECT_TRUE(shows("5tone 7"));
    EXPECT_TRUE(RunModal<Frm5Tone>([this] { window->MnuView5Tone->trigger(); },
                                   [](Frm5Tone* d) { d->CommandOK->click(); }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(UFreData[0].Tone5No, 2);
    EXPECT_TRUE(shows("5tone 2"));
}

}  // namespace
}  // namespace mainwindowtest
