#pragma once

// The program's start (Main and the settings file, ModMainStart.cpp) and the data model's
// redraw of the main window.

#include <QString>

class QLocale;

// The program's start, run once after QApplication exists: switches, decimal point, language,
// start values, settings file and port check, the first-run link test, all data and built-in
// texts, then the splash window (which opens the main window). Returns early, with no window
// open, when the first-run test is abandoned.
void Main();

// CurEditRow and CurEditCol become 0.
void InitEditFlags();

// Keeps the user's decimal separator in SavedDecimalSep and makes "." the program's own decimal
// point (LC_NUMERIC "C", QLocale::c() as the default locale). The user's settings are not changed.
void ForceDecimalPoint();

// LangIndex, LangFileName and LangFilePath from the system locale: Chinese (2, "chinese.ini") for
// Chinese as used in China, English (1, "english.ini") for every other locale.
void ChooseLanguage(const QLocale& systemLocale);

// Reads IsFirstRun, Skin (ignored), comPort, Handshaking, StopBit and FactoryFres from the settings
// file. A missing file or key, or a value that does not convert, gives false or 0.
void ReadSetupIni();

// InitAllData, then the main window (when there is one) redraws its channel, broadcast and AM
// lists (New, and the model and band-plan dialog after a change).
void InitAllDataAndReShow();
