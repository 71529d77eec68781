// The first-run link test against the simulated radio (the start-up that runs it:
// tests/shell/FirstRunStartup_test.cpp).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/LoadFrmLink.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/SerialPortList.h"
#include "platform/UserSettings.h"
#include "radiosim/RadioSim.h"

namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::Frame;

constexpr int16_t kPort = 44;

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        IsFirstRun = true;
        ASSERT_TRUE(radio.Open()) << radio.ErrorText().toStdString();
        radio.AttachAsComPort(kPort);
        comPort = kPort;
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            if (onBox) onBox(call);
            return static_cast<int>(vbOK);
        });
    }
    void TearDown() override { SetMsgBoxResponder({}); }

    QStringList Prompts() const {
        QStringList p;
        for (const MsgBoxCall& b : boxes) p << b.prompt;
        return p;
    }

    TempProgramFolder folder;
    RadioSim radio;
    std::vector<MsgBoxCall> boxes;
    std::function<void(const MsgBoxCall&)> onBox;
};

TEST_F(FirstRunTest, FixedTextsAndInstructions) {
    // Instructions from the language file, a missing key leaving an empty line; the other texts are
    // the same in every language.
    folder.Write("language/chinese.ini",
                 "[MSG]\r\n9014= Welcome \r\n9010=one\r\n9012=three\r\n9013=four\r\n[OTHER]\r\n101=x\r\n");
    UseLanguage(2);
    auto dialog = LoadForm<LoadFrmLink>();
    EXPECT_EQ(dialog->Text1->toPlainText(), "Welcome\n\none\n\nthree\nfour");
    EXPECT_TRUE(dialog->Text1->isReadOnly());
    EXPECT_EQ(dialog->windowTitle(), "Initial Setup");
    EXPECT_EQ(dialog->Label1->text(), "Com Port");
    EXPECT_EQ(dialog->CommandOK->text(), "&OK");
    EXPECT_EQ(dialog->CommandCancel->text(), "&Cancel");
    EXPECT_FALSE(dialog->LinkWaitTimer->isActive());
    EXPECT_TRUE(dialog->ReShowComPortTimer->isActive());
}

TEST_F(FirstRunTest, ThePortListSetsComPort) {
    // An absent configured port: the first present one becomes comPort at once.
    comPort = 99;
    const QString saved = SavedSetting("comPort");
    auto dialog = LoadForm<LoadFrmLink>();
    EXPECT_EQ(comPort, GetFirstComPort());
    dialog->Combo1->SetText("COM44");
    EXPECT_EQ(comPort, kPort);
    dialog->Combo1->SetListIndex(-1);
    EXPECT_EQ(comPort, 0);
    EXPECT_EQ(SavedSetting("comPort"), saved);  // only OK writes it
}

// The radio answers on the test's event loop, and has its say before the dialog's reply timer is
// judged (RadioSim::AnswerBeforeTimeOut), however long the process waits for a CPU.
TEST_F(FirstRunTest, RadioAnswerPassesTheTest) {
    struct Case {
        const char* name;
        std::function<void(RadioSim&)> setUp;
        bool timeOutShown;
        // The reply time runs out with the answer on the port, before its receive event.
        bool runOutWithTheAnswerWaiting = false;
    };
    const Case cases[] = {
        {"prompt answer", [](RadioSim&) {}, false},
        {"answer with more bytes",
         [](RadioSim& r) { r.AddFault(FaultRule(Fault::AddBytes, Frame::Program).Value(4)); }, false},
        {"late answer", [](RadioSim& r) { r.AddFault(FaultRule(Fault::Delay, Frame::Program).Value(600)); },
         true},
        {"answer waiting on the port when the time runs out", [](RadioSim&) {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IsFirstRun = true;
        boxes.clear();
        radio.ClearFaults();
        radio.ClearReceived();
        c.setUp(radio);

        auto dialog = LoadForm<LoadFrmLink>();
        radio.AnswerBeforeTimeOut(dialog->LinkWaitTimer);
        if (c.runOutWithTheAnswerWaiting) {
            // The radio puts its answer on the line when this returns; the port's receive event
            // comes from the event loop after the call queued here.
            QObject::connect(
                &radio, &RadioSim::FrameReceived, dialog.get(),
                [&] {
                    QMetaObject::invokeMethod(
                        dialog.get(), [&] { radiosim::RunOut(dialog->LinkWaitTimer); }, Qt::QueuedConnection);
                },
                Qt::SingleShotConnection);
        }
        dialog->open();
        dialog->CommandOK_Click();
        ASSERT_TRUE(radiosim::WaitFor([&] { return !dialog->isVisible(); }));
        EXPECT_FALSE(IsFirstRun);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->MSComm1->PortOpen());
        EXPECT_EQ(SavedSetting("comPort"), "44");
        EXPECT_EQ(Prompts(), c.timeOutShown ? QStringList{kMsgCommError} : QStringList{});
        // "PROGRAM" only: no "END" follows the answer.
        ASSERT_EQ(radio.Received().size(), 1);
        EXPECT_EQ(radio.Received().front().bytes, QByteArray("PROGRAM"));
    }
}

TEST_F(FirstRunTest, WrongOrMissingAnswerKeepsTheDialogOpen) {
    for (const char* reply : {"VX\x06", "VY"}) {
        SCOPED_TRACE(reply);
        boxes.clear();
        radio.ClearFaults();
        radio.AddFault(FaultRule(Fault::Replace, Frame::Program).Reply(reply).Forever());
        auto dialog = LoadForm<LoadFrmLink>();
        radio.AnswerBeforeTimeOut(dialog->LinkWaitTimer);
        dialog->open();
        dialog->CommandOK_Click();
        ASSERT_TRUE(radiosim::WaitFor([&] { return !boxes.empty(); }));
        EXPECT_EQ(boxes.front().prompt, kMsgCommError);
        EXPECT_EQ(boxes.front().buttons, vbOKOnly);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->MSComm1->PortOpen());
        EXPECT_TRUE(IsFirstRun);

        // Cancel gives up: the port closes, the test has not passed.
        dialog->CommandCancel_Click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->MSComm1->PortOpen());
        EXPECT_TRUE(IsFirstRun);
    }
}

// The reply time counts from the moment the frame went out: a reply timer that runs out sooner
// (here at once) waits for the rest before it tells of no answer.
TEST_F(FirstRunTest, NoAnswerIsToldNoSoonerThanTheReplyTimeAfterTheFrameWentOut) {
    using Clock = std::chrono::steady_clock;
    radio.AddFault(FaultRule(Fault::Lose, Frame::Program));
    auto dialog = LoadForm<LoadFrmLink>();
    radio.AnswerBeforeTimeOut(dialog->LinkWaitTimer);
    std::optional<Clock::time_point> gone;
    Clock::duration toldAfter{};
    onBox = [&](const MsgBoxCall&) {
        if (gone) toldAfter = Clock::now() - *gone;
    };
    QObject::connect(
        &radio, &RadioSim::FrameReceived, dialog.get(),
        [&] {
            gone = dialog->MSComm1->OutputGoneAt();
            QMetaObject::invokeMethod(
                dialog.get(), [&] { radiosim::RunOut(dialog->LinkWaitTimer); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    dialog->open();
    dialog->CommandOK_Click();
    ASSERT_TRUE(radiosim::WaitFor([&] { return !boxes.empty(); }));
    ASSERT_TRUE(gone);
    EXPECT_EQ(Prompts(), QStringList{kMsgCommError});
    EXPECT_GE(toldAfter, std::chrono::milliseconds(300));
    dialog->CommandCancel_Click();
}

TEST_F(FirstRunTest, OKAgainReopensAndSendsAgain) {
    radio.AddFault(FaultRule(Fault::Lose, Frame::Program));
    auto dialog = LoadForm<LoadFrmLink>();
    radio.AnswerBeforeTimeOut(dialog->LinkWaitTimer);
    // OK again as the radio takes the first "PROGRAM" in, before its reply time can run out.
    QObject::connect(
        &radio, &RadioSim::FrameReceived, dialog.get(), [&] { dialog->CommandOK_Click(); },
        Qt::SingleShotConnection);
    dialog->open();
    dialog->CommandOK_Click();
    ASSERT_TRUE(radiosim::WaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(radio.CountReceived(Frame::Program), 2);
    EXPECT_FALSE(IsFirstRun);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FirstRunTest, PortThatCannotBeOpened) {
    AddTestSerialPort(45, folder.File("no-such-device"));
    comPort = 45;
    auto dialog = LoadForm<LoadFrmLink>();
    dialog->open();
    dialog->CommandOK_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith(kMsgCannotOpenPort));
    EXPECT_EQ(boxes[0].buttons, vbCritical + vbOKOnly);
    EXPECT_FALSE(dialog->LinkWaitTimer->isActive());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(SavedSetting("comPort"), "45");
    RemoveTestSerialPort(45);
    dialog->CommandCancel_Click();
}

}  // namespace
