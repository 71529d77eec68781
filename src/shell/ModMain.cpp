/*
 * Runs the data reset before the three redraws, and the reset alone while no main window exists.
 */
#include "shell/ModMain.h"

#include "datamodel/ModDataDefine.h"
#include "shell/frmMain.h"

void InitAllDataAndReShow() {
    InitAllData();
    frmMain* window = MainForm();
    if (window == nullptr) return;  // no main window yet
    window->ReShowListByData();
    window->ReShowRadioListByData();
    window->ReShowAMListByData();
}
