/*
 * Keeps the channel table packed at the front of UFreData, with CurData.CHCount as its length, and
 * finds channels by a linear search on their number. Adding checks with CanAppend, enters the
 * channel in a bank and then appends the record; deleting clears the banks and closes the gap.
 * Copy, cut and paste share ClipFreData, while a grid edit changes a copy of the record and stores
 * it at the end. A table index holds only until the next delete.
 */
#include "datamodel/ModFreDataFun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "datamodel/ModBank.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"

namespace {

bool IsChannelNumber(int n) { return n >= 1 && n <= kChannelSlots; }

// Loops and indexes go through this clamp because the stored count may be out of range: 300 counts
// as 206 and -1 as 0, so neither leads outside the table.
int UsedCount() { return std::clamp<int>(CurData.CHCount, 0, kChannelSlots); }

// The index of the first record numbered n, -1 when none (or n is no channel number).
int FindIndex(int n) {
    if (!IsChannelNumber(n)) return -1;
    for (int i = 0; i < UsedCount(); ++i)
        if (UFreData[i].CHNo == n) return i;
    return -1;
}

// Whether a new channel n may be appended: a channel number, not in the table, a free slot.
bool CanAppend(int n) { return IsChannelNumber(n) && FindIndex(n) < 0 && UsedCount() < kChannelSlots; }

// The caller must have made sure of a free slot: with 206 records in use the index would lie past
// the end of the table.
void Append(const FreData& rec) {
    const int count = UsedCount();
    UFreData[count] = rec;
    CurData.CHCount = static_cast<int16_t>(count + 1);
}

// Half the sum of the two band edges in MHz: 400 and 470 give "435.0000". The band limits must be
// set before this is called.
QString BandCentre(int band) { return FormatNumber((BandFreLow[band] + BandFreHigh[band]) / 2, "000.0000"); }

// The fields shared by the default channels and a channel typed into an empty row.
FreData DefaultRecord(int16_t n) {
    // Fields not set below keep the values of a fresh FreData; the receive frequency is left to
    // the caller.
    FreData r;
    r.CHNo = n;
    r.UseFlag = 1;
    r.FreOffset = FixedText<9>("000000000");
    r.CHName = TextWithNul<6>();
    r.PttIDCode = FixedText<5>("00000");
    // In tenths of a hertz, so 1511 is 151.1 Hz.
    r.CustomCTCSS = 1511;
    r.SqlLevel = 3;
    return r;
}

// Text and other values are converted on separate paths. An empty result means "not usable", and
// the callers then leave the field as it was.
std::optional<int16_t> VariantInt16(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return TextToInt16(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? ToInt16(d) : std::nullopt;
}

// Packs code and inversion into one number, the form WriteTone takes apart again: code 19 inverted
// gives 531.
int16_t ToneCode(int16_t code, int16_t inv) {
    const int c = (code >= 0 && code <= 511) ? code : 0;
    return static_cast<int16_t>(c + (inv >= 1 ? 512 : 0));
}

// The references select the receive or the transmit fields of one record, so both directions share
// this code. Type and CTCSS are stored as given; GetCHCodeData maps values outside its lists to 0
// on reading.
void WriteTone(int16_t subCode, const QVariant& value, int16_t& type, int16_t& ctcss, int16_t& dcs,
               int16_t& inv) {
    const auto v = VariantInt16(value);
    if (!v) return;
    switch (subCode) {
        case 0:
            type = *v;
            break;
        case 1:
            ctcss = *v;
            break;
        case 2:
            // Undoes ToneCode: 531 gives code 19 (531 % 512) and inversion 1 (531 / 512). The
            // range test keeps the code within 0..511 and the inversion at 0 or 1.
            if (*v >= 0 && *v <= 1023) {
                dcs = static_cast<int16_t>(*v % 512);
                inv = static_cast<int16_t>(*v / 512);
            }
            break;
        default:
            break;
    }
}

}  // namespace

bool IsCHNumExist(int16_t n) { return FindIndex(n) >= 0; }

int16_t GetCHIndexByNum(int16_t n) { return static_cast<int16_t>(FindIndex(n)); }

FreData GetNewCHData(int16_t n) {
    FreData r = NewFreDataRecord(n);
    AddToBankEdit(n, 0);
    return r;
}

bool AddDefaultChannel(int16_t n, const QString& freText) {
    // Tested before AddToBank, so a refused channel leaves the banks untouched as well as the
    // table.
    if (!CanAppend(n)) return false;
    AddToBank(n, 0);
    FreData r = DefaultRecord(n);
    r.ScanSkip = 1;
    const double mhz = CDblOr(freText, BandFreLow[0]);
    // The number is formatted again so that a text such as "435" reaches GetFreData as "435.0000".
    SetFixedText(r.FreRx, GetFreData(FormatNumber(mhz, "000.0000")));
    SetFixedText(r.FreOffset, GetFreData(QStringLiteral("000.0000")));
    r.OffsetDir = 0;
    r.En_CTCSS = 20;
    r.De_CTCSS = 20;
    Append(r);
    return true;
}

// The call order becomes the table order: in an empty table channels 1 and 2 take indexes 0 and 1,
// and 201..206 take 2..7. Results are ignored, so one refusal does not stop the others.
void InitDefaultChannels() {
    const QString uhf = BandCentre(0);
    const QString vhf = BandCentre(1);
    AddDefaultChannel(1, uhf);
    AddDefaultChannel(2, vhf);
    AddDefaultChannel(201, uhf);
    AddDefaultChannel(202, vhf);
    AddDefaultChannel(203, uhf);
    AddDefaultChannel(204, vhf);
    AddDefaultChannel(205, uhf);
    AddDefaultChannel(206, vhf);
}

bool AddDefaultFreData(int16_t n) {
    if (!CanAppend(n)) return false;
    AddToBank(n, 0);
    FreData r = DefaultRecord(n);
    SetFixedText(r.FreRx, GetFreData(BandCentre(0)));
    Append(r);
    return true;
}

bool AddCHDataByFre(int16_t n, const QString& value) {
    if (!AddDefaultFreData(n)) return false;
    // The channel was just appended, so it is the last record in use. True reports that append,
    // not the outcome of the frequency check.
    FreData& r = UFreData[UsedCount() - 1];
    SetFixedText(r.FreRx, GetFreData(CheckFreText(value, r.Step, 1)));
    return true;
}

void DeleteCHData(int16_t n) {
    // Comes first so that a refusal changes neither the banks nor the table.
    if (GetFreCHCount() <= 1) {
        MsgBox(QStringLiteral("Must retain the one channels!"), vbOKOnly);
        return;
    }
    DelFromAllBank(n);
    const int i = FindIndex(n);
    if (i < 0) return;
    const int count = UsedCount();
    // Copying forward is correct for this overlap because the target starts before the source.
    // Deleting index 2 of 5 moves records 3 and 4 to 2 and 3, and the count becomes 4.
    std::copy(UFreData.begin() + i + 1, UFreData.begin() + count, UFreData.begin() + i);
    CurData.CHCount = static_cast<int16_t>(count - 1);
}

void CopyCHData(int16_t gridIndex, int16_t n) {
    if (gridIndex != 0) return;
    if (IsChannelNumber(n))
        for (int i = 0; i < UsedCount(); ++i)
            if (UFreData[i].CHNo == n && UFreData[i].UseFlag == 1) {
                ClipFreData = UFreData[i];
                return;
            }
    // Only the flag is cleared; the other clipboard fields keep their old contents, so UseFlag
    // must be tested before they are used.
    ClipFreData.UseFlag = 0;
}

void CutCHData(int16_t gridIndex, int16_t n) {
    if (gridIndex != 0) return;
    CopyCHData(gridIndex, n);
    // The flag tells whether CopyCHData found the channel. When DeleteCHData refuses, the
    // clipboard stays filled and the cut has acted as a copy.
    if (ClipFreData.UseFlag == 1) DeleteCHData(n);
}

void PasteCHData(int16_t gridIndex, int16_t n) {
    if (gridIndex != 0 || !IsChannelNumber(n)) return;
    if (ClipFreData.UseFlag != 1) {
        DeleteCHData(n);
        return;
    }
    FreData rec = ClipFreData;
    // Only the local copy is renumbered, so the same clipboard can be pasted into several rows.
    rec.CHNo = n;
    const int i = FindIndex(n);
    if (i >= 0)
        UFreData[i] = rec;
    else if (UsedCount() < kChannelSlots)
        Append(rec);
}

int16_t GetCHCodeData(int16_t n, const QString& fieldName) {
    const int i = FindIndex(n);
    if (i < 0) return 0;
    const FreData& r = UFreData[i];
    const auto type = [](int16_t t) { return static_cast<int16_t>(t >= 0 && t <= 2 ? t : 0); };
    const auto ctcss = [](int16_t c) { return static_cast<int16_t>(c >= 0 && c <= 51 ? c : 0); };
    if (fieldName == QLatin1String("De_CTC_Type")) return type(r.De_CTC_Type);
    if (fieldName == QLatin1String("En_CTC_Type")) return type(r.En_CTC_Type);
    if (fieldName == QLatin1String("De_CTCSS")) return ctcss(r.De_CTCSS);
    if (fieldName == QLatin1String("En_CTCSS")) return ctcss(r.En_CTCSS);
    if (fieldName == QLatin1String("De_CDCSS")) return ToneCode(r.De_CDCSS, r.De_CDCSS_Inv);
    if (fieldName == QLatin1String("En_CDCSS")) return ToneCode(r.En_CDCSS, r.En_CDCSS_Inv);
    return 0;
}

void ModifyCHDataByGrid(int16_t n, QVariant& value, int16_t code, int16_t subCode) {
    const int i = FindIndex(n);
    if (i < 0) {
        MsgBox(QStringLiteral("No Find Data!"), vbOKOnly);
        return;
    }
    // All changes go to this copy, and the table keeps the old record until the last statement.
    FreData r = UFreData[i];
    r.UseFlag = 1;
    const auto setInt = [&value](int16_t& field) {
        if (const auto v = VariantInt16(value)) field = *v;
    };
    switch (code) {
        case 1:
            SetFixedText(r.FreRx, GetFreData(CheckFreText(value.toString(), r.Step, 1)));
            break;
        // Turns a transmit frequency into direction and distance. Receive 435 and transmit 440
        // give OffsetDir 2 and "5.00000"; transmit 430 gives OffsetDir 1, and equal frequencies
        // give 0.
        case 2: {
            const QString rx = GetFreShowByData(r.FreRx);
            const QString tx = CheckFreTextCur(value.toString(), r.Step, 1);
            if (!rx.isEmpty() && !tx.isEmpty()) {
                const double vr = CDblOr(rx, 0);
                const double vt = CDblOr(tx, 0);
                r.OffsetDir = vt == vr ? 0 : (vr > vt ? 1 : 2);
                value = FormatNumber(std::fabs(vt - vr), "#0.00000");
            } else {
                // Without both frequencies there is no difference to show; OffsetDir keeps its old
                // value.
                value = QString();
            }
            // Must follow the branch above, because it uses the direction and the value text set
            // there.
            SetFixedText(r.FreOffset,
                         GetFreData(GetOffsetByTxFre(value.toString(), rx, r.OffsetDir, r.Step, 1)));
            break;
        }
        case 3:
            if (r.CHNo < 205) SetRecordText(r.CHName, value.toString());
            break;
        case 4:
            setInt(r.Step);
            break;
        case 5:
            setInt(r.WN);
            break;
        case 7:
            setInt(r.Power);
            break;
        case 8:
            WriteTone(subCode, value, r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_CDCSS_Inv);
            break;
        case 9:
            WriteTone(subCode, value, r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_CDCSS_Inv);
            break;
        case 10:
            setInt(r.OptSig);
            break;
        case 11:
            setInt(r.CustomCTCSS);
            break;
        case 12:
            setInt(r.SqlLevel);
            break;
        // Code 6 also ends here: no field is edited, but the record is still stored with UseFlag
        // 1.
        default:
            break;
    }
    UFreData[i] = r;
}
