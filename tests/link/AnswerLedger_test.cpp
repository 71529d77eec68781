// The ledger of what the line owes: which frame goes when, and which bytes answer it, as the
// radio answers every send in order while answers get lost, come late, or noise comes between.

#include "link/AnswerLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ModComm.h"
#include "radiosim/RadioSim.h"

namespace {

using Next = AnswerLedger::Next;

// Builds a write of 16 fixed bytes. Only the address varies, so two calls with the same address
// stand for a first send and its repeat.
LedgerFrame Write(int32_t address) {
    LedgerFrame f;
    f.bytes = WriteDataCommandFrame(address, QByteArray(16, '\x33'));
    f.threshold = ReceiveThreshold(CommFrame::WriteData);
    // A request to resend answers the send just as an acknowledgement does. In the clean-line
    // script kResend settles the first write of 0x0110, and its repeat goes out at once with no
    // probe.
    f.accepts = [](const QByteArray& b) { return IsAckReply(b) || IsResendReply(b); };
    // Makes the ledger hold this frame back while an earlier answer may still arrive. With one
    // answer owed, the scripts expect SendProbe for a write instead of Send.
    f.quietLine = true;
    // Identifies the frame afterwards: the test compares this value with the script's released
    // block.
    f.block = address;
    return f;
}

// Sets no quietLine, so the last script can send it straight after an unanswered write, where a
// second write must wait for a probe.
LedgerFrame End() {
    LedgerFrame f;
    f.bytes = EndCommandFrame();
    f.accepts = IsAckReply;
    return f;
}

// The payload repeats 0x06, the same byte as kAck, so a reply to a read also contains bytes that
// look like acknowledgements.
QByteArray Reply(int32_t address) { return radiosim::DataReplyOf(address, QByteArray(16, '\x06')); }

const QByteArray kAck(1, '\x06');
const QByteArray kResend(1, '\x0A');
const QByteArray kNoise(1, '\x00');

// One event of a script, and what the ledger must say to it.
struct Step {
    // Selects the ledger call the test makes, and so which of the two fields below is used; a
    // TimeOut uses neither.
    enum Kind { Offer, Receive, TimeOut } kind;
    LedgerFrame frame;  // Offer
    QByteArray bytes;   // Receive
    Next next;
    // Must be a real address wherever next is SendProbe, because the test builds the expected read
    // frame from it; otherwise it stays -1 and is not looked at.
    int32_t probeAt = -1;  // SendProbe: the block read
    QByteArray judged;     // Judge after Receive: the bytes given to judge
};

Step Offered(const LedgerFrame& f, Next next, int32_t probeAt = -1) {
    return {Step::Offer, f, {}, next, probeAt, {}};
}
// For a Judge step, expects everything received to be handed on as the answer. Use CameAs when the
// ledger has to cut the bytes.
Step Came(const QByteArray& bytes, Next next, int32_t probeAt = -1) {
    return {Step::Receive, {}, bytes, next, probeAt, next == Next::Judge ? bytes : QByteArray()};
}
// For bytes that hold more than one answer: kAck + kAck must give just one kAck to judge, the
// second being set against the earlier send.
Step CameAs(const QByteArray& bytes, const QByteArray& judged) {
    return {Step::Receive, {}, bytes, Next::Judge, -1, judged};
}
Step TimedOut(Next next, int32_t probeAt = -1) { return {Step::TimeOut, {}, {}, next, probeAt, {}}; }

// Turns the result into text so that a failed comparison shows "Send" or "Hold" and not a bare
// number.
const char* Name(Next n) {
    switch (n) {
        case Next::Judge:
            return "Judge";
        case Next::Wait:
            return "Wait";
        case Next::Send:
            return "Send";
        case Next::Hold:
            return "Hold";
        case Next::SendHeld:
            return "SendHeld";
        case Next::SendProbe:
            return "SendProbe";
        case Next::Unanswered:
            return "Unanswered";
    }
    return "?";
}

// The write at 0x0100 went twice (its first reply late or lost) and one acknowledgement came.
std::vector<Step> AnsweredAfterTwoSends(const LedgerFrame& f = Write(0x0100),
                                        const QByteArray& answer = kAck) {
    // Two sends and one answer leave one answer owed, which is the starting point of most scripts.
    // These are steps 0 to 3, so steps added with Then are traced from 4.
    return {Offered(f, Next::Send), TimedOut(Next::Judge), Offered(f, Next::Send), Came(answer, Next::Judge)};
}

std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

struct Script {
    const char* name;
    std::vector<Step> steps;
    // Stays -1 in scripts that end without a held frame being let go; the check is then skipped.
    int32_t released = -1;  // the block of the frame let go last
};

TEST(AnswerLedger, EveryFrameGoesWhenItsAnswerCanBeItsOwn) {
    // The twice-sent probe shows the counting: 0x0110 is read two times and one reply comes, so
    // one is still owed and a further read of that block would prove nothing. The password block
    // is read instead, the late reply of 0x0110 only gives Wait, and the password block's reply
    // releases the write. A probe goes out three times at most: the third timeout gives
    // Unanswered.
    const Script scripts[] = {
        {"a clean line sends every frame at once",
         {Offered(Write(0x0100), Next::Send), Came(kAck, Next::Judge), Offered(Write(0x0110), Next::Send),
          Came(kResend, Next::Judge), Offered(Write(0x0110), Next::Send), Came(kAck, Next::Judge),
          Offered(End(), Next::Send)}},
        {"copies of the answer answer every send: nothing is owed",
         {Offered(Write(0x0100), Next::Send), TimedOut(Next::Judge), Offered(Write(0x0100), Next::Send),
          CameAs(kAck + kAck, kAck), Offered(Write(0x0110), Next::Send)}},
        {"a write owed an answer waits for a read whose reply comes behind every owed answer",
         Then(AnsweredAfterTwoSends(),
              {Offered(Write(0x0110), Next::SendProbe, 0x0110), Came(kAck, Next::Wait),
               Came(kNoise, Next::Wait), Came(Reply(0x0110), Next::SendHeld)}),
         0x0110},
        {"the owed answer and the probe's reply in one read, noise between",
         Then(AnsweredAfterTwoSends(), {Offered(Write(0x0110), Next::SendProbe, 0x0110),
                                        Came(kResend + kNoise + Reply(0x0110).left(7), Next::Wait),
                                        Came(Reply(0x0110).mid(7), Next::SendHeld)}),
         0x0110},
        {"a reply to the probe sent twice is still owed: another block is read",
         Then(AnsweredAfterTwoSends(),
              {Offered(Write(0x0110), Next::SendProbe, 0x0110), TimedOut(Next::SendProbe, 0x0110),
               Came(Reply(0x0110), Next::SendProbe, PassWordBlockAddr), Came(Reply(0x0110), Next::Wait),
               Came(Reply(PassWordBlockAddr), Next::SendHeld)}),
         0x0110},
        {"the probe's copies answer all its sends",
         Then(AnsweredAfterTwoSends(),
              {Offered(Write(0x0110), Next::SendProbe, 0x0110), TimedOut(Next::SendProbe, 0x0110),
               Came(Reply(0x0110) + Reply(0x0110), Next::SendHeld)}),
         0x0110},
        {"a probe never answered: the held write counts as unanswered",
         Then(AnsweredAfterTwoSends(),
              {Offered(Write(0x0110), Next::SendProbe, 0x0110), TimedOut(Next::SendProbe, 0x0110),
               TimedOut(Next::SendProbe, 0x0110), TimedOut(Next::Unanswered), Offered(End(), Next::Send)})},
        {"the probe reads no block whose reply is owed",
         Then(AnsweredAfterTwoSends(BlockReadFrame(PassWordBlockAddr), Reply(PassWordBlockAddr)),
              {Offered(Write(TestDataBlockAddr), Next::SendProbe, TestDataBlockAddr)})},
        {"a write after a read of its own block owed a reply reads the password block",
         Then(AnsweredAfterTwoSends(BlockReadFrame(0x0100), Reply(0x0100)),
              {Offered(Write(0x0100), Next::SendProbe, PassWordBlockAddr)})},
        {"a read owed an answer waits for it; noise does not count",
         Then(AnsweredAfterTwoSends(BlockReadFrame(0x0500), Reply(0x0500)),
              {Offered(BlockReadFrame(0x0510), Next::Hold), Came(kNoise, Next::Wait),
               Came(Reply(0x0500).left(9), Next::Wait), Came(Reply(0x0500).mid(9), Next::SendHeld)}),
         0x0510},
        {"a read waits one reply time for an owed answer that never comes",
         Then(AnsweredAfterTwoSends(BlockReadFrame(0x0500), Reply(0x0500)),
              {Offered(BlockReadFrame(0x0510), Next::Hold), TimedOut(Next::SendHeld)}),
         0x0510},
        {"the beginning of an owed answer behind the answer counts toward it",
         {Offered(BlockReadFrame(0x0500), Next::Send), TimedOut(Next::Judge),
          Offered(BlockReadFrame(0x0500), Next::Send),
          CameAs(Reply(0x0500) + Reply(0x0500).left(5), Reply(0x0500)),
          Offered(BlockReadFrame(0x0510), Next::Hold), Came(Reply(0x0500).mid(5), Next::SendHeld)},
         0x0510},
        {"after an unanswered frame, a write still goes only on a quiet line",
         {Offered(Write(0x0100), Next::Send), TimedOut(Next::Judge), Offered(End(), Next::Send),
          Offered(Write(0x0110), Next::SendProbe, 0x0110), Came(Reply(0x0110), Next::SendHeld)},
         0x0110},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        // A new ledger for each script, so no owed answer carries over; within a script the state
        // builds up from step to step.
        AnswerLedger ledger;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            // Emptied for every step, so bytes judged earlier cannot satisfy a later comparison.
            QByteArray judged;
            Next next = Next::Wait;
            switch (step.kind) {
                case Step::Offer:
                    next = ledger.Offer(step.frame);
                    break;
                case Step::Receive:
                    next = ledger.Received(step.bytes, &judged);
                    break;
                case Step::TimeOut:
                    next = ledger.TimedOut();
                    break;
            }
            // Stops the whole test at the first wrong result, since the following steps assume the
            // state this one should have left. The traces name the script and step.
            ASSERT_STREQ(Name(next), Name(step.next));
            if (next == Next::SendProbe) {
                EXPECT_EQ(ledger.ProbeFrame(), ReadCommandFrame(step.probeAt));
            }
            // A timeout can also give Judge, but it passes no bytes, so only received ones are
            // compared.
            if (step.kind == Step::Receive && next == Next::Judge) {
                EXPECT_EQ(judged, step.judged);
            }
        }
        // Looked at after the last step, when the held frame has been let go: 0x0110 is the write
        // that waited, not the probe's block.
        if (s.released >= 0) {
            EXPECT_EQ(ledger.Released().block, s.released);
        }
    }
}

}  // namespace
