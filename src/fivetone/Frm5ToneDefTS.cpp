/*
 * Edits the sixteen user tones as text, one box per hexadecimal digit, with the box index serving
 * as the index into UserStandard. Loading fills the boxes from EditSetData, leaving a box clamps
 * its text, and only OK converts the texts back and stores them.
 */
#include "fivetone/Frm5ToneDefTS.h"

#include <QApplication>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/ToneStandards.h"
#include "platform/DialogControls.h"

Frm5ToneDefTS::Frm5ToneDefTS(QWidget* parent) : VbDialog(parent, 4200, 4575) {
    setFont(QFont(QStringLiteral("Arial"), 9));
    CommandOK = MakeCommandButton(this, "CommandOK", 600, 3720, 1335, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 2160, 3720, 1335, 375);
    QWidget* previous = CommandCancel;
    setTabOrder(CommandOK, CommandCancel);
    for (int i = 0; i < 16; ++i) {
        // Two columns of eight: box 10, labelled "A", gets left 2640 and top 360 + 360 * 2 = 1080.
        const double left = i < 8 ? 720 : 2640;
        const double top = 360 + 360.0 * (i % 8);
        VbTextBox* box = new VbTextBox(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->SetKeyRule(kFrequency);
        box->SetMaxLength(6);
        MoveTwipsFitted(box, left, top, 1095, 285);
        QLabel* label = new QLabel(QString::number(i, 16).toUpper(), this);
        MoveTwips(label, left - 240, top, 200, PixelsToTwips(box->height()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        SetBuddyCaption(label, box);
        Text1[static_cast<std::size_t>(i)] = box;
        Label1[static_cast<std::size_t>(i)] = label;
        // The chain starts at Cancel, so Tab runs from OK to Cancel and then through the boxes
        // from "0" to "F".
        setTabOrder(previous, box);
        previous = box;
        connect(box, &VbTextBox::LostFocus, this, [this, i] { Text1_LostFocus(i); });
    }
    connect(CommandOK, &QPushButton::clicked, this, &Frm5ToneDefTS::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &Frm5ToneDefTS::CommandCancel_Click);
}

void Frm5ToneDefTS::Form_Load() {
    InitShowContent();
    ShowDefToneByData();
    CommandOK->setFocus();
}

void Frm5ToneDefTS::InitShowContent() {
    setWindowTitle(GetLangText(3103));
    SetOKCancelCaption(this);
}

void Frm5ToneDefTS::ShowDefToneByData() {
    for (std::size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(UserToneText(EditSetData.Tone5.UserStandard[i]));
}

void Frm5ToneDefTS::Text1_LostFocus(int index) {
    VbTextBox* box = Text1[static_cast<std::size_t>(index)];
    box->setText(ClampUserToneText(box->text()));
}

void Frm5ToneDefTS::CommandOK_Click() {
    // OK can be triggered from the keyboard while a box keeps the focus, so that box has not been
    // clamped by LostFocus yet. It is done here, before any text is read.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        if (QApplication::focusWidget() == Text1[i]) Text1_LostFocus(static_cast<int>(i));
    // A text that yields no value leaves the stored tone of that digit as it was.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        if (const auto v = UserToneFromText(Text1[i]->text())) EditSetData.Tone5.UserStandard[i] = *v;
    accept();
}

// Nothing needs undoing, since the working copy is written only in CommandOK_Click.
void Frm5ToneDefTS::CommandCancel_Click() { reject(); }
