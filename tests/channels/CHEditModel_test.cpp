// The channel dialog's controls without widgets: loading a channel, the lists and the rules that
// tie the controls together, and what OK stores.

#include "channels/CHEditModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModPubFun.h"

namespace channeltest {
namespace {

// Indices of the dialog's lists, as the tests name them.
constexpr int kStep = 0, kPower = 2, kSignal = 4, kDeType = 5, kDTMFPttID = 7, kTone5PttID = 8, kSqlMode = 9,
              kEnType = 10, kSqlModes = 11, kAddDisplay = 12, kBusyLock = 13, kSqlLevel = 15, kTone2Dec = 16;

// Fixture over the global masters CurData and UFreData. A test fills them with records, opens a
// model with Open, acts on the model's controls as the dialog would, and reads the outcome back
// through Ch or from CurData. Since the masters are shared, a loop that builds a new setup for
// each case has to call Reset first.
class CHEditTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        UseLanguage(1);
        // ModelCode is global and decides whether the signalling list offers MSK. The cases that
        // store OptSig 4 as a value without an item depend on this model having only four items.
        ModelCode = "OrviUSA";
        Reset();
    }
    // Empty masters with no signalling entry in use.
    static void Reset() {
        // Called from SetUp and again inside the table loops, so that channels, bank slots and
        // code entries of one case cannot reach the next.
        CurData = AllData{};
        UFreData = ChannelTable{};
        // A cleared EmptyFlag means the entry is in use, so zeroed data alone would fill the
        // two-tone and five-tone lists with entries. The decode and MSK lists use Valid, where
        // zero already means not in use, and need no such step.
        for (auto& e : CurData.SetData.Tone2.CodeList) e.EmptyFlag = 1;
        for (auto& e : CurData.SetData.Tone5.CodeList) e.EmptyFlag = 1;
    }
    void TearDown() override {
        // TheListsOfTheDialog walks through other models, and the global would keep the last one
        // after the test.
        ModelCode = "OrviUSA";
        DataModelTest::TearDown();
    }

    // A channel on 145 MHz, simplex.
    static FreData& Vhf(int16_t n) { return Put(n, "014500000"); }

    // Loads the channel from the masters as they are at this moment, so records, banks and code
    // lists have to be set up before the call.
    static std::unique_ptr<CHEditModel> Open(int16_t n) {
        auto m = std::make_unique<CHEditModel>();
        EXPECT_TRUE(m->Load(n)) << n;
        return m;
    }
    // Looks the channel up by number each time, because its place in the table is not its number:
    // in NewChannels channel 45 ends up at index 1.
    static const FreData& Ch(int16_t n) {
        const int16_t i = GetCHIndexByNum(n);
        EXPECT_GE(i, 0) << "channel " << n;
        // EXPECT_GE does not stop the test, so a missing channel reads record 0 after the reported
        // failure instead of indexing with a negative number.
        return UFreData[std::max<int16_t>(i, 0)];
    }
    // The squelch modes the visible list offers, as positions in the list of all five.
    static std::vector<int> Modes(const CHEditModel& m) {
        std::vector<int> v;
        // The visible list holds only the modes on offer, so a position in it is not a mode. With
        // modes 0 and 2 offered, position 1 is mode 2; looking its text up in the full list gives
        // the mode itself.
        for (const QString& t : m.Combo1[kSqlMode].items) v.push_back(m.Combo1[kSqlModes].Find(t));
        return v;
    }

    TempProgramFolder folder;
};

// ---- Loading ---------------------------------------------------------------------------------

TEST_F(CHEditTest, LoadShowsTheRecord) {
    FreData& r = Vhf(12);
    // Frequencies are nine digits in units of 10 Hz, so this is 0.6 MHz. Direction 1 subtracts it,
    // which gives the transmit box 145.00000 - 0.60000 = 144.40000.
    r.FreOffset = FixedText<9>("000060000");
    r.OffsetDir = 1;
    SetFixedText(r.CHName, "AB C");
    r.Step = 4;
    r.WN = 1;
    r.Power = 1;
    r.De_CTC_Type = 1;
    // Positions 0 to 50 are the fixed tones from 62.5 to 254.1, and 51 is the custom tone, whose
    // value comes from CustomCTCSS in tenths: 885 shows as 88.5.
    r.De_CTCSS = 51;
    r.En_CTC_Type = 2;
    // The CDCSS list is ordered by value and shown as three octal digits: 19 = 2 * 8 + 3 gives
    // "023".
    r.En_CDCSS = 19;
    r.En_CDCSS_Inv = 1;
    r.CustomCTCSS = 885;
    r.BusyLock = 2;
    r.SqlLevel = 7;
    r.AddDisplay = 5;
    r.TxForbid = 1;
    r.ScanSkip = 1;
    SetFixedText(r.PttIDCode, "123");
    // BankData takes the slot first and the bank second, both counted from 1. Channel 12 is
    // therefore in banks 1 and 3, which are ticks 0 and 2.
    CurData.BankData(4, 1) = 12;
    CurData.BankData(1, 3) = 12;

    const auto m = Open(12);
    EXPECT_EQ(m->Text1[0].text, "145.00000");
    EXPECT_EQ(m->Text1[10].text, "144.40000");
    EXPECT_EQ(m->Text1[1].text, "0.60000");
    EXPECT_EQ(m->Combo2.index, 1);
    // The space inside the name is a character with its own box, while the unused places at the
    // end show as empty boxes.
    const QStringList name{"A", "B", " ", "C", "", ""};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(m->Text1[2 + k].text, name[k]) << k;
    EXPECT_EQ(m->Combo1[kStep].Text(), "12.5K");
    EXPECT_EQ(m->Combo1[1].Text(), "12.5KHz");
    EXPECT_EQ(m->Combo1[kPower].index, 1);
    // Combo3 holds decode CTCSS, encode CTCSS, decode CDCSS and encode CDCSS in that order. The
    // tone type of each direction picks which of its two lists is visible.
    EXPECT_TRUE(m->Combo3[0].visible);
    EXPECT_EQ(m->Combo3[0].Text(), GetLangText(4031));  // the custom tone
    EXPECT_FALSE(m->Combo3[2].visible);
    EXPECT_TRUE(m->Combo3[3].visible);
    EXPECT_EQ(m->Combo3[3].Text(), "023");
    // An invert box belongs to CDCSS only. Decode uses CTCSS here, so its box is hidden, and only
    // the encode box shows.
    EXPECT_FALSE(m->Check2[0].visible);
    EXPECT_TRUE(m->Check2[1].visible);
    EXPECT_EQ(m->Check2[1].value, 1);
    EXPECT_EQ(m->Text3.text, "88.5");
    EXPECT_EQ(m->Combo1[kBusyLock].index, 2);
    EXPECT_EQ(m->Combo1[kSqlLevel].Text(), "7");
    EXPECT_EQ(m->Combo1[kAddDisplay].index, 4);  // no item for 3
    EXPECT_EQ(m->Check1.value, 1);
    EXPECT_EQ(m->Check6.value, 1);
    EXPECT_EQ(m->Text2.text, "123");
    EXPECT_EQ(m->ListBank.ticks, (std::array<int16_t, 9>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m->ListBank.visible);
    EXPECT_TRUE(m->Text1[2].visible);
}

// The default banks in these cases fit twenty channels to a bank: (45 - 1) / 20 + 1 = 3 and (180 -
// 1) / 20 + 1 = 9. Channel 181 lies past the ninth bank, so it gets no tick although the bank list
// is still shown.
TEST_F(CHEditTest, ChannelWithoutRecordShowsAFreshOneInItsDefaultBank) {
    Vhf(1);
    const struct {
        int16_t n;
        int bank;  // ticked bank, 0 for none
        bool banks, name;
    } cases[] = {
        {45, 3, true, true},   {180, 9, true, true},   {181, 0, true, true},
        {202, 0, false, true}, {205, 0, false, false}, {206, 0, false, false},
    };
    for (const auto& c : cases) {
        const auto m = Open(c.n);
        std::array<int16_t, 9> ticks{};
        if (c.bank > 0) ticks[c.bank - 1] = 1;
        EXPECT_EQ(m->ListBank.ticks, ticks) << c.n;
        EXPECT_EQ(m->ListBank.visible, c.banks) << c.n;
        EXPECT_EQ(m->Text1[2].visible, c.name) << c.n;
        EXPECT_EQ(m->Text1[0].text, "") << c.n;
        EXPECT_EQ(m->Text3.text, "151.1") << c.n;
        EXPECT_EQ(m->Combo1[kSqlLevel].Text(), "3") << c.n;
        // Without a receive frequency the other controls are locked, but the receive box has to
        // stay open, or a new channel could never be given one.
        EXPECT_FALSE(m->Combo1[0].enabled) << c.n;
        EXPECT_TRUE(m->Text1[0].enabled) << c.n;
    }
    // The masters stay as they were: only OK writes them.
    EXPECT_EQ(CurData.BankData, BankTable{});
    // Six loads of channels without a record have added none to the table.
    EXPECT_EQ(CurData.CHCount, 1);
}

TEST_F(CHEditTest, LoadingChangesNoMasterData) {
    // Power 3 has no item in the list, so Load corrects it to 0. The correction may reach the
    // model's own copy but not the master record, which the comparison below would reveal.
    for (int16_t n : {1, 2, 201, 206}) Vhf(n).Power = 3;
    CurData.BankData(1, 1) = 1;
    const AllData data = CurData;
    const ChannelTable table = UFreData;
    // Channels 3, 150 and 204 have no record, so both the path that copies a stored record and the
    // one that starts a fresh one are covered.
    for (int16_t n : {1, 2, 3, 150, 201, 204, 206}) {
        CHEditModel m;
        m.Load(n);
    }
    EXPECT_TRUE(CurData == data);
    EXPECT_TRUE(UFreData == table);
}

TEST_F(CHEditTest, NumbersOutsideTheChannelsOpenNothing) {
    Vhf(1);
    const AllData data = CurData;
    // 206 is the highest channel, so 207 is the first number past it; 32767 is the largest value
    // the parameter can hold.
    for (int16_t n : {0, -1, 207, 32767}) {
        CHEditModel m;
        EXPECT_FALSE(m.Load(n)) << n;
        EXPECT_FALSE(m.HasChannel());
        // The lists are there for a caller that reads them.
        EXPECT_EQ(m.Combo1[kStep].items.size(), 9);
        EXPECT_EQ(m.Combo2.items.size(), 3);
        // Even with a frequency typed in, OK on a model that loaded no channel has to close
        // without writing anything.
        m.Text1[0].text = "145";
        EXPECT_EQ(m.CommandOK_Click(), CHEditOutcome::Close);
    }
    EXPECT_TRUE(CurData == data);
    EXPECT_EQ(CurData.CHCount, 1);
}

TEST_F(CHEditTest, TheListsOfTheDialog) {
    // Decode entries are shown counted from 1, so entries 0 and 2 appear as "1" and "3". The call
    // lists show the index unchanged: entry 4 appears as "4".
    CurData.SetData.Tone2.DecodeList[0].Valid = 1;
    CurData.SetData.Tone2.DecodeList[2].Valid = 1;
    CurData.SetData.Tone2.CodeList[4].EmptyFlag = 0;
    CurData.SetData.Tone5.CodeList[99].EmptyFlag = 0;
    CurData.MSKData.EntryList[31].Valid = 1;
    Vhf(1);
    for (const char* model : {"OrviUSA", "OrviUSB", "OrviUSC", "OrviUSD"}) {
        ModelCode = model;
        const auto m = Open(1);
        // Only this model adds MSK, as a fifth item at position 4; on the others the list ends
        // with 5Tone at position 3.
        const bool msk = ModelCode == "OrviUSD";
        EXPECT_EQ(m->Combo1[kSignal].items.size(), msk ? 5 : 4) << model;
        EXPECT_EQ(m->Combo1[kSignal].items.last(), msk ? "MSK" : "5Tone") << model;
        EXPECT_EQ(m->Combo1[kTone2Dec].items, (QStringList{"1", "3"}));
        EXPECT_EQ(m->Combo4[0].items.size(), 16);
        EXPECT_EQ(m->Combo4[1].items, QStringList{"4"});
        EXPECT_EQ(m->Combo4[2].items, QStringList{"99"});
        EXPECT_EQ(m->Combo4[3].items, QStringList{"31"});
        EXPECT_EQ(m->Combo3[0].items.size(), 52);
        EXPECT_EQ(m->Combo3[0].items[0], "62.5");
        EXPECT_EQ(m->Combo3[0].items[50], "254.1");
        // Three octal digits give 8 * 8 * 8 = 512 codes, from "000" to "777" at position 511.
        EXPECT_EQ(m->Combo3[2].items.size(), 512);
        EXPECT_EQ(m->Combo3[2].items[19], "023");
        EXPECT_EQ(m->Combo3[3].items[511], "777");
        EXPECT_EQ(m->Combo1[kAddDisplay].items.size(), 10);
        // Value 3 does not exist for this list, so position 3 holds the item for value 4.
        EXPECT_EQ(m->Combo1[kAddDisplay].items[3], GetLangText(1214));
        EXPECT_EQ(m->Combo1[kSqlModes].items.size(), 5);
        EXPECT_EQ(m->Combo1[kBusyLock].items, (QStringList{GetLangText(1755), "Repeater", "Busy"}));
    }
}

// What the rules leave standing after a load, and the stored values outside their lists.
TEST_F(CHEditTest, LoadOfRecordsTheRulesCorrect) {
    // Each case writes values into a stored record that cannot stand together or have no list
    // item, then checks what the controls show after Load.
    const struct {
        const char* what;
        std::function<void(FreData&)> set;
        std::function<void(const CHEditModel&)> check;
    } cases[] = {
        {"both PTT-ID modes: the five-tone mode wins",
         [](FreData& r) {
             // Both modes are set in the record, which the dialog would not let a user do. Load
             // has to settle the conflict by itself, without an edit to trigger the rule.
             r.DTMFPttID = 2;
             r.Tone5PttID = 3;
         },
         [](const CHEditModel& m) {
             EXPECT_EQ(m.Combo1[kDTMFPttID].index, 0);
             EXPECT_EQ(m.Combo1[kTone5PttID].index, 3);
         }},
        {"reverse and talkaround: talkaround wins",
         [](FreData& r) {
             r.Reverse = 1;
             r.TalkAround = 1;
         },
         [](const CHEditModel& m) {
             EXPECT_EQ(m.Check4[0].value, 0);
             EXPECT_EQ(m.Check4[1].value, 1);
         }},
        {"a squelch mode the tones do not allow shows mode 0", [](FreData& r) { r.SqlMode = 1; },
         [](const CHEditModel& m) { EXPECT_EQ(Modes(m), std::vector<int>{0}); }},
        {"a reversed channel keeps a mode its encode tone allows",
         [](FreData& r) {
             // With reverse on, the encode tone decides about tone squelch instead of the decode
             // tone. Without it, this record would have no tone that counts and mode 1 would fall
             // back to 0.
             r.Reverse = 1;
             r.En_CTC_Type = 1;
             r.SqlMode = 1;
         },
         [](const CHEditModel& m) {
             EXPECT_EQ(Modes(m), (std::vector<int>{0, 1}));
             EXPECT_EQ(m.Combo1[kSqlModes].Find(m.Combo1[kSqlMode].Text()), 1);
         }},
        {"power above 1 shows the first item", [](FreData& r) { r.Power = 4; },
         [](const CHEditModel& m) {
             EXPECT_EQ(m.Combo1[kPower].index, 0);
             // The working copy is corrected together with the list. The stored record is a
             // separate matter: StoredValuesOutsideTheirListsSurviveAnUntouchedOK expects such a
             // power to survive OK.
             EXPECT_EQ(m.EditFreData.Power, 0);
         }},
        {"a step outside the list shows none", [](FreData& r) { r.Step = 9; },
         [](const CHEditModel& m) { EXPECT_EQ(m.Combo1[kStep].index, -1); }},
        {"a tone type outside the list shows none and no tone list", [](FreData& r) { r.De_CTC_Type = 3; },
         [](const CHEditModel& m) {
             EXPECT_EQ(m.Combo1[kDeType].index, -1);
             for (const CHList& l : m.Combo3) EXPECT_FALSE(l.visible);
         }},
        {"a CTCSS index outside the tones shows none",
         [](FreData& r) {
             r.De_CTC_Type = 1;
             // The list has 52 items, positions 0 to 51. The type is valid, so the list stays
             // visible, but 60 selects nothing in it.
             r.De_CTCSS = 60;
         },
         [](const CHEditModel& m) {
             EXPECT_TRUE(m.Combo3[0].visible);
             EXPECT_EQ(m.Combo3[0].index, -1);
         }},
        {"additional display 3 shows the first item", [](FreData& r) { r.AddDisplay = 3; },
         [](const CHEditModel& m) { EXPECT_EQ(m.Combo1[kAddDisplay].index, 0); }},
        {"MSK on a model without it shows no signalling and no code list", [](FreData& r) { r.OptSig = 4; },
         [](const CHEditModel& m) {
             EXPECT_EQ(m.Combo1[kSignal].index, 0);
             for (const CHList& l : m.Combo4) EXPECT_FALSE(l.visible);
         }},
        {"a two-tone entry not in use shows the first entry",
         [](FreData& r) {
             // Only entries 2 and 7 are in use, so the list holds "2" and "7". Entry 5 from the
             // record is not among them and the first item is chosen, which has the text "2" but
             // position 0.
             CurData.SetData.Tone2.CodeList[2].EmptyFlag = 0;
             CurData.SetData.Tone2.CodeList[7].EmptyFlag = 0;
             r.OptSig = 2;
             r.Tone2No = 5;
         },
         [](const CHEditModel& m) {
             EXPECT_TRUE(m.Combo4[1].visible);
             EXPECT_EQ(m.Combo4[1].Text(), "2");
             EXPECT_TRUE(m.Combo1[kTone2Dec].enabled);
         }},
        {"a DTMF code outside M1..M16 shows none",
         [](FreData& r) {
             r.OptSig = 1;
             // DTMFNo is a position counted from 0, so M1 to M16 are 0 to 15 and 16 is the first
             // value outside.
             r.DTMFNo = 16;
         },
         [](const CHEditModel& m) {
             EXPECT_TRUE(m.Combo4[0].visible);
             EXPECT_EQ(m.Combo4[0].index, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The order matters: the setter may also change the code lists in CurData, which Reset
        // would wipe, and Load has to see the finished setup.
        c.set(Vhf(7));
        const auto m = Open(7);
        c.check(*m);
    }
}

// ---- Rules while editing -----------------------------------------------------------------------

TEST_F(CHEditTest, SquelchModesFollowTonesSignallingAndReverse) {
    // Two things open modes: a tone, and signalling. The tone is the decode type, or the encode
    // type when reverse is on. A tone adds mode 1, signalling adds mode 2, and both together offer
    // all five. With decode tone 1, no encode tone and reverse on, no tone counts, so only mode 0
    // remains.
    const struct {
        int deType, enType;
        int16_t reverse;
        int signal;
        std::vector<int> modes;
    } cases[] = {
        {0, 0, 0, 0, {0}},
        {1, 0, 0, 0, {0, 1}},
        {2, 0, 0, 0, {0, 1}},
        {0, 0, 0, 1, {0, 2}},
        {1, 0, 0, 3, {0, 1, 2, 3, 4}},
        {0, 2, 0, 2, {0, 2}},
        {0, 2, 1, 0, {0, 1}},
        {1, 0, 1, 0, {0}},
        {0, 1, 1, 1, {0, 1, 2, 3, 4}},
    };
    Vhf(3);
    for (const auto& c : cases) {
        // Nothing is committed in this loop, so a new model starts from the unchanged record and
        // the choices of the case before are gone.
        const auto m = Open(3);
        m->SelectCombo1(kDeType, c.deType);
        m->SelectCombo1(kEnType, c.enType);
        m->SetCheck4(0, c.reverse);
        m->SelectCombo1(kSignal, c.signal);
        EXPECT_EQ(Modes(*m), c.modes) << c.deType << c.enType << c.reverse << c.signal;
    }
}

TEST_F(CHEditTest, TheShownSquelchModeStaysWhileOffered) {
    Vhf(3);
    const auto m = Open(3);
    m->SelectCombo1(kDeType, 1);
    m->SelectCombo1(kSignal, 1);
    // The visible list is selected by position. Tone and signalling are both on at this point, so
    // all five modes are offered and position 3 is also mode 3.
    m->SelectCombo1(kSqlMode, 3);
    EXPECT_EQ(m->Combo1[kSqlModes].Find(m->Combo1[kSqlMode].Text()), 3);
    m->SelectCombo1(kEnType, 2);  // offers the same modes
    EXPECT_EQ(m->Combo1[kSqlModes].Find(m->Combo1[kSqlMode].Text()), 3);
    m->SelectCombo1(kSignal, 0);  // mode 3 is gone: mode 0
    // Signalling is off but the decode tone still counts, which leaves modes 0 and 1. Mode 3 is no
    // longer among them, so the choice falls back to the first item.
    EXPECT_EQ(Modes(*m), (std::vector<int>{0, 1}));
    EXPECT_EQ(m->Combo1[kSqlMode].index, 0);
}

TEST_F(CHEditTest, ToneTypesSignallingAndExclusivePairs) {
    // The only five-tone entry in use, so choosing five-tone signalling further down has to select
    // "3".
    CurData.SetData.Tone5.CodeList[3].EmptyFlag = 0;
    Vhf(3);
    const auto m = Open(3);
    m->SelectCombo1(kDeType, 2);
    EXPECT_TRUE(m->Combo3[2].visible);
    // Showing a tone list for the first time gives position 0 from the zeroed record: "000" for
    // CDCSS and "62.5" for CTCSS.
    EXPECT_EQ(m->Combo3[2].Text(), "000");
    EXPECT_TRUE(m->Check2[0].visible);
    EXPECT_EQ(m->Check2[0].value, 0);
    m->SelectCombo1(kDeType, 1);
    EXPECT_FALSE(m->Combo3[2].visible);
    EXPECT_FALSE(m->Check2[0].visible);
    EXPECT_EQ(m->Combo3[0].Text(), "62.5");
    m->SelectCombo1(kDeType, 0);
    for (const CHList& l : m->Combo3) EXPECT_FALSE(l.visible);

    // Two-tone without a call in use: an empty list without a choice, the decode list enabled.
    m->SelectCombo1(kSignal, 2);
    EXPECT_TRUE(m->Combo4[1].visible);
    EXPECT_EQ(m->Combo4[1].index, -1);
    EXPECT_TRUE(m->Combo1[kTone2Dec].enabled);
    m->SelectCombo1(kSignal, 3);
    EXPECT_FALSE(m->Combo4[1].visible);
    // The two-tone decode list is open only while two-tone signalling, position 2, is chosen.
    EXPECT_FALSE(m->Combo1[kTone2Dec].enabled);
    EXPECT_EQ(m->Combo4[2].Text(), "3");

    // The PTT-ID modes exclude each other; the first item changes nothing.
    m->SelectCombo1(kDTMFPttID, 2);
    // Choosing an item other than the first sets the other PTT-ID list back to its first item. The
    // next pair of lines checks the same in the opposite direction.
    m->SelectCombo1(kTone5PttID, 1);
    EXPECT_EQ(m->Combo1[kDTMFPttID].index, 0);
    m->SelectCombo1(kDTMFPttID, 3);
    EXPECT_EQ(m->Combo1[kTone5PttID].index, 0);
    m->SelectCombo1(kDTMFPttID, 0);
    EXPECT_EQ(m->Combo1[kTone5PttID].index, 0);

    // Reverse and talkaround exclude each other; clearing one leaves the other.
    m->SetCheck4(0, 1);
    m->SetCheck4(1, 1);
    EXPECT_EQ(m->Check4[0].value, 0);
    m->SetCheck4(0, 1);
    EXPECT_EQ(m->Check4[1].value, 0);
    m->SetCheck4(0, 0);
    EXPECT_EQ(m->Check4[1].value, 0);
}

TEST_F(CHEditTest, EnablingByTheReceiveFrequency) {
    // Any text in the receive box opens editing; "1" is enough, although it is no usable
    // frequency. The decode list also needs two-tone signalling. The PTT-ID code opens for
    // channels 5 and 203 but stays locked for 204 and 206, even with a frequency.
    const struct {
        int16_t n;
        const char* rx;
        int signal;
        bool editing, decode, pttIDCode;
    } cases[] = {
        {5, "", 2, false, false, false},     {5, "1", 2, true, true, true},
        {5, "1", 1, true, false, true},      {203, "145", 0, true, false, true},
        {204, "145", 0, true, false, false}, {206, "145", 2, true, true, false},
        {206, "", 0, false, false, false},
    };
    for (const auto& c : cases) {
        Reset();
        Vhf(c.n);
        const auto m = Open(c.n);
        m->SelectCombo1(kSignal, c.signal);
        // Makes the decode CTCSS list the visible one, so Combo3[0] must follow the receive box
        // while Combo3[2] stays hidden.
        m->SelectCombo1(kDeType, 1);
        // The record already holds a frequency, so the box is emptied first. A case with text then
        // tests the change from locked to open, and not just the state left by Load.
        m->SetRxText(QString());
        m->SetRxText(c.rx);
        const std::string at = std::to_string(c.n) + " " + c.rx;
        EXPECT_TRUE(m->Text1[0].enabled) << at;
        // List 16, the two-tone decode list, is missing here because it also depends on the
        // signalling and has its own check below.
        for (int k : {0, 1, 2, 4, 5, 7, 8, 9, 10, 13, 15})
            EXPECT_EQ(m->Combo1[k].enabled, c.editing) << at << " " << k;
        for (int k : {2, 7, 10}) EXPECT_EQ(m->Text1[k].enabled, c.editing) << at << " " << k;
        EXPECT_EQ(m->Combo3[0].enabled, c.editing) << at;
        EXPECT_EQ(m->Check1.enabled, c.editing) << at;
        EXPECT_EQ(m->Check4[1].enabled, c.editing) << at;
        EXPECT_EQ(m->Text3.enabled, c.editing) << at;
        EXPECT_EQ(m->ListBank.enabled, c.editing) << at;
        EXPECT_EQ(m->Combo1[kTone2Dec].enabled, c.decode) << at;
        EXPECT_EQ(m->Text2.enabled, c.pttIDCode) << at;
        EXPECT_EQ(m->Check7.enabled, c.pttIDCode) << at;
        // A hidden list keeps its state.
        EXPECT_TRUE(m->Combo3[2].enabled) << at;
    }
}

TEST_F(CHEditTest, AFullBankRefusesATick) {
    Vhf(30);
    // A bank has 32 slots, and other channels take all of them in bank 4. Bank 5 is just as full,
    // but channel 30 itself owns slot 5.
    for (int s = 1; s <= 32; ++s) CurData.BankData(s, 4) = static_cast<int16_t>(100 + s);
    CurData.BankData(5, 5) = 30;
    for (int s = 1; s <= 32; ++s)
        if (s != 5) CurData.BankData(s, 5) = static_cast<int16_t>(100 + s);
    const auto m = Open(30);
    // SetBankTick counts banks from 0, so index 3 is bank 4.
    m->SetBankTick(3, true);  // bank 4: full of others
    EXPECT_EQ(m->ListBank.ticks[3], 0);
    m->SetBankTick(4, false);  // bank 5: full, holds the channel
    // Channel 30 still holds its slot in the bank table, so ticking it back needs no free slot and
    // is allowed although the bank is full.
    m->SetBankTick(4, true);
    EXPECT_EQ(m->ListBank.ticks[4], 1);
    m->SetBankTick(0, true);  // bank 1: room
    EXPECT_EQ(m->ListBank.ticks[0], 1);
}

// ---- OK ----------------------------------------------------------------------------------------

TEST_F(CHEditTest, CommitReceiveTransmitAndOffset) {
    // Direction and offset are not typed in but worked out from the two frequency boxes at OK. For
    // 145 and 144.4 the difference is 14500000 - 14440000 = 60000, with direction 1 because
    // transmit is lower; direction 2 means higher, 0 means equal.
    const struct {
        const char* rx;
        const char* tx;
        // 145.0012 is stored as 145.00000 without a warning, while 145.00625 is kept exactly, so a
        // frequency between two usable ones is brought down silently.
        const char* freRx;
        int dir;
        const char* offset;
        // An empty transmit box is replaced by 400 MHz with one warning, which gives 400 - 145 =
        // 255 MHz as the offset. With 500 in both boxes each is brought down to 480, hence two
        // warnings and no offset.
        int warnings;
    } cases[] = {
        {"145.00000", "145.60000", "014500000", 2, "000060000", 0},
        {"145", "144.4", "014500000", 1, "000060000", 0},
        {"145", "145", "014500000", 0, "000000000", 0},
        {"145", "", "014500000", 2, "025500000", 1},  // against the UHF low edge
        {"145.0012", "145.0012", "014500000", 0, "000000000", 0},
        {"145.00625", "145.01250", "014500625", 2, "000000625", 0},
        {"500", "500", "048000000", 0, "000000000", 2},
    };
    for (const auto& c : cases) {
        Reset();
        // The expected warning counts are for a single case, so messages from earlier ones have to
        // go.
        boxes.clear();
        Vhf(8);
        Vhf(9);
        const auto m = Open(8);
        m->SetRxText(c.rx);
        m->Text1[10].text = c.tx;
        // A corrected frequency does not hold the dialog open: the user is warned, the corrected
        // value is stored and OK still closes.
        EXPECT_EQ(m->CommandOK_Click(), CHEditOutcome::Close) << c.rx << " " << c.tx;
        EXPECT_EQ(Ch(8).FreRx.Str(), c.freRx) << c.rx << " " << c.tx;
        EXPECT_EQ(Ch(8).OffsetDir, c.dir) << c.rx << " " << c.tx;
        EXPECT_EQ(Ch(8).FreOffset.Str(), c.offset) << c.rx << " " << c.tx;
        EXPECT_EQ(Warnings(), c.warnings) << c.rx << " " << c.tx;
    }
}

TEST_F(CHEditTest, CommitTheOtherFields) {
    // The edit runs on a loaded model and the check on the record after OK. A short PTT-ID code is
    // filled with zeros on the right. A custom tone is stored in tenths: 62.5 and 254.1 are
    // accepted as 625 and 2541, while an empty box or 300 gives 1511.
    const struct {
        const char* what;
        std::function<void(CHEditModel&)> edit;
        std::function<void(const FreData&)> check;
    } cases[] = {
        {"PTT-ID code empty", [](CHEditModel& m) { m.Text2.text = ""; },
         [](const FreData& r) { EXPECT_EQ(r.PttIDCode.Str(), "00000"); }},
        {"PTT-ID code 12", [](CHEditModel& m) { m.Text2.text = "12"; },
         [](const FreData& r) { EXPECT_EQ(r.PttIDCode.Str(), "12000"); }},
        {"PTT-ID code 12345", [](CHEditModel& m) { m.Text2.text = "12345"; },
         [](const FreData& r) { EXPECT_EQ(r.PttIDCode.Str(), "12345"); }},
        {"custom tone empty", [](CHEditModel& m) { m.Text3.text = ""; },
         [](const FreData& r) { EXPECT_EQ(r.CustomCTCSS, 1511); }},
        {"custom tone 300", [](CHEditModel& m) { m.Text3.text = "300"; },
         [](const FreData& r) { EXPECT_EQ(r.CustomCTCSS, 1511); }},
        {"custom tone 62.5", [](CHEditModel& m) { m.Text3.text = "62.5"; },
         [](const FreData& r) { EXPECT_EQ(r.CustomCTCSS, 625); }},
        {"custom tone 254.1", [](CHEditModel& m) { m.Text3.text = "254.1"; },
         [](const FreData& r) { EXPECT_EQ(r.CustomCTCSS, 2541); }},
        {"name with gaps",
         [](CHEditModel& m) {
             // An empty box between two letters has to become a space, or B would move up to the
             // second place. The empty boxes at the end become spaces too, so the name keeps its
             // six characters.
             const char* chars[] = {"A", "", "B", "", "", ""};
             for (int k = 0; k < 6; ++k) m.Text1[2 + k].text = chars[k];
         },
         [](const FreData& r) { EXPECT_EQ(r.CHName.Str(), "A B   "); }},
        {"name emptied",
         [](CHEditModel& m) {
             for (int k = 2; k <= 7; ++k) m.Text1[k].text = "";
         },
         [](const FreData& r) { EXPECT_EQ(r.CHName.Str(), "      "); }},
        {"two-tone decode 5",
         [](CHEditModel& m) {
             // The items are put in by hand, so no decode entries are needed in CurData. Position
             // 1 reads "5", and since the list counts from 1 the record gets 5 - 1 = 4.
             m.Combo1[kTone2Dec].items = QStringList{"1", "5"};
             m.SelectCombo1(kTone2Dec, 1);
         },
         [](const FreData& r) { EXPECT_EQ(r.Tone2DecNo, 4); }},
        {"two-tone decode none", [](CHEditModel& m) { m.SelectCombo1(kTone2Dec, -1); },
         [](const FreData& r) { EXPECT_EQ(r.Tone2DecNo, 0); }},
        {"additional display position 3", [](CHEditModel& m) { m.SelectCombo1(kAddDisplay, 3); },
         [](const FreData& r) { EXPECT_EQ(r.AddDisplay, 4); }},
        {"additional display position 2", [](CHEditModel& m) { m.SelectCombo1(kAddDisplay, 2); },
         [](const FreData& r) { EXPECT_EQ(r.AddDisplay, 2); }},
        {"signalling DTMF with code M6",
         [](CHEditModel& m) {
             m.SelectCombo1(kSignal, 1);
             // For DTMF the position itself is stored, so M6 at position 5 becomes 5.
             CHEditModel::Select(m.Combo4[0], 5);
         },
         [](const FreData& r) {
             EXPECT_EQ(r.OptSig, 1);
             EXPECT_EQ(r.DTMFNo, 5);
         }},
        {"signalling two-tone with call 4",
         [](CHEditModel& m) {
             m.Combo4[1].items = QStringList{"2", "4"};
             m.SelectCombo1(kSignal, 2);
             // For two-tone calls the number in the text is stored, not the position: position 1
             // reads "4" and gives 4. No 1 is taken off, unlike in the decode list.
             CHEditModel::Select(m.Combo4[1], 1);
         },
         [](const FreData& r) {
             EXPECT_EQ(r.OptSig, 2);
             EXPECT_EQ(r.Tone2No, 4);
         }},
        {"signalling off", [](CHEditModel& m) { m.SelectCombo1(kSignal, 0); },
         [](const FreData& r) { EXPECT_EQ(r.OptSig, 0); }},
        {"squelch mode 3",
         [](CHEditModel& m) {
             // Tone and signalling have to be chosen before the mode, because position 3 exists in
             // the visible list only when both are on.
             m.SelectCombo1(kDeType, 1);
             m.SelectCombo1(kSignal, 3);
             m.SelectCombo1(kSqlMode, 3);
         },
         [](const FreData& r) { EXPECT_EQ(r.SqlMode, 3); }},
        {"tones and invert boxes",
         [](CHEditModel& m) {
             m.SelectCombo1(kDeType, 2);
             CHEditModel::Select(m.Combo3[2], 83);
             m.Check2[0].value = 1;
             m.SelectCombo1(kEnType, 1);
             CHEditModel::Select(m.Combo3[1], 51);
         },
         [](const FreData& r) {
             EXPECT_EQ(r.De_CTC_Type, 2);
             EXPECT_EQ(r.De_CDCSS, 83);
             EXPECT_EQ(r.De_CDCSS_Inv, 1);
             EXPECT_EQ(r.En_CTC_Type, 1);
             EXPECT_EQ(r.En_CTCSS, 51);
         }},
        {"lists by position and switches",
         [](CHEditModel& m) {
             m.SelectCombo1(kStep, 8);
             m.SelectCombo1(1, 1);
             m.SelectCombo1(kPower, 1);
             m.SelectCombo1(kBusyLock, 1);
             m.SelectCombo1(kSqlLevel, 9);
             m.Check1.value = 1;
             m.SetCheck4(1, 1);
             m.Check6.value = 1;
         },
         [](const FreData& r) {
             EXPECT_EQ(r.Step, 8);
             EXPECT_EQ(r.WN, 1);
             EXPECT_EQ(r.Power, 1);
             EXPECT_EQ(r.BusyLock, 1);
             EXPECT_EQ(r.SqlLevel, 9);
             EXPECT_EQ(r.TxForbid, 1);
             EXPECT_EQ(r.TalkAround, 1);
             EXPECT_EQ(r.ScanSkip, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        FreData& stored = Vhf(4);
        // PttID and Spare3 have no control in the dialog. The values set here show whether OK
        // builds on the stored record or writes zeros over what it cannot show.
        stored.PttID = 1;
        stored.Spare3 = 77;
        Vhf(5);
        const auto m = Open(4);
        c.edit(*m);
        ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
        c.check(Ch(4));
        // Fields no control holds keep their values.
        EXPECT_EQ(Ch(4).PttID, 1);
        EXPECT_EQ(Ch(4).Spare3, 77);
    }
}

// Names are kept in the system's code page (Windows-1252 here, where 80 is the euro sign): each box shows one
// character of it, an untouched name keeps its bytes, and a changed one is stored in that code page.
TEST_F(CHEditTest, NamesInTheSystemCodePage) {
    const struct {
        const char* what;
        // The second sample is split into two literals because a hex escape takes in every hex
        // digit that follows, and the D after \x81 would become part of it.
        QByteArray stored;
        QString box3;      // the fourth box as shown
        const char* box5;  // typed into the sixth box; nullptr: untouched
        QByteArray expected;
    } cases[] = {
        {"untouched", QByteArray("Caf\x80  "), QStringLiteral("\u20ac"), nullptr, QByteArray("Caf\x80  ")},
        {"a byte the code page lacks, untouched",
         QByteArray("AB\x81"
                    "D  "),
         QStringLiteral("D"), nullptr,
         QByteArray("AB\x81"
                    "D  ")},
        {"a letter added", QByteArray("Caf\x80  "), QStringLiteral("\u20ac"), "X", QByteArray("Caf\x80 X")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The length is given explicitly, so exactly the six stored bytes are taken, trailing
        // spaces included.
        Vhf(4).CHName.Set(std::string_view(c.stored.constData(), 6));
        const auto m = Open(4);
        EXPECT_EQ(m->Text1[2 + 3].text, c.box3);
        if (c.box5) m->Text1[2 + 5].text = c.box5;
        ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
        // Compares raw bytes. After conversion to text, a byte such as 81 that the code page lacks
        // could have changed without being noticed.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Ch(4).CHName.bytes.data()), 6), c.expected);
    }
}

// The values all have list items and agree with the rules, so nothing is corrected and OK has to
// reproduce the record from the controls. Mode 4, for example, is allowed because reverse makes
// the encode tone count and two-tone signalling is on.
TEST_F(CHEditTest, AnUntouchedOKStoresTheRecordItLoaded) {
    CurData.SetData.Tone2.CodeList[6].EmptyFlag = 0;
    CurData.SetData.Tone2.DecodeList[2].Valid = 1;
    FreData& r = Vhf(10);
    // OK works the offset out again from the boxes: 150.00000 - 145.00000 gives back 5 MHz and
    // direction 2.
    r.FreOffset = FixedText<9>("000500000");
    r.OffsetDir = 2;
    SetFixedText(r.CHName, "HELLO");
    r.Step = 2;
    r.Power = 1;
    r.De_CTC_Type = 2;
    r.De_CDCSS = 100;
    r.De_CDCSS_Inv = 1;
    r.En_CTC_Type = 1;
    r.En_CTCSS = 12;
    r.OptSig = 2;
    r.Tone2No = 6;
    r.Tone2DecNo = 2;
    r.SqlMode = 4;
    r.Reverse = 1;
    r.DTMFPttID = 2;
    r.BusyLock = 1;
    r.SqlLevel = 5;
    r.AddDisplay = 7;
    r.CustomCTCSS = 885;
    SetFixedText(r.PttIDCode, "54321");
    r.UseFlag = 1;
    Vhf(11);
    // A copy, because r refers to the record in the table that OK writes to.
    const FreData before = r;
    const auto m = Open(10);
    ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_TRUE(Ch(10) == before);
}

// These values select no item, or a substitute one. Storing what the lists show would change the
// record just by opening the dialog and pressing OK, so a value may be replaced only when the user
// has changed its control.
TEST_F(CHEditTest, StoredValuesOutsideTheirListsSurviveAnUntouchedOK) {
    FreData& r = Vhf(10);
    r.Step = 12;
    r.WN = 5;
    r.Power = 7;
    r.De_CTC_Type = 1;
    r.De_CTCSS = 70;
    r.En_CTC_Type = 9;
    r.OptSig = 4;  // no MSK on this model
    r.MSKNo = 3;
    r.Scramble = 4;
    r.DTMFPttID = 6;
    r.SqlMode = 8;
    r.AddDisplay = 3;
    r.BusyLock = -1;
    r.SqlLevel = 11;
    r.Tone2DecNo = 20;
    // A direction outside 0 to 2 shows the receive frequency in the transmit box. Worked out from
    // the boxes it would become 0 with no offset, so it has to be kept as long as the frequencies
    // are untouched.
    r.OffsetDir = 5;
    r.FreOffset = FixedText<9>("000100000");
    SetFixedText(r.CHName, "X");
    SetFixedText(r.PttIDCode, "00000");
    r.CustomCTCSS = 1511;
    Vhf(11);
    const FreData before = r;
    auto m = Open(10);
    ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_TRUE(Ch(10) == before);

    // A list the user changes stores its choice; the others keep theirs.
    m = Open(10);
    m->SelectCombo1(kStep, 1);
    m->SelectCombo1(kSqlLevel, 2);
    m->SelectCombo1(kSignal, 1);
    m->SetRxText("145.5");
    ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_EQ(Ch(10).Step, 1);
    EXPECT_EQ(Ch(10).SqlLevel, 2);
    EXPECT_EQ(Ch(10).OptSig, 1);
    EXPECT_EQ(Ch(10).WN, 5);
    EXPECT_EQ(Ch(10).AddDisplay, 3);
    EXPECT_EQ(Ch(10).De_CTCSS, 70);
    // The MSK number goes with the signalling type. Choosing DTMF drops the stored 3, while
    // De_CTCSS, whose control was not touched, keeps its 70.
    EXPECT_EQ(Ch(10).MSKNo, 0);
    // A new receive frequency: the offset follows the transmit box, which showed the old receive
    // frequency.
    EXPECT_EQ(Ch(10).FreRx.Str(), "014550000");
    EXPECT_EQ(Ch(10).OffsetDir, 1);
    // The transmit box still holds 145.00000 while receive is now 145.50000, so the offset is
    // 14550000 - 14500000 = 50000, downwards.
    EXPECT_EQ(Ch(10).FreOffset.Str(), "000050000");
}

TEST_F(CHEditTest, AReceiveBoxWithoutANumber) {
    // Text that is no number gives the frequency warning. An empty box depends on the channel: 5,
    // a memory channel, is deleted; 201 and 205 give the same warning; 206 has a message of its
    // own.
    const struct {
        int16_t n;
        const char* rx;
        const char* message;  // nullptr: the frequency warning
        bool deleted;
    } cases[] = {
        {5, "438.5.2", nullptr, false}, {5, ".", nullptr, false},  {206, "1..", nullptr, false},
        {201, "", nullptr, false},      {205, "", nullptr, false}, {206, "", "VFO can't be null!", false},
        {5, "", nullptr, true},
    };
    for (const auto& c : cases) {
        Reset();
        boxes.clear();
        // Keeps a second memory channel in the table. With channel 5 alone, emptying it would be
        // refused, because the last one has to stay.
        Vhf(1);
        Vhf(c.n);
        // Lets the deletion case show that the channel's bank slot is cleared along with its
        // record.
        CurData.BankData(1, 1) = 5;
        const auto m = Open(c.n);
        m->Text2.text = "";
        // A valid change made before the bad frequency. The stored step has to stay 0 when OK
        // refuses, which shows that nothing is written before the receive box has been accepted.
        m->SelectCombo1(kStep, 5);
        m->SetRxText(c.rx);
        const CHEditOutcome outcome = m->CommandOK_Click();
        const std::string at = std::to_string(c.n) + " '" + c.rx + "'";
        EXPECT_EQ(m->Text2.text, "00000") << at;  // padded before anything else
        if (c.deleted) {
            EXPECT_EQ(outcome, CHEditOutcome::Close) << at;
            EXPECT_FALSE(IsCHNumExist(c.n)) << at;
            EXPECT_EQ(CurData.BankData(1, 1), 0) << at;
            EXPECT_TRUE(boxes.empty()) << at;
            continue;
        }
        EXPECT_EQ(outcome, CHEditOutcome::StayOpen) << at;
        EXPECT_EQ(Ch(c.n).FreRx.Str(), "014500000") << at;
        EXPECT_EQ(Ch(c.n).Step, 0) << at;
        // Stops here if no message came, because the next line reads the first one.
        ASSERT_EQ(boxes.size(), 1u) << at;
        EXPECT_EQ(boxes[0].prompt, c.message ? QString(c.message) : GetLangText(2001)) << at;
    }
}

TEST_F(CHEditTest, EmptyingTheLastMemoryChannelKeepsItAndCloses) {
    Vhf(9);
    // Channel 201 has a record too but does not count as a memory channel, so channel 9 is still
    // the last one and must be kept.
    Vhf(201);
    const auto m = Open(9);
    m->SetRxText("");
    EXPECT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_TRUE(IsCHNumExist(9));
    EXPECT_EQ(BoxesSaying("Must retain the one channels!"), 1);
}

TEST_F(CHEditTest, NewChannels) {
    Vhf(1);
    // Fills bank 2 with other channels, so that the tick set for channel 45 further down finds no
    // free slot.
    for (int s = 1; s <= 32; ++s) CurData.BankData(s, 2) = static_cast<int16_t>(100 + s);
    // Left empty: nothing is created and the default bank it showed is dropped.
    auto m = Open(45);
    EXPECT_EQ(m->ListBank.ticks[2], 1);
    EXPECT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_FALSE(IsCHNumExist(45));
    EXPECT_EQ(GetBankPos(45, 3), 0);

    // Given a frequency: appended with its banks; a full bank does not take it.
    m = Open(45);
    m->SetRxText("145.5");
    m->SetBankTick(1, true);  // refused at once: bank 2 is full
    // Index 4 is bank 5. Together with the default bank 3, which stays ticked, this gives the bank
    // string "35".
    m->SetBankTick(4, true);
    EXPECT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    // The count has to be right before index 1 is read; the new record is appended behind channel
    // 1.
    ASSERT_EQ(CurData.CHCount, 2);
    const FreData& r = UFreData[1];
    EXPECT_EQ(r.CHNo, 45);
    EXPECT_EQ(r.UseFlag, 1);
    EXPECT_EQ(r.FreRx.Str(), "014550000");
    EXPECT_EQ(r.PttID, 0);
    // Fields the dialog does not show have to start at zero in a new record, since there is no
    // stored one to take them from.
    EXPECT_EQ(r.Spare1 + r.Spare2 + r.Spare3 + r.Spare4 + r.Spare5 + r.En_CDCSS_High + r.De_CDCSS_High, 0);
    EXPECT_EQ(r.SqlLevel, 3);
    EXPECT_EQ(r.CustomCTCSS, 1511);
    EXPECT_EQ(r.PttIDCode.Str(), "00000");
    EXPECT_EQ(GetBankString(45), "35");

    // A special channel: no bank.
    m = Open(203);
    m->SetRxText("440");
    EXPECT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_TRUE(IsCHNumExist(203));
}

TEST_F(CHEditTest, BankTicksOfAnExistingChannel) {
    Vhf(25);
    Vhf(26);
    CurData.BankData(1, 2) = 25;
    CurData.BankData(1, 7) = 25;
    const auto m = Open(25);
    // Index 6 is bank 7, which the channel leaves, and index 8 is bank 9, which it joins. Bank 2
    // is not touched, so the string becomes "29".
    m->SetBankTick(6, false);
    m->SetBankTick(8, true);
    ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_EQ(GetBankString(25), "29");
    EXPECT_EQ(CurData.BankData(1, 7), 0);
}

TEST_F(CHEditTest, OKReValidatesTheWorkChannels) {
    Vhf(3);
    Vhf(4);
    // The priority channel is stored counted from 0. When channel 4 is deleted the value may not
    // go on pointing at it and moves to 2, which is channel 3, the one that remains.
    CurData.SetData.Scan.PriorityCH1 = 3;  // channel 4
    const auto m = Open(4);
    m->SetRxText("");
    ASSERT_EQ(m->CommandOK_Click(), CHEditOutcome::Close);
    EXPECT_FALSE(IsCHNumExist(4));
    EXPECT_EQ(CurData.SetData.Scan.PriorityCH1, 2);
}

TEST_F(CHEditTest, ShownPieces) {
    // Only directions 1 and 2 apply the offset; 0 and -1 show the receive frequency itself. An
    // empty offset counts as zero, and without a receive frequency the transmit text is empty too.
    const struct {
        const char* rx;
        const char* offset;
        int dir;
        const char* tx;
    } tx[] = {
        {"145.00000", "0.60000", 0, "145.00000"},
        {"145.00000", "0.60000", 1, "144.40000"},
        {"145.00000", "0.60000", 2, "145.60000"},
        {"145.00000", "", 2, "145.00000"},
        {"", "0.60000", 2, ""},
        {"145.00000", "0.60000", -1, "145.00000"},
    };
    for (const auto& c : tx) EXPECT_EQ(TxShowText(c.rx, c.offset, c.dir), c.tx) << c.rx << c.dir;
    const struct {
        int16_t value;
        // Value 3 has no position, so the values above it move down by one: 4 is at 3 and 11 at
        // 10. Values that give -1 are not converted back.
        int position;
    } display[] = {{0, 0}, {2, 2}, {3, -1}, {4, 3}, {11, 10}, {-1, -1}};
    for (const auto& c : display) {
        EXPECT_EQ(AddDisplayPosition(c.value), c.position) << c.value;
        if (c.position >= 0) {
            EXPECT_EQ(AddDisplayValue(c.position), c.value) << c.value;
        }
    }
    EXPECT_EQ(PadPttIDCode("7"), "70000");
    // Padding only adds zeros up to five digits; a longer code is returned as it is, not cut.
    EXPECT_EQ(PadPttIDCode("123456"), "123456");
}

}  // namespace
}  // namespace channeltest
