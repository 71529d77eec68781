/*
 * Checks the conversions between text and numbers: a strict reading that refuses malformed text, a
 * lenient one that takes a leading number, rounding to 16 and 32 bits, and formatting by pattern.
 * Most checks run from tables of input and expected result, with the input put in the trace so
 * that a failure names its row. The tests share no data, but the last one changes the numeric
 * locale of the whole process and has to put it back.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

// One text and its expected reading; `value` is compared only when `numeric` is true, so the 0 in
// refused rows is a filler.
struct NumericCase {
    const char* text;
    bool numeric;
    double value;
};

TEST(Numbers, NumericTextRule) {
    const NumericCase cases[] = {
        {"12", true, 12},         {"  12  ", true, 12},
        {"\t-1.5 ", true, -1.5},  {"+3", true, 3},
        {".5", true, 0.5},        {"5.", true, 5},
        {"1e3", true, 1000},      {"1E-2", true, 0.01},
        {"2D2", true, 200},       {"&H1F", true, 31},
        {"&hff", true, 255},      {"&HFFFF", true, -1},       // four hex digits are a 16-bit value
        {"&H10000", true, 65536},                             // more are 32-bit
        {"&HFFFFFFFF", true, -1}, {"&H100000000", false, 0},  // beyond 32 bits
        {"&O17", true, 15},       {"&O8", false, 0},
        {"&H", false, 0},         {"", false, 0},
        {"   ", false, 0},        {".", false, 0},
        {"-", false, 0},          {"1.2.3", false, 0},
        {"1,5", false, 0},        {"12abc", false, 0},
        {"1e", false, 0},         {"e5", false, 0},
        {"1 2", false, 0},        {"1e400", false, 0},
        {"١٢", false, 0},  // digits of another script are not digits here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = NumericValue(QString::fromUtf8(c.text));
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.numeric);
        // Must stay an ASSERT: it ends the test before `*v` below could dereference an empty
        // optional.
        ASSERT_EQ(v.has_value(), c.numeric);
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(*v, c.value);
        }
    }
}

TEST(Numbers, WholeNumbersRoundHalfToEven) {
    // Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4), while 2.4999 and 2.5001 go to
    // the nearest.
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},
                                            {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(ToInt32(in), out);
        EXPECT_EQ(ToInt16(in), out);
    }
    // The range applies to the rounded value: 32767.4 becomes 32767 and still fits.
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_FALSE(ToInt16(32767.5).has_value());  // rounds to 32768
    EXPECT_FALSE(ToInt16(-32769).has_value());
    EXPECT_FALSE(ToInt32(2147483648.0).has_value());
    // NaN compares false with both bounds, so a check for "below minimum or above maximum" alone
    // would let it through.
    EXPECT_FALSE(ToInt32(NAN).has_value());
    EXPECT_EQ(TextToInt16(" 12.5 "), 12);
    EXPECT_FALSE(TextToInt16("12abc").has_value());
}

TEST(Numbers, ValReadsTheLeadingNumber) {
    // Unlike the strict reading, spaces between digits are skipped ("1 2 3" gives 123) and an
    // exponent without digits is dropped ("3e" gives 3).
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {"abc", 0},       {"", 0},    {" 1 2 3", 123}, {"-4.5x", -4.5}, {"1e2e", 100},
        {"3e", 3},     {"&HFFxyz", 255}, {"&O7", 7}, {".5.5", 0.5},   {"+-1", 0}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_DOUBLE_EQ(Val(in), out);
    }
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(Numbers, FormatRoundsTheDecimalValue) {
    // Halves go away from zero here, so 2.5 gives "3" where ToInt32 gives 2. A pattern sets the
    // minimum of whole digits, not a limit: 999.999996 carries to "1000.00000".
    const FormatCase cases[] = {
        {145.0125 * 100000, "000000000", "014501250"},  // 14501249.999999998 in binary
        {145.0125, "000.00000", "145.01250"},
        {5.5, "000.00000", "005.50000"},
        {0.0125, "0.00000", "0.01250"},
        {0.0125, "#0.00000", "0.01250"},
        {0.5, "#.00000", ".50000"},
        {0, "#.0", ".0"},
        {151.1, "#.0", "151.1"},
        {87.5, "#0.0000", "87.5000"},
        {122, "#0.0000", "122.0000"},
        {433.0000049, "000.0000", "433.0000"},
        {433.00005, "000.0000", "433.0001"},  // a half goes away from zero
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-1.25, "0.0", "-1.3"},
        {-0.0001, "0.00", "0.00"},
        {1234.5, "000", "1235"},
        {999.999996, "000.00000", "1000.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatNumber(c.value, c.pattern), QString::fromLatin1(c.text));
    }
    EXPECT_DOUBLE_EQ(RoundDecimal(145.0125 * 100000, 0), 14501250);
    // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00.
    EXPECT_DOUBLE_EQ(RoundDecimal(1.005, 2), 1.01);
    EXPECT_EQ(ZeroFill(42, 5), "00042");
    EXPECT_EQ(ZeroFill(123456, 3), "123456");
    // The width counts digits, without the sign.
    EXPECT_EQ(ZeroFill(-7, 3), "-007");
}

TEST(Numbers, TextsUseAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that `old` points to.
    const std::string saved = old ? old : "C";
    // A locale with a decimal comma, when the system has one; the point must stay either way.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(FormatNumber(1.5, "0.00"), "1.50");
    EXPECT_EQ(NumberText(151.1), "151.1");
    EXPECT_EQ(NumberText(400), "400");
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumericValue("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
    // Reached even when a check above fails, since EXPECT carries on; an ASSERT there could leave
    // the changed locale to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
