/*
 * Shows the model's channel fields as widgets and feeds the user's edits back into it, keeping
 * almost no state of its own. The constructor builds the controls, chains their tab order and
 * connects their signals; loading then sets the captions, has model_ read channel CurCHNo and
 * paints the result. From then on an edit runs in a loop: a signal writes into model_, the model
 * applies its rules, and Sync copies the whole model back onto the screen. The flag syncing_
 * breaks that loop, because Sync itself makes the widgets emit the same signals. OK leaves the
 * decision to close to the model.
 */
#include "channels/FrmCHEdit.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/DialogControls.h"
#include "platform/ModRidTextMenu.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

namespace {

constexpr double kLeft = 2160;       // the controls of the left column
constexpr double kListWidth = 1455;  // most lists and the frequency boxes
constexpr double kTypeWidth = 1395;  // the lists with a tone or code list beside them
constexpr double kWideWidth = 1935;  // the PTT-ID, busy-lock and squelch-level lists
// The type lists end at 2160 + 1395 = 3555, which leaves 45 twips before this edge. Widening
// kTypeWidth means moving this too, or the lists overlap.
constexpr double kBeside = 3600;     // the tone and code lists beside the type lists
constexpr double kBesideWidth = 1095;
constexpr double kHidden = 6300;  // controls the design keeps below the client area
constexpr double kBoxHeight = 285;
constexpr double kListHeight = 315;
constexpr double kCheckHeight = 255;
constexpr double kLabelGap = 100;

// Control rows of the left column: Combo1 index and top.
struct Row {
    int index;
    double top;
    double width;
};
// Indices absent from this table (3, 6, 11, 12 and 14) stay where CreateControls first parks them,
// below the client area. Adding a row here is what brings such a list into the column.
constexpr Row kRows[] = {
    {0, 1440, kListWidth},  {1, 1800, kListWidth}, {2, 2160, kListWidth},  {5, 2520, kTypeWidth},
    {10, 2880, kTypeWidth}, {4, 3240, kTypeWidth}, {16, 3600, kListWidth}, {9, 3960, 2895},
    {7, 4320, kWideWidth},  {8, 4680, kWideWidth}, {13, 5040, kWideWidth}, {15, 5400, kWideWidth},
};

VbTextBox* Box(QWidget* parent, double left, double top, double width, int maxLength, const KeyRule& rule) {
    auto* b = new VbTextBox(parent);
    MoveTwips(b, left, top, width, kBoxHeight);
    b->SetMaxLength(maxLength);
    b->SetKeyRule(rule);
    return b;
}

VbComboBox* List(QWidget* parent, double left, double top, double width) {
    auto* c = new VbComboBox(parent);
    MoveTwips(c, left, top, width, kListHeight);
    return c;
}

VbCheckBox* Check(QWidget* parent, double left, double top, double width) {
    auto* c = new VbCheckBox(parent);
    MoveTwips(c, left, top, width, kCheckHeight);
    return c;
}

// Copies one list of the model onto its widget. The items are compared first and refilled only
// when they differ, since Sync runs after every accepted change and a refill would otherwise
// happen each time.
void SyncList(VbComboBox* w, const CHList& l) {
    bool same = w->count() == l.items.size();
    for (int i = 0; same && i < l.items.size(); ++i) same = w->itemText(i) == l.items[i];
    if (!same) {
        w->Clear();
        w->AddItems(l.items);
    }
    // The index is set after the items, because clearing and refilling the list would lose a
    // selection made earlier.
    w->SetListIndex(l.index);
    w->setHidden(!l.visible);
    w->setEnabled(l.enabled);
}

void SyncText(VbTextBox* w, const CHText& t) {
    // Typing a character reaches this line through Change and Sync, so a box that already holds
    // the model's text is left alone. Rewriting it would disturb the box under the user's cursor.
    if (w->text() != t.text) w->setText(t.text);
    w->setHidden(!t.visible);
    w->setEnabled(t.enabled);
}

void SyncCheck(VbCheckBox* w, const CHCheck& c) {
    w->SetValue(c.value);
    w->setHidden(!c.visible);
    w->setEnabled(c.enabled);
}

}  // namespace

FrmCHEdit::FrmCHEdit(QWidget* parent) : VbDialog(parent, 8835, 5880) {
    setObjectName("FrmCHEdit");
    setFont(QFont(QStringLiteral("Arial"), 9));
    CreateControls();
    SetTabOrder();
    Wire();
}

FrmCHEdit::~FrmCHEdit() = default;

void FrmCHEdit::CreateControls() {
    Text1[0] = Box(this, kLeft, 240, kListWidth, 9, kFrequency);
    Text1[10] = Box(this, kLeft, 600, kListWidth, 9, kFrequency);
    Text1[1] = Box(this, kLeft, kHidden, kListWidth, 9, kFrequency);
    // The name boxes stand 240 twips apart but are 255 wide, so neighbours share a border: box 2
    // starts at 2160, box 3 at 2400, box 7 at 3360.
    for (int k = 2; k <= 9; ++k) Text1[k] = Box(this, kLeft + 240 * (k - 2), 1080, 255, 1, kNameText);
    // Only the top changes here. QWidget::move takes pixels, unlike MoveTwips, hence the
    // conversion of kHidden.
    for (int k = 8; k <= 9; ++k) Text1[k]->move(Text1[k]->x(), TwipsToPixels(kHidden));

    // All seventeen lists start at 6300 + 360 = 6660, below the client height of 5880, and the
    // next loop moves up those that kRows names. The order matters: the rows must be applied last.
    for (int i = 0; i < 17; ++i) Combo1[i] = List(this, kLeft, kHidden + 360, kListWidth);
    for (const Row& r : kRows) MoveTwips(Combo1[r.index], kLeft, r.top, r.width, kListHeight);
    Combo2 = List(this, kLeft, kHidden + 360, kListWidth);
    for (int k = 0; k < 4; ++k) {
        // Lists 0 and 2 share the spot beside Combo1[5], lists 1 and 3 the one beside Combo1[10],
        // and the four Combo4 lists all lie beside Combo1[4]. The visible flags in the model
        // decide which of the stacked lists is seen.
        Combo3[k] = List(this, kBeside, k % 2 == 0 ? 2520 : 2880, kBesideWidth);
        Combo4[k] = List(this, kBeside, 3240, kBesideWidth);
    }
    Check2[0] = Check(this, 4800, 2550, 1335);
    Check2[1] = Check(this, 4800, 2910, 1335);

    // The labels get no position here; ChangShowByLanguage places them beside their controls once
    // their captions are known.
    for (QLabel*& l : Label1) l = new QLabel(this);
    for (QLabel*& l : Label2) l = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("PTTID Code"), this);
    Label4 = new QLabel(this);
    MoveTwips(Label4, 5760, 3960, 1455, 225);
    Text3 = Box(this, 5760, 4200, 975, 5, kFrequency);
    Text2 = Box(this, kLeft + 1560, kHidden, 975, 5, kDigits);

    Check1 = Check(this, 5040, 240, 2160);
    Check6 = Check(this, 5040, 600, 2160);
    Frame1 = new QGroupBox(this);
    MoveTwips(Frame1, 4920, 840, 2280, 780);
    // These two are children of Frame1, so their coordinates count from the frame's corner and not
    // from the dialog's.
    Check4[0] = Check(Frame1, 120, 150, 2040);
    Check4[1] = Check(Frame1, 120, 450, 2040);
    Check3 = Check(this, 4800, kHidden, 1335);
    Check3->setText(QStringLiteral("PTT ID"));
    Check5 = Check(this, 4800, kHidden + 360, 1335);
    Check7 = Check(this, 4800, kHidden + 720, 1335);
    Check7->setText(QStringLiteral("PTTID Decode"));

    ListBank = new VbListBox(this);
    MoveTwips(ListBank, 7320, 120, 1335, 2355);
    ListBank->SetCheckStyle(true);
    for (int b = 1; b <= kBankCount; ++b) ListBank->AddItem(QStringLiteral("Bank %1").arg(b));
    // As high as the nine items need in the dialog's font, which may have taller rows than the
    // design's (a CJK font in place of Arial).
    ListBank->SetVisibleRows(kBankCount);

    CommandOK = MakeCommandButton(this, "CommandOK", 4680, 4680, 1215, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 6120, 4680, 1215, 375);

    // What the design never shows.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[1], Label2[3], Label2[6], Label2[11], Label2[12],
                                                      Label2[14], Label3, Text1[8], Text1[9]})
        w->hide();
}

void FrmCHEdit::SetTabOrder() {
    // The name boxes must follow one another here, because typing a name moves on with
    // focusNextChild, which walks this chain. Hidden or disabled controls may stay in it, as Qt
    // passes over them.
    std::vector<QWidget*> order{Text1[0], Text1[10]};
    for (int k = 2; k <= 9; ++k) order.push_back(Text1[k]);
    for (QWidget* w : std::initializer_list<QWidget*>{
             Combo1[0], Combo1[1],  Combo1[2],     Combo2,     Text1[1],  Combo1[5], Combo3[0],  Combo3[2],
             Check2[0], Combo1[10], Combo3[1],     Combo3[3],  Check2[1], Combo1[4], Combo4[0],  Combo1[9],
             Combo1[7], Combo1[8],  Combo1[6],     Check1,     Check5,    Check6,    Check4[0],  Check4[1],
             Text3,     CommandOK,  CommandCancel, Combo4[1],  Combo4[2], Check3,    Combo1[12], Check7,
             Text2,     Combo1[11], Combo1[13],    Combo1[14], Combo4[3], ListBank,  Combo1[15], Combo1[16]})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmCHEdit::Wire() {
    // Every change goes to the model, whose rules may change other controls; then the screen
    // follows the model. Changes made by Sync itself are not changes of the user.
    const auto changed = [this](auto&& apply) {
        // Sync sets widget values and so fires these same handlers. Without this return a
        // half-copied screen would be written back into the model and Sync would call itself.
        if (syncing_) return;
        apply();
        Sync();
    };
    // The handlers hold changed by value, since the local lambda is gone once Wire returns. Combo1
    // goes through SelectCombo1 with its index, while the other lists just record the selection.
    for (int i = 0; i < 17; ++i)
        connect(Combo1[i], &VbComboBox::Click, this,
                [this, i, changed] { changed([&] { model_.SelectCombo1(i, Combo1[i]->ListIndex()); }); });
    connect(Combo2, &VbComboBox::Click, this,
            [this, changed] { changed([&] { CHEditModel::Select(model_.Combo2, Combo2->ListIndex()); }); });
    for (int k = 0; k < 4; ++k) {
        connect(Combo3[k], &VbComboBox::Click, this, [this, k, changed] {
            changed([&] { CHEditModel::Select(model_.Combo3[k], Combo3[k]->ListIndex()); });
        });
        connect(Combo4[k], &VbComboBox::Click, this, [this, k, changed] {
            changed([&] { CHEditModel::Select(model_.Combo4[k], Combo4[k]->ListIndex()); });
        });
    }
    for (int k = 0; k < 11; ++k)
        connect(Text1[k], &VbTextBox::Change, this, [this, k, changed] {
            changed([&] {
                // The first box goes through SetRxText so that the model can react to the new
                // text; the others only store what was typed.
                if (k == 0)
                    model_.SetRxText(Text1[0]->text());
                else
                    model_.Text1[k].text = Text1[k]->text();
            });
        });
    connect(Text2, &VbTextBox::Change, this,
            [this, changed] { changed([&] { model_.Text2.text = Text2->text(); }); });
    connect(Text3, &VbTextBox::Change, this,
            [this, changed] { changed([&] { model_.Text3.text = Text3->text(); }); });
    connect(Text3, &VbTextBox::LostFocus, this,
            [this, changed] { changed([&] { model_.Text3_LostFocus(); }); });
    // The pointers lead into model_, a member that lives as long as the dialog, so the handlers
    // can keep them. Check4 is wired separately because its changes go through SetCheck4.
    const std::pair<VbCheckBox*, CHCheck*> checks[] = {
        {Check1, &model_.Check1}, {Check2[0], &model_.Check2[0]}, {Check2[1], &model_.Check2[1]},
        {Check3, &model_.Check3}, {Check5, &model_.Check5},       {Check6, &model_.Check6},
        {Check7, &model_.Check7}};
    for (const auto& [box, state] : checks)
        connect(box, &VbCheckBox::Click, this, [box, state, changed] {
            changed([&] { state->value = static_cast<int16_t>(box->Value()); });
        });
    for (int k = 0; k < 2; ++k)
        connect(Check4[k], &VbCheckBox::Click, this, [this, k, changed] {
            changed([&] { model_.SetCheck4(k, static_cast<int16_t>(Check4[k]->Value())); });
        });
    connect(ListBank, &VbListBox::ItemCheck, this,
            [this, changed](int i) { changed([&] { model_.SetBankTick(i, ListBank->Selected(i)); }); });

    // A name is typed box by box: a character taken moves on to the next box.
    for (int k = 2; k <= 9; ++k)
        Text1[k]->OnKeyPress = [this, k](int& keyAscii) {
            // Control codes such as backspace (8) and characters beyond ASCII go on to the box's
            // ordinary handling and do not move the focus.
            if (keyAscii < 32 || keyAscii > 126) return;
            // The character replaces what the box holds: typing B over A gives B, although the box
            // takes just one character and is already full.
            Text1[k]->setText(QString(QChar(keyAscii)));
            // Zero marks the key as used, as in a Visual Basic KeyPress handler; otherwise the
            // character would be entered a second time.
            keyAscii = 0;
            focusNextChild();
        };

    connect(CommandOK, &QPushButton::clicked, this, &FrmCHEdit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmCHEdit::reject);
}

int FrmCHEdit::exec() {
    // Loading comes first because Form_Load is where model_ reads CurCHNo; before that HasChannel
    // has nothing current to answer from.
    Load();
    if (!model_.HasChannel()) {
        Unload();
        return Rejected;
    }
    return VbDialog::exec();
}

// Guards the ways of showing the dialog that do not start in exec: with no channel loaded the
// request to show is dropped. Hiding passes straight through without loading anything.
void FrmCHEdit::setVisible(bool visible) {
    if (visible) {
        Load();
        if (!model_.HasChannel()) return;
    }
    VbDialog::setVisible(visible);
}

void FrmCHEdit::Form_Load() {
    RidTextMenu(Text1[0]);
    RidTextMenu(Text1[1]);
    RidTextMenu(Text1[2]);
    ChangShowByLanguage();
    // The model is loaded after the captions and before Sync, which would otherwise paint the
    // values of the previous channel or an empty model.
    model_.Load(CurCHNo);
    Sync();
}

// Undoes the menu changes of Form_Load, so both must name the same three boxes.
void FrmCHEdit::Form_Unload() {
    RestoreTextMenu(Text1[0]);
    RestoreTextMenu(Text1[1]);
    RestoreTextMenu(Text1[2]);
}

void FrmCHEdit::ChangShowByLanguage() {
    setWindowTitle(GetLangText(1300));
    for (int k = 0; k <= 2; ++k) Label1[k]->setText(GetLangText(1101 + k));
    Label1[3]->setText(GetLangText(1140));
    // Entry k is the control that Label1[k] describes; the order must match the captions set
    // above, so Label1[1] belongs to Combo2 and Label1[3] to Text1[10].
    QWidget* const labelled[] = {Text1[0], Combo2, Text1[2], Text1[10]};
    for (int k = 0; k < 4; ++k) {
        PlaceCaptionLeftOf(Label1[k], labelled[k], kLabelGap);
        SetBuddyCaption(Label1[k], labelled[k]);
    }
    const QString tone = GetLangText(1107) + QLatin1Char(' ');
    // The number is the index shared by Label2 and Combo1, not a position in this table. Indices
    // 11 and 14 have no caption, and their labels are hidden when the controls are created.
    const std::pair<int, QString> captions[] = {
        {0, GetLangText(1104)},  {1, GetLangText(1106)},         {2, GetLangText(1109)},
        {3, GetLangText(1114)},  {4, GetLangText(1110)},         {5, tone + GetLangText(1112)},
        {6, GetLangText(1742)},  {7, GetLangText(1743)},         {8, GetLangText(1744)},
        {9, GetLangText(1745)},  {10, tone + GetLangText(1113)}, {12, GetLangText(1116)},
        {13, GetLangText(1720)}, {15, GetLangText(1119)},        {16, GetLangText(1150)},
    };
    for (const auto& [k, text] : captions) {
        Label2[k]->setText(text);
        PlaceCaptionLeftOf(Label2[k], Combo1[k], kLabelGap);
        SetBuddyCaption(Label2[k], Combo1[k]);
    }
    Label4->setText(GetLangText(4030));
    SetBuddyCaption(Label4, Text3);
    Check1->setText(GetLangText(1105));
    for (VbCheckBox* c : Check2) c->setText(GetLangText(1301));
    Check4[0]->setText(GetLangText(1207));
    Check4[1]->setText(GetLangText(1114));
    Check5->setText(GetLangText(1746));
    Check6->setText(GetLangText(1111));
    SetOKCancelCaption(this);
}

void FrmCHEdit::InitComboList() {
    model_.InitComboList();
    Sync();
}

void FrmCHEdit::LoadEditData() {
    model_.LoadEditData();
    Sync();
}

void FrmCHEdit::ShowEditData() {
    model_.ShowEditData();
    Sync();
}

// rID is handed on by reference, so a value the model writes to it reaches the caller.
void FrmCHEdit::ModifyUFreData(int16_t& rID) {
    model_.ModifyUFreData(rID);
    Sync();
}

void FrmCHEdit::AddNewUFreData(int16_t& rID) {
    model_.AddNewUFreData(rID);
    Sync();
}

// Copies the whole model, not just the field that changed, because a rule may have altered any
// other control. Call it after each change made to model_ from this class.
void FrmCHEdit::Sync() {
    syncing_ = true;
    for (int i = 0; i < 17; ++i) SyncList(Combo1[i], model_.Combo1[i]);
    SyncList(Combo2, model_.Combo2);
    for (int k = 0; k < 4; ++k) {
        SyncList(Combo3[k], model_.Combo3[k]);
        SyncList(Combo4[k], model_.Combo4[k]);
    }
    for (int k = 0; k < 11; ++k) SyncText(Text1[k], model_.Text1[k]);
    SyncText(Text2, model_.Text2);
    SyncText(Text3, model_.Text3);
    SyncCheck(Check1, model_.Check1);
    SyncCheck(Check3, model_.Check3);
    SyncCheck(Check5, model_.Check5);
    SyncCheck(Check6, model_.Check6);
    SyncCheck(Check7, model_.Check7);
    for (int k = 0; k < 2; ++k) {
        SyncCheck(Check2[k], model_.Check2[k]);
        SyncCheck(Check4[k], model_.Check4[k]);
    }
    for (int b = 0; b < kBankCount; ++b) ListBank->SetSelected(b, model_.ListBank.ticks[b] != 0);
    ListBank->setHidden(!model_.ListBank.visible);
    ListBank->setEnabled(model_.ListBank.enabled);
    // The caption of the name follows the visibility of the first name box; the other captions are
    // not touched here.
    Label1[2]->setHidden(!model_.Text1[2].visible);
    syncing_ = false;
}

void FrmCHEdit::CommandOK_Click() {
    const CHEditOutcome outcome = model_.CommandOK_Click();
    // Runs before the outcome is looked at, so whatever the model corrected is on screen even when
    // the dialog stays open.
    Sync();
    if (outcome == CHEditOutcome::StayOpen) {
        Text1[0]->setFocus();
        return;
    }
    accept();
}
