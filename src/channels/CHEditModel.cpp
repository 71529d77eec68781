/*
 * Carries a channel record into a dialog's controls, keeps the controls consistent while the user
 * edits, and writes them back on OK. Load fills the lists and shows working copies of the record
 * and the bank table; the channel table and CurData.BankData are written from CommandOK_Click.
 * SelectCombo1, SetCheck4, SetRxText and SetBankTick run the matching handler when a value really
 * changes, while Select changes a list silently. A list that cannot show its stored value is
 * marked as a fallback, so that OK can write the old value back unless the user chose something
 * else.
 */
#include "channels/CHEditModel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "channels/ModBatch.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ModelNames.h"
#include "datamodel/ToneTables.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"

namespace {

// Combo1
constexpr int kStep = 0;
constexpr int kBandwidth = 1;
constexpr int kPower = 2;
constexpr int kRelation = 3;
constexpr int kSignal = 4;
constexpr int kDeType = 5;
constexpr int kScramble = 6;
constexpr int kDTMFPttID = 7;
constexpr int kTone5PttID = 8;
constexpr int kSqlMode = 9;
constexpr int kEnType = 10;
constexpr int kSqlModes = 11;
constexpr int kAddDisplay = 12;
constexpr int kBusyLock = 13;
constexpr int kStandby = 14;
constexpr int kSqlLevel = 15;
constexpr int kTone2Dec = 16;
// Combo3
constexpr int kDeCTCSS = 0;
constexpr int kEnCTCSS = 1;
constexpr int kDeDCS = 2;
constexpr int kEnDCS = 3;
// Text1
constexpr int kRx = 0;
constexpr int kOffset = 1;
constexpr int kNameFirst = 2;
constexpr int kNameLength = 6;
constexpr int kTx = 10;

constexpr int16_t kVFO1 = 205;
constexpr int16_t kVFO2 = 206;
constexpr int16_t kLastWithPttIDCode = 203;
constexpr int kNoSignalling = 1206;

// The signalling names of Combo1(4) after its first item, in OptSig order 1..4.
const std::array<QString, 4>& SignalNames() {
    static const std::array<QString, 4> names{QStringLiteral("DTMF"), QStringLiteral("2Tone"),
                                              QStringLiteral("5Tone"), QStringLiteral("MSK")};
    return names;
}

QStringList LangTexts(std::initializer_list<int> keys) {
    QStringList texts;
    for (int k : keys) texts << GetLangText(k);
    return texts;
}

// The position showing a stored value that selects its item directly: the value, or none.
int ValueOrNone(int v, const CHList& l) { return v >= 0 && v < l.items.size() ? v : -1; }
// The item by position: the value, or the first item; none for an empty list.
int ByPosition(int v, const CHList& l) {
    if (l.items.isEmpty()) return -1;
    return v >= 0 && v < l.items.size() ? v : 0;
}
// The item by text: the first item equal to the text, or the first item; none for an empty list.
int ByText(const QString& text, const CHList& l) {
    if (l.items.isEmpty()) return -1;
    return std::max(l.Find(text), 0);
}

// A stored flag of any non-zero value becomes 1, and 1 is what OK writes back for it.
int16_t Ticked(int16_t field) { return field != 0 ? 1 : 0; }

// True while the list still shows the fallback the load gave it for an out-of-range stored value.
bool KeepsStored(const CHList& l) {
    // The text is compared as well as the position, because ReShowSquelchModeList rebuilds its
    // list and the same position may then hold another mode. A user who goes to another item and
    // back to the fallback item counts as not having chosen.
    return l.fallback && l.index == l.fallbackIndex && l.Text() == l.fallbackText;
}

// The field from a list read by position: the stored value while the list keeps it, else the
// chosen position (0 when none).
int16_t Position(const CHList& l, int16_t stored) {
    // A stored Step of 12 has no item among the nine, so nothing is selected and 12 is written
    // back; after choosing "25K" the result is 6.
    return KeepsStored(l) ? stored : static_cast<int16_t>(std::max(l.index, 0));
}

}  // namespace

// ---- Pieces of the rules -------------------------------------------------------------------

std::vector<int> SqlModesOffered(bool tone, bool signalling) {
    // Mode 0 is offered in each case, mode 1 needs a tone, mode 2 a signalling, and modes 3 and 4
    // need both.
    if (tone && signalling) return {0, 1, 2, 3, 4};
    if (tone) return {0, 1};
    if (signalling) return {0, 2};
    return {0};
}

QString TxShowText(const QString& rx, const QString& offset, int direction) {
    if (rx.isEmpty()) return QString();
    // Direction 1 subtracts the offset and 2 adds it; with any other direction, -1 included, the
    // transmit frequency equals the receive frequency. For 438.5, offset 5 and direction 1 the
    // result is 433.5.
    double tx = CDblOr(rx, 0);
    if (!offset.isEmpty() && direction == 1) tx -= CDblOr(offset, 0);
    if (!offset.isEmpty() && direction == 2) tx += CDblOr(offset, 0);
    return FormatNumber(tx, "#.00000");
}

// The list has no item for the value 3, so higher values sit one position lower: 4 gives 3 and 10
// gives 9, the last item. An 11 gives 10, which the caller finds out of range.
int AddDisplayPosition(int16_t value) {
    if (value >= 0 && value <= 2) return value;
    if (value >= 4) return value - 1;
    return -1;
}

// Undoes AddDisplayPosition: position 2 stays 2, position 3 becomes 4, so 3 is not produced.
int16_t AddDisplayValue(int position) {
    return static_cast<int16_t>(position <= 2 ? position : position + 1);
}

QString PadPttIDCode(const QString& code) {
    // "12" becomes "12000"; a code of five or more characters is returned as it is.
    QString padded = code;
    while (padded.size() < 5) padded += QLatin1Char('0');
    return padded;
}

// ---- The dialog's controls ---------------------------------------------------------------------

CHEditModel::CHEditModel() {
    // Controls hidden by the dialog's design: filled and read, never shown.
    for (int i : {kRelation, kScramble, kSqlModes, kAddDisplay, kStandby}) Combo1[i].visible = false;
    for (int i : {kOffset, 8, 9}) Text1[i].visible = false;
    Combo2.visible = false;
    Check3.visible = false;
    Check5.visible = false;
    Check7.visible = false;
    Text2.visible = false;
}

bool CHEditModel::Load(int16_t chNo) {
    chNo_ = chNo;
    for (int k = kNameFirst; k < kNameFirst + kNameLength; ++k) Text1[k].visible = chNo < kVFO1;
    ListBank.visible = chNo >= 1 && chNo <= kMemoryChannels;
    // The lists must be filled before LoadEditData, which shows a stored value by looking for its
    // item. They are filled even when there is no channel and the result is false.
    InitComboList();
    if (!HasChannel()) return false;
    LoadEditData();
    return true;
}

void CHEditModel::InitComboList() {
    Combo1[kDeType].items =
        QStringList{GetLangText(kNoSignalling), QStringLiteral("CTCSS"), QStringLiteral("DCS")};
    Combo1[kEnType].items = Combo1[kDeType].items;
    Combo1[kScramble].items = LangTexts({1755, 1756});
    QStringList codes;
    codes.reserve(512);
    // The position is the code's numeric value and the text its octal form, so the record can
    // store the position directly: position 19 stands for octal 23.
    for (int c = 0; c < 512; ++c) codes << GetOctText(static_cast<int16_t>(c), 3);
    Combo3[kDeDCS].items = codes;
    Combo3[kEnDCS].items = codes;
    QStringList tones(CTCSSToneTexts().begin(), CTCSSToneTexts().end());
    // This item follows the table's tones, so a stored tone number equal to the size of the table
    // selects it.
    tones << GetLangText(4031);
    Combo3[kDeCTCSS].items = tones;
    Combo3[kEnCTCSS].items = tones;

    Combo1[kStep].items = QStringList{"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    Combo1[kBandwidth].items = QStringList{"25KHz", "12.5KHz"};
    Combo1[kPower].items = LangTexts({1204, 1205});
    Combo2.items = QStringList{GetLangText(1210), QStringLiteral("-"), QStringLiteral("+")};
    QStringList signalling{GetLangText(kNoSignalling)};
    for (int k = 0; k < 3; ++k) signalling << SignalNames()[k];
    // On other models a stored signalling 4 finds no item, and ShowEditData treats it as a
    // fallback.
    if (ModelHasAMAndMSK(ModelCode)) signalling << SignalNames()[3];
    Combo1[kSignal].items = signalling;
    Combo1[kDTMFPttID].items = LangTexts({1755, 1765, 1766, 1767});
    Combo1[kTone5PttID].items = Combo1[kDTMFPttID].items;
    Combo1[kSqlModes].items = LangTexts({1784, 1785, 1786, 1787, 1788});
    Combo1[kSqlMode].items = Combo1[kSqlModes].items;
    Combo1[kAddDisplay].items = LangTexts({1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220});
    Combo1[kBusyLock].items =
        QStringList{GetLangText(1755), QStringLiteral("Repeater"), QStringLiteral("Busy")};
    QStringList levels;
    for (int k = 0; k <= 9; ++k) levels << QString::number(k);
    Combo1[kSqlLevel].items = levels;
    Combo1[kTone2Dec].items = GetSignalEntryTexts(SignalList::Tone2Decode);

    QStringList memories;
    for (int k = 1; k <= 16; ++k) memories << QStringLiteral("M%1").arg(k);
    Combo4[0].items = memories;
    Combo4[1].items = GetSignalEntryTexts(SignalList::Tone2Code);
    Combo4[2].items = GetSignalEntryTexts(SignalList::Tone5Code);
    Combo4[3].items = GetSignalEntryTexts(SignalList::MSKEntry);

    // Set directly, so that no handler runs while the dialog is being filled. Starting from -1
    // also makes the first real selection in ShowEditData count as a change, which Combo1_Click
    // needs to run.
    for (CHList& l : Combo1) l.index = -1;
    for (CHList& l : Combo3) l.index = -1;
    for (CHList& l : Combo4) l.index = -1;
    Combo2.index = -1;
}

void CHEditModel::LoadEditData() {
    // Editing works on this copy, so closing the dialog without OK leaves CurData.BankData as it
    // was.
    EditBankData = CurData.BankData;
    const int16_t i = GetCHIndexByNum(chNo_);
    if (i >= 0) {
        EditFreData = UFreData[i];
    } else {
        // A number without a record is shown from a new one; the channel table gets its entry
        // later, in AddNewUFreData.
        EditFreData = NewFreDataRecord(chNo_);
        AddToBankTable(EditBankData, chNo_, 0);
    }
    ShowEditData();
}

// Notes just the list. Its position and text are recorded at the end of ShowEditData, because
// handlers may still move the selection during the load.
void CHEditModel::MarkFallback(CHList& list) { fallbacks_.push_back(&list); }

void CHEditModel::ShowEditData() {
    // Marks of an earlier load must go first; otherwise KeepsStored could hold on to a value the
    // present record does not call for.
    for (CHList* l : fallbacks_) l->fallback = false;
    fallbacks_.clear();
    FreData& r = EditFreData;
    // Both helpers mark a value out of range, but byValue then selects nothing while byPosition
    // selects the first item.
    const auto byValue = [this](int i, int v) {
        const int p = ValueOrNone(v, Combo1[i]);
        if (p < 0) MarkFallback(Combo1[i]);
        SelectCombo1(i, p);
    };
    const auto byPosition = [this](int i, int v) {
        if (ValueOrNone(v, Combo1[i]) < 0) MarkFallback(Combo1[i]);
        SelectCombo1(i, ByPosition(v, Combo1[i]));
    };

    for (CHList& l : Combo3) l.visible = false;
    for (CHList& l : Combo4) l.visible = false;
    Check2[0].visible = false;
    Check2[1].visible = false;
    Check3.visible = false;

    SetRxText(GetFreShowByData(r.FreRx));
    const int direction = ValueOrNone(r.OffsetDir, Combo2);
    if (direction < 0) MarkFallback(Combo2);
    Select(Combo2, direction);
    Text1[kOffset].text = GetOffsetShowByData(r.FreOffset);
    Text1[kTx].text = TxShowText(Text1[kRx].text, Text1[kOffset].text, Combo2.index);

    // While this is set, ListBank_ItemCheck returns at once, so memberships already in the table
    // are shown without being tested by CanAddToBankTable.
    IsShowBankList = true;
    if (chNo_ <= kMemoryChannels)
        for (int b = 0; b < kBankCount; ++b)
            SetBankTick(b, IsInBankTable(EditBankData, chNo_, static_cast<int16_t>(b + 1)));
    IsShowBankList = false;

    // The name is kept in the system's code page (a Chinese character takes two of its six
    // bytes): each box shows one character of it.
    loadedName_ = RecordText(r.CHName);
    loadedNameBytes_ = r.CHName;
    for (int k = 0; k < kNameLength; ++k) Text1[kNameFirst + k].text = loadedName_.mid(k, 1);

    byValue(kStep, r.Step);
    byPosition(kBandwidth, r.WN);
    // The mark has to be set before the next line turns the value into 0, which is in range. That
    // reset touches the working copy alone: ModifyUFreData starts from the channel table, so a
    // stored power of 5 survives an untouched list.
    if (ValueOrNone(r.Power, Combo1[kPower]) < 0) MarkFallback(Combo1[kPower]);
    if (r.Power > 1) r.Power = 0;
    SelectCombo1(kPower, ByPosition(r.Power, Combo1[kPower]));
    Combo1[kTone2Dec].enabled = false;

    // The item is found by name, since the list may lack a signalling that the record holds.
    const bool signalShown =
        r.OptSig >= 1 && r.OptSig <= 4 && Combo1[kSignal].Find(SignalNames()[r.OptSig - 1]) >= 0;
    if (r.OptSig != 0 && !signalShown) MarkFallback(Combo1[kSignal]);
    SelectCombo1(kSignal, signalShown ? Combo1[kSignal].Find(SignalNames()[r.OptSig - 1]) : 0);

    byValue(kDeType, r.De_CTC_Type);
    byValue(kEnType, r.En_CTC_Type);
    byPosition(kScramble, r.Scramble);
    byValue(kDTMFPttID, r.DTMFPttID);
    byValue(kTone5PttID, r.Tone5PttID);

    const bool modeInRange = r.SqlMode >= 0 && r.SqlMode < Combo1[kSqlModes].items.size();
    if (!modeInRange) MarkFallback(Combo1[kSqlMode]);
    // The mode is carried as text because the visible list holds only the modes on offer. With a
    // signalling and no tone it holds modes 0 and 2, so mode 2 sits at position 1.
    const QString mode = modeInRange ? Combo1[kSqlModes].items[r.SqlMode] : QString();
    SelectCombo1(kSqlMode, ByText(mode, Combo1[kSqlMode]));

    const int display = AddDisplayPosition(r.AddDisplay);
    byPosition(kAddDisplay, display);
    byPosition(kBusyLock, r.BusyLock);
    byPosition(kSqlLevel, r.SqlLevel);
    // The record counts from 0 and the texts from 1: a stored 4 looks for "5", and
    // ControlsToRecord takes the 1 off again.
    const QString decode = QString::number(r.Tone2DecNo + 1);
    if (Combo1[kTone2Dec].Find(decode) < 0) MarkFallback(Combo1[kTone2Dec]);
    SelectCombo1(kTone2Dec, ByText(decode, Combo1[kTone2Dec]));

    Check1.value = Ticked(r.TxForbid);
    SetCheck4(0, Ticked(r.Reverse));
    SetCheck4(1, Ticked(r.TalkAround));
    ReShowSquelchModeList();
    // The list above was built before the reverse switch was set; the stored mode comes back when
    // the channel's own switches offer it.
    if (modeInRange) {
        const int offered = Combo1[kSqlMode].Find(mode);
        if (offered >= 0) SelectCombo1(kSqlMode, offered);
    }

    Check5.value = Ticked(r.Compander);
    Check6.value = Ticked(r.ScanSkip);
    Check7.value = Ticked(r.PttIDDecode);
    Text2.text = CutStrByNull(r.PttIDCode);

    // These two calls must follow the selection of the signalling and the tone types. Combo1_Click
    // then put the code and tone lists on their first item, and the stored entries replace that
    // here.
    ShowCodeList(GetSignalTypeByName(Combo1[kSignal].Text()));
    ShowTones(r);
    Text3.text = FormatNumber(r.CustomCTCSS / 10.0, "#.0");

    // The record's own text decides here, not the handler of the receive box, which does not run
    // when the box already held the same text. It comes after the tone and code lists were shown
    // because EnableEditing skips hidden ones.
    const QString rx = CutStrByNull(r.FreRx).trimmed();
    if (!rx.isEmpty() && rx != QLatin1String("FFFFFFFFF"))
        SetCtrlEnabled();
    else
        SetCtrlDisabled();

    // The selections are final now, so the position and text taken here are the ones KeepsStored
    // compares with on OK.
    for (CHList* l : fallbacks_) {
        l->fallback = true;
        l->fallbackIndex = l->index;
        l->fallbackText = l->Text();
    }
    // FrequenciesToRecord compares with these two texts to tell whether the user changed a
    // frequency.
    loadedRx_ = Text1[kRx].text;
    loadedTx_ = Text1[kTx].text;
}

// The DTMF entry is selected by position, the other three by the number in the item's text; a
// number not found shows the first item as a fallback. Check3 is loaded for types 1 and 3 and
// otherwise keeps its value.
void CHEditModel::ShowCodeList(int16_t optSig) {
    const FreData& r = EditFreData;
    const auto byNumber = [this](int list, int16_t number) {
        CHList& l = Combo4[list];
        l.visible = true;
        const QString text = QString::number(number);
        if (l.Find(text) < 0) MarkFallback(l);
        Select(l, ByText(text, l));
    };
    switch (optSig) {
        case 1: {
            Combo4[0].visible = true;
            const int p = ValueOrNone(r.DTMFNo, Combo4[0]);
            if (p < 0) MarkFallback(Combo4[0]);
            Select(Combo4[0], p);
            Check3.value = Ticked(r.PttID);
            break;
        }
        case 2:
            byNumber(1, r.Tone2No);
            break;
        case 3:
            byNumber(2, r.Tone5No);
            Check3.value = Ticked(r.PttID);
            break;
        case 4:
            byNumber(3, r.MSKNo);
            break;
        default:
            break;
    }
}

// The stored number is the position in the list. Types other than 1 and 2 show no list here, and
// the inversion tick is loaded only along with a DCS code.
void CHEditModel::ShowTones(const FreData& r) {
    const auto show = [this](CHList& l, int v) {
        l.visible = true;
        const int p = ValueOrNone(v, l);
        if (p < 0) MarkFallback(l);
        Select(l, p);
    };
    if (r.De_CTC_Type == 1) show(Combo3[kDeCTCSS], r.De_CTCSS);
    if (r.De_CTC_Type == 2) {
        show(Combo3[kDeDCS], r.De_CDCSS);
        Check2[0].visible = true;
        Check2[0].value = Ticked(r.De_CDCSS_Inv);
    }
    if (r.En_CTC_Type == 1) show(Combo3[kEnCTCSS], r.En_CTCSS);
    if (r.En_CTC_Type == 2) {
        show(Combo3[kEnDCS], r.En_CDCSS);
        Check2[1].visible = true;
        Check2[1].value = Ticked(r.En_CDCSS_Inv);
    }
}

// ---- Rules ---------------------------------------------------------------------------------

void CHEditModel::Select(CHList& list, int position) {
    // Runs no handler; a position outside the list clears the selection.
    list.index = position >= 0 && position < list.items.size() ? position : -1;
}

void CHEditModel::SelectCombo1(int index, int position) {
    if (index < 0 || index >= static_cast<int>(Combo1.size())) return;
    const int before = Combo1[index].index;
    Select(Combo1[index], position);
    // The comparison ends the chains between handlers: choosing an item in one PTT ID list sets
    // the other to 0, whose own click then finds position 0 and changes nothing more.
    if (Combo1[index].index != before) Combo1_Click(index);
}

void CHEditModel::SetCheck4(int index, int16_t value) {
    if (index < 0 || index > 1 || Check4[index].value == value) return;
    // The value is stored before the handler runs, because Check4_Click reads it.
    Check4[index].value = value;
    Check4_Click(index);
}

void CHEditModel::SetRxText(const QString& text) {
    // With the same text nothing happens, not even the enabling in Text1_Change.
    if (Text1[kRx].text == text) return;
    Text1[kRx].text = text;
    Text1_Change(kRx);
}

void CHEditModel::SetBankTick(int item, bool ticked) {
    if (item < 0 || item >= kBankCount) return;
    const int16_t value = ticked ? 1 : 0;
    if (ListBank.ticks[item] == value) return;
    ListBank.ticks[item] = value;
    ListBank_ItemCheck(item);
}

void CHEditModel::SetCodeListsHidden() {
    for (CHList& l : Combo4) l.visible = false;
    Check3.visible = false;
}

void CHEditModel::Combo1_Click(int index) {
    const int p = Combo1[index].index;
    switch (index) {
        case kSignal: {
            SetCodeListsHidden();
            Combo1[kTone2Dec].enabled = false;
            const int16_t type = GetSignalTypeByName(Combo1[kSignal].Text());
            if (type == 2) Combo1[kTone2Dec].enabled = true;
            if (type >= 1 && type <= 4) {
                CHList& codes = Combo4[type - 1];
                codes.visible = true;
                codes.enabled = true;
                // A newly chosen signalling starts at the first entry of its code list; type 1
                // uses Combo4[0] and type 4 uses Combo4[3].
                Select(codes, codes.items.isEmpty() ? -1 : 0);
            }
            ReShowSquelchModeList();
            break;
        }
        case kDeType:
            Combo3[kDeCTCSS].visible = false;
            Combo3[kDeDCS].visible = false;
            Check2[0].visible = false;
            // The new position is already in Combo1[kDeType], so the modes on offer follow it.
            ReShowSquelchModeList();
            if (p == 1) {
                Combo3[kDeCTCSS].visible = true;
                Select(Combo3[kDeCTCSS], 0);
            } else if (p == 2) {
                Combo3[kDeDCS].visible = true;
                Select(Combo3[kDeDCS], 0);
                // The whole control is replaced by a default one, so the inversion tick and the
                // hidden state of the former choice do not carry over to the new code.
                Check2[0] = CHCheck{};
            }
            break;
        case kEnType:
            ReShowSquelchModeList();
            Combo3[kEnCTCSS].visible = false;
            Combo3[kEnDCS].visible = false;
            Check2[1].visible = false;
            if (p == 1) {
                Combo3[kEnCTCSS].visible = true;
                Select(Combo3[kEnCTCSS], 0);
            } else if (p == 2) {
                Combo3[kEnDCS].visible = true;
                Select(Combo3[kEnDCS], 0);
                Check2[1] = CHCheck{};
            }
            break;
        case kDTMFPttID:
            // The two PTT ID lists exclude each other: an item past the first in one sends the
            // other back to its first item.
            if (p >= 1) SelectCombo1(kTone5PttID, 0);
            break;
        case kTone5PttID:
            if (p >= 1) SelectCombo1(kDTMFPttID, 0);
            break;
        default:
            break;
    }
}

void CHEditModel::Check4_Click(int index) {
    // The two switches exclude each other. Ticking one clears the other, and the nested call
    // arrives with value 0 and so goes no further back. The modes are rebuilt afterwards because
    // Check4[0] decides which tone type counts.
    if (Check4[index].value != 0) SetCheck4(1 - index, 0);
    ReShowSquelchModeList();
}

void CHEditModel::Text1_Change(int index) {
    if (index != kRx) return;
    // Only emptiness matters while typing; whether the text is a number is tested on OK.
    if (Text1[kRx].text.isEmpty())
        SetCtrlDisabled();
    else
        SetCtrlEnabled();
}

void CHEditModel::ListBank_ItemCheck(int item) {
    if (IsShowBankList) return;
    // The tick is taken back when the bank cannot take the channel; the nested call sees an
    // unticked item and stops. EditBankData is not changed here, since the ticks are handed to
    // SaveBankByTicks on OK.
    if (ListBank.ticks[item] != 0 && !CanAddToBankTable(EditBankData, chNo_, static_cast<int16_t>(item + 1)))
        SetBankTick(item, false);
}

// Rebuilds the visible mode list from the tone and signalling choices. The current mode is first
// remembered in the hidden full list, then looked up by text in the new one. If mode 3 was
// selected and the signalling is removed, modes 0 and 1 remain, the text is not found, and the
// first item is selected.
void CHEditModel::ReShowSquelchModeList() {
    CHList& shown = Combo1[kSqlMode];
    CHList& all = Combo1[kSqlModes];
    SelectCombo1(kSqlModes, shown.index >= 0 ? ByText(shown.Text(), all) : 0);
    shown.items = QStringList{all.items.value(0)};
    // The old position would point at a different mode in the new list.
    shown.index = -1;
    // With the reverse switch on, the encode type counts as the tone, otherwise the decode type.
    // Position 0 means no tone; -1, as during a load, counts as one.
    const int tonePosition = Check4[0].value == 1 ? Combo1[kEnType].index : Combo1[kDeType].index;
    for (int m : SqlModesOffered(tonePosition != 0, Combo1[kSignal].index > 0))
        if (m > 0) shown.items << all.items.value(m);
    SelectCombo1(kSqlMode, ByText(all.Text(), shown));
}

namespace {

// The enabling both ways share: the editing controls, and the tone and code lists while shown.
template <class Model>
void EnableEditing(Model& m, bool on) {
    // Box 0, the receive frequency, is left out: it must stay usable while the others are off,
    // because typing a frequency there is what turns them on again.
    for (int k = 1; k <= 8; ++k) m.Text1[k].enabled = on;
    m.Text1[kTx].enabled = on;
    for (int k = 0; k <= 10; ++k) m.Combo1[k].enabled = on;
    for (int k : {kAddDisplay, kBusyLock, kSqlLevel}) m.Combo1[k].enabled = on;
    for (CHCheck* c : {&m.Check1, &m.Check4[0], &m.Check4[1], &m.Check5, &m.Check6}) c->enabled = on;
    m.Combo2.enabled = on;
    // Hidden lists keep their enabled state, so this must run again after the lists shown have
    // changed.
    for (CHList& l : m.Combo3)
        if (l.visible) l.enabled = on;
    for (CHList& l : m.Combo4)
        if (l.visible) l.enabled = on;
    for (CHCheck* c : {&m.Check2[0], &m.Check2[1], &m.Check3})
        if (c->visible) c->enabled = on;
    m.Text3.enabled = on;
    m.ListBank.enabled = on;
}

}  // namespace

void CHEditModel::SetCtrlDisabled() {
    EnableEditing(*this, false);
    // These three are not part of EnableEditing because turning them on depends on the signalling
    // or the channel number.
    Combo1[kTone2Dec].enabled = false;
    Text2.enabled = false;
    Check7.enabled = false;
}

void CHEditModel::SetCtrlEnabled() {
    EnableEditing(*this, true);
    Combo1[kTone2Dec].enabled = Combo1[kSignal].Text() == SignalNames()[1];
    const bool pttIDCode = chNo_ <= kLastWithPttIDCode;
    Text2.enabled = pttIDCode;
    Check7.enabled = pttIDCode;
    Text1[kRx].enabled = true;
}

void CHEditModel::Text3_LostFocus() { Text3.text = GetCTCSSShowText(Text3.text); }

// ---- OK ------------------------------------------------------------------------------------------

CHEditOutcome CHEditModel::CommandOK_Click() {
    // Done before the checks below, so the box shows the padded code even when the dialog stays
    // open.
    Text2.text = PadPttIDCode(Text2.text);
    if (!HasChannel()) return CHEditOutcome::Close;
    const QString rx = Text1[kRx].text.trimmed();
    if (rx.isEmpty()) {
        // Tested ahead of the general refusal, so that this channel gets its own message.
        if (chNo_ == kVFO2) {
            MsgBox(QStringLiteral("VFO can't be null!"), vbOKOnly);
            return CHEditOutcome::StayOpen;
        }
        if (chNo_ > kMemoryChannels) {
            // A special channel keeps its frequency: the user hears of it instead of losing the
            // other edits.
            FreWarning();
            return CHEditOutcome::StayOpen;
        }
        if (IsCHNumExist(chNo_)) {
            // The bank copy goes in before DeleteCHData; assigned afterwards, it would overwrite
            // what that call may change in the bank table. The ticks are not applied on this path.
            CurData.BankData = EditBankData;
            DeleteCHData(chNo_);
        }
    } else if (!IsNumeric(rx)) {
        // A slip of the keys ("438.5.2", ".") is no order to delete the channel.
        FreWarning();
        return CHEditOutcome::StayOpen;
    } else {
        // Must come before SaveBankByTicks, which would otherwise have its work on the bank table
        // overwritten by the copy.
        CurData.BankData = EditBankData;
        int16_t n = chNo_;
        if (IsCHNumExist(n))
            ModifyUFreData(n);
        else
            AddNewUFreData(n);
        SaveBankByTicks(chNo_, ListBank.ticks);
    }
    ReCheckWorkCHNum();
    return CHEditOutcome::Close;
}

void CHEditModel::ModifyUFreData(int16_t& rID) {
    const int16_t i = GetCHIndexByNum(rID);
    if (i < 0) {
        MsgBox(QStringLiteral("No Find Data!"), vbOKOnly);
        return;
    }
    // Starts from the channel table and not from EditFreData, so that fields without a control and
    // values kept as fallbacks stay as they were stored.
    FreData r = UFreData[i];
    ControlsToRecord(r);
    UFreData[i] = r;
}

void CHEditModel::AddNewUFreData(int16_t& rID) {
    // CHCount is the index of the new record, so it must lie inside the table; with a full table
    // no record is added.
    if (CurData.CHCount < 0 || CurData.CHCount >= kChannelSlots) return;
    FreData r{};
    r.CHNo = rID;
    ControlsToRecord(r);
    // Set for new records only: ModifyUFreData leaves PttID as stored.
    r.PttID = Check3.value;
    UFreData[CurData.CHCount] = r;
    ++CurData.CHCount;
}

void CHEditModel::ControlsToRecord(FreData& r) {
    r.UseFlag = 1;
    r.ScanSkip = Check6.value;
    // The step comes before the frequencies, because FrequenciesToRecord checks them against
    // r.Step.
    r.Step = Position(Combo1[kStep], r.Step);
    FrequenciesToRecord(r);

    QString name;
    for (int k = 0; k < kNameLength; ++k) {
        const QString c = Text1[kNameFirst + k].text.left(1);
        // An empty box counts as a blank, so later characters keep their places: "A", nothing, "B"
        // gives "A B".
        name += c.isEmpty() ? QStringLiteral(" ") : c;
    }
    // An untouched name whose bytes are not all plain ASCII keeps them (so bytes that the code page
    // cannot show as they are, such as a broken two-byte character, survive); any other is stored
    // in the code page it is shown in, blank padded.
    if (KeepsRecordBytes(loadedNameBytes_, loadedName_, CutStrByNull(name)))
        r.CHName = loadedNameBytes_;
    else
        SetRecordText(r.CHName, name);

    r.TxForbid = Check1.value;
    r.Reverse = Check4[0].value;
    r.WN = Position(Combo1[kBandwidth], r.WN);
    r.En_CDCSS_Inv = Check2[1].value;
    r.Power = Position(Combo1[kPower], r.Power);
    r.TalkAround = Check4[1].value;
    r.De_CDCSS_Inv = Check2[0].value;
    r.Compander = Check5.value;
    r.En_CTC_Type = Position(Combo1[kEnType], r.En_CTC_Type);
    r.De_CTC_Type = Position(Combo1[kDeType], r.De_CTC_Type);
    // The four tone fields are written whatever the tone type is; a list with no selection and no
    // fallback writes 0.
    r.En_CTCSS = Position(Combo3[kEnCTCSS], r.En_CTCSS);
    r.De_CTCSS = Position(Combo3[kDeCTCSS], r.De_CTCSS);
    r.En_CDCSS = Position(Combo3[kEnDCS], r.En_CDCSS);
    r.De_CDCSS = Position(Combo3[kDeDCS], r.De_CDCSS);
    // A signalling the list could not show keeps its entry numbers with it.
    const bool signalKept = KeepsStored(Combo1[kSignal]);
    if (!signalKept) r.OptSig = GetSignalTypeByName(Combo1[kSignal].Text());
    const auto entry = [signalKept](const CHList& l, int16_t stored) {
        // The number comes from the item's text and not from its position, matching the way
        // ShowCodeList finds it.
        return signalKept || KeepsStored(l) ? stored : GetNumByText(l.Text(), 0, QString());
    };
    r.Tone2No = entry(Combo4[1], r.Tone2No);
    r.Tone5No = entry(Combo4[2], r.Tone5No);
    r.MSKNo = entry(Combo4[3], r.MSKNo);
    r.Scramble = Position(Combo1[kScramble], r.Scramble);
    r.DTMFPttID = Position(Combo1[kDTMFPttID], r.DTMFPttID);
    r.Tone5PttID = Position(Combo1[kTone5PttID], r.Tone5PttID);
    if (!KeepsStored(Combo1[kSqlMode]))
        r.SqlMode = static_cast<int16_t>(std::max(Combo1[kSqlModes].Find(Combo1[kSqlMode].Text()), 0));

    // Repeated here so that the text is in its shown form even if Text3_LostFocus did not run
    // before OK.
    Text3.text = GetCTCSSShowText(Text3.text);
    // The field holds tenths, so 88.5 is stored as 885. Rounding to six decimals removes binary
    // remainders before the conversion, and 1511 is stored when ToInt16 gives no value.
    r.CustomCTCSS = ToInt16(RoundDecimal(CDblOr(Text3.text, 0) * 10, 6)).value_or(1511);

    if (!signalKept) r.DTMFNo = Position(Combo4[0], r.DTMFNo);
    if (!KeepsStored(Combo1[kAddDisplay]))
        r.AddDisplay = AddDisplayValue(std::max(Combo1[kAddDisplay].index, 0));
    r.BusyLock = Position(Combo1[kBusyLock], r.BusyLock);
    r.PttIDDecode = Check7.value;
    SetFixedText(r.PttIDCode, Text2.text);
    r.SqlLevel = Position(Combo1[kSqlLevel], r.SqlLevel);
    if (!KeepsStored(Combo1[kTone2Dec]))
        r.Tone2DecNo = static_cast<int16_t>(GetNumByText(Combo1[kTone2Dec].Text(), 1, QString()) - 1);
}

void CHEditModel::FrequenciesToRecord(FreData& r) {
    // Must be worked out before SetRxText below replaces the text that it compares. When it holds,
    // the stored direction and offset stay untouched, which preserves a direction the list could
    // not show.
    const bool offsetKept =
        KeepsStored(Combo2) && Text1[kRx].text == loadedRx_ && Text1[kTx].text == loadedTx_;
    const QString rx = CheckFreText(Text1[kRx].text, r.Step, 1);
    // The box takes the checked text, so the offset below is measured from the same frequency that
    // is stored.
    SetRxText(rx);
    SetFixedText(r.FreRx, GetFreData(rx));
    if (offsetKept) return;

    const QString tx = CheckFreTextCur(Text1[kTx].text, r.Step, 1);
    const double rv = CDblOr(rx, 0);
    const double tv = CDblOr(tx, 0);
    // The transmit frequency is stored as a direction and a distance: receive 438.5 and transmit
    // 433.5 give direction 1 and offset 5, equal frequencies give direction 0 and offset 0.
    Select(Combo2, rv == tv ? 0 : rv > tv ? 1 : 2);
    Text1[kOffset].text = FormatNumber(std::fabs(tv - rv), "0.00000");
    r.OffsetDir = static_cast<int16_t>(Combo2.index);
    SetFixedText(r.FreOffset, GetFreData(GetOffsetByTxFre(Text1[kOffset].text, rx, r.OffsetDir, r.Step, 1)));
}
