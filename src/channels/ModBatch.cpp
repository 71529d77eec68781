/*
 * Holds the text and number rules behind the batch editor's controls. One part builds the tone
 * list and turns a chosen entry back into a type and a code; another moves frequencies and steps
 * onto the channel raster, working in whole 10 Hz units to avoid binary fractions.
 * NormaliseBatchBox brings these together, giving a value box its normal form by its index, while
 * the remaining functions decide which characters, squelch modes and range numbers are accepted.
 * Apart from the tone list, which is built once and kept, the functions hold no state.
 */
#include "channels/ModBatch.h"

#include <cmath>
#include <optional>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ToneTables.h"
#include "platform/Numbers.h"

namespace {

constexpr int kNoToneText = 4070;
constexpr int kCustomToneText = 4030;
constexpr int64_t kRaster = 250;   // 2.5 kHz in 10 Hz units
constexpr int64_t kRaster2 = 625;  // 6.25 kHz

// value x scale as whole units, a half to the even neighbour (taken decimally, so 145.0125 x
// 100000 is 14501250); nothing when the result does not fit 32 bits.
std::optional<int64_t> Units(double value, double scale) {
    // Rounding to six decimals first removes the noise of the binary product, so that a true half
    // is still seen as a half by ToInt32.
    const auto u = ToInt32(RoundDecimal(value * scale, 6));
    if (!u) return std::nullopt;
    return *u;
}

// units moved onto the raster by their signed remainder when they lie on neither raster.
int64_t Snap(int64_t units) {
    // A value on either raster stays: 1875 leaves 125 against 250 but nothing against 625.
    // Otherwise the remainder goes: 300 becomes 250. C++ gives the remainder the sign of the
    // value, so -300 becomes -250 and both directions move toward zero.
    const int64_t r = units % kRaster;
    if (r != 0 && units % kRaster2 != 0) return units - r;
    return units;
}

// The order is a contract with kToneNone, kToneCustom and GetCTCDataByText: the tones must start
// at position 1, because the parser takes position - 1 as the tone index.
QStringList BuildToneList() {
    QStringList list;
    list.reserve(kToneListSize);
    list.append(QString());  // no tone: language text
    for (const QString& tone : CTCSSToneTexts()) list.append(tone);
    list.append(QString());  // custom tone: language text
    for (int c = 0; c < 512; ++c) list.append(GetDCSShowText(static_cast<int16_t>(c), false));
    for (int c = 0; c < 512; ++c) list.append(GetDCSShowText(static_cast<int16_t>(c), true));
    return list;
}

// An empty string passes, so the caller has to make sure of the length first.
bool IsOctalDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'7') return false;
    return true;
}

}  // namespace

// ---- Tone list ------------------------------------------------------------------------------

const QStringList& BatchToneList() {
    // Built on the first call only. The two language entries are compared again on each call, so a
    // change of language shows up without rebuilding the 1024 code texts. Callers share this one
    // list and see later updates through the reference.
    static QStringList list = BuildToneList();
    const QString none = GetLangText(kNoToneText);
    const QString custom = GetLangText(kCustomToneText);
    if (list[kToneNone] != none) list[kToneNone] = none;
    if (list[kToneCustom] != custom) list[kToneCustom] = custom;
    return list;
}

QString BatchToneText(int p) {
    if (p < 0 || p >= kToneListSize) return QString();
    return BatchToneList()[p];
}

// ---- Parsers --------------------------------------------------------------------------------

void GetCTCDataByText(const QString& text, int position, int16_t& type, int16_t& ctcss, int16_t& dcs,
                      int16_t& inverted) {
    GetCTCDataByText(text, position, GetLangText(kCustomToneText), type, ctcss, dcs, inverted);
}

void GetCTCDataByText(const QString& text, int position, const QString& customText, int16_t& type,
                      int16_t& ctcss, int16_t& dcs, int16_t& inverted) {
    // The position decides before the text is read. On every path just type and the outputs
    // belonging to it are written; the others keep what the caller had in them.
    if (position == 0) {
        type = 0;
        return;
    }
    if (IsNumeric(text) || CutStrByNull(text) == customText) {
        type = 1;
        // Position 1, the first tone, gives index 0. The custom entry takes the same path and gets
        // the index just after the last tone.
        ctcss = static_cast<int16_t>(position - 1);
        return;
    }
    // The length is tested first, which makes the reads of characters 0 and 4 valid.
    if (text.size() != 5 || text[0] != u'D') {
        type = 0;
        return;
    }
    const QString digits = text.mid(1, 3);
    if (!IsNumeric(digits)) {
        type = 0;
        return;
    }
    const QChar last = text[4];
    if (last != u'N' && last != u'I') {
        type = 0;
        return;
    }
    // The list writes codes in octal; a numeric text with an 8 or a 9 is no code.
    if (!IsOctalDigits(digits)) {
        type = 0;
        return;
    }
    inverted = last == u'I' ? 1 : 0;
    type = 2;
    // D023N gives 19 with inverted 0, and D754I gives 492 with inverted 1. Three octal digits
    // reach 511 at most, so the cast loses nothing.
    dcs = static_cast<int16_t>(digits.toInt(nullptr, 8));
}

int16_t GetNumByText(const QString& text, int16_t def, const QString& characters) {
    if (text.isEmpty()) return def;
    QString rest = text;
    // Removes every occurrence of each listed character, so CH12 with the characters CH gives 12.
    // Text that is still no number yields def.
    for (QChar c : characters) rest.remove(c);
    return TextToInt16(rest).value_or(def);
}

// ---- Snapping --------------------------------------------------------------------------------

QString DefaultData(const QString& data, const QString& def) { return IsNumeric(data) ? data : def; }

double StepDataFre(double fre, int16_t isRx) {
    const auto& low = isRx != 0 ? BandFreLow : BandFreLowCur;
    const auto& high = isRx != 0 ? BandFreHigh : BandFreHighCur;
    int band = 0;
    // A frequency outside both bands uses band 0; one inside both takes the second, as the loop
    // does not stop early.
    for (int k = 0; k < 2; ++k)
        if (low[k] <= fre && fre <= high[k]) band = k;
    const auto edge = Units(low[band], 100000.0);
    const auto units = Units(fre, 100000.0);
    if (!edge || !units) return fre;
    // The raster counts from the band's low edge, not from zero. With an edge of 136 MHz, 145.013
    // lies 901300 units above it, snaps to 901250 and gives 145.0125.
    return static_cast<double>(*edge + Snap(*units - *edge)) / 100000.0;
}

QString StepDataFree(const QString& data) {
    // Here the raster counts from zero: 5.001 is 500100 units and becomes 5.00000. Text that is no
    // number, or a value too large for the units, ends as zero.
    const auto units = Units(CDblOr(data, 0), 100000.0);
    return FormatNumber(static_cast<double>(units ? Snap(*units) : 0) / 100000.0, "#0.00000");
}

QString StepData(const QString& data) {
    // Steps are in kHz, so the scale is 100: 12.6 becomes 12.5, 6.25 stays, and 2 falls to 0.
    const auto units = Units(CDblOr(data, 0), 100.0);
    return NumberText(static_cast<double>(units ? Snap(*units) : 0) / 100.0);
}

bool SqlModeAllowed(int mode, bool tone, bool signalling) {
    switch (mode) {
        case 0:
            return true;
        case 1:
            return tone;
        case 2:
            return signalling;
        case 3:
        case 4:
            return tone && signalling;
        default:
            return false;
    }
}

// ---- Value boxes --------------------------------------------------------------------------------

BoxRule BatchBoxRule(int index) {
    // Indexed by the kBox constants that NormaliseBatchBox switches on, so the rows must keep that
    // order.
    static constexpr std::array<BoxRule, kBatchBoxCount> rules{{
        {9, BoxChars::DigitsAndPoint},    // receive start
        {6, BoxChars::DigitsAndPoint},    // receive step
        {8, BoxChars::DigitsAndPoint},    // offset
        {9, BoxChars::DigitsAndPoint},    // transmit start
        {6, BoxChars::DigitsAndPoint},    // transmit step
        {2, BoxChars::Digits},            // decode interval
        {2, BoxChars::Digits},            // encode interval
        {6, BoxChars::LettersAndDigits},  // name
        {6, BoxChars::Digits},            // ID start
        {6, BoxChars::Digits},            // ID step
        {10, BoxChars::Digits},           // second ID start
        {10, BoxChars::Digits},           // second ID step
    }};
    if (index < 0 || index >= kBatchBoxCount) return {0, BoxChars::Digits};
    return rules[index];
}

KeyRule BoxKeyRule(BoxChars chars) {
    switch (chars) {
        case BoxChars::Digits:
            return kDigits;
        case BoxChars::DigitsAndPoint:
            return kFrequency;
        case BoxChars::LettersAndDigits:
            return kLettersDigits;
    }
    return kDigits;
}

bool BoxAcceptsChar(BoxChars chars, QChar c) {
    const char16_t u = c.unicode();
    // Codes 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X. They must be refused before the next line,
    // which lets the other control codes such as backspace through.
    if (u == 3 || u == 22 || u == 24 || u > 127) return false;
    if (u < 32 || u == 127) return true;
    char32_t taken = u;
    return KeyRuleTakes(BoxKeyRule(chars), taken);
}

namespace {

// A start-frequency box: the band check (receive or transmit limits, no warning), the raster of
// its band, then "#0.00000".
QString StartFrequency(const QString& text, int16_t receive) {
    const double checked = CDblOr(CheckFreTextBy(text, 0, receive, 0), 0);
    return FormatNumber(StepDataFre(checked, 1), "#0.00000");
}

// text cut to the length of limit when it is longer.
QString NoLongerThan(const QString& text, const QString& limit) {
    return text.size() > limit.size() ? text.left(limit.size()) : text;
}

}  // namespace

void NormaliseBatchBox(BatchBoxes& boxes, int index) {
    if (index < 0 || index >= kBatchBoxCount) return;
    QString& t = boxes[index];
    switch (index) {
        case kBoxRxStart:
            t = StartFrequency(t, 1);
            break;
        case kBoxTxStart:
            t = StartFrequency(t, 0);
            break;
        case kBoxRxStep:
        case kBoxTxStep:
            t = StepData(t);
            break;
        case kBoxOffset:
            t = StepDataFree(t);
            break;
        case kBoxDecodeInterval:
        case kBoxEncodeInterval:
        case kBoxIdStart:
            t = DefaultData(t, QStringLiteral("0"));
            break;
        case kBoxIdStep:
            // The step is cut to the start's present length: with start 0100, step 12345 becomes
            // 1234. Normalise the start first, since an empty start would leave the step empty.
            t = NoLongerThan(DefaultData(t, QStringLiteral("0")), boxes[kBoxIdStart]);
            break;
        case kBoxId2Start:
            t = DefaultData(t, QStringLiteral("000"));
            // A short number is replaced, not padded: 12 becomes 000.
            if (t.size() < 3) t = QStringLiteral("000");
            break;
        case kBoxId2Step:
            t = NoLongerThan(DefaultData(t, QStringLiteral("0")), boxes[kBoxId2Start]);
            break;
        default:  // the name: no normal form
            break;
    }
}

QString RangeBoxText(const QString& text) {
    const auto v = NumericValue(text);
    // Both limits are applied before the cast, so the conversion to int stays in range. Fractions
    // are dropped: 12.7 gives 12.
    if (!v || *v < 0) return QStringLiteral("0");
    if (*v > 199) return QStringLiteral("199");
    return QString::number(static_cast<int>(std::floor(*v)));
}

QString StepBoxWhileTyping(const QString& text) {
    const auto v = NumericValue(text);
    // Only a number above 1000 is changed; unfinished or non-numeric text comes back as typed, so
    // the user can go on editing.
    return v && *v > 1000 ? QStringLiteral("1000") : text;
}
