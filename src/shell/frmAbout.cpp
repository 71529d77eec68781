/*
 * Builds the About box and fills it in two stages. The constructor creates and places the controls
 * and gives them their text numbers as Tags. Form_Load then runs LoadFormLangText on the form and
 * writes four labels afterwards, so these texts replace whatever the Tags gave them. One button
 * accepts the dialog, the other shows a message and leaves the box open.
 */
#include "shell/frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QStyle>

#include "datamodel/ModFunLang.h"
#include "datamodel/Module1.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"
#include "platform/Tag.h"

namespace {
// The program's version.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;

const QString kProductName = QStringLiteral("Travune");

// Creates and tags the label but does not place it; MoveTwips does that in the constructor. Word
// wrap lets a long translation run over several lines.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* tag) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    SetTag(l, QString::fromLatin1(tag));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : VbDialog(parent, 5730, 3555),
      picIcon(new QLabel(this)),
      lblTitle(MakeLabel(this, "lblTitle", "1040")),
      lblVersion(MakeLabel(this, "lblVersion", "1039")),
      lblDescription(MakeLabel(this, "lblDescription", "1900")),
      lblDisclaimer(MakeLabel(this, "lblDisclaimer", "1038")),
      cmdOK(MakeCommandButton(this, "cmdOK", 4245, 2625, 1260, 345)),
      cmdSysInfo(MakeCommandButton(this, "cmdSysInfo", 4260, 3075, 1245, 345)) {
    setObjectName(QStringLiteral("frmAbout"));
    SetTag(this, QStringLiteral("5052"));

    picIcon->setObjectName(QStringLiteral("picIcon"));
    MoveTwips(picIcon, 240, 240, 540, 540);
    // Without an application icon, windowIcon() is null and its pixmap would leave the picture
    // empty, so the style's computer icon is used.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(picIcon->size()));

    MoveTwips(lblTitle, 1050, 240, 3885, 480);
    MoveTwips(lblVersion, 1050, 780, 3885, 225);
    MoveTwips(lblDescription, 1050, 1125, 3885, 1170);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    MoveTwips(line, 225, 2430, 5280, 30);
    MoveTwips(lblDisclaimer, 255, 2625, 3870, 825);
    SetTag(cmdOK, QStringLiteral("101"));
    SetTag(cmdSysInfo, QStringLiteral("1036"));
    setTabOrder(cmdOK, cmdSysInfo);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

QString frmAbout::VersionText() {
    // Each arg call fills the lowest place marker still open, so the order of the calls is the
    // order of the parts: 1, 0 and 0 give "1.0.0".
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

void frmAbout::Form_Load() {
    LoadFormLangText(this);
    lblVersion->setText(GetLangText(2200) + u' ' + VersionText());
    lblTitle->setText(kProductName);
    lblDisclaimer->setText(GetLangText(2100));
    lblDescription->setText(GetLangText(2101));
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    // The system-information tool of the other platform has no counterpart here.
    MsgBox(QStringLiteral("此时系统信息不可用"), vbOKOnly);
}
