#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/StartValues.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

void UseLanguage(int index) { SetLanguage(static_cast<int16_t>(index)); }

QString SavedSetting(const QString& key) {
    return GetPrivateProfileString(QStringLiteral("language"), key, QStringLiteral("-"), 64, SetupIni());
}

void ResetProgramState() {
    SetStartValues();
    InitMsgText();
    InitFunLangText();
    InitAllData();
}

TempProgramFolder::TempProgramFolder() : previous_(AppPath()) {
    const QByteArray bin = qgetenv("TRAVUNE_BIN_DIR");
    if (!bin.isEmpty()) CopyProgramFiles(QString::fromLocal8Bit(bin), dir_.path());
    SetAppPath(dir_.path());
}

TempProgramFolder::~TempProgramFolder() { SetAppPath(previous_); }

void TempProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    QFileInfo fi(File(relative));
    QDir().mkpath(fi.absolutePath());
    QFile f(fi.filePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray TempProgramFolder::Read(const QString& relative) const {
    QFile f(File(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
