// Menu items and tree nodes of the main window that open the settings and other dialogs. Each
// dialog is shown modally; the handler does nothing after it closes unless written here.
//
// >>> Each dialog is opened here once it exists; until then its item does nothing.

#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "fivetone/Frm5Tone.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "settings/FrmAlert.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"

void frmMain::MnuModelInfo_Click() {
    FrmModel dialog(this);
    dialog.exec();
}

void frmMain::MnuViewSetMode_Click() {
    FrmOption dialog(this);
    if (dialog.exec() == QDialog::Accepted) LoadShowTree();
}

void frmMain::MnuViewBankChannel_Click() {
    FrmBank dialog(this);
    dialog.exec();
    ReShowListByData();
}

void frmMain::MnuViewMSK_Click() {
    FrmMSK dialog(this);
    dialog.exec();
}

void frmMain::MnuViewDTMF_Click() {
    FrmDTMF dialog(this);
    dialog.exec();
}

void frmMain::MnuView2Tone_Click() {
    Frm2Tone dialog(this);
    dialog.exec();
}

void frmMain::MnuView5Tone_Click() {
    Frm5Tone dialog(this);
    dialog.exec();
}

void frmMain::MnuViewScan_Click() {
    // The scan settings have no entry: the item is never available and no tree node leads here.
}

void frmMain::MnuViewAlert_Click() {
    FrmAlert dialog(this);
    dialog.exec();
}

void frmMain::MnuCommBook_Click() {
    FrmCommuBook dialog;  // no owner window
    dialog.exec();
}

void frmMain::mnuTestData_Click() {
    FrmTestData dialog(this);
    dialog.exec();
}

void frmMain::MnuCHBatch_Click() {
    FrmCHBatch dialog;
    dialog.exec();
}

void frmMain::MnuSetCom_Click() {
    FrmComSet dialog(this);
    dialog.exec();
}

void frmMain::MnuSetLanguage_Click() {
    FrmLanguage dialog(this);
    dialog.exec();
}

void frmMain::MnuProPassWord_Click() {
    FrmPassWord dialog(this);
    dialog.exec();
}

void frmMain::MnuHelpAbout_Click() {
    frmAbout dialog(this);
    dialog.exec();
}
