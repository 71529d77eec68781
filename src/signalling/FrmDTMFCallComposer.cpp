/*
 * Asks for a party code and, on OK, joins it with the middle character and own ID read at that
 * moment from the owner's controls. The result goes straight into the owner's code box, so the
 * caller needs no return value, but the owner must outlive this dialog.
 */
#include "signalling/FrmDTMFCallComposer.h"

#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "signalling/DTMFRules.h"
#include "signalling/FrmDTMF.h"
#include "signalling/SignallingControls.h"

FrmDTMFSpecial::FrmDTMFSpecial(FrmDTMF* owner) : VbDialog(owner, 3930, 2625), owner_(owner) {
    setObjectName(QStringLiteral("FrmDTMFSpecial"));
    Combo1 = MakeList(this, QStringLiteral("Combo1_0"), 2040, 240, 1575);
    Label1 = MakeLabel(this, QStringLiteral("Label1"));
    CommandOK = MakeCommandButton(this, "CommandOK", 720, 960, 1215, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 2280, 960, 1215, 375);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, 120, 1440, 3735, 1095);
    Text1 = MakeTextBox(Frame1, QStringLiteral("Text1"), 1920, 360, 975, 300, kDigits, 3);
    Label2 = MakeLabel(Frame1, QStringLiteral("Label2"));
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(Combo1, &VbComboBox::Click, this, &FrmDTMFSpecial::Combo1_Click);
    connect(Text1, &VbTextBox::LostFocus, this, &FrmDTMFSpecial::Text1_LostFocus);
    connect(CommandOK, &QPushButton::clicked, this, &FrmDTMFSpecial::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmDTMFSpecial::reject);
}

FrmDTMFSpecial::~FrmDTMFSpecial() { Unload(); }

void FrmDTMFSpecial::Form_Load() {
    setWindowTitle(QStringLiteral("DTMF Special Call"));
    SetLabelFor(Label1, Combo1, OptionText(60064));
    SetLabelFor(Label2, Text1, OptionText(60076));
    // With nothing typed, OK composes the call with party code 000.
    Text1->setText(QStringLiteral("000"));
    Combo1->Clear();
    Combo1->AddItem(QStringLiteral("ANI"));
    // Selected only after the item exists; CommandOK_Click composes nothing unless index 0 is
    // selected.
    Combo1->SetListIndex(0);
    Frame1->show();
    SetOKCancelCaption(this);
}

void FrmDTMFSpecial::Combo1_Click() { Frame1->setVisible(Combo1->ListIndex() == 0); }

// Brings a shorter entry to three digits when the focus leaves the box.
void FrmDTMFSpecial::Text1_LostFocus() { Text1->setText(CompleteToThree(Text1->text())); }

void FrmDTMFSpecial::CommandOK_Click() {
    if (Combo1->ListIndex() == 0) {
        const QString code =
            ComposeDTMFSpecialCall(Text1->text(), owner_->Combo1[5]->Text(), owner_->Text3->text());
        // The index comes from the owner, so it is checked before it is used on Text2. For kill or
        // stun nothing is written, yet the dialog still closes.
        const int box = owner_->CurDTMFEditID;
        if (box >= 0 && box <= kDTMFPttIdEnd) owner_->Text2[box]->setText(code);
    }
    accept();
}
