/*
 * Turns frequencies between typed text, MHz values and stored digit strings, holds them to band
 * limits, and repairs references that point at channels or signalling entries no longer in use.
 * Typed text is read as a number, moved into a band or onto its tuning step, and formatted again;
 * out-of-range input ends at a limit, with a message box where the caller or the check asks for
 * one. The band limits, the channel table and the settings are shared globals, read afresh on each
 * call. The repair functions rewrite those settings in place, so they belong after a change to the
 * channels or code lists.
 */
#include "datamodel/ModShowFreFun.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datamodel/DataViewHooks.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"

namespace {

constexpr double kFreScale = 100000.0;  // MHz -> 10 Hz units
// The largest value that fits the nine-digit field: 9999.99999 MHz in 10 Hz units.
constexpr double kMaxNineDigits = 999999999.0;
constexpr double kMaxEightDigits = 99999999.0;

// value x scale rounded to a whole number, a half to the even neighbour, taken decimally: the
// product is first brought to 15 significant digits, so 145.0125 x 100000 gives 14501250 and
// 400.000015 x 100000 (a true half) gives 40000002. The result is a whole double.
double ScaledUnits(double value, double scale) { return RoundHalfEven(RoundDecimal(value * scale, 6)); }

void NotNumericMessage() { MsgBox(QStringLiteral("Not IsNumeric"), vbOKOnly); }

// Accepts ASCII digits only, so a blank, a sign or a digit of another script makes the stored text
// unreadable. The callers can then split it after the fourth character without further checks.
bool IsNineDigits(const QString& s) {
    if (s.size() != 9) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The limits of the plan (which 0) or the working limits (which 1).
const std::array<double, 2>& LowEdges(int which) { return which == 0 ? BandFreLow : BandFreLowCur; }
const std::array<double, 2>& HighEdges(int which) { return which == 0 ? BandFreHigh : BandFreHighCur; }

double AdjustFreStepOn(double fre, int16_t band, int which) {
    if (band < 0 || band > 1) return fre;
    const double low = ScaledUnits(LowEdges(which)[band], kFreScale);
    double d = ScaledUnits(fre, kFreScale);
    if (!std::isfinite(d) || !std::isfinite(low)) return fre;
    const double diff = d - low;
    if (std::fmod(diff, 250.0) != 0 && std::fmod(diff, 625.0) != 0) d -= std::fmod(diff, 250.0);
    return d / kFreScale;
}

// Both edges of a band count as inside. A value inside is only stepped and gives no warning; one
// outside both bands goes to the nearest edge, and only there does warn matter. NaN fails both
// comparisons and so ends at the first band's low edge.
double CheckFreOn(double fre, int16_t warn, int which) {
    for (int16_t k = 0; k <= 1; ++k)
        if (LowEdges(which)[k] <= fre && fre <= HighEdges(which)[k]) return AdjustFreStepOn(fre, k, which);
    return GetFreLimitNear(fre, warn, static_cast<int16_t>(which));
}

// Text that is not a number gives the low edge of the first band, with the same optional warning
// as an out-of-range number.
QString CheckFreTextOn(const QString& value, int16_t warn, int which) {
    const auto v = NumericValue(value);
    const double f =
        v ? CheckFreOn(*v, warn, which) : (which == 0 ? GetDefaultFre(warn) : GetDefaultFreCur(warn));
    return FormatNumber(f, "000.00000");
}

// The records 0..count - 1 of the channel table, the count kept inside the table.
int UsedCount() { return std::clamp<int>(CurData.CHCount, 0, kChannelSlots); }

}  // namespace

void FreWarning() { MsgBox(GetLangText(2001), vbOKOnly | vbExclamation); }

// ---- Frequency texts --------------------------------------------------------------------------

QString GetFreData(const QString& text) {
    if (text.isEmpty()) return QString();
    const auto v = NumericValue(text);
    if (!v) return QString();
    double units = ScaledUnits(*v, kFreScale);
    // The test is written as a negation so that NaN fails it too. A negative or too large value
    // takes the nearest plan limit without a message, which keeps the result at nine digits and
    // the cast below in range. A normal entry such as "145.0125" becomes 14501250 and is stored as
    // "014501250".
    if (!(units >= 0 && units <= kMaxNineDigits)) units = ScaledUnits(GetFreLimitNear(*v, 0, 0), kFreScale);
    if (!(units >= 0 && units <= kMaxNineDigits)) units = 0;  // limits that do not fit either
    return ZeroFill(static_cast<int64_t>(units), 9);
}

// The first four digits are whole MHz and the last five the fraction: "014501250" is read as
// 0145.01250 and shown as "145.01250". Anything but nine digits shows as empty.
QString GetFreShowByData(const QString& stored) {
    const QString s = CutStrByNull(stored);
    if (!IsNineDigits(s)) return QString();
    return FormatNumber(CDblOr(s.left(4) + u'.' + s.mid(4), 0), "000.00000");
}

// Splits the digits as GetFreShowByData does, but an unreadable offset shows as zero rather than
// as empty.
QString GetOffsetShowByData(const QString& stored) {
    const QString s = CutStrByNull(stored);
    if (!IsNineDigits(s)) return QStringLiteral("0.00000");
    return FormatNumber(CDblOr(s.left(4) + u'.' + s.mid(4), 0), "0.00000");
}

QString GetFreData8(const QString& text) {
    if (text.isEmpty()) return QString();
    const auto v = NumericValue(text);
    // Non-numeric text is stored as eight "F" characters, the mark that GetRadioFreShowText and
    // GetAMFreShowText show as empty.
    if (!v) return QStringLiteral("FFFFFFFF");
    // The eight-digit form counts 100 Hz units: "98.5" becomes 985000 and is stored as "00985000".
    double units = ScaledUnits(*v, 10000.0);
    if (!(units >= 0 && units <= kMaxEightDigits))
        units = ScaledUnits(*v < 0 ? RadioFreLow : RadioFreHigh, 10000.0);
    if (!(units >= 0 && units <= kMaxEightDigits)) units = 0;
    return ZeroFill(static_cast<int64_t>(units), 8);
}

QString GetRadioFreShowText(const QString& stored) {
    if (stored.isEmpty() || stored == QLatin1String("FFFFFFFF")) return QString();
    if (!IsNumeric(stored)) {
        NotNumericMessage();
        return FormatNumber(RadioFreLow, "#0.0000");
    }
    // Text with a decimal point is already in MHz and is returned exactly as it stands, without
    // being brought to four decimals.
    if (stored.contains(u'.')) return stored;
    // Eight digits are the stored form, so the point goes after the fourth: "00985000" gives
    // "98.5000". A number of another length is taken as MHz as it is.
    if (stored.size() == 8) return FormatNumber(Val(stored.left(4) + u'.' + stored.mid(4)), "#0.0000");
    return FormatNumber(Val(stored), "#0.0000");
}

QString GetAMFreShowText(const QString& entry) {
    if (entry.isEmpty() || entry == QLatin1String("FFFFFFFF")) return QString();
    if (!IsNumeric(entry)) {
        NotNumericMessage();
        return FormatNumber(AMFreLow, "#0.0000");
    }
    // Unlike GetRadioFreShowText, an entry with a point is formatted as well, so "1.5" comes back
    // as "1.5000".
    if (entry.contains(u'.') || entry.size() != 8) return FormatNumber(Val(entry), "#0.0000");
    return FormatNumber(Val(entry.left(4) + u'.' + entry.mid(4)), "#0.0000");
}

QString GetFreShowText(const QString& text) {
    const auto v = NumericValue(text);
    if (text.isEmpty() || !v) return QString();
    return FormatNumber(*v, "#0.0000");
}

// ---- Channel frequency checks -----------------------------------------------------------------

QString CheckFreText(const QString& value, int16_t /*step*/, int16_t warn) {
    return CheckFreTextOn(value, warn, 0);
}

QString CheckFreText(double value, int16_t step, int16_t warn) {
    return FormatNumber(CheckFre(value, step, warn), "000.00000");
}

QString CheckFreTextCur(const QString& value, int16_t /*step*/, int16_t warn) {
    return CheckFreTextOn(value, warn, 1);
}

QString CheckFreTextCur(double value, int16_t step, int16_t warn) {
    return FormatNumber(CheckFreCur(value, step, warn), "000.00000");
}

// Here a nonzero which selects the plan limits and 0 the working limits. That is the reverse of
// GetFreLimitNear, where 0 is the plan, so the value must not be passed from one to the other.
QString CheckFreTextBy(const QString& value, int16_t step, int16_t which, int16_t warn) {
    return which != 0 ? CheckFreText(value, step, warn) : CheckFreTextCur(value, step, warn);
}

QString CheckFreTextBy(double value, int16_t step, int16_t which, int16_t warn) {
    return which != 0 ? CheckFreText(value, step, warn) : CheckFreTextCur(value, step, warn);
}

double CheckFre(double fre, int16_t /*step*/, int16_t warn) { return CheckFreOn(fre, warn, 0); }

double CheckFreCur(double fre, int16_t /*step*/, int16_t warn) { return CheckFreOn(fre, warn, 1); }

double AdjustFreStep(double fre, int16_t /*step*/, int16_t band) { return AdjustFreStepOn(fre, band, 0); }

double AdjustFreStepCur(double fre, int16_t /*step*/, int16_t band) { return AdjustFreStepOn(fre, band, 1); }

double GetDefaultFre(int16_t warn) {
    if (warn != 0) FreWarning();
    return BandFreLow[0];
}

double GetDefaultFreCur(int16_t warn) {
    if (warn != 0) FreWarning();
    return BandFreLowCur[0];
}

double GetFreLimitNear(double fre, int16_t warn, int16_t which) {
    // An unknown limit set gives 0 and returns before the warning, even when warn is set.
    if (which != 0 && which != 1) return 0;
    const std::array<double, 4> edges{LowEdges(which)[0], HighEdges(which)[0], LowEdges(which)[1],
                                      HighEdges(which)[1]};
    double result = edges[0];
    if (std::isnan(fre)) {
        result = edges[0];
    } else {
        // Far-away values compare as far away, never as infinities that all tie.
        const double f = std::clamp(fre, -1e12, 1e12);
        double best = std::fabs(f - edges[0]);
        for (std::size_t i = 1; i < edges.size(); ++i) {
            const double dist = std::fabs(f - edges[i]);
            // The strict comparison lets the earlier edge win a tie. With edges 136, 174, 400 and
            // 480, the value 287 lies 113 from both 174 and 400 and gives 174.
            if (dist < best) {
                best = dist;
                result = edges[i];
            }
        }
    }
    if (warn != 0) FreWarning();
    return result;
}

QString GetOffsetByTxFre(const QString& offset, const QString& rx, int16_t dir, int16_t step, int16_t warn) {
    const auto o = NumericValue(offset);
    const auto r = NumericValue(rx);
    if (!o || !r) return QStringLiteral("000.00000");
    // Directions 0 and 2 put the transmit frequency above the receive frequency; every other value
    // puts it below.
    const bool plus = dir == 0 || dir == 2;
    const double tx = plus ? *r + *o : *r - *o;
    // The transmit frequency is held to the working limits and rounded to five decimals, and the
    // offset is then worked out again from it. With a band ending at 174 and the next starting at
    // 400, receive 173.9 plus 5 gives 178.9, which is moved to 174, so the result is "000.10000".
    // The receive frequency itself is not checked.
    const double checked = CDblOr(FormatNumber(CheckFreCur(tx, step, warn), "000.00000"), 0);
    return FormatNumber(plus ? checked - *r : *r - checked, "000.00000");
}

// ---- Broadcast-receiver and AM checks --------------------------------------------------------

QString CheckRadioFreText(const QString& value) {
    const auto v = NumericValue(value);
    return FormatNumber(v ? CheckRadioFre(*v) : GetDefaultRadioFre(), "#0.0000");
}

// These receiver checks have no warn argument: a value outside the limits shows the warning each
// time. NaN fails both comparisons and ends at the high limit.
double CheckRadioFre(double fre) {
    if (fre < RadioFreLow) {
        FreWarning();
        return RadioFreLow;
    }
    if (fre <= RadioFreHigh) return AdjustRadioFreStep(fre);
    FreWarning();
    return RadioFreHigh;
}

// Counts in 10 kHz units and goes to the nearest multiple of 5, that is 50 kHz: 98.52 is 9852,
// remainder 2, and becomes 98.50; 98.53 is 9853, remainder 3, and becomes 98.55.
double AdjustRadioFreStep(double fre) {
    double k = ScaledUnits(fre, 100.0);
    if (!std::isfinite(k)) return fre;
    // fmod keeps the sign of its first argument, so adding 5 and reducing again gives a remainder
    // from 0 to below 5 for negative values too.
    const double r = std::fmod(std::fmod(k, 5.0) + 5.0, 5.0);
    if (r == 1 || r == 2)
        k -= r;
    else if (r == 3 || r == 4)
        k += 5 - r;
    return k / 100.0;
}

double GetDefaultRadioFre() {
    FreWarning();
    return RadioFreLow;
}

QString CheckAMFreText(const QString& value) {
    const auto v = NumericValue(value);
    return FormatNumber(v ? CheckAMFre(*v) : GetDefaultAMFre(), "#0.0000");
}

// An AM frequency is only held to its limits; no tuning step is applied.
double CheckAMFre(double fre) {
    if (fre < AMFreLow) {
        FreWarning();
        return AMFreLow;
    }
    if (fre <= AMFreHigh) return fre;
    FreWarning();
    return AMFreHigh;
}

double GetDefaultAMFre() {
    FreWarning();
    return AMFreLow;
}

// ---- Channel names, counts and tone texts -----------------------------------------------------

namespace {
// The order is fixed: the entry at index i names channel kMemoryChannels + 1 + i, and both
// GetCHNameByNum and GetCHNumByName count on it. The table must have a name for each slot above
// the memory channels.
const std::array<QString, 6> kSpecialNames{QStringLiteral("PL1"),  QStringLiteral("PU1"),
                                           QStringLiteral("PL2"),  QStringLiteral("PU2"),
                                           QStringLiteral("VFO1"), QStringLiteral("VFO2")};
}

// Memory channels are shown one lower than their number, so channel 1 is "0".
QString GetCHNameByNum(int16_t n) {
    if (n >= 1 && n <= kMemoryChannels) return QString::number(n - 1);
    if (n > kMemoryChannels && n <= kChannelSlots) return kSpecialNames[n - kMemoryChannels - 1];
    return QStringLiteral("Unknown");
}

// The reverse of GetCHNameByNum: special names are tried first, then a number plus one, so "5"
// gives 6. Text that is neither gives channel 1. A number is not checked against the channel table
// here.
int16_t GetCHNumByName(const QString& name) {
    const QString s = CutStrByNull(name);
    for (std::size_t i = 0; i < kSpecialNames.size(); ++i)
        if (s == kSpecialNames[i]) return static_cast<int16_t>(kMemoryChannels + 1 + i);
    const auto v = NumericValue(s);
    if (!v) return 1;
    const auto n = ToInt32(*v);
    if (!n || *n + 1 < -32768 || *n + 1 > 32767) return 1;
    return static_cast<int16_t>(*n + 1);
}

// Counts distinct memory channel numbers: two records with the same number count once, and the
// special channels are left out.
int16_t GetFreCHCount() {
    std::array<bool, kMemoryChannels + 1> seen{};
    int16_t count = 0;
    for (int i = 0; i < UsedCount(); ++i) {
        const int n = UFreData[i].CHNo;
        if (n >= 1 && n <= kMemoryChannels && !seen[n]) {
            seen[n] = true;
            ++count;
        }
    }
    return count;
}

int16_t GetRadioCHCount() {
    int16_t count = 0;
    for (int i = 0; i < kRadioListSize - 1; ++i)
        if (CurData.RadioList[i].UseFlag == 1) ++count;
    return count;
}

// Compares with the plan limits, not the working ones. The result is 1 or 2, with 0 for neither
// band, whereas AdjustFreStep numbers the bands from 0.
int16_t GetBandByFre(const QString& fre) {
    const auto v = NumericValue(CutStrByNull(fre));
    if (!v) return 0;
    if (BandFreLow[0] <= *v && *v <= BandFreHigh[0]) return 1;
    if (BandFreLow[1] <= *v && *v <= BandFreHigh[1]) return 2;
    return 0;
}

QString GetCTCSSShowText(const QString& text) {
    const auto v = NumericValue(text);
    // A tone outside 62.5 to 254.1 Hz, or text that is not a number, falls back to 151.1.
    if (v && *v >= 62.5 && *v <= 254.1) return FormatNumber(*v, "#.0");
    return FormatNumber(1511 / 10.0, "#.0");
}

// The code is held as a plain number and shown in octal: 19 is octal 23, so the text is "D023N",
// or "D023I" when inverted.
QString GetDCSShowText(int16_t code, bool inverted) {
    return QLatin1Char('D') + GetOctText(code, 3) + QLatin1Char(inverted ? 'I' : 'N');
}

// The names must match exactly, case included. Results 2, 3 and 4 are the OptSig values that
// ReCheckCHSignalData switches on.
int16_t GetSignalTypeByName(const QString& name) {
    if (name == QLatin1String("DTMF")) return 1;
    if (name == QLatin1String("2Tone")) return 2;
    if (name == QLatin1String("5Tone")) return 3;
    if (name == QLatin1String("MSK")) return 4;
    return 0;
}

// ---- Reference repair -------------------------------------------------------------------------

namespace {

constexpr int kLastWorkChannel = 203;  // "PL2": the highest number a work channel may name

// The repaired form (channel number - 1) of a stored work-channel reference.
int RepairWorkRef(int stored) {
    const int n = stored + 1;
    // A number that does not fit 16 bits is asked for as 0, which no record can match, so it takes
    // the fallback channel instead of wrapping round to some other one.
    const int16_t asked = (n >= -32768 && n <= 32767) ? static_cast<int16_t>(n) : int16_t{0};
    const int r = GetValidCHNum(asked, 0);
    // If stored is 4 and channel 5 exists, 4 is kept; if it is gone and the last usable record is
    // channel 9, the result is 8. With no usable channel the reference becomes 0.
    return r != 0 ? r - 1 : 0;
}

}  // namespace

// Returns n when a usable record has that number, otherwise the number of the last usable record
// in table order, which need not be the nearest or the highest. The result is 0 when there is
// none.
int16_t GetValidCHNum(int16_t n, int16_t band) {
    int16_t last = 0;
    for (int i = 0; i < UsedCount(); ++i) {
        const FreData& rec = UFreData[i];
        if (rec.CHNo < 1 || rec.CHNo > kLastWorkChannel) continue;
        // Only bands 1 and 2 filter, by the receive frequency; another value, such as the 0
        // RepairWorkRef passes, accepts channels of both bands.
        if ((band == 1 || band == 2) && GetBandByFre(GetFreShowByData(rec.FreRx)) != band) continue;
        if (rec.CHNo == n) return n;
        last = rec.CHNo;
    }
    return last;
}

// RepairWorkRef gives at most 202, since GetValidCHNum skips numbers above kLastWorkChannel, so
// the casts to one byte lose nothing. Raising that constant above 256 would break this.
void ReCheckWorkCHNum() {
    OptionData& opt = CurData.SetData.Option;
    AlertData& alert = CurData.SetData.Alert;
    ScanData& scan = CurData.SetData.Scan;
    opt.MemoryCH1 = static_cast<int16_t>(RepairWorkRef(opt.MemoryCH1));
    opt.MemoryCH2 = static_cast<int16_t>(RepairWorkRef(opt.MemoryCH2));
    alert.AlertCH = static_cast<uint8_t>(RepairWorkRef(alert.AlertCH));
    scan.PriorityCH1 = static_cast<uint8_t>(RepairWorkRef(scan.PriorityCH1));
    scan.PriorityCH2 = static_cast<uint8_t>(RepairWorkRef(scan.PriorityCH2));
}

namespace {

int SignalListSize(SignalList list) {
    switch (list) {
        case SignalList::DTMFCode:
            return static_cast<int>(CurData.SetData.DTMF.CodeList.size());
        case SignalList::Tone2Code:
            return static_cast<int>(CurData.SetData.Tone2.CodeList.size());
        case SignalList::Tone2Decode:
            return static_cast<int>(CurData.SetData.Tone2.DecodeList.size());
        case SignalList::Tone5Code:
            return static_cast<int>(CurData.SetData.Tone5.CodeList.size());
        case SignalList::MSKEntry:
            return static_cast<int>(CurData.MSKData.EntryList.size());
    }
    return 0;
}

int16_t FirstInUse(SignalList list, int16_t def) {
    for (int k = 0; k < SignalListSize(list); ++k)
        if (IsSignalEntryInUse(list, k)) return static_cast<int16_t>(k);
    return def;
}

int16_t InUseOr(SignalList list, int16_t k, int16_t fallback) {
    return IsSignalEntryInUse(list, k) ? k : fallback;
}

}  // namespace

// The index is checked against the list first, so stored references can be passed in unchecked.
// The flags run in opposite senses: EmptyFlag must be 0, while Valid must be exactly 1.
bool IsSignalEntryInUse(SignalList list, int k) {
    if (k < 0 || k >= SignalListSize(list)) return false;
    const SetData& set = CurData.SetData;
    switch (list) {
        case SignalList::DTMFCode:
            return set.DTMF.CodeList[k].CodeLen > 0;
        case SignalList::Tone2Code:
            return set.Tone2.CodeList[k].EmptyFlag == 0;
        case SignalList::Tone2Decode:
            return set.Tone2.DecodeList[k].Valid == 1;
        case SignalList::Tone5Code:
            return set.Tone5.CodeList[k].EmptyFlag == 0;
        case SignalList::MSKEntry:
            return CurData.MSKData.EntryList[k].Valid == 1;
    }
    return false;
}

std::vector<int16_t> GetSignalEntriesInUse(SignalList list) {
    std::vector<int16_t> used;
    for (int k = 0; k < SignalListSize(list); ++k)
        if (IsSignalEntryInUse(list, k)) used.push_back(static_cast<int16_t>(k));
    return used;
}

// Unused entries are skipped, so a text's position is not its entry number; GetSignalEntriesInUse
// gives the matching entry numbers in the same order. DTMF entries 0 and 3 in use give "M1" and
// "M4". DTMF and two-tone decode texts count from 1, the others from 0.
QStringList GetSignalEntryTexts(SignalList list) {
    QStringList texts;
    for (int16_t k : GetSignalEntriesInUse(list)) {
        switch (list) {
            case SignalList::DTMFCode:
                texts.append(QStringLiteral("M%1").arg(k + 1));
                break;
            case SignalList::Tone2Decode:
                texts.append(QString::number(k + 1));
                break;
            default:
                texts.append(QString::number(k));
                break;
        }
    }
    return texts;
}

int16_t GetFirst2ToneEncNo(int16_t def) { return FirstInUse(SignalList::Tone2Code, def); }

int16_t GetFirst2ToneDecNo(int16_t def) { return FirstInUse(SignalList::Tone2Decode, def); }

int16_t GetFirst5ToneNo(int16_t def) { return FirstInUse(SignalList::Tone5Code, def); }

int16_t Check2ToneEncNo(int16_t k, int16_t fallback) { return InUseOr(SignalList::Tone2Code, k, fallback); }

int16_t Check2ToneDecNo(int16_t k, int16_t fallback) { return InUseOr(SignalList::Tone2Decode, k, fallback); }

int16_t Check5ToneNo(int16_t k, int16_t fallback) { return InUseOr(SignalList::Tone5Code, k, fallback); }

// An entry no longer in use is replaced by the first one that is, or by 0 when the list has none
// in use.
int16_t CheckMSKNo(int16_t k) {
    return InUseOr(SignalList::MSKEntry, k, FirstInUse(SignalList::MSKEntry, 0));
}

void ReCheckCHSignalData() {
    // The replacements are looked up once, before the loop, because the lists do not change while
    // the channels are repaired. A list with nothing in use gives 0.
    const int16_t first2Tone = GetFirst2ToneEncNo(0);
    const int16_t first5Tone = GetFirst5ToneNo(0);
    const int16_t firstDecode = GetFirst2ToneDecNo(0);
    for (int i = 0; i < UsedCount(); ++i) {
        FreData rec = UFreData[i];
        // Only the reference that the channel's signalling type uses is repaired; the other code
        // numbers keep their stored values.
        switch (rec.OptSig) {
            case 2:
                rec.Tone2No = Check2ToneEncNo(rec.Tone2No, first2Tone);
                break;
            case 3:
                rec.Tone5No = Check5ToneNo(rec.Tone5No, first5Tone);
                break;
            case 4:
                rec.MSKNo = CheckMSKNo(rec.MSKNo);
                break;
            default:
                break;
        }
        // The decode reference is repaired whatever the signalling type is.
        rec.Tone2DecNo = Check2ToneDecNo(rec.Tone2DecNo, firstDecode);
        UFreData[i] = rec;
    }
    // The hook may be unset, so it is tested first. It runs after the loop so that the list is
    // redrawn from fully repaired records.
    if (ReShowChannelList) ReShowChannelList();
}

void ReCheckAlert5ToneNo() {
    AlertData& alert = CurData.SetData.Alert;
    // IDCode is an index into the five-tone list only for type 2; for other types it must stay as
    // it is.
    if (alert.IDCodeType != 2) return;
    alert.IDCode = static_cast<uint8_t>(Check5ToneNo(alert.IDCode, GetFirst5ToneNo(0)));
}

void EmptyProc() {}
