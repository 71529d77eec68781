#pragma once

// The user's cache folder ($XDG_CACHE_HOME) in a folder of the test's own while the object lives,
// and the files the program keeps in its folder there (the print font copies).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "common/EnvironmentVariable.h"

class CacheHome {
public:
    explicit CacheHome(const QString& folder)
        : home_(folder), variable_("XDG_CACHE_HOME", QFile::encodeName(folder)) {}

    // The program's folder in the cache folder, and the names of what it holds.
    QString Folder() const { return home_ + QStringLiteral("/Travune"); }
    QStringList Entries() const {
        return QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                        QDir::Name);
    }

private:
    QString home_;
    EnvironmentVariable variable_;
};
