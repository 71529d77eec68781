/*
 * Plays a radio at the far end of a pseudo-terminal, so a program can talk to it as to a serial
 * port. Bytes read from the master side are cut into frames, run through the fault rules, answered
 * from the simulated memory and identity, and sent at once, after a delay, or byte by byte at line
 * speed. The same reading and writing steps are driven by notifiers and timers on the event loop
 * or, after RunOnOwnThread, by a ppoll loop that shares its state under mutex_. Open must succeed
 * before the thread is started or the port attached.
 */
#include "radiosim/RadioSim.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "common/HangLimit.h"
#include "platform/SerialPortList.h"

namespace radiosim {

namespace {

// QByteArray holds char, which may be signed; the cast keeps 0xFF at 255 instead of -1 when bytes
// are summed or joined into an address.
uint8_t At(const QByteArray& bytes, int index) { return static_cast<uint8_t>(bytes.at(index)); }

// A fixed text frame: > 0 when whole, 0 while what has come is its beginning, -1 otherwise.
int TakeText(const QByteArray& pending, const QByteArray& text) {
    // Only the length both sides have is compared: "PRO" against "PROGRAM" gives 0, "PRX" gives
    // -1, and "PROGRAM" with more bytes behind it gives 7.
    const qsizetype n = qMin(pending.size(), text.size());
    if (pending.left(n) != text.left(n)) return -1;
    return pending.size() >= text.size() ? static_cast<int>(text.size()) : 0;
}

// The result has exactly length bytes: longer input is cut first, so the fill count can't go
// negative, and shorter input is filled with 0xFF.
QByteArray Padded(const QByteArray& bytes, int length) {
    QByteArray out = bytes.left(length);
    out.append(QByteArray(length - out.size(), '\xFF'));
    return out;
}

// The longest block a frame may carry; a longer length byte marks no frame.
constexpr int kMaxBlock = 64;

// A reply's last byte ends its exchange. Waking from a long sleep takes the machine a tenth of a
// millisecond and more, so the line's timer wakes up this much before that byte is due and the
// simulator waits out the rest on the clock.
constexpr qint64 kLastByteLeadNs = 300000;

// Nanoseconds on the steady clock. On Linux this is CLOCK_MONOTONIC, the clock lineTimer_ is
// created with, which is why ArmLineTimer can pass these values as absolute deadlines.
qint64 Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Looks only at the start of pending and removes nothing. A positive result is the frame's size, 0
// asks for more bytes, and -1 tells Readable to drop one byte and try again; *frame is written
// only for a positive result.
int TakeFrame(const QByteArray& pending, ReceivedFrame* frame) {
    if (pending.isEmpty()) return 0;
    ReceivedFrame f;
    int size = -1;
    switch (At(pending, 0)) {
        case 'P':
            f.kind = Frame::Program;
            size = TakeText(pending, "PROGRAM");
            break;
        case 'F':
            f.kind = Frame::Factory;
            size = TakeText(pending, "FACTORY");
            break;
        case 'E':
            f.kind = Frame::End;
            size = TakeText(pending, "END");
            break;
        case 0x02:
            f.kind = Frame::ModelRequest;
            size = 1;
            break;
        case 'R':
        case 'W': {
            f.kind = At(pending, 0) == 'R' ? Frame::Read : Frame::Write;
            // The length sits in the fourth byte, so neither the address nor the full size can be
            // told before four bytes are there.
            if (pending.size() < 4) return 0;
            f.address = At(pending, 1) * 256 + At(pending, 2);
            f.length = At(pending, 3);
            // Refused before waiting for the data: otherwise a stray 'W' followed by a large byte
            // would hold up the frames behind it until that many bytes had come.
            if (f.length > kMaxBlock) return -1;
            // A read is the letter, two address bytes and the length. A write adds its data, a
            // checksum and a closing byte, so 8 data bytes make 14. The checksum is not looked at
            // here; AnswerFrame judges it.
            const int whole = f.kind == Frame::Read ? 4 : f.length + 6;
            size = pending.size() >= whole ? whole : 0;
            break;
        }
        default:
            return -1;
    }
    if (size > 0) {
        f.bytes = pending.left(size);
        *frame = f;
    }
    return size;
}

// Each replacement is as long as the range it replaces, so the memory keeps its size. The first
// one covers 0x0100 to 0x015F.
void FillBlank(QByteArray& memory) {
    memory = QByteArray(kMemorySize, '\0');
    memory.replace(0x0100, 0x60, QByteArray(0x60, '\xFF'));
    memory.replace(0x0260, 0x10, QByteArray(0x10, '\xFF'));
    memory.replace(0x0380, 0x20, QByteArray(0x20, '\xFF'));
}

// Both ends are included and the sum is kept modulo 256: 0x01 + 0xF0 + 0x20 = 0x111 gives 0x11.
uint8_t SumOf(const QByteArray& bytes, int first, int last) {
    unsigned sum = 0;
    for (int i = first; i <= last; ++i) sum += At(bytes, i);
    return static_cast<uint8_t>(sum);
}

// Padding the two texts keeps every later field at a fixed place, so the reply has 16 bytes
// whatever the length of the model and version.
QByteArray ModelReplyOf(const Identity& identity) {
    QByteArray reply("I");
    reply += Padded(identity.model, 7);
    reply += static_cast<char>(identity.band);
    reply += Padded(identity.version, 4);
    reply += static_cast<char>(identity.spare);
    reply += static_cast<char>(identity.lockFlags);
    reply += '\x06';
    return reply;
}

QByteArray DataReplyOf(int address, const QByteArray& data) {
    QByteArray reply("W");
    reply += static_cast<char>((address >> 8) & 0xFF);
    reply += static_cast<char>(address & 0xFF);
    reply += static_cast<char>(data.size());
    reply += data;
    // The sum leaves out the leading 'W' and covers address, length and data. For address 0x0010
    // with data 01 02 it is 00 + 10 + 02 + 01 + 02 = 0x15, and the reply is 'W' 00 10 02 01 02 15
    // 06.
    reply += static_cast<char>(SumOf(reply, 1, static_cast<int>(reply.size()) - 1));
    reply += '\x06';
    return reply;
}

// Changes the state as the frame asks and returns the reply; an empty result means the radio stays
// silent.
QByteArray AnswerFrame(RadioState& state, const ReceivedFrame& frame) {
    // Taken before the switch changes programMode, so the End frame that leaves program mode is
    // still acknowledged.
    const bool listening = state.programMode || !state.requireProgramMode;
    switch (frame.kind) {
        case Frame::Program:
        case Frame::Factory:
            state.programMode = true;
            state.factoryMode = frame.kind == Frame::Factory;
            return QByteArray("VY\x06");
        case Frame::End:
            state.programMode = false;
            state.factoryMode = false;
            return listening ? QByteArray(1, '\x06') : QByteArray();
        case Frame::ModelRequest:
            if (!listening) return QByteArray();
            return ModelReplyOf(state.identity);
        case Frame::Read:
            // A block may end exactly at the last byte of memory; one that reaches past it gets no
            // reply at all, not a shortened one.
            if (!listening || frame.address + frame.length > state.memory.size()) return QByteArray();
            return DataReplyOf(frame.address, state.memory.mid(frame.address, frame.length));
        case Frame::Write: {
            if (!listening || frame.address + frame.length > state.memory.size()) return QByteArray();
            const QByteArray& b = frame.bytes;
            const int n = frame.length;
            // With n = 8 the sum runs over bytes 1 to 11, the checksum is byte 12 and the closing
            // 0x06 byte 13. On a mismatch the reply is 0x0A and the memory stays as it was.
            if (b.size() != n + 6 || At(b, n + 5) != 0x06 || SumOf(b, 1, n + 3) != At(b, n + 4))
                return QByteArray(1, '\x0A');
            state.memory.replace(frame.address, n, b.mid(4, n));
            return QByteArray(1, '\x06');
        }
        case Frame::Any:
            break;
    }
    return QByteArray();
}

// Runs the event loop and asks done every millisecond until it holds or kHangLimit has passed.
// done is called many times, and once more at the end for the result, so asking must not change
// its answer.
bool WaitFor(const std::function<bool()>& done) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    limit.start(kHangLimit);
    loop.exec();
    return done();
}

void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Delivers the timer's event directly instead of waiting for its interval. sendEvent is
// synchronous, so event filters such as TimerWatch and the timeout handlers have run when this
// returns.
void RunOut(QTimer* timer) {
    if (!timer || !timer->isActive()) return;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

}  // namespace radiosim

using namespace radiosim;

// Lets the radio answer what waits each time the timer runs out, before the timer's own handlers,
// and let go of the late replies it holds once they have run.
class RadioSim::TimerWatch : public QObject {
public:
    // The interval is remembered as it is now, because the program may later restart the same
    // timer for a shorter rest; JudgeAfterHandlers compares the two.
    TimerWatch(RadioSim* radio, QTimer* timer)
        : QObject(radio), radio_(radio), timer_(timer), replyTime_(timer->intervalAsDuration()) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (timer_ && watched == timer_ && event->type() == QEvent::Timer &&
            static_cast<QTimerEvent*>(event)->timerId() == timer_->timerId()) {
            // A filter runs before the timer gets its event, so these replies are in the terminal
            // before any timeout handler runs. The second call only posts its work, which happens
            // after the handlers.
            radio_->AnswerWaiting(replyTime_);
            radio_->JudgeAfterHandlers(timer_, replyTime_);
        }
        // The event is never swallowed: the timer still has to emit its timeout.
        return false;
    }

private:
    RadioSim* radio_;
    // The watch belongs to the radio and can outlive the timer; the pointer turns null when the
    // timer is destroyed.
    QPointer<QTimer> timer_;
    std::chrono::milliseconds replyTime_;
};

RadioSim::RadioSim(QObject* parent) : QObject(parent), laterTimer_(new QTimer(this)) {
    laterTimer_->setSingleShot(true);
    // A coarse timer may be off by some percent of its interval, which would blur the delays set
    // by fault rules.
    laterTimer_->setTimerType(Qt::PreciseTimer);
    connect(laterTimer_, &QTimer::timeout, this, [this] { SendDue(Now()); });
    FillBlank();
}

RadioSim::~RadioSim() {
    if (attached_ > 0) RemoveTestSerialPort(attached_);
    CloseAll();
}

// The thread ends first because it polls these descriptors, and each notifier goes before the
// descriptor it watches is closed. With pointers null and descriptors at -1 afterwards, a second
// call does nothing harmful, which Unplug followed by the destructor relies on.
void RadioSim::CloseAll() {
    StopThread();
    delete readNotifier_;
    readNotifier_ = nullptr;
    delete writeNotifier_;
    writeNotifier_ = nullptr;
    delete lineNotifier_;
    lineNotifier_ = nullptr;
    if (lineTimer_ >= 0) ::close(lineTimer_);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = lineTimer_ = -1;
    line_.clear();
    later_.clear();
    laterTimer_->stop();
    in_.clear();
    lineBlocked_ = false;
}

bool RadioSim::RunOnOwnThread() {
    if (ownThread_) return true;
    if (master_ < 0) {
        error_ = QStringLiteral("the terminal is not open");
        return false;
    }
    // Its counter becomes readable when Nudge writes to it, which ends the thread's ppoll.
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        error_ = QStringLiteral("eventfd: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // From here on the radio's thread watches the terminal and the line's timer.
    delete readNotifier_;
    readNotifier_ = nullptr;
    delete writeNotifier_;
    writeNotifier_ = nullptr;
    delete lineNotifier_;
    lineNotifier_ = nullptr;
    stop_ = false;
    // Set before the thread starts, since Handle and ArmLater choose their way by it: frames are
    // gathered in heard_ and laterTimer_ stays unused.
    ownThread_ = true;
    // The radio's thread keeps the delayed replies' times from here on.
    laterTimer_->stop();
    thread_ = std::thread([this] { Serve(); });
    return true;
}

// Must be called from another thread and without mutex_ held: join waits for Serve, which needs
// the mutex to see stop_.
void RadioSim::StopThread() {
    if (!ownThread_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    Nudge();
    thread_.join();
    ownThread_ = false;
    ::close(wake_);
    wake_ = -1;
}

// Does nothing without a thread of its own. A nudge sent between Serve's unlocking and its ppoll
// is not lost, as the counter stays readable until Serve reads it.
void RadioSim::Nudge() {
    if (wake_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

// Each round gathers what to wait for under the mutex, sleeps without it, does the work under it
// again, and emits the signals once it is released.
void RadioSim::Serve() {
    for (;;) {
        pollfd fds[3] = {};
        timespec wait{};
        bool timed = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            fds[0] = {wake_, POLLIN, 0};
            // Room to write is asked for only while something waits: a terminal that can take
            // bytes would otherwise end every ppoll at once and keep the thread spinning.
            const bool writing = !out_.isEmpty() || lineBlocked_;
            fds[1] = {master_, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
            fds[2] = {lineTimer_, POLLIN, 0};
            if (const Later* next = NextLater()) {
                // An overdue reply gives a wait of zero. 1.5 seconds becomes tv_sec 1 and tv_nsec
                // 500000000, as tv_nsec must stay below a second.
                const qint64 left = qMax<qint64>(0, next->due - Now());
                wait.tv_sec = static_cast<time_t>(left / 1000000000);
                wait.tv_nsec = static_cast<long>(left % 1000000000);
                timed = true;
            }
        }
        const int ready = ::ppoll(fds, 3, timed ? &wait : nullptr, nullptr);
        // After a signal the revents are still the zeros set above, so the round only sends what
        // is due.
        if (ready < 0 && errno != EINTR) return;

        QList<QByteArray> heard;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) return;
            uint64_t count = 0;
            if (fds[0].revents & POLLIN) {
                // Reading resets the counter; left unread it would make the next ppoll return at
                // once.
                [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
            }
            if (fds[2].revents & POLLIN) {
                [[maybe_unused]] const ssize_t n = ::read(lineTimer_, &count, sizeof count);
                WritePaced();
            }
            if (fds[1].revents & POLLOUT) {
                // Cleared before writing, because WritePaced sets it again if the terminal fills
                // up once more.
                const bool paced = std::exchange(lineBlocked_, false);
                WriteNow();
                if (paced) WritePaced();
            }
            if (fds[1].revents & POLLIN) Readable();
            // The radio keeps its end of the line open: the terminal fails only when it is gone.
            if (fds[1].revents & (POLLERR | POLLNVAL)) return;
            SendDue(Now());
            // Taking the frames out under the lock lets the handlers run without it. They run on
            // this thread, and after the replies to those frames have been worked out.
            heard.swap(heard_);
        }
        for (const QByteArray& frame : heard) emit FrameReceived(frame);
    }
}

bool RadioSim::Open() {
    if (master_ >= 0) return true;
    auto fail = [this](const char* what) {
        // The message is built before CloseAll, whose close calls may change errno.
        error_ =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        CloseAll();
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    if (::grantpt(master_) != 0) return fail("grantpt");
    if (::unlockpt(master_) != 0) return fail("unlockpt");
    char name[256];
    if (::ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
    path_ = QString::fromLocal8Bit(name);

    // The radio keeps its own end of the line open, so the program may close and reopen the
    // port without the line hanging up.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return fail("open");
    // Raw mode keeps the terminal from altering or echoing bytes. With the default settings a 0x0D
    // in a reply would reach the program as 0x0A, and echoed replies would come back to Readable
    // as input.
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) return fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    tio.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) return fail("tcsetattr");
    // Readable and WriteNow go on until the terminal refuses; on a blocking descriptor the last
    // call would hang.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return fail("fcntl");

    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &RadioSim::Readable);
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    // Enabled only after a write has fallen short; a terminal with room would otherwise fire it
    // without end.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, [this] {
        const bool paced = std::exchange(lineBlocked_, false);
        WriteNow();
        if (paced) WritePaced();
    });

    // The paced line's clock: a kernel timer that wakes the event loop at the next byte's
    // deadline to the nanosecond, where a QTimer would round it to a whole millisecond.
    lineTimer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (lineTimer_ < 0) return fail("timerfd_create");
    lineNotifier_ = new QSocketNotifier(lineTimer_, QSocketNotifier::Read, this);
    connect(lineNotifier_, &QSocketNotifier::activated, this, [this] {
        uint64_t expirations = 0;
        // The expiration has to be read, or the notifier keeps firing for the same one.
        [[maybe_unused]] const ssize_t n = ::read(lineTimer_, &expirations, sizeof expirations);
        WritePaced();
    });
    return true;
}

// Needs the path found by Open. A number of 0 or less counts as not attached, so it is not taken
// off the list later; an earlier number is given up first.
void RadioSim::AttachAsComPort(int16_t number) {
    if (attached_ > 0) RemoveTestSerialPort(attached_);
    attached_ = number;
    AddTestSerialPort(number, path_);
}

bool RadioSim::RefuseHardwareFlowControl() {
    if (slave_ < 0) return false;
    // The bits set in the locked settings keep their present value (off) in every change.
    termios locked{};
    locked.c_cflag = CRTSCTS;
    // Linux grants this only to a process with CAP_SYS_ADMIN, so a caller must be ready for false.
    // Once it is locked, a program that asks for CRTSCTS finds the flag still off.
    return ::ioctl(slave_, TIOCSLCKTRMIOS, &locked) == 0;
}

// With the thread stopped, the queues can be emptied without the lock. On the event loop this may
// be called from a FrameReceived handler: Handle and Readable look at master_ afterwards and stop.
// On its own thread such a call would make the thread join itself.
void RadioSim::Unplug() {
    StopThread();
    if (attached_ > 0) RemoveTestSerialPort(attached_);
    attached_ = 0;
    out_.clear();
    CloseAll();
}

void RadioSim::SetModel(const QByteArray& model) {
    const auto lock = Hold();
    state_.identity.model = model;
}

void RadioSim::SetBandByte(uint8_t band) {
    const auto lock = Hold();
    state_.identity.band = band;
}

void RadioSim::SetVersion(const QByteArray& version) {
    const auto lock = Hold();
    state_.identity.version = version;
}

void RadioSim::SetLockFlags(uint8_t flags) {
    const auto lock = Hold();
    state_.identity.lockFlags = flags;
}

void RadioSim::SetKilled(bool killed) {
    const auto lock = Hold();
    uint8_t& f = state_.identity.lockFlags;
    // Only bit 0 changes, so the stunned state in bit 1 is kept: flags 3 with killed false become
    // 2.
    f = static_cast<uint8_t>(killed ? (f | 1u) : (f & ~1u));
}

void RadioSim::SetStunned(bool stunned) {
    const auto lock = Hold();
    uint8_t& f = state_.identity.lockFlags;
    f = static_cast<uint8_t>(stunned ? (f | 2u) : (f & ~2u));
}

void RadioSim::SetPassWord(const QByteArray& password) {
    const auto lock = Hold();
    // Always fills the four bytes from 0x004C, so a short password leaves nothing of a longer one:
    // "12" is stored as 31 32 FF FF.
    Store(0x004C, Padded(password, 4));
}

void RadioSim::SetTestData(const QByteArray& data) {
    const auto lock = Hold();
    // At most the first 16 bytes of memory are written; shorter data leaves the rest of them as
    // they were.
    Store(0, data.left(16));
}

void RadioSim::SetRequireProgramMode(bool require) {
    const auto lock = Hold();
    state_.requireProgramMode = require;
}

bool RadioSim::InProgramMode() const {
    const auto lock = Hold();
    return state_.programMode;
}

QByteArray RadioSim::Memory() const {
    const auto lock = Hold();
    return state_.memory;
}

QByteArray RadioSim::MemoryAt(int address, int length) const {
    const auto lock = Hold();
    // mid cuts at the end of the memory, so the result can be shorter than length.
    return state_.memory.mid(address, length);
}

uint8_t RadioSim::MemoryByte(int address) const {
    const auto lock = Hold();
    return static_cast<uint8_t>(state_.memory.at(address));
}

void RadioSim::SetMemory(int address, const QByteArray& bytes) {
    const auto lock = Hold();
    Store(address, bytes);
}

// Takes no lock itself; its callers hold it. Data reaching past the end is cut, so the memory
// never grows: four bytes at kMemorySize - 1 store only the first.
void RadioSim::Store(int address, const QByteArray& bytes) {
    if (address < 0 || address >= kMemorySize) return;
    const QByteArray part = bytes.left(kMemorySize - address);
    state_.memory.replace(address, part.size(), part);
}

void RadioSim::FillBlank() {
    const auto lock = Hold();
    // The namespace is needed because the member of the same name hides the free function.
    radiosim::FillBlank(state_.memory);
}

void RadioSim::AddFault(const FaultRule& rule) {
    const auto lock = Hold();
    faults_.append(rule);
}

void RadioSim::ClearFaults() {
    const auto lock = Hold();
    faults_.clear();
}

void RadioSim::AnswerInOrder() {
    const auto lock = Hold();
    inOrder_ = true;
}

void RadioSim::SetPaced(bool paced) {
    const auto lock = Hold();
    // The route is chosen when a reply is queued, so replies already waiting keep the one they
    // have.
    paced_ = paced;
}

QList<PacedReply> RadioSim::PacedReplies() const {
    const auto lock = Hold();
    return pacedReplies_;
}

QList<ReceivedFrame> RadioSim::Received() const {
    const auto lock = Hold();
    return received_;
}

QList<QByteArray> RadioSim::ReceivedBytes() const {
    const auto lock = Hold();
    QList<QByteArray> frames;
    for (const ReceivedFrame& f : received_) frames << f.bytes;
    return frames;
}

int RadioSim::CountReceived(Frame kind, int address) const {
    const auto lock = Hold();
    int count = 0;
    for (const ReceivedFrame& f : received_)
        if ((kind == Frame::Any || f.kind == kind) && (address < 0 || f.address == address)) ++count;
    return count;
}

QByteArray RadioSim::DroppedBytes() const {
    const auto lock = Hold();
    return dropped_;
}

void RadioSim::ClearReceived() {
    const auto lock = Hold();
    received_.clear();
    dropped_.clear();
    pacedReplies_.clear();
    // These replies still have bytes to send, but their index points into the list just emptied;
    // -1 keeps WritePaced from marking a newer record as sent.
    for (OnLine& reply : line_) reply.record = -1;
}

int RadioSim::PendingOutput() const {
    const auto lock = Hold();
    qsizetype pending = out_.size();
    for (const Later& reply : later_) pending += reply.bytes.size();
    // A paced reply counts only with what is left of it: 10 bytes with 4 written add 6.
    for (const OnLine& reply : line_) pending += reply.bytes.size() - reply.written;
    return static_cast<int>(pending);
}

// Takes everything the terminal holds, then handles each whole frame. An unfinished frame stays in
// in_ for the next call, and frames completed by the same read share one arrival time.
void RadioSim::Readable() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            // A frame arrives when the read that takes its last byte returns.
            lastArrival_ = Now();
            in_.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN: all taken
    }
    for (;;) {
        ReceivedFrame frame;
        const int taken = TakeFrame(in_, &frame);
        if (taken == 0) break;
        if (taken < 0) {
            // TakeFrame's -1 drops a single byte, so the search for a frame goes on at the very
            // next one.
            dropped_.append(in_.left(-taken));
            in_.remove(0, -taken);
            continue;
        }
        // Removed before it is handled, so a handler that runs an event loop and gets here again
        // does not meet the same frame twice.
        in_.remove(0, taken);
        Handle(frame);
        if (master_ < 0) break;  // unplugged from a FrameReceived handler
    }
}

void RadioSim::Handle(const ReceivedFrame& frame) {
    received_.append(frame);
    // On its own thread the radio holds mutex_ here, so the signal waits for Serve to release it.
    // On the event loop it goes out before the reply is made, and a handler can still change the
    // state or the faults for this very frame.
    if (ownThread_) {
        heard_.append(frame.bytes);
    } else {
        emit FrameReceived(frame.bytes);
        if (master_ < 0) return;  // unplugged meanwhile
    }

    // Several rules may hit one frame: delays and added or dropped bytes add up, while for another
    // address or a replacement the last rule in the list wins.
    bool lose = false, resend = false, corrupt = false, off = false, unheard = false;
    int delay = 0, add = 0, drop = 0, other = -1;
    const QByteArray* replace = nullptr;
    for (FaultRule& rule : faults_) {
        if (rule.kind != Frame::Any && rule.kind != frame.kind) continue;
        if (rule.address >= 0 && rule.address != frame.address) continue;
        ++rule.seen;
        // seen counts every matching frame, also those the rule lets pass. With nth 2 and times 3
        // it acts on the 2nd, 3rd and 4th; a negative times has no end.
        if (rule.seen < rule.nth || (rule.times >= 0 && rule.seen >= rule.nth + rule.times)) continue;
        switch (rule.fault) {
            case Fault::Lose:
                lose = true;
                break;
            case Fault::Delay:
                delay += rule.value;
                break;
            case Fault::CorruptChecksum:
                corrupt = true;
                break;
            case Fault::OtherAddress:
                other = rule.value;
                break;
            case Fault::AddBytes:
                add += rule.value;
                break;
            case Fault::DropBytes:
                drop += rule.value;
                break;
            case Fault::Resend:
                resend = true;
                break;
            case Fault::Replace:
                replace = &rule.reply;
                break;
            case Fault::Off:
                off = true;
                break;
            case Fault::Unheard:
                unheard = true;
                break;
        }
    }
    // The frame is already recorded as received, but the state does not change and nothing is
    // sent, whatever else the rules say.
    if (unheard) return;
    if (off) {
        state_.programMode = false;
        state_.factoryMode = false;
        return;
    }

    QByteArray reply;
    if (resend) {
        // AnswerFrame is not called, so a write answered this way is not stored and the program
        // has to send it again.
        reply = QByteArray(1, '\x0A');
    } else {
        ReceivedFrame answered = frame;
        // The reply carries the other address and the data found there with a matching checksum,
        // so only the address gives it away.
        if (other >= 0 && frame.kind == Frame::Read) answered.address = other;
        reply = AnswerFrame(state_, answered);
        // Exchanged after AnswerFrame has run: a write is stored even though its reply is a
        // different one.
        if (replace) reply = *replace;
    }
    // The checksum is the last byte but one, and an empty data reply has 6 bytes. Adding 1 always
    // changes it, with 255 wrapping to 0. This has to come before bytes are added or dropped,
    // which would move it.
    if (corrupt && reply.size() >= 6 && reply.at(0) == 'W')
        reply[reply.size() - 2] = static_cast<char>(At(reply, static_cast<int>(reply.size()) - 2) + 1);
    if (add > 0) reply.append(QByteArray(add, '\0'));
    if (drop > 0) reply.chop(qMin<qsizetype>(drop, reply.size()));
    // A lost reply is given up only here, so its frame has already had its effect on the state.
    if (lose || reply.isEmpty()) return;

    if (paced_) {
        // The terminal handed the frame over at once; on the line its bytes took their time to
        // arrive, and the reply follows the last of them (and the delay of a fault).
        const qint64 size = frame.bytes.size();
        QueuePaced(reply, lastArrival_ + qint64{delay} * 1000000 + LineNs(size), static_cast<int>(size),
                   lastArrival_);
    } else if (delay > 0 || (inOrder_ && !later_.isEmpty())) {
        // In order, even a reply without delay joins the queue while others wait, or it would
        // overtake them.
        QueueLater(reply, qint64{delay} * 1000000);
    } else {
        Queue(reply);
    }
}

void RadioSim::QueueLater(const QByteArray& bytes, qint64 delayNs) {
    // A delay at least as long as the shortest watched reply time marks the reply as held: with
    // 500 ms watched, 600 ms is held and 400 ms is not. Held replies wait for JudgeAfterHandlers
    // even when they are due.
    Later later{Now() + delayNs, bytes, delayNs, lateFrom_ >= 0 && delayNs >= lateFrom_, nextLaterId_++};
    if (inOrder_) {
        // Behind every reply made before it, however late that one is, and after the time its own
        // bytes take on the line.
        if (!later_.isEmpty()) later.due = qMax(later.due, later_.constLast().due + LineNs(bytes.size()));
        later_.append(later);
    } else {
        // upper_bound puts a reply behind those due at the same moment, so equal times go out in
        // the order they were made.
        auto at = std::upper_bound(later_.begin(), later_.end(), later,
                                   [](const Later& a, const Later& b) { return a.due < b.due; });
        later_.insert(at, later);
    }
    ArmLater();
}

// later_ is sorted by due time, so the loop can end at the first reply not yet due. A held one
// blocks everything behind it when answers go in order and is stepped over otherwise. takeAt moves
// the next reply to i, so i stays.
void RadioSim::SendDue(qint64 now) {
    for (qsizetype i = 0; i < later_.size() && later_.at(i).due <= now;) {
        if (later_.at(i).held) {
            if (inOrder_) break;
            ++i;
        } else {
            Queue(later_.takeAt(i).bytes);
        }
    }
    ArmLater();
}

// The reply whose time is to be waited for. A held one has no usable deadline: waiting for it
// after it is due would wake the loop again and again for nothing.
const RadioSim::Later* RadioSim::NextLater() const {
    for (const Later& reply : later_) {
        if (!reply.held) return &reply;
        if (inOrder_) break;
    }
    return nullptr;
}

void RadioSim::ArmLater() {
    // On its own thread the radio's poll() keeps these times.
    if (ownThread_) return;
    const Later* next = NextLater();
    if (!next) {
        laterTimer_->stop();
        return;
    }
    // Whole milliseconds, rounded up: the timer never runs out before the reply is due.
    const qint64 left = next->due - Now();
    // 1200000 ns left become (1200000 + 999999) / 1000000 = 2 ms.
    laterTimer_->start(std::chrono::milliseconds(left <= 0 ? 0 : (left + 999999) / 1000000));
}

void RadioSim::JudgeAfterHandlers(QTimer* timer, std::chrono::milliseconds replyTime) {
    quint64 madeBefore = 0;
    {
        const auto lock = Hold();
        // Replies made after this point, such as those to a retry the handlers send, have a higher
        // id and stay held for the next timeout.
        madeBefore = nextLaterId_;
    }
    // Posted now, it runs once the timer's handlers have returned to an event loop: after the
    // program has judged the frames the radio had taken in by now.
    QMetaObject::invokeMethod(
        this,
        [this, watched = QPointer<QTimer>(timer), replyTime, madeBefore] {
            // Started again for less than its reply time: the program waits for the rest of it.
            if (watched && watched->isActive() && watched->intervalAsDuration() < replyTime) return;
            const auto lock = Hold();
            for (Later& reply : later_)
                if (reply.id < madeBefore) reply.held = false;
            SendDue(Now());
            // The thread may be asleep without a time limit because only held replies were left;
            // it has to work out its wait anew.
            Nudge();
        },
        Qt::QueuedConnection);
}

void RadioSim::AnswerWaiting(std::chrono::milliseconds within) {
    const auto lock = Hold();
    if (master_ < 0) return;
    // Frames still lying in the terminal are answered first, so a busy event loop does not turn a
    // prompt reply into a timeout.
    Readable();
    if (master_ < 0) return;
    const qint64 now = Now();
    const qint64 soon = std::chrono::nanoseconds(within).count();
    for (qsizetype i = 0; i < later_.size();) {
        const Later& reply = later_.at(i);
        // Sent if it is due and not held, or if its delay is shorter than the reply time even when
        // it is not yet due. For a 200 ms timer a reply delayed by 150 ms goes out now, though its
        // frame was read late; one delayed by 250 ms stays.
        if ((!reply.held && reply.due <= now) || reply.delay < soon)
            Queue(later_.takeAt(i).bytes);
        else if (inOrder_)
            break;
        else
            ++i;
    }
    ArmLater();
    if (paced_) WritePaced();
    Nudge();
}

// The timer's interval must be set before this call, as it is read here and in TimerWatch. Replies
// already waiting are not marked as held afterwards.
void RadioSim::AnswerBeforeTimeOut(QTimer* timer) {
    if (!timer) return;
    {
        const auto lock = Hold();
        const qint64 replyTime = std::chrono::nanoseconds(timer->intervalAsDuration()).count();
        // Of several watched timers the shortest reply time decides; a negative value means none
        // is watched yet.
        lateFrom_ = lateFrom_ < 0 ? replyTime : qMin(lateFrom_, replyTime);
    }
    timer->installEventFilter(new TimerWatch(this, timer));
}

void RadioSim::SendRaw(const QByteArray& bytes) {
    const auto lock = Hold();
    if (paced_) {
        const qint64 now = Now();
        // A frame size of 0 in the record shows that these bytes answer no frame.
        QueuePaced(bytes, now, 0, now);
    } else {
        Queue(bytes);
    }
    // The radio's thread watches the terminal for room when the bytes did not all fit.
    Nudge();
}

void RadioSim::SendRawLater(const QByteArray& bytes, int ms) {
    const auto lock = Hold();
    const qint64 delayNs = qint64{ms} * 1000000;
    if (paced_) {
        const qint64 now = Now();
        // Here the delay moves the start of the first byte, which may be later still if the line
        // is busy.
        QueuePaced(bytes, now + delayNs, 0, now);
    } else {
        QueueLater(bytes, delayNs);
    }
    Nudge();
}

void RadioSim::Queue(const QByteArray& bytes) {
    if (master_ < 0) return;
    // Appending behind what has not been written yet keeps the byte order when the terminal was
    // full.
    out_.append(bytes);
    WriteNow();
}

void RadioSim::QueuePaced(const QByteArray& bytes, qint64 start, int frameBytes, qint64 arrival) {
    if (master_ < 0 || bytes.isEmpty()) return;
    // One line: a reply does not begin before the one ahead of it has ended.
    if (!line_.isEmpty()) {
        const OnLine& last = line_.constLast();
        // If the reply ahead ends at 30 ms and this one could start at 20 ms, it starts at 30 ms.
        start = qMax(start, last.start + LineNs(last.bytes.size()));
    }
    PacedReply record;
    record.frameBytes = frameBytes;
    record.replyBytes = static_cast<int>(bytes.size());
    record.arrival = arrival;
    record.due = start + LineNs(bytes.size());
    pacedReplies_.append(record);
    line_.append(OnLine{bytes, start, 0, static_cast<int>(pacedReplies_.size()) - 1});
    // The timer serves only the front reply. For one further back it is already set, and
    // WritePaced sets it again when the front is done.
    if (line_.size() == 1) ArmLineTimer();
}

void RadioSim::ArmLineTimer() {
    if (line_.isEmpty() || lineTimer_ < 0) return;
    const OnLine& front = line_.constFirst();
    // Byte k is complete k byte times after the start, so with 3 bytes written the deadline is
    // that of the 4th.
    qint64 due = front.start + LineNs(front.written + 1);
    if (front.written + 1 == front.bytes.size()) due -= kLastByteLeadNs;
    itimerspec at{};
    // 0 would disarm the timer: a deadline already past is the earliest one.
    at.it_value.tv_sec = static_cast<time_t>(due / 1000000000);
    at.it_value.tv_nsec = static_cast<long>(due % 1000000000);
    if (at.it_value.tv_sec == 0 && at.it_value.tv_nsec == 0) at.it_value.tv_nsec = 1;
    ::timerfd_settime(lineTimer_, TFD_TIMER_ABSTIME, &at, nullptr);
}

void RadioSim::WritePaced() {
    while (!line_.isEmpty() && master_ >= 0) {
        OnLine& front = line_.first();
        qint64 now = Now();
        if (front.written + 1 == front.bytes.size()) {
            // The reply's last byte, woken early: the rest of its time is waited out here.
            const qint64 due = front.start + LineNs(front.bytes.size());
            // Waits on the clock only within the lead, so at most 0.3 ms. Called earlier, as
            // AnswerWaiting may do, it sends nothing of this byte and sets the timer again.
            if (due - now <= kLastByteLeadNs)
                while (now < due) now = Now();
        }
        // Every byte whose time has come, at once when the loop came late.
        int count = 0;
        // If a byte took 1 ms and 3 were written, then 5.5 ms after the start the 4th and 5th are
        // due and count becomes 2.
        while (front.written + count < front.bytes.size() &&
               front.start + LineNs(front.written + count + 1) <= now)
            ++count;
        if (count == 0) break;
        const ssize_t n =
            ::write(master_, front.bytes.constData() + front.written, static_cast<size_t>(count));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The terminal is full: on again when it takes bytes.
            lineBlocked_ = true;
            // On the radio's own thread there is no notifier; Serve sees lineBlocked_ and asks for
            // POLLOUT. The line's timer is left alone until there is room again.
            if (writeNotifier_) writeNotifier_->setEnabled(true);
            return;
        }
        front.written += static_cast<int>(n);
        if (front.written < front.bytes.size()) continue;
        // The record is gone if ClearReceived ran while the reply was on the line.
        if (front.record >= 0 && front.record < pacedReplies_.size())
            pacedReplies_[front.record].sent = Now();
        line_.removeFirst();
    }
    ArmLineTimer();
}

// Writes until out_ is empty or the terminal takes no more; a partial write removes only what was
// taken, and the rest goes when there is room.
void RadioSim::WriteNow() {
    while (!out_.isEmpty()) {
        const ssize_t n = ::write(master_, out_.constData(), static_cast<size_t>(out_.size()));
        if (n > 0) {
            out_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    // The notifier stays on while paced bytes wait for room, even if out_ is empty.
    if (writeNotifier_) writeNotifier_->setEnabled(!out_.isEmpty() || lineBlocked_);
}
