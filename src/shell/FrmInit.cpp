/*
 * Shows one stored switch as a check box and writes it back on OK. Form_Load sets the texts and
 * then the state; until OK is clicked, neither the global nor the settings file is touched.
 */
#include "shell/FrmInit.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/Profile.h"

FrmInit::FrmInit(QWidget* parent)
    : VbDialog(parent, 4815, 1800),
      Check1(new VbCheckBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 840, 1080, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2760, 1080, 1215, 375)) {
    setObjectName(QStringLiteral("FrmInit"));
    Check1->setObjectName(QStringLiteral("Check1"));
    MoveTwips(Check1, 480, 360, 4200, 315);
    setTabOrder(Check1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
}

void FrmInit::Form_Load() {
    ChangShowByLanguage();
    ShowByData();
}

void FrmInit::ChangShowByLanguage() {
    setWindowTitle(GetLangText(1411));
    Check1->setText(GetLangText(1412));
    SetOKCancelCaption(this);
}

// A nonzero value of any size shows as checked, so a stored 5 appears as 1.
void FrmInit::ShowByData() { Check1->SetValue(FactoryFres != 0 ? 1 : 0); }

void FrmInit::CommandOK_Click() {
    // The global is set first and the text written is taken from it, so the running program and
    // the settings file get the same number.
    FactoryFres = static_cast<int16_t>(Check1->Value());
    WritePrivateProfileString(QStringLiteral("language"), QStringLiteral("FactoryFres"),
                              QString::number(FactoryFres), SetupIni());
    accept();
}

void FrmInit::CommandCancel_Click() { reject(); }
