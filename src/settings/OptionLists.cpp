/*
 * Translates between stored option data and what a settings window displays: fixed item lists,
 * lists built from channel data, choices by model, power-on characters and receiver frequencies.
 * In a fixed list the position is the stored value and OptionListField gives the place to store
 * it, so the two switches have to agree on the list numbers. Lists built from data skip unused
 * entries, so a position there need not be the channel number. The radio and AM lists read CurData
 * at each call, and a list made earlier does not follow later changes.
 */
#include "settings/OptionLists.h"

#include <algorithm>

#include "datamodel/ModBank.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"
#include "settings/SettingsLists.h"

namespace {

constexpr int kOff = 1755;
constexpr int kBankListAll = 9;  // bank-list item "0": every memory channel
constexpr int16_t kHighestCHModeChannel = 204;
constexpr int kRadioVFOEntry = kRadioListSize - 1;

}  // namespace

// Returns a pointer into o itself, so one lookup serves both reading and writing; it is valid only
// while o lives. The numbers have gaps, so a loop over the lists has to test for nullptr.
int16_t* OptionListField(OptionData& o, int list) {
    switch (list) {
        case 0:
            return &o.DisplayMode;
        case 1:
            return &o.DisplayMode1;
        case 2:
            return &o.DisplayMode2;
        case 3:
            return &o.RadioDisplayMode;
        case 7:
            return &o.MemoryGroup1;
        case 8:
            return &o.MemoryGroup2;
        case 9:
            return &o.ScanTime;
        case 10:
            return &o.FunctionKeyTime;
        case 11:
            return &o.Backlight;
        case 12:
            return &o.BacklightColor;
        case 13:
            return &o.SubDisplayMode;
        case 14:
            return &o.SqlKeyFunction;
        case 15:
            return &o.MainSelect;
        case 16:
            return &o.Tot;
        case 17:
            return &o.AutoPowerOff;
        case 18:
            return &o.DisplayModeSub;
        case 19:
            return &o.BusyLockout;
        case 20:
            return &o.PowerSave;
        case 21:
            return &o.ToneBurst;
        case 22:
            return &o.VoxLevel;
        case 23:
            return &o.VoxDelay;
        case 24:
            return &o.TailEliminationMode;
        case 30:
            return &o.WorkMode1;
        case 31:
            return &o.WorkMode2;
        default:
            return nullptr;
    }
}

// Works like OptionListField but with a numbering of its own: box 0 and list 0 are different
// fields.
int16_t* OptionCheckField(OptionData& o, int box) {
    switch (box) {
        case 0:
            return &o.FunctionOperation;
        case 1:
            return &o.InternalFunctionOperation;
        case 2:
            return &o.InitKey;
        case 3:
            return &o.TailElimination;
        case 4:
            return &o.FullBand;
        case 5:
            return &o.Alarm;
        case 6:
            return &o.VoicePrompt;
        case 12:
            return &o.GroupSelect1;
        case 13:
            return &o.GroupSelect2;
        case 14:
            return &o.KeyLock;
        default:
            return nullptr;
    }
}

// An item's place is what gets stored, so reordering items or inserting one before others changes
// the meaning of saved records.
QStringList GetOptionListItems(int list) {
    switch (list) {
        case 0:
            return LangTexts({1750, 1751, 1752});
        case 1:
        case 2:
        case 3:
        case 26:
            return LangTexts({1753, 1754});
        case 7:
        case 8:
            // Positions 0 to 8 are "1" to "9", and position 9 is the "0" that kBankListAll stands
            // for.
            return NumberRange(1, 9) << QStringLiteral("0");
        case 9:
            return {"5s", "10s", "15s", "SCP2s"};
        case 10:
            return QStringList{"0s", "1s", "2s", "3s"} << GetLangText(8101);
        case 11:
            return LangTexts({kOff, 1756, 1757});
        case 12:
            return LangTexts({1758, 1759, 1760});
        case 13:
            // The kOff text comes last here and is stored as 2; in the other lists that have it,
            // it is 0.
            return LangTexts({8102, 8100, kOff});
        case 14:
            return LangTexts({1794, 1795});
        case 15:
            return LangTexts({1761, 1762});
        case 16:
            // With the kOff item in front, position and number agree: a stored 5 shows the item
            // for 5.
            return LangTexts({kOff}) + NumberRange(1, 27, GetLangText(1782));
        case 17:
            return LangTexts({kOff, 1768, 1769, 1770});
        case 18:
            return LangTexts({1796, 1797});
        case 19:
            return LangTexts({kOff}) << "Repeater"
                                     << "Busy";
        case 20:
            return LangTexts({kOff}) << "1:2"
                                     << "1:3"
                                     << "1:5"
                                     << "1:8" << GetLangText(1757);
        case 21:
            return LangTexts({kOff}) << "1750 Hz"
                                     << "2100 Hz"
                                     << "1000 Hz"
                                     << "1450 Hz";
        case 22:
            return LangTexts({kOff}) + NumberRange(1, 10);
        case 23: {
            QStringList items;
            // Each value is computed from k, not summed up, so rounding errors do not build up:
            // position 0 is 0.5, 10 is 1.5 and 25 is 3.0.
            for (int k = 0; k <= 25; ++k) items.append(FormatNumber(0.1 * k + 0.5, "#0.0"));
            return items;
        }
        case 24:
            return LangTexts({kOff, 1763, 1764, 8300});
        case 25:
            return NumberRange(1, 8);
        case 28:
            return {"FM 64-108 MHz", "AM 118-136 MHz", "SW 2.3-21.85 MHz", "LW 0.52-1.71 MHz"};
        case 30:
        case 31:
            return {"CH", "Bank"};
        default:
            return {};
    }
}

QStringList GetRadioMemoryItems() {
    QStringList items;
    for (int i = 0; i < kRadioListSize; ++i) {
        // Only a UseFlag of exactly 1 counts. With entries 0 and 3 in use the items are "0" and
        // "3", so position 1 is channel 3, and RadioMemoryCHByText is needed to get from the text
        // back to the channel.
        if (CurData.RadioList[static_cast<std::size_t>(i)].UseFlag != 1) continue;
        items.append(i == kRadioVFOEntry ? QStringLiteral("VFO") : QString::number(i));
    }
    return items;
}

QStringList GetAMMemoryItems() {
    QStringList items;
    // The loop ends one short of the array size, so the last AM entry is never listed.
    for (int k = 0; k < kAMListSize - 1; ++k) {
        if (!CutStrByNull(CurData.AMList[static_cast<std::size_t>(k)]).isEmpty())
            items.append(QString::number(k));
    }
    if (items.isEmpty()) items.append(QStringLiteral("0"));
    return items;
}

int16_t RadioMemoryCHByText(const QString& text) {
    // Tested before the conversion, because "VFO" is not a number and would otherwise give the
    // fallback 0, which is a real entry.
    if (text == QLatin1String("VFO")) return kRadioVFOEntry;
    return static_cast<int16_t>(GetLongByText(text, 0));
}

QStringList GetOptionCHList(int workModePos, int bankPos) {
    if (workModePos == 0) {
        return ChannelNameTexts(GetTableChannels([](int16_t n) { return n <= kHighestCHModeChannel; }));
    }
    // Banks count from 1 and list positions from 0: position 2 asks for bank 3.
    const int16_t bank = static_cast<int16_t>(bankPos + 1);
    return ChannelNameTexts(GetTableChannels([&](int16_t n) {
        // The test for position 9 comes first, so the bank table is not asked for a bank 10. The
        // channel limit applies in both cases.
        return n <= kMemoryChannels && (bankPos == kBankListAll || GetBankPos(n, bank) > 0);
    }));
}

OptionModelView GetOptionModelView(const QString& modelCode) {
    OptionModelView view;
    view.pf1Items = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
    // Cut at the NUL first, since the code is compared for exact equality below.
    const QString model = CutStrByNull(modelCode);
    if (model == QLatin1String("OrviUSA") || model == QLatin1String("OrviUSC")) {
        view.receiverExtras = false;
        view.subVolume = model == QLatin1String("OrviUSC");
        // ALARM takes the place of FHSS, so position 3 means another function on these two models;
        // the model below has ALARM at position 5 and keeps FHSS.
        view.pf1Items[3] = QStringLiteral("ALARM");
    } else if (model == QLatin1String("OrviUSD")) {
        view.pf1Items.append(QStringLiteral("ALARM"));
    }
    return view;
}

PowerOnBoxTexts PowerOnBoxesOf(const FixedText<12>& text) {
    // Padding and truncating to twelve characters keeps the indexing below in range for a text of
    // any length, an empty one included.
    const QString shown = RecordText(text).leftJustified(kPowerOnBoxes, u' ', true);
    PowerOnBoxTexts boxes;
    for (int j = 0; j < kPowerOnBoxes; ++j) {
        if (shown[j] != u' ') boxes[static_cast<std::size_t>(j)] = shown[j];
    }
    return boxes;
}

namespace {
// An empty box has to count as a blank, or later characters would move left: A in box 0 and B in
// box 2 must begin the text as "A B", not "AB". Whatever follows a NUL is dropped.
QString Joined(const PowerOnBoxTexts& boxes) {
    QString joined;
    for (const QString& box : boxes) joined += box.isEmpty() ? QStringLiteral(" ") : box;
    return CutStrByNull(joined);
}
}  // namespace

FixedText<12> PowerOnTextOf(const PowerOnBoxTexts& boxes) {
    FixedText<12> text;
    SetRecordText(text, Joined(boxes));
    return text;
}

FixedText<12> PowerOnTextOf(const PowerOnBoxTexts& boxes, const FixedText<12>& stored) {
    // The call with one argument reaches the overload above, which encodes the boxes afresh.
    return KeepsRecordBytes(stored, RecordText(stored), Joined(boxes)) ? stored : PowerOnTextOf(boxes);
}

bool PowerOnBoxesFit(const PowerOnBoxTexts& boxes) {
    // Bytes are counted, not boxes: seven Chinese characters fill seven boxes but need fourteen
    // bytes.
    return RecordTextBytes(Joined(boxes)) <= static_cast<int>(FixedText<12>::size());
}

QString NormaliseReceiverFre(int box, const QString& text) {
    const bool sw = box == kSWFreBox;
    const std::optional<double> value = NumericValue(text);
    if (!value) return sw ? QStringLiteral("18.0000") : QStringLiteral("1.2000");
    // A number out of range moves to the nearest limit: "30" becomes "21.8500" in the SW box and
    // "1.7100" in the other.
    const double v = sw ? std::clamp(*value, 2.3, 21.85) : std::clamp(*value, 0.52, 1.71);
    return FormatNumber(v, "#0.0000");
}

QString ReceiverFreBoxText(const FixedText<8>& stored) {
    // Nothing is clamped here, unlike in NormaliseReceiverFre, so a stored number out of range is
    // shown as it is.
    const std::optional<double> value = NumericValue(CutStrByNull(stored));
    return value ? FormatNumber(*value, "#0.0000") : QString();
}
