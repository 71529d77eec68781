// Menu items and tree nodes of the main window that open the settings and other dialogs. Each
// dialog is shown modally; the handler does nothing after it closes unless written here.
//
// >>> Each dialog is opened here once it exists; until then its item does nothing.

#include "fivetone/Frm5Tone.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"

void frmMain::MnuModelInfo_Click() {
    FrmModel dialog(this);
    dialog.exec();
}

void frmMain::MnuViewSetMode_Click() {
    // >>> FrmOption, the function options.
}

void frmMain::MnuViewBankChannel_Click() {
    // >>> FrmBank, the banks; ReShowListByData() once it has closed.
}

void frmMain::MnuViewMSK_Click() {
    // >>> FrmMSK, MSK signalling.
}

void frmMain::MnuViewDTMF_Click() {
    // >>> FrmDTMF.
}

void frmMain::MnuView2Tone_Click() {
    // >>> Frm2Tone.
}

void frmMain::MnuView5Tone_Click() {
    Frm5Tone dialog(this);
    dialog.exec();
}

void frmMain::MnuViewScan_Click() {
    // The scan settings have no entry: the item is never available and no tree node leads here.
}

void frmMain::MnuViewAlert_Click() {
    // >>> FrmAlert, the emergency alarm.
}

void frmMain::MnuCommBook_Click() {
    // >>> FrmCommuBook, the communication book.
}

void frmMain::mnuTestData_Click() {
    FrmTestData dialog(this);
    dialog.exec();
}

void frmMain::MnuCHBatch_Click() {
    // >>> FrmCHBatch, batch channel editing.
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
