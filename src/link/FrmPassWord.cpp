/*
 * Runs the password prompt and hands the answer back through two shared values, PassWordEntered
 * and CurPassWord. Form_Load clears the flag and fills the box, the user edits the text, and
 * CommandOK_Click sets the flag and stores the entry. Once the dialog has closed, the flag tells
 * an entry from a cancel.
 */
#include "link/FrmPassWord.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "link/ModComm.h"
#include "platform/DialogControls.h"
#include "platform/ModRidTextMenu.h"

namespace {

// Design sizes in twips.
constexpr double kWidth = 3600;
constexpr double kHeight = 1680;
constexpr double kTextLeft = 1560;
constexpr double kTextTop = 240;
constexpr double kTextWidth = 1335;
constexpr double kTextHeight = 300;
constexpr double kLabelGap = 50;
constexpr double kButtonTop = 900;
constexpr double kButtonWidth = 1095;
constexpr double kButtonHeight = 375;
constexpr double kOKLeft = 480;
constexpr double kCancelLeft = 1920;
constexpr int kPassWordLength = 4;

}  // namespace

FrmPassWord::FrmPassWord(QWidget* parent)
    : VbDialog(parent, kWidth, kHeight),
      Label1(new QLabel(this)),
      Text1(new VbTextBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", kOKLeft, kButtonTop, kButtonWidth, kButtonHeight)),
      CommandCancel(
          MakeCommandButton(this, "CommandCancel", kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight)) {
    setObjectName(QStringLiteral("FrmPassWord"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // ASCII only and no clipboard keys (the box's defaults); no context menu either.
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->SetMaxLength(kPassWordLength);
    MoveTwips(Text1, kTextLeft, kTextTop, kTextWidth, kTextHeight);
    RidTextMenu(Text1);
    setTabOrder(Text1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmPassWord::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmPassWord::CommandCancel_Click);
}

void FrmPassWord::Form_Load() {
    // Cleared on each load, so that an OK from an earlier prompt does not count as an answer to
    // this one.
    PassWordEntered = false;
    ChangShowByLanguage();
    ShowByData();
}

void FrmPassWord::ChangShowByLanguage() {
    setWindowTitle(GetLangText(3100));
    Label1->setText(GetLangText(3101));
    Label1->adjustSize();
    // The right edge stays fixed and the label grows to the left: with Text1 at 1560 twips and a
    // gap of 50 it ends at about 1510. The width has to come from adjustSize() after the new text
    // is set.
    Label1->setGeometry(Text1->x() - Label1->width() - TwipsToPixels(kLabelGap), Text1->y(), Label1->width(),
                        Text1->height());
    SetBuddyCaption(Label1, Text1);
    SetOKCancelCaption(this);
}

void FrmPassWord::ShowByData() { Text1->setText(CurPassWord); }

void FrmPassWord::CommandOK_Click() {
    // Both values are stored before accept() ends the dialog, so they are in place when the caller
    // resumes.
    PassWordEntered = true;
    CurPassWord = CutStrByNull(Text1->text());
    accept();
}

void FrmPassWord::CommandCancel_Click() { reject(); }
