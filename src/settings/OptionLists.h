#pragma once

// What the function-options window shows beside its controls: the value lists, the lists built
// from the data (broadcast-receiver channels, AM channels, the two sides' memory channels), the
// model's items, the power-on character boxes and the SW and LW frequency boxes.
//
// The lists are numbered as the window's list array: list i is Combo1(i). A stored value is the
// position of its item in the list (OptionData and the side settings of AllData).

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "datamodel/ModDataDefine.h"
#include "platform/FixedText.h"

inline constexpr int kOptionListCount = 32;  // Combo1(0)..Combo1(31)

// The field of the option record that list i stores by position: lists 0 to 3, 7 to 24, 30 and
// 31; nullptr for the channel lists (4, 5, 6) and the lists of the side settings (25 to 29).
int16_t* OptionListField(OptionData& option, int list);
// The field of the option record that check box Check1(i) stores at once: boxes 0 to 6 and 12 to
// 14; nullptr for the boxes of the side settings (7 to 11 and 15).
int16_t* OptionCheckField(OptionData& option, int box);

// The items of a list whose items do not depend on the data or the model, in the current
// language; an empty list for the memory-channel lists (4, 5), the broadcast-receiver list (6),
// the AM list (27), the PF1 list (29) and any other number.
QStringList GetOptionListItems(int list);

// The broadcast-receiver channel list: the numbers of the entries 0..99 of RadioList in use, then
// "VFO" when the receiver's VFO entry (100) is in use.
QStringList GetRadioMemoryItems();
// The AM channel list: the numbers of the AM entries 0..99 holding a frequency; "0" alone when
// none does.
QStringList GetAMMemoryItems();
// The broadcast-receiver channel a list text stands for: "VFO" 100, a number its value, anything
// else 0.
int16_t RadioMemoryCHByText(const QString& text);

// The memory-channel list of one side, from the positions of its work-mode list (0 "CH", any
// other "Bank") and bank list (0..8 banks 1..9, 9 every memory channel): in "CH" mode the channels
// of the table numbered up to 204 (memory channels and PL1..PU2), in "Bank" mode the memory
// channels the master bank table holds in that bank (or all of them); by display name, in channel
// order.
QStringList GetOptionCHList(int workModePos, int bankPos);

// ---- Model ---------------------------------------------------------------------------------------

struct OptionModelView {
    bool receiverExtras = true;  // AM display, AM channel, receiver band, band switches, SW and LW
    bool subVolume = true;       // the sub-unit volume list
    QStringList pf1Items;        // the PF1 key's functions
};
// What the window offers on the model: "OrviUSA" hides the receiver extras and the sub-unit
// volume and reads "ALARM" for "FHSS"; "OrviUSC" the same but keeps the sub-unit volume; "OrviUSD"
// adds "ALARM" as a sixth function; any other model shows everything with the five functions.
OptionModelView GetOptionModelView(const QString& modelCode);

// ---- Power-on text -------------------------------------------------------------------------------

inline constexpr int kPowerOnBoxes = 12;
using PowerOnBoxTexts = std::array<QString, kPowerOnBoxes>;

// The power-on text is kept in the system's code page (RecordText): a Chinese character takes two
// of its twelve bytes and one box.
//
// The character boxes of a stored power-on text: the text cut at its end, decoded and padded with
// blanks, one character a box, a blank leaving its box empty.
PowerOnBoxTexts PowerOnBoxesOf(const FixedText<12>& text);
// The boxes joined back: each box its character, an empty box a blank, stored in the code page
// (SetRecordText: blank padded, no NUL).
FixedText<12> PowerOnTextOf(const PowerOnBoxTexts& boxes);
// The same, for boxes that showed the stored text: boxes that still show it keep its bytes when
// they are not all plain ASCII (KeepsRecordBytes).
FixedText<12> PowerOnTextOf(const PowerOnBoxTexts& boxes, const FixedText<12>& stored);
// True when the joined boxes take no more than the field's twelve bytes.
bool PowerOnBoxesFit(const PowerOnBoxTexts& boxes);

// ---- SW and LW frequency boxes -------------------------------------------------------------------

enum ReceiverFreBox : int { kSWFreBox = 0, kLWFreBox = 1 };

// A box's text once it loses the focus: a number clamped to 2.3..21.85 (SW) or 0.52..1.71 (LW)
// and written "#0.0000"; anything else the box's default, "18.0000" or "1.2000".
QString NormaliseReceiverFre(int box, const QString& text);
// A stored frequency as its box shows it: the number written "#0.0000", or "" when the stored
// text is not a number.
QString ReceiverFreBoxText(const FixedText<8>& stored);
