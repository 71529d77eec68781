// The first-run link test as part of the start-up: Main with a settings file that asks for it and
// the simulated radio on the configured port.

#include <QApplication>

#include "StartupFixture.h"
#include "common/ModalDriver.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/LoadFrmLink.h"
#include "platform/Profile.h"
#include "radiosim/RadioSim.h"
#include "shell/ModMain.h"

namespace {

using radiosim::Fault;
using radiosim::FaultRule;
using radiosim::Frame;

constexpr int16_t kPort = 44;

class FirstRunStartup : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(radio.Open()) << radio.ErrorText().toStdString();
        radio.AttachAsComPort(kPort);
        folder.Write("language/mysetup.ini", "[language]\r\nIsFirstRun=1\r\ncomPort=44\r\n");
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            if (onBox) onBox(call);
            return static_cast<int>(vbOK);
        });
        // Presses OK once the first-run dialog is up; the dialog stays open while it tests the link.
        // The radio has its say before the dialog's reply timer is judged, however busy the machine.
        driver.On<LoadFrmLink>([this](LoadFrmLink* dialog) {
            radio.AnswerBeforeTimeOut(dialog->LinkWaitTimer);
            dialog->CommandOK_Click();
        });
    }

    QStringList Prompts() const {
        QStringList p;
        for (const MsgBoxCall& b : boxes) p << b.prompt;
        return p;
    }
    static bool AnyVisibleWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return true;
        return false;
    }

    RadioSim radio;
    ModalDriver driver{ModalDriver::kClosesLater};  // open while it tests the link
    std::function<void(const MsgBoxCall&)> onBox;
};

TEST_F(FirstRunStartup, AnsweringRadioStartsTheProgram) {
    Main();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_FALSE(IsFirstRun);
    EXPECT_TRUE(AnyVisibleWindow());  // the splash
    EXPECT_EQ(SavedSetting("IsFirstRun"), "0");
    EXPECT_EQ(SavedSetting("comPort"), "44");
}

TEST_F(FirstRunStartup, SilentRadioEndsTheProgramWithoutAWindow) {
    radio.AddFault(FaultRule(Fault::Lose, Frame::Program).Forever());
    onBox = [this](const MsgBoxCall&) { driver.RequestClose(); };  // the user gives up
    Main();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(Prompts(), QStringList{kMsgCommError});
    EXPECT_TRUE(IsFirstRun);
    EXPECT_FALSE(AnyVisibleWindow());
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_EQ(SavedSetting("IsFirstRun"), "1");  // asked again at the next start
    EXPECT_EQ(SavedSetting("comPort"), "44");    // written by OK
}

}  // namespace
