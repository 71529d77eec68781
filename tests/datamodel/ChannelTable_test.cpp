// The channel table: default channels, adding, deleting, copy/cut/paste and the grid's edits.

#include <gtest/gtest.h>

#include <QVariant>

#include "ChannelFixture.h"
#include "datamodel/BandPlans.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModShowFreFun.h"

namespace channeltest {
namespace {

const QString kRetain = QStringLiteral("Must retain the one channels!");
const QString kNoFind = QStringLiteral("No Find Data!");

class ChannelTableOps : public DataModelTest {
protected:
    // One memory channel (5) and the six special channels.
    void OneMemoryChannelAndSpecials() {
        Put(5);
        for (int16_t n = 201; n <= 206; ++n) Put(n);
    }
    // Looks the record up by number at each call, because a delete moves the later records down.
    // GetCHIndexByNum gives -1 for an absent number, so use this only for a channel that is in the
    // table.
    static FreData& Ch(int16_t n) { return UFreData[GetCHIndexByNum(n)]; }
};

// Frequencies are stored as nine digits in units of 10 Hz, so "044000000" is 440.00000 MHz and
// "015500000" is 155 MHz. Channel 1 and the odd specials take the UHF centre, channel 2 and the
// even specials the VHF centre.
TEST_F(ChannelTableOps, DefaultChannelsAtTheBandCentres) {
    InitDefaultChannels();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 201, 202, 203, 204, 205, 206}));
    for (int16_t n : {1, 201, 203, 205}) EXPECT_EQ(Ch(n).FreRx.Str(), "044000000") << n;
    for (int16_t n : {2, 202, 204, 206}) EXPECT_EQ(Ch(n).FreRx.Str(), "015500000") << n;
    const FreData& r = Ch(1);
    EXPECT_EQ(r.UseFlag, 1);
    EXPECT_EQ(r.ScanSkip, 1);
    EXPECT_EQ(r.FreOffset.Str(), "000000000");
    EXPECT_EQ(r.CHName, TextWithNul<6>());
    EXPECT_EQ(r.En_CTCSS, 20);
    EXPECT_EQ(r.De_CTCSS, 20);
    EXPECT_EQ(r.En_CTC_Type, 0);
    EXPECT_EQ(r.PttIDCode.Str(), "00000");
    EXPECT_EQ(r.CustomCTCSS, 1511);
    EXPECT_EQ(r.SqlLevel, 3);
    EXPECT_EQ(GetBankString(1), "1");
    EXPECT_EQ(GetBankString(2), "1");
    // Channels 1 and 2 enter bank 1 in that order, so channel 2 stands in its second slot.
    EXPECT_EQ(GetBankPos(2, 1), 2);

    // Another plan moves the centres; 446.5 and 146 MHz.
    CurData = AllData{};
    // The order matters: SetFreRangeByBand takes no argument and works from the plan text set
    // here, and InitDefaultChannels then takes the centres from the limits it has set.
    BandText = GetFreRangeText(7);
    ASSERT_TRUE(SetFreRangeByBand());
    InitDefaultChannels();
    EXPECT_EQ(Ch(1).FreRx.Str(), "044650000");
    EXPECT_EQ(Ch(2).FreRx.Str(), "014600000");
}

TEST_F(ChannelTableOps, AddingRefusesInvalidExistingAndFull) {
    EXPECT_TRUE(AddDefaultChannel(45, "440.01255"));
    // 440.01255 has its last half step rounded up to 440.0126, which is 44001260 units of 10 Hz.
    EXPECT_EQ(Ch(45).FreRx.Str(), "044001260");  // kept to 100 Hz ("000.0000")
    // The bank follows from the channel number: 45 goes to bank 3, as 30 goes to bank 2 in
    // TypedFrequencyCreatesAChannel.
    EXPECT_EQ(GetBankString(45), "3");

    // A copy of the whole record, so the three refused adds below are shown to leave every field
    // alone, not just the frequency.
    const FreData before = Ch(45);
    EXPECT_FALSE(AddDefaultChannel(45, "150"));
    EXPECT_FALSE(AddDefaultFreData(45));
    EXPECT_FALSE(AddCHDataByFre(45, "150"));
    EXPECT_EQ(CurData.CHCount, 1);
    EXPECT_EQ(Ch(45), before);

    // Valid numbers run from 1 to 206. These are the values just outside both ends, a negative one
    // and the largest int16_t.
    for (int16_t n : {0, -1, 207, 32767}) {
        EXPECT_FALSE(AddDefaultChannel(n, "440")) << n;
        EXPECT_FALSE(AddDefaultFreData(n)) << n;
    }
    EXPECT_EQ(CurData.CHCount, 1);
    // Comparing the whole bank table shows that a refused add leaves no bank entry behind.
    // BankTable is indexed by slot, then bank, so channel 45 is in slot 1 of bank 3.
    EXPECT_EQ(CurData.BankData, [] {
        BankTable t;
        t(1, 3) = 45;
        return t;
    }());

    // Fill the table to 206 channels, then one more add changes nothing.
    for (int16_t n = 1; n <= 206; ++n)
        if (n != 45) AddDefaultFreData(n);
    ASSERT_EQ(CurData.CHCount, 206);
    // Channel 206 was added last and so sits at index 205. Renumbering it makes 206 an absent,
    // valid number, so the refusals below can come only from the table being full.
    UFreData[205].CHNo = 1;  // a repeated number leaves channel 206 absent but the table full
    const BankTable banks = CurData.BankData;
    EXPECT_FALSE(AddDefaultChannel(206, "440"));
    EXPECT_FALSE(AddCHDataByFre(206, "440"));
    EXPECT_EQ(CurData.CHCount, 206);
    EXPECT_EQ(CurData.BankData, banks);
}

// AddDefaultChannel corrects bad input silently, while AddCHDataByFre warns when it has to move a
// frequency to a band edge.
TEST_F(ChannelTableOps, AddDefaultChannelWithoutNumberUsesTheUHFLowEdge) {
    EXPECT_TRUE(AddDefaultChannel(3, "abc"));
    EXPECT_EQ(Ch(3).FreRx.Str(), "040000000");
    EXPECT_TRUE(AddDefaultChannel(4, "99999"));  // too large for the field: nearest edge
    EXPECT_EQ(Ch(4).FreRx.Str(), "048000000");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChannelTableOps, CountOutsideTheTableIsReadWithinIt) {
    // A negative count is read as an empty table. The add then writes slot 0 and leaves the count
    // at 1, not at -2 as a plain increment would.
    CurData.CHCount = -3;
    EXPECT_FALSE(IsCHNumExist(1));
    EXPECT_EQ(GetCHIndexByNum(1), -1);
    EXPECT_TRUE(AddDefaultChannel(1, "440"));
    EXPECT_EQ(CurData.CHCount, 1);
    EXPECT_EQ(UFreData[0].CHNo, 1);

    for (int i = 0; i < 206; ++i) UFreData[i].CHNo = static_cast<int16_t>(i + 1);
    // A count above the 206 slots is cut to the table for reading, so channel 206 is still found
    // in the last slot. The refused add does not correct the stored count.
    CurData.CHCount = 500;
    EXPECT_TRUE(IsCHNumExist(206));
    EXPECT_FALSE(AddDefaultChannel(150, "440"));
    EXPECT_EQ(CurData.CHCount, 500);
}

// Records with such numbers may stand in the table, but lookups treat the numbers as absent. They
// still take up slots, which is why channel 7 is found at index 3.
TEST_F(ChannelTableOps, NumbersOutsideTheRangeAreNoChannels) {
    Put(0);
    Put(-5);
    Put(300);
    Put(7);
    for (int16_t n : {0, -5, 300}) {
        EXPECT_FALSE(IsCHNumExist(n)) << n;
        EXPECT_EQ(GetCHIndexByNum(n), -1) << n;
    }
    EXPECT_EQ(GetCHIndexByNum(7), 3);
    EXPECT_EQ(GetCHIndexByNum(8), -1);
    // The record of channel 7 is still in its slot; the count alone decides which records belong
    // to the table.
    CurData.CHCount = 0;
    EXPECT_EQ(GetCHIndexByNum(7), -1);
}

// GetNewCHData builds a record for editing without adding it. UseFlag 0 and a receive frequency of
// all F mark it as still empty, and its bank entry goes to EditBankData, so CurData stays as it
// was.
TEST_F(ChannelTableOps, NewRecordForTheChannelDialog) {
    const FreData r = GetNewCHData(45);
    EXPECT_EQ(r.CHNo, 45);
    EXPECT_EQ(r.UseFlag, 0);
    EXPECT_EQ(r.FreRx.Str(), "FFFFFFFFF");
    EXPECT_EQ(r.FreOffset.Str(), "000000000");
    EXPECT_EQ(r.CustomCTCSS, 1511);
    EXPECT_EQ(r.SqlLevel, 3);
    EXPECT_EQ(CurData.CHCount, 0);
    EXPECT_TRUE(IsInBankEdit(45, 3));
    EXPECT_EQ(GetBankPos(45, 3), 0);  // only the working copy
    // Neither number belongs to a bank, so the working copy must still hold just the entry of
    // channel 45.
    GetNewCHData(185);
    GetNewCHData(-2);
    EXPECT_EQ(EditBankData, [] {
        BankTable t;
        t(1, 3) = 45;
        return t;
    }());
}

TEST_F(ChannelTableOps, DeleteKeepsTheLastMemoryChannel) {
    OneMemoryChannelAndSpecials();
    const ::ChannelTable before = UFreData;
    // With one memory channel left, each delete is refused, even for a special channel (205) or a
    // number that is not in the table (99).
    for (int16_t n : {5, 205, 99}) {
        boxes.clear();
        DeleteCHData(n);
        EXPECT_EQ(BoxesSaying(kRetain), 1) << n;
        EXPECT_EQ(boxes[0].buttons, vbOKOnly);
    }
    EXPECT_EQ(CurData.CHCount, 7);
    EXPECT_EQ(UFreData, before);

    // A repeated record of the same number is not a second channel.
    Put(5);
    boxes.clear();
    DeleteCHData(5);
    EXPECT_EQ(BoxesSaying(kRetain), 1);
    EXPECT_EQ(CurData.CHCount, 8);
}

// Special channels do not count towards the channels to be retained: once 5 is gone, 9 is the last
// memory channel although 201 and 202 remain. The records after a deleted one close up in their
// old order.
TEST_F(ChannelTableOps, DeleteWithTwoMemoryChannels) {
    Put(5);
    Put(201);
    Put(9);
    Put(202);
    DeleteCHData(5);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Numbers(), (std::vector<int>{201, 9, 202}));
    DeleteCHData(9);
    EXPECT_EQ(BoxesSaying(kRetain), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{201, 9, 202}));
}

// A deleted channel's bank slots become 0 and the others keep their positions: bank 1 goes from 3,
// 5, 7 to 3, 0, 7.
TEST_F(ChannelTableOps, DeleteEmptiesBankSlotsInPlace) {
    Put(1);
    Put(5);
    AddToBank(3, 1);
    AddToBank(5, 1);
    AddToBank(7, 1);
    AddToBank(5, 3);
    AddToBank(5, 9);
    // Written directly to slot 4, with empty slots before it, to show that an entry after a gap is
    // neither moved nor lost.
    CurData.BankData(4, 3) = 8;
    DeleteCHData(5);
    EXPECT_EQ(GetBankString(5), "");
    EXPECT_EQ(CurData.BankData(1, 1), 3);
    EXPECT_EQ(CurData.BankData(2, 1), 0);
    EXPECT_EQ(CurData.BankData(3, 1), 7);
    EXPECT_EQ(CurData.BankData(4, 3), 8);
    // A number not in the table changes the banks only.
    AddToBank(60, 2);
    // Gives the table a second memory channel. With channel 1 alone, the delete of 60 would be
    // refused.
    Put(2);
    DeleteCHData(60);
    EXPECT_EQ(GetBankString(60), "");
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
}

// Copying a missing channel marks the clipboard empty through UseFlag, and pasting an empty
// clipboard deletes the target. That delete goes by the same rule as DeleteCHData and may be
// refused.
TEST_F(ChannelTableOps, CopyOfAnEmptyRowThenPasteDeletesTheTarget) {
    Put(1);
    Put(5, "014500000");
    // Fills the clipboard beforehand, so that the checks below show which fields the copy of a
    // missing channel changes.
    ClipFreData = UFreData[1];
    CopyCHData(0, 7);
    EXPECT_EQ(ClipFreData.UseFlag, 0);
    EXPECT_EQ(ClipFreData.CHNo, 5);  // an empty clipboard keeps its other fields
    PasteCHData(0, 5);
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    // Onto the last memory channel the delete is refused.
    PasteCHData(0, 1);
    EXPECT_EQ(BoxesSaying(kRetain), 1);
    EXPECT_EQ(Numbers(), std::vector<int>{1});
}

TEST_F(ChannelTableOps, PasteReplacesOrAppendsUnderTheTargetNumber) {
    Put(1);
    Put(5, "014500000").CHName = FixedText<6>("REPEAT");
    Put(8);
    CopyCHData(0, 5);
    ASSERT_EQ(ClipFreData.UseFlag, 1);

    // The target takes over the copied fields but keeps its own number and its place in the table.
    PasteCHData(0, 8);
    EXPECT_EQ(Ch(8).FreRx.Str(), "014500000");
    EXPECT_EQ(Ch(8).CHName.Str(), "REPEAT");
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 5, 8}));

    PasteCHData(0, 30);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 5, 8, 30}));
    EXPECT_EQ(Ch(30).FreRx.Str(), "014500000");
    EXPECT_EQ(GetBankString(30), "");  // pasting enters no bank

    // Targets outside 1 to 206 are ignored without a message.
    for (int16_t n : {0, 207, -1}) PasteCHData(0, n);
    // The first argument must be 0 for these calls to act. Otherwise the clipboard would now hold
    // channel 1, channel 5 would be cut and channel 40 would appear.
    CopyCHData(2, 1);
    CutCHData(3, 5);
    PasteCHData(1, 40);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 5, 8, 30}));
    EXPECT_EQ(ClipFreData.CHNo, 5);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChannelTableOps, PasteIntoAFullTableWritesNothing) {
    for (int16_t n = 1; n <= 206; ++n) Put(n);
    UFreData[205].CHNo = 1;  // channel 206 absent, every slot taken
    CopyCHData(0, 2);
    const ::ChannelTable before = UFreData;
    PasteCHData(0, 206);
    EXPECT_EQ(CurData.CHCount, 206);
    EXPECT_EQ(UFreData, before);
}

// A cut is a copy followed by a delete, so the bank entries go with the channel, and pasting does
// not bring them back under the new number.
TEST_F(ChannelTableOps, CutMovesAChannelAndKeepsTheLastOne) {
    Put(1);
    Put(5);
    AddToBank(5, 1);
    CutCHData(0, 5);
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_EQ(GetBankString(5), "");
    PasteCHData(0, 12);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 12}));
    EXPECT_EQ(GetBankString(12), "");

    CurData.CHCount = 1;  // only channel 1
    CutCHData(0, 1);
    EXPECT_EQ(BoxesSaying(kRetain), 1);
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    // The copy is made even when the delete is refused, so the clipboard holds channel 1 while the
    // channel stays in the table.
    EXPECT_EQ(ClipFreData.CHNo, 1);
    EXPECT_EQ(ClipFreData.UseFlag, 1);
}

TEST_F(ChannelTableOps, GridEditOfTransmitFrequency) {
    const struct {
        const char* tx;
        int16_t dir;
        const char* offset;
        const char* shown;
    } cases[] = {
        {"439.5", 1, "000050000", "0.50000"},
        {"440.6", 2, "000060000", "0.60000"},
        {"440", 0, "000000000", "0.00000"},
        {"520", 2, "004000000", "40.00000"},  // corrected to the band edge 480
        {"145", 1, "029500000", "295.00000"},
    };
    for (const auto& c : cases) {
        CurData.CHCount = 0;
        // Starting from direction 2 makes a missed write visible in the cases that expect 0 or 1.
        Put(1, "044000000").OffsetDir = 2;
        QVariant value = QString::fromLatin1(c.tx);
        ModifyCHDataByGrid(1, value, 2, 0);
        EXPECT_EQ(Ch(1).OffsetDir, c.dir) << c.tx;
        EXPECT_EQ(Ch(1).FreOffset.Str(), c.offset) << c.tx;
        EXPECT_EQ(value.toString(), c.shown) << c.tx;
    }
    // No receive frequency: the value becomes "" and the direction stays.
    CurData.CHCount = 0;
    Put(1, "FFFFFFFFF").OffsetDir = 2;
    QVariant value = QStringLiteral("440");
    ModifyCHDataByGrid(1, value, 2, 0);
    EXPECT_EQ(value.toString(), "");
    EXPECT_EQ(Ch(1).OffsetDir, 2);
    EXPECT_EQ(Ch(1).FreOffset.Str(), "000000000");
}

TEST_F(ChannelTableOps, GridEditsOfFields) {
    Put(1).UseFlag = 0;
    Put(205).CHName = FixedText<6>("VFO");
    QVariant v;

    // 145.0012 becomes 145.00000, so a typed receive frequency is moved to a coarser step than the
    // 100 Hz of AddDefaultChannel. The edit also marks the channel as used.
    v = QStringLiteral("145.0012");
    ModifyCHDataByGrid(1, v, 1, 0);
    EXPECT_EQ(Ch(1).FreRx.Str(), "014500000");
    EXPECT_EQ(Ch(1).UseFlag, 1);
    v = QStringLiteral("999");
    ModifyCHDataByGrid(1, v, 1, 0);
    EXPECT_EQ(Ch(1).FreRx.Str(), "048000000");
    EXPECT_EQ(Warnings(), 1);

    v = QStringLiteral("ABCDEFGH");
    ModifyCHDataByGrid(1, v, 3, 0);
    EXPECT_EQ(Ch(1).CHName.Str(), "ABCDEF");
    v = QStringLiteral("AB");
    ModifyCHDataByGrid(1, v, 3, 0);
    // Shorter names are filled with blanks to six characters; longer ones are cut there.
    EXPECT_EQ(Ch(1).CHName.Str(), "AB    ");
    Ch(205).UseFlag = 0;
    v = QStringLiteral("NAME");
    // A special channel keeps its name when this field is edited, yet the edit still marks it as
    // used.
    ModifyCHDataByGrid(205, v, 3, 0);
    EXPECT_EQ(Ch(205).CHName.Str(), "VFO   ");
    EXPECT_EQ(Ch(205).UseFlag, 1);

    // Each row gives a field code, a sub-code, a value and the record field it must reach. Codes 8
    // and 9 need the sub-code to tell the type, the CTCSS value and the CDCSS value of receive and
    // transmit apart.
    const struct {
        int16_t code;
        int16_t sub;
        int value;
        int16_t FreData::*field;
    } ints[] = {
        {4, 0, 6, &FreData::Step},        {5, 0, 1, &FreData::WN},        {7, 0, 1, &FreData::Power},
        {8, 0, 2, &FreData::De_CTC_Type}, {8, 1, 51, &FreData::De_CTCSS}, {9, 0, 1, &FreData::En_CTC_Type},
        {9, 1, 12, &FreData::En_CTCSS},   {10, 0, 3, &FreData::OptSig},   {11, 0, 885, &FreData::CustomCTCSS},
        {12, 0, 9, &FreData::SqlLevel},
    };
    for (const auto& c : ints) {
        v = c.value;
        ModifyCHDataByGrid(1, v, c.code, c.sub);
        EXPECT_EQ(Ch(1).*c.field, c.value) << c.code << "/" << c.sub;
    }

    // The grid carries code and inversion in one number, with 512 added when inverted: 530 is 512
    // + 18, stored as code 18 with the inversion flag 1. GetCHCodeData puts them together again.
    v = 530;
    ModifyCHDataByGrid(1, v, 8, 2);
    EXPECT_EQ(Ch(1).De_CDCSS, 18);
    EXPECT_EQ(Ch(1).De_CDCSS_Inv, 1);
    EXPECT_EQ(GetCHCodeData(1, "De_CDCSS"), 530);
    v = 19;
    ModifyCHDataByGrid(1, v, 9, 2);
    EXPECT_EQ(Ch(1).En_CDCSS, 19);
    EXPECT_EQ(Ch(1).En_CDCSS_Inv, 0);
    EXPECT_EQ(GetCHCodeData(1, "En_CDCSS"), 19);

    // Values that do not fit their field write nothing.
    const FreData before = Ch(1);
    // 70000 is too large for int16_t, and the other two hold no number.
    for (QVariant bad : {QVariant(70000), QVariant(QStringLiteral("x")), QVariant()}) {
        ModifyCHDataByGrid(1, bad, 4, 0);
        ModifyCHDataByGrid(1, bad, 8, 1);
    }
    // A combined CDCSS value runs from 0 to 1023, that is 511 + 512.
    for (int dcs : {-1, 1024, 30000}) {
        v = dcs;
        ModifyCHDataByGrid(1, v, 8, 2);
    }
    // 3 would fit the fields edited above, so nothing is written here only because the field code
    // or sub-code is not handled.
    v = 3;
    ModifyCHDataByGrid(1, v, 6, 0);
    ModifyCHDataByGrid(1, v, 8, 7);
    ModifyCHDataByGrid(1, v, 99, 0);
    EXPECT_EQ(Ch(1), before);
}

TEST_F(ChannelTableOps, GridEditOfAMissingChannel) {
    Put(1);
    const ::ChannelTable before = UFreData;
    QVariant v = QStringLiteral("440");
    ModifyCHDataByGrid(9, v, 1, 0);
    ModifyCHDataByGrid(0, v, 3, 0);
    EXPECT_EQ(BoxesSaying(kNoFind), 2);
    EXPECT_EQ(UFreData, before);
}

// Unlike AddDefaultChannel, this way of adding leaves ScanSkip and the CTCSS value at 0. Both
// enter the channel in its bank.
TEST_F(ChannelTableOps, TypedFrequencyCreatesAChannel) {
    Put(1);
    EXPECT_TRUE(AddCHDataByFre(30, "145.0012"));
    const FreData& r = Ch(30);
    EXPECT_EQ(r.FreRx.Str(), "014500000");
    EXPECT_EQ(r.ScanSkip, 0);
    EXPECT_EQ(r.En_CTCSS, 0);
    EXPECT_EQ(r.FreOffset.Str(), "000000000");
    EXPECT_EQ(r.SqlLevel, 3);
    EXPECT_EQ(GetBankString(30), "2");
    EXPECT_TRUE(AddCHDataByFre(31, "600"));
    EXPECT_EQ(Ch(31).FreRx.Str(), "048000000");
    EXPECT_EQ(Warnings(), 1);
}

// Stored values outside their range are read as 0, so type 9 and CTCSS 60 give 0 while 51 passes.
// For CDCSS the inversion survives a bad code: 600 with its flag set gives 0 + 512. A flag of 3
// counts as inverted too, and an unknown field name or a missing channel gives 0.
TEST_F(ChannelTableOps, ToneFieldsForTheGridEditors) {
    FreData& r = Put(3);
    r.De_CTC_Type = 1;
    r.En_CTC_Type = 9;
    r.De_CTCSS = 51;
    r.En_CTCSS = 60;
    r.De_CDCSS = 600;
    r.De_CDCSS_Inv = 1;
    r.En_CDCSS = -4;
    r.En_CDCSS_Inv = 3;
    const struct {
        const char* name;
        int16_t value;
    } cases[] = {
        {"De_CTC_Type", 1}, {"En_CTC_Type", 0}, {"De_CTCSS", 51},    {"En_CTCSS", 0},
        {"De_CDCSS", 512},  {"En_CDCSS", 512},  {"De_CDCSS_Inv", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetCHCodeData(3, c.name), c.value) << c.name;
    EXPECT_EQ(GetCHCodeData(4, "De_CTC_Type"), 0);
}

}  // namespace
}  // namespace channeltest
