#pragma once

// A FIFO in the place of a file, for cases where neither a reader nor a writer must wait on one.
// Opening a FIFO that nobody writes waits for ever, and so does opening one for writing that
// nobody reads. Should the code under test do either, a watcher releases it after a grace period,
// so the case ends and fails on Rescued() instead of hanging: a reader by opening the writing end
// and closing it at once (the reader then sees an empty file), a writer by opening the reading end
// and keeping it open, emptied, until the object goes (the writer's bytes go nowhere).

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
        if (reader_ >= 0) ::close(reader_);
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
            // A writer counts as one from the moment it starts to open the FIFO: the reading end,
            // opened without waiting, then has nothing to read yet but no end either.
            if (reader_ < 0) {
                const int r = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                char c = 0;
                if (r >= 0 && ::read(r, &c, 1) != 0) {
                    rescued_ = true;
                    reader_ = r;
                } else if (r >= 0) {
                    ::close(r);
                }
            }
            char buffer[4096];
            if (reader_ >= 0)
                while (::read(reader_, buffer, sizeof buffer) > 0) {
                }
        }
    }

    QByteArray path_;
    bool made_;
    std::atomic<bool> rescued_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int reader_ = -1;  // the watcher's own until it is joined
    std::thread watcher_;
};
