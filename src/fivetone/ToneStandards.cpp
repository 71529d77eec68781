/*
 * Holds the tone tables of the named five-tone standards and turns user-defined tones into text
 * and back. User tones are kept as tenths of a hertz in 16-bit numbers; typed text is checked and
 * limited before it is converted. StandardInfoText joins both sides: it prints a named standard
 * from the table and treats any other name as the user standard.
 */
#include "fivetone/ToneStandards.h"

#include <QRegularExpression>
#include <cmath>

#include "datamodel/ModFunLang.h"
#include "platform/Numbers.h"

namespace {

// Tones and period are kept as display text, so an entry such as "825/885" can stand as it is. The
// order of the table is part of the stored data: the five-tone form saves a standard as its
// position, so one inserted in the middle would shift the meaning of existing records.
struct Standard {
    const char* name;
    std::array<const char*, 16> tones;  // digits 0..9, A..F; nullptr = no tone for the digit
    const char* period;
};

constexpr const char* kNone = nullptr;

// clang-format off
constexpr std::array<Standard, kToneStandardCount> kStandards{{
    {"ZVEI1", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "2800", "810", "970", "885", "2600", "680"}, "70"},
    {"ZVEI2", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "885", "810", "740", "680", "970", "2600"}, "70"},
    {"ZVEI3", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
               "885", kNone, kNone, kNone, "2400", kNone}, "70"},
    {"PZVEI", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
               "970", "810", "2800", "885", "2600", "680"}, "70"},
    {"DZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
               "825/885", "740", "2600", "885", "2400", "680"}, "70"},
    {"PDZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
                "825", "886", "2600", "856", "2400", kNone}, "70"},
    {"CCIR1", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "2400", "930", "2247", "991", "2110", "1055"}, "100"},
    {"CCIR2", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "2400", "930", "2247", "991", "2110", "1055"}, "70"},
    {"PCCIR", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
               "1050", "930", "2400", "991", "2110", kNone}, "100"},
    {"EEA", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
             "1055", "930", "2400", "991", "2110", "2247"}, "40"},
    {"EURO SIGNAL", {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7",
                     "470.8", kNone, kNone, kNone, kNone, "1062.9", kNone}, "100"},
    {"NATEL", {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477",
               "1995", "571", "2205", "2437", "1805", "2694"}, "70"},
    {"MODAT", {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5",
               "1987.5", kNone, kNone, kNone, kNone, "487.5", kNone}, "40"},
    {"CCITT", {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0",
               "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}, "70"},
    {"EIA", {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0",
             "1869.0", "2151.0", "2433.0", "2010.0", "2292.0", "459.0", "1091.0"}, "33"},
}};
// clang-format on

constexpr const char* kUserPeriod = "70";
const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace

// Built once, on the first call, and then shared; callers get a reference to a list that lives
// until the program ends.
const QStringList& ToneStandardNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Standard& s : kStandards) n << QString::fromLatin1(s.name);
        return n;
    }();
    return names;
}

// A position outside the table, such as 15 or -1, gives an empty text instead of reading past the
// list.
QString ToneStandardName(int position) {
    return position >= 0 && position < kToneStandardCount ? ToneStandardNames()[position] : QString();
}

// Repeats the period column of kStandards by name, so a changed period must be changed in both
// places. A name not in the table gives 70, like kUserPeriod.
int DefaultTonePeriod(const QString& name) {
    if (name == QLatin1String("CCIR1") || name == QLatin1String("PCCIR") ||
        name == QLatin1String("EURO SIGNAL"))
        return 100;
    if (name == QLatin1String("EEA") || name == QLatin1String("MODAT")) return 40;
    if (name == QLatin1String("EIA")) return 33;
    return 70;
}

QString StandardInfoText(const QString& name, const std::array<int16_t, 16>& userStandard) {
    QString text = name + kLineEnd;
    text += GetOptionText(60085) + QStringLiteral("(Hz)") + kLineEnd;
    const QString periodLabel = GetOptionText(60086);
    const QString noteA = GetOptionText(60087);
    const QString noteE = GetOptionText(60088);

    const int row = static_cast<int>(ToneStandardNames().indexOf(name));  // exact, case-sensitive
    for (int digit = 0; digit < 16; ++digit) {
        QString tone;
        if (row >= 0) {
            const char* t = kStandards[static_cast<std::size_t>(row)].tones[static_cast<std::size_t>(digit)];
            // A digit without a tone, such as B in ZVEI3, still gets its line, with nothing after
            // the blank.
            if (t) tone = QString::fromLatin1(t);
        } else {
            tone = UserToneText(userStandard[static_cast<std::size_t>(digit)]);
        }
        text += QString::number(digit, 16).toUpper() + u' ' + tone + kLineEnd;
    }
    const char* period = row >= 0 ? kStandards[static_cast<std::size_t>(row)].period : kUserPeriod;
    text += periodLabel + QStringLiteral("(ms) ") + QString::fromLatin1(period) + kLineEnd;
    text += noteA + QStringLiteral(" A") + kLineEnd;
    text += noteE + QStringLiteral(" E") + kLineEnd;
    return text;
}

// Turns stored tenths back into hertz: 2885 gives 288.5.
QString UserToneText(int16_t tenths) { return FormatNumber(tenths / 10.0, "#.0"); }

namespace {
// Digits with at most one decimal point, at least one digit.
bool IsToneNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text).hasMatch();
}
}  // namespace

// Text that is no number, empty text included, becomes the lower limit. A number in range comes
// back exactly as typed, so "1000" gets no added decimal. The upper limit also keeps the later
// conversion within 16 bits: 3106.0 gives 31060, below 32767.
QString ClampUserToneText(const QString& text) {
    if (!IsToneNumber(text)) return QStringLiteral("288.5");
    const double v = text.toDouble();
    if (v < 288.5) return QStringLiteral("288.5");
    if (v > 3106.0) return QStringLiteral("3106.0");
    return text;
}

// Checks the form of the text but not the range, which ClampUserToneText applies. "288.5" gives
// 2885, and text that is no number gives no value.
std::optional<int16_t> UserToneFromText(const QString& text) {
    if (!IsToneNumber(text)) return std::nullopt;
    return ToInt16(text.toDouble() * 10.0);
}
