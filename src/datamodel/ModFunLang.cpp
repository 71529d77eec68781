/*
 * Selects the language file and reads captions and messages from it by section and key. The path
 * is put together at each lookup and no text is kept, so a change by SetLanguage needs no reload.
 * The built-in button captions are separate: InitFunLangText must fill them before a window asks
 * for them, or its buttons get empty texts.
 */
#include "datamodel/ModFunLang.h"

#include <QAbstractButton>

#include "datamodel/ModGlobeV.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"

namespace {
// The lookup's buffer: 255 characters, the last one the terminating NUL.
constexpr int kLangBuffer = 255;
}  // namespace

QString LangFile() {
    QString path = LangFilePath;
    path.replace(u'\\', u'/');  // a path written the Windows way still names the same file
    return AppPath() + path;
}

void SetLanguage(int16_t langIndex) {
    // Every index but 2 becomes 1, so the empty entry 0 of the caption tables is not selected
    // after this call.
    LangIndex = langIndex == 2 ? int16_t{2} : int16_t{1};
    LangFileName = LangIndex == 2 ? QStringLiteral("chinese.ini") : QStringLiteral("english.ini");
    LangFilePath = QStringLiteral("/language/") + LangFileName;
}

void UseQtTranslationsOfLanguage() {
    UseQtTranslations(LangIndex == 2 ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English));
}

QString SetupIni() { return AppPath() + QStringLiteral("/language/mysetup.ini"); }

QString GetLangFileText(const QString& section, const QString& key, int size) {
    // Trimming follows the size limit, so leading blanks in the value use up part of it.
    return GetPrivateProfileString(section, key, QString(), size, LangFile()).trimmed();
}

QString GetLangText(int n) {
    return GetLangFileText(QStringLiteral("OTHER"), QString::number(n), kLangBuffer);
}

QString GetOptionText(int n) {
    return GetLangFileText(QStringLiteral("OPTION"), QString::number(n), kLangBuffer);
}

void InitFunLangText() {
    CloseCaption = {QString(), QStringLiteral("&Close"), QStringLiteral("关闭(&C)")};
    PrintCaption = {QString(), QStringLiteral("&Print"), QStringLiteral("打印(&P)")};
    HelpCaption = {QString(), QStringLiteral("&Help"), QStringLiteral("帮助(&H)")};
}

namespace {
void SetButtonCaption(QWidget* window, const char* name, const std::array<QString, 3>& table) {
    // Keeps the index inside the three-entry table. A window without the named button is simply
    // left alone, so callers need not check for it.
    if (!window || LangIndex < 0 || LangIndex > 2) return;
    if (auto* b = window->findChild<QAbstractButton*>(QLatin1String(name))) b->setText(table[LangIndex]);
}
}  // namespace

void SetCloseCaption(QWidget* window) { SetButtonCaption(window, "CommandClose", CloseCaption); }

void SetHelpCaption(QWidget* window) { SetButtonCaption(window, "CommandHelp", HelpCaption); }

void SetCloseHelpCaption(QWidget* window) {
    SetCloseCaption(window);
    SetHelpCaption(window);
}
