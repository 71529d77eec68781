// The program's start: Main and the settings file.

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <optional>

#include "channels/ModBatchFun.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModTestData.h"
#include "link/LoadFrmLink.h"
#include "link/StartValues.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialPortList.h"
#include "platform/UserSettings.h"
#include "report/ModPrint.h"
#include "shell/ModMain.h"
#include "shell/frmSplash.h"

namespace {
const QString kSetupSection = QStringLiteral("language");

// One key of the settings file, without the blanks around it; "" when the file or key is missing.
QString ReadSetupKey(const QString& key) {
    return GetPrivateProfileString(kSetupSection, key, QString(), 512, SetupIni());
}

// A flag of the settings file: "0" is false, any other number true (and the words True and False,
// as the conversion of a Boolean text allows them). Anything else: nothing.
std::optional<bool> SetupFlag(const QString& text) {
    if (const std::optional<double> v = NumericValue(text)) return *v != 0.0;
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// The first-run link test: shown modally; it clears IsFirstRun when the radio answered.
void ShowFirstRunTest() {
    LoadFrmLink dialog;
    dialog.exec();
}
}  // namespace

void InitEditFlags() {
    CurEditRow = 0;
    CurEditCol = 0;
}

void ForceDecimalPoint() {
    SavedDecimalSep = QLocale::system().decimalPoint();
    // QApplication has taken the whole locale of the environment; numbers stay with ".".
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

void ChooseLanguage(const QLocale& systemLocale) {
    const bool china =
        systemLocale.language() == QLocale::Chinese && systemLocale.territory() == QLocale::China;
    SetLanguage(china ? 2 : 1);
}

void ReadSetupIni() {
    IsFirstRun = SetupFlag(ReadSetupKey(QStringLiteral("IsFirstRun"))).value_or(false);
    if (SkipInitFile) IsFirstRun = false;
    ReadSetupKey(QStringLiteral("Skin"));  // read and ignored
    comPort = TextToInt16(ReadSetupKey(QStringLiteral("comPort"))).value_or(0);
    Handshaking = TextToInt16(ReadSetupKey(QStringLiteral("Handshaking"))).value_or(0);
    StopBit = TextToInt16(ReadSetupKey(QStringLiteral("StopBit"))).value_or(0);
    FactoryFres = TextToInt16(ReadSetupKey(QStringLiteral("FactoryFres"))).value_or(0);
}

void Main() {
    // Run with sudo in a user's home, the user's configuration folder is made the user's before
    // any window could make it the superuser's.
    MakeUserConfigFolder();

    // Switches and start values.
    SetStartValues();

    // Decimal point and language. The user's own settings are never touched.
    ForceDecimalPoint();
    ChooseLanguage(QLocale::system());
    UseQtTranslationsOfLanguage();

    // Settings file and port check: a port that is no longer there gives way to the first one
    // present (0 when there is none).
    ReadSetupIni();
    if (!IsWinVista && !IsComPortExist(comPort)) comPort = GetFirstComPort();

    if (IsFirstRun) {
        ShowFirstRunTest();
        if (IsFirstRun) return;  // no radio answered: the program ends without a window
        WritePrivateProfileString(kSetupSection, QStringLiteral("IsFirstRun"), QStringLiteral("0"),
                                  SetupIni());
    }
    WritePrivateProfileString(kSetupSection, QStringLiteral("comPort"), QString::number(comPort), SetupIni());

    // Data and texts.
    InitEditFlags();
    InitAllData();
    InitEmbedInfo();
    InitMsgText();
    InitFunLangText();
    InitPrintLangText();

    auto* splash = new frmSplash;
    splash->show();
    splash->repaint();

    CheckTestDataMode();
    LoadBatchFun();
}
