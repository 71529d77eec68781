// The radio link's entries in the main window: the read, write and identity commands, the serial
// control's receive event and the link's timers.
//
// >>> The link's step machine fills these handlers; until then the commands do nothing and the
//     serial control and timers stay idle.

#include "shell/frmMain.h"

void frmMain::mnuProRead_Click() {}

void frmMain::MnuProWrite_Click() {}

void frmMain::ReadRMGDataFromRadio() {}

void frmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }

void frmMain::MSComm1_OnComm() {}

void frmMain::WaitTimer_Timer() { WaitTimer->stop(); }

void frmMain::CommandTimer_Timer() { CommandTimer->stop(); }

void frmMain::ReadyTimer_Timer() { ReadyTimer->stop(); }

void frmMain::EndTimer_Timer() { EndTimer->stop(); }
