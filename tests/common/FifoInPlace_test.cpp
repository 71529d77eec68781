// The FIFO the tests put in a file's place: whoever waits on it, on any thread, is found as soon as
// the case asks and is released; nothing else is taken for a waiter.

#include "common/FifoInPlace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>

#include "common/HangLimit.h"

namespace {

// Whether thread `tid` of this process sleeps in the system call numbered `call` now (an open of a
// FIFO sleeps once it counts as one of its readers or writers, waiting for the other end).
bool SleepsIn(pid_t tid, long call) {
    QFile syscall(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!syscall.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray status = stat.readAll();
    const qsizetype name = status.lastIndexOf(") ");
    return syscall.readAll().split(' ').value(0) == QByteArray::number(qlonglong(call)) && name >= 0 &&
           status.mid(name + 2, 1) == "S";
}

TEST(FifoInPlace, WhoeverWaitsOnItIsFoundAtOnceAndNothingElseIs) {
    enum Who { Reader, Writer, Nobody, FileInItsPlace };
    const struct {
        const char* what;
        Who who;
        bool rescued;
    } cases[] = {
        {"a thread opening it for reading", Reader, true},
        {"a thread opening it for writing", Writer, true},
        {"nobody", Nobody, false},
        {"a file put in its place, open for reading and writing", FileInItsPlace, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("fifo"));
        FifoInPlace fifo(dir.filePath("fifo"));
        ASSERT_TRUE(fifo.Made());
        int held = -1;
        std::atomic<pid_t> tid{0};
        std::atomic<bool> opened{false};
        std::thread waiter;
        if (c.who == Reader || c.who == Writer) {
            waiter = std::thread([&] {
                tid = pid_t(::syscall(SYS_gettid));
                const int fd = ::open(path.constData(), (c.who == Reader ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
                // A writer writes what it opened the file for.
                if (fd >= 0 && c.who == Writer) (void)!::write(fd, "x", 1);
                if (fd >= 0) ::close(fd);
                opened = true;
            });
            // The thread waits in its open, unless the FIFO's watcher has released it already. Asked
            // before its open counted it as a reader or writer, the FIFO would rightly find nobody.
            const QDeadlineTimer hang(kHangLimit);
            while (!opened && !(tid != 0 && SleepsIn(tid, SYS_openat)) && !hang.hasExpired())
                QThread::msleep(1);
        } else if (c.who == FileInItsPlace) {
            ASSERT_TRUE(QFile(dir.filePath("file")).open(QIODevice::WriteOnly));
            ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("file")).constData(), path.constData()), 0);
            held = ::open(path.constData(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(held, 0);
        }
        EXPECT_EQ(fifo.Rescued(), c.rescued);
        EXPECT_EQ(fifo.StillThere(), c.who != FileInItsPlace);
        if (waiter.joinable()) waiter.join();
        if (held >= 0) ::close(held);
    }
}

}  // namespace
