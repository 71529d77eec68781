/*
 * Edits which channels belong to which bank. Loading fills the bank list and the working copy;
 * choosing a bank rebuilds both channel lists from that copy, and the two arrow buttons change the
 * copy and the lists together. A list line carries its channel only as text: the number is read
 * back from what GetChannelText wrote.
 */
#include "channels/FrmBank.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "channels/BankMoves.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/VbList.h"

namespace {

// List2 never grows past this through "<<", which does nothing once the bank shows 32 channels.
constexpr int kBankSize = 32;

VbListBox* ListAt(QWidget* parent, double left, double width) {
    auto* l = new VbListBox(parent);
    MoveTwips(l, left, 420, width, 3090);
    return l;
}

QLabel* LabelAt(QWidget* parent, const QString& caption, double left, QWidget* list) {
    auto* l = new QLabel(caption, parent);
    MoveTwips(l, left, 120, 2000, 255);
    SetBuddyCaption(l, list);
    return l;
}

}  // namespace

FrmBank::FrmBank(QWidget* parent) : VbDialog(parent, 6555, 4260) {
    setObjectName("FrmBank");
    setFont(QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(QStringLiteral("Bank Channel"));
    List1 = ListAt(this, 120, 1335);
    List2 = ListAt(this, 1575, 1935);
    List3 = ListAt(this, 4500, 1935);
    Label1[0] = LabelAt(this, QStringLiteral("BanK:"), 120, List1);
    Label1[1] = LabelAt(this, QStringLiteral("Channel In Bank:"), 1575, List2);
    Label1[2] = LabelAt(this, QStringLiteral("Other Channel:"), 4500, List3);
    CommandL = MakeCommandButton(this, "CommandL", 3690, 1350, 675, 375);
    CommandR = MakeCommandButton(this, "CommandR", 3690, 2070, 675, 375);
    CommandOK = MakeCommandButton(this, "CommandOK", 3030, 3720, 1215, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 4470, 3720, 1215, 375);
    CommandL->setAccessibleName(QStringLiteral("Into the bank"));
    CommandR->setAccessibleName(QStringLiteral("Out of the bank"));

    connect(List1, &VbListBox::Click, this, &FrmBank::List1_Click);
    connect(CommandL, &QPushButton::clicked, this, &FrmBank::CommandL_Click);
    connect(CommandR, &QPushButton::clicked, this, &FrmBank::CommandR_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmBank::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmBank::reject);
}

void FrmBank::Form_Load() {
    InitBankList();
    LoadBankEditData();
}

void FrmBank::InitBankList() {
    List1->Clear();
    for (int b = 1; b <= kBankCount; ++b) List1->AddItem(QStringLiteral("Bank %1").arg(b));
    CommandL->setText(QStringLiteral("<<"));
    CommandR->setText(QStringLiteral(">>"));
    SetOKCancelCaption(this);
}

int16_t FrmBank::Bank() const { return static_cast<int16_t>(List1->ListIndex() + 1); }

// Both lists are read afresh from the working copy, so moves made earlier in this session show
// again when the user returns to a bank.
void FrmBank::List1_Click() {
    List2->Clear();
    List3->Clear();
    const int16_t b = Bank();
    for (int16_t n : GetChannelsInBankEdit(b)) List2->AddItem(GetChannelText(n));
    for (int16_t n : GetChannelsOutOfBankEdit(b)) List3->AddItem(GetChannelText(n));
}

// The working copy changes first; when it refuses the move, both lists stay as they are and still
// agree with it.
void FrmBank::CommandL_Click() {
    const int chosen = List3->ListIndex();
    if (chosen < 0 || List2->ListCount() >= kBankSize) return;
    const QString text = List3->List(chosen);
    if (!MoveIntoBankEdit(GetChannelNo(text), Bank())) return;
    List2->AddItem(text);
    List3->RemoveItem(chosen);
}

void FrmBank::CommandR_Click() {
    const int chosen = List2->ListIndex();
    if (chosen < 0) return;
    // The text is taken before RemoveItem, which would shift the line away.
    const QString text = List2->List(chosen);
    MoveOutOfBankEdit(GetChannelNo(text), Bank());
    List3->AddItem(text);
    List2->RemoveItem(chosen);
}

// The copy is saved before accept, so a caller that redraws after closing already sees the new
// banks.
void FrmBank::CommandOK_Click() {
    SaveBankEditData();
    accept();
}
