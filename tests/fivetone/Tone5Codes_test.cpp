// Five-tone code texts: repeat digits expanded, the grid's view of a code, codes following the
// own ID, and the special-call composer.

#include "fivetone/Tone5Codes.h"

#include <gtest/gtest.h>

#include "Tone5Fixture.h"
#include "datamodel/ModPubFun.h"

namespace fivetonetest {
namespace {

using Codes = Tone5Test;

// The start position counts from 1 and E stands for the character before it. In "E1E2345E414231"
// the window opens at position 3, on an E whose digit "1" lies before the window, yet the result
// is "12345". So the repeat has to be resolved against the whole text and not against the cut
// piece. A start outside the text or a negative length gives an empty result.
TEST(Mid5ToneNoE, ExpandsRepeatDigitsWithinTheText) {
    const struct {
        const char* text;
        int start;
        int len;
        const char* expected;
    } cases[] = {
        {"1E1E1", 1, 5, "11111"}, {"E1E2345E414231", 3, 5, "12345"},
        {"E12345", 1, 3, "E12"},                        // a leading E has nothing to repeat
        {"E", 1, 5, "E"},         {"12E", 2, 5, "22"},  // beyond the end: only what is there
        {"12345", 6, 3, ""},      {"12345", 0, 3, ""},
        {"12345", 2, -1, ""},     {"", 1, 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Mid5ToneNoE(c.text, c.start, c.len), c.expected) << c.text;
}

// The kind is judged on the expanded code. Against the own ID 12345, "1E1E11E2345" reads 11111, 1,
// 12345: it ends in the own ID, but the sixth character is a digit where a separator would have to
// be, so it is shown as plain text. A message reads as E1, the called ID, E and two hex digits for
// each character, so "E1E2345E4142" gives 12345 and AB.
TEST_F(Codes, GridShowsEachEntryByItsForm) {
    const struct {
        const char* code;
        int len;
        const char* kind;
        const char* shown;
    } cases[] = {
        {"6789012345", -1, "ANI", "67890"},
        {"67890A12345", -1, "ANI", "67890A"},
        {"67890SelfID", -1, "ANI", "67890"},
        {"67890DSelfID", -1, "ANI", "67890"},
        {"1E1E11E2345", -1, "", "1E1E11E2345"},  // 6th a digit: not ANI
        {"E1E2345E4142", -1, "Message", "12345        Text:AB"},
        {"E1E2345E", -1, "Message", "12345        Text:"},
        {"E12345E", -1, "", "E12345E"},  // "E1" shorter than 8
        {"E612345", -1, "PTTID", ""},
        {"E6123", -1, "", "E6123"},  // "E6" shorter than 6
        {"E2123451", -1, "", "E2123451"},
        {"1E1E1", 5, "", "1E1E1"},
        {"12345", 7, "", "12345EE"},
        {"12345", 3, "", "123"},
        {"1", -1, "", "1"},
        {"E612345", 0, "PTTID", ""},
    };
    for (const auto& c : cases) {
        // The stored length shapes plain codes: 7 fills "12345" up with E, 3 cuts it to "123". It
        // does not take part in recognising a form, as "E612345" with length 0 is still a PTTID.
        const Tone5CodeDisplay d = Show5ToneCode(Entry(c.code, c.len), "12345");
        EXPECT_EQ(d.kind, c.kind) << c.code;
        EXPECT_EQ(d.code, c.shown) << c.code;
    }
    // An own ID of another length recognises only the word SelfID.
    EXPECT_EQ(Show5ToneCode(Entry("6789012345"), "1234").kind, "");
    // The placeholder word marks a code as ANI by itself, so even an empty own ID does not prevent
    // it.
    EXPECT_EQ(Show5ToneCode(Entry("67890SelfID"), "").kind, "ANI");
}

// Saving puts the own ID in place of the SelfID word, and behind a leading E6 or E2 it replaces
// whatever follows: "E699999" becomes "E612345". Plain codes are repeat-coded on the way, so
// "11111" is stored as "1E1E1", while the two characters "11" are left alone.
TEST_F(Codes, SavingBringsOwnIdCodesUpToDate) {
    // The own ID goes in twice, once as the six-character field with its trailing blank and once
    // trimmed. The blank must not reach the saved code.
    const QString field = "12345 ";
    const struct {
        const char* code;
        const char* saved;
    } table[] = {
        {"67890SelfID", "6789012345"},
        {"67890ASelfID", "67890A12345"},
        {"1234AASelfID", "1234AA12345"},  // 11 characters: the 6th and 7th are kept
        {"1234AESelfID", "1234AE12345"},
        {"E6SelfID", "E612345"},
        {"E699999", "E612345"},
        {"E2999", "E212345"},
        {"6789012345", "6789012345"},
        {"11111", "1E1E1"},
        {"12SelfID", "1212345"},  // no ANI form, still no placeholder left
        {"11", "11"},             // two characters stay
        {"E", "E"},
        {"", ""},
    };
    for (const auto& c : table) EXPECT_EQ(SaveCodeWithOwnId(c.code, field, "12345"), c.saved) << c.code;
}

// A code is rewritten when the own ID stands where its form expects it: after five characters,
// after five and a separator, or after E6 or E2. The bare "12345" and the message to 12345 contain
// the same digits in another role and must stay.
TEST_F(Codes, OwnIdChangeRewritesExactlyTheCodesThatCarryIt) {
    Tone5Data& t = Master();
    // The two tables run in parallel, so an entry added to one needs its partner at the same index
    // in the other.
    const char* const before[] = {"67890A12345", "6789012345", "E612345",     "E212345",   "6789054321",
                                  "12345",       "1E1E1",      "67890B99999", "E1E2345E41"};
    const char* const after[] = {"67890A54321", "6789054321", "E654321",     "E254321",   "6789054321",
                                 "12345",       "1E1E1",      "67890B99999", "E1E2345E41"};
    for (int i = 0; i < static_cast<int>(std::size(before)); ++i) t.CodeList[i] = Entry(before[i]);
    t.PttIdBegin = Entry("67890D12345");
    t.PttIdEnd = Entry("E612345");
    // This copy is taken after the codes are filled in and before the update, so it serves both
    // for the lengths and for the entries that hold no test code.
    const Tone5Data original = t;
    UpdateSelfIDCode(t, "12345", "54321");
    for (int i = 0; i < static_cast<int>(std::size(before)); ++i) {
        EXPECT_EQ(CutStrByNull(t.CodeList[i].Code), after[i]) << before[i];
        // Old and new ID both have five digits, so the rewritten codes keep their length:
        // "67890A12345" and "67890A54321" are both 11 characters.
        EXPECT_EQ(t.CodeList[i].CodeLen, original.CodeList[i].CodeLen) << before[i];
    }
    EXPECT_EQ(CutStrByNull(t.PttIdBegin.Code), "67890D54321");
    EXPECT_EQ(CutStrByNull(t.PttIdEnd.Code), "E654321");
    // The entries behind the nine test codes, up to index 99, are compared whole, so a stray write
    // to a name or period would show up as well.
    for (int i = static_cast<int>(std::size(before)); i < 100; ++i)
        EXPECT_EQ(t.CodeList[i], original.CodeList[i]);
}

// The stored form "1E1E1A1E1E1" does not contain the text "11111", so the own ID can be found only
// after expanding the repeats. The rewritten code stays in expanded form, "11111A22222"; turning
// repeats into E again is the work of SaveCodeWithOwnId.
TEST_F(Codes, RepeatCodedOwnIdIsRecognisedAndRewritten) {
    Tone5Data& t = Master();
    t.CodeList[0] = Entry(Get5ToneDataCode("11111A11111", "11111"));
    ASSERT_EQ(CutStrByNull(t.CodeList[0].Code), "1E1E1A1E1E1");
    UpdateSelfIDCode(t, "11111", "22222");
    EXPECT_EQ(CutStrByNull(t.CodeList[0].Code), "11111A22222");
    t.CodeList[1] = Entry("E1E1E");  // a code starting with E is left as it is
    UpdateSelfIDCode(t, "11111", "22222");
    EXPECT_EQ(CutStrByNull(t.CodeList[1].Code), "E1E1E");
}

// Target 0 stores ANI and PTT-ID calls with the SelfID word and also fills the grid texts. Targets
// 1 and 2 store the own ID's digits and leave the grid texts empty. Repeats are coded across the
// joints: ID "1234A" with separator "A" is stored as "1234AE", and E1 followed by 11111 becomes
// "E1E1E1E", before the E that starts the message.
TEST_F(Codes, ComposerBuildsEachTypeForEachTarget) {
    const struct {
        SpecialCallType type;
        int target;
        const char* id;
        const char* sep;
        const char* msg;
        const char* stored;
        const char* grid;
        const char* kind;
    } cases[] = {
        {SpecialCallType::Message, 0, "12345", "", "AB1", "E1E2345E414231", "12345 Text:AB1", "Message"},
        {SpecialCallType::Ani, 0, "67890", "D", "", "67890DSelfID", "67890D", "ANI"},
        {SpecialCallType::Ani, 0, "67890", "", "", "67890SelfID", "67890", "ANI"},
        {SpecialCallType::Ani, 0, "1234A", "A", "", "1234AESelfID", "1234AA", "ANI"},
        {SpecialCallType::PttId, 0, "12345", "", "", "E6SelfID", "", "PTTID"},
        {SpecialCallType::Ani, 2, "67890", "A", "", "67890A12345", "", ""},
        {SpecialCallType::Ani, 1, "67890", "", "", "6789012345", "", ""},
        {SpecialCallType::PttId, 1, "67890", "", "", "E612345", "", ""},
        {SpecialCallType::Message, 1, "12345", "", "AB", "E1E2345E4142", "", ""},
        {SpecialCallType::Message, 2, "11111", "", "ZZZZZZZZ", "E1E1E1EE5A5A5A5A5A5A5A5A", "", ""},
    };
    for (const auto& c : cases) {
        const auto call = ComposeSpecialCall(c.type, c.target, c.id, c.sep, c.msg, "12345");
        // A refused call comes back empty, so the test has to stop here before the result is
        // dereferenced.
        ASSERT_TRUE(call) << c.stored;
        EXPECT_EQ(call->storedCode, c.stored);
        EXPECT_EQ(call->gridCode, c.grid) << c.stored;
        EXPECT_EQ(call->gridKind, c.kind) << c.stored;
    }
    // Sixteen characters are the longest message for target 0: 2 for E1, 5 for the ID, 1 for the E
    // and 32 hex digits make 40, the full width of the code field.
    const auto longest =
        ComposeSpecialCall(SpecialCallType::Message, 0, "12345", "", "ABCDEFGHIJKLMNOP", "12345");
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->storedCode.size(), 40);
}

// Targets 1 and 2 take 8 message characters, which makes 2 + 5 + 1 + 16 = 24, and target 0 takes
// 16. A longer message is refused as a whole and not cut.
TEST_F(Codes, ComposerRefusesAMessageTooLongForItsTarget) {
    EXPECT_FALSE(ComposeSpecialCall(SpecialCallType::Message, 1, "12345", "", "ABCDEFGHI", "12345"));
    EXPECT_FALSE(ComposeSpecialCall(SpecialCallType::Message, 2, "12345", "", QString(16, 'A'), "12345"));
    EXPECT_FALSE(ComposeSpecialCall(SpecialCallType::Message, 0, "12345", "", QString(17, 'A'), "12345"));
    EXPECT_TRUE(ComposeSpecialCall(SpecialCallType::Message, 1, "12345", "", QString(8, 'A'), "12345"));
    // Each character becomes the two hex digits of its character code: A is 41, Z is 5A, 0 is 30
    // and 9 is 39.
    EXPECT_EQ(MessageHexText("AZ09"), "415A3039");
}

}  // namespace
}  // namespace fivetonetest
