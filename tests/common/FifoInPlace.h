#pragma once

// A FIFO in the place of a file, for cases where neither a reader nor a writer must wait on one.
// Opening a FIFO that nobody writes waits for ever, and so does opening one for writing that
// nobody reads. Should the code under test do either, from any thread, it is released at once, so
// the case ends and fails on Rescued() instead of hanging: a reader by opening the writing end and
// closing it at once (the reader then sees an empty file), a writer by opening the reading end and
// keeping it open, emptied, until the object goes (the writer's bytes go nowhere; a writer that
// wrote nothing and closed before a look saw it open counts as none). A watcher looks
// every few milliseconds from the start, and Rescued() looks once more itself, so whoever waits on
// the FIFO when it is asked is found however slowly the case ran.
//
// The FIFO is reached through a handle of its own, never through its name: a file put in its place
// is never taken for it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class FifoInPlace {
public:
    explicit FifoInPlace(const QString& path)
        : path_(QFile::encodeName(path)),
          made_(::mkfifo(path_.constData(), 0600) == 0),
          // A handle to the FIFO that opens none of its ends, so that nothing waits here.
          fifo_(made_ ? ::open(path_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1),
          watcher_([this] { Watch(); }) {}

    ~FifoInPlace() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watcher_.join();
        if (reader_ >= 0) ::close(reader_);
        if (fifo_ >= 0) ::close(fifo_);
        ::unlink(path_.constData());
    }

    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    bool Made() const { return made_ && fifo_ >= 0; }
    // True when somebody waited on the FIFO and had to be released, now or before.
    bool Rescued() {
        std::lock_guard lock(mutex_);
        Release();
        return rescued_;
    }
    // True while the path still holds this FIFO (nobody put anything else in its place).
    bool StillThere() const {
        struct stat there {
        }, fifo{};
        return fifo_ >= 0 && ::lstat(path_.constData(), &there) == 0 && ::fstat(fifo_, &fifo) == 0 &&
               S_ISFIFO(there.st_mode) && there.st_dev == fifo.st_dev && there.st_ino == fifo.st_ino;
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; })) Release();
    }

    // Releases whoever waits on the FIFO now (the mutex held).
    void Release() {
        if (fifo_ < 0) return;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fifo_);
        // Succeeds only while a reader has the FIFO open, that is, waits on it.
        const int fd = ::open(self.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            rescued_ = true;
            ::close(fd);
        }
        // A writer counts as one from the moment it starts to open the FIFO: the reading end,
        // opened without waiting, then has nothing to read yet but no end either.
        if (reader_ < 0) {
            const int r = ::open(self.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

    QByteArray path_;
    bool made_;
    int fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool rescued_ = false;
    int reader_ = -1;
    std::thread watcher_;
};
