// The emergency-alarm dialog: what OK stores untouched, Cancel, the enabling rules, the ID code
// lists and the hidden load the printed report makes.

#include "settings/FrmAlert.h"

#include <gtest/gtest.h>

#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using Alert = DialogTest;

// A value missing from its list is shown as the list's first entry or the field's default, and OK
// stores what is shown. Cancel leaves even an out-of-range record as it was.
TEST_F(Alert, OKStoresTheListsAsShownAndCancelStoresNothing) {
    // The channel list offers these three, and the record counts from 0: channel 40 is stored as
    // 39. A stored 0 or 200 is not in the list, so OK stores 2, the first channel kept.
    KeepChannels({3, 12, 40});
    // A DTMF code is offered once it has a length, so the list holds positions 5 and 8. A stored 0
    // becomes 5, while 8 is kept.
    CurData.SetData.DTMF.CodeList[5].CodeLen = 2;
    CurData.SetData.DTMF.CodeList[8].CodeLen = 2;
    // With no five-tone entry in use the ID list is empty, and OK stores 0 whatever the code was,
    // as for the stored 33.
    for (Tone5Code& c : CurData.SetData.Tone5.CodeList) c.EmptyFlag = 1;
    // The limits differ by field: a pre-alert time of 254 is kept but 255 falls back to 1, a lone
    // working time of 3 becomes 5, and the three alarm times turn 0 into 1. A cycle of 17 is in
    // range and stays even in the record that is otherwise out of range.
    const struct {
        const char* what;
        AlertData stored;
        AlertData ok;
    } cases[] = {
        {"default record", AlertRecord({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 5})},
        {"in range", AlertRecord({3, 1, 8, 255, 7, 1, 1, 39, 255, 1, 254, 255}),
         AlertRecord({3, 1, 8, 255, 7, 1, 1, 39, 255, 1, 254, 255})},
        {"DTMF code not set", AlertRecord({1, 1, 0, 9, 9, 9, 0, 11, 3, 0, 20, 20}),
         AlertRecord({1, 1, 5, 9, 9, 9, 0, 11, 3, 0, 20, 20})},
        {"no five-tone entry in use", AlertRecord({1, 2, 33, 9, 9, 9, 0, 11, 3, 0, 20, 20}),
         AlertRecord({1, 2, 0, 9, 9, 9, 0, 11, 3, 0, 20, 20})},
        {"out of range", AlertRecord({4, 3, 9, 0, 0, 0, 2, 200, 17, 9, 255, 3}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 2, 17, 0, 1, 5})},
    };
    for (const auto& c : cases) {
        CurData.SetData.Alert = c.stored;
        auto d = Show<FrmAlert>();
        // Repairs are made in the controls alone; showing the dialog must not write them to the
        // record before OK.
        EXPECT_EQ(CurData.SetData.Alert, c.stored) << c.what;
        d->CommandCancel->click();
        EXPECT_EQ(CurData.SetData.Alert, c.stored) << c.what;
        d = Show<FrmAlert>();
        d->CommandOK->click();
        EXPECT_EQ(CurData.SetData.Alert, c.ok) << c.what;
    }
}

TEST_F(Alert, TheDefaultRecordAsShownAndAsTheReportReadsIt) {
    const AllData before = CurData;
    auto d = LoadForm<FrmAlert>();  // loaded without being shown
    EXPECT_EQ(CurData, before);
    EXPECT_EQ(d->windowTitle(), "Emergency Alarm");
    const std::vector<std::pair<QString, QString>> rows{
        {"Alarm Mode", "Local Alarm"},
        {"ID Code Type", "None"},
        {"ID Code", ""},
        {"Alarm Time[s]", "1"},
        {"TX Time[s]", "1"},
        {"RX Time[s]", "1"},
        {"Channel Select", "Assigned Channel"},
        {"Emergency Bank", ""},
        {"Emergency Channel", "0"},
        {"Cycle", "Continuous"},
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d->Label1[i]->text(), rows[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(d->Combo1[i]->Text(), rows[static_cast<std::size_t>(i)].second) << i;
    }
    EXPECT_EQ(d->Frame1->title(), "Lone Working");
    EXPECT_EQ(d->Check1->text(), "Automatic Detection");
    EXPECT_EQ(d->Check1->Value(), 0);
    EXPECT_EQ(d->Label2[0]->text(), "Pre-alert Time[s]");
    EXPECT_EQ(d->Combo2[0]->Text(), "1");
    EXPECT_EQ(d->Combo2[1]->Text(), "5");
    EXPECT_TRUE(d->Frame1->isHidden());
    EXPECT_TRUE(d->Combo1[7]->isHidden());
    EXPECT_EQ(d->Combo1[7]->ListCount(), 0);
    // Channels are listed by their number from 0, so "0" is memory channel 1.
    EXPECT_EQ(ListItems(*d->Combo1[8]), QStringList({"0", "1"}));
    // Entry 0 is "Continuous" and the others are the counts 1 to 255, so the list position equals
    // the stored value.
    EXPECT_EQ(d->Combo1[9]->ListCount(), 256);
    d.reset();
    // Compared again after the form is destroyed, since closing it without OK must not store the
    // values it replaced on screen.
    EXPECT_EQ(CurData, before);
}

// The report reads its texts from a form that is loaded but not shown, so the replacements must
// already be made on loading. Here the TX time 0 reads "1", the pre-alert time 255 reads "1" and
// the lone working time 3 reads "5", while the record keeps its own values.
TEST_F(Alert, TheHiddenLoadShowsOutOfRangeValuesAsTheShownDialogDoes) {
    CurData.SetData.Alert = AlertRecord({1, 0, 0, 30, 0, 7, 1, 1, 5, 3, 255, 3});
    const AlertData stored = CurData.SetData.Alert;
    auto d = LoadForm<FrmAlert>();
    EXPECT_EQ(d->Combo1[0]->Text(), "Call + Alarm");
    EXPECT_EQ(d->Combo1[3]->Text(), "30");
    EXPECT_EQ(d->Combo1[4]->Text(), "1");
    EXPECT_EQ(d->Combo1[6]->Text(), "Current Channel");
    EXPECT_EQ(d->Combo1[8]->Text(), "1");
    EXPECT_EQ(d->Combo1[9]->Text(), "5");
    EXPECT_EQ(d->Check1->Value(), 0);
    EXPECT_EQ(d->Combo2[0]->Text(), "1");
    EXPECT_EQ(d->Combo2[1]->Text(), "5");
    d.reset();
    EXPECT_EQ(CurData.SetData.Alert, stored);
}

TEST_F(Alert, EnablingFollowsAlarmModeChannelSelectAndLoneWorking) {
    CurData.SetData.Alert = AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 5});
    auto d = Show<FrmAlert>();
    // Returns the states in the order asked for, so the alarm time, list 3, comes first in the
    // comparisons below. It is enabled in mode 0 alone; the ID code and TX/RX time lists are
    // enabled in the other three modes.
    const auto enabled = [&](std::initializer_list<int> lists) {
        std::vector<bool> v;
        for (int i : lists) v.push_back(d->Combo1[i]->isEnabled());
        return v;
    };
    EXPECT_EQ(enabled({3, 1, 2, 4, 5}), (std::vector<bool>{true, false, false, false, false}));
    for (int mode : {1, 2, 3}) {
        d->Combo1[0]->SetListIndex(mode);
        EXPECT_EQ(enabled({3, 1, 2, 4, 5}), (std::vector<bool>{false, true, true, true, true})) << mode;
    }
    EXPECT_EQ(enabled({7, 8}), (std::vector<bool>{true, true}));
    d->Combo1[6]->SetListIndex(1);
    EXPECT_EQ(enabled({7, 8}), (std::vector<bool>{false, false}));
    // The record starts with automatic detection on, so the lone working times are enabled until
    // the box is cleared below.
    EXPECT_TRUE(d->Combo2[0]->isEnabled());
    d->Check1->SetValue(0);
    EXPECT_FALSE(d->Combo2[1]->isEnabled());
    d->Combo1[8]->SetText("1");  // memory channel 2, stored though the list is disabled
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Alert.AlertCH, 1);
    EXPECT_EQ(CurData.SetData.Alert.CHSelect, 1);
    EXPECT_EQ(CurData.SetData.Alert.LoneWorkAuto, 0);
}

TEST_F(Alert, IDCodeListsFollowTheType) {
    CurData.SetData.DTMF.CodeList[2].CodeLen = 4;
    CurData.SetData.DTMF.CodeList[5].CodeLen = 4;
    for (Tone5Code& c : CurData.SetData.Tone5.CodeList) c.EmptyFlag = 1;
    CurData.SetData.Tone5.CodeList[10].EmptyFlag = 0;
    CurData.SetData.Tone5.CodeList[42].EmptyFlag = 0;
    CurData.SetData.Alert = AlertRecord({1, 1, 5, 1, 1, 1, 0, 0, 0, 0, 1, 5});
    auto d = Show<FrmAlert>();
    // DTMF codes are listed by name counted from 1, so positions 2 and 5 read M3 and M6. The
    // five-tone entries further down are listed by their position itself, 10 and 42.
    EXPECT_EQ(ListItems(*d->Combo1[2]), QStringList({"M3", "M6"}));
    EXPECT_EQ(d->Combo1[2]->Text(), "M6");
    // The stored code 5 is not among the five-tone entries, so the new list starts at its first
    // one, 10.
    d->Combo1[1]->SetListIndex(2);
    EXPECT_EQ(ListItems(*d->Combo1[2]), QStringList({"10", "42"}));
    EXPECT_EQ(d->Combo1[2]->Text(), "10");
    d->Combo1[2]->SetText("42");
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Alert.IDCodeType, 2);
    // The entry's number is stored, not its place in the list, which would be 1.
    EXPECT_EQ(CurData.SetData.Alert.IDCode, 42);

    d = Show<FrmAlert>();
    EXPECT_EQ(d->Combo1[2]->Text(), "42");
    d->Combo1[1]->SetListIndex(0);
    EXPECT_EQ(d->Combo1[2]->ListCount(), 0);
    d->CommandOK->click();
    EXPECT_EQ(CurData.SetData.Alert.IDCodeType, 0);
    // Type "None" empties the ID list, and OK then resets the code to 0 so that the earlier 42
    // does not stay in the record.
    EXPECT_EQ(CurData.SetData.Alert.IDCode, 0);
}

TEST_F(Alert, ChineseTexts) {
    UseLanguage(2);
    auto d = LoadForm<FrmAlert>();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("紧急报警"));
    EXPECT_EQ(d->Combo1[1]->List(0), QString::fromUtf8("无"));
    EXPECT_EQ(d->Label2[1]->text(), QString::fromUtf8("单人作业时间[秒]"));
}

}  // namespace
}  // namespace settingstest
