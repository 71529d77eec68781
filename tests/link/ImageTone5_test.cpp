// Five-tone area.

#include <string>

#include "link/ImageFixture.h"

namespace {

using Tone5AreaTest = ImageTest;

// Builds a code that is in use. The length is given separately from the digits, so that cases can
// make the two disagree.
Tone5Code ListCode(const std::string& digits, int len, int period = 70) {
    Tone5Code c;
    c.EmptyFlag = 0;
    c.StandardIndex = 3;
    c.CodeLen = static_cast<uint8_t>(len);
    c.TonePeriod = static_cast<uint8_t>(period);
    c.Code = digits;
    c.Name = TextWithNul<7>();
    return c;
}

// The bitmap needs thirteen bytes for 100 codes, 0x0390 to 0x039C; the compare also holds the
// three bytes behind it to FF.
TEST_F(Tone5AreaTest, DefaultHeaderWritesItsBytes) {
    SetCommDataBy5Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0320, 22), Hex("00 00 00 00 46 00 00 00 00 00 00 14 14 0A 00 14 00 0D 00 14 02 14"));
    EXPECT_EQ(Bytes(0x0390, 16), Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
}

// Two digits share a byte, high half first, and E fills the places up to CodeLen as well as the
// spare half of an odd length. With length 5, "123" becomes 12 3E EE and reads back as "123EE",
// while "1234567" is cut after the 5. Entry 4 starts at 0x0D00 + 4 * 32 = 0x0D80.
TEST_F(Tone5AreaTest, CodesArePaddedWithTheRepeatDigit) {
    struct Case {
        const char* code;
        int len;
        const char* bytes;  // offsets 4..
        const char* readBack;
    };
    const Case cases[] = {{"12345", 5, "12 34 5E", "12345"},
                          {"123", 5, "12 3E EE", "123EE"},
                          {"1234567", 5, "12 34 5E", "12345"},
                          {"ABCDEF", 6, "AB CD EF", "ABCDEF"}};
    for (const Case& c : cases) {
        SetUp();
        CurData.SetData.Tone5.CodeList[4] = ListCode(c.code, c.len);
        SetCommDataBy5Tone();
        ASSERT_TRUE(CommDataOK) << c.code;
        const auto expected = Hex(c.bytes);
        EXPECT_EQ(Bytes(0x0D80 + 4, static_cast<int>(expected.size())), expected) << c.code;
        // Byte 1 is the standard index 3, byte 2 the length and byte 3 the tone period, 70 (0x46).
        EXPECT_EQ(Bytes(0x0D80, 4), Hex("00 03 " + std::string(c.len == 5 ? "05" : "06") + " 46")) << c.code;
        GetCommDataBy5Tone();
        EXPECT_EQ(Text(CurData.SetData.Tone5.CodeList[4].Code), FixedText<40>(c.readBack).Str()) << c.code;
    }
}

// 30 to 100 is the accepted range. A value outside it is replaced by 70 and not moved to the
// nearer limit, so 101 gives 70, not 100.
TEST_F(Tone5AreaTest, TonePeriodOutsideItsRangeIs70) {
    struct Case {
        int period;
        int written;
    };
    for (const Case& c : {Case{20, 70}, Case{30, 30}, Case{100, 100}, Case{101, 70}}) {
        SetUp();
        CurData.SetData.Tone5.CodeList[0] = ListCode("1", 1, c.period);
        SetCommDataBy5Tone();
        EXPECT_EQ(RadioImage[0x0D03], c.written) << c.period;
    }
    // The same rule holds when reading: 255 from the image becomes 70.
    RadioImage[0x0D03] = 0xFF;
    GetCommDataBy5Tone();
    EXPECT_EQ(CurData.SetData.Tone5.CodeList[0].TonePeriod, 70);
}

// Entry n has bit n % 8 of byte 0x0390 + n / 8, cleared when in use. Entry 99 is bit 3 of 0x039C
// (F7) and entry 8 is bit 0 of 0x0391 (FE). The name starts 24 bytes into the 32-byte entry.
TEST_F(Tone5AreaTest, CodeListNamesAndBitmap) {
    Tone5Code c = ListCode("12", 2);
    c.Name = TextWithNul<7>("AB");
    CurData.SetData.Tone5.CodeList[99] = c;
    CurData.SetData.Tone5.CodeList[8] = ListCode("", 0);
    SetCommDataBy5Tone();
    EXPECT_EQ(Bytes(0x0D00 + 32 * 99 + 24, 8), Hex("41 42 20 20 20 20 20 00"));
    // An empty name is written as zeros and not as spaces, which lets the read tell it from a
    // padded one.
    EXPECT_EQ(Bytes(0x0D00 + 32 * 8 + 24, 7), std::vector<uint8_t>(7, 0x00));
    EXPECT_EQ(RadioImage[0x0391], 0xFE);  // entry 8
    EXPECT_EQ(RadioImage[0x039C], 0xF7);  // entry 99
    GetCommDataBy5Tone();
    const auto& list = CurData.SetData.Tone5.CodeList;
    EXPECT_EQ(Text(list[99].Name), "AB     ");
    EXPECT_EQ(Text(list[8].Name), std::string("\0      ", 7));
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(list[static_cast<std::size_t>(j)].EmptyFlag, (j == 8 || j == 99) ? 0 : 1);
}

// Decode codes lie 32 bytes apart from 0x0500. Function, response and length come first, then one
// digit per byte from offset 3, and the name from offset 16. This name is filled up with 00, not
// with the spaces used in the code list.
TEST_F(Tone5AreaTest, DecodeCodesOneDigitToAByte) {
    Tone5InfoCode& d = CurData.SetData.Tone5.InfoCodeList[1];
    d.DecodeFunction = 4;
    d.DecodeResponse = 1;
    d.CodeLen = 3;
    d.Code = "1A2";
    d.Name = TextWithNul<7>("ALERT");
    SetCommDataBy5Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0520, 23), Hex("04 01 03 01 0A 02 00 00 00 00 00 00 00 00 00 00 41 4C 45 52 54 00 00"));
    GetCommDataBy5Tone();
    EXPECT_EQ(Text(d.Code), "1A2         ");
    EXPECT_EQ(Text(d.Name), "ALERT  ");
    EXPECT_EQ(d.DecodeFunction, 4);

    // 0xFF in the first three bytes reads as 0; a name starting with 0x00 is empty.
    Put(0x0520, "FF FF FF");
    // Only the first name byte is cleared; the rest of ALERT still stands behind it and must be
    // ignored.
    RadioImage[0x0530] = 0x00;
    GetCommDataBy5Tone();
    EXPECT_EQ(d.DecodeFunction, 0);
    EXPECT_EQ(d.DecodeResponse, 0);
    EXPECT_EQ(d.CodeLen, 0);
    EXPECT_EQ(Text(d.Name), std::string("\0      ", 7));
    // A digit byte above 15 gives two characters, cut to the length.
    Put(0x0520, "00 00 03 1B 02 03");
    GetCommDataBy5Tone();
    // 1B gives "1B" and 02 gives "2", which reaches the length of 3, so the 03 is dropped.
    EXPECT_EQ(Text(d.Code), "1B2         ");
}

TEST_F(Tone5AreaTest, OwnIdOneDigitToAByte) {
    Tone5Data& t = CurData.SetData.Tone5;
    t.SelfID = "12345";
    t.SelfIDLen = 5;
    SetCommDataBy5Tone();
    EXPECT_EQ(Bytes(0x0325, 6), Hex("01 02 03 04 05 00"));
    // A different value, so that the check below can only pass if the read fetched the ID from the
    // image.
    t.SelfID = "99999";
    GetCommDataBy5Tone();
    EXPECT_EQ(Text(t.SelfID), std::string("12345\0", 6));

    SetUp();
    // The letters lie beyond the length of 2, so they are neither written nor a reason to fail.
    // Within the length a letter stops the write, as the "12A45" case shows.
    t.SelfID = "12AB  ";
    t.SelfIDLen = 2;  // digits past the length are not written
    SetCommDataBy5Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0325, 5), Hex("01 02 00 00 00"));
}

// Name, EmptyFlag, Reserved and UserStandard have no place in the image, so a read must leave them
// as they were. 24 digits take 12 bytes behind the 4-byte head and fill the slot up to 0x036F; the
// end code starts right after it. The code is written even though EmptyFlag is 1.
TEST_F(Tone5AreaTest, PttIdCodesKeepTheirNamesAndFlags) {
    Tone5Data& t = CurData.SetData.Tone5;
    t.PttIdBegin = ListCode("123456789012345678901234", 24);
    t.PttIdBegin.Name = "BEGIN";
    t.PttIdBegin.EmptyFlag = 1;
    t.PttIdBegin.Reserved = 9;
    t.UserStandard[3] = 777;
    SetCommDataBy5Tone();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0360, 16), Hex("00 03 18 46 12 34 56 78 90 12 34 56 78 90 12 34"));
    EXPECT_EQ(Bytes(0x0370, 4), Hex("00 00 00 46"));  // the empty end code
    GetCommDataBy5Tone();
    EXPECT_EQ(Text(t.PttIdBegin.Name), "BEGIN  ");
    EXPECT_EQ(t.PttIdBegin.EmptyFlag, 1);
    EXPECT_EQ(t.PttIdBegin.Reserved, 9);
    EXPECT_EQ(t.UserStandard[3], 777);
    EXPECT_EQ(Text(t.PttIdBegin.Code), FixedText<40>("123456789012345678901234").Str());
}

// A length byte from the image may be larger than its slot. It is limited to what the slot holds,
// 24, 40 or 12 digits, so that the read does not run into neighbouring data.
TEST_F(Tone5AreaTest, LengthsFromTheRadioNeverReachPastTheirSlot) {
    RadioImage[0x0362] = 40;    // PTT-ID begin: 24 digits fit
    RadioImage[0x0D02] = 200;   // code-list entry 0: 40 digits fit
    RadioImage[0x0502] = 0x20;  // decode code 0: 12 digits fit
    RadioImage[0x0323] = 200;   // own ID length
    Put(0x0325, "01 02 03 04 05 06 07 08");
    GetCommDataBy5Tone();
    const Tone5Data& t = CurData.SetData.Tone5;
    EXPECT_EQ(t.PttIdBegin.CodeLen, 24);
    EXPECT_EQ(t.CodeList[0].CodeLen, 40);
    EXPECT_EQ(t.InfoCodeList[0].CodeLen, 12);
    // Eight digits were planted, but the ID takes only six.
    EXPECT_EQ(Text(t.SelfID), "123456");
    // The own ID's length is kept as read, so SelfIDLen can exceed the text and must not be used
    // unchecked as an index.
    EXPECT_EQ(t.SelfIDLen, 200);
}

// The length cases are one past their slots: 25, 41 and 13. A code that cannot be stored must fail
// the write and must not be shortened.
TEST_F(Tone5AreaTest, CodesThatCannotBeWrittenStopTheWrite) {
    struct Case {
        const char* what;
        void (*setup)();
    };
    const Case cases[] = {
        {"PTT-ID code longer than its slot", [] { CurData.SetData.Tone5.PttIdEnd = ListCode("1", 25); }},
        {"list code longer than its slot", [] { CurData.SetData.Tone5.CodeList[2] = ListCode("1", 41); }},
        {"decode code longer than its slot",
         [] {
             CurData.SetData.Tone5.InfoCodeList[7].CodeLen = 13;
             CurData.SetData.Tone5.InfoCodeList[7].Code = "1";
         }},
        {"code character not hexadecimal", [] { CurData.SetData.Tone5.CodeList[6] = ListCode("12G4", 4); }},
        {"decode character not hexadecimal",
         [] {
             CurData.SetData.Tone5.InfoCodeList[0].CodeLen = 2;
             CurData.SetData.Tone5.InfoCodeList[0].Code = "1*";
         }},
        {"own ID character not a digit",
         [] {
             // List codes accept A to F, but the own ID takes decimal digits only.
             CurData.SetData.Tone5.SelfID = "12A45";
             CurData.SetData.Tone5.SelfIDLen = 5;
         }},
        {"delay not a byte", [] { CurData.SetData.Tone5.FirstDigitDelay = 256; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        // Copied after the setup, so the final comparison proves that the failed write did not
        // alter the program's data.
        const Tone5Data before = CurData.SetData.Tone5;
        SetCommDataBy5Tone();
        EXPECT_FALSE(CommDataOK) << c.what;
        EXPECT_EQ(Shown(), "SetCommDataBy5ToneError") << c.what;
        EXPECT_EQ(CurData.SetData.Tone5, before) << c.what;
    }
}

}  // namespace
