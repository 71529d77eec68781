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

void UseLanguage(int index) {
    LangIndex = static_cast<int16_t>(index);
    LangFileName = index == 2 ? "chinese.ini" : "english.ini";
    LangFilePath = "/language/" + LangFileName;
}

QString SavedSetting(const QString& key) {
    return GetPrivateProfileString(QStringLiteral("language"), key, QStringLiteral("-"), 64, SetupIni());
}

void ResetProgramState() {
    SetStartValues();
    InitMsgText();
    InitFunLangText();
    InitAllData();
}

namespace {
void CopyTree(const QString& from, const QString& to) {
    QDir src(from);
    if (!src.exists()) return;
    QDir().mkpath(to);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            CopyTree(fi.filePath(), to + "/" + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}
}  // namespace

TempProgramFolder::TempProgramFolder() : previous_(AppPath()) {
    const QByteArray bin = qgetenv("TRAVUNE_BIN_DIR");
    if (!bin.isEmpty()) {
        CopyTree(QString::fromLocal8Bit(bin) + "/language", dir_.filePath("language"));
        CopyTree(QString::fromLocal8Bit(bin) + "/Init", dir_.filePath("Init"));
    }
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
