#pragma once

// A simulated radio on a pseudo-terminal, for tests and benchmarks. The program opens the
// terminal's device like any serial port (AttachAsComPort puts it into the port list), sends its
// frames, and the radio answers them from its 16 KB memory as the real radio does. Nothing here
// blocks (but for the wait before a paced reply's last byte, below): bytes are read when the
// terminal has them, and late or paced replies go out from timers.
//
// It runs on the Qt event loop of the test process, so a test steps through an exchange in one
// thread. There a process that waits long for a CPU may run the program's reply timer before the
// radio has even read the frame, or after a late reply's time has come: AnswerBeforeTimeOut puts
// such a timer under the radio, which then answers what waits before the timer's handlers run and
// holds a late reply until they have run, so that no verdict depends on the machine's speed.
// RunOnOwnThread moves it to a thread of its own that sleeps in poll() on the terminal and its
// timers, as a radio at the far end of a cable answers whatever the program's thread is doing:
// the program's thread then sleeps until the radio's bytes wake it, and pays for that wake-up as
// it does with a real radio. On its own thread the radio takes a lock around all it keeps; every
// call below takes that lock and hands out copies (but identity(), for setting the radio up
// before the thread starts), and FrameReceived comes from the radio's thread once the frame has
// been answered.
//
// Paced, it keeps to the line's own schedule at 9600 baud (10 bits a byte): the terminal hands
// it a frame at once, so it counts the frame's own time on the line from the moment it read the
// frame's last byte, and then each reply byte is due one byte time after the one before. The
// bytes go out at their due times from a kernel timer with absolute deadlines (not from a
// millisecond timer); for a reply's last byte, which ends the exchange, the timer wakes it a
// little early (0.3 ms) and it waits out the rest on the clock. On the event loop that wait keeps
// the program's thread awake up to the last byte; on its own thread only the radio's thread
// waits. It records, reply by reply, when the last byte was due and when it went out, so a
// benchmark can tell its own lateness from the program's turnaround (from a reply's last byte to
// the next frame's arrival). A frame arrives when the radio reads it: asleep on its own thread,
// the radio's own wake-up on a frame falls within that turnaround, as it does for any radio
// answering from another process.
//
// Tests configure what the radio reports (model, band byte, version, lock flags, password,
// test data), read and write its memory, and add faults: lose, delay or corrupt replies, answer
// for another address, add or drop bytes, ask for a write again (0A), never acknowledge "END", or
// be switched off for a number of frames. Every frame received is recorded. Out of programming
// mode the radio answers only "PROGRAM" and "FACTORY".

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class QSocketNotifier;

namespace radiosim {

inline constexpr int kMemorySize = 0x4000;

// The frames the radio understands. Any matches every frame in a fault rule.
enum class Frame { Program, Factory, ModelRequest, Read, Write, End, Any };

struct ReceivedFrame {
    Frame kind = Frame::Any;
    QByteArray bytes;
    int address = -1;  // Read and Write
    int length = 0;    // Read and Write: the length byte
};

// Looks at the start of the bytes received so far: > 0, a whole frame of that many bytes
// (stored in *frame); 0, the beginning of a frame whose rest has not arrived; < 0, that many
// leading bytes begin no frame and are dropped.
int TakeFrame(const QByteArray& pending, ReceivedFrame* frame);

// What the radio reports in its identification reply.
struct Identity {
    QByteArray model = "OrviUSA";  // bytes 1 to 7, padded with FF
    uint8_t band = 0;              // byte 8
    QByteArray version = "V101";   // bytes 9 to 12, padded with FF
    uint8_t spare = 0;             // byte 13
    uint8_t lockFlags = 0;         // byte 14: bit 0 killed, bit 1 stunned
};

struct RadioState {
    QByteArray memory = QByteArray(kMemorySize, '\0');
    Identity identity;
    bool programMode = false;  // after "PROGRAM" or "FACTORY", until "END"
    bool factoryMode = false;
    // Frames other than "PROGRAM" and "FACTORY" are answered only in programming mode.
    bool requireProgramMode = true;
};

// A fresh radio's memory: factory test data 00, identity 00 (no password), every occupancy
// bitmap FF (all entries empty), everything else 00.
void FillBlank(QByteArray& memory);

uint8_t SumOf(const QByteArray& bytes, int first, int last);
QByteArray ModelReplyOf(const Identity& identity);            // "I", 14 bytes, 06
QByteArray DataReplyOf(int address, const QByteArray& data);  // "W" addr len data sum 06

// The radio's answer to one frame, changing its memory and mode as the radio does; empty when
// the radio does not answer. A write with a wrong checksum or end byte is answered 0A and not
// stored; a read or write outside the memory is not answered.
QByteArray AnswerFrame(RadioState& state, const ReceivedFrame& frame);

enum class Fault {
    Lose,             // the frame takes effect, its reply never comes
    Delay,            // the reply comes `value` ms late (held for a watched timer when that is
                      // its reply time or more: AnswerBeforeTimeOut)
    CorruptChecksum,  // a data reply's checksum byte is off by one
    OtherAddress,     // a read is answered with the block at address `value`
    AddBytes,         // `value` bytes 00 follow the reply
    DropBytes,        // the reply's last `value` bytes are missing
    Resend,           // the reply is 0A (a write is not stored)
    Replace,          // the reply is `reply` (the frame takes effect)
    Off,              // the radio is switched off: it hears nothing and answers nothing, and is
                      // out of programming mode when it comes on again
    Unheard,          // the frame is garbled on its way: the radio takes no notice of it
};

// A fault applies to the frames that match `kind` and `address` (any address unless At is
// given), from the nth matching frame on, for `times` frames (< 0: for ever). For example
//   sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0500).Nth(2).Times(2));
//   sim.AddFault(FaultRule(Fault::Lose, Frame::End).Forever());
//   sim.AddFault(FaultRule(Fault::Delay, Frame::ModelRequest).Value(400));
struct FaultRule {
    explicit FaultRule(Fault f, Frame k = Frame::Any) : fault(f), kind(k) {}
    FaultRule& At(int a) {
        address = a;
        return *this;
    }
    FaultRule& Nth(int n) {
        nth = n;
        return *this;
    }
    FaultRule& Times(int k) {
        times = k;
        return *this;
    }
    FaultRule& Forever() {
        times = -1;
        return *this;
    }
    FaultRule& Value(int v) {
        value = v;
        return *this;
    }
    FaultRule& Reply(const QByteArray& r) {
        reply = r;
        return *this;
    }

    Fault fault;
    Frame kind;
    int address = -1;
    int nth = 1;
    int times = 1;
    int value = 0;     // Delay: ms; OtherAddress: address; AddBytes, DropBytes: count
    QByteArray reply;  // Replace
    int seen = 0;      // matching frames so far (kept by the radio)
};

// The line at 9600 baud, 10 bits a byte: the time of `bytes` bytes on it, in ns.
inline constexpr qint64 LineNs(qint64 bytes) { return (bytes * 10 * 1000000000 + 4800) / 9600; }

// One reply of the paced radio. Times are steady-clock ns (std::chrono::steady_clock).
struct PacedReply {
    int frameBytes = 0;  // the frame it answers (0: bytes sent of its own, SendRaw)
    int replyBytes = 0;
    qint64 arrival = 0;  // the frame's last byte was read (SendRaw: the call)
    qint64 due = 0;      // the reply's last byte is due on the line's schedule
    qint64 sent = -1;    // the reply's last byte was written (-1: not yet, or never)
};

// Runs the event loop until done() holds; returns done(). The suite's one hang limit
// (common/HangLimit.h) guards it: a wait never decides a verdict by how long it took.
bool WaitFor(const std::function<bool()>& done);
// Runs the event loop for the given time.
void RunEventsFor(int ms);
// Makes a running timer run out now, as when its time comes: its event filters first, then its
// own handlers. Nothing happens when it is not running.
void RunOut(QTimer* timer);

}  // namespace radiosim

class RadioSim : public QObject {
    Q_OBJECT

public:
    explicit RadioSim(QObject* parent = nullptr);
    ~RadioSim() override;

    // Opens the pseudo-terminal; false (with ErrorText) when the system refuses.
    bool Open();
    bool IsOpen() const { return master_ >= 0; }
    // Answers from a thread of its own from now on, until Unplug or the end of the radio; false
    // (with ErrorText) when the terminal is not open or the system refuses.
    bool RunOnOwnThread();
    bool OnOwnThread() const { return ownThread_; }
    QString DevicePath() const { return path_; }
    QString ErrorText() const { return error_; }
    // Lists the terminal in the port list under this number (removed again with the radio).
    void AttachAsComPort(int16_t number);
    // The cable is pulled: the terminal goes away and leaves the port list. On the event loop
    // it may be pulled from a FrameReceived handler; the frame then goes unanswered.
    void Unplug();
    // The terminal keeps hardware flow control (RTS/CTS) off whatever the program asks, as a
    // line without those wires does: the request is taken and silently left out. False when the
    // system does not let this process lock the terminal's settings (it needs CAP_SYS_ADMIN).
    bool RefuseHardwareFlowControl();

    // What the radio reports.
    radiosim::Identity& identity() { return state_.identity; }
    void SetModel(const QByteArray& model);
    void SetBandByte(uint8_t band);
    void SetVersion(const QByteArray& version);
    void SetLockFlags(uint8_t flags);
    void SetKilled(bool killed);
    void SetStunned(bool stunned);
    // Up to four characters at 0x004C, the rest FF; "" means no password.
    void SetPassWord(const QByteArray& password);
    // The 16 bytes at 0x0000.
    void SetTestData(const QByteArray& data);
    QByteArray TestData() const { return MemoryAt(0, 16); }
    void SetRequireProgramMode(bool require);
    bool InProgramMode() const;

    // The memory.
    QByteArray Memory() const;
    QByteArray MemoryAt(int address, int length) const;
    uint8_t MemoryByte(int address) const;
    void SetMemory(int address, const QByteArray& bytes);
    void FillBlank();

    // Faults.
    void AddFault(const radiosim::FaultRule& rule);
    void ClearFaults();

    // Sends bytes of its own (not an answer): now, or `ms` later, as a reply delayed that long.
    void SendRaw(const QByteArray& bytes);
    void SendRawLater(const QByteArray& bytes, int ms);

    // Takes in every frame waiting on the terminal and answers it now, and hands out every
    // delayed reply that is due by now or within `within` of its frame's arrival (a Delay fault
    // shorter than `within`): what the radio sends within that time of each frame is then on the
    // line, however long this process waited for a CPU before it looked at the terminal. A reply
    // delayed for `within` or longer still comes at its time, unless it is held for a watched
    // timer (below). Paced, the radio keeps to the line's schedule: it takes the frames in and
    // sends what is due.
    void AnswerWaiting(std::chrono::milliseconds within);
    // From now on, each time `timer` runs out the radio first answers what waits (AnswerWaiting
    // with the timer's interval at this call, its reply time), before anything connected to the
    // timer runs. A reply delayed for the reply time or longer (a late one) is held from then on
    // until the timer has run out after its frame and its handlers have run: then it comes at its
    // time, or at once when that has passed. A test puts the program's reply timer under it: the
    // time-out is then judged after the radio has had the whole reply time for the frame, however
    // busy the machine, so a frame answered in time is never taken as unanswered, and a lost or
    // late reply still is, however late the process runs the timer. A run-out after which the
    // timer runs again for less than its reply time is the program waiting for the rest of it,
    // not a judgment. Ends with the radio or timer. (The paced radio keeps to its schedule.)
    void AnswerBeforeTimeOut(QTimer* timer);

    // From now on no reply goes out before the replies to the frames before it, as a radio
    // answers on one line, in order: a reply behind a late one comes after it, when its own bytes
    // have had their time on the line at 9600 baud. (Without
    // this, each reply keeps its own time, and a prompt one may overtake a late one; the paced
    // radio always keeps the order.)
    void AnswerInOrder();

    // Paces its replies at 9600 baud (10 bits a byte), and answers a frame only after the time
    // the frame itself takes on such a line.
    void SetPaced(bool paced);
    // The replies of the paced radio, in the order they went onto the line (kept until
    // ClearReceived).
    QList<radiosim::PacedReply> PacedReplies() const;

    // What it has received.
    QList<radiosim::ReceivedFrame> Received() const;
    QList<QByteArray> ReceivedBytes() const;
    int CountReceived(radiosim::Frame kind, int address = -1) const;
    QByteArray DroppedBytes() const;
    void ClearReceived();
    // Bytes of replies not yet handed to the terminal.
    int PendingOutput() const;

signals:
    void FrameReceived(const QByteArray& frame);

private:
    // The radio's lock, taken when it runs on its own thread (on the event loop nothing else
    // touches it).
    std::unique_lock<std::mutex> Hold() const {
        return ownThread_ ? std::unique_lock<std::mutex>(mutex_) : std::unique_lock<std::mutex>();
    }
    void Store(int address, const QByteArray& bytes);
    // The radio's own thread: waits for the terminal, the line's timer, a delayed reply's time or
    // a nudge from another thread, and handles what is ready.
    void Serve();
    void Nudge();
    void StopThread();
    void Readable();
    void Handle(const radiosim::ReceivedFrame& frame);
    // Sends the delayed replies due by `now` (but those held); on the event loop, sets
    // laterTimer_ for the next.
    void SendDue(qint64 now);
    void ArmLater();
    // A watched timer has run out: the late replies held so far are let go once its handlers
    // have run.
    void JudgeAfterHandlers(QTimer* timer, std::chrono::milliseconds replyTime);
    class TimerWatch;
    void Queue(const QByteArray& bytes);
    // Bytes to go out `delayNs` from now (a delayed reply; see AnswerInOrder for the order).
    void QueueLater(const QByteArray& bytes, qint64 delayNs);
    // Puts bytes on the paced line: its first byte is due one byte time after `start` (ns), or
    // after the line's last byte when it is still busy then.
    void QueuePaced(const QByteArray& bytes, qint64 start, int frameBytes, qint64 arrival);
    void WriteNow();
    void WritePaced();
    void ArmLineTimer();
    void CloseAll();

    radiosim::RadioState state_;
    QList<radiosim::FaultRule> faults_;
    QList<radiosim::ReceivedFrame> received_;
    QByteArray in_;
    QByteArray dropped_;
    QByteArray out_;
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    QString error_;
    int16_t attached_ = 0;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    bool paced_ = false;
    bool inOrder_ = false;
    // The paced line: the replies queued on it, their first not yet wholly written.
    struct OnLine {
        QByteArray bytes;
        qint64 start = 0;  // its byte k (from 1) is due at start + LineNs(k)
        int written = 0;
        int record = -1;  // index in pacedReplies_
    };
    QList<OnLine> line_;
    QList<radiosim::PacedReply> pacedReplies_;
    int lineTimer_ = -1;  // timerfd, absolute deadlines on the steady clock
    QSocketNotifier* lineNotifier_ = nullptr;
    bool lineBlocked_ = false;  // the terminal took no more: waiting until it does
    qint64 lastArrival_ = 0;

    // On its own thread. ownThread_ changes only on the thread that owns the radio, before the
    // radio's thread starts and after it has ended.
    bool ownThread_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    int wake_ = -1;      // eventfd: another thread has queued bytes or wants the radio to stop
    bool stop_ = false;  // under mutex_
    struct Later {
        qint64 due = 0;  // steady-clock ns
        QByteArray bytes;
        qint64 delay = 0;   // ns after the frame's arrival
        bool held = false;  // late for a watched timer, and not yet judged
        quint64 id = 0;     // in the order the replies were made
    };
    QList<Later> later_;  // delayed replies of the unpaced radio, in the order they are due
    quint64 nextLaterId_ = 0;
    qint64 lateFrom_ = -1;  // ns: a delay this long is late for a watched timer (-1: none)
    // The first delayed reply not held, nullptr when there is none.
    const Later* NextLater() const;
    QTimer* laterTimer_;       // on the event loop: runs out when the first of them is due
    QList<QByteArray> heard_;  // frames answered, for FrameReceived outside the lock
};
