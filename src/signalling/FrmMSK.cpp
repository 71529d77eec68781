/*
 * Edits the MSK settings in the working copy EditMSKData: tab 0 shows one call entry at a time,
 * tab 1 the head data. Choosing another entry saves the shown one into the working copy before the
 * new one is shown, so curEntry_ must name the entry that the controls hold. OK saves the head and
 * the shown entry and then copies the whole into the master. The flags showingEntry_ and
 * isFormLoaded_ separate the user's picks from selections made by the code, because only a pick
 * may drop a kept stored value.
 */
#include "signalling/FrmMSK.h"

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/DialogControls.h"
#include "platform/Numbers.h"
#include "signalling/SignallingControls.h"

namespace {

constexpr double kWidth = 6600;
constexpr double kHeight = 5400;
constexpr double kClassicTabRows = 345;
constexpr double kEntryLeft = 2160;
// BuildTab0 places the boxes 120 higher, at 1020 to 2280, so the last one ends at 2580 inside the
// 2820 high frame.
constexpr double kEntryTops[] = {1140, 1560, 1980, 2400};  // the four boxes in the frame
constexpr double kEntryWidths[] = {1200, 1200, 3000, 1200};
// Same order as Text1: individual ID, group ID, info code, name. The last two boxes are also held
// to the size of their record fields in BuildTab0.
constexpr int kEntryMax[] = {kMSKIDLength, kMSKIDLength, 18, 6};
constexpr double kHeadLeft = 2880;
constexpr double kHeadTops[] = {660, 1080, 1500};
constexpr double kListTops[] = {1920, 2340, 2760, 3180};
constexpr double kListWidths[] = {1200, 2400, 2400, 1200};

}  // namespace

FrmMSK::FrmMSK(QWidget* parent) : VbDialog(parent, kWidth, kHeight) {
    setObjectName(QStringLiteral("FrmMSK"));
    SSTab1 = new VbTabStrip(2, 2, this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    MoveTwips(SSTab1, 120, 120, 6360, 4440);
    BuildTab0();
    BuildTab1();
    CommandOK = MakeCommandButton(this, "CommandOK", 3600, 4740, 1215, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 5040, 4740, 1215, 375);

    std::vector<QWidget*> order{Combo1[0], Check2, Combo1[1]};
    for (VbTextBox* box : Text1) order.push_back(box);
    for (VbTextBox* box : Text2) order.push_back(box);
    for (VbComboBox* list : Combo2) order.push_back(list);
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, CommandOK, CommandCancel}) order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(Combo1[0], &VbComboBox::Click, this, [this] { Combo1_Click(0); });
    connect(Combo1[1], &VbComboBox::Click, this, [this] { Combo1_Click(1); });
    connect(Check2, &VbCheckBox::Click, this, [this] { EnableEntryByValid(Check2->Value()); });
    // Selections made during the load must not count as picks. After it, a click drops the kept
    // value, and SaveMSKHead then passes on the chosen index alone.
    connect(Combo2[1], &VbComboBox::Click, this, [this] {
        if (isFormLoaded_) keptPttIdMode_.reset();
    });
    connect(Combo2[2], &VbComboBox::Click, this, [this] {
        if (isFormLoaded_) keptDecodeResponse_.reset();
    });
    // The box pointer is captured by value, since the loop variable is gone by the time the signal
    // arrives.
    for (VbTextBox* box : {Text1[0], Text1[1], Text2[0], Text2[1]})
        connect(box, &VbTextBox::LostFocus, this, [box] { box->setText(GetMSKIDText(box->text())); });
    // Turns the text into a number and back, so the box shows how the entry was read.
    connect(Text2[2], &VbTextBox::LostFocus, this,
            [this] { Text2[2]->setText(QString::number(GetHopFreValue(Text2[2]->text()))); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmMSK::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmMSK::CommandCancel_Click);
}

FrmMSK::~FrmMSK() { Unload(); }

void FrmMSK::BuildTab0() {
    QWidget* page = SSTab1->Page(0);
    // The positions assume tab rows 345 twips high. If the strip needs more, the page moves down
    // by the difference: rows of 405 give a dy of 60. Lower rows give 0, so nothing moves up.
    const double dy = std::max(0.0, PixelsToTwips(SSTab1->TabRowsHeight()) - kClassicTabRows);
    Combo1[0] = MakeList(page, QStringLiteral("Combo1_0"), 2400, 600 + dy, 1200);
    Label1[0] = MakeLabel(page, QStringLiteral("Label1_0"));
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, 240, 1080 + dy, 5880, 2820);
    Check2 = new VbCheckBox(Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    MoveTwips(Check2, kEntryLeft, 300, 2400, 255);
    Combo1[1] = MakeList(Frame1, QStringLiteral("Combo1_1"), kEntryLeft, 720, 2400);
    Label1[1] = MakeLabel(Frame1, QStringLiteral("Label1_1"));
    for (int i = 0; i < 4; ++i) {
        const KeyRule& rule = i < 2 ? kDigitsAndA : kAnyText;
        Text1[i] = MakeTextBox(Frame1, QStringLiteral("Text1_%1").arg(i), kEntryLeft, kEntryTops[i] - 120,
                               kEntryWidths[i], 300, rule, kEntryMax[i]);
        Label4[i] = MakeLabel(Frame1, QStringLiteral("Label4_%1").arg(i));
    }
    // The size is taken from the type of the field itself, so a change to MSKEntry reaches the box
    // without a second constant to keep in step.
    HoldToRecordField(Text1[2], static_cast<int>(decltype(MSKEntry::InfoCode)::size()));
    HoldToRecordField(Text1[3], static_cast<int>(decltype(MSKEntry::Name)::size()));
}

void FrmMSK::BuildTab1() {
    QWidget* page = SSTab1->Page(1);
    const double dy = std::max(0.0, PixelsToTwips(SSTab1->TabRowsHeight()) - kClassicTabRows);
    for (int i = 0; i < 3; ++i) {
        // The ID boxes take no more than their fields hold.
        const KeyRule& rule = i < 2 ? kDigitsAndA : kDigits;
        Text2[i] = MakeTextBox(page, QStringLiteral("Text2_%1").arg(i), kHeadLeft, kHeadTops[i] + dy, 1200,
                               300, rule, i < 2 ? kMSKIDLength : 3);
        Label3[i] = MakeLabel(page, QStringLiteral("Label3_%1").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        Combo2[i] =
            MakeList(page, QStringLiteral("Combo2_%1").arg(i), kHeadLeft, kListTops[i] + dy, kListWidths[i]);
        Label2[i] = MakeLabel(page, QStringLiteral("Label2_%1").arg(i));
    }
    Check1 = new VbCheckBox(page);
    Check1->setObjectName(QStringLiteral("Check1"));
    MoveTwips(Check1, kHeadLeft, 3600 + dy, 2400, 255);
}

// The order matters: the lists need their items before ShowMSKByData selects in them, and
// curEntry_ must be set because that method shows the entry it names. isFormLoaded_ is set last,
// so no selection made here passes for a user's pick.
void FrmMSK::Form_Load() {
    isFormLoaded_ = false;
    InitShowContent();
    InitComboList();
    curEntry_ = 0;
    ShowMSKByData();
    SSTab1->SetTab(0);
    isFormLoaded_ = true;
}

void FrmMSK::InitShowContent() {
    setWindowTitle(GetLangText(7500));
    SSTab1->SetTabCaption(0, GetLangText(7502));
    SSTab1->SetTabCaption(1, GetLangText(7503));
    SetLabelFor(Label1[0], Combo1[0], GetLangText(7510));
    Check2->setText(GetLangText(7511));
    SetLabelFor(Label1[1], Combo1[1], GetLangText(7512));
    for (int i = 0; i < 4; ++i) SetLabelFor(Label4[i], Text1[i], GetLangText(7513 + i));
    SetLabelFor(Label3[0], Text2[0], GetLangText(7520));
    SetLabelFor(Label3[1], Text2[1], GetLangText(7521));
    SetLabelFor(Label3[2], Text2[2], GetLangText(7527));
    for (int i = 0; i < 3; ++i) SetLabelFor(Label2[i], Combo2[i], GetLangText(7522 + i));
    SetLabelFor(Label2[3], Combo2[3], GetLangText(7526));
    Check1->setText(GetLangText(7525));
    SetOKCancelCaption(this);
}

void FrmMSK::InitComboList() {
    for (VbComboBox* list : {Combo1[0], Combo1[1], Combo2[0], Combo2[1], Combo2[2], Combo2[3]}) list->Clear();
    // Item n is entry n, so the list index serves directly as curEntry_.
    for (int n = 0; n < kMSKEntries; ++n) Combo1[0]->AddItem(QString::number(n));
    for (int key = 7540; key <= 7543; ++key) Combo1[1]->AddItem(GetLangText(key));
    // The index is k - 1: index 24 shows 0.25.
    for (int k = 1; k <= 250; ++k) Combo2[0]->AddItem(FormatNumber(k / 100.0, "0.00"));
    // Text 7547 comes first although its number is the highest, so it has index 0 and text 7544
    // has index 1. The index is what gets saved, so the order must stay.
    for (int key : {7547, 7544, 7545, 7546}) Combo2[1]->AddItem(GetLangText(key));
    for (int key : {7547, 7548, 7549}) Combo2[2]->AddItem(GetLangText(key));
    // The list starts at 1.0, so the index is k - 10: index 15 shows 2.5.
    for (int k = 10; k <= 250; ++k) Combo2[3]->AddItem(FormatNumber(k / 10.0, "0.0"));
}

void FrmMSK::ShowMSKByData() {
    // From here to OK the dialog works on this copy only, so edits to several entries can be
    // dropped together by Cancel.
    EditMSKData = CurData.MSKData;
    const MSKHeadShown h = ShowMSKHead(EditMSKData.Head);
    Text2[0]->setText(h.selfId);
    Text2[1]->setText(h.groupId);
    Text2[2]->setText(h.hopFre);
    Combo2[0]->SetListIndex(h.preSendDelay);
    Combo2[1]->SetListIndex(h.pttIdMode.index);
    keptPttIdMode_ = h.pttIdMode.kept;
    Combo2[2]->SetListIndex(h.decodeResponse.index);
    keptDecodeResponse_ = h.decodeResponse.kept;
    Combo2[3]->SetListIndex(h.autoResetTime);
    Check1->SetValue(h.sideTone);
    // With the flag set, Combo1_Click returns without saving or showing anything, which is why
    // ShowMSKEntry is called directly afterwards.
    showingEntry_ = true;
    Combo1[0]->SetListIndex(curEntry_);
    showingEntry_ = false;
    ShowMSKEntry();
}

void FrmMSK::ShowMSKEntry() {
    // Keeps the selection of the call type below from being taken for a user's pick, which would
    // clear keptCallType_.
    showingEntry_ = true;
    const MSKEntryShown e = ::ShowMSKEntry(EditMSKData.EntryList[static_cast<std::size_t>(curEntry_)]);
    Frame1->setTitle(GetLangText(7510) + " " + QString::number(curEntry_));
    Check2->SetValue(e.valid);
    // The ID boxes follow the call type still shown, then the entry's own when it differs.
    EnableEntryByValid(Check2->Value());
    Combo1[1]->SetListIndex(e.callType.index);
    // The kept value belongs to the entry on show and is replaced with each one; a value left from
    // the previous entry would otherwise be saved into this one.
    keptCallType_ = e.callType.kept;
    Text1[0]->setText(e.individualId);
    Text1[1]->setText(e.groupId);
    Text1[2]->setText(e.infoCode);
    Text1[3]->setText(e.name);
    showingEntry_ = false;
}

// Switches the call type and all four boxes together, then lets the call type narrow the two ID
// boxes. The order matters, as the loop would undo the narrowing if it came second.
void FrmMSK::EnableEntryByValid(int v) {
    const bool e = v != 0;
    Combo1[1]->setEnabled(e);
    for (VbTextBox* box : Text1) box->setEnabled(e);
    EnableIDByCallType(Combo1[1]->ListIndex(), e);
}

// Returns early for a disabled entry, so that a call type cannot enable an ID box in it. Where
// IDBoxesForCallType has no answer for t, both boxes stay as they are.
void FrmMSK::EnableIDByCallType(int t, bool enabled) {
    if (!enabled) return;
    const auto boxes = IDBoxesForCallType(t);
    if (!boxes) return;
    Text1[0]->setEnabled(boxes->first);
    Text1[1]->setEnabled(boxes->second);
}

void FrmMSK::Combo1_Click(int index) {
    if (index == 1) {
        if (!showingEntry_) keptCallType_.reset();
        EnableIDByCallType(Combo1[1]->ListIndex(), Combo1[1]->isEnabled());
        return;
    }
    // Skips selections made by the code, a repeated choice of the same entry, and an empty
    // selection, whose negative index must not reach EntryList.
    if (showingEntry_ || Combo1[0]->ListIndex() == curEntry_ || Combo1[0]->ListIndex() < 0) return;
    // Saves while curEntry_ still names the old entry. Going from entry 0 to 3, the controls are
    // written to entry 0 before 3 is shown; with the index changed first, the data of entry 0
    // would overwrite entry 3.
    SaveMSKEntry();
    curEntry_ = Combo1[0]->ListIndex();
    ShowMSKEntry();
}

void FrmMSK::SaveMSKEntry() {
    // The values are matched to the fields of MSKEntryShown by position. The last four are all
    // texts, so the compiler would not notice two of them swapped.
    const MSKEntryShown shown{Check2->Value(),  ListPick{Combo1[1]->ListIndex(), keptCallType_},
                              Text1[0]->text(), Text1[1]->text(),
                              Text1[2]->text(), Text1[3]->text()};
    ::SaveMSKEntry(shown, EditMSKData.EntryList[static_cast<std::size_t>(curEntry_)]);
}

// Collects tab 1 into the working copy. The two lists with kept values pass both index and kept
// value, so that a stored value without an item survives if the user never touched the list.
void FrmMSK::SaveMSKHead() {
    MSKHeadShown shown;
    shown.selfId = Text2[0]->text();
    shown.groupId = Text2[1]->text();
    shown.hopFre = Text2[2]->text();
    shown.preSendDelay = Combo2[0]->ListIndex();
    shown.pttIdMode = ListPick{Combo2[1]->ListIndex(), keptPttIdMode_};
    shown.decodeResponse = ListPick{Combo2[2]->ListIndex(), keptDecodeResponse_};
    shown.autoResetTime = Combo2[3]->ListIndex();
    shown.sideTone = Check1->Value();
    ::SaveMSKHead(shown, EditMSKData.Head);
}

void FrmMSK::CommandOK_Click() {
    SaveMSKHead();
    // The shown entry has not been saved yet, since Combo1_Click saves only on a change of entry.
    // Without this call its last edits would be missing from the copy below.
    SaveMSKEntry();
    CurData.MSKData = EditMSKData;
    // Takes no argument, so it has to come after the new settings are in CurData.
    ReCheckCHSignalData();
    accept();
}

void FrmMSK::CommandCancel_Click() { reject(); }
