#pragma once

// The channel dialog without its widgets: what its controls hold, the rules by which they follow
// one another, loading a channel into them and storing them back on OK. The window FrmCHEdit
// mirrors these controls on screen, hands every change the user makes to the setters below (which
// raise the same rules as the classic controls' Click and Change events) and shows the result.
//
// The controls keep their classic names and indices:
// - Text1(0) receive frequency, Text1(1) offset (hidden), Text1(2)..Text1(7) the six characters of
//   the name, Text1(10) transmit frequency; Text2 PTT-ID code (hidden); Text3 custom tone in Hz;
// - Combo1(0) step, (1) bandwidth, (2) power, (4) signalling, (5) decode tone type, (6) scrambler
//   (hidden), (7) DTMF PTT-ID, (8) five-tone PTT-ID, (9) the squelch modes allowed now, (10) encode
//   tone type, (11) all five squelch modes (hidden), (12) additional display (hidden), (13) busy
//   lock, (15) squelch level, (16) two-tone decode entry; (3) and (14) are never filled;
// - Combo2 offset direction (hidden); Combo3(0)/(1) decode/encode CTCSS tone, Combo3(2)/(3)
//   decode/encode DCS code; Combo4(0) DTMF code, (1) two-tone call, (2) five-tone code, (3) MSK;
// - Check1 transmit inhibit, Check2(0)/(1) decode/encode DCS inverted, Check3 PTT ID (hidden),
//   Check4(0) reverse, Check4(1) talkaround, Check5 compander (hidden), Check6 scan skip, Check7
//   PTT-ID decode (hidden); ListBank the nine bank ticks.
//
// The working copies EditFreData and EditBankData are members: loading reads the masters and
// never writes them; only OK writes the channel table and the bank table.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "datamodel/ModDataDefine.h"

// A drop-down list: its items, the chosen position (-1 none), shown and enabled.
struct CHList {
    QStringList items;
    int index = -1;
    bool visible = true;
    bool enabled = true;

    // The chosen item; "" when none.
    QString Text() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
    // The first position of the text; -1 when no item equals it.
    int Find(const QString& text) const { return static_cast<int>(items.indexOf(text)); }

    // Set for a list the load gave a fallback for a stored value outside the list: what it showed
    // then. As long as it shows that, OK keeps the stored value.
    bool fallback = false;
    int fallbackIndex = -1;
    QString fallbackText;
};

struct CHCheck {
    int16_t value = 0;  // 0 clear, 1 ticked
    bool visible = true;
    bool enabled = true;
};

struct CHText {
    QString text;
    bool visible = true;
    bool enabled = true;
};

struct CHBankList {
    std::array<int16_t, kBankCount> ticks{};  // item b - 1: bank b
    bool visible = true;
    bool enabled = true;
};

// What OK left: the dialog closes, or stays open with the focus on the receive box.
enum class CHEditOutcome { Close, StayOpen };

class CHEditModel {
public:
    CHEditModel();
    CHEditModel(const CHEditModel&) = delete;
    CHEditModel& operator=(const CHEditModel&) = delete;

    // The lists, then the record of channel chNo. A number outside 1..206 is no channel: the lists
    // are filled and nothing is shown; the result is then false and OK stores nothing.
    bool Load(int16_t chNo);
    int16_t ChannelNo() const { return chNo_; }
    bool HasChannel() const { return chNo_ >= 1 && chNo_ <= kChannelSlots; }

    // Every value list, in the current language and for the current model and signalling tables.
    void InitComboList();
    // EditBankData := the bank table, EditFreData := the channel's record (a fresh record entered
    // in its default bank of EditBankData when the table has none), then ShowEditData.
    void LoadEditData();
    // EditFreData and the channel's banks into the controls, then the enabling.
    void ShowEditData();
    // Rebuilds Combo1(9) with the modes the tone that counts and the signalling allow, keeping the
    // shown mode when it is still offered.
    void ReShowSquelchModeList();
    // The enabling by the receive frequency: every editing control off but the receive box, or on.
    void SetCtrlDisabled();
    void SetCtrlEnabled();

    // Changes, by the user or by the dialog itself; each raises the rule of its control when the
    // value changes, as the classic controls do.
    void SelectCombo1(int index, int position);
    void SetCheck4(int index, int16_t value);
    void SetRxText(const QString& text);
    void SetBankTick(int item, bool ticked);
    // Changes without a rule.
    static void Select(CHList& list, int position);

    // The custom tone box on losing the focus: a tone of 62.5 to 254.1 Hz written "#.0", anything
    // else 151.1.
    void Text3_LostFocus();

    // OK: stores the controls into the channel table and the ticks into the bank table, deletes a
    // memory channel whose receive box was emptied, re-validates the settings' work channels. A
    // receive box that holds no number, and an empty one of a special channel, store nothing and
    // keep the dialog open. The caller redraws the channel's grid row when the dialog closes.
    CHEditOutcome CommandOK_Click();
    // The record of channel rID built from the controls over the stored one ("No Find Data!" when
    // there is none), or a new record appended to the table.
    void ModifyUFreData(int16_t& rID);
    void AddNewUFreData(int16_t& rID);

    std::array<CHList, 17> Combo1;
    CHList Combo2;
    std::array<CHList, 4> Combo3;
    std::array<CHList, 4> Combo4;
    std::array<CHText, 11> Text1;
    CHText Text2;
    CHText Text3;
    CHCheck Check1, Check3, Check5, Check6, Check7;
    std::array<CHCheck, 2> Check2;
    std::array<CHCheck, 2> Check4;
    CHBankList ListBank;

    FreData EditFreData;
    BankTable EditBankData;
    bool IsShowBankList = false;

private:
    void Combo1_Click(int index);
    void Check4_Click(int index);
    void Text1_Change(int index);
    void ListBank_ItemCheck(int item);
    void SetCodeListsHidden();
    void ShowCodeList(int16_t optSig);
    void ShowTones(const FreData& r);
    void ControlsToRecord(FreData& r);
    void FrequenciesToRecord(FreData& r);
    // Marks the list as showing a fallback for a stored value outside it.
    void MarkFallback(CHList& list);

    int16_t chNo_ = 0;
    std::vector<CHList*> fallbacks_;
    QString loadedRx_, loadedTx_;
    QString loadedName_;                         // the name as loaded, decoded from the system's code page
    decltype(FreData::CHName) loadedNameBytes_;  // and its bytes
};

// ---- Pieces of the rules, usable alone -------------------------------------------------------

// The squelch modes (positions in the list of all five) offered for a tone that counts and a
// signalling: 0; 1 with a tone; 2 with signalling; 1 to 4 with both.
std::vector<int> SqlModesOffered(bool tone, bool signalling);
// The transmit frequency shown for a receive text, an offset text and a direction (0 or no
// direction: the receive text; 1 receive - offset; 2 receive + offset), written "#.00000"; "" when
// the receive text is empty.
QString TxShowText(const QString& rx, const QString& offset, int direction);
// Additional display: the list position of a stored value (the list has no item for 3) and back;
// -1 for a stored value no item shows.
int AddDisplayPosition(int16_t value);
int16_t AddDisplayValue(int position);
// The PTT-ID code box filled with "0" on the right to five characters.
QString PadPttIDCode(const QString& code);
