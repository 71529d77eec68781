// DTMF area.

#include <string>

#include "link/ImageFixture.h"

namespace {

using DTMFAreaTest = ImageTest;

// Text and length are set independently, so a test can pair "1" with 5 or "123" with 25 and check
// how the converter treats the mismatch.
DTMFCode Code(const std::string& digits, int len) {
    return DTMFCode{TextWithNul<24>(digits), static_cast<int16_t>(len)};
}

TEST_F(DTMFAreaTest, DefaultSettingsWriteTheirBytes) {
    SetCommDataByDTMF();
    ASSERT_TRUE(CommDataOK);
    // Byte 0x02E6 is the length of the own ID and is 3 even while its digits are zero; 0x02EF is
    // SuspendTime, here 0x0A = 10.
    EXPECT_EQ(Bytes(0x02E0, 32), Hex("0E 0A 00 14 14 00 03 00 00 00 00 00 00 00 14 0A "
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(Bytes(0x0340, 32), std::vector<uint8_t>(32, 0x00));
    EXPECT_EQ(Bytes(0x0400, 256), std::vector<uint8_t>(256, 0x00));
}

TEST_F(DTMFAreaTest, OwnIdIsNormalisedToThreeDigits) {
    struct Case {
        std::string stored;  // the three bytes of the field
        const char* bytes;   // 0x02E6..0x02E9
        std::string master;  // the field after the write
    };
    // Missing digits are filled with zeros on the right, so "12" becomes 120 and not 012. An empty
    // text and "AB" both end as 000, and the length byte stays 3.
    const Case cases[] = {
        {"123", "03 01 02 03", "123"},
        {std::string("12\0", 3), "03 01 02 00", "120"},
        {"12 ", "03 01 02 00", "120"},  // blank padding is not part of the ID
        {std::string("\0  ", 3), "03 00 00 00", "000"},
        {"AB ", "03 00 00 00", "000"},
        {"0  ", "03 00 00 00", "000"},
    };
    for (const Case& c : cases) {
        // The write changes SelfID in the master as well as the image, so each case starts from a
        // fresh model.
        SetUp();
        CurData.SetData.DTMF.SelfID = c.stored;
        SetCommDataByDTMF();
        ASSERT_TRUE(CommDataOK) << c.stored;
        EXPECT_EQ(Bytes(0x02E6, 4), Hex(c.bytes)) << c.stored;
        EXPECT_EQ(Text(CurData.SetData.DTMF.SelfID), c.master) << c.stored;
    }
}

TEST_F(DTMFAreaTest, OwnIdRead) {
    struct Case {
        const char* bytes;  // 0x02E6 onwards
        const char* id;
    };
    // The length byte does not matter: the three bytes from 0x02E7 are taken whether it says 0, 3,
    // 5 or 9. A byte above 9 among them, such as 0x0A, turns the whole ID into 000.
    const Case cases[] = {{"03 01 02 03", "123"},
                          {"00 04 05 06", "456"},
                          {"05 01 02 03 04 05", "123"},
                          {"03 01 0A 03", "000"},
                          {"09 01 02 03 04 05 0B", "123"}};
    for (const Case& c : cases) {
        SetUp();
        Put(0x02E6, c.bytes);
        GetCommDataByDTMF();
        EXPECT_EQ(Text(CurData.SetData.DTMF.SelfID), c.id) << c.bytes;
    }
}

TEST_F(DTMFAreaTest, CorrectionsGoToTheRadioOnly) {
    DTMFData& d = CurData.SetData.DTMF;
    d.SeparatorCode = 3;
    d.GroupCode = 9;
    d.DecodeResponse = 5;
    d.FirstDigitDelay = 251;
    SetCommDataByDTMF();
    ASSERT_TRUE(CommDataOK);
    // Separator 3 is written as 14, group 9 as 0xFF, response 5 as 0 and delay 251 as 0. The
    // fourth byte is the untouched default.
    EXPECT_EQ(Bytes(0x02E0, 5), Hex("0E FF 00 14 00"));
    EXPECT_EQ(d.SeparatorCode, 3);
    EXPECT_EQ(d.GroupCode, 9);
    EXPECT_EQ(d.DecodeResponse, 5);
    EXPECT_EQ(d.FirstDigitDelay, 251);

    // 0xFF is a legal group code in both directions, so it must survive the read, while 0xFE is
    // replaced by 10 in the next test.
    SetUp();
    CurData.SetData.DTMF.GroupCode = 255;
    SetCommDataByDTMF();
    EXPECT_EQ(RadioImage[0x02E1], 0xFF);
    GetCommDataByDTMF();
    EXPECT_EQ(CurData.SetData.DTMF.GroupCode, 255);
}

TEST_F(DTMFAreaTest, ReadCorrections) {
    struct Case {
        int addr;
        uint8_t byte;
        // A pointer to member lets one loop check different fields; it fits because the fields in
        // the table are all int16_t.
        int16_t DTMFData::*field;
        int expected;
    };
    // Both sides of the limits are covered: delay 0xFA = 250 is kept and 0xFB falls back to 0,
    // response 2 is kept and 3 falls back to 0. Separator and group fall back to 14 and 10, not to
    // 0.
    const Case cases[] = {
        {0x02E0, 0x20, &DTMFData::SeparatorCode, 14},  {0x02E0, 0x0F, &DTMFData::SeparatorCode, 15},
        {0x02E0, 0x09, &DTMFData::SeparatorCode, 14},  {0x02E1, 0x0D, &DTMFData::GroupCode, 13},
        {0x02E1, 0x09, &DTMFData::GroupCode, 10},      {0x02E1, 0xFE, &DTMFData::GroupCode, 10},
        {0x02E2, 0x03, &DTMFData::DecodeResponse, 0},  {0x02E2, 0x02, &DTMFData::DecodeResponse, 2},
        {0x02E4, 0xFB, &DTMFData::FirstDigitDelay, 0}, {0x02E4, 0xFA, &DTMFData::FirstDigitDelay, 250},
        {0x02EF, 0x4B, &DTMFData::SuspendTime, 75},
    };
    for (const Case& c : cases) {
        SetUp();
        RadioImage[static_cast<std::size_t>(c.addr)] = c.byte;
        GetCommDataByDTMF();
        // Without the conversion to int the byte would be printed as a character.
        EXPECT_EQ(CurData.SetData.DTMF.*c.field, c.expected) << std::hex << c.addr << " " << int{c.byte};
    }
}

// The first digit goes into the high half of the byte, so "123" gives 12 30. List and PTT codes
// use 16-byte slots with the length in byte 12; kill and stun codes use 8-byte slots with the
// length in byte 7.
TEST_F(DTMFAreaTest, CodesArePackedTwoDigitsToAByte) {
    DTMFData& d = CurData.SetData.DTMF;
    d.CodeList[0] = Code("123", 3);
    d.CodeList[15] = Code("E12F", 4);
    d.PttIdBegin = Code("1", 5);  // completed with "0" up to its length
    // The longest code fills the 12 digit bytes completely, and its length 24 is stored as 0x18.
    d.PttIdEnd = Code("ABCD01234567890123456789", 24);
    d.KillCode = DTMFRemoteCode{TextWithNul<14>("12345678901234"), 14};
    d.StunCode = DTMFRemoteCode{TextWithNul<14>("987"), 3};
    SetCommDataByDTMF();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0400, 16), Hex("12 30 00 00 00 00 00 00 00 00 00 00 03 00 00 00"));
    EXPECT_EQ(Bytes(0x04F0, 13), Hex("E1 2F 00 00 00 00 00 00 00 00 00 00 04"));
    EXPECT_EQ(Bytes(0x0340, 13), Hex("10 00 00 00 00 00 00 00 00 00 00 00 05"));
    EXPECT_EQ(Bytes(0x0350, 13), Hex("AB CD 01 23 45 67 89 01 23 45 67 89 18"));
    EXPECT_EQ(Bytes(0x02F0, 16), Hex("12 34 56 78 90 12 34 0E 98 70 00 00 00 00 00 03"));

    GetCommDataByDTMF();
    EXPECT_EQ(d.CodeList[0], Code("123", 3));
    EXPECT_EQ(d.CodeList[15], Code("E12F", 4));
    // The padding zeros come back as real digits, so this code differs from the "1" that was set.
    EXPECT_EQ(d.PttIdBegin, Code("10000", 5));
    EXPECT_EQ(Text(d.PttIdEnd.Code), "ABCD01234567890123456789");
    EXPECT_EQ(d.KillCode, (DTMFRemoteCode{FixedText<14>("12345678901234"), 14}));
    EXPECT_EQ(d.StunCode, (DTMFRemoteCode{TextWithNul<14>("987"), 3}));
    EXPECT_EQ(d.CodeList[1], Code("", 0));
}

// An excessive length is not an error, unlike a negative one: the whole slot is written as zeros
// and CommDataOK stays true. The limits are 24 for list and PTT codes and 14 for kill and stun
// codes.
TEST_F(DTMFAreaTest, ACodeTooLongForItsSlotIsNoCode) {
    DTMFData& d = CurData.SetData.DTMF;
    d.PttIdBegin = Code("123", 25);
    d.CodeList[2] = Code("123", 30);
    d.KillCode = DTMFRemoteCode{TextWithNul<14>("12345678901234"), 15};
    SetCommDataByDTMF();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0340, 16), std::vector<uint8_t>(16, 0x00));
    EXPECT_EQ(Bytes(0x0420, 16), std::vector<uint8_t>(16, 0x00));
    EXPECT_EQ(Bytes(0x02F0, 8), std::vector<uint8_t>(8, 0x00));
    // A length byte past the slot reads as no code.
    RadioImage[0x034C] = 25;
    RadioImage[0x02FF] = 15;
    // Real digits are placed in the stun slot so that the empty result can come only from the
    // length byte 15.
    Put(0x02F8, "11 22 33 44 55 66 77");
    GetCommDataByDTMF();
    EXPECT_EQ(d.PttIdBegin, Code("", 0));
    EXPECT_EQ(d.StunCode, (DTMFRemoteCode{TextWithNul<14>(""), 0}));
}

// Ani and SendTime are read from the option area, which is converted first, so the DTMF read must
// not reset the record it fills.
TEST_F(DTMFAreaTest, FieldsOfTheOptionAreaAndThePttIdModeAreKept) {
    DTMFData& d = CurData.SetData.DTMF;
    d.Ani = 1;
    d.SendTime = 4;
    d.PttIdMode = 2;
    GetCommDataByDTMF();
    EXPECT_EQ(d.Ani, 1);
    EXPECT_EQ(d.SendTime, 4);
    EXPECT_EQ(d.PttIdMode, 2);
}

TEST_F(DTMFAreaTest, CodesThatCannotBeWrittenStopTheWrite) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to a plain function pointer; they can reach the data
        // because CurData is global.
        void (*setup)();
    };
    const Case cases[] = {
        {"kill code shorter than its length",
         [] {
             // Unlike a PTT code, a kill code that is too short is not completed with zeros.
             CurData.SetData.DTMF.KillCode = {TextWithNul<14>("12"), 4};
         }},
        {"stun code character not hexadecimal",
         [] {
             CurData.SetData.DTMF.StunCode = {TextWithNul<14>("1*"), 2};
         }},
        {"memory code character not hexadecimal", [] { CurData.SetData.DTMF.CodeList[4] = Code("1#", 2); }},
        {"own ID not made of digits", [] { CurData.SetData.DTMF.SelfID = "1.5"; }},
        {"negative code length", [] { CurData.SetData.DTMF.PttIdEnd = Code("1", -1); }},
        {"delay not a byte", [] { CurData.SetData.DTMF.PreSendDelay = 300; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        SetCommDataByDTMF();
        EXPECT_FALSE(CommDataOK) << c.what;
        // Shown joins the messages with "|", so this also proves that exactly one box appeared.
        EXPECT_EQ(Shown(), "SetCommDataByDTMFError") << c.what;
    }
}

}  // namespace
