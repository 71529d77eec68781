#pragma once

// The user's cache folder ($XDG_CACHE_HOME) in a folder of the test's own while the object lives,
// and the files the program keeps in its folder there (the print font copies).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

class CacheHome {
public:
    explicit CacheHome(const QString& folder)
        : home_(folder),
          had_(qEnvironmentVariableIsSet("XDG_CACHE_HOME")),
          before_(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
    }
    ~CacheHome() {
        if (had_)
            qputenv("XDG_CACHE_HOME", before_);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;

    // The program's folder in the cache folder, and the names of what it holds.
    QString Folder() const { return home_ + QStringLiteral("/Travune"); }
    QStringList Entries() const {
        return QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                        QDir::Name);
    }

private:
    QString home_;
    bool had_;
    QByteArray before_;
};
