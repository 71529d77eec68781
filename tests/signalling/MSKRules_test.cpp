// MSK IDs, hop frequency and the showing and storing of the header and entries.

#include "signalling/MSKRules.h"

#include <gtest/gtest.h>

#include <string>

#include "datamodel/BandPlans.h"
#include "datamodel/ModGlobeV.h"
#include "platform/VbTextBox.h"

namespace {

// Switches to a band plan for one test and back to the start-up plan afterwards.
class BandPlanTest : public ::testing::Test {
protected:
    // The band plan lives in globals that outlast a test, so each test hands plan 0 back to the
    // next one.
    void TearDown() override { UseBand(0); }
    // The code and its text are both set before SetFreRangeByBand is called. A failed ASSERT here
    // returns from this helper only; the calling test carries on.
    static void UseBand(int16_t code) {
        BandCode = code;
        BandText = GetFreRangeText(code);
        ASSERT_TRUE(SetFreRangeByBand());
    }
};

using HopFreTest = BandPlanTest;

TEST_F(HopFreTest, HeldToEachBandPlan) {
    struct Case {
        int16_t band;
        int16_t at299, at300, at500;
    };
    // 299 and 300 sit on either side of the split between the bands: 299 is held to the top of the
    // lower band and 300 to the bottom of the upper one. Under plan 7 that gives 148 and 446, and
    // 500 comes down to 447.
    const Case cases[] = {
        {0, 174, 400, 480}, {1, 146, 400, 480}, {2, 174, 430, 440}, {3, 146, 430, 440},
        {4, 174, 400, 500}, {5, 146, 400, 500}, {6, 174, 446, 447}, {7, 148, 446, 447},
    };
    for (const auto& c : cases) {
        UseBand(c.band);
        EXPECT_EQ(GetHopFreValue("299"), c.at299) << c.band;
        EXPECT_EQ(GetHopFreValue("300"), c.at300) << c.band;
        EXPECT_EQ(GetHopFreValue("500"), c.at500) << c.band;
        EXPECT_EQ(GetHopFreValue(""), 145) << c.band;
    }
}

TEST_F(HopFreTest, EdgesGapsAndAnyNumber) {
    // A number in the gap below 300 goes down, so 200 gives 174. "1e400" is too large for a double
    // and counts as no number, giving 145. Cut to 16 bits, 65536 would become 0 and 32768
    // negative, and both would wrongly give 136 instead of 480. "&HFFFF" follows the Visual Basic
    // reading, -1, and so ends at 136.
    const std::pair<const char*, int16_t> plan0[] = {
        {"100", 136},
        {"136", 136},
        {"150", 150},
        {"174", 174},
        {"200", 174},
        {"400", 400},
        {"450", 450},
        {"480", 480},
        {"x", 145},
        {"1e400", 145},
        // Any number is read without overflow before it is held.
        {"99999999999999999999", 480},
        {"-99999999999", 136},
        {"65536", 480},
        {"32768", 480},
        {"&HFFFF", 136},
    };
    for (auto [text, hop] : plan0) EXPECT_EQ(GetHopFreValue(text), hop) << text;
    UseBand(3);
    // Plan 3 is narrow, so both ends of each band are near: 143 rises to 144, 147 drops to 146,
    // and 441 drops to 440.
    const std::pair<const char*, int16_t> plan3[] = {
        {"143", 144}, {"147", 146}, {"299", 146}, {"300", 430}, {"441", 440}};
    for (auto [text, hop] : plan3) EXPECT_EQ(GetHopFreValue(text), hop) << text;
}

TEST(MSKIDs, PaddedOrZeroed) {
    // Short IDs are filled with zeros on the left, but one unsuitable character, such as G, a
    // blank or a minus sign, turns the whole ID into "0000". Longer text is not cut here and lower
    // case stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "0007"},        {"AB", "00AB"},   {"", "0000"},   {"G1", "0000"}, {"12 3", "0000"},
        {"AAAA12", "AAAA12"}, {"FFFF", "FFFF"}, {"ab", "00ab"}, {"-1", "0000"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(GetMSKIDText(in), out) << in;
    // A second value of 0 means the key is refused. The rule is narrower than GetMSKIDText, which
    // accepts B and F.
    const std::pair<char16_t, char16_t> keys[] = {{u'0', u'0'}, {u'9', u'9'}, {u'A', u'A'}, {u'a', u'A'},
                                                  {u'B', 0},    {u'f', 0},    {u' ', 0},    {u'-', 0}};
    VbTextBox box;
    box.SetKeyRule(kDigitsAndA);
    for (auto [in, out] : keys) {
        char32_t c = in;
        // Takes may rewrite the character it is given, which is how a typed a arrives as A.
        EXPECT_EQ(box.Takes(c) ? c : 0, char32_t(out)) << int(in);
    }
}

TEST(MSKIDs, CallTypeDecidesTheIDBoxes) {
    using P = std::pair<bool, bool>;
    EXPECT_EQ(IDBoxesForCallType(0), P(true, true));
    EXPECT_EQ(IDBoxesForCallType(1), P(false, true));
    EXPECT_EQ(IDBoxesForCallType(2), P(false, false));
    // No value means the call type says nothing about the boxes, which is different from a pair
    // that disables both.
    EXPECT_EQ(IDBoxesForCallType(3), std::nullopt);
    EXPECT_EQ(IDBoxesForCallType(-1), std::nullopt);
}

class MSKRecordTest : public BandPlanTest {
protected:
    // CurData is emptied before the defaults are filled in, and the tests then change only their
    // own copy in data.
    void SetUp() override {
        CurData = AllData{};
        InitMSKData();
        data = CurData.MSKData;
    }
    MSKData data;
};

TEST_F(MSKRecordTest, DefaultsComeBackUnchanged) {
    // The reserved fields get recognisable values because the shown form does not need them: a
    // save must leave them as they were in the record.
    data.Head.Reserved = {1, 2, 3, 4, 5};
    data.EntryList[3].Reserved = 77;
    MSKData stored = data;
    SaveMSKHead(ShowMSKHead(data.Head), stored.Head);
    for (std::size_t i = 0; i < data.EntryList.size(); ++i)
        SaveMSKEntry(ShowMSKEntry(data.EntryList[i]), stored.EntryList[i]);
    EXPECT_EQ(stored, data);
}

TEST_F(MSKRecordTest, HeaderValuesWithoutItems) {
    MSKHead& h = data.Head;
    h.PreSendDelay = 0;
    h.AutoResetTime = 5;
    h.PttIdMode = 9;
    h.DecodeResponse = -2;
    h.SideTone = 3;
    // Showing does not hold the frequency to the band: 600 appears as "600" and becomes 480 only
    // when saved.
    h.HopFre = 600;
    h.SelfID = "7";
    const MSKHeadShown shown = ShowMSKHead(h);
    EXPECT_EQ(shown.preSendDelay, 0);   // "0.01"
    EXPECT_EQ(shown.autoResetTime, 0);  // "1.0"
    EXPECT_EQ(shown.pttIdMode.index, 0);
    EXPECT_EQ(shown.decodeResponse.index, 0);
    EXPECT_EQ(shown.sideTone, 1);
    EXPECT_EQ(shown.hopFre, "600");
    EXPECT_EQ(shown.selfId, "7   ");
    // The shown form carries the old index value along with the item on show, so saving without a
    // pick can put 9 and -2 back.
    SaveMSKHead(shown, h);
    EXPECT_EQ(h.PreSendDelay, 1);
    EXPECT_EQ(h.AutoResetTime, 10);
    EXPECT_EQ(h.PttIdMode, 9);  // indices are stored back untouched
    EXPECT_EQ(h.DecodeResponse, -2);
    EXPECT_EQ(h.SideTone, 1);
    EXPECT_EQ(h.HopFre, 480);
    EXPECT_EQ(h.SelfID.Str(), "0000");  // "7   " holds blanks: not an ID

    MSKHeadShown typed = shown;
    typed.selfId = "7";
    typed.groupId = "AB";
    typed.hopFre = "";
    SaveMSKHead(typed, h);
    EXPECT_EQ(h.SelfID.Str(), "0007");
    EXPECT_EQ(h.GroupID.Str(), "00AB");
    EXPECT_EQ(h.HopFre, 145);
}

TEST_F(MSKRecordTest, EntryFields) {
    MSKEntry& e = data.EntryList[5];
    e.Valid = 2;
    e.CallType = 7;
    // This text fills the field completely, so it must come back whole without a NUL to end it.
    e.InfoCode = FixedText<18>("123456789012345678");
    e.Name = TextWithNul<8>("NAME");
    const MSKEntryShown shown = ShowMSKEntry(e);
    EXPECT_EQ(shown.valid, 1);
    EXPECT_EQ(shown.callType.index, 0);
    EXPECT_EQ(shown.infoCode, "123456789012345678");
    EXPECT_EQ(shown.name, "NAME");
    SaveMSKEntry(shown, e);
    EXPECT_EQ(e.Valid, 1);
    EXPECT_EQ(e.CallType, 7);
    EXPECT_EQ(e.InfoCode.Str(), "123456789012345678");  // all 18 characters, no NUL
    EXPECT_EQ(e.Name.Str(), std::string("NAME\0   ", 8));

    MSKEntryShown typed = shown;
    // An empty second part marks a pick by the user, so the index 2 itself is stored instead of
    // the kept 7.
    typed.callType = {2, std::nullopt};
    typed.individualId = "A";
    typed.groupId = "ZZ";
    // The info code keeps its trailing blanks, so the NUL follows the sixth character. The name is
    // trimmed first, so its NUL comes directly after "AB".
    typed.infoCode = "INFO  ";
    typed.name = "AB  ";
    SaveMSKEntry(typed, e);
    EXPECT_EQ(e.CallType, 2);
    EXPECT_EQ(e.IndividualID.Str(), "000A");
    EXPECT_EQ(e.GroupID.Str(), "0000");
    EXPECT_EQ(e.InfoCode.Str(), std::string("INFO  \0           ", 18));  // not trimmed
    EXPECT_EQ(e.Name.Str(), std::string("AB\0     ", 8));
}

}  // namespace
