// Repair of the references that records hold to channels and to signalling list entries.

#include <gtest/gtest.h>

#include "ChannelFixture.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ToneTables.h"

namespace channeltest {
namespace {

// Checks how stored references are put right when the channel or list entry they name is gone. A
// typical case writes records into the master data, CurData and UFreData, runs a check or repair
// function and compares what is left. Channel references hold the channel number minus 1,
// signalling references an index counted from 0. SetUp marks the two-tone and five-tone codes
// empty, because an EmptyFlag of 0 means in use, and a case clears the flag of the entries it
// needs. AllRefs and Refs write and read the five work-channel fields together.
class Repair : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        for (auto& e : CurData.SetData.Tone2.CodeList) e.EmptyFlag = 1;
        for (auto& e : CurData.SetData.Tone5.CodeList) e.EmptyFlag = 1;
    }
    // Sets all five work-channel references to the stored value v (channel number - 1).
    static void AllRefs(int v) {
        // The option fields are 16-bit and the other three are single bytes, so v must lie in 0 to
        // 255 for all five to hold the same number.
        CurData.SetData.Option.MemoryCH1 = static_cast<int16_t>(v);
        CurData.SetData.Option.MemoryCH2 = static_cast<int16_t>(v);
        CurData.SetData.Alert.AlertCH = static_cast<uint8_t>(v);
        CurData.SetData.Scan.PriorityCH1 = static_cast<uint8_t>(v);
        CurData.SetData.Scan.PriorityCH2 = static_cast<uint8_t>(v);
    }
    static std::vector<int> Refs() {
        return {CurData.SetData.Option.MemoryCH1, CurData.SetData.Option.MemoryCH2,
                CurData.SetData.Alert.AlertCH, CurData.SetData.Scan.PriorityCH1,
                CurData.SetData.Scan.PriorityCH2};
    }
};

TEST_F(Repair, WorkChannelOfADeletedChannelMovesToTheLastCandidate) {
    Put(1);
    Put(5);
    Put(203);
    Put(9);
    Put(205);
    AllRefs(4);
    ReCheckWorkCHNum();
    EXPECT_EQ(Refs(), std::vector<int>(5, 4));
    // The table now runs 1, 203, 9, 205. 205 lies beyond the bound, so channel 9 is the last
    // candidate and 8 is stored; taking the highest number instead would give 202.
    DeleteCHData(5);
    ReCheckWorkCHNum();
    EXPECT_EQ(Refs(), std::vector<int>(5, 8));  // channel 9, the last candidate in table order
}

TEST_F(Repair, WorkChannelRules) {
    const struct {
        int stored;
        int repaired;
    } cases[] = {
        {0, 0},      // channel 1
        {202, 202},  // "PL2" stays
        {203, 8},    // "PU2" is beyond the bound although it exists
        {204, 8},    // "VFO1" too
        {99, 8},     // absent
        {255, 8},    // largest byte value
    };
    // The order of these calls matters: 9 comes after 203, and the later 205 is no candidate, so a
    // refused reference becomes 9 - 1 = 8.
    Put(1);
    Put(203);
    Put(204);
    Put(9);
    Put(205);
    for (const auto& c : cases) {
        AllRefs(c.stored);
        ReCheckWorkCHNum();
        EXPECT_EQ(Refs(), std::vector<int>(5, c.repaired)) << c.stored;
    }
    // Out-of-range integers of the option record.
    for (int16_t v : {int16_t{-1}, int16_t{-300}, int16_t{32767}}) {
        // Only this field is tried, since a byte field could not hold -1, -300 or 32767.
        CurData.SetData.Option.MemoryCH1 = v;
        ReCheckWorkCHNum();
        EXPECT_EQ(CurData.SetData.Option.MemoryCH1, 8) << v;
    }
}

// 204 and 205 are above the bound, 0 and -3 below it, so nothing qualifies and the references drop
// to 0, which means channel 1 even though the table has no such record.
TEST_F(Repair, NoCandidateGivesChannelOne) {
    Put(204);
    Put(205);
    Put(0);
    Put(-3);
    AllRefs(50);
    ReCheckWorkCHNum();
    EXPECT_EQ(Refs(), std::vector<int>(5, 0));
}

// Band 0 accepts a channel whatever its frequency text, 1 accepts the 044... record and 2 the
// 014... record. A requested channel that exists and fits the band is returned as it is.
TEST_F(Repair, ValidChannelByBand) {
    Put(3, "044000000");
    Put(4, "014500000");
    Put(5, "FFFFFFFFF");
    Put(6, "04400");
    EXPECT_EQ(GetValidCHNum(4, 0), 4);
    EXPECT_EQ(GetValidCHNum(4, 1), 3);
    EXPECT_EQ(GetValidCHNum(3, 2), 4);
    // Channel 99 is absent, so the last record, 6, is taken. With band 1 the search passes over 6,
    // whose text is too short, and over 5, which holds only F digits, and ends at 3.
    EXPECT_EQ(GetValidCHNum(99, 0), 6);
    EXPECT_EQ(GetValidCHNum(99, 1), 3);
    CurData.CHCount = 0;
    EXPECT_EQ(GetValidCHNum(3, 0), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Repair, FirstEntriesAndChecks) {
    auto& t2 = CurData.SetData.Tone2;
    // While a list has no entry in use, the argument comes back unchanged, so the caller chooses
    // the value that stands for none.
    EXPECT_EQ(GetFirst2ToneEncNo(-1), -1);
    EXPECT_EQ(GetFirst2ToneDecNo(7), 7);
    EXPECT_EQ(GetFirst5ToneNo(0), 0);
    t2.CodeList[4].EmptyFlag = 0;
    t2.CodeList[31].EmptyFlag = 0;
    t2.DecodeList[15].Valid = 1;
    CurData.SetData.Tone5.CodeList[99].EmptyFlag = 0;
    EXPECT_EQ(GetFirst2ToneEncNo(0), 4);
    EXPECT_EQ(GetFirst2ToneDecNo(0), 15);
    EXPECT_EQ(GetFirst5ToneNo(0), 99);

    // The second argument of the check functions is returned when k is not in use; they do not
    // move on to the first entry in use. The rows take the last index of each list and the one
    // after it: 31 and 32, 15 and 16, 99 and 100.
    const struct {
        int16_t k;
        int16_t enc, dec, five;
    } cases[] = {
        {31, 31, -1, -1}, {4, 4, -1, -1},    {15, -1, 15, -1}, {99, -1, -1, 99},     {32, -1, -1, -1},
        {16, -1, -1, -1}, {100, -1, -1, -1}, {-1, -1, -1, -1}, {-32768, -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check2ToneEncNo(c.k, -1), c.enc) << c.k;
        EXPECT_EQ(Check2ToneDecNo(c.k, -1), c.dec) << c.k;
        EXPECT_EQ(Check5ToneNo(c.k, -1), c.five) << c.k;
    }
}

TEST_F(Repair, MSKEntry) {
    auto& list = CurData.MSKData.EntryList;
    // Unlike the checks above, this one picks its own replacement: the first valid entry, or 0
    // when there is none.
    EXPECT_EQ(CheckMSKNo(5), 0);
    list[2].Valid = 1;
    EXPECT_EQ(CheckMSKNo(5), 2);
    list[5].Valid = 1;
    EXPECT_EQ(CheckMSKNo(5), 5);
    EXPECT_EQ(CheckMSKNo(2), 2);
    EXPECT_EQ(CheckMSKNo(40), 2);
    EXPECT_EQ(CheckMSKNo(-1), 2);
    // Only a Valid of exactly 1 counts, so entry 5 drops out and entry 2 is the answer again.
    list[5].Valid = 2;
    EXPECT_EQ(CheckMSKNo(5), 2);
}

TEST_F(Repair, EntriesInUseReadFromTheMasters) {
    SetData& set = CurData.SetData;
    // A DTMF entry has no flag of its own here: a CodeLen above 0 puts it in use, so -1 leaves
    // entry 7 out.
    set.DTMF.CodeList[0].CodeLen = 3;
    set.DTMF.CodeList[15].CodeLen = 24;
    set.DTMF.CodeList[7].CodeLen = -1;  // no code
    set.Tone2.CodeList[0].EmptyFlag = 0;
    set.Tone2.CodeList[31].EmptyFlag = 0;
    set.Tone2.DecodeList[0].Valid = 1;
    set.Tone2.DecodeList[2].Valid = 1;
    set.Tone2.DecodeList[5].Valid = 2;  // only 1 is valid
    set.Tone5.CodeList[42].EmptyFlag = 0;
    CurData.MSKData.EntryList[31].Valid = 1;
    // A working copy is never read.
    EditSetData = set;
    // Entry 7 is in use in the working copy alone. If that copy were read, the five-tone row would
    // give 7 and 42 instead of 42.
    EditSetData.Tone5.CodeList[7].EmptyFlag = 0;

    const struct {
        SignalList list;
        std::vector<int16_t> used;
        QStringList texts;
    } cases[] = {
        {SignalList::DTMFCode, {0, 15}, {"M1", "M16"}}, {SignalList::Tone2Code, {0, 31}, {"0", "31"}},
        {SignalList::Tone2Decode, {0, 2}, {"1", "3"}},  {SignalList::Tone5Code, {42}, {"42"}},
        {SignalList::MSKEntry, {31}, {"31"}},
    };
    // Texts and indexes are numbered differently: DTMF index 0 reads M1 and two-tone decode index
    // 0 reads 1, while the other three lists show the index itself.
    for (const auto& c : cases) {
        EXPECT_EQ(GetSignalEntriesInUse(c.list), c.used) << static_cast<int>(c.list);
        EXPECT_EQ(GetSignalEntryTexts(c.list), c.texts) << static_cast<int>(c.list);
        for (int k : {-1, 100, 32767}) EXPECT_FALSE(IsSignalEntryInUse(c.list, k)) << k;
    }
}

TEST_F(Repair, ToneTexts) {
    const auto& tones = CTCSSToneTexts();
    EXPECT_EQ(tones.front(), "62.5");
    EXPECT_EQ(tones[13], "100.0");
    EXPECT_EQ(tones.back(), "254.1");
    EXPECT_EQ(GetDCSShowText(0, false), "D000N");
    EXPECT_EQ(GetDCSShowText(19, false), "D023N");
    EXPECT_EQ(GetDCSShowText(511, true), "D777I");
}

// OptSig decides which reference is repaired: 2 the two-tone code, 3 the five-tone code, 4 the MSK
// entry. The two-tone decode entry is repaired whatever OptSig says. In the first row Tone5No 50
// names an empty entry and still stays, because OptSig is 2.
TEST_F(Repair, ChannelSignalling) {
    auto& t2 = CurData.SetData.Tone2;
    t2.CodeList[3].EmptyFlag = 0;
    t2.CodeList[7].EmptyFlag = 0;
    t2.DecodeList[2].Valid = 1;
    CurData.SetData.Tone5.CodeList[10].EmptyFlag = 0;
    CurData.MSKData.EntryList[6].Valid = 1;

    const struct {
        int16_t optSig, tone2, tone5, msk, dec;
        int16_t wantTone2, wantTone5, wantMsk, wantDec;
    } cases[] = {
        {2, 7, 50, 9, 2, 7, 50, 9, 2},  // entries in use stay
        {2, 5, 0, 0, 9, 3, 0, 0, 2},    // emptied entry: the first in use
        {2, 40, 0, 0, -2, 3, 0, 0, 2},  // outside the list
        {3, 5, 10, 0, 0, 5, 10, 0, 2},
        {3, 5, 150, 0, 0, 5, 10, 0, 2},
        {3, 5, -7, 0, 0, 5, 10, 0, 2},
        {4, 5, 5, 31, 0, 5, 5, 6, 2},
        {4, 5, 5, 99, 0, 5, 5, 6, 2},
        {1, 40, 150, 99, 9, 40, 150, 99, 2},  // DTMF keeps the others; the decode entry is repaired
        {0, 40, 150, 99, 9, 40, 150, 99, 2},
        {-3, 40, 150, 99, 9, 40, 150, 99, 2},
    };
    for (const auto& c : cases) {
        // Setting the count to 0 makes Put write the first record again, which is why the results
        // are read from UFreData[0].
        CurData.CHCount = 0;
        FreData& r = Put(1);
        r.OptSig = c.optSig;
        r.Tone2No = c.tone2;
        r.Tone5No = c.tone5;
        r.MSKNo = c.msk;
        r.Tone2DecNo = c.dec;
        ReCheckCHSignalData();
        EXPECT_EQ(UFreData[0].Tone2No, c.wantTone2) << c.optSig << "/" << c.tone2;
        EXPECT_EQ(UFreData[0].Tone5No, c.wantTone5) << c.optSig << "/" << c.tone5;
        EXPECT_EQ(UFreData[0].MSKNo, c.wantMsk) << c.optSig << "/" << c.msk;
        EXPECT_EQ(UFreData[0].Tone2DecNo, c.wantDec) << c.optSig << "/" << c.dec;
    }

    // Empty lists give 0.
    t2.CodeList[3].EmptyFlag = 1;
    t2.CodeList[7].EmptyFlag = 1;
    t2.DecodeList[2].Valid = 0;
    CurData.CHCount = 0;
    Put(1).OptSig = 2;
    UFreData[0].Tone2No = 7;
    UFreData[0].Tone2DecNo = 2;
    ReCheckCHSignalData();
    EXPECT_EQ(UFreData[0].Tone2No, 0);
    EXPECT_EQ(UFreData[0].Tone2DecNo, 0);
}

// IDCode is a five-tone entry only when IDCodeType is 2. Then 5 and 200, neither in use, become
// 10, the first entry in use; with types 1 and 0 the same kind of value stays.
TEST_F(Repair, AlarmFiveToneCode) {
    auto& alert = CurData.SetData.Alert;
    CurData.SetData.Tone5.CodeList[10].EmptyFlag = 0;
    CurData.SetData.Tone5.CodeList[20].EmptyFlag = 0;
    const struct {
        uint8_t type, code, want;
    } cases[] = {
        {2, 20, 20}, {2, 5, 10}, {2, 200, 10}, {1, 5, 5}, {0, 200, 200},
    };
    for (const auto& c : cases) {
        alert.IDCodeType = c.type;
        alert.IDCode = c.code;
        ReCheckAlert5ToneNo();
        EXPECT_EQ(alert.IDCode, c.want) << int(c.type) << "/" << int(c.code);
    }
    // With the list empty again there is no first entry to take, so the code becomes 0.
    CurData.SetData.Tone5.CodeList[10].EmptyFlag = 1;
    CurData.SetData.Tone5.CodeList[20].EmptyFlag = 1;
    alert.IDCodeType = 2;
    alert.IDCode = 20;
    ReCheckAlert5ToneNo();
    EXPECT_EQ(alert.IDCode, 0);
}

}  // namespace
}  // namespace channeltest
