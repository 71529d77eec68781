/*
 * Reads numbers from texts and writes them as texts without consulting the locale. NumericValue
 * demands that the whole text be one number, while Val takes the leading part and falls back to 0;
 * both measure decimals with DecimalPrefix, convert them with ParseDecimal and leave radix digits
 * to RadixValue. RoundDecimal and FormatNumber both round on the decimal digits from ScaledDigits,
 * so they treat a half alike; the whole-number conversions round the binary value with nearbyint
 * instead.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Gives -1 for a character that is no digit and for a digit the base lacks, such as '9' in base 8.
int DigitValue(QChar c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

// A "&H" / "&O" integer from its digits: up to 16 bits it is a 16-bit signed value, up to 32
// bits a 32-bit signed one; more does not fit.
std::optional<double> RadixValue(const QString& digits, int base) {
    if (digits.isEmpty()) return std::nullopt;
    uint64_t v = 0;
    for (QChar c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        // v is at most 0xFFFFFFFF before each step, so the product cannot overflow 64 bits,
        // however long the text is.
        v = v * base + d;
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    const int bitsPerDigit = base == 16 ? 4 : 3;
    // The digit count matters as well as the value: "FFFF" gives -1, but "0FFFF" has five digits
    // and gives 65535. In octal "177777" gives -1, and "200000" is past 16 bits and gives 65536.
    const bool short16 = digits.size() * bitsPerDigit <= 18 && v <= 0xFFFF &&
                         (base == 16 ? digits.size() <= 4 : digits.size() <= 6);
    if (short16) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

// Parses a decimal number in ASCII (sign, digits, ".", exponent E or D), locale independent.
std::optional<double> ParseDecimal(const std::string& s) {
    std::string t = s;
    // from_chars knows the exponent letter E but not D.
    for (char& c : t)
        if (c == 'd' || c == 'D') c = 'e';
    std::size_t start = 0;
    // from_chars accepts a leading "-" but not a "+", so the plus is stepped over.
    if (!t.empty() && t[0] == '+') start = 1;
    double v = 0;
    const auto r = std::from_chars(t.data() + start, t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large does not fit.
        if (t.find_first_of("123456789") == std::string::npos) return 0.0;
        // from_chars reports both directions with the same error, so the exponent's sign tells
        // them apart: "1e-400" gives 0, "1e400" gives nothing.
        std::size_t e = t.find('e');
        if (e != std::string::npos && t.find('-', e) != std::string::npos) return 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The length of the longest decimal number at the start of s (sign, digits, one point, exponent);
// 0 when there is none. sawDigit tells whether a digit was part of it.
int DecimalPrefix(const QString& s, int from, bool* sawDigit) {
    int i = from;
    const int n = s.size();
    *sawDigit = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    // isDigit also accepts the digits of other scripts, which from_chars cannot read; the limit of
    // 128 keeps to ASCII.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        *sawDigit = true;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            *sawDigit = true;
        }
    }
    if (!*sawDigit) return 0;
    // An exponent letter counts only with digits after it. "12e+5" has length 5, but "12e" has
    // length 2, so NumericValue refuses it and Val reads 12.
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        int k = j;
        while (k < n && s[k].isDigit() && s[k].unicode() < 128) ++k;
        if (k > j) i = k;
    }
    return i - from;
}

// round(|value| x 10^decimals) as a decimal digit string (no leading zeros, "0" for zero), the
// value first taken to 15 significant digits and then rounded a half away from zero.
std::string ScaledDigits(double value, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, r.ptr);  // d.dddddddddddddde+XX
    std::string digits;
    digits.push_back(sci[0]);
    const std::size_t epos = sci.find('e');
    digits += sci.substr(2, epos - 2);
    const int exp = std::stoi(sci.substr(epos + 1));
    // The 15 digits, read as a whole number, must be shifted by this many places. For 145.0125
    // with 5 decimals the exponent is 2 and the shift -7: 145012500000000 loses seven digits and
    // leaves 14501250.
    const int shift = exp - 14 + decimals;
    std::string s;
    if (shift >= 0) {
        s = digits + std::string(shift, '0');
    } else {
        const int cut = -shift;
        if (cut > 15) {
            s = "0";
        } else if (cut == 15) {
            // All digits are cut, and the first one decides: 0.5 with 0 decimals becomes "1". With
            // a larger cut the value is below a tenth of a unit and gives "0".
            s = digits[0] >= '5' ? "1" : "0";
        } else {
            s = digits.substr(0, 15 - cut);
            // The first digit cut decides the rounding, and a carry runs left through the nines:
            // 9.996 with 2 decimals keeps "999", sees the 6 and becomes "1000".
            if (digits[15 - cut] >= '5') {
                int i = static_cast<int>(s.size()) - 1;
                while (i >= 0 && s[i] == '9') s[i--] = '0';
                if (i < 0)
                    s.insert(s.begin(), '1');
                else
                    ++s[i];
            }
        }
    }
    const std::size_t nz = s.find_first_not_of('0');
    return nz == std::string::npos ? std::string("0") : s.substr(nz);
}

}  // namespace

std::optional<double> NumericValue(const QString& text) {
    int b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return std::nullopt;
    const QString s = text.mid(b, e - b);
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar p = s[1].toUpper();
        if (p == u'H') return RadixValue(s.mid(2), 16);
        if (p == u'O') return RadixValue(s.mid(2), 8);
        return std::nullopt;
    }
    bool sawDigit = false;
    // A text without digits has length 0 here and s is not empty, so "+" or "." alone is refused
    // too.
    if (DecimalPrefix(s, 0, &sawDigit) != s.size()) return std::nullopt;
    return ParseDecimal(s.toStdString());
}

bool IsNumeric(const QString& text) { return NumericValue(text).has_value(); }

double CDblOr(const QString& text, double fallback) { return NumericValue(text).value_or(fallback); }

// nearbyint follows the current rounding mode; half to even is the default one.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<int32_t> ToInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value);
    // The range is checked after rounding and before the cast, which would be undefined for a
    // value out of range: 2147483647.4 fits, 2147483647.5 does not.
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int16_t> ToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> TextToInt32(const QString& text) {
    const auto v = NumericValue(text);
    return v ? ToInt32(*v) : std::nullopt;
}

std::optional<int16_t> TextToInt16(const QString& text) {
    const auto v = NumericValue(text);
    return v ? ToInt16(*v) : std::nullopt;
}

double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s.append(c);
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar p = s[1].toUpper();
        const int base = p == u'H' ? 16 : p == u'O' ? 8 : 0;
        if (base == 0) return 0;
        int i = 2;
        while (i < s.size() && DigitValue(s[i], base) >= 0) ++i;
        // Digits past 32 bits give 0, not a shortened value.
        return RadixValue(s.mid(2, i - 2), base).value_or(0);
    }
    bool sawDigit = false;
    const int len = DecimalPrefix(s, 0, &sawDigit);
    if (len == 0) return 0;
    return ParseDecimal(s.left(len).toStdString()).value_or(0);
}

double RoundDecimal(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const std::string s = ScaledDigits(value, decimals);
    std::string t = s;
    if (decimals > 0) {
        // ScaledDigits drops leading zeros, so they are put back to leave a digit before the
        // point: 0.05 with 2 decimals comes as "5", is filled to "005" and becomes "0.05".
        if (static_cast<int>(t.size()) <= decimals) t.insert(0, decimals + 1 - t.size(), '0');
        t.insert(t.size() - decimals, ".");
    } else if (decimals < 0) {
        // Negative decimals round to tens, hundreds and so on: 1250 with -2 comes as "13" and
        // becomes "1300".
        t += std::string(-decimals, '0');
    }
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return value < 0 ? -v : v;
}

QString FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return QString();
    const std::size_t dot = pattern.find('.');
    const std::string_view intPat = pattern.substr(0, dot);
    const std::string_view fracPat =
        dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInt = 0;
    for (char c : intPat)
        if (c == '0') ++minInt;
    int decimals = 0, minFrac = 0;
    for (char c : fracPat) {
        if (c == '0' || c == '#') ++decimals;
        // Places up to the last "0" are always written, later "#" places lose their trailing
        // zeros: "0.0#" writes 5.5 as "5.5" and 5.25 as "5.25".
        if (c == '0') minFrac = decimals;
    }
    const std::string s = ScaledDigits(value, decimals);
    std::string intPart, frac;
    if (static_cast<int>(s.size()) > decimals) {
        intPart = s.substr(0, s.size() - decimals);
        frac = s.substr(s.size() - decimals);
    } else {
        intPart = "0";
        frac = std::string(decimals - s.size(), '0') + s;
    }
    if (intPart == "0" && minInt == 0) intPart.clear();
    if (static_cast<int>(intPart.size()) < minInt) intPart.insert(0, minInt - intPart.size(), '0');
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    std::string out;
    // The sign depends on the rounded digits, so -0.004 in "0.00" gives "0.00". It is added after
    // the zero filling and takes no place of it: -5 in "000" gives "-005".
    if (value < 0 && s != "0") out = "-";
    out += intPart;
    // The point goes when no decimals are left (3 in "0.#" gives "3"), unless the pattern itself
    // ends in the point.
    if (dot != std::string_view::npos && (!frac.empty() || decimals == 0)) out += "." + frac;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString ZeroFill(int64_t value, int width) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
    // signed form.
    const uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    QString digits = QString::number(mag);
    if (digits.size() < width) digits.prepend(QString(width - digits.size(), u'0'));
    return value < 0 ? u'-' + digits : digits;
}

QString NumberText(double value) {
    if (!std::isfinite(value)) return QString();
    // Catches negative zero too, which would otherwise be written "-0".
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    // The general format turns to an exponent below 0.0001 and from 1e15 on: 0.00001 gives
    // "1E-05".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        // "1e+20" -> "1E+20"
        s[e] = 'E';
    }
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
