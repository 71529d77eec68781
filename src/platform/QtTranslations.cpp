/*
 * Keeps at most one Qt translator installed, remembered in a static pointer between calls. A call
 * first removes the old one, then loads and installs its successor.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
QTranslator*& Installed() {
    static QTranslator* translator = nullptr;
    return translator;
}
}  // namespace

bool UseQtTranslations(const QLocale& locale) {
    if (QTranslator* old = Installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        Installed() = nullptr;
    }
    // The old translator is already gone, so nothing is left to do.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return true;
    // "qt_<locale>" gathers the translations of every Qt module present.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // From here the application object, its parent, owns it; a failed load destroys it instead.
    Installed() = translator.release();
    return true;
}
