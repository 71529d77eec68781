#include "platform/MSComm.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <functional>
#include <vector>

#include "link/PortReasons.h"
#include "platform/SerialPortList.h"
#include "radiosim/RadioSim.h"

using radiosim::RunEventsFor;
using radiosim::WaitFor;

namespace {

constexpr int16_t kPort = 41;

// A simulated radio on a pseudo-terminal listed as COM41, and the serial control opened on it.
class MSCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.Open()) << sim.ErrorText().toStdString();
        sim.AttachAsComPort(kPort);
        QObject::connect(&comm, &MSComm::OnComm, [this] {
            events.push_back(comm.InBufferCount());
            if (onEvent) onEvent();
        });
        ASSERT_TRUE(comm.SetCommPort(kPort));
        ASSERT_TRUE(comm.SetSettings("9600,N,8,1"));
        ASSERT_TRUE(comm.SetHandshaking(MSComm::comNone));
        ASSERT_TRUE(comm.SetPortOpen(true)) << PortReasonText(comm.Failure()).toStdString();
    }

    RadioSim sim;
    MSComm comm;
    std::vector<int> events;  // bytes waiting at each receive event
    std::function<void()> onEvent;
};

TEST_F(MSCommTest, SendsAFrameAndTakesTheWholeReply) {
    comm.SetRThreshold(3);
    ASSERT_TRUE(comm.Output("PROGRAM"));
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(comm.CommEvent(), MSComm::comEvReceive);
    EXPECT_EQ(comm.InBufferCount(), 3);
    EXPECT_EQ(comm.Input(), QByteArray("VY\x06"));
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_EQ(comm.Input(), QByteArray());
    RunEventsFor(30);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(sim.ReceivedBytes(), QList<QByteArray>{"PROGRAM"});
    EXPECT_EQ(comm.OutBufferCount(), 0);
}

TEST_F(MSCommTest, ReceiveEventWaitsForTheThreshold) {
    comm.SetRThreshold(3);
    sim.SendRaw("VY");
    RunEventsFor(50);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(comm.InBufferCount(), 2);
    sim.SendRaw("\x06");
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int>{3});

    // A 22-byte reply trickling in at 9600 baud raises the event once, when it is complete.
    comm.SetInBufferCount(0);
    events.clear();
    sim.SetPaced(true);
    ASSERT_TRUE(comm.Output("PROGRAM"));
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    comm.Input();
    events.clear();
    comm.SetRThreshold(22);
    ASSERT_TRUE(comm.Output(QByteArray::fromHex("52001010")));
    ASSERT_TRUE(WaitFor([&] { return !events.empty() && events.back() >= 22; }));
    RunEventsFor(30);
    EXPECT_EQ(events, std::vector<int>{22});
    EXPECT_EQ(comm.Input().size(), 22);

    // Threshold 0: no receive events at all.
    events.clear();
    comm.SetRThreshold(0);
    sim.SendRaw("0123456789");
    ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() == 10; }));
    RunEventsFor(30);
    EXPECT_TRUE(events.empty());
}

TEST_F(MSCommTest, BufferClearsAndInputLength) {
    comm.SetRThreshold(1);
    sim.SendRaw("abcdef");
    ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() == 6; }));
    comm.SetInputLen(4);
    EXPECT_EQ(comm.Input(), QByteArray("abcd"));
    comm.SetInputLen(0);
    EXPECT_EQ(comm.Input(), QByteArray("ef"));

    sim.SendRaw("stale");
    ASSERT_TRUE(WaitFor([&] { return comm.InBufferCount() == 5; }));
    comm.SetInBufferCount(0);
    EXPECT_EQ(comm.InBufferCount(), 0);
    comm.SetOutBufferCount(0);
    EXPECT_EQ(comm.OutBufferCount(), 0);
    EXPECT_EQ(comm.Input(), QByteArray());
}

// A handler of a time-out takes what reached the port before the event loop brought it: the
// reply counts as there, the receive event it would have raised does not come, and the port
// goes on raising the events of later bytes.
TEST_F(MSCommTest, TakeArrivedReadsWhatReachedThePortWithoutWaiting) {
    comm.SetRThreshold(3);
    EXPECT_FALSE(comm.TakeArrived());
    sim.SendRaw("VY");
    EXPECT_FALSE(comm.TakeArrived());  // below the threshold
    EXPECT_EQ(comm.InBufferCount(), 2);
    sim.SendRaw("\x06");
    EXPECT_TRUE(comm.TakeArrived());
    EXPECT_EQ(comm.Input(), QByteArray("VY\x06"));
    RunEventsFor(30);
    EXPECT_TRUE(events.empty());

    sim.SendRaw("abc");
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<int>{3});
    EXPECT_EQ(comm.Input(), QByteArray("abc"));

    comm.SetRThreshold(0);
    sim.SendRaw("xyz");
    EXPECT_FALSE(comm.TakeArrived());  // no receive event with threshold 0
    EXPECT_EQ(comm.InBufferCount(), 3);
    ASSERT_TRUE(comm.SetPortOpen(false));
    EXPECT_FALSE(comm.TakeArrived());
}

// The event loop may have seen the line readable in the very turn in which a handler takes the
// bytes (a time-out that looks at what arrived, or a new frame that empties the buffer): the port
// stays open and goes on raising the events of later bytes.
TEST_F(MSCommTest, BytesTakenInTheTurnThatSawThemKeepThePortWorking) {
    struct Case {
        const char* name;
        std::function<bool(MSComm&)> take;  // true when it did what it should
    };
    const Case cases[] = {
        {"look without waiting", [](MSComm& c) { return c.TakeArrived() && c.Input() == "VY\x06"; }},
        {"buffer emptied",
         [](MSComm& c) {
             c.SetInBufferCount(0);
             return c.InBufferCount() == 0 && !c.TakeArrived();
         }},
    };
    comm.SetRThreshold(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        bool took = false, done = false;
        // Queued as the radio takes the frame in: it runs first in the event loop's next turn,
        // which also finds the radio's reply on the line.
        QObject::connect(
            &sim, &RadioSim::FrameReceived, &comm,
            [&] {
                QMetaObject::invokeMethod(
                    &comm,
                    [&] {
                        took = c.take(comm);
                        done = true;
                    },
                    Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
        ASSERT_TRUE(comm.Output("PROGRAM"));
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_TRUE(took);
        RunEventsFor(30);
        ASSERT_TRUE(comm.PortOpen()) << PortReasonText(comm.Failure()).toStdString();
        EXPECT_TRUE(events.empty());
        ASSERT_TRUE(comm.Output("PROGRAM"));
        ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
        EXPECT_EQ(comm.Input(), QByteArray("VY\x06"));
    }
}

// A handler that opens a modal window (a nested event loop) still gets the next events.
TEST_F(MSCommTest, EventsReachAHandlerInANestedLoop) {
    comm.SetRThreshold(1);
    bool nestedSawNext = false;
    onEvent = [&] {
        if (events.size() != 1) return;
        comm.Input();
        sim.SendRaw("B");
        nestedSawNext = WaitFor([&] { return events.size() >= 2; });
    };
    sim.SendRaw("A");
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_TRUE(nestedSawNext);
    EXPECT_EQ(comm.Input(), QByteArray("B"));
}

TEST_F(MSCommTest, CloseAndReopen) {
    EXPECT_FALSE(comm.SetCommPort(kPort + 1));  // not while open
    EXPECT_EQ(comm.CommPort(), kPort);

    ASSERT_TRUE(comm.SetPortOpen(false));
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_FALSE(comm.Output("END"));
    EXPECT_EQ(comm.Input(), QByteArray());
    EXPECT_EQ(comm.InBufferCount(), 0);

    // What the line brought while the port was closed is gone when it opens again.
    sim.SendRaw("while closed");
    RunEventsFor(30);
    ASSERT_TRUE(comm.SetPortOpen(true)) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_TRUE(comm.PortOpen());
    EXPECT_TRUE(comm.SetPortOpen(true));  // already open: stays open
    comm.SetRThreshold(3);
    ASSERT_TRUE(comm.Output("PROGRAM"));
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(comm.Input(), QByteArray("VY\x06"));

    // The line settings may change while the port is open (a pseudo-terminal carries 8 data
    // bits without parity only, and refuses the rest).
    EXPECT_TRUE(comm.SetSettings("19200,N,8,1")) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_EQ(comm.Settings(), "19200,N,8,1");
    EXPECT_FALSE(comm.SetSettings("9600,E,7,1"));
    EXPECT_EQ(comm.Settings(), "19200,N,8,1");
}

// A device that takes a request and silently leaves out what it does not support (here: hardware
// flow control) has it refused; the line keeps what it had and goes on working.
TEST_F(MSCommTest, SettingsTheDeviceLeavesOutAreRefused) {
    if (!sim.RefuseHardwareFlowControl()) GTEST_SKIP() << "the terminal's settings cannot be locked here";
    for (int16_t handshaking : {MSComm::comRTS, MSComm::comRTSXOnXOff}) {
        EXPECT_FALSE(comm.SetHandshaking(handshaking)) << handshaking;
        EXPECT_EQ(comm.Handshaking(), MSComm::comNone);
        EXPECT_EQ(comm.Failure().kind, PortFailure::SettingsRefused)
            << PortReasonText(comm.Failure()).toStdString();
        EXPECT_EQ(comm.Failure().device, sim.DevicePath());
        EXPECT_EQ(comm.Failure().handshaking, handshaking);
    }
    EXPECT_TRUE(comm.SetHandshaking(MSComm::comXOnXoff)) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_TRUE(comm.SetSettings("9600,N,8,2")) << PortReasonText(comm.Failure()).toStdString();
    ASSERT_TRUE(comm.SetHandshaking(MSComm::comNone));
    comm.SetRThreshold(3);
    ASSERT_TRUE(comm.Output("PROGRAM"));
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    EXPECT_EQ(comm.Input(), QByteArray("VY\x06"));

    // Asked for at the opening, it makes the opening fail.
    ASSERT_TRUE(comm.SetPortOpen(false));
    ASSERT_TRUE(comm.SetHandshaking(MSComm::comRTS));
    EXPECT_FALSE(comm.SetPortOpen(true));
    EXPECT_FALSE(comm.PortOpen());
}

// A pulled cable closes the port (rather than leaving a dead line that reports itself readable
// for ever), and the port cannot be opened again.
TEST_F(MSCommTest, PulledCableClosesThePort) {
    comm.SetRThreshold(1);
    sim.Unplug();
    ASSERT_TRUE(WaitFor([&] { return !comm.PortOpen(); }));
    EXPECT_EQ(comm.Failure().kind, PortFailure::Gone) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_EQ(comm.Failure().device, sim.DevicePath());
    EXPECT_FALSE(comm.Output("PROGRAM"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(comm.SetPortOpen(true));
    EXPECT_FALSE(IsComPortExist(kPort));
}

// A line whose far end takes nothing until the test reads it: a pseudo-terminal of the test's own.
class SilentLine {
public:
    SilentLine() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        char name[256];
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0)
            return;
        // The far end keeps the line open, raw, while the port closes and opens again.
        far_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (far_ < 0 || ::tcgetattr(far_, &tio) != 0) return;
        ::cfmakeraw(&tio);
        if (::tcsetattr(far_, TCSANOW, &tio) == 0) path_ = QString::fromLocal8Bit(name);
    }
    ~SilentLine() {
        if (far_ >= 0) ::close(far_);
        if (master_ >= 0) ::close(master_);
    }
    QString Path() const { return path_; }
    // Takes in everything sent so far.
    void Drain() {
        char buffer[65536];
        while (::read(master_, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int master_ = -1;
    int far_ = -1;
    QString path_;
};

// An Output has gone out once the system has taken every byte of it: at once when the line takes
// them, from the event loop when it takes the rest later; bytes emptied from the send buffer, or
// left there when the port closed, never went.
TEST(MSCommOutput, GoneOnceTheSystemHasTakenEveryByte) {
    using Clock = std::chrono::steady_clock;
    SilentLine line;
    ASSERT_FALSE(line.Path().isEmpty());
    AddTestSerialPort(kPort + 3, line.Path());
    MSComm comm;
    ASSERT_TRUE(comm.SetCommPort(kPort + 3));
    ASSERT_TRUE(comm.SetPortOpen(true)) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_FALSE(comm.OutputGoneAt());

    const Clock::time_point before = Clock::now();
    ASSERT_TRUE(comm.Output("PROGRAM"));
    ASSERT_TRUE(comm.OutputGoneAt());
    EXPECT_GE(*comm.OutputGoneAt(), before);
    EXPECT_LE(*comm.OutputGoneAt(), Clock::now());
    line.Drain();

    // More than the line holds until its far end reads.
    const QByteArray lots(1 << 20, 'x');
    ASSERT_TRUE(comm.Output(lots));
    const Clock::time_point queued = Clock::now();
    EXPECT_FALSE(comm.OutputGoneAt());
    ASSERT_TRUE(WaitFor([&] {
        line.Drain();
        return comm.OutputGoneAt().has_value();
    }));
    EXPECT_GE(*comm.OutputGoneAt(), queued);

    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "port closed" : "send buffer emptied");
        ASSERT_TRUE(comm.Output(lots));
        if (closed)
            comm.SetPortOpen(false);
        else
            comm.SetOutBufferCount(0);
        line.Drain();
        RunEventsFor(30);
        EXPECT_FALSE(comm.OutputGoneAt());
    }
    EXPECT_FALSE(comm.Output("END"));  // closed
    EXPECT_FALSE(comm.OutputGoneAt());
    RemoveTestSerialPort(kPort + 3);
}

TEST(MSCommSettings, SettingsText) {
    MSComm comm;
    EXPECT_EQ(comm.Settings(), "9600,N,8,1");
    for (const char* good : {"9600,N,8,1", "19200,e,7,2", "4800,O,5,1.5", "9600, M ,6,1", "9600,S,8,1"}) {
        EXPECT_TRUE(comm.SetSettings(good)) << good;
        EXPECT_EQ(comm.Settings(), good);
    }
    comm.SetSettings("9600,N,8,1");
    for (const char* bad : {"", "9600,N,8", "9600,N,8,1,1", "fast,N,8,1", "0,N,8,1", "9600,Q,8,1",
                            "9600,N,9,1", "9600,N,4,1", "9600,N,8,3"}) {
        EXPECT_FALSE(comm.SetSettings(bad)) << bad;
        EXPECT_EQ(comm.Settings(), "9600,N,8,1");
        EXPECT_EQ(comm.Failure().kind, PortFailure::InvalidSettings);
        EXPECT_EQ(comm.Failure().settings, bad);
    }
    EXPECT_FALSE(comm.SetHandshaking(4));
    EXPECT_EQ(comm.Failure().kind, PortFailure::InvalidSettings);
    EXPECT_EQ(comm.Failure().handshaking, 4);
}

TEST(MSCommOpen, AbsentOrMissingDeviceFailsWithAReason) {
    MSComm comm;
    EXPECT_EQ(comm.Failure().kind, PortFailure::None);
    ASSERT_TRUE(comm.SetCommPort(0));  // no port chosen
    EXPECT_FALSE(comm.SetPortOpen(true));
    EXPECT_EQ(comm.Failure().kind, PortFailure::NotPresent);
    EXPECT_EQ(comm.Failure().port, 0);
    EXPECT_TRUE(PortReasonText(comm.Failure()).contains("COM0"))
        << PortReasonText(comm.Failure()).toStdString();

    ASSERT_FALSE(IsComPortExist(77));
    ASSERT_TRUE(comm.SetCommPort(77));
    EXPECT_FALSE(comm.SetPortOpen(true));
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.Failure().kind, PortFailure::NotPresent);
    EXPECT_EQ(comm.Failure().port, 77);
    EXPECT_TRUE(comm.Failure().device.isEmpty());

    AddTestSerialPort(78, "/dev/travune-no-such-tty");
    ASSERT_TRUE(comm.SetCommPort(78));
    EXPECT_FALSE(comm.SetPortOpen(true));
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.Failure().kind, PortFailure::NoDevice) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_EQ(comm.Failure().device, "/dev/travune-no-such-tty");
    RemoveTestSerialPort(78);
}

QString GroupOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
    const struct group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
}

// A device the user may not open: the reason names the group that owns it.
TEST(MSCommOpen, PermissionDeniedNamesTheDevicesGroup) {
    RadioSim sim;
    ASSERT_TRUE(sim.Open());
    sim.AttachAsComPort(kPort + 2);
    const QByteArray path = QFile::encodeName(sim.DevicePath());
    const QString group = GroupOf(sim.DevicePath());
    ASSERT_FALSE(group.isEmpty());

    MSComm comm;
    ASSERT_TRUE(comm.SetCommPort(kPort + 2));
    bool opened = false;
    if (::geteuid() == 0) {
        // The terminal belongs to root, group tty, mode 620: nobody else may read it.
        ASSERT_EQ(::seteuid(65534), 0);
        opened = comm.SetPortOpen(true);
        ASSERT_EQ(::seteuid(0), 0);
    } else {
        ASSERT_EQ(::chmod(path.constData(), 0), 0);
        opened = comm.SetPortOpen(true);
        ::chmod(path.constData(), 0620);
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(comm.Failure().kind, PortFailure::NoAccess) << PortReasonText(comm.Failure()).toStdString();
    EXPECT_EQ(comm.Failure().device, sim.DevicePath());
    EXPECT_EQ(comm.Failure().group, group);

    // Once the user may use it, it opens.
    EXPECT_TRUE(comm.SetPortOpen(true)) << PortReasonText(comm.Failure()).toStdString();
}

TEST(MSCommOpen, DeviceGroupReadsTheOwnerGroup) {
    // Any existing file will do: its group is named.
    EXPECT_EQ(DeviceGroup("/etc/passwd"), GroupOf("/etc/passwd"));
    // A device that has vanished meanwhile: the usual group of serial ports is named.
    EXPECT_EQ(DeviceGroup("/dev/travune-test-perm"), "dialout");
}

}  // namespace
