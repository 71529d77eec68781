#include "shell/FrmInit.h"

#include <QKeyEvent>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/Profile.h"

FrmInit::FrmInit(QWidget* parent)
    : QDialog(parent),
      Check1(new QCheckBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 840, 1080, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2760, 1080, 1215, 375)) {
    setObjectName(QStringLiteral("FrmInit"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(TwipsToPixels(4815), TwipsToPixels(1800));

    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(TwipsToPixels(480), TwipsToPixels(360), TwipsToPixels(4200), TwipsToPixels(315));
    setTabOrder(Check1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);

    Form_Load();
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

void FrmInit::ShowByData() { Check1->setChecked(FactoryFres != 0); }

void FrmInit::CommandOK_Click() {
    FactoryFres = Check1->isChecked() ? 1 : 0;
    WritePrivateProfileString(QStringLiteral("language"), QStringLiteral("FactoryFres"),
                              QString::number(FactoryFres), SetupIni());
    accept();
}

void FrmInit::CommandCancel_Click() { reject(); }

void FrmInit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
