#pragma once

// A FIFO in the place of a file, for cases where a reader must not wait on one. Opening a FIFO
// that nobody writes waits for ever; should the code under test do that, a watcher opens the
// writing end after a grace period and closes it at once (the reader then sees an empty file), so
// the case ends and fails on Rescued() instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class FifoInPlace {
public:
    explicit FifoInPlace(const QString& path)
        : path_(QFile::encodeName(path)),
          made_(::mkfifo(path_.constData(), 0600) == 0),
          watcher_([this] { Watch(); }) {}

    ~FifoInPlace() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watcher_.join();
        ::unlink(path_.constData());
    }

    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    bool Made() const { return made_; }
    // True when somebody waited on the FIFO and had to be released.
    bool Rescued() const { return rescued_; }
    // True while the path still holds the FIFO (nobody replaced it by a file).
    bool StillThere() const {
        struct stat st {};
        return ::lstat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        std::chrono::milliseconds wait = std::chrono::seconds(10);
        while (!wake_.wait_for(lock, wait, [this] { return stop_; })) {
            wait = std::chrono::milliseconds(50);
            // Succeeds only while a reader has the FIFO open, that is, waits on it.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
            }
        }
    }

    QByteArray path_;
    bool made_;
    std::atomic<bool> rescued_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watcher_;
};
