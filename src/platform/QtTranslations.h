#pragma once

// Qt's own texts - the standard buttons of message boxes, the file dialogs - in the language of the
// interface, from the translations of Qt that the system provides (Debian: qt6-translations-l10n).

#include <QLocale>

// Installs Qt's translations for the locale in place of any installed before. English needs none
// (Qt's own texts are English): they are removed. False when the system has no translations of Qt
// for the locale; Qt's texts are English then.
bool UseQtTranslations(const QLocale& locale);
