// Transfers over a line that loses, delays, corrupts or mixes up replies: retries, the Retry /
// Cancel question, restarts that resume where the transfer stood, and bytes that must be ignored.

#include <chrono>
#include <optional>

#include "link/LinkFixture.h"

using namespace linktest;
using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::Frame;

namespace {

const QByteArray kModelRequest(1, '\x02');

class LinkFaultTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        LoadRadioFromData();
        // Distinct bytes in the blocks the cases mix up.
        sim.SetMemory(0x04F0, QByteArray(16, '\x11'));
        sim.SetMemory(0x0500, QByteArray(16, '\x22'));
        sim.ClearReceived();
    }

    // The read went through and the image holds every block the radio sent.
    void ExpectCompleteRead() {
        EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
        EXPECT_FALSE(Shown(2006));
        for (int a : BlocksBetween(0x0010, 0x3C00, SkippedByBitmaps(sim.Memory(), false)))
            ASSERT_EQ(ImageBytes(a, 16), sim.MemoryAt(a, 16)) << std::hex << a;
    }

    int Count(const QByteArray& frame) const { return static_cast<int>(Frames().count(frame)); }
};

TEST_F(LinkFaultTest, RetryAfterThreeLostRepliesResumesWithTheUnansweredFrame) {
    struct Case {
        const char* name;
        Frame kind;
        int address;
        QByteArray frame;
        bool portOpenAtQuestion;
        bool endFirst;  // the radio had answered the handshake: the restart begins with "END"
    };
    const Case cases[] = {
        {"handshake", Frame::Program, -1, "PROGRAM", false, false},
        {"identification", Frame::ModelRequest, -1, kModelRequest, false, true},
        {"password block", Frame::Read, 0x0040, ReadFrame(0x0040), true, true},
        {"block 0x0500", Frame::Read, 0x0500, ReadFrame(0x0500), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        boxes.clear();
        FaultRule lose(Fault::Lose, c.kind);
        if (c.address >= 0) lose.At(c.address);
        sim.AddFault(lose.Times(3));
        bool portOpen = !c.portOpenAtQuestion;
        bool retried = false;
        QString percentWhileIdentifying;
        onBox = [&](const MsgBoxCall& call) {
            if (call.prompt == GetLangText(2003)) {
                portOpen = host.port->PortOpen();
                retried = true;
                answers.push_front(vbRetry);
            }
        };
        answers.clear();
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
            if (f == kModelRequest && retried && percentWhileIdentifying.isEmpty() && ActiveProgressWindow())
                percentWhileIdentifying = ActiveProgressWindow()->Label2->text();
        });

        Read();
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
        onBox = nullptr;

        EXPECT_EQ(portOpen, c.portOpenAtQuestion);
        const int third = IndexOf(c.frame, IndexOf(c.frame, IndexOf(c.frame) + 1) + 1);
        ASSERT_GE(third, 0) << "three sends";
        QList<QByteArray> expected = {"PROGRAM", kModelRequest, ReadFrame(0x0040),
                                      c.address == 0x0500 ? ReadFrame(0x0500) : ReadFrame(0x0010)};
        if (c.endFirst) expected.prepend("END");
        EXPECT_EQ(FramesFrom(third + 1).mid(0, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(percentWhileIdentifying, QStringLiteral("0%"));
        ExpectCompleteRead();
    }
}

TEST_F(LinkFaultTest, RetryReachesARadioThatWasSwitchedOffAndOnAgain) {
    // The radio is off for some frames and comes on again out of programming mode, where it
    // ignores "END". Retry must reach it with "PROGRAM".
    struct Case {
        const char* name;
        FaultRule off;
        QByteArray unanswered;      // sent three times before the question
        QList<QByteArray> restart;  // what follows the third send
    };
    const Case cases[] = {
        {"off from the start: no handshake answered",
         FaultRule(Fault::Off).Times(4),
         "PROGRAM",
         {"PROGRAM", "PROGRAM", kModelRequest, ReadFrame(0x0040), ReadFrame(0x0010)}},
        {"off after the handshake: the END of the restart goes unanswered",
         FaultRule(Fault::Off).Nth(2).Times(4),
         kModelRequest,
         {"END", "PROGRAM", kModelRequest, ReadFrame(0x0040), ReadFrame(0x0010)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        sim.AddFault(c.off);
        boxes.clear();
        answers.clear();
        int questions = 0;
        onBox = [&](const MsgBoxCall& call) {
            if (call.prompt == GetLangText(2003) && ++questions <= 4) answers.push_front(vbRetry);
        };
        Read();
        onBox = nullptr;
        EXPECT_EQ(questions, 1);
        const int third = IndexOf(c.unanswered, IndexOf(c.unanswered, IndexOf(c.unanswered) + 1) + 1);
        ASSERT_GE(third, 0);
        EXPECT_EQ(FramesFrom(third + 1).mid(0, static_cast<int>(c.restart.size())), c.restart);
        ExpectCompleteRead();
    }
}

TEST_F(LinkFaultTest, RadioThatNeverAnswersEndsTheTransferAsFailed) {
    struct Case {
        const char* name;
        void (*command)();
        int failureText;
        bool asks;
    };
    const Case cases[] = {
        {"read", &RunCommRead, 2006, true},
        {"write", &RunCommWrite, 2007, true},
        {"identity read", &StartCommReadInfo, 2008, false},
    };
    sim.AddFault(FaultRule(Fault::Lose, Frame::Program).Forever());
    // Each send waits for the reply time-out of the one before it: frames and time-outs alternate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        boxes.clear();
        QStringList events;
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window,
                         [&](const QByteArray& f) { events << QString::fromLatin1(f); });
        host.beforeTimeOut = [&] { events << "time-out"; };
        onBox = [&](const MsgBoxCall& call) { events << call.prompt; };
        c.command();
        EXPECT_TRUE(radiosim::WaitFor([] { return CommMode == 0; }));
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);
        host.beforeTimeOut = nullptr;
        onBox = nullptr;

        EXPECT_EQ(Frames(), (QList<QByteArray>{"PROGRAM", "PROGRAM", "PROGRAM"}));
        const QStringList question = c.asks ? QStringList{GetLangText(2003)} : QStringList{};
        const QStringList start = c.command == &StartCommReadInfo ? QStringList{}
                                  : c.command == &RunCommRead     ? QStringList{MsgReadAsk[1]}
                                                                  : QStringList{MsgWriteAsk[1]};
        const QStringList sends = {"PROGRAM", "time-out", "PROGRAM", "time-out", "PROGRAM", "time-out"};
        EXPECT_EQ(events, start + sends + question + QStringList{GetLangText(c.failureText)});
        EXPECT_EQ(host.replyTimer->intervalAsDuration(), CommReplyTime);
        EXPECT_EQ(host.replyTimer->timerType(), Qt::PreciseTimer);
        EXPECT_EQ(Shown(2003), c.asks) << Boxes().toStdString();
        EXPECT_TRUE(Shown(c.failureText)) << Boxes().toStdString();
        EXPECT_FALSE(host.port->PortOpen());
        EXPECT_EQ(ActiveProgressWindow(), nullptr);
    }
}

TEST_F(LinkFaultTest, CancelAfterBlocksWereWrittenKeepsWhatTheRadioAcknowledged) {
    sim.FillBlank();
    sim.AddFault(FaultRule(Fault::Lose, Frame::Write).At(0x0300).Forever());
    answers = {vbOK, vbCancel};
    Write();
    EXPECT_EQ(Count(WriteFrame(0x0300, ImageBytes(0x0300, 16))), 3);
    EXPECT_TRUE(Shown(2003));
    EXPECT_TRUE(Shown(2007));
    EXPECT_EQ(sim.MemoryAt(0x0100, 16), ImageBytes(0x0100, 16));
    EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0310), 0);
    EXPECT_FALSE(host.port->PortOpen());
}

TEST_F(LinkFaultTest, PortThatCannotBeReopenedOnRetryEndsTheTransfer) {
    sim.AddFault(FaultRule(Fault::Lose, Frame::Program).Forever());
    onBox = [&](const MsgBoxCall& call) {
        if (call.prompt == GetLangText(2003)) {
            sim.Unplug();
            answers.push_front(vbRetry);
        }
    };
    Read();
    ASSERT_EQ(boxes.size(), 4u) << Boxes().toStdString();
    EXPECT_EQ(boxes[1], GetLangText(2003));
    EXPECT_TRUE(boxes[2].startsWith(GetLangText(2002) + QStringLiteral("\r\n"))) << boxes[2].toStdString();
    EXPECT_EQ(boxes[3], GetLangText(2006));
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
}

TEST_F(LinkFaultTest, PortGoneBeforeTheFirstFrameEndsTheTransfer) {
    // The cable is pulled while the start question is open.
    onBox = [&](const MsgBoxCall& call) {
        if (call.prompt != MsgReadAsk[1]) return;
        sim.Unplug();
        host.port->SetPortOpen(false);
    };
    Read();
    ASSERT_EQ(boxes.size(), 3u) << Boxes().toStdString();
    EXPECT_TRUE(boxes[1].startsWith(GetLangText(2002) + QStringLiteral("\r\n"))) << boxes[1].toStdString();
    EXPECT_EQ(boxes[2], GetLangText(2006));
    EXPECT_EQ(ActiveProgressWindow(), nullptr);
}

TEST_F(LinkFaultTest, ResendRequestsRepeatTheBlockWithoutUsingRetries) {
    sim.FillBlank();
    sim.AddFault(FaultRule(Fault::Resend, Frame::Write).At(0x0100).Times(2));
    sim.AddFault(FaultRule(Fault::Resend, Frame::Write).At(0x0200).Times(5));
    Write();
    EXPECT_TRUE(Shown(2005)) << Boxes().toStdString();
    EXPECT_FALSE(Shown(2003));
    const QByteArray first = WriteFrame(0x0100, ImageBytes(0x0100, 16));
    const int at = IndexOf(first);
    EXPECT_EQ(FramesFrom(at).mid(0, 3), (QList<QByteArray>{first, first, first}));
    EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0200), 6);
    EXPECT_EQ(sim.MemoryAt(0x0200, 16), ImageBytes(0x0200, 16));
}

TEST_F(LinkFaultTest, ResendRequestWhileNoWriteAwaitsItIsIgnored) {
    // Block 0x0500 goes unanswered; the "END" of the restart is answered with 0A instead of 06:
    // no block is sent again for it, and the "END" counts as sent when its 06 does not come.
    sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0500).Times(3));
    sim.AddFault(FaultRule(Fault::Replace, Frame::End).Reply(QByteArray(1, '\x0A')));
    answers = {vbOK, vbRetry};
    Read();
    EXPECT_EQ(sim.CountReceived(Frame::Write), 0);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), GetLangText(2003)), 1) << Boxes().toStdString();
    EXPECT_EQ(Count("END"), 2);  // the restart's, the end
    const int end = IndexOf("END");
    EXPECT_EQ(FramesFrom(end).mid(0, 2), (QList<QByteArray>{"END", "PROGRAM"}));
    ExpectCompleteRead();
}

TEST_F(LinkFaultTest, WrongLateOrDamagedRepliesAreIgnoredAndTheFrameSentAgain) {
    struct Case {
        const char* name;
        FaultRule rule;
        QByteArray frame;
        int sends;
    };
    const Case cases[] = {
        {"reply for the block before", FaultRule(Fault::OtherAddress, Frame::Read).At(0x0500).Value(0x04F0),
         ReadFrame(0x0500), 2},
        {"wrong checksum", FaultRule(Fault::CorruptChecksum, Frame::Read).At(0x0500), ReadFrame(0x0500), 2},
        {"byte too many", FaultRule(Fault::AddBytes, Frame::Read).At(0x0500).Value(1), ReadFrame(0x0500), 2},
        {"identification too long", FaultRule(Fault::AddBytes, Frame::ModelRequest).Value(1), kModelRequest,
         2},
        {"identification cut short", FaultRule(Fault::DropBytes, Frame::ModelRequest).Value(1), kModelRequest,
         2},
        {"handshake of other letters", FaultRule(Fault::Replace, Frame::Program).Reply("VX\x06"), "PROGRAM",
         2},
        // Last: its reply comes after the read has ended. Later than the reply time, the radio holds it
        // until the time-out has been judged, however late the process runs the timer.
        {"late reply", FaultRule(Fault::Delay, Frame::Read).At(0x0500).Value(1500), ReadFrame(0x0500), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        boxes.clear();
        sim.AddFault(c.rule);
        Read();
        EXPECT_EQ(Count(c.frame), c.sends);
        EXPECT_FALSE(Shown(2003));
        ExpectCompleteRead();
    }
}

// The reply time counts from the moment the frame went out: a reply timer that runs out sooner
// (here at once) waits for the rest, so the frame goes again no sooner than that.
TEST_F(LinkFaultTest, AFrameGoesAgainNoSoonerThanTheReplyTimeAfterItWentOut) {
    using Clock = std::chrono::steady_clock;
    sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0500));
    std::optional<Clock::time_point> firstGone;
    Clock::duration sentAgainAfter{};
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
        if (f != ReadFrame(0x0500)) return;
        if (firstGone) {
            sentAgainAfter = Clock::now() - *firstGone;
            return;
        }
        firstGone = host.port->OutputGoneAt();
        QMetaObject::invokeMethod(
            &host.window, [this] { radiosim::RunOut(host.replyTimer); }, Qt::QueuedConnection);
    });
    Read();
    ASSERT_TRUE(firstGone);
    EXPECT_EQ(Count(ReadFrame(0x0500)), 2);
    EXPECT_GE(sentAgainAfter, CommReplyTime);
    ExpectCompleteRead();
}

// The buffers are emptied before every send, so bytes that are copies of the awaited answer, all
// the same, are the answers to the frame's sends: they answer it once, also when only the
// beginning of the last copy has come. Anything else is not an answer, and the frame goes again.
TEST_F(LinkFaultTest, CopiesOfTheAwaitedAnswerAnswerTheFrame) {
    const QByteArray blockReply = radiosim::DataReplyOf(0x0500, QByteArray(16, '\x22'));
    struct Case {
        const char* name;
        bool write;
        Frame kind;
        int address;
        QByteArray reply;  // to the second send; the first goes unanswered
        int sends;
    };
    const Case cases[] = {
        {"two acknowledgements", true, Frame::Write, 0x0100, QByteArray("\x06\x06"), 2},
        {"three acknowledgements", true, Frame::Write, 0x0100, QByteArray("\x06\x06\x06"), 2},
        {"two block replies", false, Frame::Read, 0x0500, blockReply + blockReply, 2},
        {"two handshakes", false, Frame::Program, -1, QByteArray("VY\x06VY\x06"), 2},
        {"a block reply and the beginning of another", false, Frame::Read, 0x0500,
         blockReply + blockReply.left(5), 2},
        {"an acknowledgement and a resend request", true, Frame::Write, 0x0100, QByteArray("\x06\x0A"), 3},
        {"a block reply and other bytes", false, Frame::Read, 0x0500, blockReply + QByteArray(5, '\x22'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        boxes.clear();
        sim.AddFault(FaultRule(Fault::Lose, c.kind).At(c.address));
        sim.AddFault(FaultRule(Fault::Replace, c.kind).At(c.address).Nth(2).Reply(c.reply));
        if (c.write)
            Write();
        else
            Read();
        EXPECT_EQ(sim.CountReceived(c.kind, c.address), c.sends);
        EXPECT_FALSE(Shown(2003));
        EXPECT_TRUE(Shown(c.write ? 2005 : 2004)) << Boxes().toStdString();
    }
}

// The radio answers every send of a frame, in order. After a frame that went twice is answered,
// the answer to its other send is still on its way: taken for the next frame's, it would pass over
// a block the radio refused or never answered. The next write goes only once the reply to a read
// has come behind it, and every block's answer is its own.
TEST_F(LinkFaultTest, TheAnswerToAFrameSentAgainIsNotTakenForTheNextFrame) {
    sim.AnswerInOrder();
    struct Case {
        const char* name;
        std::function<void(int first, int second)> faults;
        int secondSends;
    };
    const Case cases[] = {
        {"the next block's reply lost",
         [this](int first, int second) {
             sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(first).Nth(2).Value(250));
             sim.AddFault(FaultRule(Fault::Lose, Frame::Write).At(second));
         },
         2},
        {"the next block refused",
         [this](int first, int second) {
             sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(first).Nth(2).Value(250));
             sim.AddFault(FaultRule(Fault::Resend, Frame::Write).At(second));
             sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(second).Value(200));
         },
         2},
        {"the answer to the second send lost",
         [this](int first, int) { sim.AddFault(FaultRule(Fault::Lose, Frame::Write).At(first).Nth(2)); }, 1},
    };
    const std::vector<int> blocks = BlocksBetween(0x0100, 0x3C00, SkippedByData());
    const int first = blocks[0], second = blocks[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        boxes.clear();
        // Bytes the written blocks replace, so that a block not stored shows.
        sim.SetMemory(0x0100, QByteArray(0x3F00, '\x5A'));
        // The first block's answer comes late: after its reply time, so it goes again.
        sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(first).Value(400));
        c.faults(first, second);
        Write();
        EXPECT_TRUE(Shown(2005)) << Boxes().toStdString();
        EXPECT_FALSE(Shown(2003));
        EXPECT_EQ(sim.CountReceived(Frame::Write, first), 2);
        EXPECT_EQ(sim.CountReceived(Frame::Write, second), c.secondSends);
        for (int a : blocks) {
            ASSERT_EQ(sim.MemoryAt(a, 16), ImageBytes(a, 16)) << std::hex << a;
            if (a != first && a != second) {
                ASSERT_EQ(sim.CountReceived(Frame::Write, a), 1) << std::hex << a;
            }
        }
    }
}

// A radio busy for a moment answers both sends of a block late, in order, and the blocks after it
// are refused, or go unheard; noise may come between the answers. However late the answer owed to
// the other send comes, it is never taken for a later block's: the write succeeds only with every
// block stored, judged by the radio's memory.
TEST_F(LinkFaultTest, NoBlockIsPassedOnAnAnswerOwedToAnotherSend) {
    const std::vector<int> blocks = BlocksBetween(0x0100, 0x3C00, SkippedByData());
    ASSERT_TRUE(std::find(blocks.begin(), blocks.end(), 0x0200) != blocks.end());
    struct Case {
        const char* name;
        int firstLate, secondLate;  // ms after each send of block 0x0200
        bool noise;                 // a byte 00 10 ms behind the answer to the first send
        std::vector<int> refused, unheard;
    };
    const Case cases[] = {
        {"answered 350 and 400 ms late, blocks refused and one unheard",
         350,
         400,
         false,
         {0x0220, 0x0240},
         {0x0260}},
        {"answered 450 ms late twice, the next block refused", 450, 450, false, {0x0210}, {}},
        {"answered 400 and 450 ms late, the next block unheard", 400, 450, false, {}, {0x0210}},
        {"a noise byte between the answers, the next block refused", 350, 80, true, {0x0210}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        boxes.clear();
        sim.AnswerInOrder();
        sim.SetMemory(0x0100, QByteArray(0x3F00, '\x5A'));
        sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(0x0200).Value(c.firstLate));
        sim.AddFault(FaultRule(Fault::Delay, Frame::Write).At(0x0200).Nth(2).Value(c.secondLate));
        for (int a : c.refused) sim.AddFault(FaultRule(Fault::Resend, Frame::Write).At(a));
        for (int a : c.unheard) sim.AddFault(FaultRule(Fault::Unheard, Frame::Write).At(a));
        QMetaObject::Connection noise;
        if (c.noise) {
            // Queued, so that the radio has made the answer before the byte: it comes behind it.
            noise = QObject::connect(
                &sim, &RadioSim::FrameReceived, &host.window,
                [this, late = c.firstLate](const QByteArray& f) {
                    if (f.startsWith(WriteFrame(0x0200, {}).left(3)) &&
                        sim.CountReceived(Frame::Write, 0x0200) == 1)
                        sim.SendRawLater(QByteArray(1, '\0'), late + 10);
                },
                Qt::QueuedConnection);
        }
        Write();
        QObject::disconnect(noise);
        EXPECT_TRUE(Shown(2005)) << Boxes().toStdString();
        EXPECT_FALSE(Shown(2007));
        EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0200), 2);
        for (int a : blocks) ASSERT_EQ(sim.MemoryAt(a, 16), ImageBytes(a, 16)) << std::hex << a;
    }
}

TEST_F(LinkFaultTest, MissingEndAcknowledgeStillSucceeds) {
    sim.AddFault(FaultRule(Fault::Lose, Frame::End).Forever());
    // After "END" the reply timer runs out once, and only then the read reports its success.
    QStringList afterEnd;
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
        if (f == "END") afterEnd << "END";
    });
    host.beforeTimeOut = [&] {
        if (!afterEnd.isEmpty()) afterEnd << "time-out";
    };
    onBox = [&](const MsgBoxCall& call) {
        if (!afterEnd.isEmpty()) afterEnd << call.prompt;
    };
    Read();
    EXPECT_EQ(afterEnd, (QStringList{"END", "time-out", GetLangText(2004)}));
    EXPECT_EQ(Count("END"), 1);
    ExpectCompleteRead();
}

TEST_F(LinkFaultTest, BytesArrivingWhileTheQuestionIsOpenAreDropped) {
    sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0500).Times(3));
    int framesBefore = -1, framesAfter = -1;
    int32_t addressAfter = 0;
    onBox = [&](const MsgBoxCall& call) {
        if (call.prompt != GetLangText(2003)) return;
        // The radio's answer to the block comes while the user looks at the question.
        framesBefore = static_cast<int>(Frames().size());
        bool handed = false;
        QObject::connect(
            host.port, &MSComm::OnComm, &host.window, [&] { handed = true; }, Qt::SingleShotConnection);
        sim.SendRaw(radiosim::DataReplyOf(0x0500, sim.MemoryAt(0x0500, 16)));
        EXPECT_TRUE(radiosim::WaitFor([&] { return handed; })) << "no receive event";
        framesAfter = static_cast<int>(Frames().size());
        addressAfter = CommCurAddr;
        answers.push_front(vbRetry);
    };
    Read();
    EXPECT_EQ(framesAfter, framesBefore);
    EXPECT_EQ(addressAfter, 0x0500);
    EXPECT_EQ(sim.CountReceived(Frame::Read, 0x0500), 4);
    ExpectCompleteRead();
}

TEST_F(LinkFaultTest, IdentityReadAsksNothingWhenABlockStaysUnanswered) {
    sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0030).Forever());
    ReadInfo();
    EXPECT_EQ(sim.CountReceived(Frame::Read, 0x0030), 3);
    EXPECT_EQ(boxes, (std::vector<QString>{GetLangText(2008)}));
    EXPECT_FALSE(host.port->PortOpen());
}

}  // namespace

namespace {

TEST_F(LinkFaultTest, FactoryTestDataExchange) {
    struct Case {
        const char* name;
        bool write;
        std::function<void(RadioSim&)> fault;
        bool retry;  // the answer to a question, if one comes
        bool asks, success;
        int testDataReads, testDataWrites;
    };
    const Case cases[] = {
        {"read", false, [](RadioSim&) {}, false, false, true, 1, 0},
        {"read, test data lost", false,
         [](RadioSim& s) { s.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0000)); }, false, false, false,
         1, 0},
        {"write, test data read lost, Retry", true,
         [](RadioSim& s) { s.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0000)); }, true, true, true, 2,
         1},
        {"write, test data read lost, Cancel", true,
         [](RadioSim& s) { s.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0000)); }, false, true, false,
         1, 0},
        {"write, test data write unanswered", true,
         [](RadioSim& s) { s.AddFault(FaultRule(Fault::Lose, Frame::Write).At(0x0000)); }, false, false,
         false, 1, 1},
        {"write, test data write asked again", true,
         [](RadioSim& s) { s.AddFault(FaultRule(Fault::Resend, Frame::Write).At(0x0000)); }, false, false,
         true, 1, 2},
    };
    IsTestDataMode = true;
    const QByteArray radioTestData = QByteArray::fromHex("A1A2030405060708090A0B0C0D0E0FAF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        sim.SetTestData(radioTestData);
        boxes.clear();
        TestData.fill(0x55);
        c.fault(sim);
        bool portOpenAtQuestion = true;
        onBox = [&](const MsgBoxCall& call) {
            if (call.prompt != GetLangText(2003)) return;
            portOpenAtQuestion = host.port->PortOpen();
            answers.push_front(c.retry ? vbRetry : vbCancel);
        };
        if (c.write)
            Write();
        else
            Read();
        onBox = nullptr;

        EXPECT_EQ(Frames().value(0), QByteArray(c.write ? "FACTORY" : "PROGRAM"));
        EXPECT_EQ(Shown(2003), c.asks) << Boxes().toStdString();
        if (c.asks) {
            EXPECT_FALSE(portOpenAtQuestion);
        }
        const int success = c.write ? 2005 : 2004, failure = c.write ? 2007 : 2006;
        EXPECT_TRUE(Shown(c.success ? success : failure)) << Boxes().toStdString();
        EXPECT_EQ(sim.CountReceived(Frame::Read, 0x0000), c.testDataReads);
        EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0000), c.testDataWrites);
        if (!c.write && c.success) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(TestData.data()), 16), radioTestData);
        }
        if (c.write && c.testDataWrites > 0) {
            // The radio's bytes 0, 1 and 15 replace the program's before the test data goes out.
            EXPECT_EQ(TestData[0], 0xA1);
            EXPECT_EQ(TestData[1], 0xA2);
            EXPECT_EQ(TestData[2], 0x55);
            EXPECT_EQ(TestData[15], 0xAF);
        }
        if (c.write && c.success) {
            // The ordinary write follows the factory pass (or the restart) from "PROGRAM".
            EXPECT_EQ(Frames().count("PROGRAM"), 1);
            EXPECT_GT(sim.CountReceived(Frame::Write, 0x0100), 0);
        }
    }
}

}  // namespace
