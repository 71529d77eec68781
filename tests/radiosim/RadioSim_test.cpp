#include "radiosim/RadioSim.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "common/HangLimit.h"
#include "link/PortReasons.h"
#include "platform/MSComm.h"

using namespace radiosim;

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray WriteFrame(int address, const QByteArray& data) {
    QByteArray f("W");
    f += static_cast<char>(address >> 8);
    f += static_cast<char>(address & 0xFF);
    f += static_cast<char>(data.size());
    f += data;
    f += static_cast<char>(SumOf(f, 1, static_cast<int>(f.size()) - 1));
    f += '\x06';
    return f;
}

TEST(RadioSimFrames, TakeFrame) {
    struct Case {
        const char* name;
        QByteArray pending;
        int result;
        Frame kind;
        int address;
    };
    const QByteArray write = WriteFrame(0x0100, QByteArray(16, '\xFF'));
    const Case cases[] = {
        {"nothing", QByteArray(), 0, Frame::Any, -1},
        {"PROGRAM", "PROGRAM", 7, Frame::Program, -1},
        {"PROGRAM and model request", QByteArray("PROGRAM\x02"), 7, Frame::Program, -1},
        {"PROG", "PROG", 0, Frame::Any, -1},
        {"PROX", "PROX", -1, Frame::Any, -1},
        {"FACTORY", "FACTORY", 7, Frame::Factory, -1},
        {"EN", "EN", 0, Frame::Any, -1},
        {"END", "ENDX", 3, Frame::End, -1},
        {"model request", Hex("02"), 1, Frame::ModelRequest, -1},
        {"read header cut", Hex("5200"), 0, Frame::Any, -1},
        {"read", Hex("52004010"), 4, Frame::Read, 0x0040},
        {"write cut", write.left(21), 0, Frame::Any, -1},
        {"write", write + "END", 22, Frame::Write, 0x0100},
        {"write with a huge length", Hex("5701FFF0"), -1, Frame::Any, -1},
        {"noise", Hex("0006"), -1, Frame::Any, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivedFrame f;
        EXPECT_EQ(TakeFrame(c.pending, &f), c.result);
        if (c.result > 0) {
            EXPECT_EQ(f.kind, c.kind);
            EXPECT_EQ(f.address, c.address);
            EXPECT_EQ(f.bytes, c.pending.left(c.result));
        }
    }
}

ReceivedFrame Parsed(const QByteArray& bytes) {
    ReceivedFrame f;
    EXPECT_GT(TakeFrame(bytes, &f), 0);
    return f;
}

TEST(RadioSimFrames, Answers) {
    RadioState radio;
    FillBlank(radio.memory);
    radio.memory[0x0010] = '\x5A';

    // Outside programming mode only the opening frames are answered.
    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("02"))), QByteArray());
    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("52001010"))), QByteArray());
    EXPECT_EQ(AnswerFrame(radio, Parsed("END")), QByteArray());
    EXPECT_EQ(AnswerFrame(radio, Parsed("PROGRAM")), QByteArray("VY\x06"));
    EXPECT_TRUE(radio.programMode);

    radio.identity.model = "OrviUS";
    radio.identity.version = "V10";
    radio.identity.band = 0x13;
    radio.identity.lockFlags = 3;
    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("02"))).toHex(),
              (QByteArray("IOrviUS") + Hex("FF13") + "V10" + Hex("FF000306")).toHex());

    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("52001010"))).toHex(),
              (Hex("57001010") + Hex("5A") + QByteArray(15, '\0') + Hex("7A06")).toHex());
    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("523FF010"))).size(), 22);
    EXPECT_EQ(AnswerFrame(radio, Parsed(Hex("523FF810"))), QByteArray());  // past the memory

    const QByteArray data = Hex("00112233445566778899AABBCCDDEEFF");
    QByteArray bad = WriteFrame(0x0200, data);
    bad[20] = static_cast<char>(bad.at(20) + 1);
    EXPECT_EQ(AnswerFrame(radio, Parsed(bad)), Hex("0A"));
    EXPECT_EQ(radio.memory.mid(0x0200, 16), QByteArray(16, '\0'));
    EXPECT_EQ(AnswerFrame(radio, Parsed(WriteFrame(0x0200, data))), Hex("06"));
    EXPECT_EQ(radio.memory.mid(0x0200, 16), data);

    EXPECT_EQ(AnswerFrame(radio, Parsed("END")), Hex("06"));
    EXPECT_FALSE(radio.programMode);
    EXPECT_EQ(AnswerFrame(radio, Parsed("FACTORY")), QByteArray("VY\x06"));
    EXPECT_TRUE(radio.factoryMode);
}

enum class Runs { OnTheEventLoop, OnItsOwnThread };

// The radio on its terminal, driven through the program's serial control, on the test's event
// loop and on a thread of its own.
class RadioSimLine : public ::testing::TestWithParam<Runs> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Open()) << sim.ErrorText().toStdString();
        sim.AttachAsComPort(51);
        if (GetParam() == Runs::OnItsOwnThread) {
            ASSERT_TRUE(sim.RunOnOwnThread()) << sim.ErrorText().toStdString();
        }
        ASSERT_TRUE(comm.SetCommPort(51));
        ASSERT_TRUE(comm.SetPortOpen(true)) << PortReasonText(comm.Failure()).toStdString();
    }
    // Sends the frame and gives back the reply: once `expect` bytes have come, with whatever else
    // reached the port by then (the radio writes a reply at once, so bytes it adds have come with
    // it).
    QByteArray Exchange(const QByteArray& frame, int expect) {
        comm.SetInBufferCount(0);
        comm.Output(frame);
        WaitFor([&] { return comm.InBufferCount() >= expect; });
        comm.TakeArrived();
        return comm.Input();
    }
    // Sends one whole frame that the radio does not answer, and gives back what reached the port
    // once the radio has taken the frame in (nothing, when it stays silent).
    QByteArray Unanswered(const QByteArray& frame) {
        comm.SetInBufferCount(0);
        const int before = sim.CountReceived(Frame::Any);
        comm.Output(frame);
        EXPECT_TRUE(WaitFor([&] { return sim.CountReceived(Frame::Any) > before; }));
        comm.TakeArrived();
        return comm.Input();
    }
    RadioSim sim;
    MSComm comm;
};

TEST_P(RadioSimLine, FramesSplitOrTogether) {
    comm.Output("PRO");
    RunEventsFor(20);
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_EQ(Exchange("GRAM", 3), QByteArray("VY\x06"));

    // Two frames in one write, and noise before a frame.
    const QByteArray both = Exchange(QByteArray("\x07PROGRAM\x02", 9), 19);
    EXPECT_EQ(both.left(3), QByteArray("VY\x06"));
    EXPECT_EQ(both.mid(3), ModelReplyOf(Identity{}));
    EXPECT_EQ(sim.DroppedBytes(), Hex("07"));
    EXPECT_EQ(sim.ReceivedBytes(), (QList<QByteArray>{"PROGRAM", "PROGRAM", Hex("02")}));
    EXPECT_EQ(sim.CountReceived(Frame::Program), 2);
}

TEST_P(RadioSimLine, Configuration) {
    sim.SetModel("OrviUSD");
    sim.SetBandByte(0x05);
    sim.SetVersion("V102");
    sim.SetKilled(true);
    sim.SetStunned(true);
    sim.SetKilled(false);
    sim.SetPassWord("AB");
    sim.SetTestData(Hex("0102030405060708090A0B0C0D0E0F10"));
    sim.SetMemory(0x2000, "channel");
    EXPECT_EQ(sim.MemoryAt(0x0040, 16).toHex(), (QByteArray(12, '\0') + "AB" + Hex("FFFF")).toHex());
    EXPECT_EQ(sim.MemoryByte(0x0100), 0xFF);  // fresh memory: all entries empty

    Exchange("PROGRAM", 3);
    EXPECT_EQ(Exchange(Hex("02"), 16).toHex(),
              (QByteArray("IOrviUSD") + Hex("05") + "V102" + Hex("000206")).toHex());
    EXPECT_EQ(Exchange(Hex("52000010"), 22), DataReplyOf(0, sim.TestData()));
    EXPECT_EQ(Exchange(Hex("52200010"), 22),
              DataReplyOf(0x2000, QByteArray("channel") + QByteArray(9, '\0')));

    const QByteArray data(16, '\x33');
    EXPECT_EQ(Exchange(WriteFrame(0x0100, data), 1), Hex("06"));
    EXPECT_EQ(sim.MemoryAt(0x0100, 16), data);
}

TEST_P(RadioSimLine, LostRepliesCountPerKindAndAddress) {
    Exchange("PROGRAM", 3);
    // The 2nd and 3rd reads of 0x0500 go unanswered; other blocks are not counted.
    sim.AddFault(FaultRule(Fault::Lose, Frame::Read).At(0x0500).Nth(2).Times(2));
    // END is never acknowledged.
    sim.AddFault(FaultRule(Fault::Lose, Frame::End).Forever());

    EXPECT_EQ(Exchange(Hex("52050010"), 22).size(), 22);
    EXPECT_EQ(Exchange(Hex("52051010"), 22).size(), 22);
    EXPECT_EQ(Unanswered(Hex("52050010")), QByteArray());
    EXPECT_EQ(Unanswered(Hex("52050010")), QByteArray());
    EXPECT_EQ(Exchange(Hex("52050010"), 22).size(), 22);
    EXPECT_EQ(Unanswered("END"), QByteArray());
    EXPECT_EQ(Unanswered("END"), QByteArray());
    EXPECT_EQ(sim.CountReceived(Frame::Read, 0x0500), 4);
    EXPECT_FALSE(sim.InProgramMode());  // a lost reply does not undo the frame
}

TEST_P(RadioSimLine, SwitchedOffItHearsNothingAndComesBackOutOfProgrammingMode) {
    Exchange("PROGRAM", 3);
    // Off for the 1st and 2nd frame from now on.
    sim.AddFault(FaultRule(Fault::Off).Times(2));
    const QByteArray before = sim.MemoryAt(0x0100, 16);
    EXPECT_EQ(Unanswered(Hex("02")), QByteArray());
    EXPECT_EQ(Unanswered(WriteFrame(0x0100, QByteArray(16, '\x33'))), QByteArray());
    EXPECT_EQ(sim.MemoryAt(0x0100, 16), before);
    // On again, out of programming mode: "END" goes unanswered, the handshake is answered.
    EXPECT_EQ(Unanswered("END"), QByteArray());
    EXPECT_EQ(Exchange("PROGRAM", 3), QByteArray("VY\x06"));
    EXPECT_EQ(Exchange(Hex("02"), 16).size(), 16);
}

TEST_P(RadioSimLine, AlteredReplies) {
    Exchange("PROGRAM", 3);
    const QByteArray right = DataReplyOf(0x0600, sim.MemoryAt(0x0600, 16));

    sim.AddFault(FaultRule(Fault::CorruptChecksum, Frame::Read));
    QByteArray corrupt = Exchange(Hex("52060010"), 22);
    ASSERT_EQ(corrupt.size(), 22);
    EXPECT_EQ(static_cast<uint8_t>(corrupt.at(20)), static_cast<uint8_t>(right.at(20) + 1));
    EXPECT_EQ(corrupt.left(20), right.left(20));

    sim.ClearFaults();
    sim.SetMemory(0x05F0, QByteArray(16, '\x44'));
    sim.AddFault(FaultRule(Fault::OtherAddress, Frame::Read).Value(0x05F0));
    EXPECT_EQ(Exchange(Hex("52060010"), 22), DataReplyOf(0x05F0, QByteArray(16, '\x44')));

    sim.ClearFaults();
    sim.AddFault(FaultRule(Fault::AddBytes, Frame::ModelRequest).Value(1));
    EXPECT_EQ(Exchange(Hex("02"), 17).size(), 17);
    sim.AddFault(FaultRule(Fault::DropBytes, Frame::Read).Value(2));
    EXPECT_EQ(Exchange(Hex("52060010"), 20), right.left(20));
    sim.AddFault(FaultRule(Fault::Replace, Frame::Program).Reply("VX\x06"));
    EXPECT_EQ(Exchange("PROGRAM", 3), QByteArray("VX\x06"));
    EXPECT_EQ(Exchange(Hex("52060010"), 22), right);  // the faults above were for one frame each
}

TEST_P(RadioSimLine, ResendAndDelay) {
    Exchange("PROGRAM", 3);
    const QByteArray data(16, '\x21');
    sim.AddFault(FaultRule(Fault::Resend, Frame::Write).Times(2));
    EXPECT_EQ(Exchange(WriteFrame(0x0100, data), 1), Hex("0A"));
    EXPECT_EQ(Exchange(WriteFrame(0x0100, data), 1), Hex("0A"));
    EXPECT_EQ(sim.MemoryByte(0x0100), 0xFF);
    EXPECT_EQ(Exchange(WriteFrame(0x0100, data), 1), Hex("06"));
    EXPECT_EQ(sim.MemoryAt(0x0100, 16), data);

    // A delayed reply comes after a timer of the case that the frame started with a shorter time:
    // timers of one thread run out in the order of their deadlines, however loaded the machine.
    // (On its own thread the radio keeps time apart from the test's timers: the reply comes no
    // sooner than the delay after the frame was sent.)
    sim.AddFault(FaultRule(Fault::Delay, Frame::Read).Value(150));
    QTimer earlier;
    earlier.setSingleShot(true);
    earlier.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sim, &RadioSim::FrameReceived, &earlier, [&] { earlier.start(100); });
    int bytesWhenEarlierRanOut = -1;
    QObject::connect(&earlier, &QTimer::timeout, [&] { bytesWhenEarlierRanOut = comm.InBufferCount(); });
    comm.SetInBufferCount(0);
    QElapsedTimer clock;
    clock.start();
    comm.Output(Hex("52010010"));
    ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() == 22; }));
    EXPECT_GE(clock.elapsed(), 150);
    if (GetParam() == Runs::OnTheEventLoop) {
        EXPECT_EQ(bytesWhenEarlierRanOut, 0);
    }
}

// Answering in order, a prompt reply waits behind a late one made before it; a frame garbled on its
// way is not heard at all.
TEST_P(RadioSimLine, InOrderNoReplyOvertakesAnEarlierOne) {
    Exchange("PROGRAM", 3);
    sim.AnswerInOrder();
    const QByteArray before = sim.MemoryAt(0x0100, 16);
    const QByteArray unheard = sim.MemoryAt(0x0110, 16);
    const QByteArray data(16, '\x21');
    sim.AddFault(FaultRule(Fault::Delay, Frame::Read).Value(150));
    sim.AddFault(FaultRule(Fault::Unheard, Frame::Write).At(0x0110));
    comm.SetInBufferCount(0);
    comm.Output(Hex("52010010") + WriteFrame(0x0110, data) + WriteFrame(0x0100, data));
    ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() >= 23; }));
    EXPECT_EQ(comm.Input(), DataReplyOf(0x0100, before) + Hex("06"));
    EXPECT_EQ(sim.MemoryAt(0x0100, 16), data);
    EXPECT_EQ(sim.MemoryAt(0x0110, 16), unheard);
    EXPECT_EQ(sim.CountReceived(Frame::Write, 0x0110), 1);
}

// Before a timer that the radio watches runs out, the radio answers the frames waiting for it and
// hands out the replies due within the timer's interval of their frames, whether or not it had
// looked at the terminal yet; a reply delayed for longer, or lost, is not there when the timer's
// handlers run, even when its time came long before the process ran the timer; a late one comes
// once they have run.
TEST_P(RadioSimLine, AnswersBeforeAWatchedTimerRunsOut) {
    struct Case {
        const char* name;
        std::optional<FaultRule> fault;
        bool replyThere;
        // The radio has the frame, and the late reply's time passes, before the timer is run.
        bool timerRunLate = false;
    };
    const Case cases[] = {
        {"prompt", std::nullopt, true},
        {"delayed within the interval", FaultRule(Fault::Delay, Frame::Read).Value(150), true},
        {"delayed past the interval", FaultRule(Fault::Delay, Frame::Read).Value(400), false},
        {"delayed past the interval, the timer run after the reply's time",
         FaultRule(Fault::Delay, Frame::Read).Value(400), false, true},
        {"lost", FaultRule(Fault::Lose, Frame::Read), false},
    };
    Exchange("PROGRAM", 3);
    QTimer timer;
    timer.setInterval(300);
    sim.AnswerBeforeTimeOut(&timer);
    bool replyThere = false;
    QObject::connect(&timer, &QTimer::timeout, [&] { replyThere = comm.TakeArrived(); });
    comm.SetRThreshold(22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearFaults();
        if (c.fault) sim.AddFault(*c.fault);
        comm.SetInBufferCount(0);
        replyThere = false;
        const int before = sim.CountReceived(Frame::Read);
        comm.Output(Hex("52050010"));
        timer.start();
        if (c.timerRunLate) {
            ASSERT_TRUE(WaitFor([&] { return sim.CountReceived(Frame::Read) > before; }));
            // The process gets no CPU until the reply's time has passed.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        RunOut(&timer);  // before the event loop has run (again)
        timer.stop();
        EXPECT_EQ(sim.CountReceived(Frame::Read), before + 1);
        EXPECT_EQ(replyThere, c.replyThere);
        if (!c.replyThere && c.fault->fault == Fault::Delay) {
            EXPECT_TRUE(WaitFor([&] { return comm.InBufferCount() == 22; }));
        }
        EXPECT_EQ(sim.PendingOutput(), 0);
    }
}

// Paced, every reply keeps to the line's schedule from its frame's arrival: the frame's own bytes,
// a fault's delay, the reply ahead of it on the line, then the reply's bytes, 10/9600 s each.
TEST_P(RadioSimLine, PacedRepliesKeepToTheLineSchedule) {
    struct Reply {
        int frameBytes;
        int replyBytes;
        qint64 dueAfterArrival;  // ns
    };
    struct Case {
        const char* name;
        QByteArray frames;  // written at once
        std::optional<FaultRule> fault;
        std::vector<Reply> replies;
    };
    const Case cases[] = {
        {"read", Hex("52010010"), std::nullopt, {{4, 22, LineNs(4 + 22)}}},
        {"two frames in one write: the second reply waits for the first",
         QByteArray("PROGRAM\x02"),
         std::nullopt,
         {{7, 3, LineNs(7 + 3)}, {1, 16, LineNs(7 + 3 + 16)}}},
        {"delayed",
         Hex("02"),
         FaultRule(Fault::Delay, Frame::ModelRequest).Value(20),
         {{1, 16, 20000000 + LineNs(1 + 16)}}},
    };
    sim.SetPaced(true);
    Exchange("PROGRAM", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearReceived();
        sim.ClearFaults();
        if (c.fault) sim.AddFault(*c.fault);
        int expected = 0;
        for (const Reply& r : c.replies) expected += r.replyBytes;
        comm.SetInBufferCount(0);
        QElapsedTimer clock;
        clock.start();
        comm.Output(c.frames);
        ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() >= expected && sim.PendingOutput() == 0; }));
        // The frames left the program before the radio read them, so the whole schedule lies
        // within what the program waited, however loaded the machine.
        EXPECT_GE(clock.nsecsElapsed(), c.replies.back().dueAfterArrival);
        EXPECT_EQ(comm.Input().size(), expected);

        const QList<PacedReply>& replies = sim.PacedReplies();
        ASSERT_EQ(replies.size(), static_cast<qsizetype>(c.replies.size()));
        for (size_t i = 0; i < c.replies.size(); ++i) {
            SCOPED_TRACE(i);
            const PacedReply& r = replies[static_cast<qsizetype>(i)];
            EXPECT_EQ(r.frameBytes, c.replies[i].frameBytes);
            EXPECT_EQ(r.replyBytes, c.replies[i].replyBytes);
            EXPECT_EQ(r.arrival, replies.front().arrival);  // one read took them all
            EXPECT_NEAR(static_cast<double>(r.due - r.arrival),
                        static_cast<double>(c.replies[i].dueAfterArrival),
                        2);  // ns, rounding of the byte times
            EXPECT_GE(r.sent, r.due);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Radio, RadioSimLine, ::testing::Values(Runs::OnTheEventLoop, Runs::OnItsOwnThread),
                         [](const ::testing::TestParamInfo<Runs>& info) {
                             return info.param == Runs::OnTheEventLoop ? "OnTheEventLoop" : "OnItsOwnThread";
                         });

// The far end of the line, opened as a plain terminal: the test's thread only ever blocks in
// poll() on it and never runs an event loop.
class PlainEnd {
public:
    explicit PlainEnd(const QString& path)
        : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
    ~PlainEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const QByteArray& bytes) {
        return ::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }
    // What came until `expect` bytes have (the suite's hang limit guards the wait).
    QByteArray Read(int expect) {
        const int ms = kHangLimitMs;
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < expect && clock.elapsed() < ms) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(ms - clock.elapsed())) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, n);
        }
        return got;
    }

private:
    int fd_;
};

// On its own thread the radio answers while the program's thread is busy elsewhere or asleep,
// as a radio at the far end of a cable does; told to stop, it stops at once, with a paced reply
// still on the line.
TEST(RadioSimOwnThread, AnswersWhileTheProgramsThreadNeverRunsItsEventLoop) {
    struct Case {
        const char* name;
        bool paced;
        std::optional<FaultRule> fault;
        QByteArray frame;
        QByteArray reply;
    };
    const Case cases[] = {
        {"handshake", false, std::nullopt, "PROGRAM", "VY\x06"},
        {"delayed", false, FaultRule(Fault::Delay, Frame::ModelRequest).Value(30), Hex("02"),
         ModelReplyOf(Identity{})},
        {"paced read", true, std::nullopt, Hex("52001010"), DataReplyOf(0x0010, QByteArray(16, '\0'))},
    };
    RadioSim sim;
    ASSERT_TRUE(sim.Open()) << sim.ErrorText().toStdString();
    ASSERT_TRUE(sim.RunOnOwnThread());
    sim.SetRequireProgramMode(false);
    PlainEnd program(sim.DevicePath());
    ASSERT_TRUE(program.IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearFaults();
        if (c.fault) sim.AddFault(*c.fault);
        sim.SetPaced(c.paced);
        ASSERT_TRUE(program.Write(c.frame));
        EXPECT_EQ(program.Read(static_cast<int>(c.reply.size())).toHex(), c.reply.toHex());
        EXPECT_EQ(sim.PendingOutput(), 0);
    }
    EXPECT_EQ(sim.CountReceived(Frame::Any), 3);
    EXPECT_EQ(sim.PacedReplies().size(), 1);

    // Three long paced replies (0.2 s on the line) are cut short by the radio's end.
    sim.SetPaced(true);
    ASSERT_TRUE(program.Write(Hex("52002040") + Hex("52006040") + Hex("5200A040")));
    EXPECT_FALSE(program.Read(1).isEmpty());
    sim.Unplug();
    EXPECT_FALSE(sim.IsOpen());
    EXPECT_FALSE(sim.OnOwnThread());
}

}  // namespace
