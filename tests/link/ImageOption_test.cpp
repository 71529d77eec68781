// Function-option area.

#include <string>

#include "link/ImageFixture.h"

namespace {

using OptionAreaTest = ImageTest;

// The compared window runs from 0x0220 to 0x024F. The 01 at offset 22 is therefore SendTime at
// 0x0236, the ones at 0x0242 and 0x0245 are the group selects, and the last ten bytes, from
// 0x0246, are the bank links.
TEST_F(OptionAreaTest, DefaultOptionsWriteTheirBytes) {
    SetCommDataByOption();
    ASSERT_TRUE(CommDataOK);
    // Defaults: every field 0 but SendTime 1, both group selects 1 and all bank links on.
    EXPECT_EQ(Bytes(0x0220, 48), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                     "00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 "
                                     "00 00 01 00 00 01 01 01 01 01 01 01 01 01 01 01"));
    // The power-on text lies apart from the other options, at 0x03E0, and an unset text goes out
    // as twelve zero bytes.
    EXPECT_EQ(Bytes(0x03E0, 12), std::vector<uint8_t>(12, 0x00));
}

// Several flags share one byte. The six fields set here must come out as six bits: 3 and 4 of
// 0x0230 (0x18), 1 and 4 of 0x0231 (0x12), 1 and 3 of 0x023C (0x0A).
TEST_F(OptionAreaTest, FlagBytes) {
    CurData.SetData.DTMF.Ani = 1;
    CurData.RadioEnabled = 1;
    CurData.AMEnabled = 1;
    CurData.LWEnabled = 1;
    CurData.SetData.Option.InitKey = 1;
    CurData.SetData.Option.InternalFunctionOperation = 1;
    SetCommDataByOption();
    EXPECT_EQ(RadioImage[0x0230], 0x18);
    EXPECT_EQ(RadioImage[0x0231], 0x12);
    EXPECT_EQ(RadioImage[0x023C], 0x0A);
    // With all bits set, a flag must read as 1 and not as its mask, such as 0x10.
    Put(0x0230, "FF FF");
    RadioImage[0x023C] = 0xFF;
    GetCommDataByOption();
    const OptionData& o = CurData.SetData.Option;
    for (int16_t v : {o.SqlKeyFunction, o.TailElimination, o.FullBand, o.MainSelect, o.Alarm, o.VoicePrompt,
                      o.DisplayModeSub, o.FunctionOperation, o.InternalFunctionOperation, o.InitKey}) {
        EXPECT_EQ(v, 1);
    }
    EXPECT_EQ(CurData.SWEnabled, 1);
    EXPECT_EQ(CurData.SetData.DTMF.Ani, 1);
}

// Each row plants one raw byte and reads it back through the whole option area. Out-of-range
// numbers fall back to 0 and are not clamped to the nearest limit: 0x63 (99) stays an AM memory
// channel, 0x64 (100) becomes 0. In the two-state fields 3 gives 1 and 2 gives 0.
TEST_F(OptionAreaTest, ReadRules) {
    struct Case {
        int addr;
        uint8_t byte;
        // A function and not a stored value, so that the field is fetched after the read has
        // filled CurData.
        int (*field)();
        int expected;
    };
    const Case cases[] = {
        {0x0235, 0x03, [] { return int{CurData.SetData.Option.KeyLock}; }, 1},
        {0x0241, 0x03, [] { return int{CurData.SetData.Option.WorkMode1}; }, 1},
        {0x0242, 0x03, [] { return int{CurData.SetData.Option.GroupSelect1}; }, 1},
        {0x0244, 0x02, [] { return int{CurData.SetData.Option.WorkMode2}; }, 0},
        {0x0228, 0x03, [] { return int{CurData.ScanQuick}; }, 1},
        {0x022F, 0x06, [] { return int{CurData.PF1Function}; }, 0},
        {0x022F, 0x05, [] { return int{CurData.PF1Function}; }, 5},
        {0x0233, 0x02, [] { return int{CurData.AMDisplayMode}; }, 0},
        {0x023D, 0x64, [] { return int{CurData.AMMemoryCH}; }, 0},
        {0x023D, 0x63, [] { return int{CurData.AMMemoryCH}; }, 99},
        {0x023E, 0x10, [] { return int{CurData.SubVolume}; }, 0},
        {0x023F, 0x03, [] { return int{CurData.RadioBand}; }, 0},
        {0x023F, 0x01, [] { return int{CurData.RadioBand}; }, 1},
        {0x0236, 0x04, [] { return int{CurData.SetData.DTMF.SendTime}; }, 4},
        {0x024F, 0x02, [] { return int{CurData.SetData.Option.BankLink[9]}; }, 0},
        {0x0232, 0xC8, [] { return int{CurData.SetData.Option.Tot}; }, 200},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp once per test, so the loop calls it again to start each row
        // afresh.
        SetUp();
        RadioImage[static_cast<std::size_t>(c.addr)] = c.byte;
        GetCommDataByOption();
        EXPECT_EQ(c.field(), c.expected) << std::hex << c.addr << " " << int{c.byte};
    }
}

// The range rule applies to reading only: 3 goes out unchanged, although ReadRules shows that the
// same byte reads back as 0.
TEST_F(OptionAreaTest, RadioBandIsWrittenAsItIs) {
    CurData.RadioBand = 3;
    SetCommDataByOption();
    EXPECT_EQ(RadioImage[0x023F], 3);
}

TEST_F(OptionAreaTest, PowerOnText) {
    CurData.SetData.Option.PowerOnText = TextWithNul<12>("HELLO");
    SetCommDataByOption();
    EXPECT_EQ(Bytes(0x03E0, 12), Hex("48 45 4C 4C 4F 00 00 00 00 00 00 00"));
    // Filler that the read must replace in all twelve places, the padding included.
    CurData.SetData.Option.PowerOnText = "XXXXXXXXXXXX";
    GetCommDataByOption();
    // The explicit length 12 is needed because the NUL inside the literal would otherwise end the
    // string after HELLO.
    EXPECT_EQ(Text(CurData.SetData.Option.PowerOnText), std::string("HELLO\0      ", 12));
    Put(0x03E0, "41 42 43 44 45 46 47 48 49 4A 4B 4C");
    GetCommDataByOption();
    EXPECT_EQ(Text(CurData.SetData.Option.PowerOnText), "ABCDEFGHIJKL");
    // 0xFF ends the text just as 0x00 does. The 43 behind it and the 44 to 4C left from the
    // previous step must not show up.
    Put(0x03E0, "41 FF 43");
    GetCommDataByOption();
    EXPECT_EQ(Text(CurData.SetData.Option.PowerOnText), std::string("A\0          ", 12));
}

TEST_F(OptionAreaTest, BlankImageReadsEveryFieldAsZero) {
    CurData.SetData.Option.BusyLockout = 2;  // not in the image: kept
    CurData.SetData.DTMF.PttIdMode = 3;
    GetCommDataByOption();
    OptionData expected;
    expected.BusyLockout = 2;
    expected.PowerOnText = TextWithNul<12>();
    EXPECT_EQ(CurData.SetData.Option, expected);
    // PttIdMode is not taken from this area either, so the 3 survives, while SendTime loses its
    // default of 1.
    EXPECT_EQ(CurData.SetData.DTMF.PttIdMode, 3);
    EXPECT_EQ(CurData.SetData.DTMF.SendTime, 0);
}

// 256 and -1 lie just outside 0 to 255 on either side. Such a value must fail the write and not be
// cut to its low byte, which would be 0 or 255.
TEST_F(OptionAreaTest, AValueThatDoesNotFitAByteStopsTheWrite) {
    for (int16_t* field : {&CurData.SetData.Option.DisplayMode, &CurData.SetData.Option.Tot,
                           &CurData.SetData.DTMF.SendTime, &CurData.ScanQuick}) {
        SetUp();
        *field = 256;
        SetCommDataByOption();
        EXPECT_FALSE(CommDataOK);
        EXPECT_EQ(Shown(), "SetCommDataByOptionError");
        // Starts over so that the failure left by 256 cannot pass for the one expected from -1.
        SetUp();
        *field = -1;
        SetCommDataByOption();
        EXPECT_FALSE(CommDataOK);
    }
}

}  // namespace
