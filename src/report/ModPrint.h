#pragma once

// The printed report's own texts and state: the bilingual print texts (entry 1 English, 2 Chinese,
// 0 empty, read with LangMsg), the OFF/ON texts every sheet prints a switch with, the ten print
// items of the print-item dialog and the outcome of the last print run.

#include <QString>
#include <array>
#include <cstdint>

#include "datamodel/BuiltInMessages.h"

inline LangPair PrtFileName;
inline LangPair PrtSelectAll;
inline LangPair PrtClearAll;
inline LangPair PrtSet;
inline LangPair PrtItemChannel;
inline LangPair PrtItemVHFChannel;
inline LangPair PrtItemRadioChannel;
inline LangPair PrtItemOption;
inline LangPair PrtItemDTMF;
inline LangPair PrtItem2Tone;
inline LangPair PrtItem5Tone;
inline LangPair PrtItemCommBook;
inline LangPair PrtItemEMG;
inline LangPair PrtTitle;
inline LangPair PrtOK;
inline LangPair PrtCancel;
inline LangPair PrtModelType;
inline LangPair PrtFrequency;
inline LangPair PrtSelectWarning;
// [switch value + 1][LangIndex]: "OFF" and "ON", "关" and "开"; row 0 (a value of -1) is empty.
inline std::array<LangPair, 3> PrtOnOff;

// Fills every table above (once, at start-up).
void InitPrintLangText();

// A switch as the report prints it: "OFF" for 0, "ON" for 1 (Chinese "关", "开"). Any other value
// (-1, the grey state 2 of a check box, a damaged record) prints "" and never ends the report.
QString PrtOnOffText(int value);

// The print items: one check box each in the print-item dialog. Items 1 and 2 are never shown
// and never printed.
enum PrintItem : int {
    kPrintChannel = 0,
    kPrintVHFChannel = 1,
    kPrintRadioChannel = 2,
    kPrintOption = 3,
    kPrintDTMF = 4,
    kPrint2Tone = 5,
    kPrint5Tone = 6,
    kPrintCommBook = 7,
    kPrintEMG = 8,
    kPrintAlert = 9,
};
inline constexpr int kPrintItems = 10;
// The items the dialog shows, top to bottom (also the order of the sheets in a report).
inline constexpr std::array<int, 8> kShownPrintItems{kPrintChannel, kPrintOption,   kPrintDTMF, kPrint2Tone,
                                                     kPrint5Tone,   kPrintCommBook, kPrintEMG,  kPrintAlert};

// The ticks of the items (0 or 1) as the print-item dialog's OK took them.
inline std::array<int16_t, kPrintItems> PrintItemFlags{};
// The outcome of the last print run: true while a run goes on or after it printed, false after a
// run that was cancelled or failed.
inline bool PrintOK = false;
