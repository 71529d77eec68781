/*
 * Moves the five-tone settings between the stored record and plain control values, and commits
 * them to the master data. Showing first repairs the record, then fills the form; saving runs the
 * other way and falls back on the stored value where a list has nothing selected. Tone5ListItems,
 * Tone5ListPosition and Tone5ListValue describe the same lists and must change together. Grid
 * codes do not travel through the form: Commit5ToneGridCell writes them straight into the entry,
 * and Save5ToneForm takes them from the record, not from the row.
 */
#include "fivetone/Tone5Form.h"

#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "fivetone/Tone5Codes.h"
#include "fivetone/ToneStandards.h"
#include "platform/Numbers.h"

namespace {

constexpr int kPeriodLow = 30;
constexpr int kPeriodHigh = 100;
constexpr int kCodeField = 40;
constexpr int kOwnIdBox = 5;
constexpr int kPttIdBox = 24;
// The index is the list position, so the order must match the items Tone5ListItems gives for
// kListPauseCode.
constexpr std::array<int, 5> kPauseCodes{0, 11, 12, 13, 15};  // off, "B", "C", "D", "F"

QStringList OptionTexts(std::initializer_list<int> keys) {
    QStringList items;
    for (int k : keys) items << GetOptionText(k);
    return items;
}

// The texts first, first + step, ... (count items).
QStringList Numbers(int first, int step, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i) items << QString::number(first + i * step);
    return items;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

bool IsTonePeriod(int v) { return InRange(v, kPeriodLow, kPeriodHigh); }

// The position value - offset when value lies in low..high, else the first item.
int PositionIn(int value, int low, int high, int offset) {
    return InRange(value, low, high) ? value - offset : 0;
}

int TonePeriodFromCell(const QString& text) {
    const auto v = text.isEmpty() ? std::nullopt : TextToInt32(text);
    return v && IsTonePeriod(*v) ? *v : kTonePeriodDefault;
}

// A stored code text, cut at its NUL and trimmed, cut to the code's length or filled up to it
// with the repeat digit "E", within the box's width.
QString CodeForBox(const Tone5Code& c, int box) {
    const int len = Tone5CodeLength(c);
    // With a length of 5, a stored "12" shows as "12EEE" and "1234567" as "12345".
    QString s = CutStrByNull(c.Code).trimmed().left(len);
    if (s.size() < len) s += QString(len - s.size(), u'E');
    return s.left(box);
}

// An entry's name as its cell shows it: decoded from the system's code page, trimmed.
QString NameText(const FixedText<7>& name) { return RecordText(name).trimmed(); }

// A name from its cell back into the entry: an untouched name keeps its bytes (KeepsRecordBytes);
// any other is stored in the system's code page, cut at its NUL and trimmed. Gives the cell's text.
QString StoreName(FixedText<7>& name, const QString& text) {
    const QString v = CutStrByNull(text).trimmed();
    if (!KeepsRecordBytes(name, NameText(name), v)) SetRecordText(name, v);
    return v;
}

void RepairCode(Tone5Code& c) {
    c.CodeLen = static_cast<uint8_t>(Tone5CodeLength(c));
    // Index 15, one past the last named standard, is kept: it has no list item, so it shows as no
    // selection or an empty cell and is saved back unchanged.
    if (c.StandardIndex > kToneStandardCount) c.StandardIndex = 0;
}

Tone5GridRow ShowRow(const Tone5Code& c, const QString& ownId) {
    Tone5GridRow row;
    // An entry flagged empty is shown without its stored fields: the row gets the first standard
    // and period 70, with kind, code and name blank. Save5ToneForm later writes that standard and
    // period into the entry.
    if (c.EmptyFlag != 0) {
        row.standard = ToneStandardName(0);
        row.period = QString::number(kTonePeriodDefault);
        return row;
    }
    const Tone5CodeDisplay d = Show5ToneCode(c, ownId);
    row.kind = d.kind;
    row.code = d.code;
    row.standard = ToneStandardName(c.StandardIndex);
    row.period = QString::number(IsTonePeriod(c.TonePeriod) ? c.TonePeriod : kTonePeriodDefault);
    row.name = NameText(c.Name);
    return row;
}

// The standard named by a list text; the stored one when no item bears the text.
uint8_t StandardFromText(const QString& name, uint8_t stored) {
    const qsizetype i = ToneStandardNames().indexOf(name);
    return i >= 0 ? static_cast<uint8_t>(i) : stored;
}

}  // namespace

QStringList TonePeriodItems() { return Numbers(kPeriodLow, 1, kPeriodHigh - kPeriodLow + 1); }

QStringList DecodeResponseItems() { return OptionTexts({60057, 60058, 60059}); }

QStringList DecodeFunctionItems() {
    return OptionTexts({60098, 60075, 60074, 60069, 60093, 60082, 60099, 60100});
}

// An item's place here is tied to the ranges in the two mapping functions below. The 255 delay
// items "10" to "2550", for example, go with the stored values 1 to 255, so a changed item count
// needs a changed range there.
QStringList Tone5ListItems(int index) {
    switch (index) {
        case kListStandard:
            return ToneStandardNames();
        case kListDecodeResponse:
            return DecodeResponseItems();
        case kListTonePeriod:
            return TonePeriodItems();
        case kListPreSendDelay:
        case kListPostSendDelay:
        case kListFirstDigitDelay:
            return Numbers(10, 10, 255);
        case kListResetTime: {
            QStringList items;
            // The loop counter is also the stored value, in tenths: 15 shows as 1.5 and the last
            // item, 250, as 25.0.
            for (int j = 0; j <= 250; ++j) items << FormatNumber(j / 10.0, "0.0");
            return items;
        }
        case kListSuspendTime:
            // Off plus "5" to "75", 72 items in all; the values 1 to 4 have no item.
            return QStringList{GetLangText(1755)} + Numbers(5, 1, 71);
        case kListPauseTime:
            return Numbers(0, 10, 256);
        case kListPauseCode:
            return {GetLangText(1755), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                    QStringLiteral("F")};
        case kListDecodeTime:
            return Numbers(0, 10, 201);
        case kListFirstCodeDelay:
            return Numbers(0, 10, 251);
        default:
            return {};
    }
}

int TonePeriodPosition(int period) {
    return (IsTonePeriod(period) ? period : kTonePeriodDefault) - kPeriodLow;
}

int Tone5ListPosition(int index, int value) {
    switch (index) {
        case kListStandard:
            return InRange(value, 0, kToneStandardCount - 1) ? value : -1;
        case kListDecodeResponse:
            return InRange(value, 0, 2) ? value : -1;
        case kListTonePeriod:
            return PositionIn(value, kPeriodLow, kPeriodHigh, kPeriodLow);
        case kListPreSendDelay:
        case kListPostSendDelay:
        case kListFirstDigitDelay:
            // These lists have no item for 0, so a stored 0 shows as the first item, and saving
            // the form then stores 1.
            return PositionIn(value, 1, 255, 1);
        case kListResetTime:
        case kListFirstCodeDelay:
            return PositionIn(value, 0, 250, 0);
        case kListSuspendTime:
            // 5 lands on position 1, right after off, and 75 on position 71; anything else, 0
            // included, shows as off.
            return PositionIn(value, 5, 75, 4);
        case kListPauseTime:
            return PositionIn(value, 0, 255, 0);
        case kListPauseCode: {
            // The search skips the leading 0, since a value that is not found falls back to
            // position 0 anyway; 13 gives position 3.
            const auto it = std::find(kPauseCodes.begin() + 1, kPauseCodes.end(), value);
            return it == kPauseCodes.end() ? 0 : static_cast<int>(it - kPauseCodes.begin());
        }
        case kListDecodeTime:
            return PositionIn(value, 0, 200, 0);
        default:
            return 0;
    }
}

// Undoes Tone5ListPosition for values that have an item. Lists without a case of their own store
// the position itself.
int Tone5ListValue(int index, int position, int stored) {
    if (position < 0) return stored;
    switch (index) {
        case kListTonePeriod:
            return kPeriodLow + position;
        case kListPreSendDelay:
        case kListPostSendDelay:
        case kListFirstDigitDelay:
            return position + 1;
        case kListSuspendTime:
            // Position 1 gives 5 and position 71 gives 75. Position 0 is singled out, or off would
            // be stored as 4.
            return position == 0 ? 0 : position + 4;
        case kListPauseCode:
            return position < static_cast<int>(kPauseCodes.size())
                       ? kPauseCodes[static_cast<std::size_t>(position)]
                       : stored;
        default:
            return position;
    }
}

void Repair5ToneForShow(Tone5Data& record) {
    if (!IsTonePeriod(record.TonePeriod)) record.TonePeriod = kTonePeriodDefault;
    // The suspend list has nothing between off and 5, so 1 to 4 are brought to the value that off
    // stores.
    if (record.SuspendTime <= 4) record.SuspendTime = 0;
    for (Tone5Code& c : record.CodeList) {
        RepairCode(c);
        if (!IsTonePeriod(c.TonePeriod)) c.TonePeriod = kTonePeriodDefault;
    }
    // The PTT-ID periods are not repaired in the record. TonePeriodPosition shows 70 for one
    // outside the range, and the next save stores that 70.
    RepairCode(record.PttIdBegin);
    RepairCode(record.PttIdEnd);
}

Tone5Form Show5ToneForm(Tone5Data& record, uint8_t decodeTime) {
    // Runs before anything is read, so that the controls and the record agree. Showing a record
    // can therefore change the caller's copy.
    Repair5ToneForShow(record);
    Tone5Form form;
    form.selfId = CutStrByNull(record.SelfID).trimmed().left(kOwnIdBox);
    // The index is the list number from Tone5List, with a filler at 0. A value put in the wrong
    // place would appear in another list.
    const std::array<int, 13> values{0,
                                     record.StandardIndex,
                                     record.DecodeResponse,
                                     record.TonePeriod,
                                     record.PreSendDelay,
                                     record.ResetTime,
                                     record.PostSendDelay,
                                     record.SuspendTime,
                                     record.FirstDigitDelay,
                                     record.PauseTime,
                                     record.PauseCode,
                                     decodeTime,
                                     record.FirstCodeDelayAfterPause};
    for (int i = kFirstTone5List; i <= kLastTone5List; ++i)
        form.lists[static_cast<std::size_t>(i)] = Tone5ListPosition(i, values[static_cast<std::size_t>(i)]);
    form.sideTone = record.SideTone == 1;
    for (std::size_t i = 0; i < 2; ++i) {
        const Tone5Code& c = i == 0 ? record.PttIdBegin : record.PttIdEnd;
        form.pttCode[i] = CodeForBox(c, kPttIdBox);
        form.pttStandard[i] = Tone5ListPosition(kListStandard, c.StandardIndex);
        form.pttPeriod[i] = TonePeriodPosition(c.TonePeriod);
    }
    for (std::size_t n = 0; n < record.CodeList.size(); ++n)
        form.rows[n] = ShowRow(record.CodeList[n], form.selfId);
    return form;
}

void Save5ToneForm(const Tone5Form& form, Tone5Data& record, uint8_t& decodeTime) {
    const auto value = [&](int index, int stored) {
        return Tone5ListValue(index, form.lists[static_cast<std::size_t>(index)], stored);
    };
    SetFixedText(record.SelfID, form.selfId);
    // The length is the size of the form's text as it stands, so that text must already be within
    // the box's limit of 5 characters.
    record.SelfIDLen = static_cast<uint8_t>(form.selfId.size());
    record.StandardIndex = static_cast<uint8_t>(value(kListStandard, record.StandardIndex));
    record.DecodeResponse = static_cast<uint8_t>(value(kListDecodeResponse, record.DecodeResponse));
    record.TonePeriod = static_cast<uint8_t>(value(kListTonePeriod, record.TonePeriod));
    record.PreSendDelay = static_cast<uint8_t>(value(kListPreSendDelay, record.PreSendDelay));
    record.ResetTime = static_cast<uint8_t>(value(kListResetTime, record.ResetTime));
    record.PostSendDelay = static_cast<uint8_t>(value(kListPostSendDelay, record.PostSendDelay));
    record.SuspendTime = static_cast<uint8_t>(value(kListSuspendTime, record.SuspendTime));
    record.FirstDigitDelay = static_cast<int16_t>(value(kListFirstDigitDelay, record.FirstDigitDelay));
    record.PauseCode = static_cast<int16_t>(value(kListPauseCode, record.PauseCode));
    record.PauseTime = static_cast<int16_t>(value(kListPauseTime, record.PauseTime));
    decodeTime = static_cast<uint8_t>(value(kListDecodeTime, decodeTime));
    record.FirstCodeDelayAfterPause =
        static_cast<int16_t>(value(kListFirstCodeDelay, record.FirstCodeDelayAfterPause));
    record.SideTone = form.sideTone ? 1 : 0;

    for (std::size_t i = 0; i < 2; ++i) {
        Tone5Code& c = i == 0 ? record.PttIdBegin : record.PttIdEnd;
        // Brought into stored form first and cut afterwards, so the limit of 24 applies to what is
        // stored and CodeLen counts that same text.
        const QString code = NormalisePttIdCode(form.pttCode[i], form.selfId).left(kPttIdBox);
        SetFixedText(c.Code, code);
        c.CodeLen = static_cast<uint8_t>(code.size());
        c.StandardIndex =
            static_cast<uint8_t>(Tone5ListValue(kListStandard, form.pttStandard[i], c.StandardIndex));
        c.TonePeriod = static_cast<uint8_t>(Tone5ListValue(kListTonePeriod, form.pttPeriod[i], c.TonePeriod));
    }

    // Read back after the own ID was stored above, so SaveCodeWithOwnId gets the new ID both as
    // the field holds it and as the form holds it.
    const QString selfIdField = FixedToText(record.SelfID);
    for (std::size_t n = 0; n < record.CodeList.size(); ++n) {
        Tone5Code& c = record.CodeList[n];
        const Tone5GridRow& row = form.rows[n];
        // Starts from the entry's own code; row.code is not read here, so an edit of that cell
        // counts only once Commit5ToneGridCell has run.
        const QString code = SaveCodeWithOwnId(FixedToText(c.Code), selfIdField, form.selfId);
        SetFixedText(c.Code, code);
        c.CodeLen =
            static_cast<uint8_t>(std::min<qsizetype>(CutStrByNull(code).trimmed().size(), kCodeField));
        c.StandardIndex = StandardFromText(row.standard, c.StandardIndex);
        c.TonePeriod = static_cast<uint8_t>(TonePeriodFromCell(row.period));
        StoreName(c.Name, row.name);
    }
}

QString Accept5ToneOwnId(Tone5Form& form, Tone5Data& record, uint8_t& decodeTime) {
    // Taken before the save overwrites it, because UpdateSelfIDCode needs the previous ID to find
    // the codes that carry it.
    const QString oldId = CutStrByNull(record.SelfID);
    SetFixedText(record.SelfID, form.selfId);
    Save5ToneForm(form, record, decodeTime);
    UpdateSelfIDCode(record, oldId, form.selfId);
    // The codes in the record may have changed by now while the form still holds the old texts, so
    // it is filled again.
    form = Show5ToneForm(record, decodeTime);
    return oldId;
}

void Commit5ToneGridCell(Tone5Code& entry, Tone5GridRow& row, int col, const QString& text,
                         const QString& ownId) {
    switch (col) {
        case 2: {
            const QString v = Get5ToneDataCode(text, ownId).left(kCodeField);
            SetFixedText(entry.Code, v);
            entry.CodeLen = static_cast<uint8_t>(v.size());
            entry.EmptyFlag = v.isEmpty() ? 1 : 0;
            row.code = v;
            break;
        }
        case 3:
            entry.StandardIndex = StandardFromText(text, entry.StandardIndex);
            if (row.period.isEmpty()) row.period = QString::number(kTonePeriodDefault);
            entry.TonePeriod = static_cast<uint8_t>(TonePeriodFromCell(row.period));
            row.standard = text;
            break;
        case 4:
            entry.TonePeriod = static_cast<uint8_t>(TonePeriodFromCell(text));
            // The cell keeps the text as given. Save5ToneForm converts it again by the same rule,
            // so "120" ends as 70 in the entry both times.
            row.period = text;
            break;
        case 5:
            row.name = StoreName(entry.Name, text);
            break;
        default:
            break;
    }
}

// Sets the entry and the cell together: the column 3 commit reads the period back from the cell
// and would otherwise restore the old one. The standard itself is not stored here.
void Apply5ToneStandardPeriod(Tone5Code& entry, Tone5GridRow& row, const QString& standard) {
    const int period = DefaultTonePeriod(standard);
    entry.TonePeriod = static_cast<uint8_t>(period);
    row.period = QString::number(period);
}

// The order of the tests matters. The open cell has to be recognised first, so that entering it
// again gives Stay and not CommitOnly when its row has no code.
GridEnterAction Tone5GridEnter(int row, int col, int curRow, int curCol, const Tone5GridRow& cells) {
    if (row == curRow && col == curCol) return GridEnterAction::Stay;
    if (cells.IsSpecial() && col == 2) return GridEnterAction::Stay;
    if (col > 2 && cells.code.isEmpty() && cells.kind != QLatin1String("PTTID"))
        return GridEnterAction::CommitOnly;
    return GridEnterAction::CommitAndMove;
}

void Commit5ToneSettings(const SetData& work, uint8_t decodeTime) {
    CurData.SetData = work;
    CurData.Tone5DecodeTime = decodeTime;
    // Both checks take no arguments and work on the master data, so the new settings must be in
    // CurData before they run.
    ReCheckCHSignalData();
    ReCheckAlert5ToneNo();
}
