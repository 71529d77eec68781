#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString& OverrideFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString AppPath() {
    if (!OverrideFolder().isEmpty()) return OverrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetAppPath(const QString& folder) { OverrideFolder() = folder; }
