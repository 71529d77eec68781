#pragma once

// The program state shared by every window and module, alive for the whole run. Each variable's
// start value is set by SetStartValues (link/StartValues.h, the data model's part in
// datamodel/StartValues.cpp), which the start-up (Main) runs first and every test before its case.

#include <QString>
#include <array>
#include <cstdint>

// Start-up switches.
inline bool SkipInitFile;
inline bool HelpEnabled;
inline bool PrintEnabled;
inline bool IsSetInit;
inline bool NoEcho;
inline bool IsWinVista;

// Language.
inline int16_t LangIndex;  // 1 English, 2 Chinese
inline QString LangFileName;
inline QString LangFilePath;  // relative to the program folder

// Model and band plan.
inline QString RadioModelCode;
inline QString ModelCode;
inline QString ModelShowName;
inline QString BandText;
inline int16_t BandCode;
inline QString RadioVersion;

// Band limits in MHz, index 0 UHF, 1 VHF.
inline std::array<double, 2> BandFreLow;
inline std::array<double, 2> BandFreHigh;
inline std::array<double, 2> BandFreLowCur;
inline std::array<double, 2> BandFreHighCur;
inline double RadioFreLow;
inline double RadioFreHigh;
inline double AMFreLow;
inline double AMFreHigh;

// Link.
inline QString CurPassWord;
inline int32_t ReadBlockLen;
inline int32_t WriteBlockLen;
inline int32_t EchoLen;

// Settings file values.
inline bool IsFirstRun;
inline int16_t comPort;
inline int16_t Handshaking;
inline int16_t StopBit;
inline int16_t FactoryFres;

// Current file.
inline QString CurFileName;
inline bool IsNewFile;

// Factory test-data mode, set once at start-up.
inline bool IsTestDataMode;

// Editing state of the channel grid.
inline int16_t CurCHNo;
inline int16_t CurEditRow;
inline int16_t CurEditCol;
inline std::array<int16_t, 3> CanPaste;

// Killed and stunned flags of the radio, as its last identification reported them.
inline bool RadioKilled;
inline bool RadioStunned;

// Band plan the radio reported in its last identification: its code (0..7 are band plans; any
// other code has no plan) and the plan's text ("" for a code without a plan).
inline int16_t RadioBandCode;
inline QString RadioBandText;

// The user's decimal separator as found at start-up. The program uses "." whatever it is and never
// changes the user's settings, so nothing has to be put back at the end.
inline QString SavedDecimalSep;

// Current cell and edit position of the broadcast-receiver grid and the AM grid of the main
// window (0 = none).
inline int16_t RadioCurRow;
inline int16_t RadioCurCol;
inline int16_t AMCurRow;
inline int16_t AMCurCol;
inline int16_t RadioEditRow;
inline int16_t RadioEditCol;
inline int16_t AMEditRow;
inline int16_t AMEditCol;
