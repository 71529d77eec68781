#pragma once

// The program state shared by every window and module, alive for the whole run. The start-up
// (Main) gives each its start value; the values written here are those start values, so a test
// that changes them puts them back by running the start-up routines.

#include <QString>
#include <array>
#include <cstdint>

// Start-up switches.
inline bool SkipInitFile = false;
inline bool HelpEnabled = false;
inline bool PrintEnabled = false;
inline bool IsSetInit = false;
inline bool NoEcho = true;
inline bool IsWinVista = false;

// Language.
inline int16_t LangIndex = 1;  // 1 English, 2 Chinese
inline QString LangFileName = "english.ini";
inline QString LangFilePath = "/language/english.ini";  // relative to the program folder

// Model and band plan.
inline QString RadioModelCode = "OrviUSA";
inline QString ModelCode = "OrviUSA";
inline QString ModelShowName = "OrviUV-A-USA";
inline QString BandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
inline int16_t BandCode = 0;
inline QString RadioVersion = "V101";

// Band limits in MHz, index 0 UHF, 1 VHF.
inline std::array<double, 2> BandFreLow{400.0, 136.0};
inline std::array<double, 2> BandFreHigh{480.0, 174.0};
inline std::array<double, 2> BandFreLowCur{400.0, 136.0};
inline std::array<double, 2> BandFreHighCur{480.0, 174.0};
inline double RadioFreLow = 76.0;
inline double RadioFreHigh = 108.0;
inline double AMFreLow = 118.0;
inline double AMFreHigh = 136.0;

// Link.
inline QString CurPassWord;
inline int32_t ReadBlockLen = 16;
inline int32_t WriteBlockLen = 16;
inline int32_t EchoLen = 0;

// Settings file values.
inline bool IsFirstRun = false;
inline int16_t comPort = 0;
inline int16_t Handshaking = 0;
inline int16_t StopBit = 0;
inline int16_t FactoryFres = 0;

// Current file.
inline QString CurFileName = "new.dat";
inline bool IsNewFile = true;

// Factory test-data mode, set once at start-up.
inline bool IsTestDataMode = false;

// Editing state of the channel grid.
inline int16_t CurCHNo = 0;
inline int16_t CurEditRow = 0;
inline int16_t CurEditCol = 0;
inline std::array<int16_t, 3> CanPaste{0, 0, 0};

// Killed and stunned flags of the radio, as its last identification reported them.
inline bool RadioKilled = false;
inline bool RadioStunned = false;

// Band plan the radio reported in its last identification: its code (0..7 are band plans; any
// other code has no plan) and the plan's text ("" for a code without a plan).
inline int16_t RadioBandCode = 0;
inline QString RadioBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";

// The user's decimal separator as found at start-up. The program uses "." whatever it is and never
// changes the user's settings, so nothing has to be put back at the end.
inline QString SavedDecimalSep = ".";

// Current cell and edit position of the broadcast-receiver grid and the AM grid of the main
// window (0 = none).
inline int16_t RadioCurRow = 0;
inline int16_t RadioCurCol = 0;
inline int16_t AMCurRow = 0;
inline int16_t AMCurCol = 0;
inline int16_t RadioEditRow = 0;
inline int16_t RadioEditCol = 0;
inline int16_t AMEditRow = 0;
inline int16_t AMEditCol = 0;
