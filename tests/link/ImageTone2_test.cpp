// Two-tone area.

#include <string>

#include "link/ImageFixture.h"

namespace {

using Tone2AreaTest = ImageTest;

// The number 3217 (0x0C91) shows both orders: it is 91 0C at 0x0300 and 0C 91 at 0x0310.
TEST_F(Tone2AreaTest, DefaultHeaderMixesByteOrders) {
    SetCommDataBy2Tone();
    ASSERT_TRUE(CommDataOK);
    // Encode tones and dividers low byte first, tones A..D high byte first.
    EXPECT_EQ(Bytes(0x0300, 24), Hex("91 0C 41 24 48 3A 34 14 00 05 05 0A 00 00 00 00 "
                                     "0C 91 24 41 18 79 4F D6"));
    // Only call code 1 is in use; no decode entry is valid.
    EXPECT_EQ(Bytes(0x0380, 4), Hex("FE FF FF FF"));
    // One bit per decode entry, where a cleared bit means valid, so FF FF stands for sixteen
    // unused entries.
    EXPECT_EQ(Bytes(0x0388, 2), Hex("FF FF"));
    // A call code stores its dividers before its tones, the reverse of the header at 0x0300.
    EXPECT_EQ(Bytes(0x0B00, 16), Hex("48 3A 34 14 91 0C 41 24 00 00 00 00 00 00 00 00"));
}

// 321.7 Hz is stored as 3217 (0x0C91) and 2043.8 Hz as 20438 (0x4FD6), followed by dividers that
// fall as the tone rises: 10102 (0x2776) and 1590 (0x0636). Then come the response byte and the
// name, padded with spaces.
TEST_F(Tone2AreaTest, DecodeEntryTonesBecomeTenthsAndDividers) {
    Tone2Decode& e = CurData.SetData.Tone2.DecodeList[0];
    e.Valid = 1;
    e.FirstToneFre = 321.7;
    e.SecondToneFre = 2043.8;
    e.DecodeResponse = 2;
    e.Name = TextWithNul<6>("ABC");
    SetCommDataBy2Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x3B00, 16), Hex("91 0C D6 4F 76 27 36 06 02 41 42 43 20 20 20 20"));
    EXPECT_EQ(RadioImage[0x0388], 0xFE);
    // An entry without a name leaves its last byte alone.
    EXPECT_EQ(Bytes(0x3B10, 16), Hex("91 0C D6 4F 76 27 36 06 00 00 00 00 00 00 00 00"));

    GetCommDataBy2Tone();
    const Tone2Decode& r = CurData.SetData.Tone2.DecodeList[0];
    EXPECT_EQ(r.Valid, 1);
    // Exact comparison works because 3217 divided by 10 gives the same double as the literal
    // 321.7.
    EXPECT_EQ(r.FirstToneFre, 321.7);
    EXPECT_EQ(r.SecondToneFre, 2043.8);
    EXPECT_EQ(r.DecodeResponse, 2);
    EXPECT_EQ(Text(r.Name), std::string("ABC\0  ", 6));
    EXPECT_EQ(CurData.SetData.Tone2.DecodeList[1].Valid, 0);
}

// 0.04 Hz is 0.4 tenths and rounds to 0. Such a tone, like a negative one, must give a zero
// divider too and must not fail the write.
TEST_F(Tone2AreaTest, TonesThatRoundToNothingGiveZero) {
    Tone2Decode& e = CurData.SetData.Tone2.DecodeList[3];
    e.FirstToneFre = 0.04;
    e.SecondToneFre = -5;
    SetCommDataBy2Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x3B30, 8), std::vector<uint8_t>(8, 0x00));
}

// Entry 31 is the last, at 0x0B00 + 31 * 16 = 0x0CF0. Four different words prove the field order,
// and its cleared bit is the top one of the fourth bitmap byte (7F).
TEST_F(Tone2AreaTest, CallCodesAndNames) {
    Tone2Code& c = CurData.SetData.Tone2.CodeList[31];
    c.EmptyFlag = 0;
    c.FirstToneDiv = 0x1234;
    c.SecondToneDiv = 0x5678;
    c.FirstToneFre = 0x9ABC;
    c.SecondToneFre = 0xDEF0;
    c.Name = TextWithNul<7>("AB");
    CurData.SetData.Tone2.CodeList[0].EmptyFlag = 1;
    SetCommDataBy2Tone();
    EXPECT_EQ(Bytes(0x0CF0, 16), Hex("34 12 78 56 BC 9A F0 DE 41 42 20 20 20 20 20 00"));
    EXPECT_EQ(Bytes(0x0380, 4), Hex("FF FF FF 7F"));
    GetCommDataBy2Tone();
    const Tone2Code& r = CurData.SetData.Tone2.CodeList[31];
    EXPECT_EQ(r.EmptyFlag, 0);
    EXPECT_EQ(r.FirstToneDiv, 0x1234);
    EXPECT_EQ(r.SecondToneDiv, 0x5678);
    EXPECT_EQ(r.FirstToneFre, 0x9ABC);
    EXPECT_EQ(r.SecondToneFre, 0xDEF0);
    // Unlike a decode entry's name, this one comes back with its padding spaces and without a NUL.
    EXPECT_EQ(Text(r.Name), "AB     ");
    EXPECT_EQ(CurData.SetData.Tone2.CodeList[0].EmptyFlag, 1);
    EXPECT_EQ(Text(CurData.SetData.Tone2.CodeList[0].Name), std::string("\0      ", 7));
    // 0xFF ends the name, so the 45 after it is dropped.
    Put(0x0CF8, "41 42 43 FF 45");
    GetCommDataBy2Tone();
    EXPECT_EQ(Text(CurData.SetData.Tone2.CodeList[31].Name), std::string("ABC\0   ", 7));
}

TEST_F(Tone2AreaTest, BlankImageReadsAsAnEmptyRecord) {
    RadioImage[0x030F] = 0x0F;  // an encode sequence past the last reads as the first
    GetCommDataBy2Tone();
    const Tone2Data& t = CurData.SetData.Tone2;
    EXPECT_EQ(t.FirstToneFre, 0);
    EXPECT_EQ(t.FirstToneDiv, 0);
    EXPECT_EQ(t.EncodeSeq, 0);
    EXPECT_EQ(t.Time3, 0);
    for (uint16_t tone : t.ToneFre) EXPECT_EQ(tone, 0);
    for (const Tone2Code& c : t.CodeList) EXPECT_EQ(c.EmptyFlag, 1);
    for (const Tone2Decode& d : t.DecodeList) {
        EXPECT_EQ(d.Valid, 0);
        EXPECT_EQ(d.FirstToneFre, 0.0);
        EXPECT_EQ(d.SecondToneFre, 0.0);
    }
    // 14 is the highest sequence kept as it is; 15 was turned into 0 above.
    RadioImage[0x030F] = 0x0E;
    GetCommDataBy2Tone();
    EXPECT_EQ(CurData.SetData.Tone2.EncodeSeq, 14);
}

TEST_F(Tone2AreaTest, TonesOutsideTheDividerRangeStopTheWrite) {
    // Both numbers must fit 16 bits. Tone times divider is about 3.25 million in the decode test,
    // so 40 Hz would need a divider near 81000, and 6600 Hz would be 66000 tenths; the limit is
    // 65535.
    for (double hz : {40.0, 6600.0}) {
        SetUp();
        // Entry 5 is not marked valid, yet its tones are still checked and stop the write.
        CurData.SetData.Tone2.DecodeList[5].SecondToneFre = hz;
        SetCommDataBy2Tone();
        EXPECT_FALSE(CommDataOK) << hz;
        EXPECT_EQ(Shown(), "SetCommDataBy2ToneError") << hz;
    }
    SetUp();
    CurData.SetData.Tone2.DecodeList[5].DecodeResponse = 256;
    SetCommDataBy2Tone();
    EXPECT_EQ(Shown(), "SetCommDataBy2ToneError");
}

}  // namespace
