#pragma once

// The files of a folder that were replaced by a rename while the object lives (a new file moved
// over the name, as the program's writers replace a file), in the order the kernel saw them. Not
// a file of the program is touched: the kernel reports the renames (inotify).

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>

class FolderRenames {
public:
    explicit FolderRenames(const QString& folder) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The creations are watched too, though not reported: the kernel folds a rename into the one
        // before it when nothing else happened in between.
        if (fd_ >= 0 &&
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderRenames() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderRenames(const FolderRenames&) = delete;
    FolderRenames& operator=(const FolderRenames&) = delete;

    bool Watching() const { return fd_ >= 0; }

    // The names renamed into the folder since the last call, oldest first.
    QStringList Take() {
        QStringList names;
        alignas(inotify_event) char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if ((e->mask & IN_MOVED_TO) && e->len > 0) names << QFile::decodeName(e->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return names;
    }

    // How many times the file of that name was replaced since the last call.
    int Count(const QString& name) { return static_cast<int>(Take().count(name)); }

private:
    int fd_ = -1;
};
