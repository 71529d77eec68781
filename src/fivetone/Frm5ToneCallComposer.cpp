/*
 * Lays out the composer's controls in the constructor, puts captions, lists and limits into them
 * on load, and on OK has ComposeSpecialCall turn what they show into a code. SpecialCallTarget
 * steers both ends: Form_Load reads it to adapt the dialog and CommandOK_Click to choose the
 * destination, so it must be set before loading and stay unchanged while the dialog is open. The
 * result goes straight into EditSetData and the owner's grid, or into one of the owner's text
 * boxes. closing_ keeps the ID check quiet while the dialog goes away.
 */
#include "fivetone/Frm5ToneCallComposer.h"

#include <QApplication>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Tone5Codes.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"

namespace {

constexpr double kLabelGap = 100;

}  // namespace

FrmSpecial::FrmSpecial(Frm5Tone* owner) : VbDialog(owner, 7095, 3255), owner_(owner) {
    setFont(QFont(QStringLiteral("Arial"), 9));
    Frame1 = new QGroupBox(this);
    MoveTwips(Frame1, 0, 120, 6975, 1815);
    for (std::size_t i = 0; i < 2; ++i) {
        Combo1[i] = new VbComboBox(Frame1);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Label1[i] = new QLabel(Frame1);
    }
    MoveTwipsFitted(Combo1[0], 3480, 240, 1095);
    MoveTwipsFitted(Combo1[1], 3480, 720, 3375);
    CommandOK = MakeCommandButton(Frame1, "CommandOK", 3480, 1320, 975, 375);
    CommandCancel = MakeCommandButton(Frame1, "CommandCancel", 4560, 1320, 975, 375);

    Frame2 = new QGroupBox(this);
    MoveTwips(Frame2, 0, 2040, 6975, 1095);
    Frame4 = new QGroupBox(this);
    // Frame4 takes exactly the place of Frame2, so at most one of the two may be visible;
    // Combo1_Click sees to that.
    MoveTwips(Frame4, 0, 2040, 6975, 1095);
    for (std::size_t i = 0; i < 2; ++i) {
        // Index 0 is the message's called ID and index 1 the ANI code's; the handlers and
        // CalledIdComplete rely on the same numbering.
        QGroupBox* frame = i == 0 ? Frame2 : Frame4;
        Text1[i] = new VbTextBox(frame);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->SetKeyRule(kDigitsAndA);
        Text1[i]->SetMaxLength(5);
        Text1[i]->setText(QStringLiteral("12345"));
        MoveTwipsFitted(Text1[i], 1800, 360, 735, 270);
        Label2[i] = new QLabel(frame);
    }
    Text2 = new VbTextBox(Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->SetKeyRule(kUpperAlnum);
    Text2->SetMaxLength(kEntryMessageMax);
    MoveTwipsFitted(Text2, 4200, 360, 1815, 270);
    Label3 = new QLabel(Frame2);
    Combo3 = new VbComboBox(Frame4);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    MoveTwipsFitted(Combo3, 5160, 360, 1575);
    Label5 = new QLabel(Frame4);

    const std::array<QWidget*, 8> order{Combo1[0], Combo1[1], CommandCancel, CommandOK,
                                        Text2,     Text1[0],  Text1[1],      Combo3};
    // The pairs are linked front to back, as Qt needs for a chain: each call starts from the
    // widget the call before has just placed.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);

    connect(Combo1[1], &VbComboBox::Click, this, [this] { Combo1_Click(1); });
    for (int i = 0; i < 2; ++i)
        connect(Text1[static_cast<std::size_t>(i)], &VbTextBox::LostFocus, this,
                [this, i] { Text1_LostFocus(i); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmSpecial::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmSpecial::CommandCancel_Click);
}

FrmSpecial::~FrmSpecial() { Unload(); }

void FrmSpecial::Form_Load() {
    // OK and Cancel leave the flag set, so a dialog loaded again would otherwise skip the length
    // check when an ID box is left.
    closing_ = false;
    setWindowTitle(GetOptionText(60062));
    Label1[0]->setText(GetOptionText(60063));
    PlaceBuddyCaption(Label1[0], Combo1[0], kLabelGap);
    Label1[1]->setText(GetOptionText(60064));
    PlaceBuddyCaption(Label1[1], Combo1[1], kLabelGap);
    const QString message = GetOptionText(60073);
    Combo1[1]->Clear();
    // The order of these items must match the values of SpecialCallType, because CommandOK_Click
    // casts the list position to that type.
    for (const QString& s : {message, QStringLiteral("ANI"), QStringLiteral("PTTID")}) Combo1[1]->AddItem(s);
    Frame2->setTitle(message);
    CommandOK->setText(GetOptionText(60024));
    CommandCancel->setText(GetOptionText(60025));
    for (std::size_t i = 0; i < 2; ++i) {
        Label2[i]->setText(GetOptionText(60076));
        PlaceBuddyCaption(Label2[i], Text1[i], kLabelGap);
    }
    Label5->setText(GetOptionText(60313));
    PlaceBuddyCaption(Label5, Combo3, kLabelGap);
    Label3->setText(GetOptionText(60077));
    PlaceBuddyCaption(Label3, Text2, kLabelGap);
    // For a PTT-ID target the entry list has no meaning; it is still filled below, but
    // CommandOK_Click uses its position only for an encode entry.
    if (SpecialCallTarget == 1 || SpecialCallTarget == 2) {
        // The label keeps its place and grows to the right over the hidden entry list.
        Label1[0]->setText(GetOptionText(SpecialCallTarget == 1 ? 60302 : 60303));
        Label1[0]->adjustSize();
        SetBuddyCaption(Label1[0], Combo1[0]);
        Combo1[0]->hide();
        Text2->SetMaxLength(kPttIdMessageMax);  // a longer message does not fit the code box
    }
    Combo3->Clear();
    // Position 0 stands for no separator; CommandOK_Click takes the text of an item only from
    // position 1 on.
    Combo3->AddItem(GetOptionText(60318));
    for (const char* s : {"A", "B", "C", "D", "E", "F"}) Combo3->AddItem(QLatin1String(s));
    InitNumberList();
    // Must follow the filling of Combo3, since it also selects the stored separator in that list.
    HideSpecialFrames();
    Combo1[1]->SetListIndex(0);
}

// Entries are numbered from 0 while their grid rows start at 1, so current row 5 preselects entry
// 4. A row below 1 falls back to entry 0.
void FrmSpecial::InitNumberList() {
    VbComboBox* entries = Combo1[0];
    entries->Clear();
    for (int n = 0; n < kEncodeEntries; ++n) entries->AddItem(QString::number(n));
    const int r = owner_->MSHFlexGrid1->Row();
    entries->SetListIndex(r < 1 ? 0 : r - 1);
}

void FrmSpecial::HideSpecialFrames() {
    Frame2->hide();
    Frame4->hide();
    // The separator is stored as a number and listed as a hexadecimal digit: 11 becomes "B". The
    // cast gives a value from 0 to 65535 even if the stored one is negative.
    const auto stored = static_cast<uint16_t>(EditSetData.Tone5.AniSeparator);
    SetComboTextByList(*Combo3, QString::number(stored, 16).toUpper());
}

// Only the type list matters here. Hiding both frames first also sets the separator list from the
// working copy again, so a choice not yet confirmed by OK does not survive a change of type. PTTID
// shows neither frame because its code needs no called ID.
void FrmSpecial::Combo1_Click(int index) {
    if (index != 1) return;
    HideSpecialFrames();
    switch (Combo1[1]->ListIndex()) {
        case 0:
            Frame2->show();
            break;
        case 1:
            Frame4->setTitle(Combo1[1]->Text());
            Frame4->show();
            break;
        default:
            break;
    }
}

void FrmSpecial::Text1_LostFocus(int index) {
    // Losing the focus to the Cancel button, or because the dialog is closing, must not bring up a
    // message about an ID that is being dropped.
    if (closing_ || QApplication::focusWidget() == CommandCancel) return;
    // This only warns and leaves the focus where it went; CommandOK_Click checks the length again
    // and refuses.
    if (Text1[static_cast<std::size_t>(index)]->text().size() < 5) MsgBox(IdLengthMessage());
}

bool FrmSpecial::CalledIdComplete(int index) {
    if (Text1[static_cast<std::size_t>(index)]->text().size() >= 5) return true;
    MsgBox(IdLengthMessage());
    return false;
}

// Every check comes before the first write, so a refusal leaves the working copy and the owner's
// controls untouched and the dialog open.
void FrmSpecial::CommandOK_Click() {
    const int entry = Combo1[0]->ListIndex();
    const int type = Combo1[1]->ListIndex();
    if (type < 0) return;
    const auto kind = static_cast<SpecialCallType>(type);
    if (kind == SpecialCallType::Message && !CalledIdComplete(0)) return;
    if (kind == SpecialCallType::Ani && !CalledIdComplete(1)) return;
    const QString separator = Combo3->ListIndex() > 0 ? Combo3->Text() : QString();
    // A PTT-ID code also passes the message's called ID here, but ComposeSpecialCall puts no
    // called ID into such a code.
    const QString calledId = Text1[kind == SpecialCallType::Ani ? 1 : 0]->text();
    const auto call = ComposeSpecialCall(kind, SpecialCallTarget, calledId, separator, Text2->text(),
                                         owner_->Text2->text());
    if (!call) return;
    const bool toEntry = SpecialCallTarget == kTargetEncodeEntry;
    if (toEntry && (entry < 0 || entry >= kEncodeEntries)) return;

    // Stored for every type of call, not just ANI: "C" becomes 12, no separator 0.
    EditSetData.Tone5.AniSeparator =
        static_cast<int16_t>(separator.isEmpty() ? 0 : separator.toInt(nullptr, 16));
    if (toEntry) {
        Tone5Code& code = EditSetData.Tone5.CodeList[static_cast<std::size_t>(entry)];
        // Entry 0 belongs to grid row 1, so the row is the entry plus one; column 2 shows the code
        // and column 1 its kind.
        owner_->MSHFlexGrid1->SetTextMatrix(entry + 1, 2, call->gridCode);
        SetFixedText(code.Code, call->storedCode);
        // The composer has cut the code to 40 characters, so its length fits the byte.
        code.CodeLen = static_cast<uint8_t>(call->storedCode.size());
        code.EmptyFlag = 0;
        owner_->MSHFlexGrid1->SetTextMatrix(entry + 1, 1, call->gridKind);
    } else {
        // Only the box's text changes here; the PTT-ID fields of the working copy are not written
        // by this dialog.
        owner_->Text4[SpecialCallTarget == 1 ? 0 : 1]->setText(call->storedCode);
    }
    // Set before accept, because closing can take the focus from an ID box and run
    // Text1_LostFocus.
    closing_ = true;
    accept();
}

void FrmSpecial::CommandCancel_Click() {
    closing_ = true;
    reject();
}

// Takes the button's path so that closing_ is set here as well.
void FrmSpecial::Cancel() { CommandCancel_Click(); }
