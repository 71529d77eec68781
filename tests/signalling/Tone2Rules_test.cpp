// Two-tone record conversions: sequences, tone checks, dividers, byte orders, call and decode
// entries.

#include "signalling/Tone2Rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/ModImage.h"

namespace {

// These tests check the conversions between the two-tone record and the texts and list indices
// shown for it. ShowToneByData turns a record into its shown form, and the save functions write
// the header, a call cell, a name or a decode entry back. The tests work on a copy of the default
// data, so a test that needs the radio image must first put its copy back into CurData. The header
// and call entries hold tones in tenths of a hertz, 3217 for "321.7", while decode entries hold
// hertz as floating-point numbers.
class Tone2Test : public ::testing::Test {
protected:
    void SetUp() override {
        CurData = AllData{};
        InitAllSetData();
        work = CurData.SetData.Tone2;
    }
    // Copying into unsigned bytes matters because QByteArray holds plain chars, where 0x91 could
    // be negative and fail the comparison.
    static std::vector<uint8_t> Bytes(const QByteArray& a, int from, int count) {
        return std::vector<uint8_t>(a.begin() + from, a.begin() + from + count);
    }
    Tone2Data work;
};

TEST_F(Tone2Test, OKOnDefaultDataRebuildsTheHeaderAndKeepsTheCallEntry) {
    Tone2Shown shown = ShowToneByData(work);
    EXPECT_EQ(shown.encode.tones, (std::array<QString, 4>{"321.7", "928.1", "626.5", "2043.8"}));
    EXPECT_EQ(EnabledToneBoxes(ValueOfPick(shown.encode.encodeSeq, 0)),
              (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(shown.calls[0], (Tone2CallRow{"321.7", "928.1", ""}));
    SaveEncodeData(shown.encode, work);
    EXPECT_EQ(work.FirstToneFre, 3217);
    EXPECT_EQ(work.FirstToneDiv, 10102);
    EXPECT_EQ(work.SecondToneFre, 9281);
    EXPECT_EQ(work.SecondToneDiv, 3501);
    // The same 321.7 Hz has the divider 10102 in the header and 14920 in the first call entry.
    // Saving the header must not carry its own divider over to the entry.
    EXPECT_EQ(work.CodeList[0].FirstToneDiv, 14920);
    EXPECT_EQ(work.CodeList[0].SecondToneDiv, 5172);
    EXPECT_EQ(work.Time3, 10);

    // Data file: the header's pairs high byte first, the tones A..D low byte first.
    const QByteArray file = PackRecord(work);
    // 3217 is 0x0C91 and 9281 is 0x2441. The dividers 10102 and 3501, which are 0x2776 and 0x0DAD,
    // start at offset 5, one byte after the frequencies end.
    EXPECT_EQ(Bytes(file, 0, 4), (std::vector<uint8_t>{0x0C, 0x91, 0x24, 0x41}));
    EXPECT_EQ(Bytes(file, 5, 4), (std::vector<uint8_t>{0x27, 0x76, 0x0D, 0xAD}));
    EXPECT_EQ(Bytes(file, 12, 2), (std::vector<uint8_t>{0x91, 0x0C}));
    EXPECT_EQ(Bytes(file, 26, 2), (std::vector<uint8_t>{0x3A, 0x48}));  // call entry 1's 14920

    // Radio image: the other way round.
    CurData.SetData.Tone2 = work;
    // Clearing the image first means the bytes checked below must come from this conversion and
    // not from an earlier test.
    RadioImage.fill(0x00);
    InitCommBuffer();
    // The flag is set beforehand so that the check after the conversion can notice if it was
    // cleared.
    CommDataOK = true;
    SetCommDataBy2Tone();
    ASSERT_TRUE(CommDataOK);
    // The end of the range is exclusive, so this takes eight bytes. In the image the frequencies
    // and dividers follow each other without the extra byte that the file has between them.
    const std::vector<uint8_t> header(RadioImage.begin() + 0x0300, RadioImage.begin() + 0x0308);
    EXPECT_EQ(header, (std::vector<uint8_t>{0x91, 0x0C, 0x41, 0x24, 0x76, 0x27, 0xAD, 0x0D}));
    EXPECT_EQ(RadioImage[0x0310], 0x0C);
    EXPECT_EQ(RadioImage[0x0311], 0x91);
}

TEST_F(Tone2Test, SequenceEnablesItsToneBoxes) {
    using B = std::array<bool, 4>;
    // The flags stand for the boxes A to D whatever the sending order, so sequence 9, "D-A",
    // enables the first and the last. Sequences 12 to 14 use one tone, and an index outside the
    // list enables no box.
    const std::pair<int, B> cases[] = {
        {0, {true, true, false, false}},     {9, {true, false, false, true}},
        {11, {false, false, true, true}},    {12, {true, false, false, false}},
        {13, {false, true, false, false}},   {14, {false, false, true, false}},
        {15, {false, false, false, false}},  {-1, {false, false, false, false}},
        {255, {false, false, false, false}},
    };
    for (const auto& [seq, boxes] : cases) EXPECT_EQ(EnabledToneBoxes(seq), boxes) << seq;
    EXPECT_EQ(Tone2SequenceTexts()[9], "D-A");
    EXPECT_EQ(Tone2SequenceTexts()[14], "Long C");
}

TEST_F(Tone2Test, LongSequenceStoresOneToneAndZeros) {
    Tone2Shown shown = ShowToneByData(work);
    // Item 13 uses tone B alone. Its 928.1 Hz goes into the first pair as 9281 with divider 3501,
    // and the second pair is set to zero so that no old tone stays behind.
    shown.encode.encodeSeq = {13, std::nullopt};  // "Long B"
    SaveEncodeData(shown.encode, work);
    EXPECT_EQ(work.EncodeSeq, 13);
    EXPECT_EQ(work.FirstToneFre, 9281);
    EXPECT_EQ(work.FirstToneDiv, 3501);
    EXPECT_EQ(work.SecondToneFre, 0);
    EXPECT_EQ(work.SecondToneDiv, 0);
}

TEST_F(Tone2Test, ToneBoxChecks) {
    // The check before storing and the one on leaving a box differ. The first has a floor of 280
    // and turns a non-number into 2000; the second has a floor of 288 and turns a non-number into
    // 288. Both stop at 3116. That is why 284.2 survives the store check but becomes 288 when the
    // box is left.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        // text, checked before the store, box left, decode box left
        {"", "2000", "288", "288.0"},          {"abc", "2000", "288", "288.0"},
        {".", "2000", "288", "288.0"},         {"100", "280", "288", "288.0"},
        {"284.2", "284.2", "288", "288.0"},    {"5000", "3116", "3116", "3116.0"},
        {"321.70", "321.7", "321.7", "321.7"}, {"1e9", "3116", "3116", "3116.0"},
    };
    for (const auto& [text, checked, left, decodeLeft] : cases) {
        EXPECT_EQ(CheckToneValue(text), checked) << text;
        EXPECT_EQ(ToneBoxLeft(text), left) << text;
        EXPECT_EQ(DecodeToneBoxLeft(text), decodeLeft) << text;
    }
    // Only text that is no number means no tone and gives 0. A typed zero is a number, so it is
    // raised to the minimum of 288.
    const std::pair<const char*, double> decode[] = {{"", 0},      {"x", 0},       {"0", 288},
                                                     {"0.0", 288}, {"5000", 3116}, {"400.5", 400.5}};
    for (auto [text, hz] : decode) EXPECT_EQ(GetDecodeToneFre(text), hz) << text;
}

TEST_F(Tone2Test, ToneBoxesAreRepairedAndHeldOnlyToTheStoreBounds) {
    // The first two values, 18 and 65332, are out of range and get the defaults for A and B. 2842
    // lies below the 288 Hz floor of the box but within the store bounds, so it is kept as 284.2.
    work.ToneFre = {0x0012, 0xFF34, 2842, 0x1000};
    work.SideTone = 5;
    Tone2Shown shown = ShowToneByData(work);
    EXPECT_EQ(shown.encode.tones, (std::array<QString, 4>{"321.7", "928.1", "284.2", "409.6"}));
    // Showing also repairs the record it is given, so work has changed before anything is saved.
    EXPECT_EQ(work.ToneFre[0], 3217);
    EXPECT_EQ(work.ToneFre[1], 9281);
    EXPECT_EQ(shown.encode.sideTone, 0);
    EXPECT_EQ(work.SideTone, 0);
    SaveEncodeData(shown.encode, work);
    EXPECT_EQ(work.ToneFre, (std::array<uint16_t, 4>{3217, 9281, 2842, 4096}));
    EXPECT_EQ(work.SideTone, 0);
}

TEST_F(Tone2Test, IndicesOutsideTheirListsShowAFallbackAndAreStoredBackUntouched) {
    work.Time1 = 3;
    work.Time3 = 0;
    work.Time4 = 30;
    work.ResetTime = 251;
    work.DecodeResponse = 9;
    // No sequence has index 20, so a save cannot work out which tones to put in the header. The
    // odd values 1111 and 2222 would reveal it if the pair were rebuilt anyway.
    work.EncodeSeq = 20;
    work.FirstToneFre = 1111;
    work.FirstToneDiv = 2222;
    work.DecodeList[4].DecodeResponse = -4;
    Tone2Shown shown = ShowToneByData(work);
    EXPECT_EQ(shown.encode.time1.index, 0);
    // The fallback is not item 0 for every list: Time3 falls back to item 5 and Time4 to item 10.
    EXPECT_EQ(shown.encode.time3.index, 5);
    EXPECT_EQ(shown.encode.time4.index, 10);
    EXPECT_EQ(shown.encode.resetTime.index, 0);
    EXPECT_EQ(shown.encode.encodeSeq.index, 0);
    EXPECT_EQ(EnabledToneBoxes(work.EncodeSeq), (std::array<bool, 4>{}));
    EXPECT_EQ(shown.decodes[4].response.index, 0);

    // Saving into a second copy leaves work as the source of the shown values and lets the stored
    // record be checked on its own.
    Tone2Data stored = work;
    SaveEncodeData(shown.encode, stored);
    SaveDecodeEntry(shown.decodes[4], stored.DecodeList[4]);
    EXPECT_EQ(stored.Time1, 3);
    EXPECT_EQ(stored.Time3, 0);
    EXPECT_EQ(stored.Time4, 30);
    EXPECT_EQ(stored.ResetTime, 251);
    EXPECT_EQ(stored.DecodeResponse, 9);
    EXPECT_EQ(stored.EncodeSeq, 20);
    EXPECT_EQ(stored.FirstToneFre, 1111);  // no sequence: the block's tones stay
    EXPECT_EQ(stored.FirstToneDiv, 2222);
    EXPECT_EQ(stored.DecodeList[4].DecodeResponse, -4);

    // A pick by the user replaces the kept value.
    shown.encode.time3 = {7, std::nullopt};
    SaveEncodeData(shown.encode, stored);
    // The Time3 list does not start at zero: item 7 stores 12, five more than its index.
    EXPECT_EQ(stored.Time3, 12);
}

TEST_F(Tone2Test, CallCellsClampAndGiveDividers) {
    struct Case {
        int col;
        const char* text;
        const char* cell;
        uint16_t fre;
        uint16_t div;
    };
    // A cell is limited to 288.0 to 3116.0 and rounded to one decimal before its divider is worked
    // out. The dividers match 4060000 divided by the stored frequency, rounded: 4060000 / 2880 is
    // 1409.7 and gives 1410, and 4060000 / 3218 is 1261.7 and gives 1262.
    const Case cases[] = {
        {2, "100", "288.0", 2880, 1410},
        {1, "5000", "3116.0", 31160, 130},
        {1, "400", "400.0", 4000, 1015},
        {2, "321.75", "321.8", 3218, 1262},
    };
    for (const auto& c : cases) {
        Tone2Code e;
        // The flag starts as true so that the check below proves SaveToneCell itself sets it to
        // false.
        bool clears = true;
        EXPECT_EQ(SaveToneCell(e, c.col, c.text, &clears), c.cell) << c.text;
        EXPECT_FALSE(clears);
        EXPECT_EQ(c.col == 1 ? e.FirstToneFre : e.SecondToneFre, c.fre) << c.text;
        EXPECT_EQ(c.col == 1 ? e.FirstToneDiv : e.SecondToneDiv, c.div) << c.text;
        EXPECT_EQ(e.EmptyFlag, 0);
    }
}

TEST_F(Tone2Test, NonNumberClearsTheEntryInTheFirstColumnOnly) {
    Tone2Code& e = work.CodeList[0];
    SaveNameCell(e, "NAME");
    bool clears = false;
    // In column 2 a non-number removes only the second tone; the entry stays in use with its first
    // tone.
    EXPECT_EQ(SaveToneCell(e, 2, "", &clears), "");
    EXPECT_FALSE(clears);
    EXPECT_EQ(e.SecondToneFre, 0);
    EXPECT_EQ(e.SecondToneDiv, 0);
    EXPECT_EQ(e.FirstToneFre, 3217);
    EXPECT_EQ(e.EmptyFlag, 0);

    // Without a first tone the entry cannot stand, so the same input in column 1 resets
    // everything, including the name stored above, and sets the empty flag to 1.
    EXPECT_EQ(SaveToneCell(e, 1, ".", &clears), "");
    EXPECT_TRUE(clears);
    EXPECT_EQ(e, (Tone2Code{1, 0, 0, 0, 0, FixedText<7>("")}));
    EXPECT_EQ(ShowToneByData(work).calls[0], Tone2CallRow{});
}

TEST_F(Tone2Test, CallRowsShowOnlyDefinedEntries) {
    work.CodeList[3] = Tone2Code{0, 0, 100, 4000, 5000, FixedText<7>("X")};  // in use, no divider
    // The values are the empty flag, the two dividers, the two frequencies and the name. The
    // divider decides whether a tone is shown: here the second is 0, so its 500.0 stays blank,
    // while entry 3 lacks the first divider and shows an empty row.
    work.CodeList[4] = Tone2Code{0, 1015, 0, 4000, 5000, TextWithNul<7>("AB")};
    work.CodeList[5] = Tone2Code{1, 1015, 0, 4000, 0, FixedText<7>("Y")};
    const Tone2Shown shown = ShowToneByData(work);
    EXPECT_EQ(shown.calls[3], Tone2CallRow{});
    EXPECT_EQ(shown.calls[4], (Tone2CallRow{"400.0", "", "AB"}));
    EXPECT_EQ(shown.calls[5], Tone2CallRow{});
    Tone2Code e;
    // The cell gets the full text back although the record keeps only the first seven characters.
    EXPECT_EQ(SaveNameCell(e, "ABCDEFGHI"), "ABCDEFGHI");
    EXPECT_EQ(e.Name.Str(), "ABCDEFG");
    EXPECT_EQ(SaveNameCell(e, "AB  "), "AB");
    // Call names are trimmed and filled up with blanks, with no NUL after the text, unlike the
    // decode names tested below.
    EXPECT_EQ(e.Name.Str(), "AB     ");
}

TEST_F(Tone2Test, DecodeTonesAndNames) {
    struct Case {
        const char* first;
        const char* second;
        const char* name;
        int valid;
        double storedFirst;
        double storedSecond;
        std::string storedName;
        int16_t storedValid;
    };
    // An entry is stored as valid only if its box is checked and both tones are non-zero, so an
    // empty first tone or a "." as the second turns a checked entry into 0. The tones and the name
    // are stored even then.
    const Case cases[] = {
        {"321.7", "2043.8", "ABC", 1, 321.7, 2043.8, std::string("ABC\0  ", 6), 1},
        {"0.0", "100", "ABCDEF", 1, 288, 288, "ABCDEF", 1},  // six characters keep no NUL
        {"", "400", "AB  ", 1, 0, 400, std::string("AB\0   ", 6), 0},
        {"400", ".", "", 1, 400, 0, std::string("\0     ", 6), 0},
        {"400", "500", "X", 0, 400, 500, std::string("X\0    ", 6), 0},
    };
    for (const auto& c : cases) {
        Tone2Decode e;
        SaveDecodeEntry(Tone2DecodeShown{c.first, c.second, {2, std::nullopt}, c.name, c.valid}, e);
        EXPECT_EQ(e.FirstToneFre, c.storedFirst) << c.first;
        EXPECT_EQ(e.SecondToneFre, c.storedSecond) << c.second;
        EXPECT_EQ(e.Name.Str(), c.storedName) << c.name;
        EXPECT_EQ(e.Valid, c.storedValid) << c.first << " " << c.second;
        EXPECT_EQ(e.DecodeResponse, 2);
    }

    work.DecodeList[0] = Tone2Decode{1, 321.7, 0.0, 1, TextWithNul<6>("AB")};
    // A six-character name fills its field without a NUL and must still be shown whole.
    work.DecodeList[1] = Tone2Decode{0, 400, 500, 2, FixedText<6>("ABCDEF")};
    const Tone2Shown shown = ShowToneByData(work);
    EXPECT_EQ(shown.decodes[0], (Tone2DecodeShown{"321.7", "0.0", {1, std::nullopt}, "AB", 1}));
    EXPECT_EQ(shown.decodes[1], (Tone2DecodeShown{"400.0", "500.0", {2, std::nullopt}, "ABCDEF", 0}));
}

}  // namespace
