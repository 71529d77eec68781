// The automatic port search: simulated radios on several pseudo-terminals listed as serial ports,
// a transfer that starts the search as soon as its window runs, and what the search adopts,
// saves and hands back to the transfer.

#include <memory>

#include "link/LinkFixture.h"
#include "platform/SerialPortList.h"

using namespace linktest;
using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::Frame;

namespace {

const QByteArray kModelRequest(1, '\x02');
constexpr int16_t kStartPort = 40;    // where the transfer opens before the search takes over
constexpr int16_t kMissingPort = 77;  // no such port
const QString kSetup = QStringLiteral("language/mysetup.ini");

enum class Operation { Read, Write, ReadInfo };

class PortSearchTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        starter = AddRadio(kStartPort);
        ASSERT_FALSE(IsComPortExist(kMissingPort));
        folder.Write(kSetup, "[language]\r\nIsFirstRun=0\r\ncomPort=40\r\nHandshaking=3\r\nStopBit=2\r\n");
        FreshStart();
    }

    void FreshStart() {
        LinkTest::FreshStart();
        comPort = kStartPort;
    }

    RadioSim* AddRadio(int16_t number) {
        radios.push_back(std::make_unique<RadioSim>());
        RadioSim* radio = radios.back().get();
        EXPECT_TRUE(radio->Open()) << radio->ErrorText().toStdString();
        radio->AttachAsComPort(number);
        radio->AnswerBeforeTimeOut(host.replyTimer);
        return radio;
    }

    // Runs the transfer; the search replaces it on the port list as soon as it runs. `boxes` then
    // holds the boxes shown from the search on (not the start question).
    void RunWithSearch(Operation operation, const QList<int16_t>& ports) {
        QTimer::singleShot(0, &host.window, [this, ports] {
            boxes.clear();
            EXPECT_TRUE(StartPortSearch(ports));
        });
        switch (operation) {
            case Operation::Read:
                RunTransfer(RunCommRead);
                break;
            case Operation::Write:
                RunTransfer(RunCommWrite);
                break;
            case Operation::ReadInfo:
                StartCommReadInfo();
                EXPECT_TRUE(radiosim::WaitFor([] { return CommMode == 0; }));
                break;
        }
    }

    void ExpectAdopted(int16_t port, int16_t stopBits, int16_t handshaking) {
        EXPECT_EQ(comPort, port);
        EXPECT_EQ(StopBit, stopBits);
        EXPECT_EQ(Handshaking, handshaking);
        EXPECT_EQ(SavedSetting("comPort"), QString::number(port));
        EXPECT_EQ(SavedSetting("StopBit"), QString::number(stopBits));
        EXPECT_EQ(SavedSetting("Handshaking"), QString::number(handshaking));
    }

    void ExpectReadOf(const RadioSim& radio) {
        EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
        for (int a : BlocksBetween(0x0010, 0x3C00, SkippedByBitmaps(radio.Memory(), false)))
            ASSERT_EQ(ImageBytes(a, 16), radio.MemoryAt(a, 16)) << std::hex << a;
    }

    static int Count(const RadioSim& radio, const QByteArray& frame) {
        return static_cast<int>(radio.ReceivedBytes().count(frame));
    }

    std::vector<std::unique_ptr<RadioSim>> radios;
    RadioSim* starter = nullptr;
};

TEST_F(PortSearchTest, RadioOnTheSecondPortIsAdoptedAndTheReadGoesOn) {
    // The first port answers the handshake but never identifies itself.
    RadioSim* mute = AddRadio(42);
    mute->AddFault(FaultRule(Fault::Lose, Frame::ModelRequest).Forever());
    LoadRadioFromData();
    sim.ClearReceived();

    RunWithSearch(Operation::Read, {42, kPort});

    ExpectReadOf(sim);
    ExpectAdopted(kPort, 1, MSComm::comNone);
    // Each of the eight settings: the handshake, then three unanswered model requests.
    EXPECT_EQ(Count(*mute, "PROGRAM"), 8);
    EXPECT_EQ(Count(*mute, kModelRequest), 24);
    // The radio's handshake is taken; the transfer goes on with its model request.
    const QList<QByteArray> opening = {"PROGRAM", kModelRequest, kModelRequest, ReadFrame(0x0040),
                                       ReadFrame(0x0010)};
    EXPECT_EQ(sim.ReceivedBytes().mid(0, 5), opening);
    EXPECT_EQ(sim.ReceivedBytes().last(), "END");
    EXPECT_FALSE(host.port->PortOpen());
}

// A reply that has reached the port when the reply time runs out (the receive event still to
// come) is taken by the search too: the frame is not sent again, and the setting is adopted.
TEST_F(PortSearchTest, ReplyOnThePortWhenTheReplyTimeRunsOutIsTaken) {
    for (const QByteArray& frame : {QByteArray("PROGRAM"), kModelRequest}) {
        SCOPED_TRACE(frame.toHex().toStdString());
        FreshStart();
        LoadRadioFromData();
        sim.ClearReceived();
        bool ranOut = false;
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&](const QByteArray& f) {
            if (ranOut || f != frame || CommMode != CommModePortSearch) return;
            ranOut = true;
            // The radio puts its reply on the line when this returns; the port's receive event
            // comes from the event loop after the call queued here.
            QMetaObject::invokeMethod(
                &host.window, [this] { radiosim::RunOut(host.replyTimer); }, Qt::QueuedConnection);
        });

        RunWithSearch(Operation::Read, {kPort});
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);

        EXPECT_TRUE(ranOut);
        ExpectReadOf(sim);
        ExpectAdopted(kPort, 1, MSComm::comNone);
        const QList<QByteArray> opening = {"PROGRAM", kModelRequest, kModelRequest, ReadFrame(0x0040),
                                           ReadFrame(0x0010)};
        EXPECT_EQ(sim.ReceivedBytes().mid(0, 5), opening);
    }
}

// The settings of a port are tried stop bits 1 then 2, the handshaking varying fastest; the line
// keeps the setting that answered for the rest of the transfer.
TEST_F(PortSearchTest, SettingsAreTriedInTurnAndTheOneThatAnswersIsKept) {
    sim.AddFault(FaultRule(Fault::Lose, Frame::Program).Times(18));  // six settings unanswered
    QString lineDuringTransfer;
    int16_t handshakingDuringTransfer = -1;
    QObject::connect(&sim, &RadioSim::FrameReceived, [&](const QByteArray& frame) {
        if (frame != ReadFrame(0x0040)) return;
        lineDuringTransfer = host.port->Settings();
        handshakingDuringTransfer = host.port->Handshaking();
    });

    RunWithSearch(Operation::Read, {kPort});

    ExpectReadOf(sim);
    ExpectAdopted(kPort, 2, MSComm::comRTS);
    EXPECT_EQ(Count(sim, "PROGRAM"), 19);
    EXPECT_EQ(lineDuringTransfer, "9600,N,8,2");
    EXPECT_EQ(handshakingDuringTransfer, MSComm::comRTS);
}

// A radio of another model is remembered and the search goes on; the right model wins. A write
// looks for the model of its data: a radio that a read would take is another model to it. A
// factory write opens with "FACTORY" on the radio found, so its test data still goes out.
TEST_F(PortSearchTest, TheRightModelWinsOverAnotherMetEarlier) {
    struct Case {
        const char* name;
        Operation operation;
        const char* dataModel;
        const char* otherModel;
        bool factory;
        int successText;
        QByteArray afterSearch;  // the first frame after the radio found has identified itself
    };
    const Case cases[] = {
        {"read", Operation::Read, "OrviUSA", "OrviUSB", false, 2004, kModelRequest},
        {"write", Operation::Write, "OrviUSB", "OrviUSA", false, 2005, kModelRequest},
        {"factory write", Operation::Write, "OrviUSA", "OrviUSC", true, 2005, "FACTORY"},
    };
    RadioSim* other = AddRadio(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        ModelCode = QString::fromLatin1(c.dataModel);
        IsTestDataMode = c.factory;
        for (int i = 0; i < 16; ++i) TestData[i] = static_cast<uint8_t>(0x40 + i);
        sim.SetModel(c.dataModel);
        sim.SetTestData(QByteArray(16, '\0'));
        other->SetModel(c.otherModel);
        sim.ClearReceived();
        other->ClearReceived();
        boxes.clear();

        RunWithSearch(c.operation, {42, kMissingPort, kPort});

        EXPECT_TRUE(Shown(c.successText)) << Boxes().toStdString();
        ExpectAdopted(kPort, 1, MSComm::comNone);
        EXPECT_EQ(Count(*other, "PROGRAM"), 8);
        EXPECT_EQ(Count(*other, kModelRequest), 8);
        const QList<QByteArray> opening = {"PROGRAM", kModelRequest, c.afterSearch};
        EXPECT_EQ(sim.ReceivedBytes().mid(0, 3), opening);
        if (c.factory) {
            EXPECT_EQ(sim.TestData().mid(2, 13), QByteArray::fromHex("42434445464748494A4B4C4D4E"));
        }
    }
}

// Only radios of other models: the first setting that met one is adopted, and the exchange starts
// again on it with "PROGRAM"; the transfer's own model check then has its say.
TEST_F(PortSearchTest, OnlyAnotherModelIsAdoptedAndTheExchangeStartsAgain) {
    sim.SetModel("OrviUSB");
    RadioSim* third = AddRadio(42);
    third->SetModel("OrviUSC");

    RunWithSearch(Operation::Read, {kPort, 42});

    ExpectAdopted(kPort, 1, MSComm::comNone);
    QList<QByteArray> expected;
    for (int i = 0; i < 9; ++i) expected << "PROGRAM" << kModelRequest;
    EXPECT_EQ(sim.ReceivedBytes(), expected);
    EXPECT_EQ(Count(*third, "PROGRAM"), 8);
    ASSERT_EQ(boxes.size(), 2u) << Boxes().toStdString();
    EXPECT_TRUE(boxes[0].startsWith(LangMsg(MsgModelWrong))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith("Radio is " + GetModelShowName("OrviUSB"))) << boxes[0].toStdString();
    EXPECT_EQ(boxes[1], GetLangText(2006));
}

// The port of the remembered radio has gone when the list is exhausted: the transfer fails and
// nothing is saved.
TEST_F(PortSearchTest, RememberedPortThatCannotBeReopenedEndsTheTransfer) {
    sim.SetModel("OrviUSB");
    // Pulled as the last setting's model request arrives, before the radio answers it.
    QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [this] {
        if (sim.ReceivedBytes().size() == 16) sim.Unplug();
    });
    const QByteArray setup = folder.Read(kSetup);

    RunWithSearch(Operation::Read, {kPort, kMissingPort});

    EXPECT_TRUE(Shown(2006)) << Boxes().toStdString();
    EXPECT_EQ(folder.Read(kSetup), setup);
    EXPECT_EQ(comPort, kStartPort);
}

TEST_F(PortSearchTest, NoRadioEndsTheTransferAsFailedAndSavesNothing) {
    struct Case {
        const char* name;
        Operation operation;
        QList<int16_t> ports;
        int failureText;
        int programFrames;  // on the silent port
    };
    const Case cases[] = {
        {"a silent port and a missing one", Operation::Read, {kPort, kMissingPort}, 2006, 24},
        {"an empty list", Operation::Read, {}, 2006, 0},
        {"an empty list, identity read", Operation::ReadInfo, {}, 2008, 0},
    };
    sim.AddFault(FaultRule(Fault::Lose).Forever());
    const QByteArray setup = folder.Read(kSetup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        sim.ClearReceived();
        boxes.clear();

        RunWithSearch(c.operation, c.ports);

        EXPECT_EQ(boxes, std::vector<QString>{GetLangText(c.failureText)});
        EXPECT_EQ(Count(sim, "PROGRAM"), c.programFrames);
        EXPECT_EQ(folder.Read(kSetup), setup);
        EXPECT_EQ(comPort, kStartPort);
        EXPECT_EQ(CommMode, 0);
        EXPECT_FALSE(host.port->PortOpen());
        EXPECT_FALSE(host.Busy());
    }
}

// A handshaking setting that the device does not take is skipped alone; the port's other settings
// and the rest of the list are still tried.
TEST_F(PortSearchTest, HandshakingTheDeviceRefusesIsSkipped) {
    RadioSim* silent = AddRadio(42);
    if (!silent->RefuseHardwareFlowControl()) GTEST_SKIP() << "the terminal's settings cannot be locked here";
    silent->AddFault(FaultRule(Fault::Lose).Forever());

    RunWithSearch(Operation::Read, {42, kPort});

    // Stop bits 1 and 2, each with no handshaking and XON/XOFF: three sends each.
    EXPECT_EQ(Count(*silent, "PROGRAM"), 12);
    ExpectReadOf(sim);
    ExpectAdopted(kPort, 1, MSComm::comNone);
}

}  // namespace
