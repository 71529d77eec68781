/*
 * Lets the user pick a model and a band plan and, on OK, replaces the edited data to suit. The
 * current choice lives in the globals ModelCode, ModelShowName, BandCode and BandText; the lists
 * are filled from it and CommandOK_Click compares them with it again. Questions to the user come
 * before the globals they guard are changed, and InitAllDataAndReShow runs last, once those
 * globals are in place.
 */
#include "shell/FrmModel.h"

#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"

namespace {
// Layout (twips).
constexpr double kLabelGap = 50;  // label's right edge to its list
constexpr double kListLeft = 2040;
constexpr double kListWidth = 4200;
}  // namespace

FrmModel::FrmModel(QWidget* parent)
    : VbDialog(parent, 6600, 2100),
      Combo1{new VbComboBox(this), new VbComboBox(this)},
      Label1{new QLabel(this), new QLabel(this)},
      CommandOK(MakeCommandButton(this, "CommandOK", 2280, 1380, 1215, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 4080, 1380, 1215, 375)) {
    setObjectName(QStringLiteral("FrmModel"));
    for (int i = 0; i < 2; ++i) {
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        // The rows lie 480 twips apart: list 0 has its top at 300, list 1 at 780.
        MoveTwips(Combo1[i], kListLeft, 300 + 480 * i, kListWidth, 315);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setTabOrder(Combo1[0], Combo1[1]);
    setTabOrder(Combo1[1], CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmModel::CommandCancel_Click);
}

const std::array<QString, 3>& FrmModel::ModelNames() {
    static const std::array<QString, 3> names{QStringLiteral("OrviUV-A-USA"), QStringLiteral("OrviUV-C-USA"),
                                              QStringLiteral("OrviUV-D-USA")};
    return names;
}

// The lists must be filled before ShowByData, which selects by position and needs the band items
// to exist.
void FrmModel::Form_Load() {
    ChangShowByLanguage();
    InitComboList();
    ShowByData();
}

void FrmModel::ChangShowByLanguage() {
    setWindowTitle(GetLangText(2300));
    for (int i = 0; i < 2; ++i) {
        QLabel* label = Label1[i];
        label->setText(GetLangText(2301 + i));
        PlaceCaptionLeftOf(label, Combo1[i], kLabelGap);
        SetBuddyCaption(label, Combo1[i]);
    }
    SetOKCancelCaption(this);
}

void FrmModel::InitComboList() {
    VbComboBox* models = Combo1[0];
    models->Clear();
    for (const QString& name : ModelNames()) models->AddItem(name);
    models->SetText(GetComboListByText(*models, GetModelShowName(ModelCode)));

    VbComboBox* bands = Combo1[1];
    bands->Clear();
    for (const QString& text : BandPlanTexts()) bands->AddItem(text);
}

// The band code serves directly as list position, which holds as long as BandPlanTexts lists the
// plans in code order.
void FrmModel::ShowByData() { Combo1[1]->SetListIndex(BandCode); }

bool FrmModel::AskFreClear() {
    return MsgBox(LangMsg(MsgFreClear), vbOKCancel + vbExclamation, LangMsg(MsgWarning)) == vbOK;
}

// SetFreRangeByBand takes no arguments, so the band globals are set before it is called.
void FrmModel::TakeBandPlan() {
    BandText = Combo1[1]->Text();
    BandCode = static_cast<int16_t>(Combo1[1]->ListIndex());
    SetFreRangeByBand();
}

// Without a main window or without changes there is nothing to ask, and the answer is true. No
// discards the changes; an answer other than Yes or No counts as cancel.
bool FrmModel::OfferToSaveData() {
    if (MainForm() == nullptr || !IsDataModified()) return true;
    const int answer = MsgBox(LangMsg(MsgFileModified), vbYesNoCancel + vbExclamation);
    if (answer == vbNo) return true;
    if (answer != vbYes) return false;
    MainForm()->mnuFileSave_Click();
    // Goes on only when the data did get saved (the save dialog or question may have been cancelled).
    return !IsDataModified();
}

void FrmModel::CommandOK_Click() {
    // The list holds display names while ModelCode holds a code, so the name is converted before
    // the two are compared.
    const QString model = GetModelCode(Combo1[0]->Text());
    // A band-plan list without a selection (a band code outside the table) keeps the band plan.
    const bool bandChanged = Combo1[1]->ListIndex() >= 0 && Combo1[1]->Text() != BandText;

    if (model != ModelCode) {
        // Asked while the old model is still set, so a save made from here runs before any global
        // changes.
        if (OfferToSaveData()) {
            ModelCode = model;
            ModelShowName = GetModelShowName(model);
            if (MainForm() != nullptr) MainForm()->LoadShowByModel();
            if (!bandChanged) {
                // With the band plan unchanged there is no clearing question: the new model alone
                // starts new data.
                InitAllDataAndReShow();
            } else if (AskFreClear()) {
                TakeBandPlan();
                InitAllDataAndReShow();
            } else if (MainForm() != nullptr) {
                // The band plan and the data stay; the caption shows the new model.
                MainForm()->ReShowListByData();
            }
        }
    } else if (bandChanged) {
        // The clearing question comes first; if it is refused, the save question is never shown.
        // Both must pass before the band globals change.
        if (AskFreClear() && OfferToSaveData()) {
            TakeBandPlan();
            InitAllDataAndReShow();
        }
    }
    // Reached on every path, so a cancelled question also closes the dialog, with the choice it
    // guarded left unapplied.
    accept();
}

void FrmModel::CommandCancel_Click() { reject(); }
