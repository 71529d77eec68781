/*
 * Proves that a radio answers on a chosen serial port, in a modal dialog with a port of its own.
 * OK opens the port and sends the handshake frame; then either the receive event or the time-out
 * of LinkWaitTimer hands the arrived bytes to TakeReply, the one place where the test passes. The
 * list, its refresh and OK all write the shared comPort, which initComm2 then opens. A failed try
 * leaves the dialog open for another.
 */
#include "link/LoadFrmLink.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "link/FrmComSet.h"
#include "link/ModComm.h"
#include "link/PortReasons.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"

namespace {

// Layout (twips).
constexpr double kWidth = 6300;
constexpr double kHeight = 4200;
constexpr double kTextLeft = 240;
constexpr double kTextTop = 240;
constexpr double kTextWidth = 5820;
constexpr double kTextHeight = 2400;
constexpr double kListLeft = 1680;
constexpr double kListTop = 2880;
constexpr double kListWidth = 2400;
constexpr double kListHeight = 315;
constexpr double kLabelGap = 100;
constexpr double kButtonTop = 3480;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;

constexpr int kRefreshMs = 1000;
constexpr int kReplyMs = 300;
constexpr int kEndMs = 100;
// Room for each instruction text (characters).
constexpr int kInstructionSize = 1024;

// The parent owns the timer and deletes it. It is returned stopped and repeating, so a handler
// that must run once stops it itself.
QTimer* MakeTimer(QObject* parent, const char* name, int ms) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(ms);
    return t;
}

}  // namespace

LoadFrmLink::LoadFrmLink(QWidget* parent)
    : VbDialog(parent, kWidth, kHeight),
      Text1(new QPlainTextEdit(this)),
      Label1(new QLabel(QStringLiteral("Com Port"), this)),
      Combo1(new VbComboBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 1440, kButtonTop, kButtonWidth, kButtonHeight)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 3600, kButtonTop, kButtonWidth, kButtonHeight)),
      MSComm1(new MSComm(this)),
      ReShowComPortTimer(MakeTimer(this, "ReShowComPortTimer", kRefreshMs)),
      LinkWaitTimer(MakeTimer(this, "LinkWaitTimer", kReplyMs)),
      EndTimer(MakeTimer(this, "EndTimer", kEndMs)) {
    setObjectName(QStringLiteral("LoadFrmLink"));
    setWindowTitle(QStringLiteral("Initial Setup"));
    // The reply time is a time-out of the protocol: never shortened to suit other timers.
    LinkWaitTimer->setTimerType(Qt::PreciseTimer);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    MoveTwips(Text1, kTextLeft, kTextTop, kTextWidth, kTextHeight);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    MoveTwips(Combo1, kListLeft, kListTop, kListWidth, kListHeight);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceCaptionLeftOf(Label1, Combo1, kLabelGap);
    SetBuddyCaption(Label1, Combo1);
    CommandOK->setText(QStringLiteral("&OK"));
    CommandCancel->setText(QStringLiteral("&Cancel"));
    MSComm1->setObjectName(QStringLiteral("MSComm1"));

    setTabOrder(Combo1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(Combo1, &VbComboBox::Click, this, &LoadFrmLink::Combo1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &LoadFrmLink::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &LoadFrmLink::CommandCancel_Click);
    connect(MSComm1, &MSComm::OnComm, this, &LoadFrmLink::MSComm1_OnComm);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &LoadFrmLink::ReShowComPortTimer_Timer);
    connect(LinkWaitTimer, &QTimer::timeout, this, &LoadFrmLink::LinkWaitTimer_Timer);
    connect(EndTimer, &QTimer::timeout, this, &LoadFrmLink::EndTimer_Timer);
}

QString LoadFrmLink::InstructionText() {
    auto text = [](const char* key) {
        return GetLangFileText(QStringLiteral("MSG"), QString::fromLatin1(key), kInstructionSize);
    };
    const QString crlf = QStringLiteral("\r\n");
    return text("9014") + crlf + crlf + text("9010") + crlf + text("9011") + crlf + text("9012") + crlf +
           text("9013");
}

void LoadFrmLink::Form_Load() {
    Text1->setPlainText(InstructionText());
    LinkWaitTimer->stop();

    if (IsWinVista)
        ShowAllComPorts(*Combo1);
    else
        ReShowComPort(*Combo1);
    // The list may not hold the port that comPort named, so the value handed back replaces it and
    // the selection and comPort agree.
    comPort = SelectComPort(*Combo1, comPort);

    if (!IsWinVista) ReShowComPortTimer->start();
}

bool LoadFrmLink::initComm2() {
    // The chain ends at the first step that fails, so a port that refuses a setting is not opened.
    // Closing comes first because an earlier OK leaves the port open.
    bool ok = MSComm1->SetPortOpen(false) && MSComm1->SetCommPort(comPort) &&
              MSComm1->SetHandshaking(MSComm::comNone) && MSComm1->SetSettings(QStringLiteral("9600,N,8,1"));
    if (ok) {
        MSComm1->SetInputMode(MSComm::comInputModeBinary);
        MSComm1->SetInputLen(0);
        MSComm1->SetRThreshold(1);
        ok = MSComm1->SetPortOpen(true);
    }
    if (!ok) {
        MsgBox(WithPortReason(kMsgCannotOpenPort, *MSComm1), vbCritical + vbOKOnly);
    }
    return ok;
}

// Only the first three bytes count: 56 59 06 with more behind it passes, while a stray byte in
// front fails. IsProgramReply is stricter and wants exactly three bytes.
bool LoadFrmLink::IsLink2(const QByteArray& bytes) const {
    return bytes.size() >= ProgramReplyLen && bytes.left(ProgramReplyLen) == QByteArray("VY\x06", 3);
}

// The buffers are emptied first, so bytes left from an earlier try cannot pass for this reply. The
// threshold then rises from the 1 of initComm2; at 1 a receive event could bring the V alone,
// which IsLink2 rejects.
void LoadFrmLink::WriteLink2() {
    MSComm1->SetOutBufferCount(0);
    MSComm1->SetInBufferCount(0);
    MSComm1->SetRThreshold(ProgramReplyLen);
    MSComm1->Output(ProgramCommandFrame());
    // The reply time counts from here, once the frame has been handed to the system.
    LinkWaitTimer->start(kReplyMs);
}

void LoadFrmLink::Combo1_Click() {
    comPort = Combo1->ListIndex() < 0 ? int16_t{0} : ComPortOfItem(Combo1->Text()).value_or(0);
}

// The port is saved before it is tried, so it is kept even when it does not open or no radio
// answers. Without a usable selection comPort becomes 0 and nothing is saved.
void LoadFrmLink::CommandOK_Click() {
    if (Combo1->ListIndex() < 0) {
        comPort = 0;
    } else if (const std::optional<int16_t> port = ComPortOfItem(Combo1->Text())) {
        comPort = *port;
        SaveComPort(comPort);
    } else {
        comPort = 0;
    }
    if (!initComm2()) return;
    WriteLink2();
}

void LoadFrmLink::CommandCancel_Click() { reject(); }

void LoadFrmLink::MSComm1_OnComm() {
    if (MSComm1->CommEvent() != MSComm::comEvReceive) return;
    TakeReply(MSComm1->Input());
}

bool LoadFrmLink::TakeReply(const QByteArray& bytes) {
    if (!IsLink2(bytes)) return false;  // the reply timer runs on
    LinkWaitTimer->stop();
    // Cleared here and not when the dialog closes, so a Cancel during the last 100 ms still leaves
    // the test passed.
    IsFirstRun = false;
    EndTimer->start();
    return true;
}

// A frame that goes out 40 ms after the timer started has had only 260 ms at the first time-out;
// the timer then runs 40 ms more before the error is shown.
void LoadFrmLink::LinkWaitTimer_Timer() {
    // The timer repeats and the message box runs its own event loop, so without this stop the
    // time-out would come again while the box is open.
    LinkWaitTimer->stop();
    // A reply on the port that the receive event has not brought yet came in time.
    if (MSComm1->TakeArrived() && TakeReply(MSComm1->Input())) return;
    // The frame went out after the timer started: the reply time runs on for the rest.
    if (WaitForTheRestOfTheReplyTime(*LinkWaitTimer, *MSComm1)) return;
    MsgBox(kMsgCommError, vbOKOnly);
}

void LoadFrmLink::EndTimer_Timer() {
    EndTimer->stop();
    accept();
}

void LoadFrmLink::ReShowComPortTimer_Timer() {
    ReShowComPort(*Combo1);
    comPort = SelectComPort(*Combo1, comPort);
}

void LoadFrmLink::Form_Unload() {
    // The timers stop before the port closes, so no time-out acts on a closed port.
    ReShowComPortTimer->stop();
    LinkWaitTimer->stop();
    EndTimer->stop();
    MSComm1->SetPortOpen(false);
}
