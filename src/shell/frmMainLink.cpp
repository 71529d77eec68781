// The radio link's entries in the main window: the read, write and identity commands, the serial
// control's receive event and the link's timers, and the main window as the link's host. The
// transfer itself is the step machine of the link (link/ModComm.h); these handlers start it and
// hand it the events.

#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "link/LinkHost.h"
#include "link/ModComm.h"
#include "platform/MsgBox.h"
#include "shell/frmMain.h"

void frmMain::mnuProRead_Click() {
    if (IsCommBusy()) return;
    const QString saveAsk = GetLangFileText(QStringLiteral("MSG"), QStringLiteral("9001"));
    if (IsDataModified() && MsgBox(saveAsk, vbYesNoCancel + vbExclamation) == vbYes) mnuFileSave_Click();
    RunCommRead();
}

void frmMain::MnuProWrite_Click() { RunCommWrite(); }

void frmMain::ReadRMGDataFromRadio() { StartCommReadInfo(); }

void frmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }

void frmMain::MSComm1_OnComm() {
    if (MSComm1->CommEvent() != MSComm::comEvReceive) return;
    CommReceive(MSComm1->Input());
}

void frmMain::WaitTimer_Timer() { CommTimeOut(); }

// The three timers below are never started.
void frmMain::CommandTimer_Timer() { CommandTimer->stop(); }

void frmMain::ReadyTimer_Timer() { ReadyTimer->stop(); }

void frmMain::EndTimer_Timer() { EndTimer->stop(); }

void frmMain::FillLinkHost() {
    CommHost.window = this;
    CommHost.port = MSComm1;
    CommHost.replyTimer = WaitTimer;
    CommHost.SetLinkBusy = [this](bool busy) {
        for (QAction* a : {mnuProRead, MnuProWrite, MnuEMg, MnuSetCom, MnuProPassWord}) a->setEnabled(!busy);
        for (const char* key : {"TCommRead", "TCommWrite", "TCommPort"})
            if (QAction* a = ToolButton(QString::fromLatin1(key))) a->setEnabled(!busy);
    };
    CommHost.ReShowAfterRead = [this] {
        LoadShowByModel();
        ReShowListByData();
        ReShowRadioListByData();
        ReShowAMListByData();
    };
}
