#include "shell/FrmLanguage.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "shell/frmMain.h"

namespace {
// Layout (twips).
constexpr double kLabelGap = 100;  // label's right edge to its list
}  // namespace

FrmLanguage::FrmLanguage(QWidget* parent)
    : VbDialog(parent, 4335, 1800),
      Combo1(new VbComboBox(this)),
      Label1(new QLabel(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 720, 1080, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2400, 1080, 1215, 375)) {
    setObjectName(QStringLiteral("FrmLanguage"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    MoveTwips(Combo1, 1680, 360, 2400, 315);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Tab order: the list, OK, Cancel (the order of creation, with the label taking no focus).
    setTabOrder(Combo1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmLanguage::CommandCancel_Click);
}

void FrmLanguage::Form_Load() {
    ChangShowByLanguage();
    InitComboList();
    ShowByData();
}

void FrmLanguage::ChangShowByLanguage() {
    setWindowTitle(GetLangText(1503));
    Label1->setText(GetLangText(1503));
    PlaceCaptionLeftOf(Label1, Combo1, kLabelGap);
    SetBuddyCaption(Label1, Combo1);
    SetOKCancelCaption(this);
}

void FrmLanguage::InitComboList() {
    Combo1->Clear();
    Combo1->AddItem(GetLangText(1501));
    Combo1->AddItem(GetLangText(1502));
}

void FrmLanguage::ShowByData() { Combo1->SetListIndex(LangIndex - 1); }

void FrmLanguage::CommandOK_Click() {
    // A list without a selection (a language index the list does not hold) chooses nothing.
    if (Combo1->ListIndex() < 0) {
        accept();
        return;
    }
    SetLanguage(static_cast<int16_t>(Combo1->ListIndex() + 1));
    UseQtTranslationsOfLanguage();
    // The help file is looked up by language when it is opened; nothing to set here.
    if (MainForm() != nullptr) MainForm()->Form_ReLoad();
    accept();
}

void FrmLanguage::CommandCancel_Click() { reject(); }
