#pragma once

// Band plans, built-in bilingual messages and model names of the program. (The start-up Main
// lives here too.)
//
// The current band plan is BandText / BandCode with the limits BandFreLow, BandFreHigh,
// BandFreLowCur, BandFreHighCur, RadioFreLow, RadioFreHigh, AMFreLow, AMFreHigh (ModGlobeV.h).

#include <QString>
#include <array>
#include <cstdint>

#include "datamodel/ModGlobeV.h"

// ---- Band plans ----------------------------------------------------------------------------

// The band-plan text of code 0..7, "" for any other code. Code 0:
// "UHF(400 - 480 MHz) VHF(136 - 174 MHz)".
QString GetFreRangeText(int16_t code);
// The eight band-plan texts in code order (a list index is a band code).
const std::array<QString, 8>& BandPlanTexts();

// Sets BandFreLow, BandFreHigh, BandFreLowCur and BandFreHighCur from BandText. A text not of the
// form "UHF(low - high MHz) VHF(low - high MHz)" (either order) leaves every limit as it was and
// gives false.
bool SetFreRangeByBand();

// ---- Built-in messages ---------------------------------------------------------------------
// Entry 1 English, 2 Chinese, 0 empty; read as table[LangIndex].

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

// ---- Model codes and names -----------------------------------------------------------------

// "OrviUSA" (and "OrviUS") -> "OrviUV-A-USA", "OrviUSB" -> "OrviUV-B-USA", "OrviUSC" ->
// "OrviUV-C-USA", "OrviUSD" -> "OrviUV-D-USA"; any other code comes back cleaned (CutStrByNull).
QString GetModelShowName(const QString& code);
// The reverse ("OrviUV-A-USA" -> "OrviUSA" ...); any other text comes back cleaned.
QString GetModelCode(const QString& showName);

// ---- Start-up (ModMainStart.cpp) -----------------------------------------------------------

class QLocale;

// The program's start, run once after QApplication exists: switches, decimal point, language,
// start values, settings file and port check, the first-run link test, all data and built-in
// texts, then the splash window (which opens the main window). Returns early, with no window
// open, when the first-run test is abandoned.
void Main();

// CurEditRow and CurEditCol become 0.
void InitEditFlags();

// The settings file: AppPath() followed by "/language/mysetup.ini", section "language".
QString SetupIni();

// Keeps the user's decimal separator in SavedDecimalSep and makes "." the program's own decimal
// point (LC_NUMERIC "C", QLocale::c() as the default locale). The user's settings are not changed.
void ForceDecimalPoint();

// LangIndex, LangFileName and LangFilePath from the system locale: Chinese (2, "chinese.ini") for
// Chinese as used in China, English (1, "english.ini") for every other locale.
void ChooseLanguage(const QLocale& systemLocale);

// Reads IsFirstRun, Skin (ignored), comPort, Handshaking, StopBit and FactoryFres from the settings
// file. A missing file or key, or a value that does not convert, gives false or 0.
void ReadSetupIni();
