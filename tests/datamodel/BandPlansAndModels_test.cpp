/*
 * Checks band plan texts and the limits read from them, the message tables in both languages, and
 * the mapping between model codes and shown names. The band cases work through program-wide
 * variables: a text goes into BandText, SetFreRangeByBand reads it, and the limits land in
 * BandFreLow and BandFreHigh, with equal values in their Cur counterparts. Index 0 of each array
 * is UHF and index 1 is VHF.
 */
#include <gtest/gtest.h>

#include <QChar>
#include <tuple>

#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModelNames.h"

namespace {

using BandPlans = ::testing::Test;

TEST_F(BandPlans, EveryPlanGivesItsLimits) {
    struct Plan {
        int code;
        double uLow, uHigh, vLow, vHigh;
    };
    const Plan plans[] = {{0, 400, 480, 136, 174}, {1, 400, 480, 144, 146}, {2, 430, 440, 136, 174},
                          {3, 430, 440, 144, 146}, {4, 400, 520, 136, 174}, {5, 400, 520, 144, 146},
                          {6, 446, 447, 136, 174}, {7, 446, 447, 144, 148}};
    for (const Plan& p : plans) {
        SCOPED_TRACE(p.code);
        BandText = GetFreRangeText(static_cast<int16_t>(p.code));
        EXPECT_EQ(BandText, BandPlanTexts()[p.code]);
        ASSERT_TRUE(SetFreRangeByBand());
        EXPECT_EQ(BandFreLow, (std::array<double, 2>{p.uLow, p.vLow}));
        EXPECT_EQ(BandFreHigh, (std::array<double, 2>{p.uHigh, p.vHigh}));
        EXPECT_EQ(BandFreLowCur, BandFreLow);
        EXPECT_EQ(BandFreHighCur, BandFreHigh);
    }
    EXPECT_EQ(GetFreRangeText(0), "UHF(400 - 480 MHz) VHF(136 - 174 MHz)");
    // Plan codes run from 0 to 7; one step past either end gives an empty text.
    EXPECT_EQ(GetFreRangeText(8), "");
    EXPECT_EQ(GetFreRangeText(-1), "");
}

TEST_F(BandPlans, OrderOfTheTwoRangesDoesNotMatter) {
    // VHF stands first here, yet 446 must land at index 0: the label picks the slot, not the
    // position.
    BandText = "VHF(144 - 148 MHz) UHF(446 - 447 MHz)";
    ASSERT_TRUE(SetFreRangeByBand());
    EXPECT_EQ(BandFreLow, (std::array<double, 2>{446, 144}));
    EXPECT_EQ(BandFreHigh, (std::array<double, 2>{447, 148}));
}

TEST_F(BandPlans, UnreadableTextKeepsThePreviousLimits) {
    // Plan 6 differs from the start limits of plan 0 (446 against 400), so kept limits can be told
    // from reset ones.
    BandText = GetFreRangeText(6);
    ASSERT_TRUE(SetFreRangeByBand());
    // In turn: no text, no spaces around the dash, no VHF part, a word for a number, and missing
    // closing brackets.
    for (const char* bad : {"", "UHF(400-480 MHz) VHF(136 - 174 MHz)", "UHF(400 - 480 MHz)",
                            "UHF(abc - 480 MHz) VHF(136 - 174 MHz)", "UHF(400 - 480 MHz VHF(136 - 174 MHz"}) {
        SCOPED_TRACE(bad);
        BandText = bad;
        EXPECT_FALSE(SetFreRangeByBand());
        EXPECT_EQ(BandFreLow, (std::array<double, 2>{446, 136}));
        EXPECT_EQ(BandFreHighCur, (std::array<double, 2>{447, 174}));
    }
}

TEST(MessageTables, BothLanguagesWithoutRefill) {
    InitMsgText();
    const int16_t saved = LangIndex;
    LangIndex = 2;
    EXPECT_EQ(MsgReadAsk[LangIndex], QString::fromUtf8("从对讲机读取数据。\r\n是否继续？"));
    // The tables hold both languages side by side, so a new index is enough and InitMsgText need
    // not run again.
    LangIndex = 1;
    EXPECT_EQ(MsgReadAsk[LangIndex], "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(MsgCommTitle[1][1], "Read data from radio");
    EXPECT_EQ(MsgCommTitle[2][2], QString::fromUtf8("向对讲机写入数据"));
    EXPECT_EQ(MsgModelWrong[2], QString::fromUtf8("机型类型错误。"));
    EXPECT_EQ(MsgFileOverwrite[1], "file will be Overwrite,Continue?");
    EXPECT_EQ(MsgWarning[0], "");
    LangIndex = saved;
}

TEST(ModelNames, CodesAndDisplayNames) {
    const std::pair<QString, QString> show[] = {
        {"OrviUSA", "OrviUV-A-USA"},
        {"OrviUS", "OrviUV-A-USA"},
        {"OrviUSB", "OrviUV-B-USA"},
        {"OrviUSC", "OrviUV-C-USA"},
        {"OrviUSD", "OrviUV-D-USA"},
        {"", ""},
        {QString("OrviUSA") + QChar(u'\0') + "  ", "OrviUV-A-USA"},
        {"orviusa", "orviusa"},
        {"Other  ", "Other"},
    };
    // A null character ends the code and trailing spaces are dropped, but case counts. An unknown
    // code comes back as its own trimmed text.
    for (const auto& [code, name] : show) EXPECT_EQ(GetModelShowName(code), name) << code.toStdString();
    const std::pair<QString, QString> codes[] = {
        {"OrviUV-A-USA", "OrviUSA"}, {"OrviUV-B-USA", "OrviUSB"},      {"OrviUV-C-USA", "OrviUSC"},
        {"OrviUV-D-USA", "OrviUSD"}, {"OrviUV-D-usa", "OrviUV-D-usa"}, {"OrviUV-A-USA   ", "OrviUSA"},
    };
    // The way back is not one to one: OrviUS is shown as OrviUV-A-USA, which gives OrviUSA.
    for (const auto& [name, code] : codes) EXPECT_EQ(GetModelCode(name), code) << name.toStdString();
}

}  // namespace
