// In-cell editing of the channel grid, its row copy, cut and paste keys and the ">>" column that
// opens the channel dialog.
//
// >>> The channel grid's editors are built into these handlers by the in-cell editing work; until
//     then a double click, Enter or a key on the channel grid does nothing and no editor opens.

#include "shell/frmMain.h"

void frmMain::SaveOldData() {}

void frmMain::MSFlexGrid1_DblClick(int) {}

void frmMain::MSFlexGrid1_KeyPress(int, int&) {}

void frmMain::MSFlexGrid1_KeyDown(int, int&, int) {}

bool frmMain::CheckRowHasData(int16_t) { return true; }

void frmMain::ShowDeToneCombo(int16_t) {}
void frmMain::ShowEnToneCombo(int16_t) {}

void frmMain::TextFreRx_GotFocus() {}
void frmMain::TextFreTx_GotFocus() {}
void frmMain::TextName_GotFocus() {}
void frmMain::TextFreRx_KeyPress(int&) {}
void frmMain::TextFreTx_KeyPress(int&) {}
void frmMain::TextName_KeyPress(int&) {}

void frmMain::ComboStep_Click() {}
void frmMain::ComboWN_Click() {}
void frmMain::ComboPower_Click() {}
void frmMain::ComboOptSig_Click() {}
void frmMain::ComboDe_CTC_Type_Click() {}
void frmMain::ComboEn_CTC_Type_Click() {}
void frmMain::ComboDe_CTCSS_Click() {}
void frmMain::ComboEn_CTCSS_Click() {}
void frmMain::ComboDe_CDCSS_Click() {}
void frmMain::ComboEn_CDCSS_Click() {}

void frmMain::ComboStep_KeyPress(int&) {}
void frmMain::ComboWN_KeyPress(int&) {}
void frmMain::ComboPower_KeyPress(int&) {}
void frmMain::ComboOptSig_KeyPress(int&) {}
void frmMain::ComboDe_CTC_Type_KeyPress(int&) {}
void frmMain::ComboEn_CTC_Type_KeyPress(int&) {}
void frmMain::ComboDe_CTCSS_KeyPress(int&) {}
void frmMain::ComboEn_CTCSS_KeyPress(int&) {}
void frmMain::ComboDe_CDCSS_KeyPress(int&) {}
void frmMain::ComboEn_CDCSS_KeyPress(int&) {}

void frmMain::ComboDe_CTC_Type_KeyDown(int&, int) {}
void frmMain::ComboEn_CTC_Type_KeyDown(int&, int) {}
void frmMain::ComboDe_CTCSS_KeyDown(int&, int) {}
void frmMain::ComboEn_CTCSS_KeyDown(int&, int) {}
void frmMain::ComboDe_CDCSS_KeyDown(int&, int) {}
void frmMain::ComboEn_CDCSS_KeyDown(int&, int) {}

void frmMain::ListBank_ItemCheck(int) {}
