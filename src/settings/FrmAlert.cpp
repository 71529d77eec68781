/*
 * Shows the alarm settings of the master record in a dialog and stores them when OK is pressed.
 * Form_Load fills the lists, takes a corrected copy of the record into alert_ and sets the
 * controls from it. Changes then live in the controls until CommandOK_Click reads them into alert_
 * and copies that back to CurData, so Cancel leaves the record as it was. Clicks on the lists keep
 * dependent controls in step, such as the ID code list that follows the code type.
 */
#include "settings/FrmAlert.h"

#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/DialogControls.h"
#include "settings/AlertRules.h"
#include "settings/SettingsControls.h"

namespace {
// The lists the user sees, top to bottom.
constexpr std::array<int, 9> kShownLists{0, 1, 2, 3, 4, 5, 6, 8, 9};

uint8_t Number(const VbList& list) { return static_cast<uint8_t>(GetLongByText(list.Text(), 1)); }
}  // namespace

FrmAlert::FrmAlert(QWidget* parent)
    : VbDialog(parent, 5520, 4740),
      Frame1(new QGroupBox(this)),
      Check1(new VbCheckBox(Frame1)),
      Combo2{new VbComboBox(Frame1), new VbComboBox(Frame1)},
      Label2{new QLabel(Frame1), new QLabel(Frame1)},
      CommandOK(MakeCommandButton(this, "CommandOK", 1320, 4140, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 2985, 4140, 1215, 375)) {
    setObjectName(QStringLiteral("FrmAlert"));
    MakeListArray(this, Combo1.data(), Label1.data(), 10, [this](int i) { Combo1_Click(i); });
    std::vector<QWidget*> shown;
    for (int i : kShownLists) shown.push_back(Combo1[i]);
    QWidget* previous = StackControls(shown, kColumnListLeft, kColumnFirstTop, kColumnListWidth,
                                      kColumnListHeight, kColumnStep);
    setTabOrder(previous, CommandOK);
    setTabOrder(CommandOK, CommandCancel);
    // List 7 is missing from kShownLists, so StackControls does not place it. It still exists
    // because the caption and enabling loops run over it.
    MoveTwips(Combo1[7], kColumnListLeft, kColumnFirstTop, kColumnListWidth, kColumnListHeight);
    Combo1[7]->hide();
    Label1[7]->hide();

    // The lone-working frame is never shown; its controls are filled and read all the same.
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, 0, 0, 4800, 1800);
    MoveTwips(Check1, 240, 300, 4200, 315);
    for (int i = 0; i < 2; ++i) {
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        MoveTwips(Combo2[i], kColumnListLeft, 720 + 480 * i, kColumnListWidth, kColumnListHeight);
    }
    Frame1->hide();

    connect(Check1, &VbCheckBox::Click, this, &FrmAlert::Check1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmAlert::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmAlert::reject);
}

void FrmAlert::Form_Load() {
    ChangShowByLanguage();
    // The lists must be filled before the correction, which checks the stored channel against the
    // items of list 8, and the correction must come before the controls are set.
    InitComboList();
    alert_ = AlertShownCorrected(CurData.SetData.Alert, ListItems(*Combo1[8]));
    ShowAlertData();
}

void FrmAlert::ChangShowByLanguage() {
    setWindowTitle(GetLangText(2600));
    for (int i = 0; i < 10; ++i) {
        // Text numbers run in step with the list index, from 2602 for list 0 to 2611 for list 9.
        Label1[i]->setText(GetLangText(2602 + i));
        PlaceCaptionLeftOf(Label1[i], Combo1[i], kColumnLabelGap);
        SetBuddyCaption(Label1[i], Combo1[i]);
    }
    Frame1->setTitle(GetLangText(2612));
    Check1->setText(GetLangText(2613));
    for (int i = 0; i < 2; ++i) {
        Label2[i]->setText(GetLangText(2614 + i));
        PlaceCaptionLeftOf(Label2[i], Combo2[i], kColumnLabelGap);
        SetBuddyCaption(Label2[i], Combo2[i]);
    }
    SetOKCancelCaption(this);
}

void FrmAlert::InitComboList() {
    // List 2 is left out because its items change with the code type; ShowIDCodeList fills it.
    // List 7 gets no items.
    for (int i : {0, 1, 3, 4, 5, 6, 9}) FillList(*Combo1[i], GetAlertListItems(i));
    FillList(*Combo1[8], GetAlertCHItems());
    FillList(*Combo2[0], GetAlertPreAlertItems());
    FillList(*Combo2[1], GetAlertLoneWorkItems());
}

void FrmAlert::ShowIDCodeList() {
    const int type = Combo1[1]->ListIndex();
    FillList(*Combo1[2], GetAlertIDCodeItems(type));
    // The selection comes from the code in alert_, not from an earlier choice in the list: with
    // IDCode 4 it looks for "M5" under DTMF and "4" under five-tone.
    SetComboTextByList(*Combo1[2], AlertIDCodeText(type, alert_.IDCode));
}

void FrmAlert::Combo1_Click(int index) {
    if (index == 0) {
        // Alarm mode 0 uses only the alarm time, list 3. The other modes disable that list and
        // enable the code type, the code and the transmit and receive times.
        const bool local = Combo1[0]->ListIndex() == 0;
        Combo1[3]->setEnabled(local);
        for (int i : {1, 2, 4, 5}) Combo1[i]->setEnabled(!local);
    } else if (index == 1) {
        ShowIDCodeList();
    } else if (index == 6) {
        const int select = Combo1[6]->ListIndex();
        // No selection says nothing about the channel, so lists 7 and 8 keep their state instead
        // of being disabled.
        if (select < 0) return;
        for (int i : {7, 8}) Combo1[i]->setEnabled(select == 0);
    }
}

void FrmAlert::Check1_Click() {
    for (VbComboBox* list : Combo2) list->setEnabled(Check1->Value() == 1);
}

void FrmAlert::ShowAlertData() {
    Combo1[0]->SetListIndex(alert_.AlertMode);
    // List 2 is not set in this method: it depends on the click handling of list 1, which reads
    // alert_.IDCode, so alert_ must be loaded by now.
    Combo1[1]->SetListIndex(alert_.IDCodeType);
    // The times start at 1 and positions at 0, so 30 is position 29; CommandOK_Click adds the 1
    // again.
    Combo1[3]->SetListIndex(alert_.AlertTime - 1);
    Combo1[4]->SetListIndex(alert_.TxTime - 1);
    Combo1[5]->SetListIndex(alert_.RxTime - 1);
    Combo1[6]->SetListIndex(alert_.CHSelect);
    SetComboTextByList(*Combo1[8], GetCHNameByNum(static_cast<int16_t>(alert_.AlertCH + 1)));
    Combo1[9]->SetListIndex(alert_.Cycle);
    Check1->SetValue(alert_.LoneWorkAuto);
    // Called directly so that the two lone-working lists are enabled or disabled to match, whether
    // or not setting the value raised a Click.
    Check1_Click();
    SetComboTextByList(*Combo2[0], QString::number(alert_.PreAlertTime));
    SetComboTextByList(*Combo2[1], QString::number(alert_.LoneWorkTime));
}

void FrmAlert::CommandOK_Click() {
    alert_.AlertMode = ChosenPosition(*Combo1[0]);
    alert_.IDCodeType = ChosenPosition(*Combo1[1]);
    // The type decides how the item is read, "M5" as 4 under DTMF; an empty code list stores 0.
    alert_.IDCode = AlertIDCodeOf(Combo1[1]->ListIndex(), Combo1[2]->Text());
    alert_.AlertTime = static_cast<uint8_t>(ChosenPosition(*Combo1[3]) + 1);
    alert_.TxTime = static_cast<uint8_t>(ChosenPosition(*Combo1[4]) + 1);
    alert_.RxTime = static_cast<uint8_t>(ChosenPosition(*Combo1[5]) + 1);
    alert_.CHSelect = ChosenPosition(*Combo1[6]);
    // The display names already count from 0, so the number is stored without subtracting 1. An
    // empty channel list stores 1.
    alert_.AlertCH = Number(*Combo1[8]);
    alert_.Cycle = ChosenPosition(*Combo1[9]);
    alert_.LoneWorkAuto = static_cast<uint8_t>(Check1->Value());
    alert_.PreAlertTime = Number(*Combo2[0]);
    alert_.LoneWorkTime = Number(*Combo2[1]);
    // The record is replaced in one assignment, after every control has been read.
    CurData.SetData.Alert = alert_;
    accept();
}
