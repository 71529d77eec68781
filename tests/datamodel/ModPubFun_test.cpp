/*
 * Runs the text, number, tone-code and list helpers over small tables of inputs and expected
 * results. The plain helpers are called directly and hold no state between cases. The list helpers
 * run on a fixture whose combo box and list box start empty in every test, and they are called
 * through the base type where both kinds must behave alike. The caption test at the end writes a
 * language file into a temporary program folder and points the global LangFilePath at it before
 * the call, since the captions come from there.
 */
#include "datamodel/ModPubFun.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "common/TestSupport.h"
#include "datamodel/ModGlobeV.h"

namespace {

// A Latin-1 conversion from a bare char pointer ends at the first NUL, so one literal with a NUL
// inside would lose its tail. Joining two halves around an explicit QChar keeps it: Nul("A", "B
// C") has five characters.
QString Nul(const char* before, const char* after) {
    return QString::fromLatin1(before) + QChar(u'\0') + QString::fromLatin1(after);
}

TEST(ModPubFun, CutStrByNullAndAtNull) {
    // Trailing blanks are dropped only when the text has no NUL. With one, the cut is made there
    // and nothing else is trimmed; leading blanks stay either way.
    const std::pair<QString, QString> byNull[] = {
        {Nul("AB  ", "  "), "AB  "},  // blanks before the NUL stay
        {"AB    ", "AB"},
        {Nul("", "   "), ""},
        {"", ""},
        {Nul("A", "B C"), "A"},
        {"  lead", "  lead"},
    };
    for (const auto& [in, out] : byNull) EXPECT_EQ(CutStrByNull(in), out) << in.toStdString();
    // CutStrAtNull only cuts. Without a NUL it returns "AB  " whole, where CutStrByNull would give
    // "AB".
    EXPECT_EQ(CutStrAtNull(Nul("AB  ", "xx")), "AB  ");
    EXPECT_EQ(CutStrAtNull("AB  "), "AB  ");
    // The length 7 is passed because a view built from the pointer alone would stop before the NUL
    // and drop the part under test.
    EXPECT_EQ(CutStrByNull(std::string_view("AB  \0  ", 7)), "AB  ");

    FixedText<6> name;
    SetFixedTextWithNull(name, "AB");
    // Two letters, one NUL and three blanks fill the width of 6, and CutStrByNull gets "AB" back
    // from that form.
    EXPECT_EQ(name.Str(), std::string("AB\0   ", 6));
    EXPECT_EQ(CutStrByNull(name), "AB");
    SetFixedTextWithNull(name, "ABCDEFGH");  // a full field has no room for the NUL
    EXPECT_EQ(name.Str(), "ABCDEF");
}

TEST(ModPubFun, NumbersFromTexts) {
    EXPECT_DOUBLE_EQ(GetDoubleByText(Nul("12.5  ", "junk"), -1), 12.5);
    // A number followed by other characters is not read in part: the whole text is refused and the
    // default comes back.
    EXPECT_DOUBLE_EQ(GetDoubleByText("12.5x", -1), -1);
    EXPECT_DOUBLE_EQ(GetDoubleByText("", 7), 7);
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The default -9 covers empty
    // text, text that is no number, and a value too large for 32 bits.
    const std::pair<const char*, int32_t> longs[] = {{"", -9},     {"abc", -9},        {"2.5", 2},
                                                     {"3.5", 4},   {"-2.5", -2},       {" 17 ", 17},
                                                     {"&H10", 16}, {"99999999999", -9}};
    for (auto [in, out] : longs) EXPECT_EQ(GetLongByText(in, -9), out) << in;
    EXPECT_EQ(IsBigZero(5), 1);
    EXPECT_EQ(IsBigZero(0), 0);
    EXPECT_EQ(IsBigZero(-3), 0);
}

TEST(ModPubFun, HexOctAndFileNames) {
    EXPECT_EQ(GetHexText(10), "0A");
    EXPECT_EQ(GetHexText(255), "FF");
    EXPECT_EQ(GetHexText(0), "00");
    EXPECT_EQ(GetOctText(8, 3), "010");
    EXPECT_EQ(GetOctText(511, 3), "777");
    // The width is a minimum: 512 needs four octal digits and gets them, although 3 were asked
    // for.
    EXPECT_EQ(GetOctText(512, 3), "1000");
    EXPECT_EQ(GetOctText(0, 3), "000");
    // A negative value is shown as its 16-bit pattern: -1 is 0xFFFF, which is 177777 in octal.
    EXPECT_EQ(GetOctText(-1, 0), "177777");
    EXPECT_EQ(GetFileNameByPath("C:\\data\\radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileNameByPath("/home/me/radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileNameByPath("C:\\data\\"), "");
    EXPECT_EQ(GetFileNameByPath("radio.dat"), "radio.dat");
}

TEST(ModPubFun, DTMFCodes) {
    EXPECT_EQ(DTMFShowToData("*12#"), "E12F");
    EXPECT_EQ(DTMFDataToShow("E12F"), "*12#");
    EXPECT_EQ(DTMFDataToShow("e1 fA"), "e1 fA");  // lower case and other letters stay
    // The round trip holds because E and F turn into * and # and back again, while the other
    // characters pass through both ways.
    EXPECT_EQ(DTMFShowToData(DTMFDataToShow("ABCDEF0123456789")), "ABCDEF0123456789");
}

struct CodeCase {
    const char* code;
    const char* expected;
};

TEST(ModPubFun, FiveToneRepeatForms) {
    // A character equal to the one just written becomes E, and the E itself breaks the run.
    // "11111" therefore alternates to "1E1E1" instead of becoming "1EEEE".
    const CodeCase repeat[] = {
        {"12234", "12E34"},
        {"111", "1E1"},
        {"11111", "1E1E1"},
        {"", ""},
        {"1", "1"},
        // 11 characters: the 6th and 7th are copied whatever they follow
        {"12345555890", "1234555E890"},
    };
    for (const auto& c : repeat) EXPECT_EQ(Get5ToneRepeatCode(c.code), c.expected) << c.code;

    struct PrefixCase {
        const char* code;
        const char* prefix;
        const char* expected;
    };
    // The prefix acts as the character before the code: "12345" after "1" begins with a repeat and
    // gets E, while "X" equals no first digit here. In the last row eight characters are coded as
    // E1E1E1E1 and the remaining 111 is copied.
    const PrefixCase prefixed[] = {
        {"12345", "1", "E2345"},
        {"12345", "X", "12345"},
        {"", "1", ""},
        {"", "X", ""},
        {"11223", "X", "1E2E3"},
        {"12  ", "X", "12"},                  // cut and trimmed first
        {"E1123456789", "X", "E1E23456789"},  // "E1": after the 8th character copied as is
        {"E1111111111", "X", "E1E1E1E1111"},
    };
    for (const auto& c : prefixed)
        EXPECT_EQ(Get5ToneCodeWithPrefix(c.code, c.prefix), c.expected) << c.code << " / " << c.prefix;
}

TEST(ModPubFun, FiveToneSpecialCodes) {
    struct Case {
        const char* code;
        const char* own;
        bool special;
    };
    // The own ID is repeat-coded with the character before the tail as its prefix, then compared
    // with the last five. For "12341E2E34" the prefix is 1, so "12234" becomes "E2E34" and
    // matches. Codes holding the text SelfID run one character longer, because that text has six
    // characters and an own ID five.
    const Case cases[] = {
        {"123456789", "56789", false},  // 9 characters
        {"1234556789", "56789", true},  // 10 ending with the own ID
        {"12345A6789", "A6789", true},
        {"1234512345", "12345", true},
        {"123456789012", "89012", false},  // 12 ending with the own ID
        {"12345A56789", "56789", true},    // 11: 6th a hex letter
        {"12345f56789", "56789", true},
        {"12345956789", "56789", false},  // 11: 6th a digit
        {"1234511E23", "11223", false},   // own ID repeat-coded without prefix is "1E2E3"
        {"123451E2E3", "11223", true},
        {"12341E2E34", "12234", true},  // repeat-coded continuing from the "1" before the tail
        {"1234599999", "12345", false},
        {"1234567890", "1234", false},  // own ID not 5 characters
        {"ABCDSelfID", "", false},      // 10 with SelfID
        {"ABCDESelfID", "", true},      // 11 with SelfID
        {"ABCDEASelfID", "", true},     // 12: the 6th a hex letter
        {"ABCDEgSelfID", "", false},
        {"ABCDE9SelfID", "", false},
        {"ABCDEFGSelfID", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Is5ToneSpecialCode(c.code, c.own), c.special) << c.code << " / " << c.own;

    // The stored form: special codes keep the 11-character exception, others are prefix-coded.
    EXPECT_EQ(Get5ToneDataCode("ABCDESelfID", ""), Get5ToneRepeatCode("ABCDESelfID"));
    // Five characters are too few for a special code, so plain repeat coding applies.
    EXPECT_EQ(Get5ToneDataCode("11223", "12345"), "1E2E3");
    EXPECT_EQ(Get5ToneDataCode("", "12345"), "");
}

class ListHelpers : public ::testing::Test {
protected:
    VbComboBox combo;
    VbListBox listBox;
    void Fill(VbList& l, std::initializer_list<const char*> items) {
        for (const char* i : items) l.AddItem(i);
    }
};

TEST_F(ListHelpers, LookupsOnBothKindsOfList) {
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (VbList* l : {static_cast<VbList*>(&combo), static_cast<VbList*>(&listBox)}) {
        EXPECT_EQ(GetComboListByIndex(*l, 0), "");
        EXPECT_EQ(GetComboListByText(*l, "x"), "");
        EXPECT_EQ(GetComboIndexByText(*l, "x", 7), 7);
        Fill(*l, {"2.5K", "5K", "6.25K"});
        EXPECT_EQ(GetComboListByIndex(*l, 1), "5K");
        // An index below 0 or past the end falls back to the first item; the Def form falls back
        // to the index the caller names.
        EXPECT_EQ(GetComboListByIndex(*l, -1), "2.5K");
        EXPECT_EQ(GetComboListByIndex(*l, 3), "2.5K");
        EXPECT_EQ(GetComboListByIndexDef(2, *l, 1), "6.25K");
        EXPECT_EQ(GetComboListByIndexDef(9, *l, 1), "5K");
        EXPECT_EQ(GetComboListByText(*l, "6.25K"), "6.25K");
        EXPECT_EQ(GetComboListByText(*l, "6.25k"), "2.5K");  // case-sensitive
        EXPECT_EQ(GetComboIndexByText(*l, "6.25K", 7), 2);
        // The default 7 is returned for an empty list or an empty text only. A text that is not
        // found in a filled list gives 0.
        EXPECT_EQ(GetComboIndexByText(*l, "none", 7), 0);
        EXPECT_EQ(GetComboIndexByText(*l, "", 7), 7);
        AddComboItemOnce(*l, "5K");
        AddComboItemOnce(*l, "10K");
        // "5K" was already in the list, so three items and two calls make four.
        EXPECT_EQ(l->ListCount(), 4);
        EXPECT_EQ(l->List(3), "10K");
    }
}

TEST_F(ListHelpers, SetComboTextByListSelectsAndRaisesClick) {
    int clicks = 0;
    QObject::connect(&combo, &VbComboBox::Click, [&] { ++clicks; });
    SetComboTextByList(combo, "5K");  // empty list: no selection
    EXPECT_EQ(combo.ListIndex(), -1);
    Fill(combo, {"2.5K", "5K", "6.25K"});
    // Adding items selects nothing and raises no Click, so the counts below come from
    // SetComboTextByList alone.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);
    SetComboTextByList(combo, "5K");
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    SetComboTextByList(combo, "5K");  // same item: no change, no click
    EXPECT_EQ(clicks, 1);
    SetComboTextByList(combo, "none");  // no equal item: the first one
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(combo.Text(), "2.5K");
    EXPECT_EQ(clicks, 2);
}

TEST(ModPubFunCaptions, OKCancelFromTextsOneHundredOneAndTwo) {
    TempProgramFolder folder;
    // The blanks around the equals sign and after "Fine" must not reach the caption.
    folder.Write("language/english.ini", "[OTHER]\n101 = Fine \n102=Stop\n");
    LangFilePath = "/language/english.ini";
    QDialog d;
    auto* ok = new QPushButton("ok", &d);
    // The function gets only the dialog, so the buttons have to be its children and carry names it
    // can find them by.
    ok->setObjectName("CommandOK");
    auto* cancel = new QPushButton("cancel", &d);
    cancel->setObjectName("CommandCancel");
    SetOKCancelCaption(&d);
    EXPECT_EQ(ok->text(), "Fine");
    EXPECT_EQ(cancel->text(), "Stop");
}

}  // namespace
