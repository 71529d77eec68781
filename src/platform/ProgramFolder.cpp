/*
 * Gives the program's folder, taken from a static override or, while that is empty, from the
 * executable's location, and copies two of its subfolders recursively into another such folder.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString& OverrideFolder() {
    static QString folder;
    return folder;
}

void CopyTree(const QString& from, const QString& to) {
    QDir source(from);
    // A missing source folder is skipped before its target is created.
    if (!source.exists()) return;
    QDir().mkpath(to);
    for (const QFileInfo& fi : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        // QFile::copy does not overwrite, so a file already in the target keeps its content.
        if (fi.isDir())
            CopyTree(fi.filePath(), to + "/" + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + "/" + fi.fileName());
    }
}
}  // namespace

QString AppPath() {
    if (!OverrideFolder().isEmpty()) return OverrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetAppPath(const QString& folder) { OverrideFolder() = folder; }

void CopyProgramFiles(const QString& fromFolder, const QString& toFolder) {
    for (const char* folder : {"language", "Init"})
        CopyTree(fromFolder + "/" + folder, toFolder + "/" + folder);
}
