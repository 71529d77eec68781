#pragma once

// The program's built-in bilingual messages (those not in the language files). Entry 1 English,
// 2 Chinese, 0 empty; read as table[LangIndex].

#include <QString>
#include <array>
#include <cstddef>

#include "datamodel/ModGlobeV.h"

using LangPair = std::array<QString, 3>;
// The entry of a built-in message table for the current language ("" for no language).
inline QString LangMsg(const LangPair& table) {
    return (LangIndex >= 1 && LangIndex <= 2) ? table[static_cast<std::size_t>(LangIndex)] : QString();
}
inline std::array<LangPair, 3> MsgCommTitle;  // [operation 1 read / 2 write][LangIndex]
inline LangPair MsgCompletion;
inline LangPair MsgReadAsk;
inline LangPair MsgWriteAsk;
inline LangPair MsgModelWrong;
inline LangPair MsgRadioKilled;
inline LangPair MsgRadioStunned;
inline LangPair MsgVersionWrong;
inline LangPair MsgBandWrong;
inline LangPair MsgDataClear;
inline LangPair MsgFileError;
inline LangPair MsgFileOverwrite;
inline LangPair MsgFileModified;
inline LangPair MsgDataFile;
inline LangPair MsgFreClear;
inline LangPair MsgWarning;

// Fills every table above (once, at start-up).
void InitMsgText();
