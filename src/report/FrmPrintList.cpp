/*
 * Builds the dialog in which the user ticks the items to print, and starts the report. Check1 is
 * indexed by item number and carries the choice: the user, Select All and Clear All change its
 * boxes, and OK copies them into PrintItemFlags before calling PrintSelectedItems. Page set-up and
 * report share one printer object, and a flag left by the set-up decides which print dialog OK
 * asks for.
 */
#include "report/FrmPrintList.h"

#include <cstddef>

#include "datamodel/ModFunLang.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"

namespace {
constexpr int kSetUpFlags = 64;

// The item is the index into Check1, so the table is free to follow the screen order. Each item
// needs its own row: a slot without one would stay null, and the loops over Check1 use every slot.
struct ItemPlace {
    int item;
    double top;
    double width;
};
// Left 480, height 225 (twips); items 1 and 2 stand below the window and are never shown. The
// shown items are as wide as the longest caption needs, clear of the buttons.
constexpr std::array<ItemPlace, kPrintItems> kItemPlaces{{
    {kPrintChannel, 480, 3975},
    {kPrintOption, 840, 3255},
    {kPrintDTMF, 1200, 3255},
    {kPrint2Tone, 1560, 3255},
    {kPrint5Tone, 1920, 3255},
    {kPrintCommBook, 2280, 3255},
    {kPrintEMG, 2640, 3255},
    {kPrintAlert, 3000, 3255},
    {kPrintVHFChannel, 3720, 1935},
    {kPrintRadioChannel, 4080, 1935},
}};

VbCheckBox*& CheckOf(std::array<VbCheckBox*, kPrintItems>& boxes, int item) {
    return boxes[static_cast<std::size_t>(item)];
}
}  // namespace

// Finds the buttons by object name, so it serves other windows too; a button that is not there is
// skipped.
void SetPrintOKCancelCaption(QWidget* form) {
    if (auto* ok = form->findChild<QAbstractButton*>(QStringLiteral("Command1"))) ok->setText(LangMsg(PrtOK));
    if (auto* cancel = form->findChild<QAbstractButton*>(QStringLiteral("Command2")))
        cancel->setText(LangMsg(PrtCancel));
}

FrmPrintList::FrmPrintList(QWidget* parent) : VbDialog(parent, 6795, 3705) {
    setObjectName(QStringLiteral("FrmPrintList"));
    setWindowTitle(QStringLiteral("打印列表"));
    for (const ItemPlace& place : kItemPlaces) {
        auto* box = new VbCheckBox(this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(place.item));
        MoveTwips(box, 480, place.top, place.width, 225);
        box->setHidden(place.item == kPrintVHFChannel || place.item == kPrintRadioChannel);
        CheckOf(Check1, place.item) = box;
    }
    CommandSelAll = MakeCommandButton(this, "CommandSelAll", 4800, 960, 1575, 345);
    CommandClrAll = MakeCommandButton(this, "CommandClrAll", 4800, 1320, 1575, 345);
    CommandSet = MakeCommandButton(this, "CommandSet", 4800, 1680, 1575, 345);
    Command1 = MakeCommandButton(this, "Command1", 4080, 2640, 1095, 375);
    Command2 = MakeCommandButton(this, "Command2", 5400, 2640, 975, 375);

    connect(CommandSelAll, &QPushButton::clicked, this, &FrmPrintList::CommandSelAll_Click);
    connect(CommandClrAll, &QPushButton::clicked, this, &FrmPrintList::CommandClrAll_Click);
    connect(CommandSet, &QPushButton::clicked, this, &FrmPrintList::CommandSet_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmPrintList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPrintList::Command2_Click);
}

void FrmPrintList::Form_Load() { SetCaptionByLang(); }

void FrmPrintList::SetCaptionByLang() {
    CommandSelAll->setText(LangMsg(PrtSelectAll));
    CommandClrAll->setText(LangMsg(PrtClearAll));
    CommandSet->setText(LangMsg(PrtSet));
    // Here the position is the item number, not the place on screen: the fourth entry labels
    // Check1[3]. The list is one short of kPrintItems because the alarm's caption comes from
    // GetLangText below.
    const std::array<const LangPair*, kPrintItems - 1> captions{
        &PrtItemChannel, &PrtItemVHFChannel, &PrtItemRadioChannel, &PrtItemOption, &PrtItemDTMF,
        &PrtItem2Tone,   &PrtItem5Tone,      &PrtItemCommBook,     &PrtItemEMG,
    };
    for (std::size_t i = 0; i < captions.size(); ++i) Check1[i]->setText(LangMsg(*captions[i]));
    CheckOf(Check1, kPrintAlert)->setText(GetLangText(2600));
    SetPrintOKCancelCaption(this);
}

void FrmPrintList::GetPrintItemFlags() {
    for (std::size_t i = 0; i < Check1.size(); ++i)
        PrintItemFlags[i] = static_cast<int16_t>(Check1[i]->Value());
}

void FrmPrintList::CommandSelAll_Click() {
    for (VbCheckBox* box : Check1) box->SetValue(1);
}

// The hidden boxes are cleared as well; otherwise their ticks from Select All would stay and reach
// PrintItemFlags.
void FrmPrintList::CommandClrAll_Click() {
    for (VbCheckBox* box : Check1) box->SetValue(0);
}

void FrmPrintList::CommandSet_Click() {
    // Nothing in this class resets the flag, so each later OK asks for PrintSetup, even after a
    // cancelled page set-up.
    CommonDialogFlags = kSetUpFlags;
    ShowPrinterDialog(CommonDialog1, PrinterDialogKind::PageSetup, this);  // a cancel changes nothing
}

void FrmPrintList::Command1_Click() {
    // Only what the user can see counts as a choice (Select All ticks the two hidden items too).
    int chosen = 0;
    // After Select All and then unticking each visible box, the hidden ones still hold 1, but
    // chosen stays 0 and the warning comes.
    for (const int item : kShownPrintItems) chosen |= CheckOf(Check1, item)->Value();
    if (chosen == 0) {
        MsgBox(LangMsg(PrtSelectWarning), vbOKOnly | vbExclamation);
        return;
    }
    // Runs after the check, so an OK with nothing chosen leaves PrintItemFlags as it was.
    GetPrintItemFlags();
    const PrinterDialogKind kind =
        CommonDialogFlags == kSetUpFlags ? PrinterDialogKind::PrintSetup : PrinterDialogKind::Print;
    if (PrintSelectedItems(CommonDialog1, kind, this)) accept();
}

void FrmPrintList::Command2_Click() { reject(); }
