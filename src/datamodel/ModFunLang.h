#pragma once

// Language texts. Almost every caption and message is looked up by number in the current language
// file (the program folder followed by LangFilePath, see ModGlobeV.h); a language change takes
// effect at the next lookup. Beside it, three small built-in bilingual caption tables indexed by
// LangIndex (1 English, 2 Chinese; entry 0 stays empty).

#include <QString>
#include <QWidget>
#include <array>

// The full path of the current language file: AppPath() followed by LangFilePath.
QString LangFile();

// Makes language 2 (Chinese, "chinese.ini") or any other index (English, "english.ini") the
// program's: LangIndex, LangFileName and LangFilePath.
void SetLanguage(int16_t langIndex);

// Qt's own texts (standard buttons of message boxes, file dialogs) in the current language
// (LangIndex 2: Chinese of China, otherwise English).
void UseQtTranslationsOfLanguage();

// The settings file, which lives beside the language files: AppPath() followed by
// "/language/mysetup.ini", section "language".
QString SetupIni();

// Text n of section "OTHER" of the current language file, without the blanks around it; "" when
// the file, the section or the key is missing. At most 254 characters.
QString GetLangText(int n);

// The value of key of section of the current language file (for the sections "MSG" and "OPTION"),
// trimmed at both ends, "" on a miss; at most size - 1 characters.
QString GetLangFileText(const QString& section, const QString& key, int size = 255);
// Key n of section "OPTION": the captions and list texts of the signalling dialogs.
QString GetOptionText(int n);

inline std::array<QString, 3> CloseCaption;
inline std::array<QString, 3> PrintCaption;
inline std::array<QString, 3> HelpCaption;

// Fills CloseCaption, PrintCaption and HelpCaption.
void InitFunLangText();
// The window's button named "CommandClose" gets CloseCaption(LangIndex).
void SetCloseCaption(QWidget* window);
// The window's button named "CommandHelp" gets HelpCaption(LangIndex).
void SetHelpCaption(QWidget* window);
// Both.
void SetCloseHelpCaption(QWidget* window);
