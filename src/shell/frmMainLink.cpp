// The radio link's entries in the main window: the read, write and identity commands, the serial
// control's receive event and the link's timers. The transfer itself is the step machine of the
// link (link/ModComm.h); these handlers start it and hand it the events.

#include <QPointer>

#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/FrmProgress.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"
#include "platform/MsgBox.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"

namespace {

// The transfer runs inside the progress window's modal loop; the window is gone when it ends.
void RunProgressWindow(QWidget* parent) {
    QPointer<FrmProgress> window = new FrmProgress(parent);
    window->ShowModal();
    delete window.data();
}

}  // namespace

void frmMain::mnuProRead_Click() {
    if (IsCommBusy()) return;
    const QString saveAsk = GetLangFileText(QStringLiteral("MSG"), QStringLiteral("9001"));
    if (IsDataModified() && MsgBox(saveAsk, vbYesNoCancel + vbExclamation) == vbYes) mnuFileSave_Click();

    CommMode = CommModeRead;
    if (!InitComm()) {
        CommIdle();
        return;
    }
    if (MsgBox(LangMsg(MsgReadAsk), vbOKCancel + vbQuestion) != vbOK) {
        CommIdle();
        return;
    }
    InitCommBuffer();
    InitReadProgress(false);
    RunProgressWindow(this);
}

void frmMain::MnuProWrite_Click() {
    if (IsCommBusy()) return;
    CommMode = CommModeWrite;
    if (!InitComm()) {
        CommIdle();
        return;
    }
    if (MsgBox(LangMsg(MsgWriteAsk), vbOKCancel + vbQuestion) != vbOK) {
        CommIdle();
        return;
    }
    InitCommBuffer();
    CommDataOK = true;
    SetCommDataAll();
    InitWriteProgress();
    if (!CommDataOK) {
        // The failing converter has said so; the radio is not touched.
        CommIdle();
        return;
    }
    RunProgressWindow(this);
}

void frmMain::ReadRMGDataFromRadio() {
    if (IsCommBusy()) return;
    CommMode = CommModeReadInfo;
    if (!InitComm()) {
        CommIdle();
        return;
    }
    InitCommBuffer();
    SendProgramCommand();
}

void frmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }

void frmMain::MSComm1_OnComm() {
    if (MSComm1->CommEvent() != MSComm::comEvReceive) return;
    CommReceive(MSComm1->Input());
}

void frmMain::WaitTimer_Timer() { CommTimeOut(); }

// The three timers below are never started; the link only switches them off.
void frmMain::CommandTimer_Timer() { CommandTimer->stop(); }

void frmMain::ReadyTimer_Timer() { ReadyTimer->stop(); }

void frmMain::EndTimer_Timer() { EndTimer->stop(); }
