// DTMF code rules, own ID, kill and stun codes, and the showing and storing of the record.

#include "signalling/DTMFRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/VbTextBox.h"

namespace {

// One row for the round trip of a code: the text a user sees, the bytes kept for it and the length
// kept beside them. The length counts code characters only, so "12*#" gives 4 although the field
// is filled to 24 bytes with blanks.
struct CodeCase {
    const char* shown;
    const char* stored;  // the field's bytes
    int16_t length;
};

TEST(DTMFCodes, StoredAndShownFormsWithTheirLength) {
    // The stored form writes "*" as E and "#" as F and leaves digits and A to D as they are, so
    // "ABCD0*#9" becomes "ABCD0EF9" with length 8.
    const CodeCase cases[] = {
        {"12*#", "12EF                    ", 4},
        {"", "                        ", 0},
        {"ABCD0*#9", "ABCD0EF9                ", 8},
        {"1234567890123456789012345678", "123456789012345678901234", 24},  // cut to the field
    };
    for (const auto& c : cases) {
        DTMFCode code;
        StoreDTMFCode(code.Code, code.CodeLen, c.shown);
        // Compares the whole field, blanks included, so a store that left the tail unpadded would
        // fail here. The tests further down cut the padding off first and would not notice.
        EXPECT_EQ(code.Code.Str(), c.stored) << c.shown;
        EXPECT_EQ(code.CodeLen, c.length) << c.shown;
        // The shown text has to come back from bytes and length together. left(24) matters for the
        // 28-digit row alone, whose last four digits are lost on storing.
        EXPECT_EQ(ShowDTMFCode(code.Code, code.CodeLen), QString(c.shown).left(24)) << c.shown;
    }
}

TEST(DTMFCodes, LengthsFromAFileAreHeldToTheField) {
    // The field is full to its last byte, with no blank or NUL to end the code, so the length
    // alone decides how much is shown. Length 14 is the last that fits; 15 and 32767 must show the
    // same 14 characters instead of reading past the field, and -5 must show nothing.
    const FixedText<14> code("12EF5678901234");
    const std::pair<int16_t, const char*> cases[] = {
        {-5, ""},
        {0, ""},
        {3, "12*"},
        {14, "12*#5678901234"},
        {15, "12*#5678901234"},
        {32767, "12*#5678901234"},
    };
    for (auto [length, shown] : cases) EXPECT_EQ(ShowDTMFCode(code, length), shown) << length;
}

// A code holds no blanks: a stored length reaching over the field's blank padding (or past a
// NUL) shows only the code characters there, and storing what is shown gives the length to match.
TEST(DTMFCodes, LengthsOverBlankBytesHoldToTheCodeThere) {
    // The shown text ends at whichever comes first: the stored length, a blank or a NUL. "12 4"
    // with length 3 stops at the blank and gives "12"; "12EF" with length 3 stops at the length
    // and gives "12*". The NUL row passes an explicit size of 3 because a plain literal would end
    // before the NUL, and the F bytes behind it would appear as "#" if reading went on.
    const struct {
        std::string bytes;
        int16_t length;
        const char* shown;
    } cases[] = {
        {std::string(24, ' '), 200, ""},
        {std::string(24, ' '), 24, ""},
        {"12EF" + std::string(20, ' '), 200, "12*#"},
        {"12" + std::string(22, ' '), 7, "12"},
        {"12 4" + std::string(20, ' '), 3, "12"},
        {std::string("12\0", 3) + std::string(21, 'F'), 24, "12"},
        {"12EF" + std::string(20, ' '), 3, "12*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes + " / " + std::to_string(c.length));
        DTMFCode code;
        code.Code = FixedText<24>(c.bytes);
        code.CodeLen = c.length;
        const QString shown = ShowDTMFCode(code.Code, code.CodeLen);
        EXPECT_EQ(shown, c.shown);
        // Writes the shown text back over the same field, which brings bytes and length into step.
        // "12EF" with length 200 returns with length 4, and the row with length 3 loses its F,
        // leaving "12E".
        StoreDTMFCode(code.Code, code.CodeLen, shown);
        EXPECT_EQ(code.CodeLen, static_cast<int16_t>(std::strlen(c.shown)));
        EXPECT_EQ(CutStrByNull(code.Code), DTMFShowToData(c.shown));
    }
}

// Zeros are added on the right, so "5" becomes "500" and not "005". A stored ID is first cut at a
// blank or NUL and then completed the same way; "X12" gives "000", so the digits behind a bad
// first character are not kept.
TEST(DTMFCodes, OwnIDIsCompletedToThree) {
    const std::pair<const char*, const char*> completed[] = {
        {"", "000"}, {"5", "500"}, {"42", "420"}, {"456", "456"}};
    for (auto [in, out] : completed) EXPECT_EQ(CompleteToThree(in), out) << in;

    // The first member is a std::string because some rows hold NUL bytes, which a const char*
    // would cut off before they reach the field.
    const std::pair<std::string, const char*> shown[] = {
        {"7  ", "700"},
        {"456", "456"},
        {"X12", "000"},
        {"   ", "000"},
        {std::string("5\0 ", 3), "500"},
        {std::string("\0\0\0", 3), "000"},
    };
    for (const auto& [stored, out] : shown) EXPECT_EQ(ShowDTMFSelfID(FixedText<3>(stored)), out) << stored;
}

// The second code changes only if it equals the first. Its last digit then goes up by one in
// hexadecimal and wraps without a carry: "12F" becomes "120", not "130". A lower-case digit comes
// back as a capital, and two empty codes stay empty.
TEST(DTMFCodes, ChangeSameCodeStepsTheLastHexDigit) {
    struct Case {
        const char* first;
        const char* second;
        const char* result;
    };
    const Case cases[] = {
        {"3", "3", "4"},       {"129", "129", "12A"}, {"12F", "12F", "120"}, {"12E", "12E", "12F"},
        {"1a", "1a", "1B"},    {"123", "124", "124"}, {"", "", ""},          {"123", "", ""},
        {"12#", "12#", "12#"},  // not a hexadecimal digit: unchanged, no failure
        {"12G", "12G", "12G"},
    };
    for (const auto& c : cases) {
        QString second = c.second;
        ChangeSameCode(c.first, second);
        EXPECT_EQ(second, c.result) << c.first << " / " << c.second;
    }
}

// The kill code has to be settled before the stun code is compared with it. In the first row kill
// 123 equals the own ID and becomes 124, which now equals the stun code, so that becomes 125.
// Comparing stun with the old kill code would leave both at 124.
TEST(DTMFCodes, KillAndStunAreKeptApartFromTheOwnIDAndEachOther) {
    struct Case {
        const char* own;
        const char* kill;
        const char* stun;
        const char* killAfter;
        const char* stunAfter;
    };
    const Case cases[] = {
        {"123", "123", "124", "124", "125"},  // all three end up different
        {"129", "129", "", "12A", ""},
        {"456", "", "456", "", "457"},  // an empty kill code stays empty
        {"123", "456", "456", "456", "457"},
        {"123", "123   ", "77  ", "124", "77"},  // blank padding of the fields is not part of a code
        {"123", "", "", "", ""},
    };
    for (const auto& c : cases) {
        QString kill = c.kill, stun = c.stun;
        SetKillStunCodeDiffer(c.own, kill, stun);
        EXPECT_EQ(kill, c.killAfter) << c.own << " " << c.kill << " " << c.stun;
        EXPECT_EQ(stun, c.stunAfter) << c.own << " " << c.kill << " " << c.stun;
    }
}

// Shared by the two rewrite tests below; the middle character and the IDs are fixed in each test's
// loop, not in the rows.
struct RewriteCase {
    const char* code;
    const char* result;
};

// A code is rewritten if it ends in a middle character followed by the own ID, whichever middle
// character it had: "#" and "*" both become "A". "1234456" stays because a digit stands before
// 456. A letter directly before the middle character also blocks the change, as in "12A#456",
// while one farther left, as in "1D2#456", does not.
TEST(DTMFCodes, MiddleCharacterChangeRewritesCodesEndingInTheOwnID) {
    // Own ID 456; "A" chosen as the middle character.
    const RewriteCase cases[] = {
        {"123#456", "123A456"}, {"#456", "A456"},
        {"123#999", "123#999"}, {"12A#456", "12A#456"},
        {"1D2#456", "1D2A456"}, {"1234456", "1234456"},
        {"3456", "3456"},       {"123#4567", "123#4567"},
        {"120*456", "120A456"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RewriteMiddleChar(c.code, "A", "456"), c.result) << c.code;
}

// Here the middle character must match as well as the old ID, so "123A456" is left alone while "#"
// is the one in use. The letter directly before the middle character blocks this rewrite too.
TEST(DTMFCodes, OwnIDChangeRewritesOnlyCodesEndingInThePreviousID) {
    // Middle character "#", own ID from 456 to 789.
    const RewriteCase cases[] = {
        {"123#456", "123#789"}, {"#456", "#789"},       {"123#999", "123#999"}, {"123A456", "123A456"},
        {"A456", "A456"},       {"1D2#456", "1D2#789"}, {"12A#456", "12A#456"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewriteOwnID(c.code, "#", "456", "789"), c.result) << c.code;
    EXPECT_EQ(RewriteOwnID("123#456", "#", "456", "000"), "123#000");  // an emptied own ID
}

// The called party is completed to three digits like an own ID, then the middle character and the
// own ID follow: "12", "*" and "456" give "120*456". That makes 3 + 1 + 3 = 7 characters, the
// length stored below, where "*" is kept as E.
TEST(DTMFCodes, SpecialCallIsComposedAndStored) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"12", "*", "456", "120*456"},
        {"", "#", "456", "000#456"},
        {"5", "A", "123", "500A123"},
        {"987", "D", "000", "987D000"},
    };
    for (const auto& [party, m, own, code] : cases) EXPECT_EQ(ComposeDTMFSpecialCall(party, m, own), code);
    DTMFCode code;
    StoreDTMFCode(code.Code, code.CodeLen, ComposeDTMFSpecialCall("12", "*", "456"));
    EXPECT_EQ(CutStrByNull(code.Code), "120E456");
    EXPECT_EQ(code.CodeLen, 7);
}

// A 0 in the second place means the character is refused. The letters a to d are accepted and
// turned into capitals, but E is refused although it occurs in stored codes, because there it
// stands for "*".
TEST(DTMFCodes, TypedCharacters) {
    const std::pair<char16_t, char16_t> cases[] = {
        {u'0', u'0'}, {u'9', u'9'}, {u'*', u'*'}, {u'#', u'#'}, {u'a', u'A'}, {u'D', u'D'}, {u'd', u'D'},
        {u'e', 0},    {u'f', 0},    {u'E', 0},    {u'+', 0},    {u'.', 0},    {u' ', 0},    {u'\u00e4', 0},
    };
    VbTextBox box;
    box.SetKeyRule(kDtmf);
    for (auto [in, out] : cases) {
        // Takes may replace the character it is given, so it needs a variable of its own; the
        // conditional reads c only after the call, when 'a' has already become 'A'.
        char32_t c = in;
        EXPECT_EQ(box.Takes(c) ? c : 0, char32_t(out)) << int(in);
    }
}

// ---- Showing and storing the record ------------------------------------------------------

class DTMFRecordTest : public ::testing::Test {
protected:
    // CurData is global, so it is reset before the defaults are filled in; otherwise values left
    // by an earlier test could reach this one. The tests then work on a copy and leave CurData
    // alone.
    void SetUp() override {
        CurData = AllData{};
        InitDTMFData();
        record = CurData.SetData.DTMF;
    }
    DTMFData record;
};

// The shown values are list positions, not stored values. Suspend time has an off item at 0 and
// then starts at 5, so a stored 10 sits at position 10 - 4 = 6.
TEST_F(DTMFRecordTest, CleanRecordComesBackUnchanged) {
    const DTMFShown shown = ShowDTMFByData(record);
    EXPECT_EQ(shown.sendTime, 1);
    EXPECT_EQ(shown.selfId, "000");
    EXPECT_EQ(shown.separator, 4);  // "*"
    EXPECT_EQ(shown.group, 1);      // "A"
    EXPECT_EQ(shown.firstDigitDelay, 20);
    EXPECT_EQ(shown.preSendDelay, 19);  // "200"
    EXPECT_EQ(shown.suspendTime, 6);    // "10"
    DTMFData stored = record;
    StoreDTMFShown(shown, stored);
    EXPECT_EQ(stored, record);
}

// Each row spoils one field, then names the control that shows it and the value stored from that
// control. Position and stored value often differ: separator 7 falls back to position 4, which
// stores 14, and pre-send 0 shows position 0, which stores 1. Group 255 and suspend 75 are valid
// and must survive, while suspend 3 lies in the gap between off and 5 and becomes 0.
TEST_F(DTMFRecordTest, OutOfRangeFieldsAreRepairedForTheShowingAndStoredAsShown) {
    struct Case {
        const char* what;
        void (*set)(DTMFData&);
        // Pointers to members let one loop check a different control and field per row.
        int DTMFShown::*control;
        int shownIndex;
        int16_t DTMFData::*field;
        int16_t stored;
    };
    const Case cases[] = {
        {"group off", [](DTMFData& d) { d.GroupCode = 255; }, &DTMFShown::group, 0, &DTMFData::GroupCode,
         255},
        {"separator 7", [](DTMFData& d) { d.SeparatorCode = 7; }, &DTMFShown::separator, 4,
         &DTMFData::SeparatorCode, 14},
        {"send time 9", [](DTMFData& d) { d.SendTime = 9; }, &DTMFShown::sendTime, 0, &DTMFData::SendTime, 0},
        {"suspend 3", [](DTMFData& d) { d.SuspendTime = 3; }, &DTMFShown::suspendTime, 0,
         &DTMFData::SuspendTime, 0},
        {"suspend 80", [](DTMFData& d) { d.SuspendTime = 80; }, &DTMFShown::suspendTime, 0,
         &DTMFData::SuspendTime, 0},
        {"suspend 75", [](DTMFData& d) { d.SuspendTime = 75; }, &DTMFShown::suspendTime, 71,
         &DTMFData::SuspendTime, 75},
        {"pre-send 0", [](DTMFData& d) { d.PreSendDelay = 0; }, &DTMFShown::preSendDelay, 0,
         &DTMFData::PreSendDelay, 1},
        {"post-send 251", [](DTMFData& d) { d.PostSendDelay = 251; }, &DTMFShown::postSendDelay, 0,
         &DTMFData::PostSendDelay, 1},
        {"reset 300", [](DTMFData& d) { d.ResetTime = 300; }, &DTMFShown::resetTime, 0, &DTMFData::ResetTime,
         0},
        {"ani 5", [](DTMFData& d) { d.Ani = 5; }, &DTMFShown::ani, 0, &DTMFData::Ani, 0},
        {"ptt-id mode 4", [](DTMFData& d) { d.PttIdMode = 4; }, &DTMFShown::pttIdMode, 0,
         &DTMFData::PttIdMode, 0},
        {"response 3", [](DTMFData& d) { d.DecodeResponse = 3; }, &DTMFShown::decodeResponse, 0,
         &DTMFData::DecodeResponse, 0},
        {"first digit 251", [](DTMFData& d) { d.FirstDigitDelay = 251; }, &DTMFShown::firstDigitDelay, 0,
         &DTMFData::FirstDigitDelay, 0},
        {"side tone 2", [](DTMFData& d) { d.SideTone = 2; }, &DTMFShown::sideTone, 0, &DTMFData::SideTone, 0},
        // Negative values only a file written elsewhere holds: shown as the first item.
        {"ani -3", [](DTMFData& d) { d.Ani = -3; }, &DTMFShown::ani, 0, &DTMFData::Ani, 0},
        {"response -1", [](DTMFData& d) { d.DecodeResponse = -1; }, &DTMFShown::decodeResponse, 0,
         &DTMFData::DecodeResponse, 0},
        {"first digit -9", [](DTMFData& d) { d.FirstDigitDelay = -9; }, &DTMFShown::firstDigitDelay, 0,
         &DTMFData::FirstDigitDelay, 0},
        {"side tone -2", [](DTMFData& d) { d.SideTone = -2; }, &DTMFShown::sideTone, 0, &DTMFData::SideTone,
         0},
    };
    for (const auto& c : cases) {
        DTMFData bad = record;
        c.set(bad);
        // Kept to prove that showing only reads: the repaired value may reach the record through
        // the store step alone.
        const DTMFData before = bad;
        const DTMFShown shown = ShowDTMFByData(bad);
        EXPECT_EQ(bad, before) << c.what;  // the record itself is not repaired
        EXPECT_EQ(shown.*c.control, c.shownIndex) << c.what;
        StoreDTMFShown(shown, bad);
        EXPECT_EQ(bad.*c.field, c.stored) << c.what;
    }
}

// The own ID "5" must be completed to "500" before the remote codes are compared with it. Only
// then does kill 500 clash and move to 501, which in turn pushes stun from 501 to 502.
TEST_F(DTMFRecordTest, StoreWritesCodesAndKeepsRemoteCodesDistinct) {
    DTMFShown shown = ShowDTMFByData(record);
    shown.selfId = "5";
    shown.codes[0] = "12*#";
    shown.codes[2] = "120*500";
    shown.codes[kDTMFPttIdBegin] = "A*";
    shown.codes[kDTMFKill] = "500";
    shown.codes[kDTMFStun] = "501";
    StoreDTMFShown(shown, record);
    EXPECT_EQ(record.SelfID.Str(), "500");
    EXPECT_EQ(CutStrByNull(record.CodeList[0].Code), "12EF");
    EXPECT_EQ(record.CodeList[0].CodeLen, 4);
    EXPECT_EQ(CutStrByNull(record.CodeList[2].Code), "120E500");
    EXPECT_EQ(record.CodeList[1].CodeLen, 0);
    EXPECT_EQ(CutStrByNull(record.PttIdBegin.Code), "AE");
    EXPECT_EQ(CutStrByNull(record.KillCode.Code), "501");
    EXPECT_EQ(CutStrByNull(record.StunCode.Code), "502");
    EXPECT_EQ(record.KillCode.CodeLen, 3);
    EXPECT_EQ(record.StunCode.CodeLen, 3);

    // Showing the record again gives the adjusted codes, not the ones entered: kill went in as 500
    // and reads 501.
    const DTMFShown again = ShowDTMFByData(record);
    EXPECT_EQ(again.codes[0], "12*#");
    EXPECT_EQ(again.codes[kDTMFKill], "501");
    EXPECT_EQ(again.selfId, "500");
}

}  // namespace
