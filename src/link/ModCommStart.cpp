// The three transfers as the host's commands start them: the port, the start question, and the
// progress window whose modal loop runs the transfer.

#include <QPointer>

#include "datamodel/BuiltInMessages.h"
#include "link/FrmProgress.h"
#include "link/LinkHost.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"
#include "platform/MsgBox.h"

namespace {

// Opens the port for the transfer of `mode` and asks the start question (when there is one);
// false, back to idle, when either fails.
bool OpenTransfer(int32_t mode, const LangPair* question) {
    CommMode = mode;
    if (!InitComm()) {
        CommIdle();
        return false;
    }
    if (question && MsgBox(LangMsg(*question), vbOKCancel + vbQuestion) != vbOK) {
        CommIdle();
        return false;
    }
    InitCommBuffer();
    return true;
}

// The transfer runs inside the progress window's modal loop; the window is gone when it ends.
void RunProgressWindow() {
    QPointer<FrmProgress> window = new FrmProgress(CommHost.window);
    window->ShowModal();
    delete window.data();
}

}  // namespace

void RunCommRead() {
    if (IsCommBusy() || !OpenTransfer(CommModeRead, &MsgReadAsk)) return;
    InitReadProgress(false);
    RunProgressWindow();
}

void RunCommWrite() {
    if (IsCommBusy() || !OpenTransfer(CommModeWrite, &MsgWriteAsk)) return;
    CommDataOK = true;
    SetCommDataAll();
    InitWriteProgress();
    if (!CommDataOK) {
        // The failing converter has said so; the radio is not touched.
        CommIdle();
        return;
    }
    RunProgressWindow();
}

void StartCommReadInfo() {
    if (IsCommBusy() || !OpenTransfer(CommModeReadInfo, nullptr)) return;
    SendProgramCommand();
}
