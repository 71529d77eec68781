/*
 * Builds the DTMF dialog, fills it from the master record and keeps its code boxes in step with
 * the middle character and the own ID while the user edits. Form_Load sets captions and list items
 * first and values second, so each list has its items before an index is selected in it. A new
 * middle character or own ID rewrites the codes in the first kDTMFRewrittenBoxes boxes at once. OK
 * checks the codes, disables the controls and starts OKTimer, whose handler collects ShownValues
 * and hands them to StoreDTMFShown.
 */
#include "signalling/FrmDTMF.h"

#include <chrono>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"
#include "signalling/FrmDTMFCallComposer.h"
#include "signalling/SignallingControls.h"

namespace {

// Layout (twips).
constexpr double kWidth = 9000;
constexpr double kHeight = 7755;
constexpr double kListLeft = 2520;
constexpr double kListWidth = 1440;
constexpr double kRowTop = 240;
constexpr double kRowStep = 390;
constexpr double kCodeLeft = 360;
constexpr double kCodeWidth = 3600;
constexpr double kCodeTop = 4560;  // first label of the PTT-ID, kill and stun boxes
// Each step holds a 240 high label and a 300 high box. The fourth box starts at 4560 + 3 * 630 +
// 240 = 6690 and ends at 6990, just above the buttons at 7140.
constexpr double kCodeStep = 630;
constexpr double kFrameLeft = 4200;
constexpr double kFrameTop = 120;
constexpr double kFrameWidth = 4680;
constexpr double kFrameHeight = 6840;
constexpr double kMemoryLeft = 720;
constexpr double kMemoryTop = 300;
// The sixteenth memory box starts at 300 + 15 * 330 = 5250 and ends at 5550, which leaves room for
// CommandSpecial at 5700.
constexpr double kMemoryStep = 330;
constexpr double kButtonTop = 7140;
constexpr std::chrono::milliseconds kStoreDelay{50};

// Settings rows top to bottom: the list (or the own-ID box, index 4) of each row.
constexpr int kRowControls[] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Row 9, the last list, starts at 240 + 9 * 390 = 3750; the check box takes row 10 at 4140.
double RowTop(int row) { return kRowTop + row * kRowStep; }

}  // namespace

FrmDTMF::FrmDTMF(QWidget* parent) : VbDialog(parent, kWidth, kHeight) {
    setObjectName(QStringLiteral("FrmDTMF"));

    // The lists are all created at row 0 and the loop over kRowControls moves the shown ones.
    // Lists 0, 1 and 3 are not in that table and stay at row 0, where Form_Load hides them.
    for (int i = 0; i < 13; ++i) {
        Label3[i] = MakeLabel(this, QStringLiteral("Label3_%1").arg(i));
        if (i != 4)
            Combo1[i] = MakeList(this, QStringLiteral("Combo1_%1").arg(i), kListLeft, RowTop(0), kListWidth);
    }
    Text3 = MakeTextBox(this, QStringLiteral("Text3"), kListLeft, RowTop(1), kListWidth, 300, kDigits, 3);
    // The row comes from the position in the table, not from the control index: Combo1[8] stands
    // at position 5, so its top is 240 + 5 * 390 = 2190. Row 1 belongs to Text3, which is already
    // in place.
    for (int row = 0; row < 10; ++row) {
        const int i = kRowControls[row];
        if (i != 4) MoveTwips(Combo1[i], kListLeft, RowTop(row), kListWidth, 300);
    }
    Check1 = new VbCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    MoveTwips(Check1, kCodeLeft, RowTop(10), kCodeWidth, 300);

    for (int i = kDTMFPttIdBegin; i < kDTMFCodeBoxes; ++i) {
        const double top = kCodeTop + (i - kDTMFPttIdBegin) * kCodeStep;
        Label1[i] = MakeLabel(this, QStringLiteral("Label1_%1").arg(i));
        MoveTwips(Label1[i], kCodeLeft, top, kCodeWidth, 240);
        // Kill and stun have the two highest indexes, so this one comparison gives both the
        // shorter limit of 14 characters.
        const int max = i >= kDTMFKill ? 14 : 24;
        Text2[i] = MakeTextBox(this, QStringLiteral("Text2_%1").arg(i), kCodeLeft, top + 240, kCodeWidth, 300,
                               kDtmf, max);
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    for (int i = 0; i < 16; ++i) {
        Label1[i] = MakeLabel(Frame1, QStringLiteral("Label1_%1").arg(i));
        Text2[i] = MakeTextBox(Frame1, QStringLiteral("Text2_%1").arg(i), kMemoryLeft,
                               kMemoryTop + i * kMemoryStep, 3720, 300, kDtmf, 24);
    }
    CommandSpecial = MakeCommandButton(Frame1, "CommandSpecial", kMemoryLeft, 5700, 1800, 375);
    Label2 = MakeLabel(Frame1, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    MoveTwips(Label2, 240, 6150, 4200, 600);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    CommandOK = MakeCommandButton(this, "CommandOK", kWidth - 2 * 1215 - 280, kButtonTop, 1215, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", kWidth - 1215 - 120, kButtonTop, 1215, 375);

    OKTimer = new QTimer(this);
    OKTimer->setSingleShot(true);
    OKTimer->setInterval(kStoreDelay);

    // The index stays as it was when the focus moves on to a button, so a click on CommandSpecial
    // still knows which code box was being edited.
    for (int i = 0; i < kDTMFCodeBoxes; ++i)
        connect(Text2[i], &VbTextBox::GotFocus, this, [this, i] { CurDTMFEditID = i; });
    connect(Text3, &VbTextBox::LostFocus, this, &FrmDTMF::Text3_LostFocus);
    connect(Combo1[5], &VbComboBox::Click, this, [this] { Combo1_Click(5); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmDTMF::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmDTMF::CommandCancel_Click);
    connect(CommandSpecial, &QPushButton::clicked, this, &FrmDTMF::CommandSpecial_Click);
    connect(OKTimer, &QTimer::timeout, this, &FrmDTMF::OKTimer_Timer);
    SetTabOrder();
}

// While this body runs the object is still an FrmDTMF, so a virtual call made from Unload reaches
// this class's overrides; from the base class destructor it would not.
FrmDTMF::~FrmDTMF() { Unload(); }

// Chains the controls pairwise with Qt's own setTabOrder, which differs from this method only in
// its first letter. The hidden lists are left out, and Check1 comes last although it stands above
// the code boxes.
void FrmDTMF::SetTabOrder() {
    std::vector<QWidget*> order{Combo1[2], Text3};
    for (int i = 5; i <= 12; ++i) order.push_back(Combo1[i]);
    for (int i = kDTMFPttIdBegin; i < kDTMFCodeBoxes; ++i) order.push_back(Text2[i]);
    for (int i = 0; i < 16; ++i) order.push_back(Text2[i]);
    for (QWidget* w : {static_cast<QWidget*>(CommandSpecial), static_cast<QWidget*>(CommandOK),
                       static_cast<QWidget*>(CommandCancel), static_cast<QWidget*>(Check1)})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmDTMF::Form_Load() {
    // A load starts with no store pending: the timer is stopped and both flags are cleared before
    // anything is shown.
    CurDTMFEditID = 0;
    storing_ = stored_ = false;
    OKTimer->stop();
    // Lists 1 and 3 are hidden but still get items and values, because ShownValues reads them back
    // for the store. List 0 gets neither.
    for (int i : {0, 1, 3}) {
        Label3[i]->hide();
        Combo1[i]->hide();
    }
    InitShowContent();
    ShowDTMFByData();
}

void FrmDTMF::InitShowContent() {
    setWindowTitle(QStringLiteral("DTMF"));
    for (int i = 0; i < 16; ++i) Label1[i]->setText(QStringLiteral("M%1").arg(i + 1));
    Label1[kDTMFPttIdBegin]->setText(OptionText(60302));
    Label1[kDTMFPttIdEnd]->setText(OptionText(60303));
    Label1[kDTMFKill]->setText(OptionText(60069));
    Label1[kDTMFStun]->setText(OptionText(60093));
    for (int i = 0; i < kDTMFCodeBoxes; ++i) SetBuddyCaption(Label1[i], Text2[i]);
    Label3[0]->setText(GetLangText(1710));
    Label3[1]->setText(GetLangText(1740));
    Label3[2]->setText(GetLangText(1741));
    Label3[3]->setText(GetLangText(1743));
    Label3[4]->setText(GetLangText(3002));
    for (int i = 5; i <= 12; ++i) Label3[i]->setText(GetLangText(1604 + (i - 5)));
    Check1->setText(GetLangText(1612));
    Frame1->setTitle(GetLangText(1602));
    Label2->setText(GetLangText(1603));
    CommandSpecial->setText(GetLangText(3003));

    // Emptying the lists first keeps a repeated load from adding the items twice. The null check
    // is for Combo1[4].
    for (VbComboBox* list : Combo1)
        if (list) list->Clear();
    // ShownValues passes on positions, not texts, so the order of the items below is part of how
    // settings are stored; an item inserted in the middle would shift the meaning of those after
    // it.
    const QString off = GetLangText(1755);
    Combo1[1]->AddItem(off);
    Combo1[1]->AddItem(GetLangText(1756));
    const QString ms = GetLangText(1780);
    for (int t : {50, 100, 200, 300, 500}) Combo1[2]->AddItem(QString::number(t) + ms);
    Combo1[3]->AddItem(off);
    for (int n : {1765, 1766, 1767}) Combo1[3]->AddItem(GetLangText(n));
    Combo1[6]->AddItem(off);
    for (const QString& c : DTMFMiddleChars()) {
        Combo1[5]->AddItem(c);
        Combo1[6]->AddItem(c);
    }
    for (int n : {1650, 1651, 1653}) Combo1[7]->AddItem(GetLangText(n));
    // Lists 8 and 10 start at zero, so the index is k: index 25 shows 250 in list 8 and 2.5 in
    // list 10.
    for (int k = 0; k <= 250; ++k) {
        Combo1[8]->AddItem(QString::number(k * 10));
        Combo1[10]->AddItem(FormatNumber(k / 10.0, "0.0"));
    }
    // These two lists have no zero item, so the index is k - 1: index 24 shows 250 here, but 240
    // in list 8.
    for (int k = 1; k <= 250; ++k) {
        Combo1[9]->AddItem(QString::number(k * 10));
        Combo1[11]->AddItem(QString::number(k * 10));
    }
    Combo1[12]->AddItem(off);
    // After the off item at index 0, index n shows n + 4: index 1 is 5 and index 71 is 75.
    for (int k = 5; k <= 75; ++k) Combo1[12]->AddItem(QString::number(k));
    SetOKCancelCaption(this);
    PlaceLabels();
}

// Must run after the captions are set, since it passes each label's current text back to
// SetLabelFor. Labels 16 to 19 are not placed here; they keep the place above their boxes that the
// constructor gave them.
void FrmDTMF::PlaceLabels() {
    for (int i = 1; i <= 12; ++i) {
        QWidget* control = i == 4 ? static_cast<QWidget*>(Text3) : Combo1[i];
        SetLabelFor(Label3[i], control, Label3[i]->text());
    }
    SetLabelFor(Label3[0], Combo1[0], Label3[0]->text());
    for (int i = 0; i < 16; ++i) SetLabelFor(Label1[i], Text2[i], Label1[i]->text());
}

void FrmDTMF::ShowDTMFByData() {
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no argument.
    const DTMFShown s = ::ShowDTMFByData(CurData.SetData.DTMF);
    Combo1[1]->SetListIndex(s.ani);
    Combo1[2]->SetListIndex(s.sendTime);
    Combo1[3]->SetListIndex(s.pttIdMode);
    Text3->setText(s.selfId);
    // Text3_LostFocus looks for codes that end in this ID, so it has to match what Text3 shows
    // from the start.
    selfId_ = s.selfId;
    // The middle character comes before the codes, so its rewrite finds none to change.
    Combo1[5]->SetListIndex(s.separator);
    Combo1[6]->SetListIndex(s.group);
    for (int i = 0; i < kDTMFCodeBoxes; ++i) Text2[i]->setText(s.codes[i]);
    Combo1[7]->SetListIndex(s.decodeResponse);
    Combo1[8]->SetListIndex(s.firstDigitDelay);
    Combo1[9]->SetListIndex(s.preSendDelay);
    Combo1[10]->SetListIndex(s.resetTime);
    Combo1[11]->SetListIndex(s.postSendDelay);
    Combo1[12]->SetListIndex(s.suspendTime);
    Check1->SetValue(s.sideTone);
}

// The counterpart of ShowDTMFByData: a setting added to one must be added to the other, or the
// store gets the default of DTMFShown instead of the user's value.
DTMFShown FrmDTMF::ShownValues() const {
    DTMFShown s;
    s.ani = Combo1[1]->ListIndex();
    s.sendTime = Combo1[2]->ListIndex();
    s.pttIdMode = Combo1[3]->ListIndex();
    s.selfId = Text3->text();
    s.separator = Combo1[5]->ListIndex();
    s.group = Combo1[6]->ListIndex();
    s.decodeResponse = Combo1[7]->ListIndex();
    s.firstDigitDelay = Combo1[8]->ListIndex();
    s.preSendDelay = Combo1[9]->ListIndex();
    s.resetTime = Combo1[10]->ListIndex();
    s.postSendDelay = Combo1[11]->ListIndex();
    s.suspendTime = Combo1[12]->ListIndex();
    s.sideTone = Check1->Value();
    for (int i = 0; i < kDTMFCodeBoxes; ++i) s.codes[i] = Text2[i]->text();
    return s;
}

// Passes each rewritten box's text, the new character and the own ID to RewriteMiddleChar. The
// previous character is not passed, as the list already shows the new one.
void FrmDTMF::Combo1_Click(int index) {
    if (index != 5) return;
    const QString m = Combo1[5]->Text();
    const QString ownId = Text3->text();
    for (int i = 0; i < kDTMFRewrittenBoxes; ++i)
        Text2[i]->setText(RewriteMiddleChar(Text2[i]->text(), m, ownId));
}

// Completes the typed ID first, then moves the codes from the old ID to the new one. With selfId_
// "123" and "456" typed, the boxes are rewritten from 123 to 456.
void FrmDTMF::Text3_LostFocus() {
    const QString ownId = CompleteToThree(Text3->text());
    Text3->setText(ownId);
    const QString m = Combo1[5]->Text();
    for (int i = 0; i < kDTMFRewrittenBoxes; ++i)
        Text2[i]->setText(RewriteOwnID(Text2[i]->text(), m, selfId_, ownId));
    // Only now may the old ID go: updated before the loop, RewriteOwnID would get the same ID
    // twice and could not find the codes to change.
    selfId_ = ownId;
}

void FrmDTMF::CommandSpecial_Click() {
    // Kill and stun lie above kDTMFPttIdEnd, so the button does nothing after one of them had the
    // focus.
    if (storing_ || CurDTMFEditID > kDTMFPttIdEnd) return;
    FrmDTMFSpecial composer(this);
    composer.exec();
}

void FrmDTMF::CommandOK_Click() {
    if (storing_) return;
    const QString kill = CutStrByNull(Text2[kDTMFKill]->text());
    const QString stun = CutStrByNull(Text2[kDTMFStun]->text());
    // Two empty codes are equal too but are let through; only a filled code used for both stops
    // the store. Both are cut at the first null before they are compared.
    if (!kill.isEmpty() && kill == stun) {
        Text2[kDTMFKill]->setFocus();
        MsgBox(GetLangText(3001), vbOKOnly);
        return;
    }
    // From here on the dialog takes no input: the store reads the controls as they are now.
    storing_ = true;
    // Direct children are enough: disabling Frame1 also disables the memory boxes and
    // CommandSpecial inside it. Disabled controls keep their contents, so ShownValues can still
    // read them.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(false);
    OKTimer->start();
}

void FrmDTMF::OKTimer_Timer() {
    OKTimer->stop();
    if (!storing_ || stored_) return;
    // Set before the store, so that a further timeout returns at the check above.
    stored_ = true;
    StoreDTMFShown(ShownValues(), CurData.SetData.DTMF);
    accept();
}

// Goes through Cancel rather than reject, so that the check of storing_ covers the button as well.
void FrmDTMF::CommandCancel_Click() { Cancel(); }

void FrmDTMF::Cancel() {
    if (storing_) return;  // the store is under way and closes the dialog itself
    reject();
}
