// In-cell editing of the channel grid, its row copy, cut and paste keys and the ">>" column that
// opens the channel dialog.
//
// A double click or Enter on a cell lays one editor over it (FlexGrid::OpenEditor, which keeps it
// on its cell while the grid scrolls). The lists store at every pick, the text boxes when
// SaveOldData runs (Enter in the box, a click or move to another cell, the next double click, a
// switch of grid, the cell scrolled out of view). Every store writes channel CurCHNo of the master
// table and redraws its row; only the receive frequency, which can create or delete the channel,
// and the Ctrl keys of the grid re-validate the channel numbers the settings hold
// (ReCheckWorkCHNum).

#include <QAbstractItemView>
#include <QVariant>
#include <algorithm>
#include <array>

#include "channels/FrmCHEdit.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"
#include "shell/frmMain.h"

namespace {

// Columns of the channel grid; the column number is also the field code of ModifyCHDataByGrid.
constexpr int kColRx = 1;
constexpr int kColTx = 2;
constexpr int kColName = 3;
constexpr int kColStep = 4;
constexpr int kColWN = 5;
constexpr int kColBank = 6;
constexpr int kColPower = 7;
constexpr int kColDeTone = 8;
constexpr int kColEnTone = 9;
constexpr int kColOptSig = 10;
constexpr int16_t kLastMemoryChannel = 200;
constexpr int kBankItems = 9;

constexpr int kKeyEnter = 13;
constexpr int kCtrlOnly = 2;
constexpr int kKeyC = 67;
constexpr int kKeyV = 86;
constexpr int kKeyX = 88;

// True when the receive-frequency text asks for the channel to go: empty, or nothing but points
// (a lone point counts as empty). A text with digits that is still no number ("145..5") is a slip
// of the keys: it leaves the channel as it is.
bool AsksForDeletion(const QString& text) {
    for (QChar c : text)
        if (c != u'.') return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storing and hiding

void frmMain::SaveOldData() {
    const std::array<QWidget*, 14> editors{TextFreRx,     TextFreTx,        TextName,         ComboStep,
                                           ComboWN,       ComboPower,       ComboDe_CTC_Type, ComboDe_CTCSS,
                                           ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS,    ComboEn_CDCSS,
                                           ComboOptSig,   ListBank};
    QWidget* open = nullptr;
    for (QWidget* e : editors)
        if (!e->isHidden()) {
            open = e;
            break;
        }
    if (!open) return;
    // Hidden first: a message box the store may show must not find the editor still open.
    open->hide();

    const int16_t n = CurCHNo;
    if (open == TextFreRx && CurEditCol == kColRx) {
        const QString t = TextFreRx->text();
        if (!t.isEmpty() && IsNumeric(t)) {
            if (IsCHNumExist(n)) {
                QVariant value(t);
                ModifyCHDataByGrid(n, value, kColRx, 0);
            } else {
                AddCHDataByFre(n, t);
            }
        } else if (AsksForDeletion(t) && IsCHNumExist(n) && n <= kLastMemoryChannel) {
            if (GetFreCHCount() <= 1) {
                MsgBox(QStringLiteral("Must retain the one channels!"), vbOKOnly);
            } else {
                DeleteCHData(n);
            }
        }
        ReShowGrid(0, n, 0);
        ReCheckWorkCHNum();
    } else if (open == TextFreTx && CurEditCol == kColTx) {
        QVariant value(TextFreTx->text());
        ModifyCHDataByGrid(n, value, kColTx, 0);
        ReShowGrid(0, n, 0);
    } else if (open == TextName && CurEditCol == kColName) {
        QVariant value(TextName->text());
        ModifyCHDataByGrid(n, value, kColName, 0);
        ReShowGrid(0, n, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Opening an editor

void frmMain::MSFlexGrid1_DblClick(int index) {
    if (index != 0) return;
    FlexGrid* grid = MSFlexGrid1[0];
    const int row = grid->Row();
    const int col = grid->Col();
    if (row == 0 || col == 0) return;

    SaveOldData();
    CurEditRow = static_cast<int16_t>(row);
    CurEditCol = static_cast<int16_t>(col);
    CurCHNo = CurEditRow;

    if (col == grid->Cols() - 2) {
        // The channel dialog on channel CurCHNo; it stores the channel and re-validates the
        // settings' channels on OK, after which its row is redrawn.
        FrmCHEdit dialog(this);
        if (dialog.exec() == QDialog::Accepted) ReShowGrid(0, CurCHNo, 0);
        return;
    }
    if (col < kColRx || col > kColOptSig) return;
    if (col != kColRx && !CheckRowHasData(CurCHNo)) return;
    if (col == kColBank && CurCHNo > kLastMemoryChannel) return;

    // The editor lies over the cell (scrolled into view) and stays there while the grid scrolls.
    auto openBox = [grid, row, col](VbTextBox* box) {
        box->setText(grid->TextMatrix(row, col));
        grid->OpenEditor(box, row, col);
        if (!box->text().isEmpty()) box->selectAll();
    };
    auto openList = [this, grid, row, col](QWidget* list, auto fill) {
        IsEditorFilling = true;
        fill();
        IsEditorFilling = false;
        grid->OpenEditor(list, row, col, list->sizeHint().height());
    };
    const int record = GetCHIndexByNum(CurCHNo);
    const FreData channel = record >= 0 ? UFreData[record] : FreData{};

    switch (col) {
        case kColRx:
            openBox(TextFreRx);
            break;
        case kColTx:
            openBox(TextFreTx);
            break;
        case kColName:
            openBox(TextName);
            break;
        case kColStep:
            openList(ComboStep,
                     [&] { ComboStep->SetText(GetComboListByText(*ComboStep, grid->TextMatrix(row, col))); });
            break;
        case kColWN:
            openList(ComboWN, [&] { ComboWN->SetText(GetComboListByIndex(*ComboWN, channel.WN)); });
            break;
        case kColPower:
            openList(ComboPower, [&] {
                ComboPower->SetText(GetComboListByText(*ComboPower, grid->TextMatrix(row, col)));
            });
            break;
        case kColOptSig:
            openList(ComboOptSig,
                     [&] { ComboOptSig->SetText(GetComboListByIndex(*ComboOptSig, channel.OptSig)); });
            break;
        case kColDeTone:
            openList(ComboDe_CTC_Type, [&] {
                ComboDe_CTC_Type->SetText(GetComboListByIndex(
                    *ComboDe_CTC_Type, GetCHCodeData(CurCHNo, QStringLiteral("De_CTC_Type"))));
            });
            break;
        case kColEnTone:
            openList(ComboEn_CTC_Type, [&] {
                ComboEn_CTC_Type->SetText(GetComboListByIndex(
                    *ComboEn_CTC_Type, GetCHCodeData(CurCHNo, QStringLiteral("En_CTC_Type"))));
            });
            break;
        case kColBank: {
            // The list keeps the height of its nine items; it is lifted to end at the bottom of the
            // grid's cells rather than reach below them.
            const int height = ListBank->HeightForRows(kBankItems);
            IsEditorFilling = true;
            ShowBankList(CurCHNo, *ListBank);
            IsEditorFilling = false;
            grid->OpenEditor(ListBank, row, col, height);
            break;
        }
        default:
            break;
    }
}

bool frmMain::CheckRowHasData(int16_t row) {
    FlexGrid* grid = MSFlexGrid1[0];
    if (!grid->TextMatrix(row, kColRx).trimmed().isEmpty()) return true;
    // A row without a channel: its receive frequency is asked for first.
    grid->SetCol(kColRx);
    MSFlexGrid1_DblClick(0);
    IsEditorFilling = false;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Grid keys

void frmMain::MSFlexGrid1_KeyPress(int index, int& keyAscii) {
    if (index == 0 && keyAscii == kKeyEnter) MSFlexGrid1_DblClick(0);
}

void frmMain::MSFlexGrid1_KeyDown(int index, int& keyCode, int shift) {
    if (index != 0 || shift != kCtrlOnly) return;
    const int16_t row = static_cast<int16_t>(MSFlexGrid1[0]->Row());
    switch (keyCode) {
        case kKeyC:
            CanPaste[0] = -1;
            CopyCHData(0, row);
            break;
        case kKeyX:
            CanPaste[0] = -1;
            CutCHData(0, row);
            ReShowGrid(0, row, 1);
            break;
        case kKeyV:
            if (CanPaste[0] != 0) {
                PasteCHData(0, row);
                ReShowGrid(0, row, 1);
            }
            break;
        default:
            break;
    }
    ReCheckWorkCHNum();
}

// ---------------------------------------------------------------------------------------------
// Tone columns: the type list, then the CTCSS or DCS list

namespace {
// Swaps the type list for the list of the type it shows (1 CTCSS, 2 DCS) and fills that list from
// the channel; any other type leaves the type list open.
void ShowToneList(class frmMain& w, VbComboBox* types, VbComboBox* ctcss, VbComboBox* dcs,
                  const QString& ctcssField, const QString& dcsField) {
    VbComboBox* list = nullptr;
    QString field;
    if (types->ListIndex() == 1) {
        list = ctcss;
        field = ctcssField;
    } else if (types->ListIndex() == 2) {
        list = dcs;
        field = dcsField;
    } else {
        return;
    }
    types->hide();
    w.IsEditorFilling = true;
    list->SetText(GetComboListByIndex(*list, GetCHCodeData(CurCHNo, field)));
    w.IsEditorFilling = false;
    w.MSFlexGrid1[0]->OpenEditor(list, CurEditRow, CurEditCol, list->sizeHint().height());
}

bool DropDownOpen(const VbComboBox* list) { return list->view() && list->view()->isVisible(); }

// The arrow keys open a tone list's drop-down part; the keys then browse inside it.
void OpenOnArrow(VbComboBox* list, int& keyCode) {
    if (keyCode < 37 || keyCode > 40) return;
    if (!DropDownOpen(list)) list->showPopup();
    keyCode = 0;
}
}  // namespace

void frmMain::ShowDeToneCombo(int16_t stage) {
    if (stage != 1) return;
    ShowToneList(*this, ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS, QStringLiteral("De_CTCSS"),
                 QStringLiteral("De_CDCSS"));
}

void frmMain::ShowEnToneCombo(int16_t stage) {
    if (stage != 1) return;
    ShowToneList(*this, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, QStringLiteral("En_CTCSS"),
                 QStringLiteral("En_CDCSS"));
}

// ---------------------------------------------------------------------------------------------
// Text boxes

void frmMain::TextFreRx_GotFocus() {
    if (!TextFreRx->text().isEmpty()) TextFreRx->selectAll();
}
void frmMain::TextFreTx_GotFocus() {
    if (!TextFreTx->text().isEmpty()) TextFreTx->selectAll();
}
void frmMain::TextName_GotFocus() {
    if (!TextName->text().isEmpty()) TextName->selectAll();
}

namespace {
// Enter in an editor: stores and hides it and gives the keys back to the grid.
void EnterStores(class frmMain& w, int& keyAscii) {
    keyAscii = 0;
    w.SaveOldData();
    w.MSFlexGrid1[0]->setFocus();
}
}  // namespace

// The boxes hold their key rules themselves (the frequency boxes digits and the point, the name
// box a record text without "\" and "~"; no clipboard keys).
void frmMain::TextFreRx_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::TextFreTx_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::TextName_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}

// ---------------------------------------------------------------------------------------------
// Lists. Filling a list for an edit selects its item by code, which raises its Click: no list
// stores while the program fills it.

namespace {
void StoreListIndex(class frmMain& w, VbComboBox* list, int16_t code, int16_t subCode) {
    if (w.IsEditorFilling || list->ListIndex() < 0) return;
    QVariant value(list->ListIndex());
    ModifyCHDataByGrid(CurCHNo, value, code, subCode);
    w.ReShowGrid(0, CurCHNo, 0);
}
}  // namespace

void frmMain::ComboStep_Click() { StoreListIndex(*this, ComboStep, kColStep, 0); }
void frmMain::ComboWN_Click() { StoreListIndex(*this, ComboWN, kColWN, 0); }
void frmMain::ComboPower_Click() { StoreListIndex(*this, ComboPower, kColPower, 0); }

void frmMain::ComboOptSig_Click() {
    if (IsEditorFilling || ComboOptSig->ListIndex() < 0) return;
    QVariant value(GetSignalTypeByName(ComboOptSig->Text()));
    ModifyCHDataByGrid(CurCHNo, value, kColOptSig, 0);
    ReShowGrid(0, CurCHNo, 0);
}

void frmMain::ComboDe_CTC_Type_Click() {
    if (IsEditorFilling || ComboDe_CTC_Type->ListIndex() < 0) return;
    QVariant value(ComboDe_CTC_Type->ListIndex());
    ModifyCHDataByGrid(CurCHNo, value, kColDeTone, 0);
    if (!DropDownOpen(ComboDe_CTC_Type)) ShowDeToneCombo(1);
    ReShowGrid(0, CurCHNo, 0);
}

void frmMain::ComboEn_CTC_Type_Click() {
    if (IsEditorFilling || ComboEn_CTC_Type->ListIndex() < 0) return;
    QVariant value(ComboEn_CTC_Type->ListIndex());
    ModifyCHDataByGrid(CurCHNo, value, kColEnTone, 0);
    if (!DropDownOpen(ComboEn_CTC_Type)) ShowEnToneCombo(1);
    ReShowGrid(0, CurCHNo, 0);
}

void frmMain::ComboDe_CTCSS_Click() { StoreListIndex(*this, ComboDe_CTCSS, kColDeTone, 1); }
void frmMain::ComboEn_CTCSS_Click() { StoreListIndex(*this, ComboEn_CTCSS, kColEnTone, 1); }
void frmMain::ComboDe_CDCSS_Click() { StoreListIndex(*this, ComboDe_CDCSS, kColDeTone, 2); }
void frmMain::ComboEn_CDCSS_Click() { StoreListIndex(*this, ComboEn_CDCSS, kColEnTone, 2); }

void frmMain::ComboStep_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboWN_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboPower_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboOptSig_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}

void frmMain::ComboDe_CTC_Type_KeyPress(int& keyAscii) {
    if (keyAscii != kKeyEnter) return;
    EnterStores(*this, keyAscii);
    ShowDeToneCombo(1);
}
void frmMain::ComboEn_CTC_Type_KeyPress(int& keyAscii) {
    if (keyAscii != kKeyEnter) return;
    EnterStores(*this, keyAscii);
    ShowEnToneCombo(1);
}
void frmMain::ComboDe_CTCSS_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboEn_CTCSS_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboDe_CDCSS_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}
void frmMain::ComboEn_CDCSS_KeyPress(int& keyAscii) {
    if (keyAscii == kKeyEnter) EnterStores(*this, keyAscii);
}

void frmMain::ComboDe_CTC_Type_KeyDown(int& keyCode, int) { OpenOnArrow(ComboDe_CTC_Type, keyCode); }
void frmMain::ComboEn_CTC_Type_KeyDown(int& keyCode, int) { OpenOnArrow(ComboEn_CTC_Type, keyCode); }
void frmMain::ComboDe_CTCSS_KeyDown(int& keyCode, int) { OpenOnArrow(ComboDe_CTCSS, keyCode); }
void frmMain::ComboEn_CTCSS_KeyDown(int& keyCode, int) { OpenOnArrow(ComboEn_CTCSS, keyCode); }
void frmMain::ComboDe_CDCSS_KeyDown(int& keyCode, int) { OpenOnArrow(ComboDe_CDCSS, keyCode); }
void frmMain::ComboEn_CDCSS_KeyDown(int& keyCode, int) { OpenOnArrow(ComboEn_CDCSS, keyCode); }

// ---------------------------------------------------------------------------------------------
// Bank list

void frmMain::ListBank_ItemCheck(int item) {
    if (IsEditorFilling) return;
    const bool ticked = ListBank->Selected(item);
    const int16_t bank = static_cast<int16_t>(item + 1);
    if (ticked && !CanAddToBank(CurCHNo, bank)) {
        // A full bank that does not hold the channel: the tick goes back, nothing is stored.
        IsEditorFilling = true;
        ListBank->SetSelected(item, false);
        IsEditorFilling = false;
        return;
    }
    SetBankFlag(CurCHNo, bank, ticked ? 1 : 0);
    ReShowGrid(0, CurCHNo, 0);
}
