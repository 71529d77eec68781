#include "link/AnswerLedger.h"

#include <algorithm>
#include <utility>

#include "datamodel/ModGlobeV.h"
#include "link/ModComm.h"

namespace {

// Two or more copies of the awaited answer, all the same, answer the frame once: the buffers were
// emptied before its last send, so each is the answer to one of its sends. The last copy may be
// still on its way (only its beginning has come), as when the late answer to an earlier send
// came just before the answer to the last one. Anything else is given back as it is. `copies`
// tells how many whole answers the bytes hold, `begun` how many bytes of one more came.
QByteArray OneAnswerOf(const QByteArray& bytes, const LedgerFrame& frame, int* copies, qsizetype* begun) {
    *copies = 1;
    *begun = 0;
    const int length = std::max(frame.threshold, 1);
    if (bytes.size() <= length) return bytes;
    const QByteArray one = bytes.left(length);
    for (qsizetype at = length; at < bytes.size(); at += length)
        if (bytes.mid(at, length) != one.left(bytes.size() - at)) return bytes;
    if (!frame.accepts || !frame.accepts(one)) return bytes;
    *copies = static_cast<int>(bytes.size() / length);
    *begun = bytes.size() % length;
    return one;
}

// The bytes may be the beginning of an answer that begins with `lead`.
bool MayBegin(const QByteArray& bytes, const QByteArray& lead) {
    return lead.startsWith(bytes) || bytes.startsWith(lead);
}

}  // namespace

QByteArray BlockReplyLead(int32_t address) {
    QByteArray lead = ReadCommandFrame(address).left(3);
    lead[0] = 'W';
    return lead;
}

LedgerFrame BlockReadFrame(int32_t address) {
    LedgerFrame read;
    read.bytes = ReadCommandFrame(address);
    read.threshold = ReceiveThreshold(CommFrame::Read);
    read.accepts = [address](const QByteArray& bytes) { return IsReadDataReplyFor(bytes, address, true); };
    read.lead = BlockReplyLead(address);
    read.block = address;
    read.reads = true;
    return read;
}

AnswerLedger::Next AnswerLedger::Offer(const LedgerFrame& frame) {
    // The step machine moved on without the held frame (a restart after its probe went unanswered).
    held_.reset();
    probe_.reset();
    waiting_.clear();
    if (!sent_.empty() && sent_.back().frame.bytes == frame.bytes) {
        // The same frame again: one more answer is owed to it.
        ++sent_.back().owed;
        begun_.clear();
        return Next::Send;
    }
    if (Owed() > 0) {
        if (frame.quietLine) {
            held_ = frame;
            return StartProbe();
        }
        if (lastAnswered_) {
            // The frame before went more than once and has been answered: its other answers may
            // still come, and would be taken for this frame's.
            held_ = frame;
            waiting_ = std::exchange(begun_, QByteArray());
            return Next::Hold;
        }
    }
    Record(frame);
    return Next::Send;
}

void AnswerLedger::Record(const LedgerFrame& frame) {
    if (Owed() == 0) sent_.clear();
    sent_.push_back(Sent{frame, 1});
    lastAnswered_ = false;
    begun_.clear();
}

AnswerLedger::Next AnswerLedger::Received(const QByteArray& bytes, QByteArray* answer) {
    if (held_) {
        waiting_ += bytes;
        if (!probe_) {
            TakeOwedAnswers();
            return Owed() == 0 ? Release() : Next::Wait;
        }
        if (!ProbeAnswered()) return Next::Wait;
        // Every answer owed before the probe has come, or never will. What the probe itself
        // still owes (it went more than once) is settled by another probe, at another block.
        probe_.reset();
        return Owed() == 0 ? Release() : StartProbe();
    }
    *answer = bytes;
    if (sent_.empty()) return Next::Judge;
    Sent& last = sent_.back();
    int copies = 1;
    qsizetype begun = 0;
    *answer = OneAnswerOf(bytes, last.frame, &copies, &begun);
    if (last.frame.accepts && last.frame.accepts(*answer)) {
        // The answer can only be this frame's: every answer owed before it has come, or never will.
        last.owed = std::max(0, last.owed - copies);
        sent_.erase(sent_.begin(), sent_.end() - 1);
        lastAnswered_ = true;
        begun_ = bytes.right(begun);
    }
    return Next::Judge;
}

AnswerLedger::Next AnswerLedger::TimedOut() {
    if (!held_) return Next::Judge;
    if (!probe_) {
        // One reply time without the owed answers (the held frame does not wait for a quiet
        // line): it goes.
        return Release();
    }
    if (probe_->sends < CommSendTries) return SendProbe();
    held_.reset();
    probe_.reset();
    waiting_.clear();
    return Next::Unanswered;
}

AnswerLedger::Next AnswerLedger::Release() {
    released_ = *held_;
    held_.reset();
    probe_.reset();
    waiting_.clear();
    Record(released_);
    return Next::SendHeld;
}

AnswerLedger::Next AnswerLedger::StartProbe() {
    // A block whose reply no answer owed can be: the held frame's own if it may be, else the
    // first such from the password block on.
    const auto named = [this](int32_t address) {
        return std::any_of(sent_.begin(), sent_.end(), [address](const Sent& s) {
            return s.owed > 0 && s.frame.reads && s.frame.block == address;
        });
    };
    int32_t address = held_->block;
    if (address < 0 || address > LastBlockAddr || named(address))
        for (address = PassWordBlockAddr; named(address); address += 16) {
        }
    probe_ = Probe{address, 0};
    return SendProbe();
}

AnswerLedger::Next AnswerLedger::SendProbe() {
    ++probe_->sends;
    const LedgerFrame read = BlockReadFrame(probe_->address);
    if (!sent_.empty() && sent_.back().frame.bytes == read.bytes) {
        ++sent_.back().owed;
    } else {
        sent_.push_back(Sent{read, 1});
        lastAnswered_ = false;
    }
    waiting_.clear();
    return Next::SendProbe;
}

QByteArray AnswerLedger::ProbeFrame() const {
    return probe_ ? ReadCommandFrame(probe_->address) : QByteArray();
}

bool AnswerLedger::ProbeAnswered() {
    const LedgerFrame read = BlockReadFrame(probe_->address);
    const qsizetype length = read.threshold;
    for (qsizetype at = 0; at + length <= waiting_.size(); ++at) {
        const QByteArray reply = waiting_.mid(at, length);
        if (!read.accepts(reply)) continue;
        // Copies right behind it answer the probe's other sends.
        int copies = 1;
        qsizetype next = at + length;
        for (; next + length <= waiting_.size() && waiting_.mid(next, length) == reply; next += length)
            ++copies;
        Sent probe = sent_.back();
        probe.owed = std::max(0, probe.owed - copies);
        sent_.assign(1, probe);
        lastAnswered_ = true;
        waiting_.remove(0, next);
        return true;
    }
    // Keep only what may still be the beginning of the reply.
    if (waiting_.size() >= length) waiting_.remove(0, waiting_.size() - (length - 1));
    return false;
}

void AnswerLedger::TakeOwedAnswers() {
    while (!waiting_.isEmpty()) {
        bool took = false;
        bool mayBegin = false;
        for (Sent& s : sent_) {
            if (s.owed == 0) continue;
            const qsizetype length = std::max(s.frame.threshold, 1);
            if (waiting_.size() >= length) {
                if (s.frame.accepts && s.frame.accepts(waiting_.left(length))) {
                    waiting_.remove(0, length);
                    --s.owed;
                    took = true;
                    break;
                }
            } else if (MayBegin(waiting_, s.frame.lead)) {
                mayBegin = true;
            }
        }
        if (took) continue;
        if (mayBegin) return;
        // No owed answer begins with this byte: noise.
        waiting_.remove(0, 1);
    }
}

int AnswerLedger::Owed() const {
    int owed = 0;
    for (const Sent& s : sent_) owed += s.owed;
    return owed;
}

void AnswerLedger::Forget() {
    sent_.clear();
    lastAnswered_ = false;
    held_.reset();
    probe_.reset();
    waiting_.clear();
    begun_.clear();
}
