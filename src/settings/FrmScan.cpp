/*
 * Shows one scan record in a dialog and stores it back when the user accepts. Loading sets the
 * captions and list items first, then copies the master record into scan_, corrects it and
 * displays it. From there clicks on lists 0, 1 and 6 adjust the enabling and the revert choice,
 * and OK gathers the controls into scan_. The rows of the revert list are a selection from the
 * eight master items, so revertOffered_ translates rows to stored positions and has to be rebuilt
 * together with the rows.
 */
#include "settings/FrmScan.h"

#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "settings/ScanRules.h"
#include "settings/SettingsControls.h"

namespace {
// The lists the user sees, top to bottom; the others are never shown.
constexpr std::array<int, 9> kShownLists{0, 1, 2, 4, 6, 7, 8, 9, 10};
constexpr std::array<int, 4> kHiddenLists{3, 5, 11, 12};
}  // namespace

FrmScan::FrmScan(QWidget* parent)
    : VbDialog(parent, 5520, 5160),
      Check1(new VbCheckBox(this)),
      Combo2(new VbComboBox(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 1320, 4560, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2985, 4560, 1215, 375)) {
    setObjectName(QStringLiteral("FrmScan"));
    MakeListArray(this, Combo1.data(), Label1.data(), 13, [this](int i) { Combo1_Click(i); });
    std::vector<QWidget*> shown;
    for (int i : kShownLists) shown.push_back(Combo1[i]);
    QWidget* previous = StackControls(shown, kColumnListLeft, kColumnFirstTop, kColumnListWidth,
                                      kColumnListHeight, kColumnStep);
    // The hidden lists still have to exist: 11 and 12 carry their values from the record to OK,
    // and the enabling loops index 3 and 5 as well.
    for (int i : kHiddenLists) {
        MoveTwips(Combo1[i], kColumnListLeft, kColumnFirstTop, kColumnListWidth, kColumnListHeight);
        Combo1[i]->hide();
        Label1[i]->hide();
    }
    Combo2->hide();
    Check1->setObjectName(QStringLiteral("Check1"));
    // Nine lists are stacked above, so the check box takes slot 9, at 240 + 9 * 420 = 4020 twips,
    // clear of the buttons at 4560.
    MoveTwips(Check1, kColumnListLeft, kColumnFirstTop + kColumnStep * 9, kColumnListWidth, 315);
    setTabOrder(previous, Check1);
    setTabOrder(Check1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmScan::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmScan::reject);
}

void FrmScan::Form_Load() {
    ChangShowByLanguage();
    // The lists have to be filled before ShowScanData, which selects by position and item text and
    // checks the priority channels against the filled list.
    InitComboList();
    scan_ = CurData.SetData.Scan;
    ShowScanData();
}

void FrmScan::ChangShowByLanguage() {
    setWindowTitle(GetLangText(2400));
    Label1[0]->setText(GetLangText(2402));
    Label1[1]->setText(GetLangText(2403));
    Label1[2]->setText(GetLangText(2404));
    Label1[4]->setText(GetLangText(2405));
    Label1[6]->setText(GetLangText(2406));
    for (int i = 7; i <= 12; ++i) Label1[i]->setText(GetLangText(2400 + i));
    Check1->setText(GetLangText(2413));
    SetOKCancelCaption(this);
    for (int i = 0; i < 13; ++i) {
        if (i == 3 || i == 5) continue;
        PlaceCaptionLeftOf(Label1[i], Combo1[i], kColumnLabelGap);
        SetBuddyCaption(Label1[i], Combo1[i]);
    }
}

void FrmScan::InitComboList() {
    for (int i : {0, 1, 7, 8, 9, 10, 11, 12}) FillList(*Combo1[i], GetScanListItems(i));
    FillList(*Combo1[2], GetScanPriorityCHItems());
    FillList(*Combo1[4], GetScanPriorityCHItems());
    FillList(*Combo2, GetScanRevertMasterItems());
}

void FrmScan::InitRevertList() {
    Combo1[6]->Clear();
    const int priority = Combo1[1]->ListIndex();
    // This switch only enables; SetCtrlEnabledByMode has to run afterwards to turn off what the
    // scan mode or priority mode rules out.
    switch (priority) {
        case 1:
            for (int i : {2, 3}) Combo1[i]->setEnabled(true);
            break;
        case 2:
            for (int i : {4, 5}) Combo1[i]->setEnabled(true);
            break;
        case 3:
            for (int i = 2; i <= 5; ++i) Combo1[i]->setEnabled(true);
            break;
        default:
            break;
    }
    // Row k of the list is master position revertOffered_[k]: priority mode 2 offers {0, 1, 3, 4,
    // 5, 7}, so its row 2 is master item 3.
    revertOffered_ = GetScanRevertOffered(priority);
    for (int master : revertOffered_) Combo1[6]->AddItem(Combo2->List(master));
}

void FrmScan::SetCtrlEnabledByMode() {
    const int mode = Combo1[0]->ListIndex();
    if (mode < 0) return;
    // Sets all dependent lists on, or off in mode 0; the switch then takes away the priority lists
    // the mode does not use, and position 3 keeps them all.
    for (int i = 1; i <= 12; ++i) Combo1[i]->setEnabled(mode != 0);
    Check1->setEnabled(mode != 0);
    if (mode == 0) return;
    switch (Combo1[1]->ListIndex()) {
        case 0:
            for (int i = 2; i <= 5; ++i) Combo1[i]->setEnabled(false);
            break;
        case 1:
            for (int i : {4, 5}) Combo1[i]->setEnabled(false);
            break;
        case 2:
            for (int i : {2, 3}) Combo1[i]->setEnabled(false);
            break;
        default:
            break;
    }
}

int FrmScan::ChosenRevert() const {
    const int i = Combo1[6]->ListIndex();
    return i >= 0 && i < static_cast<int>(revertOffered_.size()) ? revertOffered_[static_cast<std::size_t>(i)]
                                                                 : 0;
}

void FrmScan::Combo1_Click(int index) {
    if (index == 0) {
        SetCtrlEnabledByMode();
    } else if (index == 1) {
        InitRevertList();
        // InitRevertList enables priority lists even in scan mode 0, so the enabling by mode has
        // to come after it.
        SetCtrlEnabledByMode();
        // scan_.RevertCH still holds the choice made under the former priority mode and is kept if
        // the new mode offers it. With 2 stored, changing from mode 1 to mode 2 falls back to 0;
        // that 0 is stored below, so returning to mode 1 does not bring 2 back.
        const int chosen = ScanRevertChosen(scan_.RevertCH, Combo1[1]->ListIndex());
        const auto at = std::find(revertOffered_.begin(), revertOffered_.end(), chosen);
        if (at != revertOffered_.end())
            Combo1[6]->SetListIndex(static_cast<int>(at - revertOffered_.begin()));
        scan_.RevertCH = static_cast<uint8_t>(ChosenRevert());
    } else if (index == 6) {
        scan_.RevertCH = static_cast<uint8_t>(ChosenRevert());
    }
}

void FrmScan::ShowScanData() {
    scan_ = ScanOpenCorrected(scan_);
    const ScanData shown = ScanShownCorrected(scan_, ListItems(*Combo1[2]));

    Combo1[0]->SetListIndex(shown.ScanMode);
    Combo1[1]->SetListIndex(shown.PriorityMode);
    // Channels are stored from 0 and listed from 1: a stored 4 selects "5".
    SetComboTextByList(*Combo1[2], QString::number(shown.PriorityCH1 + 1));
    SetComboTextByList(*Combo1[4], QString::number(shown.PriorityCH2 + 1));
    for (int i = 2; i <= 5; ++i) Combo1[i]->setEnabled(false);
    InitRevertList();
    const auto at = std::find(revertOffered_.begin(), revertOffered_.end(), shown.RevertCH);
    // The search needs no end check, because shown.RevertCH was chosen for shown.PriorityMode, the
    // position list 1 has just been given.
    Combo1[6]->SetListIndex(static_cast<int>(at - revertOffered_.begin()));
    Combo1[7]->SetListIndex(shown.LookBackTimeA);
    Combo1[8]->SetListIndex(shown.LookBackTimeB);
    Combo1[9]->SetListIndex(shown.RxResumeTime);
    Combo1[10]->SetListIndex(shown.TxResumeTime);
    Combo1[11]->SetListIndex(shown.ScanType);
    Combo1[12]->SetListIndex(shown.WaitTime - 2);
    Check1->SetValue(shown.ScanEntryTone);
    SetCtrlEnabledByMode();
    // Writes scan_, not shown, so a list value out of range stays in the master until OK.
    CurData.SetData.Scan = scan_;
}

// scan_ began as a copy of the master, so fields without a control survive the writing of the
// whole record.
void FrmScan::CommandOK_Click() {
    scan_.ScanMode = ChosenPosition(*Combo1[0]);
    scan_.PriorityMode = ChosenPosition(*Combo1[1]);
    scan_.PriorityCH1 = static_cast<uint8_t>(GetLongByText(Combo1[2]->Text(), 1) - 1);
    scan_.PriorityCH2 = static_cast<uint8_t>(GetLongByText(Combo1[4]->Text(), 1) - 1);
    scan_.RevertCH = static_cast<uint8_t>(ChosenRevert());
    scan_.LookBackTimeA = ChosenPosition(*Combo1[7]);
    scan_.LookBackTimeB = ChosenPosition(*Combo1[8]);
    scan_.RxResumeTime = ChosenPosition(*Combo1[9]);
    scan_.TxResumeTime = ChosenPosition(*Combo1[10]);
    scan_.ScanType = ChosenPosition(*Combo1[11]);
    // Row 0 stands for 2, so row 10 stores 12; ShowScanData subtracts the same 2.
    scan_.WaitTime = static_cast<uint8_t>(ChosenPosition(*Combo1[12]) + 2);
    scan_.ScanEntryTone = static_cast<uint8_t>(Check1->Value());
    CurData.SetData.Scan = scan_;
    accept();
}
