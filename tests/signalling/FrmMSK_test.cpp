// The MSK dialog: the entries one at a time, the header, the ID and hop-frequency boxes, OK with
// the channels' repair, Cancel and the hidden load.

#include "signalling/FrmMSK.h"

#include <memory>

#include "datamodel/ModFunLang.h"
#include "signalling/DialogFixture.h"

namespace {

// These tests drive the MSK dialog through its own widgets and compare the result with the global
// CurData. Open gives each test a shown dialog that the fixture owns, and ShowEntry moves it
// between entries. Edits gather in EditMSKData as entries are left, and they reach Master() and
// Entry() only through OK. Each test therefore sets up the master data first, opens the dialog,
// edits, and reads the master after OK or Cancel.
class MSKDialog : public SignallingDialogTest {
protected:
    void SetUp() override {
        SignallingDialogTest::SetUp();
        ModelCode = "OrviUSD";
    }
    // The dialog is destroyed before the base fixture's own clean-up runs, so it never outlives
    // the state it was opened on.
    void TearDown() override {
        dialog.reset();
        SignallingDialogTest::TearDown();
    }
    // The fixture keeps ownership and the caller gets a plain pointer. A second call builds the
    // new dialog before the assignment destroys the old one, so pointers from the first call are
    // then dead.
    FrmMSK* Open() {
        dialog = OpenShown<FrmMSK>();
        return dialog.get();
    }
    MSKData& Master() { return CurData.MSKData; }
    MSKEntry& Entry(int n) { return Master().EntryList[static_cast<std::size_t>(n)]; }
    // The entry list's pick of entry n, as the user makes it.
    void ShowEntry(int n) { dialog->Combo1[0]->SetListIndex(n); }
    bool IDBoxes(bool individual, bool group) const {
        return dialog->Text1[0]->isEnabled() == individual && dialog->Text1[1]->isEnabled() == group;
    }

    std::unique_ptr<FrmMSK> dialog;
};

TEST_F(MSKDialog, LoadingShowsEntryZeroAndTheHeader) {
    Entry(0).Valid = 1;
    Entry(0).Name = TextWithNul<8>("BASE");
    Open();
    EXPECT_EQ(dialog->windowTitle(), GetLangText(7500));
    EXPECT_EQ(dialog->SSTab1->Tab(), 0);
    EXPECT_EQ(dialog->SSTab1->TabCaption(1), GetLangText(7503));
    EXPECT_EQ(dialog->Frame1->title(), GetLangText(7510) + " 0");
    EXPECT_EQ(dialog->Combo1[0]->ListCount(), 32);
    // The items run in hundredths from 0.01, so item i reads (i + 1) / 100: item 249 is 2.50 and
    // the default 0.40 is item 39.
    EXPECT_EQ(dialog->Combo2[0]->ListCount(), 250);
    EXPECT_EQ(dialog->Combo2[0]->List(249), "2.50");
    EXPECT_EQ(dialog->Combo2[3]->ListCount(), 241);
    EXPECT_EQ(dialog->Combo2[3]->List(0), "1.0");
    EXPECT_EQ(dialog->Combo2[1]->List(0), GetLangText(7547));
    EXPECT_EQ(dialog->Check2->Value(), 1);
    EXPECT_EQ(dialog->Text1[3]->text(), "BASE");
    EXPECT_EQ(dialog->Text2[0]->text(), "0000");
    EXPECT_EQ(dialog->Text2[2]->text(), "145");
    EXPECT_EQ(dialog->Combo2[0]->Text(), "0.40");
    EXPECT_EQ(dialog->Combo2[3]->Text(), "2.0");
    EXPECT_EQ(dialog->Text2[0]->MaxLength(), 4);  // the size of its field
    EXPECT_EQ(dialog->Text1[2]->MaxLength(), 18);
}

TEST_F(MSKDialog, IDAndHopFrequencyBoxes) {
    Open();
    dialog->SSTab1->SetTab(1);
    // Keys pass the box's key rule before the ID is padded: in "a1bf" the a becomes A and b and f
    // are dropped, leaving "A1", which is padded to "00A1" on leaving. "AAAA12" stops at the four
    // characters the box holds.
    const std::pair<const char*, const char*> ids[] = {
        {"7", "0007"}, {"", "0000"}, {"a1bf", "00A1"}, {"AAAA12", "AAAA"}};
    for (auto [typed, shown] : ids) {
        TypeInto(dialog->Text2[0], typed);
        // Typing an empty string sends no keys, so the box has to be emptied by hand or the
        // previous case's text could remain.
        if (QString(typed).isEmpty()) dialog->Text2[0]->clear();
        Leave(dialog->Text2[0]);
        EXPECT_EQ(dialog->Text2[0]->text(), QString(shown).size() < 4 ? "0" + QString(shown) : shown)
            << typed;
    }
    // With band plan 0, 299 falls back to 174, the top of the lower band, while 300 moves up to
    // 400, the bottom of the upper one. Empty text gives 145, and "1a5-0" loses its letter and
    // dash and becomes 150.
    const std::pair<const char*, const char*> hops[] = {{"100", "136"}, {"299", "174"}, {"300", "400"},
                                                        {"500", "480"}, {"", "145"},    {"1a5-0", "150"}};
    for (auto [typed, shown] : hops) {
        TypeInto(dialog->Text2[2], typed);
        if (QString(typed).isEmpty()) dialog->Text2[2]->clear();
        Leave(dialog->Text2[2]);
        EXPECT_EQ(dialog->Text2[2]->text(), shown) << typed;
    }
    TypeInto(dialog->Text2[0], "7");
    Leave(dialog->Text2[0]);
    TypeInto(dialog->Text2[1], "A1");
    // A programmatic click does not move the focus, so the second ID box still holds the raw "A1"
    // when OK stores it.
    dialog->CommandOK->click();
    EXPECT_EQ(Master().Head.SelfID.Str(), "0007");
    EXPECT_EQ(Master().Head.GroupID.Str(), "00A1");  // normalised when stored, also unleft
    // 150 is what the last case of the hop-frequency loop left in the box.
    EXPECT_EQ(Master().Head.HopFre, 150);
}

TEST_F(MSKDialog, EntriesLeftAreKeptInTheWorkingCopy) {
    Open();
    ShowEntry(3);
    dialog->Check2->SetValue(1);
    dialog->Text1[3]->setText("THREE");
    // Moving the list is what stores entry 3 in the working copy; there is no separate save step.
    ShowEntry(7);
    EXPECT_EQ(dialog->Frame1->title(), GetLangText(7510) + " 7");
    EXPECT_EQ(dialog->Text1[3]->text(), "");
    dialog->Check2->SetValue(1);
    dialog->Text1[0]->setText("12");
    ShowEntry(3);
    EXPECT_EQ(dialog->Text1[3]->text(), "THREE");
    // The working copy already holds the padded form: "12" became "0012" when entry 7 was left,
    // before any OK.
    EXPECT_EQ(EditMSKData.EntryList[7].IndividualID.Str(), "0012");
    dialog->CommandCancel->click();
    EXPECT_EQ(Entry(3).Valid, 0);
    EXPECT_EQ(Entry(7).Valid, 0);

    Open();
    ShowEntry(3);
    dialog->Check2->SetValue(1);
    dialog->Text1[3]->setText("THREE");
    ShowEntry(7);
    dialog->Check2->SetValue(1);
    dialog->Text1[2]->setText("123456789012345678");
    // Entry 7 is still on show here, so OK has to store the current entry as well as those already
    // left.
    dialog->CommandOK->click();
    EXPECT_EQ(Entry(3).Valid, 1);
    // The eight-character field holds the five letters, a NUL and two blanks. The 18-character
    // info code below fills its field, so it has no NUL.
    EXPECT_EQ(Entry(3).Name.Str(), std::string("THREE\0  ", 8));
    EXPECT_EQ(Entry(7).Valid, 1);
    EXPECT_EQ(Entry(7).InfoCode.Str(), "123456789012345678");
}

TEST_F(MSKDialog, CallTypesAndTheIDBoxes) {
    // The second value is the call type: 2 for entry 1 and 3 for entry 2.
    Entry(1) =
        MSKEntry{1, 2, FixedText<4>("0000"), FixedText<4>("0000"), 0, TextWithNul<18>(), TextWithNul<8>()};
    Entry(2) =
        MSKEntry{1, 3, FixedText<4>("0000"), FixedText<4>("0000"), 0, TextWithNul<18>(), TextWithNul<8>()};
    Entry(0).Valid = 1;  // call type 0
    Open();
    EXPECT_TRUE(IDBoxes(true, true));
    ShowEntry(1);
    EXPECT_TRUE(IDBoxes(false, false));
    // Call type 3 has no rule of its own for the ID boxes, so they stay as the entry shown before
    // left them. Entry 2 is reached once from type 2 and once from type 0 to show both outcomes.
    ShowEntry(2);  // type 3 after type 2
    EXPECT_TRUE(IDBoxes(false, false));
    ShowEntry(0);
    ShowEntry(2);  // type 3 after type 0
    EXPECT_TRUE(IDBoxes(true, true));
    ShowEntry(1);
    dialog->Combo1[1]->SetListIndex(3);  // 2 to 3 while valid
    EXPECT_TRUE(IDBoxes(false, false));
    dialog->Combo1[1]->SetListIndex(1);
    EXPECT_TRUE(IDBoxes(false, true));
    // Clearing the valid box overrides the call type: type 1 alone would leave the group box
    // enabled.
    dialog->Check2->SetValue(0);
    EXPECT_TRUE(IDBoxes(false, false));
    EXPECT_FALSE(dialog->Text1[3]->isEnabled());
    EXPECT_FALSE(dialog->Combo1[1]->isEnabled());
}

TEST_F(MSKDialog, ValuesWithoutItemsAndKeptIndices) {
    // None of these values has an item in its list. The two times are shown as the first item and
    // stored as that item, 1 and 10, whereas the index fields are shown as item 0 but keep their
    // old value until the user picks something.
    Master().Head.PreSendDelay = 0;
    Master().Head.AutoResetTime = 5;
    Master().Head.PttIdMode = 9;
    Master().Head.DecodeResponse = -1;
    Entry(0).Valid = 2;
    Entry(0).CallType = 7;
    Open();
    EXPECT_EQ(dialog->Combo2[0]->Text(), "0.01");
    EXPECT_EQ(dialog->Combo2[3]->Text(), "1.0");
    EXPECT_EQ(dialog->Combo2[1]->ListIndex(), 0);
    EXPECT_EQ(dialog->Check2->Value(), 1);
    EXPECT_EQ(dialog->Combo1[1]->ListIndex(), 0);
    dialog->CommandOK->click();
    EXPECT_EQ(Master().Head.PreSendDelay, 1);
    EXPECT_EQ(Master().Head.AutoResetTime, 10);
    EXPECT_EQ(Master().Head.PttIdMode, 9);
    EXPECT_EQ(Master().Head.DecodeResponse, -1);
    EXPECT_EQ(Entry(0).Valid, 1);
    EXPECT_EQ(Entry(0).CallType, 7);

    // A real pick replaces the kept 9 and 7, which the first OK had written back unchanged.
    Open();
    dialog->Combo2[1]->SetListIndex(2);
    dialog->Combo1[1]->SetListIndex(1);
    dialog->CommandOK->click();
    EXPECT_EQ(Master().Head.PttIdMode, 2);
    EXPECT_EQ(Entry(0).CallType, 1);
}

TEST_F(MSKDialog, OKRepairsTheChannelsMSKReferences) {
    CurData.CHCount = 0;
    for (int n : {1, 2}) {
        FreData& ch = UFreData[static_cast<std::size_t>(CurData.CHCount++)];
        ch = NewFreDataRecord(static_cast<int16_t>(n));
        ch.UseFlag = 1;
        ch.FreRx = "043512500";
        ch.OptSig = 4;
        ch.MSKNo = 5;
    }
    // Both channels name entry 5, but only the first still has the signalling value 4, so only
    // that one may be repaired.
    UFreData[1].OptSig = 0;
    Entry(5).Valid = 1;
    Entry(9).Valid = 1;
    Open();
    ShowEntry(5);
    dialog->Check2->SetValue(0);
    dialog->CommandOK->click();
    // Entry 5 is no longer valid, and 9 is the one valid entry left to point to.
    EXPECT_EQ(UFreData[0].MSKNo, 9);
    EXPECT_EQ(UFreData[1].MSKNo, 5);  // not MSK: left alone
    EXPECT_EQ(redraws, 1);

    Open();
    ShowEntry(9);
    dialog->Check2->SetValue(0);
    dialog->CommandOK->click();
    // With no valid entry left, the reference falls back to 0.
    EXPECT_EQ(UFreData[0].MSKNo, 0);
}

TEST_F(MSKDialog, CancelAndTheHiddenLoadChangeNoMasterData) {
    // A delay of 0 is shown as "0.01" and would be stored as 1, so an unwanted store during
    // loading would show up in the comparison with the copy.
    Master().Head.PreSendDelay = 0;
    SetFileDataByData();
    const MSKData before = Master();
    Open();
    dialog->Text2[0]->setText("12");
    dialog->Check2->SetValue(1);
    dialog->CommandCancel->click();
    EXPECT_EQ(Master(), before);
    EXPECT_EQ(redraws, 0);
    // This dialog is loaded but not shown, then destroyed without OK or Cancel. Its boxes are
    // filled, yet the master data must stay equal.
    auto hidden = LoadForm<FrmMSK>();
    EXPECT_EQ(hidden->Combo2[0]->Text(), "0.01");
    hidden.reset();
    EXPECT_EQ(Master(), before);
    EXPECT_FALSE(IsDataModified());
}

}  // namespace
