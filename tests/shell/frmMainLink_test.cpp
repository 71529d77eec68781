// The main window as the radio link's host: its read, write and identity commands against the
// simulated radio, its link commands switched off while a transfer runs, its question about
// unsaved data before a read, and its redraw of the radio's data after one.

#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "link/LinkFixture.h"
#include "shell/frmMain.h"

using namespace linktest;

namespace {

class MainWindowLinkTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        window = std::make_unique<frmMain>();
        sim.AnswerBeforeTimeOut(window->WaitTimer);
    }
    void TearDown() override {
        window.reset();
        LinkTest::TearDown();
    }

    std::vector<QAction*> LinkCommands() const {
        return {window->mnuProRead,
                window->MnuProWrite,
                window->MnuEMg,
                window->MnuSetCom,
                window->MnuProPassWord,
                window->ToolButton("TCommRead"),
                window->ToolButton("TCommWrite"),
                window->ToolButton("TCommPort")};
    }

    std::unique_ptr<frmMain> window;
};

TEST_F(MainWindowLinkTest, ReadShowsTheRadioDataInTheWindow) {
    SetFixedText(UFreData[0].CHName, QStringLiteral("RADIO"));
    LoadRadioFromData();
    const int16_t firstChannel = UFreData[0].CHNo;
    FreshStart();
    ModelCode = "OrviUSB";
    ModelShowName = GetModelShowName(ModelCode);
    window->LoadShowByModel();
    window->ReShowListByData();
    ASSERT_EQ(window->tvTreeView->topLevelItem(0)->text(0), GetModelShowName("OrviUSB"));

    RunTransfer([this] { window->mnuProRead_Click(); });

    EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
    EXPECT_FALSE(window->MSComm1->PortOpen());
    EXPECT_EQ(window->tvTreeView->topLevelItem(0)->text(0), GetModelShowName("OrviUSA"));
    EXPECT_EQ(window->MSFlexGrid1[0]->TextMatrix(firstChannel, 3).trimmed(), QStringLiteral("RADIO"));
}

// The main window's reply timer, run out with the handshake's reply on the port before its receive
// event: the reply is taken, the handshake not sent again.
TEST_F(MainWindowLinkTest, ReplyOnThePortWhenTheReplyTimeRunsOutIsTaken) {
    LoadRadioFromData();
    FreshStart();
    QObject::connect(
        &sim, &RadioSim::FrameReceived, window.get(),
        [this] {
            QMetaObject::invokeMethod(
                window.get(), [this] { radiosim::RunOut(window->WaitTimer); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    RunTransfer([this] { window->mnuProRead_Click(); });
    EXPECT_TRUE(Shown(2004)) << Boxes().toStdString();
    EXPECT_EQ(Frames().mid(0, 3), (QList<QByteArray>{"PROGRAM", QByteArray(1, '\x02'), ReadFrame(0x0040)}));
}

TEST_F(MainWindowLinkTest, ReadAsksToSaveChangesFirstAndGoesOnAfterEveryAnswer) {
    SetFixedText(UFreData[0].CHName, QStringLiteral("EDITED"));
    answers = {vbCancel, vbCancel};  // the save question, then the read question
    RunTransfer([this] { window->mnuProRead_Click(); });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], GetLangFileText("MSG", "9001"));
    EXPECT_EQ(boxes[1], MsgReadAsk[1]);
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_FALSE(window->MSComm1->PortOpen());
    EXPECT_TRUE(window->mnuProRead->isEnabled());
}

TEST_F(MainWindowLinkTest, CommandsAreOffAndRefusedWhileATransferRuns) {
    sim.AddFault(radiosim::FaultRule(radiosim::Fault::Delay, radiosim::Frame::ModelRequest).Value(150));
    window->ReadRMGDataFromRadio();
    ASSERT_EQ(CommMode, CommModeReadInfo);
    for (QAction* a : LinkCommands()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Even when called directly, the commands leave the running transfer alone.
    window->mnuProRead_Click();
    window->MnuProWrite_Click();
    window->tbToolBar_ButtonClick("TCommRead");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CommMode, CommModeReadInfo);
    EXPECT_TRUE(radiosim::WaitFor([] { return CommMode == 0; }));
    EXPECT_EQ(sim.CountReceived(radiosim::Frame::Program), 1);
    for (QAction* a : LinkCommands()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(window->MSComm1->PortOpen());
    EXPECT_FALSE(window->WaitTimer->isActive());
}

}  // namespace
