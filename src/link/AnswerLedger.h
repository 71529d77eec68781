#pragma once

// What the line owes the program, and whose answer a reply is. The radio answers every send of a
// frame, one answer a send, in the order the frames came; an answer may be lost on the way, or
// come after the frame has gone again. So after a frame went more than once and one answer came,
// the answers of its other sends may still be on their way, however late.
//
// Most answers tell whose they are: a block reply names its address, the handshake and the
// identification look like nothing else. An acknowledgement (06) or a resend request (0A) to a
// write names nothing, and an owed one would be taken for the next write's. A frame awaiting
// such an answer therefore goes only on a quiet line, when nothing sent before it is owed an
// answer: otherwise it is held, and a read of a block whose reply can be no owed answer goes
// first. Its reply comes after every answer owed (in order), so once it has come the line owes
// only what that read itself still owes. Other frames are held while the frame before them owes
// answers, until those have come or one reply time has passed.
//
// While a frame is held, bytes that can be an owed answer count as one; others (noise) are
// dropped. The ledger sends nothing itself: the step machine asks it what to put on the line.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One frame as the ledger knows it.
struct LedgerFrame {
    QByteArray bytes;
    int threshold = 1;  // the frame's receive threshold: the length of one answer to it
    // One whole answer to the frame, as the step machine recognises it.
    std::function<bool(const QByteArray&)> accepts;
    // The bytes every answer begins with, as far as they are fixed (empty: any).
    QByteArray lead;
    // The answer names no frame (06 or 0A to a write): the frame goes only on a quiet line.
    bool quietLine = false;
    // The block the frame reads or writes (-1: none), and whether it reads it (its answer then
    // names the block).
    int32_t block = -1;
    bool reads = false;
};

// The read of an ordinary block, as the ledger knows it; the bytes a reply naming the block begins
// with.
LedgerFrame BlockReadFrame(int32_t address);
QByteArray BlockReplyLead(int32_t address);

class AnswerLedger {
public:
    // What the step machine does next.
    enum class Next {
        Judge,      // judge the bytes (Received) or the time-out (TimedOut) as the step awaits
        Wait,       // nothing: the reply timer runs on
        Send,       // put the frame offered on the line (Offer)
        Hold,       // the frame offered is held: wait for the owed answers with the reply timer
        SendHeld,   // put the frame let go (Released) on the line
        SendProbe,  // put ProbeFrame on the line (first or again); the frame stays held
        Unanswered  // the probe went unanswered CommSendTries times: the held frame is dropped
    };

    // The step machine wants `frame` sent.
    Next Offer(const LedgerFrame& frame);
    // Bytes received. Judge: `*answer` holds the bytes to judge, one answer where they were
    // copies of the awaited one.
    Next Received(const QByteArray& bytes, QByteArray* answer);
    // The reply time ran out (nothing came in time). Judge: an ordinary time-out of the frame
    // sent last.
    Next TimedOut();

    // A frame is held (and perhaps a probe on the line for it).
    bool Holding() const { return held_.has_value(); }
    bool Probing() const { return probe_.has_value(); }
    // The frame held last, once let go (SendHeld).
    const LedgerFrame& Released() const { return released_; }
    // The read that goes before the held frame; valid while Probing.
    QByteArray ProbeFrame() const;
    // The receive threshold while a frame is held: every byte is looked at.
    static constexpr int kHoldThreshold = 1;

    // Nothing sent so far is owed an answer any more (a transfer opened or ended, the port opened
    // again).
    void Forget();

private:
    // Answers still owed to frames sent (those of the probe included).
    int Owed() const;

    struct Sent {
        LedgerFrame frame;
        int owed = 0;  // sends whose answers have not come
    };
    // The held frame goes on the line.
    Next Release();
    // A probe, at a block no owed answer names, goes before the held frame.
    Next StartProbe();
    // The probe goes (again).
    Next SendProbe();
    // The frame goes on the line: after the frames still owed answers, or in place of them all.
    void Record(const LedgerFrame& frame);
    // The bytes waiting hold owed answers at their front: counts and drops them, and drops
    // bytes that begin no owed answer.
    void TakeOwedAnswers();
    // Looks for the probe's reply among the bytes waiting.
    bool ProbeAnswered();

    // Frames whose answers are owed, oldest first; the last is the frame sent last.
    std::vector<Sent> sent_;
    bool lastAnswered_ = false;  // an answer to the frame sent last has come
    std::optional<LedgerFrame> held_;
    LedgerFrame released_;
    struct Probe {
        int32_t address = 0;
        int sends = 0;
    };
    std::optional<Probe> probe_;
    QByteArray waiting_;  // bytes received while a frame is held, not yet taken apart
    QByteArray begun_;    // the beginning of an owed answer that came behind the answer taken
};
