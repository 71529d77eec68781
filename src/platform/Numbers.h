#pragma once

// Numbers from texts and texts from numbers, the way the program's logic expects them:
// - a text is numeric when the whole text is one number: optional blanks around it, an optional
//   sign, digits with at most one decimal point ".", an optional exponent (E or D), or an integer
//   written "&H" (hexadecimal) or "&O" (octal);
// - conversions to whole numbers round a half to the even neighbour;
// - formatting rounds the decimal value (145.0125 x 100000 gives 14501250, not 14501249);
// - the decimal point is always ".", whatever the locale.

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// True when the text is one number by the rule above.
bool IsNumeric(const QString& text);

// The value of a numeric text; nothing when the text is not numeric. "&H" and "&O" texts of up to
// 16 bits are 16-bit signed ("&HFFFF" is -1), longer ones 32-bit signed; a longer text than 32 bits
// is not numeric.
std::optional<double> NumericValue(const QString& text);

// The value of a numeric text, or the fallback when it is not numeric.
double CDblOr(const QString& text, double fallback);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Whole-number conversions with half-to-even rounding; nothing when the rounded value does not fit
// (or is not a number).
std::optional<int32_t> ToInt32(double value);
std::optional<int16_t> ToInt16(double value);

// The same from a text: nothing when the text is not numeric or its value does not fit.
std::optional<int32_t> TextToInt32(const QString& text);
std::optional<int16_t> TextToInt16(const QString& text);

// The leading number of a text, as a Tag's number is read: blanks, tabs and line feeds anywhere
// are skipped, then the longest leading number (sign, digits, one ".", exponent, or "&H"/"&O")
// counts; "12abc" gives 12, "abc" gives 0.
double Val(const QString& text);

// Rounds the decimal value of v to the given number of decimals, a half away from zero. The value
// is first taken to 15 significant digits, so binary noise (14501249.999999998) does not decide.
double RoundDecimal(double value, int decimals);

// Formats a number by a pattern of the kinds the program uses:
//   "000.00000", "0.00000", "#0.00000", "#.00000", "#0.0000", "000.0000", "#.0", "000000000", "0".
// Each "0" before the point is a digit that is always written (zero-filled), each "#" one that
// is written only when needed ("#.0" of 0.5 gives ".5"); the count of places after the point is
// the number of decimals. The value is rounded decimally (see RoundDecimal). A negative value gets
// "-" in front unless it rounds to zero.
QString FormatNumber(double value, std::string_view pattern);

// A whole number zero-filled on the left to at least width digits ("-" in front when negative).
QString ZeroFill(int64_t value, int width);

// The shortest text of a number with up to 15 significant digits and "." as the point, no
// exponent for ordinary magnitudes: 151.1 -> "151.1", 400 -> "400", 0.5 -> "0.5".
QString NumberText(double value);
