// The scan dialog: what opening writes back, what OK stores untouched, the enabling rules and the
// revert list that follows the priority mode.

#include "settings/FrmScan.h"

#include <gtest/gtest.h>

#include "platform/DialogControls.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using Scan = DialogTest;

// Opening corrects two values in the master at once, the revert choice (third) and the tone switch
// (ninth), and Cancel does not take that back. OK then stores what the lists show, so an untouched
// value outside its list becomes the first item, unlike in the function options.
TEST_F(Scan, OpeningWritesItsCorrectionsBackAndOKStoresTheListsAsShown) {
    // Stored from 0, these channels are 2, 11 and 39. A stored priority channel of 0 means channel
    // 1, which is not kept, so OK stores 2, the first one listed.
    KeepChannels({3, 12, 40});
    const struct {
        const char* what;
        ScanData stored;
        ScanData opened;  // the master once the dialog is open, and after Cancel
        // In the last case the 77 and the 66 come through unchanged, while the priority channels
        // 99 and 255 beside them fall back to 2.
        ScanData ok;      // the master after OK without a touch
    } cases[] = {
        {"default record", ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 2})},
        {"in range", ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 39}),
         ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 39}),
         ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 39})},
        {"tone switch 2, revert not offered", ScanRecord({1, 0, 2, 5, 5, 0, 0, 0, 2, 2, 0, 2, 0, 2}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 2}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 2})},
        {"everything out of range", ScanRecord({2, 4, 9, 46, 200, 50, 255, 4, 7, 1, 77, 99, 66, 255}),
         ScanRecord({2, 4, 0, 46, 200, 50, 255, 4, 0, 1, 77, 99, 66, 255}),
         ScanRecord({0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 77, 2, 66, 2})},
    };
    for (const auto& c : cases) {
        CurData.SetData.Scan = c.stored;
        auto d = Show<FrmScan>();
        EXPECT_EQ(CurData.SetData.Scan, c.opened) << c.what;
        d->CommandCancel->click();
        EXPECT_EQ(CurData.SetData.Scan, c.opened) << c.what;

        // Stored afresh because the first opening has already corrected the master; without this,
        // OK would never meet the raw record.
        CurData.SetData.Scan = c.stored;
        d = Show<FrmScan>();
        d->CommandOK->click();
        EXPECT_EQ(CurData.SetData.Scan, c.ok) << c.what;
        EXPECT_FALSE(d->isVisible());
    }
}

TEST_F(Scan, TheDefaultRecordAsShown) {
    auto d = Show<FrmScan>();
    EXPECT_EQ(d->windowTitle(), "Scan");
    EXPECT_EQ(d->Combo1[0]->Text(), "Off");
    EXPECT_EQ(d->Combo1[1]->Text(), "Off");
    EXPECT_EQ(d->Combo1[6]->Text(), "Selected");
    EXPECT_EQ(d->Combo1[7]->Text(), "1.0");
    EXPECT_EQ(d->Combo1[9]->Text(), "0.1");
    EXPECT_EQ(d->Combo1[11]->Text(), "None");
    EXPECT_EQ(d->Combo1[12]->Text(), "50");
    // Memory channel 1 is listed by its number in both priority lists.
    EXPECT_EQ(ListItems(*d->Combo1[2]), QStringList({"1", "2"}));
    EXPECT_EQ(ListItems(*d->Combo1[4]), QStringList({"1", "2"}));
    EXPECT_EQ(d->Combo1[2]->Text(), "1");
    // These lists are never seen but still exist, and the enabling rules below apply to them as
    // well.
    for (int i : {3, 5, 11, 12}) EXPECT_TRUE(d->Combo1[i]->isHidden()) << i;
    EXPECT_TRUE(d->Combo2->isHidden());
    EXPECT_EQ(d->Combo1[3]->ListCount(), 0);
    // Scan mode 0 leaves the scan-mode list, OK and Cancel.
    for (int i = 1; i <= 12; ++i) EXPECT_FALSE(d->Combo1[i]->isEnabled()) << i;
    EXPECT_FALSE(d->Check1->isEnabled());
    EXPECT_TRUE(d->Combo1[0]->isEnabled());
    // The labels end 100 twips before their lists.
    for (int i : {0, 1, 2, 4, 6, 7, 8, 9, 10})
        EXPECT_EQ(d->Label1[i]->x() + d->Label1[i]->width() + TwipsToPixels(100), d->Combo1[i]->x()) << i;
    d->CommandCancel->click();
}

TEST_F(Scan, EnablingFollowsScanModeAndPriorityMode) {
    auto d = Show<FrmScan>();
    // Scan mode 0 disables everything else, so it has to be left before the priority mode can show
    // any effect.
    d->Combo1[0]->SetListIndex(1);
    // The priority mode works like two bits: 1 enables the lists of the first channel, 2 those of
    // the second, and 3 both.
    const struct {
        int priority;
        bool ch1;
        bool ch2;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        d->Combo1[1]->SetListIndex(c.priority);
        EXPECT_EQ(d->Combo1[2]->isEnabled(), c.ch1) << c.priority;
        EXPECT_EQ(d->Combo1[3]->isEnabled(), c.ch1) << c.priority;
        EXPECT_EQ(d->Combo1[4]->isEnabled(), c.ch2) << c.priority;
        EXPECT_EQ(d->Combo1[5]->isEnabled(), c.ch2) << c.priority;
        EXPECT_TRUE(d->Combo1[7]->isEnabled());
        EXPECT_TRUE(d->Check1->isEnabled());
    }
    d->Combo1[0]->SetListIndex(0);
    EXPECT_FALSE(d->Combo1[1]->isEnabled());
    // Disabled lists are stored by OK all the same.
    d->Combo1[9]->SetListIndex(4);
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Scan.ScanMode, 0);
    EXPECT_EQ(CurData.SetData.Scan.PriorityMode, 3);
    EXPECT_EQ(CurData.SetData.Scan.RxResumeTime, 4);
}

TEST_F(Scan, TheRevertChoiceSurvivesAPriorityChangeThatOffersIt) {
    // The third value is the revert choice, 7, counted in the full list of eight that priority
    // mode 3 offers.
    CurData.SetData.Scan = ScanRecord({1, 3, 7, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0});
    auto d = Show<FrmScan>();
    EXPECT_EQ(d->Combo1[6]->ListCount(), 8);
    EXPECT_EQ(d->Combo1[6]->Text(), "Priority CH2 + Talkback");
    // Mode 1 does not offer master item 7, so the choice falls back to "Selected".
    d->Combo1[1]->SetListIndex(1);
    EXPECT_EQ(ListItems(*d->Combo1[6]), QStringList({"Selected", "Selected + Talkback", "Priority CH1",
                                                     "Last Called", "Last Used", "Priority CH1 + Talkback"}));
    EXPECT_EQ(d->Combo1[6]->ListIndex(), 0);
    d->Combo1[6]->SetListIndex(5);  // "Priority CH1 + Talkback", master item 6
    // The choice is carried over by its master number, not by its position: position 5 of the six
    // items is master item 6, and that is the item shown among the eight.
    d->Combo1[1]->SetListIndex(3);
    EXPECT_EQ(d->Combo1[6]->Text(), "Priority CH1 + Talkback");
    d->Combo1[1]->SetListIndex(0);
    EXPECT_EQ(d->Combo1[6]->ListCount(), 4);
    // Position 3 of the four items left in mode 0 is master item 5, the number OK stores.
    d->Combo1[6]->SetListIndex(3);  // "Last Used"
    // The lists show channel numbers from 1, so "2" is stored as 1.
    d->Combo1[2]->SetText("2");
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Scan.RevertCH, 5);
    EXPECT_EQ(CurData.SetData.Scan.PriorityMode, 0);
    EXPECT_EQ(CurData.SetData.Scan.PriorityCH1, 1);
}

TEST_F(Scan, WithoutMemoryChannelsThePriorityListsStayEmpty) {
    // With no channel kept there is nothing to select, and the index is -1. OK must store 0 for
    // it: the 17 and the 9 become 0, while the 4 and the 5 next to them stay.
    KeepChannels({});
    CurData.SetData.Scan = ScanRecord({1, 3, 0, 5, 5, 0, 0, 0, 0, 2, 4, 17, 5, 9});
    auto d = Show<FrmScan>();
    EXPECT_EQ(d->Combo1[2]->ListCount(), 0);
    EXPECT_EQ(d->Combo1[4]->ListIndex(), -1);
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Scan, ScanRecord({1, 3, 0, 5, 5, 0, 0, 0, 0, 2, 4, 0, 5, 0}));
}

TEST_F(Scan, ChineseTexts) {
    // The language is chosen before loading, when the title and the list items are filled in.
    UseLanguage(2);
    auto d = LoadForm<FrmScan>();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("扫描"));
    EXPECT_EQ(d->Combo1[1]->List(3), QString::fromUtf8("优先信道1 + 优先信道2"));
}

}  // namespace
}  // namespace settingstest
