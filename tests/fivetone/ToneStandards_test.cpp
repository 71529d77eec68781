// The tone-standard catalogue, its information text and the user-defined standard's tones.

#include "fivetone/ToneStandards.h"

#include <gtest/gtest.h>

#include "Tone5Fixture.h"

namespace fivetonetest {
namespace {

using Catalogue = Tone5Test;

// The tones are in tenths of a hertz, indexed by the digit 0 to F: 24000 for digit 0 is shown as
// 2400.0 and 9300 for F as 930.0.
const std::array<int16_t, 16> kDefaultUser{24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                           20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};

// The text ends with a line break, so the split leaves an empty piece at the end that has to go,
// or the line count would be one too high. The check is an EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value.
QStringList Lines(const QString& text) {
    EXPECT_TRUE(text.endsWith("\r\n"));
    QStringList lines = text.split("\r\n");
    lines.removeLast();  // after the last line's end
    return lines;
}

TEST_F(Catalogue, EveryStandardGivesTwentyOneLinesWithItsPeriod) {
    const struct {
        const char* name;
        const char* digit0;
        const char* digitF;
        const char* period;
    } cases[] = {
        {"ZVEI1", "2400", "680", "70"},      {"ZVEI2", "2400", "2600", "70"},
        {"ZVEI3", "2200", "", "70"},         {"PZVEI", "2400", "680", "70"},
        {"DZVEI", "2200", "680", "70"},      {"PDZVEI", "2200", "", "70"},
        {"CCIR1", "1981", "1055", "100"},    {"CCIR2", "1981", "1055", "70"},
        {"PCCIR", "1981", "", "100"},        {"EEA", "1981", "2247", "40"},
        {"EURO SIGNAL", "979.8", "", "100"}, {"NATEL", "1633", "2694", "70"},
        {"MODAT", "637.5", "", "40"},        {"CCITT", "400.0", "0.0", "70"},
        {"EIA", "600.0", "1091.0", "33"},
    };
    // The loop reads the table up to kToneStandardCount, so a catalogue that grew without the
    // table has to stop the test here.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kToneStandardCount));
    for (int i = 0; i < kToneStandardCount; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(ToneStandardNames()[i], c.name);
        const QStringList lines = Lines(StandardInfoText(c.name, kDefaultUser));
        ASSERT_EQ(lines.size(), 21) << c.name;
        EXPECT_EQ(lines[0], c.name);
        EXPECT_EQ(lines[1], "Frequency(Hz)");
        EXPECT_EQ(lines[2], QString("0 ") + c.digit0) << c.name;
        // A digit without a tone keeps its line, with the digit and a blank. That differs from
        // CCITT, whose F has the text "0.0".
        EXPECT_EQ(lines[17], QString("F ") + c.digitF) << c.name;
        EXPECT_EQ(lines[18], QString("Period(ms) ") + c.period) << c.name;
        EXPECT_EQ(lines[19], "Note A");
        EXPECT_EQ(lines[20], "Repeat E");
        // The period in the text and the one used to fill the period cell must agree.
        EXPECT_EQ(DefaultTonePeriod(c.name), QString(c.period).toInt()) << c.name;
    }
}

TEST_F(Catalogue, DigitLinesOfChosenStandards) {
    const QStringList dzvei = Lines(StandardInfoText("DZVEI", kDefaultUser));
    EXPECT_EQ(dzvei[12], "A 825/885");

    const QStringList euro = Lines(StandardInfoText("EURO SIGNAL", kDefaultUser));
    EXPECT_EQ(euro[11], "9 470.8");
    for (int line : {12, 13, 14, 15, 17})
        EXPECT_EQ(euro[line], QString(QChar(u"0123456789ABCDEF"[line - 2])) + " ");
    EXPECT_EQ(euro[16], "E 1062.9");

    const QStringList ccir1 = Lines(StandardInfoText("CCIR1", kDefaultUser));
    const QStringList ccir2 = Lines(StandardInfoText("CCIR2", kDefaultUser));
    EXPECT_EQ(ccir1.mid(1, 17), ccir2.mid(1, 17));
    EXPECT_NE(ccir1[18], ccir2[18]);
}

// Names are matched exactly: other letter case or a trailing blank already leads to the user
// tones, with the given name on the first line and a period of 70. Values below one hertz are
// written without a leading zero, so 5 gives ".5" and 0 gives ".0".
TEST_F(Catalogue, OtherNamesShowTheUserStandard) {
    std::array<int16_t, 16> user = kDefaultUser;
    user[1] = 5;
    user[2] = 0;
    user[3] = -5;
    for (const char* name : {"zvei1", "ZVEI1 ", "", "User"}) {
        const QStringList lines = Lines(StandardInfoText(name, user));
        ASSERT_EQ(lines.size(), 21) << name;
        EXPECT_EQ(lines[0], name);
        EXPECT_EQ(lines[2], "0 2400.0");
        EXPECT_EQ(lines[3], "1 .5");
        EXPECT_EQ(lines[4], "2 .0");
        EXPECT_EQ(lines[5], "3 -.5");
        EXPECT_EQ(lines[17], "F 930.0");
        EXPECT_EQ(lines[18], "Period(ms) 70");
    }
    EXPECT_EQ(DefaultTonePeriod("zvei1"), 70);
    EXPECT_EQ(DefaultTonePeriod(""), 70);
}

TEST_F(Catalogue, MissingLabelsLeaveTheirLines) {
    // Replaces the language file after the fixture has chosen the language, so the labels must be
    // read later than that choice for this test to work.
    folder.Write("language/english.ini", "[OPTION]\r\n");
    const QString text = StandardInfoText("EIA", kDefaultUser);
    const QStringList lines = Lines(text);
    EXPECT_EQ(lines[1], "(Hz)");
    EXPECT_EQ(lines[18], "(ms) 33");
    EXPECT_EQ(lines[19], " A");
    EXPECT_EQ(lines[20], " E");
    // A second call has to give the same text, so the text must not be appended to what an earlier
    // call built.
    EXPECT_EQ(StandardInfoText("EIA", kDefaultUser), text);  // nothing accumulates
}

// The limits are 288.5 and 3106. Text that is no number counts as too low, and a number above the
// top becomes "3106.0". A number within the limits stays as typed, so "3106" gets no decimals and
// "1234." keeps its point.
TEST(UserStandardTones, LeavingABoxClampsItsText) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"100", "288.5"},      {"5000", "3106.0"}, {"", "288.5"},        {".", "288.5"},     {"3106", "3106"},
        {"288.5", "288.5"},    {"288.4", "288.5"}, {"1234.5", "1234.5"}, {"1.2.3", "288.5"}, {"12a", "288.5"},
        {"3106.01", "3106.0"}, {"-5", "288.5"},    {"1234.", "1234."},   {".5", "288.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampUserToneText(c.typed), c.kept) << c.typed;
}

// The exact halves tell the rounding apart: 999.25 gives 9992.5 tenths and goes down to the even
// 9992, while 999.75 gives 9997.5 and goes up to 9998. Rounding halves up would store 9993 for the
// first.
TEST(UserStandardTones, OkStoresTenthsRoundedHalfToEven) {
    const struct {
        const char* text;
        int stored;
    } cases[] = {{"999.25", 9992}, {"999.75", 9998},  {"288.5", 2885},
                 {"3106", 31060},  {"2400.0", 24000}, {"1234.", 12340}};
    for (const auto& c : cases) EXPECT_EQ(UserToneFromText(c.text), c.stored) << c.text;
    EXPECT_FALSE(UserToneFromText(""));
    EXPECT_FALSE(UserToneFromText("."));
    // 99999 Hz would be 999990 tenths, far above the 32767 that a 16-bit tone can hold, so there
    // is no result instead of a wrapped one.
    EXPECT_FALSE(UserToneFromText("99999"));  // does not fit
    // The way back shows one decimal, so a typed 999.25 is displayed as 999.2 once it has been
    // stored.
    EXPECT_EQ(UserToneText(9992), "999.2");
    EXPECT_EQ(UserToneText(9998), "999.8");
    EXPECT_EQ(UserToneText(8850), "885.0");
}

}  // namespace
}  // namespace fivetonetest
