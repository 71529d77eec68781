// The function-options dialog: what OK stores untouched, Cancel, the model's items, the lists that
// follow other lists, the power-on boxes, the SW and LW boxes and the hidden load of the report.

#include "settings/FrmOption.h"

#include <gtest/gtest.h>

#include <QTest>

#include "datamodel/ModBank.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using Option = DialogTest;

// The user opens the drop-down and picks the item (also the one already shown).
void UserPicks(VbComboBox* list, int index) {
    // The list's window has to be on screen before its popup can open and take the keyboard.
    list->window()->show();
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(index, 0));
    // Return in the popup is a pick even when the item is already the current one, which setting
    // the index by code could not show. PickedValuesAreStored depends on this for item 0 of lists
    // 16 and 27.
    QTest::keyClick(list->view(), Qt::Key_Return);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(list->ListIndex(), index);
}

// One character for each box, in order, with "_" for an empty box, so a gap in the text shows up
// as a position and not as a missing character.
QString Boxes(const FrmOption& d) {
    QString s;
    for (const VbTextBox* box : d.Text1) s += box->text().isEmpty() ? QStringLiteral("_") : box->text();
    return s;
}

TEST_F(Option, OKOnTheDefaultRecordNormalisesOnlyTheTexts) {
    // Copied before the dialog loads, so the first comparison proves that opening alone writes
    // nothing to the master.
    const AllData before = CurData;
    auto d = Show<FrmOption>();
    EXPECT_EQ(CurData, before);
    d->CommandOK->click();
    // Built from the old record and not from scratch, so any field that is not named here must
    // come through OK unchanged.
    AllData expected = before;
    expected.SetData.Option.PowerOnText = FixedText<12>("            ");
    expected.SWFre = FixedText<8>("18.0000");
    expected.LWFre = FixedText<8>("1.2000");
    EXPECT_EQ(CurData, expected);
}

// Three outcomes are told apart: a list nobody picked from keeps its stored number (Tot stays 99
// although "Off" is shown), a check box comes back as 0 or 1, and the two frequency texts are
// brought into range.
TEST_F(Option, OutOfRangeValuesUntouchedAreStoredBackAsTheyWere) {
    OptionData& o = CurData.SetData.Option;
    o.Tot = 99;
    o.DisplayMode1 = -3;
    o.VoxDelay = 26;
    o.MemoryGroup1 = 12;
    o.KeyLock = 2;        // a check box: ticked, stored as 1
    o.GroupSelect1 = -1;  // ticked, stored as 1
    o.BankLink[3] = 2;    // ticked, stored as 1
    o.BankLink[4] = -1;   // ticked, stored as 1
    o.InitKey = 0;
    CurData.PF1Function = 5;  // not offered on "OrviUSA"
    CurData.SubVolume = 9;
    CurData.AMDisplayMode = 2;
    CurData.AMMemoryCH = 50;  // no AM entry 50
    CurData.RadioBand = 7;
    CurData.RadioEnabled = 3;
    CurData.ScanQuick = -2;
    CurData.LWEnabled = 200;
    // Not a number: the box opens empty, and OK puts in the default 18.0000.
    CurData.SWFre = TextWithNul<8>("abc");
    // A number above the LW range: it opens as 9.0000, formatted but not yet limited, and OK cuts
    // it to 1.7100.
    CurData.LWFre = TextWithNul<8>("9");
    const AllData before = CurData;

    auto d = Show<FrmOption>();
    EXPECT_EQ(d->Combo1[16]->Text(), "Off");  // shown as the first item
    EXPECT_EQ(d->Combo1[29]->Text(), "Off");
    // With no AM entry filled, the list still offers "0". It is only shown: AMMemoryCH must still
    // be 50 after OK.
    EXPECT_EQ(d->Combo1[27]->Text(), "0");
    EXPECT_EQ(d->Check1[14]->Value(), 1);
    // Qt makes a check box tristate once it is given the partially checked state, and clicks could
    // then reach a third value. A stored 2 must not lead there.
    EXPECT_FALSE(d->Check1[14]->isTristate());
    EXPECT_EQ(d->Check3[4]->Value(), 1);
    EXPECT_EQ(d->Text3[0]->text(), "");
    EXPECT_EQ(d->Text3[1]->text(), "9.0000");
    d->CommandOK->click();

    AllData expected = before;
    OptionData& e = expected.SetData.Option;
    e.KeyLock = 1;
    e.GroupSelect1 = 1;
    e.BankLink[3] = 1;
    e.BankLink[4] = 1;
    e.PowerOnText = FixedText<12>("            ");
    // These three are ticks too: 3, -2 and 200 each come back as 1.
    expected.RadioEnabled = 1;
    expected.ScanQuick = 1;
    expected.LWEnabled = 1;
    expected.SWFre = FixedText<8>("18.0000");
    expected.LWFre = FixedText<8>("1.7100");
    EXPECT_EQ(CurData, expected);
}

// One change for each kind of control: lists, option boxes, bank boxes, a power-on box and a
// frequency box. None may reach the master before OK.
TEST_F(Option, CancelAfterChangesLeavesTheDataAsItWas) {
    const AllData before = CurData;
    auto d = Show<FrmOption>();
    d->Combo1[0]->SetListIndex(2);
    // PF1Function lies in CurData itself and not in the option record, so a working copy of that
    // record alone would not protect it.
    d->Combo1[29]->SetListIndex(3);
    d->Check1[2]->SetValue(1);
    d->Check3[0]->SetValue(0);
    d->Text1[0]->setText("Z");
    d->Text3[0]->setText("5");
    d->CommandCancel->click();
    EXPECT_EQ(CurData, before);
}

TEST_F(Option, PickedValuesAreStored) {
    CurData.RadioList[5].UseFlag = 1;
    CurData.AMList[7] = TextWithNul<8>("120.5");
    CurData.SetData.Option.Tot = 99;
    // Of the models tested, only this one offers a sixth PF1 item, so index 5 exists here, and its
    // AM lists are not hidden.
    ModelCode = "OrviUSD";
    auto d = Show<FrmOption>();
    // Picking "Off" replaces the stored 99 by 0, while the same list left alone would have kept
    // 99. A pick counts even when the shown item does not change.
    UserPicks(d->Combo1[16], 0);  // the item shown for a value the list does not offer
    UserPicks(d->Combo1[23], 25);
    // Entries 0 and 5 are in use, so "VFO" is at position 2, yet it is stored as 100. The list's
    // position is not the stored value.
    UserPicks(d->Combo1[6], 2);  // "VFO"
    UserPicks(d->Combo1[25], 7);
    UserPicks(d->Combo1[27], 0);  // "7", the only AM channel, shown for the stored 0
    UserPicks(d->Combo1[29], 5);
    d->Check1[14]->SetValue(1);
    d->Check1[9]->SetValue(1);
    d->Check3[9]->SetValue(0);
    d->CommandOK->click();
    const OptionData& o = CurData.SetData.Option;
    EXPECT_EQ(o.Tot, 0);
    EXPECT_EQ(o.VoxDelay, 25);
    EXPECT_EQ(o.RadioMemoryCH, 100);
    EXPECT_EQ(o.KeyLock, 1);
    EXPECT_EQ(o.BankLink[9], 0);
    EXPECT_EQ(CurData.SubVolume, 7);
    EXPECT_EQ(CurData.AMMemoryCH, 7);
    EXPECT_EQ(CurData.PF1Function, 5);
    EXPECT_EQ(CurData.FMEnabled, 1);
}

TEST_F(Option, ModelItemsAndListSizes) {
    const struct {
        const char* model;
        bool extras;
        bool subVolume;
        int pf1Items;
        QString pf1Item3;
    } cases[] = {
        {"OrviUSA", false, false, 5, "ALARM"},
        {"OrviUSB", true, true, 5, "FHSS"},
        {"OrviUSC", false, true, 5, "ALARM"},
        {"OrviUSD", true, true, 6, "FHSS"},
    };
    // The sub volume has its own column because "OrviUSC" has that list without the other extras.
    for (const auto& c : cases) {
        // The model is set before loading, since each new dialog takes its items from it.
        ModelCode = c.model;
        auto d = LoadForm<FrmOption>();
        for (int i = 26; i <= 28; ++i) {
            // isHidden() and not isVisible(): the children of a window that is not on screen are
            // never visible, whatever the model.
            EXPECT_EQ(d->Combo1[i]->isHidden(), !c.extras) << c.model << i;
            EXPECT_EQ(d->Label1[i]->isHidden(), !c.extras) << c.model << i;
        }
        for (int i = 8; i <= 11; ++i) EXPECT_EQ(d->Check1[i]->isHidden(), !c.extras) << c.model << i;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(d->Text3[i]->isHidden(), !c.extras) << c.model;
            EXPECT_EQ(d->Label4[i]->isHidden(), !c.extras) << c.model;
        }
        EXPECT_EQ(d->Combo1[25]->isHidden(), !c.subVolume) << c.model;
        EXPECT_EQ(d->Combo1[29]->ListCount(), c.pf1Items) << c.model;
        EXPECT_EQ(d->Combo1[29]->List(3), c.pf1Item3) << c.model;
        // Hidden for every model, though it still holds a text that the report test below reads.
        EXPECT_TRUE(d->Combo1[19]->isHidden());
        // The counts set the highest values the lists can show: 27, 10 and 25. The VoxDelay of 26
        // used above is therefore just one past the end.
        EXPECT_EQ(d->Combo1[16]->ListCount(), 28);
        EXPECT_EQ(d->Combo1[22]->ListCount(), 11);
        EXPECT_EQ(d->Combo1[23]->ListCount(), 26);
        EXPECT_EQ(d->Combo1[23]->List(25), "3.0");
    }
}

TEST_F(Option, HiddenBoxesAreStillNormalisedAndStored) {
    CurData.SWFre = TextWithNul<8>("1");
    auto d = Show<FrmOption>();  // "OrviUSA": the SW and LW boxes are hidden
    ASSERT_TRUE(d->Text3[0]->isHidden());
    // A hidden box never has the focus to lose, so OK itself must bring the text into range: 1 is
    // below the SW range and becomes 2.3000.
    d->CommandOK->click();
    EXPECT_EQ(CurData.SWFre, FixedText<8>("2.3000"));
}

TEST_F(Option, DisplayModeRearrangesTheSideLists) {
    CurData.SetData.Option.DisplayModeSub = 1;
    auto d = Show<FrmOption>();
    // Mode 0 only hides this list; the stored 1 stays and is shown again in mode 1.
    EXPECT_TRUE(d->Combo1[18]->isHidden());
    // Mode 1 sets both sides to 1 and locks their lists. The change goes into the working copy at
    // once, not at OK.
    d->Combo1[0]->SetListIndex(1);
    EXPECT_EQ(EditOptionData.DisplayMode1, 1);
    EXPECT_EQ(EditOptionData.DisplayMode2, 1);
    EXPECT_FALSE(d->Combo1[1]->isEnabled());
    EXPECT_FALSE(d->Combo1[18]->isHidden());
    EXPECT_EQ(d->Combo1[18]->ListIndex(), 1);  // keeps its stored value
    // Mode 2 frees the side lists and leaves their values at 1, but clears the sub value.
    d->Combo1[0]->SetListIndex(2);
    EXPECT_EQ(EditOptionData.DisplayMode1, 1);
    EXPECT_TRUE(d->Combo1[2]->isEnabled());
    EXPECT_EQ(EditOptionData.DisplayModeSub, 0);
    EXPECT_TRUE(d->Combo1[18]->isHidden());
    d->Combo1[0]->SetListIndex(0);
    EXPECT_EQ(EditOptionData.DisplayMode1, 0);
    EXPECT_EQ(EditOptionData.DisplayMode2, 0);
    EXPECT_EQ(EditOptionData.DisplayMode, 0);
    d->CommandCancel->click();

    // Opening on a stored mode 1 must give the same arrangement as picking it.
    CurData.SetData.Option.DisplayMode = 1;
    d = Show<FrmOption>();
    EXPECT_FALSE(d->Combo1[18]->isHidden());
    EXPECT_FALSE(d->Combo1[2]->isEnabled());
    d->CommandCancel->click();
}

TEST_F(Option, MemoryChannelListsFollowWorkModeAndBank) {
    // Channels are counted from 1 here and in the banks, but from 0 in the lists and in MemoryCH1:
    // channel 3 is item "2" and channel 12 is item "11". The lists are in channel order, whatever
    // the order given here.
    KeepChannels({12, 3, 40, 150});
    ClearAllBank();
    CurData.BankData(1, 1) = 40;
    CurData.BankData(2, 1) = 150;
    CurData.BankData(1, 2) = 12;
    CurData.SetData.Option.MemoryCH1 = 11;  // channel 12
    auto d = Show<FrmOption>();
    EXPECT_EQ(ListItems(*d->Combo1[4]), QStringList({"2", "11", "39", "149", "PL1", "PU1", "PL2", "PU2"}));
    EXPECT_EQ(d->Combo1[4]->Text(), "11");

    d->Combo1[30]->SetListIndex(1);  // "Bank", bank "1": channel 12 is not in it
    EXPECT_EQ(ListItems(*d->Combo1[4]), QStringList({"39", "149"}));
    EXPECT_EQ(d->Combo1[4]->Text(), "39");
    // The channel shown in place of the lost one is written to the working copy at once, so
    // channel 12 does not come back when every channel is offered again below.
    EXPECT_EQ(EditOptionData.MemoryCH1, 39);
    EXPECT_EQ(EditOptionData.WorkMode1, 1);
    d->Combo1[7]->SetListIndex(9);  // item "0": every memory channel
    EXPECT_EQ(ListItems(*d->Combo1[4]), QStringList({"2", "11", "39", "149"}));
    EXPECT_EQ(EditOptionData.MemoryCH1, 39);
    d->Combo1[7]->SetListIndex(4);  // bank 5 holds nothing: the side keeps its channel
    EXPECT_EQ(d->Combo1[4]->ListCount(), 0);
    EXPECT_EQ(EditOptionData.MemoryCH1, 39);
    // Side 2 is left alone.
    EXPECT_EQ(d->Combo1[5]->ListCount(), 8);
    // The last of eight items, at position 7, but stored as 203.
    d->Combo1[5]->SetText("PU2");
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Option.MemoryCH2, 203);
    EXPECT_EQ(CurData.SetData.Option.MemoryGroup1, 4);
}

TEST_F(Option, BroadcastAndAMLists) {
    CurData.RadioList[5].UseFlag = 1;
    CurData.SetData.Option.RadioMemoryCH = 100;
    CurData.AMList[3] = TextWithNul<8>("118.0");
    CurData.AMList[7] = TextWithNul<8>("120.5");
    CurData.AMMemoryCH = 7;
    auto d = LoadForm<FrmOption>();
    // The stored 100 has to find "VFO" at position 2; in the AM list the stored 7 is found at
    // position 1 in the same way.
    EXPECT_EQ(ListItems(*d->Combo1[6]), QStringList({"0", "5", "VFO"}));
    EXPECT_EQ(d->Combo1[6]->Text(), "VFO");
    EXPECT_EQ(ListItems(*d->Combo1[27]), QStringList({"3", "7"}));
    EXPECT_EQ(d->Combo1[27]->Text(), "7");
}

TEST_F(Option, PowerOnTextIsTypedBoxByBox) {
    CurData.SetData.Option.PowerOnText = TextWithNul<12>("HI YOU");
    auto d = Show<FrmOption>();
    EXPECT_EQ(Boxes(*d), "HI_YOU______");
    d->Text1[0]->setFocus();
    // Each accepted character moves the focus to the next box, so every key goes to whichever box
    // has it. A and B advance to box 2; the backslash and the tilde are refused and leave the
    // focus there.
    for (char c : {'A', 'B', '\\', '~'}) QTest::keyClick(QApplication::focusWidget(), c);
    EXPECT_EQ(Boxes(*d), "AB_YOU______");
    EXPECT_EQ(QApplication::focusWidget(), d->Text1[2]);
    // Sent as event text because the character has no ASCII key.
    QTest::sendKeyEvent(QTest::Click, d->Text1[2], Qt::Key_unknown, QString(QChar(0xE9)), Qt::NoModifier);
    EXPECT_EQ(d->Text1[2]->text(), "");  // nothing the file cannot keep in one byte as typed
    EXPECT_EQ(QApplication::focusWidget(), d->Text1[2]);
    d->Text1[3]->clear();
    d->Text1[4]->clear();
    d->Text1[5]->clear();
    d->CommandOK->click();
    // Every empty box is stored as a blank, so the text always fills its twelve places.
    EXPECT_EQ(CurData.SetData.Option.PowerOnText, FixedText<12>("AB          "));
}

TEST_F(Option, SWAndLWBoxesAreNormalisedWhenLeft) {
    // The default model hides both boxes, and a hidden box cannot take the focus.
    ModelCode = "OrviUSD";
    auto d = Show<FrmOption>();
    EXPECT_EQ(d->Text3[0]->text(), "18.0000");
    EXPECT_EQ(d->Text3[1]->text(), "1.2000");
    d->Text3[0]->setFocus();
    d->Text3[0]->setText("abc");
    // Moving the focus away is what corrects the text; setText alone does not.
    d->Text3[1]->setFocus();
    EXPECT_EQ(d->Text3[0]->text(), "18.0000");
    d->Text3[1]->setText("2");
    d->Text3[0]->setFocus();
    EXPECT_EQ(d->Text3[1]->text(), "1.7100");
    d->Text3[0]->setText("1");
    // click() does not move the focus, so box 0 has not been left yet and OK must correct its text
    // itself.
    d->CommandOK->click();
    EXPECT_EQ(CurData.SWFre, FixedText<8>("2.3000"));
    EXPECT_EQ(CurData.LWFre, FixedText<8>("1.7100"));
}

TEST_F(Option, TheReportReadsTheHiddenDialog) {
    CurData.SetData.Option.DisplayMode = 1;
    CurData.SetData.Option.DisplayModeSub = 1;
    CurData.SetData.Option.Tot = 3;
    CurData.SetData.Option.InitKey = 1;
    CurData.SetData.Option.PowerOnText = TextWithNul<12>("ORVI 1");
    const AllData before = CurData;
    auto d = LoadForm<FrmOption>();
    EXPECT_EQ(d->windowTitle(), "Function Options");
    EXPECT_EQ(d->Label2->text(), "Power-on Text");
    EXPECT_EQ(Boxes(*d), "ORVI_1______");
    EXPECT_EQ(d->Combo1[0]->ListIndex(), 1);
    // The display mode is spread over two lists, "Single" in one and "Lower" in the other.
    EXPECT_EQ(d->Combo1[0]->Text() + d->Combo1[18]->Text(), "SingleLower");
    EXPECT_EQ(d->Label1[16]->text(), "Time-out Timer");
    EXPECT_EQ(d->Combo1[16]->Text(), "3min");
    EXPECT_EQ(d->Label1[19]->text(), "Busy Lockout");
    EXPECT_EQ(d->Combo1[19]->Text(), "Off");
    EXPECT_EQ(d->Check1[2]->text(), "Initialisation Key");
    EXPECT_EQ(d->Check1[2]->Value(), 1);
    // Destroying the dialog without OK or Cancel must not write to the master either.
    d.reset();
    EXPECT_EQ(CurData, before);
}

TEST_F(Option, LabelsEndBeforeTheirControls) {
    // The right edge of a label is fixed by its control, so a wider text starts further left. Both
    // languages are measured for that reason.
    for (int language : {1, 2}) {
        UseLanguage(language);
        auto d = LoadForm<FrmOption>();
        for (int i = 0; i < kOptionListCount; ++i) {
            if (i == 18) continue;
            EXPECT_EQ(d->Label1[i]->x() + d->Label1[i]->width() + TwipsToPixels(30), d->Combo1[i]->x())
                << language << " " << i;
        }
        // The right column's labels stay clear of the left column's lists.
        for (int i : {14, 21, 29, 16, 17, 20, 22, 23, 24, 3, 6, 25, 26, 27, 28})
            EXPECT_GT(d->Label1[i]->x(), d->Combo1[1]->x() + d->Combo1[1]->width()) << language << " " << i;
    }
}

}  // namespace
}  // namespace settingstest
