// The step machine of the radio link: senders, reply dispatch, time-outs, retries and restarts,
// and the opening and ending of a transfer.

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <span>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/AnswerLedger.h"
#include "link/FrmEMG.h"
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "link/LinkHost.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"
#include "link/PortReasons.h"
#include "platform/MSComm.h"
#include "platform/MsgBox.h"

namespace {

// The reply the frame sent last awaits. Only that reply is taken; anything else is ignored.
enum class Awaited {
    None,
    Program,           // "VY" 06 to "PROGRAM" / "FACTORY"
    Model,             // the identification
    PassWord,          // the password block 0x0040
    TestDataRead,      // the test-data block 0x0000
    Block,             // the block at CommCurAddr
    BlockWriteAck,     // 06 or 0A to the block write at CommCurAddr
    TestDataWriteAck,  // 06 or 0A to the test-data write
    EndAck,            // 06 to "END"
};

Awaited awaited = Awaited::None;
bool asking = false;
// The radio has answered the handshake since the transfer opened or last sent "END" for a
// restart: it is in programming mode, and a restart begins with "END".
bool handshakeAnswered = false;
// Changes whenever a transfer opens or ends, so that a handler coming back from a question can
// tell whether its transfer is still the one running.
unsigned transferSerial = 0;
// Changes with every frame sent or held back.
unsigned frameSerial = 0;

// What the line owes, and whose answer a reply is (link/AnswerLedger.h).
AnswerLedger ledger;

// How many times a handler of the step machine left a running transfer waiting for nothing (see
// StepEnds).
int waitsRestored = 0;

// Nothing sent on the line so far is owed an answer any more (a transfer opened or ended, the
// port opened again).
void ForgetFramesSent() { ledger.Forget(); }

// The reply timer started for the reply time: a time-out of the protocol, never shortened to suit
// other timers.
void StartReplyTimer() {
    CommHost.replyTimer->setTimerType(Qt::PreciseTimer);
    CommHost.replyTimer->start(CommReplyTime);
}

// A running transfer that has sent a frame always waits for something: an answer, with the reply
// timer running, or the user, with a question open. Every handler of the step machine ends here;
// where a path of its left the transfer waiting for nothing, the reply timer starts, so that the
// wait ends in a time-out, never in silence, and the path is counted.
class StepEnds {
public:
    StepEnds() { ++depth_; }
    StepEnds(const StepEnds&) = delete;
    StepEnds& operator=(const StepEnds&) = delete;
    ~StepEnds() {
        if (--depth_ > 0 || CommMode == 0 || awaited == Awaited::None || asking || !CommHost.replyTimer ||
            CommHost.replyTimer->isActive())
            return;
        ++waitsRestored;
        StartReplyTimer();
    }

private:
    static inline int depth_ = 0;
};

void PutOnLine(const QByteArray& frame, int threshold) {
    MSComm* port = CommHost.port;
    port->SetOutBufferCount(0);
    port->SetInBufferCount(0);
    port->SetRThreshold(static_cast<int16_t>(threshold));
    // A port that has gone (a cable pulled) sends nothing; the time-out follows.
    port->Output(frame);
    // The reply time counts from here, once the frame has been handed to the system.
    StartReplyTimer();
}

// The frame as the ledger knows it: the answer it awaits, and the block it reads or writes.
LedgerFrame Described(const QByteArray& frame, int threshold, Awaited reply, int32_t block) {
    LedgerFrame f;
    f.bytes = frame;
    f.threshold = threshold;
    f.block = block;
    switch (reply) {
        case Awaited::Program:
            f.accepts = IsProgramReply;
            f.lead = QByteArrayLiteral("VY\x06");
            break;
        case Awaited::Model:
            f.accepts = IsModelReply;
            f.lead = QByteArrayLiteral("I");
            break;
        case Awaited::PassWord:
            f.accepts = IsPassWordBlockReply;
            f.lead = BlockReplyLead(PassWordBlockAddr);
            f.reads = true;
            break;
        case Awaited::TestDataRead:
            f.accepts = IsTestDataReply;
            f.lead = BlockReplyLead(TestDataBlockAddr);
            f.reads = true;
            break;
        case Awaited::Block:
            return BlockReadFrame(block);
        case Awaited::BlockWriteAck:
        case Awaited::TestDataWriteAck:
            f.accepts = [](const QByteArray& bytes) { return IsAckReply(bytes) || IsResendReply(bytes); };
            f.quietLine = true;
            break;
        case Awaited::EndAck:
            f.accepts = IsAckReply;
            break;
        case Awaited::None:
            break;
    }
    return f;
}

void HeldFrameUnanswered();

// Does what the ledger says the line needs next.
void Follow(AnswerLedger::Next next) {
    switch (next) {
        case AnswerLedger::Next::Hold:
            CommHost.port->SetRThreshold(AnswerLedger::kHoldThreshold);
            StartReplyTimer();
            break;
        case AnswerLedger::Next::SendHeld:
            ++frameSerial;
            PutOnLine(ledger.Released().bytes, ledger.Released().threshold);
            break;
        case AnswerLedger::Next::SendProbe:
            ++frameSerial;
            PutOnLine(ledger.ProbeFrame(), AnswerLedger::kHoldThreshold);
            break;
        case AnswerLedger::Next::Unanswered:
            HeldFrameUnanswered();
            break;
        case AnswerLedger::Next::Send:
        case AnswerLedger::Next::Judge:
        case AnswerLedger::Next::Wait:
            break;
    }
}

void SendFrame(const QByteArray& frame, int threshold, Awaited reply, int32_t block = -1) {
    ++frameSerial;
    awaited = reply;
    if (!CommHost.port || !CommHost.replyTimer) return;
    const AnswerLedger::Next next = ledger.Offer(Described(frame, threshold, reply, block));
    if (next == AnswerLedger::Next::Send)
        PutOnLine(frame, threshold);
    else
        Follow(next);
}

QString PortFailureText(const MSComm* port) {
    return port ? WithPortReason(GetLangText(2002), *port) : GetLangText(2002);
}

bool IsWrite() { return CommMode == CommModeWrite; }
int BlockCounterCount() { return (LastBlockAddr - (IsWrite() ? WriteStartAddr : ReadStartAddr)) / 16 + 1; }

// The host's link commands are available only while no transfer runs.
void UpdateLinkCommands() {
    if (CommHost.SetLinkBusy) CommHost.SetLinkBusy(CommMode != 0);
}

// Closing the host's window ends a running transfer first (its port and timer go with it).
class CloseGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && CommMode != 0) CommIdle();
        return false;
    }
};

QPointer<CloseGuard> closeGuard;

void InstallCloseGuard() {
    QWidget* w = CommHost.window;
    if (!w || (closeGuard && closeGuard->parent() == w)) return;
    closeGuard = new CloseGuard(w);
    w->installEventFilter(closeGuard);
}

// Runs a modal step (question, password dialog) while the radio's bytes are dropped. False when
// the transfer ended meanwhile; the caller then does nothing more.
template <typename F>
bool WhileAsking(F modal) {
    const unsigned serial = transferSerial;
    const bool was = asking;
    asking = true;
    modal();
    asking = was;
    return serial == transferSerial && CommMode != 0;
}

// The first block of the transfer, or, after a restart, the block that went unanswered.
void SendFirstBlock() {
    if (CommCurAddr >= CommStartAddr) {
        if (IsWrite())
            ReSendWriteData();
        else
            ReSendReadCommand();
    } else if (IsWrite()) {
        SendNextWriteData();
    } else {
        SendNextReadCommand();
    }
}

// The handshake of a restart: "FACTORY" while a factory write has not yet written its test data,
// otherwise "PROGRAM".
void SendOpeningAgain() {
    if (IsWrite() && IsTestDataMode && !TestDataWritten)
        SendFactoryCommand();
    else
        SendProgramCommand();
}

// Three sends without a reply: Retry / Cancel. Retry repeats handshake, identification and
// password check and then goes on where the transfer stood. A radio that answered the handshake
// gets "END" first; one that has not (switched off, the cable out) would not answer "END"
// either, so the handshake starts again at once.
void AskRestart(bool closePort, bool resetCounters) {
    MSComm* port = CommHost.port;
    if (closePort && port) port->SetPortOpen(false);
    int answer = vbCancel;
    if (!WhileAsking([&] { answer = MsgBox(GetLangText(2003), vbRetryCancel); })) return;
    if (answer != vbRetry) {
        EndComm(false);
        return;
    }
    if (closePort && port) {
        if (!port->SetPortOpen(true)) {
            if (WhileAsking([&] { MsgBox(PortFailureText(port)); })) EndComm(false);
            return;
        }
        CommLineOpened();
    }
    if (resetCounters) InitRetryCount();
    if (handshakeAnswered)
        SendEndAndRestart();
    else
        SendOpeningAgain();
}

// The handshake or the identification went unanswered.
void OpeningLost() {
    if (CommMode == CommModeReadInfo)
        EndComm(false);
    else
        AskRestart(true, true);
}

// The read sent ahead of a held write went unanswered after every send: the write has not gone,
// and counts as a block that stayed unanswered (the test-data write's loss ends the transfer).
void HeldFrameUnanswered() {
    if (awaited == Awaited::TestDataWriteAck || CommMode == CommModeReadInfo)
        EndComm(false);
    else
        AskRestart(false, true);
}

void AskPassWord(const QByteArray& reply) {
    StopCommWaitTimer();
    QWidget* parent = ActiveProgressWindow();
    if (!parent) parent = CommHost.window;
    const bool alive = WhileAsking([&] {
        QPointer<FrmPassWord> dialog = new FrmPassWord(parent);
        dialog->exec();
        delete dialog.data();
    });
    if (!alive) return;
    if (PassWordEntered && IsPassWordRight(reply)) {
        InitRetryCount();
        SendEndAndRestart();
    } else {
        EndComm(false);
    }
}

void ShowProgressZero() {
    if (FrmProgress* p = ActiveProgressWindow()) p->SetProgressValue(0);
}

// The reply time has run out: a reply that reached the port meanwhile is handed to the step
// machine as the receive event would hand it, before the time-out is judged. A machine busy
// elsewhere may run the timer before it delivers the receive event; a frame that was answered in
// time is never sent again. True when the bytes moved the transfer on (a frame sent, or the
// transfer ended): the time-out is then void.
bool TakeReplyInTime() {
    MSComm* port = CommHost.port;
    if (!port || !port->TakeArrived()) return false;
    const unsigned frames = frameSerial;
    const unsigned transfer = transferSerial;
    CommReceive(port->Input());
    return frames != frameSerial || transfer != transferSerial || CommMode == 0;
}

}  // namespace

// ---- Port, timer, questions -------------------------------------------------------------------

MSComm* CommPort() { return CommHost.port; }

void StopCommWaitTimer() {
    if (CommHost.replyTimer) CommHost.replyTimer->stop();
}

int CommMsgBox(const QString& prompt, int buttons) {
    int answer = vbCancel;
    WhileAsking([&] { answer = MsgBox(prompt, buttons); });
    return answer;
}

bool IsCommBusy() { return CommMode != 0; }
bool IsCommAsking() { return asking; }

int CommWaitsRestored() { return waitsRestored; }

void CommLineOpened() { ForgetFramesSent(); }

bool WaitForTheRestOfTheReplyTime(QTimer& timer, const MSComm& port) {
    const std::optional<std::chrono::steady_clock::time_point> goneAt = port.OutputGoneAt();
    // A frame that has not gone out (the line does not take it) gets no more time.
    if (!port.PortOpen() || !goneAt) return false;
    const auto since = std::chrono::steady_clock::now() - *goneAt;
    if (since >= CommReplyTime) return false;
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(CommReplyTime - since));
    return true;
}

// ---- Opening and ending -------------------------------------------------------------------------

bool InitComm() {
    switch (CommMode) {
        case CommModeRead:
            CommStartAddr = ReadStartAddr;
            CommEndAddr = LastBlockAddr;
            break;
        case CommModeWrite:
            CommStartAddr = WriteStartAddr;
            CommEndAddr = LastBlockAddr;
            break;
        case CommModeReadInfo:
            CommStartAddr = ReadStartAddr;
            CommEndAddr = ReadInfoEndAddr;
            break;
        default:
            return false;
    }
    CommCurAddr = CommStartAddr - 16;
    StopCommWaitTimer();
    CommStep = 0;
    awaited = Awaited::None;
    handshakeAnswered = false;
    ForgetFramesSent();

    MSComm* port = CommPort();
    if (!port) return false;
    if (port->PortOpen()) port->SetPortOpen(false);
    port->SetCommPort(comPort);
    port->SetHandshaking(MSComm::comNone);
    port->SetSettings(QStringLiteral("9600,N,8,1"));
    port->SetInputMode(MSComm::comInputModeBinary);
    port->SetInputLen(0);
    port->SetRThreshold(1);
    InitRetryCount();
    if (port->PortOpen()) port->SetPortOpen(false);
    if (!port->SetPortOpen(true)) {
        MsgBox(PortFailureText(port));
        return false;
    }
    LastPercent = 0;
    ++transferSerial;
    InstallCloseGuard();
    UpdateLinkCommands();
    return true;
}

void InitRetryCount() {
    RetryCount.fill(CommSendTries);
    BlockRetryCount.assign(static_cast<size_t>(BlockCounterCount()), CommSendTries);
}

void CommIdle() {
    ++transferSerial;
    UnloadProgressWindows();
    StopCommWaitTimer();
    if (MSComm* port = CommPort(); port && port->PortOpen()) port->SetPortOpen(false);
    awaited = Awaited::None;
    ForgetFramesSent();
    CommStep = 0;
    CommMode = 0;
    UpdateLinkCommands();
}

void EndComm(bool success) {
    ++transferSerial;
    UnloadProgressWindows();
    StopCommWaitTimer();
    if (MSComm* port = CommPort(); port && port->PortOpen()) port->SetPortOpen(false);
    awaited = Awaited::None;
    ForgetFramesSent();

    const int failureText = CommMode == CommModeRead       ? 2006
                            : CommMode == CommModeWrite    ? 2007
                            : CommMode == CommModeReadInfo ? 2008
                                                           : 0;
    if (success && CommMode == CommModeRead && !IsRadioBandKnown()) {
        // No band plan to adopt: the data stays as it was.
        MsgBox(LangMsg(MsgBandWrong), vbOKOnly + vbExclamation);
        success = false;
    }
    if (!success) {
        if (failureText) MsgBox(GetLangText(failureText));
    } else if (CommMode == CommModeRead) {
        const QString text = GetLangText(2004);
        SetModelByRadio();
        GetCommDataAll();
        IsNewFile = true;
        CurFileName = QStringLiteral("new.dat");
        SetFileDataByData();
        if (CommHost.ReShowAfterRead) CommHost.ReShowAfterRead();
        MsgBox(text);
    } else if (CommMode == CommModeWrite) {
        MsgBox(GetLangText(2005));
    } else if (CommMode == CommModeReadInfo) {
        GetCommDataByRadioInfo();
        if (ShowIdentityViewer)
            ShowIdentityViewer();
        else
            ShowEMGInfo(CommHost.window);
    }
    CommStep = 0;
    CommMode = 0;
    UpdateLinkCommands();
}

// ---- Steps ------------------------------------------------------------------------------------

void CommNextStep(int16_t step) {
    StopCommWaitTimer();
    if (CommMode == 0) return;
    const Awaited accepted = awaited;
    if (step > 0) CommStep = step;
    switch (CommStep) {
        case StepProgram:
            CommStep = StepModel;
            if (CommMode == CommModeRead || CommMode == CommModeWrite) ShowProgressZero();
            SendModelRequest();
            break;
        case StepModel:
            CommStep = StepPassWord;
            SendReadPassWord();
            break;
        case StepPassWord:
            if (IsWrite() && IsTestDataMode && IsFactoryWrite) {
                CommStep = StepTestData;
                SendReadTestData();
            } else {
                CommStep = StepBlock;
                if (CommMode == CommModeRead && IsTestDataMode)
                    SendReadTestData();
                else
                    SendFirstBlock();
            }
            break;
        case StepBlock:
            if (IsWrite()) {
                if (IsFactoryWrite) {
                    // The test data is written: the ordinary write follows at once.
                    InitRetryCount();
                    SendProgramCommand();
                } else {
                    SendNextWriteData();
                }
            } else if (accepted == Awaited::TestDataRead) {
                SendFirstBlock();
            } else {
                SendNextReadCommand();
            }
            break;
        case StepTestData:
            CommStep = StepBlock;
            SendWriteTestData();
            break;
        case StepRestart:
            SendOpeningAgain();
            break;
        case StepEnd:
            EndComm(true);
            break;
        default:
            break;
    }
}

void CommReceive(const QByteArray& received) {
    if (asking || CommMode == 0) return;
    const StepEnds ends;
    QByteArray bytes;
    const AnswerLedger::Next next = ledger.Received(received, &bytes);
    if (next != AnswerLedger::Next::Judge) {
        Follow(next);
        return;
    }
    if (CommMode == CommModePortSearch) {
        PortSearchReceive(bytes);
        return;
    }
    switch (awaited) {
        case Awaited::BlockWriteAck:
        case Awaited::TestDataWriteAck:
            if (IsAckReply(bytes)) {
                if (awaited == Awaited::TestDataWriteAck) TestDataWritten = true;
                CommNextStep(-1);
            } else if (IsResendReply(bytes)) {
                StopCommWaitTimer();
                if (awaited == Awaited::BlockWriteAck)
                    ReSendWriteData();
                else
                    SendWriteTestData();
            }
            break;
        case Awaited::EndAck:
            if (IsAckReply(bytes)) CommNextStep(-1);
            break;
        case Awaited::Program:
            if (IsProgramReply(bytes)) {
                handshakeAnswered = true;
                CommNextStep(-1);
            }
            break;
        case Awaited::Model:
            if (GetModelByComm(bytes)) {
                const unsigned serial = transferSerial;
                const bool ok = CheckRadioModel();
                if (serial != transferSerial || CommMode == 0) return;
                if (ok) {
                    CommNextStep(-1);
                } else {
                    StopCommWaitTimer();
                    EndComm(false);
                }
            }
            break;
        case Awaited::PassWord:
            if (IsPassWordDataOK(bytes)) {
                if (IsPassWordRight(bytes))
                    CommNextStep(-1);
                else
                    AskPassWord(bytes);
            }
            break;
        case Awaited::TestDataRead:
            if (IsTestDataReply(bytes)) {
                if (CommMode == CommModeRead)
                    SaveReadTestData(bytes);
                else
                    SaveReadTestDataPart(bytes);
                CommNextStep(-1);
            }
            break;
        case Awaited::Block:
            if (IsReadDataReply(bytes)) {
                SaveReadData(bytes);
                CommNextStep(-1);
            }
            break;
        case Awaited::None:
            break;
    }
}

void CommTimeOut() {
    StopCommWaitTimer();
    if (CommMode == 0) return;
    const StepEnds ends;
    if (TakeReplyInTime()) return;
    if (ledger.Holding()) {
        // A frame held while owed answers may come waits one reply time for them; the read sent
        // ahead of it gets its whole reply time, counted from its going out.
        if (ledger.Probing() && CommHost.port && CommHost.replyTimer &&
            WaitForTheRestOfTheReplyTime(*CommHost.replyTimer, *CommHost.port))
            return;
        Follow(ledger.TimedOut());
        return;
    }
    // The frame went out after the timer started: the reply time runs on for the rest.
    if (CommHost.port && CommHost.replyTimer &&
        WaitForTheRestOfTheReplyTime(*CommHost.replyTimer, *CommHost.port))
        return;
    if (CommMode == CommModePortSearch) {
        PortSearchTimeOut();
        return;
    }
    switch (CommStep) {
        case StepProgram:
            if (--RetryCount[0] > 0) {
                if (IsFactoryWrite)
                    SendFactoryCommand();
                else
                    SendProgramCommand();
            } else {
                OpeningLost();
            }
            break;
        case StepModel:
            if (--RetryCount[1] > 0)
                SendModelRequest();
            else
                OpeningLost();
            break;
        case StepPassWord:
            if (--RetryCount[2] > 0)
                SendReadPassWord();
            else if (CommMode == CommModeReadInfo)
                EndComm(false);
            else
                AskRestart(false, true);
            break;
        case StepBlock: {
            // The test-data block (read, or the factory pass's write) has no counter: its loss
            // ends the transfer at once.
            if (awaited == Awaited::TestDataRead || awaited == Awaited::TestDataWriteAck) {
                EndComm(false);
                break;
            }
            const int index = (CommCurAddr - CommStartAddr) / 16;
            if (CommCurAddr < CommStartAddr || index >= static_cast<int>(BlockRetryCount.size())) {
                EndComm(false);
                break;
            }
            if (--BlockRetryCount[static_cast<size_t>(index)] > 0) {
                if (IsWrite())
                    ReSendWriteData();
                else
                    ReSendReadCommand();
            } else if (CommMode == CommModeReadInfo) {
                EndComm(false);
            } else {
                AskRestart(false, true);
            }
            break;
        }
        case StepTestData:
            AskRestart(true, true);
            break;
        case StepRestart:
            // The reply to "END" is not required here either: the handshake goes on.
            CommNextStep(StepRestart);
            break;
        case StepEnd:
            // The reply to "END" is not required.
            EndComm(true);
            break;
        default:
            // No step awaits a reply: nothing would ever move the transfer on.
            EndComm(false);
            break;
    }
}

// ---- Senders ----------------------------------------------------------------------------------

namespace {

void SendOpening(bool factory) {
    MSComm* port = CommPort();
    if (!port) return;
    if (!port->PortOpen()) {
        if (!port->SetPortOpen(true)) {
            // Nothing could be sent, so no reply can come: the transfer ends here.
            if (WhileAsking([&] { MsgBox(PortFailureText(port)); })) EndComm(false);
            return;
        }
        CommLineOpened();
    }
    CommStep = StepProgram;
    LastPercent = 0;
    IsFactoryWrite = factory;
    SendFrame(factory ? FactoryCommandFrame() : ProgramCommandFrame(),
              ReceiveThreshold(factory ? CommFrame::Factory : CommFrame::Program), Awaited::Program);
}

void SendReadAt(int32_t address, Awaited reply) {
    SendFrame(ReadCommandFrame(address), ReceiveThreshold(CommFrame::Read), reply, address);
}

void SendWriteAt(int32_t address) {
    const std::span<const uint8_t> data(RadioImage.data() + address, static_cast<size_t>(WriteBlockLen));
    SendFrame(WriteDataCommandFrame(address, data), ReceiveThreshold(CommFrame::WriteData),
              Awaited::BlockWriteAck, address);
}

}  // namespace

void SendProgramCommand() { SendOpening(false); }

void SendFactoryCommand() { SendOpening(true); }

void SendModelRequest() {
    SendFrame(ModelRequestFrame(), ReceiveThreshold(CommFrame::ModelRequest), Awaited::Model);
}

void SendReadPassWord() { SendReadAt(PassWordBlockAddr, Awaited::PassWord); }

void SendReadTestData() { SendReadAt(TestDataBlockAddr, Awaited::TestDataRead); }

void SendNextReadCommand() {
    CommCurAddr += 16;
    if (CommCurAddr == ReadSecondPhaseAddr) InitReadProgress(true);
    CommCurAddr = GetNextCommAddr(CommCurAddr);
    if (CommCurAddr > CommEndAddr) {
        SendEndCommand();
        return;
    }
    if (CommMode != CommModeReadInfo) AddProgressStep();
    SendReadAt(CommCurAddr, Awaited::Block);
}

void ReSendReadCommand() {
    if (CommCurAddr <= LastBlockAddr)
        SendReadAt(CommCurAddr, Awaited::Block);
    else
        SendEndCommand();
}

void SendNextWriteData() {
    CommCurAddr += 16;
    CommCurAddr = GetNextCommAddr(CommCurAddr);
    AddProgressStep();
    if (CommCurAddr > LastBlockAddr)
        SendEndCommand();
    else
        SendWriteAt(CommCurAddr);
}

void ReSendWriteData() {
    if (CommCurAddr > LastBlockAddr)
        SendEndCommand();
    else
        SendWriteAt(CommCurAddr);
}

void SendWriteTestData() {
    SendFrame(
        WriteDataCommandFrame(TestDataBlockAddr, std::span<const uint8_t>(TestData.data(), TestData.size())),
        ReceiveThreshold(CommFrame::WriteData), Awaited::TestDataWriteAck, TestDataBlockAddr);
}

void SendEnd() { SendFrame(EndCommandFrame(), ReceiveThreshold(CommFrame::End), Awaited::EndAck); }

void SendEndCommand() {
    CommStep = StepEnd;
    SendEnd();
}

void SendEndAndRestart() {
    CommStep = StepRestart;
    handshakeAnswered = false;
    SendEnd();
}

// ---- Replies ------------------------------------------------------------------------------------

bool IsSameBlock(const QByteArray& reply) { return IsReadDataReplyFor(reply, CommCurAddr, true); }

bool IsReadDataReply(const QByteArray& reply) { return IsSameBlock(reply); }

bool IsPassWordDataOK(const QByteArray& reply) {
    return CommStep == StepPassWord && IsPassWordBlockReply(reply);
}

void SaveReadData(const QByteArray& reply) {
    const QByteArray data = ReplyData(reply);
    for (int i = 0; i < data.size() && CommCurAddr + i < kRadioImageSize; ++i)
        RadioImage[static_cast<size_t>(CommCurAddr + i)] = static_cast<uint8_t>(data.at(i));
}

void SaveReadTestData(const QByteArray& reply) {
    const QByteArray data = ReplyData(reply);
    for (int i = 0; i < data.size() && i < kTestDataSize; ++i)
        TestData[static_cast<size_t>(i)] = static_cast<uint8_t>(data.at(i));
}

void SaveReadTestDataPart(const QByteArray& reply) {
    const QByteArray data = ReplyData(reply);
    if (data.size() < kTestDataSize) return;
    for (int i : {0, 1, 15}) TestData[static_cast<size_t>(i)] = static_cast<uint8_t>(data.at(i));
}
