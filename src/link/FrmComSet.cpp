/*
 * Turns the list of serial ports into a modal choice of one port number. The item text is the only
 * carrier of that number: it is built as "COM" plus digits and taken apart again whenever the
 * selection is read. Loading and each timer tick run the same two steps, fill the list and then
 * select in it, while only the OK handler assigns comPort, so Cancel has nothing to undo.
 */
#include "link/FrmComSet.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "platform/SerialPortList.h"

namespace {

// Layout (twips).
constexpr double kWidth = 4335;
constexpr double kHeight = 1800;
constexpr double kListLeft = 1680;
constexpr double kListTop = 360;
constexpr double kListWidth = 2400;
constexpr double kListHeight = 315;
constexpr double kLabelGap = 100;
constexpr double kButtonTop = 1080;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;
constexpr int kRefreshMs = 1000;
constexpr int kVistaPorts = 255;

QString PortItem(int16_t port) { return QStringLiteral("COM") + QString::number(port); }

}  // namespace

int16_t ReShowComPort(VbComboBox& list) {
    list.Clear();
    int16_t first = 0;
    for (const SerialPortEntry& port : SerialPortList()) {
        list.AddItem(PortItem(port.number));
        // NewIndex refers to the item just added, so the tooltip has to be set before the next
        // AddItem.
        list.setItemData(list.NewIndex(), port.path, Qt::ToolTipRole);
        // An entry numbered 0 is listed but not returned, because 0 as a result means that there
        // is no port.
        if (first == 0 && port.number != 0) first = port.number;
    }
    return first;
}

void ShowAllComPorts(VbComboBox& list) {
    list.Clear();
    for (int16_t n = 1; n <= kVistaPorts; ++n) list.AddItem(PortItem(n));
}

std::optional<int16_t> ComPortOfItem(const QString& item) { return TextToInt16(item.mid(3)); }

int16_t SelectComPort(VbComboBox& list, int16_t port) {
    SetComboTextByList(list, PortItem(port));
    if (list.ListIndex() < 0) return 0;
    return ComPortOfItem(list.Text()).value_or(0);
}

void SaveComPort(int16_t port) {
    WritePrivateProfileString(QStringLiteral("language"), QStringLiteral("comPort"), QString::number(port),
                              SetupIni());
}

FrmComSet::FrmComSet(QWidget* parent)
    : VbDialog(parent, kWidth, kHeight),
      Label1(new QLabel(this)),
      Combo1(new VbComboBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 720, kButtonTop, kButtonWidth, kButtonHeight)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2400, kButtonTop, kButtonWidth, kButtonHeight)),
      ReShowComPortTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmComSet"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    MoveTwips(Combo1, kListLeft, kListTop, kListWidth, kListHeight);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(kRefreshMs);

    setTabOrder(Combo1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(Combo1, &VbComboBox::Click, this, &FrmComSet::Combo1_Click);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmComSet::CommandCancel_Click);
}

void FrmComSet::Form_Load() {
    setWindowTitle(GetLangText(1401));
    Label1->setText(GetLangText(1402));
    PlaceCaptionLeftOf(Label1, Combo1, kLabelGap);
    SetBuddyCaption(Label1, Combo1);
    SetOKCancelCaption(this);

    if (IsWinVista)
        ShowAllComPorts(*Combo1);
    else
        ReShowComPort(*Combo1);
    // The list must be filled first. If comPort is missing from it, PortID takes the first item's
    // number while comPort itself stays as it was.
    PortID = SelectComPort(*Combo1, comPort);

    if (!IsWinVista) ReShowComPortTimer->start();
}

void FrmComSet::Combo1_Click() {
    PortID = Combo1->ListIndex() < 0 ? int16_t{0} : ComPortOfItem(Combo1->Text()).value_or(0);
}

void FrmComSet::ReShowComPortTimer_Timer() {
    ReShowComPort(*Combo1);
    // PortID is both the wish and the result. With PortID 7 and only COM3 and COM5 left, it
    // becomes 3, and a COM7 that returns later is not selected again by itself.
    PortID = SelectComPort(*Combo1, PortID);
}

void FrmComSet::CommandOK_Click() {
    if (Combo1->ListIndex() < 0) {
        comPort = 0;
    } else if (const std::optional<int16_t> port = ComPortOfItem(Combo1->Text())) {
        // A selected text without a readable number skips this branch: comPort keeps its value and
        // the dialog still closes.
        comPort = *port;
        SaveComPort(comPort);
    }
    accept();
}

void FrmComSet::CommandCancel_Click() { reject(); }

void FrmComSet::Form_Unload() { ReShowComPortTimer->stop(); }
