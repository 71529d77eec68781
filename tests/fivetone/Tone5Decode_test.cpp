// Five-tone decode entries: the function rules, showing and storing an entry, and the rules
// for remote kill, stun and wake-up codes.

#include "fivetone/Tone5Decode.h"

#include <gtest/gtest.h>

#include "Tone5Fixture.h"
#include "datamodel/ModPubFun.h"

namespace fivetonetest {
namespace {

using Decode = Tone5Test;

// Functions 2 to 6 come with a response of their own and lock the choice, and function 1 has a
// list of two responses where the others have three. An index of -1 means that the function names
// no response. Numbers outside 0 to 7 get the same rule as function 7, so an odd stored value
// still yields a usable rule.
TEST(DecodeFunctionRules, EachFunctionSetsResponseAndName) {
    const struct {
        int function;
        int count, index;
        bool responseEnabled, nameEnabled;
    } cases[] = {
        {0, 3, -1, true, false}, {1, 2, 0, true, true},    {2, 3, 0, false, true},  {3, 3, 2, false, true},
        {4, 3, 2, false, true},  {5, 3, 2, false, true},   {6, 3, 0, false, false}, {7, 3, -1, true, true},
        {-1, 3, -1, true, true}, {200, 3, -1, true, true},
    };
    for (const auto& c : cases) {
        const DecodeFunctionRule r = DecodeFunctionRuleFor(c.function);
        EXPECT_EQ(r.responseCount, c.count) << c.function;
        EXPECT_EQ(r.responseIndex, c.index) << c.function;
        EXPECT_EQ(r.responseEnabled, c.responseEnabled) << c.function;
        EXPECT_EQ(r.nameEnabled, c.nameEnabled) << c.function;
    }
}

// Builds a decode entry whose length follows from its code text. The name is filled in by default,
// so that a test can see it being hidden for functions 0 and 6, which have no name.
Tone5InfoCode Info(int function, const char* code, int response = 0, const char* name = "NAME") {
    Tone5InfoCode e;
    e.DecodeFunction = static_cast<uint8_t>(function);
    e.DecodeResponse = static_cast<uint8_t>(response);
    e.Code = code;
    e.CodeLen = static_cast<uint8_t>(std::string(code).size());
    e.Name = TextWithNul<7>(name);
    return e;
}

// Showing reports the stored response even where the function's rule names another: kill has rule
// index 2, but a stored 0 is shown as 0. Numbers beyond their list are shown as -1.
TEST(DecodeEntries, ShowAndStore) {
    const struct {
        Tone5InfoCode entry;
        DecodeEntryView shown;
    } cases[] = {
        {Info(3, "123", 0), {3, 0, "123", "NAME"}},  // a kill entry stored with response 0 shows it
        {Info(0, "123"), {0, 0, "123", ""}},        {Info(6, "ABC"), {6, 0, "ABC", ""}},
        {Info(1, "1", 2), {1, -1, "1", "NAME"}},   // response 2 is not in the short list
        {Info(9, "1", 5), {-1, -1, "1", "NAME"}},  // beyond both lists
    };
    for (const auto& c : cases) {
        const DecodeEntryView v = ShowDecodeEntry(c.entry);
        EXPECT_EQ(v.function, c.shown.function);
        EXPECT_EQ(v.response, c.shown.response);
        EXPECT_EQ(v.code, c.shown.code);
        EXPECT_EQ(v.name, c.shown.name);
        // The save starts from a copy of the entry, so a -1 in the view must leave the stored
        // number alone. Function 9 with response 5 shows as -1 and -1 and has to come back as 9
        // and 5.
        Tone5InfoCode stored = c.entry;
        SaveDecodeEntry(v, stored);  // what is not touched stays
        EXPECT_EQ(stored.DecodeFunction, c.entry.DecodeFunction);
        EXPECT_EQ(stored.DecodeResponse, c.entry.DecodeResponse);
        EXPECT_EQ(DecodeEntryCode(stored), DecodeEntryCode(c.entry));
    }

    Tone5InfoCode e = Info(0, "");
    e.CodeLen = 200;  // clamped to the code field
    // With 15 characters assigned and a length of 200, the view ends after the twelfth.
    e.Code = "123456789ABCDEF";
    EXPECT_EQ(ShowDecodeEntry(e).code, "123456789ABC");

    // Storing takes the length from the new code, which replaces the 200 set above by 4, and trims
    // the blanks around the name.
    SaveDecodeEntry({4, 2, "0A1B", "  X  "}, e);
    EXPECT_EQ(e.DecodeFunction, 4);
    EXPECT_EQ(e.DecodeResponse, 2);
    EXPECT_EQ(e.CodeLen, 4);
    EXPECT_EQ(DecodeEntryCode(e), "0A1B");
    EXPECT_EQ(CutStrByNull(e.Name), "X");
}

// A remote code equal to the own ID is reported alone: the first case also lacks a wake-up entry
// and shares the code "9", yet gives just 60350. Otherwise 60300 stands for kill or stun without a
// wake-up entry and 60301 for a code shared with another function, in that order when both apply.
// Two entries of the same function may share a code, and empty codes and function 0 do not count
// as sharing.
TEST_F(Decode, RemoteFunctionRules) {
    const struct {
        const char* what;
        std::vector<Tone5InfoCode> entries;
        std::vector<int> messages;
    } cases[] = {
        {"kill code equal to the own ID", {Info(3, "12345"), Info(4, "9"), Info(1, "9")}, {60350}},
        {"wake-up code equal to the own ID", {Info(5, "12345")}, {60350}},
        {"kill without wake-up", {Info(3, "111")}, {60300}},
        {"stun and a later function-1 entry sharing",
         {Info(4, "111"), Info(5, "2"), Info(1, "111")},
         {60301}},
        {"function-1 entry before the stun entry", {Info(1, "111"), Info(4, "111"), Info(5, "2")}, {60301}},
        {"kill and stun sharing", {Info(3, "111"), Info(4, "111"), Info(5, "2")}, {60301}},
        {"two kill entries sharing", {Info(3, "111"), Info(3, "111"), Info(5, "2")}, {}},
        {"empty kill code and unused entries", {Info(3, ""), Info(5, "2")}, {}},
        {"unused entry with the same code", {Info(0, "111"), Info(3, "111"), Info(5, "2")}, {}},
        {"empty codes of two functions", {Info(3, ""), Info(5, ""), Info(1, "")}, {}},
        {"wake-up alone", {Info(5, "7")}, {}},
        {"both rules broken", {Info(4, "111"), Info(2, "111")}, {60300, 60301}},
        {"nothing in use", {}, {}},
    };
    for (const auto& c : cases) {
        // Each case works on a fresh copy of the defaults, so entries of one case do not reach the
        // next.
        Tone5Data t = Master();
        t.SelfID = TextWithNul<6>("12345");
        // Entries behind the listed ones keep their defaults, which must not raise a message
        // themselves; the last case, with no entries, checks just that.
        for (std::size_t i = 0; i < c.entries.size(); ++i) t.InfoCodeList[i] = c.entries[i];
        EXPECT_EQ(DecodeEntryProblems(t), c.messages) << c.what;
    }
}

}  // namespace
}  // namespace fivetonetest
