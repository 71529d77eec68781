// Channel names and numbers, counts, band of a frequency, custom-tone and signalling texts.

#include <gtest/gtest.h>

#include "ChannelFixture.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ToneTables.h"

namespace channeltest {
namespace {

class ChannelNames : public DataModelTest {};

TEST_F(ChannelNames, NameOfNumber) {
    const struct {
        int16_t n;
        const char* name;
    } cases[] = {
        {1, "0"},      {200, "199"},  {201, "PL1"},   {202, "PU1"},     {203, "PL2"},    {204, "PU2"},
        {205, "VFO1"}, {206, "VFO2"}, {0, "Unknown"}, {207, "Unknown"}, {-1, "Unknown"}, {-32768, "Unknown"},
    };
    // Memory channels are numbered from 1 but named from 0, so number 200 is "199". Numbers 201 to
    // 206 have fixed names, and everything outside 1 to 206 is "Unknown".
    for (const auto& c : cases) EXPECT_EQ(GetCHNameByNum(c.n), c.name) << c.n;
}

TEST_F(ChannelNames, NumberOfName) {
    const struct {
        const char* name;
        int16_t n;
    } cases[] = {
        {"0", 1},  {"199", 200}, {"VFO2", 206}, {"vfo2", 1}, {"", 1},      {"PL1   ", 201},
        {"-1", 0}, {"abc", 1},   {"1.5", 3},    {"0.5", 1},  {"99999", 1}, {"1e9", 1},
    };
    // A numeric name is rounded, halves going to the even number, and then raised by one: "1.5"
    // gives 2 + 1 = 3 and "0.5" gives 0 + 1 = 1. Text that is no number, or a number too big for
    // 16 bits, falls back to channel 1. Special names must match in case.
    for (const auto& c : cases) EXPECT_EQ(GetCHNumByName(c.name), c.n) << c.name;
    EXPECT_EQ(GetCHNumByName(QStringLiteral("PU2") + QChar(0) + QStringLiteral("  ")), 204);
    // Each valid number must survive the trip to its name and back.
    for (int16_t n = 1; n <= 206; ++n) EXPECT_EQ(GetCHNumByName(GetCHNameByNum(n)), n);
}

TEST_F(ChannelNames, MemoryChannelCountSkipsSpecialsInvalidAndRepeatedNumbers) {
    InitDefaultChannels();
    EXPECT_EQ(GetFreCHCount(), 2);
    Put(0);
    Put(-7);
    Put(2);  // a second record numbered 2 is not a second channel
    Put(300);
    // Numbers 0, -7 and 300 are no memory channels, and 2 is already there, so the count stays.
    EXPECT_EQ(GetFreCHCount(), 2);
    Put(200);
    EXPECT_EQ(GetFreCHCount(), 3);
    // A count beyond the table reads only the table.
    CurData.CHCount = 1000;
    EXPECT_EQ(GetFreCHCount(), 3);
    // A negative count is taken as an empty table.
    CurData.CHCount = -4;
    EXPECT_EQ(GetFreCHCount(), 0);
}

TEST_F(ChannelNames, BroadcastCountLeavesOutTheVFOEntry) {
    CurData.RadioList[0].UseFlag = 1;
    CurData.RadioList[100].UseFlag = 1;
    // Entry 100 is the VFO one and is left out, so only entry 0 counts.
    EXPECT_EQ(GetRadioCHCount(), 1);
    CurData.RadioList[99].UseFlag = 1;
    CurData.RadioList[5].UseFlag = 2;
    // Entries 0 and 99 count; entry 5 does not, because its flag is 2 and only 1 means used.
    EXPECT_EQ(GetRadioCHCount(), 2);
}

TEST_F(ChannelNames, BandOfFrequency) {
    const struct {
        QString fre;
        int16_t band;
    } cases[] = {
        {"450", 1}, {"400", 1}, {"480.00000", 1}, {"145.5", 2}, {"174", 2},
        {"300", 0}, {"", 0},    {"abc", 0},       {"450  ", 1}, {QStringLiteral("145") + QChar(0) + "9", 2},
    };
    // 1 is UHF, 2 is VHF and 0 neither, by the start limits of 400 to 480 and 136 to 174, ends
    // included. Text after a null character is ignored.
    for (const auto& c : cases) EXPECT_EQ(GetBandByFre(c.fre), c.band) << c.fre.toStdString();
}

TEST_F(ChannelNames, CustomToneText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"100", "100.0"},  {"254.1", "254.1"}, {"62.5", "62.5"}, {"254.2", "151.1"},
        {"62.4", "151.1"}, {"", "151.1"},      {"abc", "151.1"}, {"88.54", "88.5"},
    };
    // The tone is given with one decimal, so "88.54" becomes "88.5". Text that is no number, or a
    // value outside 62.5 to 254.1, gives 151.1.
    for (const auto& c : cases) EXPECT_EQ(GetCTCSSShowText(c.in), c.out) << c.in;
}

// A stored tone the lists have no text for names no tone: nothing, never another tone.
TEST_F(ChannelNames, ToneTextOfAStoredToneIsNothingOutsideItsList) {
    const struct {
        int index;
        const char* text;
    } ctcss[] = {{0, "62.5"}, {13, "100.0"}, {50, "254.1"}, {51, ""}, {52, ""}, {60, ""}, {-1, ""}};
    // Index 50 is the last tone; 51 already gives nothing.
    for (const auto& c : ctcss) EXPECT_EQ(CTCSSToneText(c.index), c.text) << c.index;

    const struct {
        int code;
        bool inverted;
        const char* text;
    } dcs[] = {
        {0, false, "D000N"},  {19, false, "D023N"}, {19, true, "D023I"}, {511, false, "D777N"},
        {511, true, "D777I"}, {512, false, ""},     {512, true, ""},     {530, false, ""},
        {600, true, ""},      {1023, false, ""},    {-1, false, ""},     {-7, true, ""},
        {32767, false, ""},   {-32768, true, ""},
    };
    for (const auto& c : dcs)
        EXPECT_EQ(DCSToneText(c.code, c.inverted), c.text) << c.code << " " << c.inverted;
}

TEST_F(ChannelNames, SignalTypeOfName) {
    const struct {
        const char* name;
        int16_t type;
    } cases[] = {
        {"DTMF", 1}, {"2Tone", 2}, {"5Tone", 3}, {"MSK", 4}, {"dtmf", 0}, {"MSK ", 0}, {"", 0}, {"None", 0},
    };
    // The match is exact: other case or a trailing space gives 0, although channel names do allow
    // trailing spaces.
    for (const auto& c : cases) EXPECT_EQ(GetSignalTypeByName(c.name), c.type) << c.name;
}

}  // namespace
}  // namespace channeltest
