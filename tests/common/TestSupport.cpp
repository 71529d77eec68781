/*
 * Gives tests a known program state, a temporary program folder and child runs of this same test
 * executable. TempProgramFolder works by swapping the program-wide application path, so nested
 * objects must end in the reverse order of their making for the first path to return. A child run
 * picks one disabled case by its filter, and the result is read from the merged output.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "common/HangLimit.h"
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

// The old path is taken in the initialiser, before SetAppPath replaces it.
TempProgramFolder::TempProgramFolder() : previous_(AppPath()) {
    const QByteArray bin = qgetenv("TRAVUNE_BIN_DIR");
    // Without TRAVUNE_BIN_DIR nothing is copied, and the program is pointed at an empty folder.
    if (!bin.isEmpty()) CopyProgramFiles(QString::fromLocal8Bit(bin), dir_.path());
    SetAppPath(dir_.path());
}

TempProgramFolder::~TempProgramFolder() { SetAppPath(previous_); }

void TempProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    QFileInfo fi(File(relative));
    // QFile::open makes no folders, so the parents of a nested path must be there first.
    QDir().mkpath(fi.absolutePath());
    QFile f(fi.filePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void TempProgramFolder::DateBack() const {
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    for (QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        // setFileTime needs an open file; ReadWrite opens it without truncating, so the content
        // stays.
        if (f.open(QIODevice::ReadWrite)) f.setFileTime(past, QFileDevice::FileModificationTime);
    }
}

QByteArray TempProgramFolder::Read(const QString& relative) const {
    QFile f(File(relative));
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString RunCaseInChild(const QString& test, const QProcessEnvironment& env,
                       const std::function<void()>& inChild) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild) child.setChildProcessModifier(inChild);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + test});
    // False as well when the child could not be started, so that case gives the same text.
    if (!child.waitForFinished(kHangLimitMs)) return QStringLiteral("(the child did not end)");
    QString out = QString::fromLocal8Bit(child.readAll());
    // A failed case still counts as a normal exit, so callers must look for the failure in the
    // text.
    if (child.exitStatus() != QProcess::NormalExit) out += QStringLiteral("\n(ended by a signal)");
    return out;
}

void ExpectPassesUnderChineseLocale(const char* test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "zh_CN.UTF-8");
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=%1").arg(test)});
    ASSERT_TRUE(child.waitForFinished(kHangLimitMs));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A filter that matches nothing can also exit with 0; the count of one passed test proves that
    // the case ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
