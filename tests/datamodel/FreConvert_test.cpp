// Frequency texts: stored <-> shown forms and the band checks.

#include <gtest/gtest.h>

#include "ChannelFixture.h"
#include "datamodel/BandPlans.h"
#include "datamodel/ModShowFreFun.h"

namespace channeltest {
namespace {

// Adds nothing to DataModelTest beyond its own suite name. The cases below count on starting
// limits of 400 to 480 and 136 to 174, and on an empty list of message boxes.
class FreConvert : public DataModelTest {};

struct TextCase {
    const char* in;
    const char* out;
};

// The text is scaled by 100000 and padded to nine digits: 145.0125 becomes 14501250, then
// "014501250". Rounding works on decimal digits, so 400.000015 is an exact half (40000001.5) and
// goes to 40000002, while 400.000005 (40000000.5) goes down to 40000000. Text that is not a number
// gives an empty result and no message.
TEST_F(FreConvert, GetFreDataGivesNineDigitsRoundedDecimally) {
    const TextCase cases[] = {
        {"145.0125", "014501250"},
        {"145", "014500000"},
        {"440", "044000000"},
        {"", ""},
        {"000.60000", "000060000"},
        {"9999.99999", "999999999"},
        {"400.000015", "040000002"},  // a true half goes to the even neighbour
        {"400.000005", "040000000"},
        {"400.0000051", "040000001"},
        {"abc", ""},
        // Values that do not fit nine digits are brought to the nearest band edge first.
        {"10000", "048000000"},
        {"1e300", "048000000"},
        {"-5", "013600000"},
        {"-020.00000", "013600000"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(GetFreData(c.in), c.out) << c.in;
    EXPECT_TRUE(boxes.empty());
}

// Reading back is strict: exactly nine digits, or the frequency counts as not set. A sign or a
// blank in place of a digit is refused too, although a number parser might accept it.
TEST_F(FreConvert, StoredFrequencyThatIsNotNineDigitsIsShownEmptyWithoutMessage) {
    const TextCase cases[] = {
        {"014500000", "145.00000"},
        {"123456789", "1234.56789"},
        {"000000000", "000.00000"},
        {"FFFFFFFFF", ""},
        {"", ""},
        {"         ", ""},
        {"01450000", ""},
        {"0145000000", ""},
        {"01450000X", ""},
        {"-14500000", ""},
        {" 14500000", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(GetFreShowByData(QString::fromLatin1(c.in)), c.out) << c.in;
    // A record field cut early by a NUL reads up to it.
    EXPECT_EQ(GetFreShowByData(TextWithNul<9>("01450")), "");
    EXPECT_EQ(GetFreShowByData(FixedText<9>("014500000")), "145.00000");
    EXPECT_TRUE(boxes.empty());
}

// Offsets differ from frequencies in two ways: an unreadable value becomes zero instead of empty,
// and the whole part is not padded to three digits, so "000060000" shows as "0.60000".
TEST_F(FreConvert, StoredOffsetThatIsNotNineDigitsIsZeroWithoutMessage) {
    const TextCase cases[] = {
        {"000060000", "0.60000"}, {"000600000", "6.00000"}, {"", "0.00000"},
        {"FFFFFFFFF", "0.00000"}, {"12x", "0.00000"},       {"12345678", "0.00000"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(GetOffsetShowByData(QString::fromLatin1(c.in)), c.out) << c.in;
    EXPECT_TRUE(boxes.empty());
}

struct CheckCase {
    const char* in;
    const char* out;
    bool warned;
};

TEST_F(FreConvert, CheckFreTextKeepsBandAndRaster) {
    const CheckCase cases[] = {
        {"450", "450.00000", false},
        {"480", "480.00000", false},  // edges are inside
        {"136", "136.00000", false},
        {"145.0012", "145.00000", false},  // lowered to the 2.5 kHz raster, no warning
        {"400.008", "400.00750", false},
        {"400.00625", "400.00625", false},  // 6.25 kHz raster stays
        {"400.01875", "400.01875", false},
        {"400.0075", "400.00750", false},  // 2.5 kHz raster stays
        {"145.00625", "145.00625", false},
        {"abc", "400.00000", true},
        {"", "400.00000", true},
        {"500", "480.00000", true},
        {"175", "174.00000", true},
        {"300", "400.00000", true},  // nearer to 400 than to 174
        {"100", "136.00000", true},
        {"-3", "136.00000", true},
        {"1e300", "480.00000", true},
    };
    for (const CheckCase& c : cases) {
        boxes.clear();
        EXPECT_EQ(CheckFreText(QString::fromLatin1(c.in), 0, 1), c.out) << c.in;
        EXPECT_EQ(Warnings(), c.warned ? 1 : 0) << c.in;
        // Counting the boxes as well as the warnings catches a message of any other kind.
        EXPECT_EQ(boxes.size(), c.warned ? 1u : 0u) << c.in;
    }
}

// The last argument only switches the message: with 0 the corrected value is the same but no box
// appears. The numeric overload follows the same rule.
TEST_F(FreConvert, ChecksWarnOnlyWhenAsked) {
    EXPECT_EQ(CheckFreText("abc", 0, 0), "400.00000");
    EXPECT_EQ(CheckFreText("520", 0, 0), "480.00000");
    EXPECT_EQ(CheckFreText(400.008, 0, 0), "400.00750");
    EXPECT_TRUE(boxes.empty());
}

// The working limits are made narrower than the full ones, so 420 tells the two apart: it is
// raised to 430 by the first and kept by the second. In CheckFreTextBy the third argument chooses,
// 0 for the working limits and 1 for the full ones.
TEST_F(FreConvert, TransmitChecksUseTheWorkingLimits) {
    BandFreLowCur = {430.0, 144.0};
    BandFreHighCur = {440.0, 146.0};
    EXPECT_EQ(CheckFreTextCur("420", 0, 0), "430.00000");
    EXPECT_EQ(CheckFreText("420", 0, 0), "420.00000");
    EXPECT_EQ(CheckFreTextBy("420", 0, 0, 0), "430.00000");
    EXPECT_EQ(CheckFreTextBy("420", 0, 1, 0), "420.00000");
    EXPECT_EQ(CheckFreTextCur("abc", 0, 0), "430.00000");
    // The raster counts from the working band's own low edge.
    EXPECT_EQ(CheckFreTextCur("145.0012", 0, 0), "145.00000");
}

TEST_F(FreConvert, RasterCountsFromTheLowEdgeOfTheBand) {
    BandText = GetFreRangeText(6);  // UHF 446 - 447
    // Later expectations depend on the limits being 446 to 447, so the test stops if the range
    // text is not accepted.
    ASSERT_TRUE(SetFreRangeByBand());
    EXPECT_DOUBLE_EQ(AdjustFreStep(446.00625, 0, 0), 446.00625);
    // 0.0030 above the edge is 1.2 steps of 0.0025, so one step remains and the result is
    // 446.0025.
    EXPECT_DOUBLE_EQ(AdjustFreStep(446.0030, 0, 0), 446.0025);
    EXPECT_EQ(CheckFreText("447.5", 0, 1), "447.00000");
    EXPECT_EQ(Warnings(), 1);
    // Band index outside 0..1 leaves the value alone.
    EXPECT_DOUBLE_EQ(AdjustFreStep(446.003, 0, 2), 446.003);
    EXPECT_DOUBLE_EQ(AdjustFreStep(446.003, 0, -1), 446.003);
}

TEST_F(FreConvert, NearestBandEdge) {
    EXPECT_DOUBLE_EQ(GetFreLimitNear(490, 0, 0), 480);
    EXPECT_DOUBLE_EQ(GetFreLimitNear(390, 0, 0), 400);
    EXPECT_DOUBLE_EQ(GetFreLimitNear(180, 0, 0), 174);
    EXPECT_DOUBLE_EQ(GetFreLimitNear(20, 0, 0), 136);
    // 287 is 113 away from both 174 and 400. The tie goes to the UHF edge, so the order in which
    // the edges are compared matters.
    EXPECT_DOUBLE_EQ(GetFreLimitNear(287, 0, 0), 400);  // equal distance: the first edge in order
    // A last argument of 2 gives 0 and no box, so a caller must not take the result for a band
    // edge without checking.
    EXPECT_DOUBLE_EQ(GetFreLimitNear(490, 0, 2), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_DOUBLE_EQ(GetFreLimitNear(490, 1, 1), 480);
    EXPECT_EQ(Warnings(), 1);
}

// The transmit frequency is built from receive frequency and offset, moved to the nearest edge if
// it is out of band, and the offset is then derived again from it. With 440 and 100, direction 2
// gives 540, which becomes 480 and leaves 40. Direction 2 adds and the others tried here subtract,
// but the result for 340 is also 40, without a sign.
TEST_F(FreConvert, OffsetFromTransmitFrequency) {
    struct Case {
        const char* offset;
        const char* rx;
        int16_t dir;
        const char* out;
        bool warned;
    } const cases[] = {
        {"5", "440", 2, "005.00000", false},
        {"5", "440", 1, "005.00000", false},
        {"0.6", "440.1", 0, "000.60000", false},
        {"100", "440", 2, "040.00000", true},   // 540 replaced by the edge 480
        {"100", "440", 7, "040.00000", true},   // other directions subtract: 340 -> 400
        {"-50", "420", 2, "-020.00000", true},  // 370 -> 400 lies below the receive frequency
        {"x", "440", 2, "000.00000", false},
        {"5", "", 2, "000.00000", false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(GetOffsetByTxFre(c.offset, c.rx, c.dir, 0, 1), c.out) << c.offset << " " << c.rx;
        EXPECT_EQ(Warnings(), c.warned ? 1 : 0) << c.offset << " " << c.rx;
    }
}

// This raster is 0.05 and rounds to the nearest step, unlike the channel raster, which rounds
// down: 88.13 is 1762.6 steps and goes up to 88.15, while 88.12 is 1762.4 and goes down to 88.10.
// The range is tested on the typed value, so 108.04 warns.
TEST_F(FreConvert, BroadcastReceiverCheck) {
    const CheckCase cases[] = {
        {"60", "76.0000", true},     {"75", "76.0000", true},     {"108.04", "108.0000", true},
        {"88.13", "88.1500", false}, {"88.12", "88.1000", false}, {"107.99", "108.0000", false},
        {"76", "76.0000", false},    {"abc", "76.0000", true},
    };
    for (const CheckCase& c : cases) {
        boxes.clear();
        EXPECT_EQ(CheckRadioFreText(c.in), c.out) << c.in;
        EXPECT_EQ(Warnings(), c.warned ? 1 : 0) << c.in;
    }
    // The lower edge is a global that depends on the model. With it at 64, 60 is raised to 64 and
    // 75 passes without a warning.
    RadioFreLow = 64.0;  // model "OrviUSD"
    EXPECT_EQ(CheckRadioFreText("60"), "64.0000");
    boxes.clear();
    EXPECT_EQ(CheckRadioFreText("75"), "75.0000");
    EXPECT_TRUE(boxes.empty());
}

// The range is 118 to 136 and digits between steps survive, as 121.123 shows. Empty text counts as
// wrong input here and gives 118 with a warning.
TEST_F(FreConvert, AMCheckHasNoRaster) {
    const CheckCase cases[] = {
        {"118", "118.0000", false}, {"136.5", "136.0000", true}, {"121.123", "121.1230", false},
        {"117", "118.0000", true},  {"", "118.0000", true},
    };
    for (const CheckCase& c : cases) {
        boxes.clear();
        EXPECT_EQ(CheckAMFreText(c.in), c.out) << c.in;
        EXPECT_EQ(Warnings(), c.warned ? 1 : 0) << c.in;
    }
}

TEST_F(FreConvert, BroadcastAndAMTexts) {
    // The eight-digit form has four decimals implied, so 88.15 is stored as "00881500". Values
    // that do not fit go to the nearest end of the range, and text that is not a number becomes
    // eight F, which the show functions below turn back into an empty text.
    const TextCase data8[] = {
        {"", ""},           {"abc", "FFFFFFFF"},   {"108", "01080000"}, {"88.15", "00881500"},
        {"-1", "00760000"}, {"20000", "01080000"},
    };
    for (const TextCase& c : data8) EXPECT_EQ(GetFreData8(c.in), c.out) << c.in;

    EXPECT_EQ(GetRadioFreShowText(""), "");
    EXPECT_EQ(GetRadioFreShowText("FFFFFFFF"), "");
    EXPECT_EQ(GetRadioFreShowText("01080000"), "108.0000");
    // Text with a decimal point passes unchanged here, whereas the AM version pads 122.5 to
    // "122.5000". Neither "88.1" nor "880" is checked against the range.
    EXPECT_EQ(GetRadioFreShowText("88.1"), "88.1");
    EXPECT_EQ(GetRadioFreShowText("880"), "880.0000");
    EXPECT_EQ(GetAMFreShowText("122"), "122.0000");
    EXPECT_EQ(GetAMFreShowText("01220000"), "122.0000");
    EXPECT_EQ(GetAMFreShowText("122.5"), "122.5000");
    EXPECT_EQ(GetAMFreShowText("FFFFFFFF"), "");
    EXPECT_EQ(GetFreShowText("122"), "122.0000");
    EXPECT_EQ(GetFreShowText("x"), "");
    EXPECT_EQ(GetFreShowText(""), "");
    EXPECT_TRUE(boxes.empty());

    // Unreadable text falls back to the low edge and reports it. The list of boxes was empty just
    // before, so the two messages belong to these two calls.
    EXPECT_EQ(GetRadioFreShowText("zz"), "76.0000");
    EXPECT_EQ(GetAMFreShowText("zz"), "118.0000");
    EXPECT_EQ(BoxesSaying("Not IsNumeric"), 2);
}

}  // namespace
}  // namespace channeltest
