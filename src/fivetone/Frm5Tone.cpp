/*
 * Runs the dialog in which the five-tone settings are edited on a working copy. Form_Load copies
 * CurData into EditSetData and decodeTime_, ShowForm puts them into the controls, ReadForm
 * collects them again, and CommandOK_Click checks and commits the result. The encode grid is
 * edited through four floating editors; CurTone5Row and CurTone5Col name the cell they belong to,
 * and SaveGridCell has to run before that pair changes. The decode entries share one set of
 * controls in the same way, with CurInfoCodeID naming the entry on show.
 */
#include "fivetone/Frm5Tone.h"

#include <QApplication>
#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5ToneCallComposer.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/Tone5Codes.h"
#include "fivetone/Tone5Decode.h"
#include "fivetone/ToneStandards.h"
#include "platform/DialogControls.h"
#include "platform/ModRidTextMenu.h"
#include "platform/MsgBox.h"

namespace {

// Free space, in twips, between a caption and the field it belongs to.
constexpr double kLabelGap = 100;
constexpr double kTextHeight = 285;

// Replaces the items instead of adding to them, so the lists can be filled again on a later
// Form_Load without doubling their contents.
void Fill(VbComboBox* list, const QStringList& items) {
    list->Clear();
    for (const QString& s : items) list->AddItem(s);
}

}  // namespace

Frm5Tone::Frm5Tone(QWidget* parent) : VbDialog(parent, 13725, 9570) {
    setFont(QFont(QStringLiteral("Arial"), 9));
    BuildControls();
    WireEvents();
}

// Unload is called here because virtual calls made from a base class destructor no longer reach
// this class's overrides.
Frm5Tone::~Frm5Tone() { Unload(); }

// Creates and places the controls without captions, which SetCaptions supplies at load time. Each
// control gets a Qt parent that deletes it, so the member pointers own nothing.
void Frm5Tone::BuildControls() {
    const auto list = [](QWidget* parent, const QString& name) {
        auto* c = new VbComboBox(parent);
        c->setObjectName(name);
        return c;
    };
    const auto box = [](QWidget* parent, const QString& name, const KeyRule& rule, int maxLength) {
        auto* t = new VbTextBox(parent);
        t->setObjectName(name);
        t->SetKeyRule(rule);
        t->SetMaxLength(maxLength);
        return t;
    };

    // Settings column.
    Text2 = box(this, QStringLiteral("Text2"), kDigits, 5);
    MoveTwipsFitted(Text2, 2760, 120, 1695, kTextHeight);
    for (int i = 0; i <= kLastTone5List; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // Label1[0] is the caption of Text2, so no Combo1[0] is created. Loops over the lists must
        // therefore start above 0.
        if (i == 0) continue;
        Combo1[i] = list(this, QStringLiteral("Combo1_%1").arg(i));
    }
    // List 10 stands above list 9 on screen. The positions below and the tab order both use this
    // array, so the two stay in step. Row k lies at 480 + 360 * k: list 10 has k = 8 and lands at
    // 3360, list 9 has k = 9 and lands at 3720.
    const std::array<int, 10> column{1, 2, 3, 4, 5, 6, 7, 8, 10, 9};  // top to bottom
    for (std::size_t k = 0; k < column.size(); ++k) {
        const int i = column[k];
        MoveTwipsFitted(Combo1[i], 2760, 480 + 360.0 * static_cast<double>(k), i == 2 ? 2295 : 1695);
    }
    // These two lists stand outside the column but level with it: 3000 is the row of list 8 (k =
    // 7) and 3360 that of list 10 (k = 8).
    MoveTwipsFitted(Combo1[kListDecodeTime], 7200, 3000, 1695);
    MoveTwipsFitted(Combo1[kListFirstCodeDelay], 7200, 3360, 1695);
    Check1 = new VbCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    MoveTwips(Check1, 5400, 3840, 2655, 225);

    // Decode entries.
    Frame2 = new QGroupBox(this);
    MoveTwips(Frame2, 5400, 0, 5175, 2895);
    Label3 = new QLabel(Frame2);
    Combo6 = list(Frame2, "Combo6");
    MoveTwipsFitted(Combo6, 2040, 360, 1695);
    // The items count from 1 while list indexes count from 0, so the entry number is ListIndex() +
    // 1 wherever this list is read.
    for (int n = 1; n <= kDecodeEntries; ++n) Combo6->AddItem(QString::number(n));
    Frame3 = new QGroupBox(Frame2);
    MoveTwips(Frame3, 120, 840, 4935, 1935);
    for (int i = 0; i < 2; ++i) {
        Combo7[i] = list(Frame3, QStringLiteral("Combo7_%1").arg(i));
        MoveTwipsFitted(Combo7[i], 2400, 360 + 360.0 * i, 2415);
    }
    Text5 = box(Frame3, QStringLiteral("Text5"), kHex, kDecodeCodeMax);
    MoveTwipsFitted(Text5, 2400, 1080, 2415, kTextHeight);
    Text7 = box(Frame3, QStringLiteral("Text7"), kAnyText, 7);
    // The length is taken from the type of the record's Name member, so a change of that field
    // reaches this call without an edit here.
    HoldToRecordField(Text7, static_cast<int>(decltype(Tone5InfoCode::Name)::size()));
    Text7->SetClipboardKeys(true);
    MoveTwipsFitted(Text7, 2400, 1440, 2415, kTextHeight);
    for (int i = 0; i < 4; ++i) Label4[i] = new QLabel(Frame3);

    // Information box.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    MoveTwips(Text1, 11040, 120, 2655, 9015);

    // Encode list and its editors.
    MSHFlexGrid1 = new FlexGrid(kEncodeEntries + 1, 6, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 9));
    MoveTwips(MSHFlexGrid1, 120, 4080, 10695, 3540);
    // Text3, Combo2, Combo3 and Text6 edit grid columns 2, 3, 4 and 5. They are children of the
    // dialog, not of the grid, and get their place from OpenEditor when a cell is entered.
    Text3 = box(this, QStringLiteral("Text3"), kHex, 40);
    Text3->setFrame(false);
    Combo2 = list(this, "Combo2");
    Combo3 = list(this, "Combo3");
    Text6 = box(this, QStringLiteral("Text6"), kNameText, 7);
    HoldToRecordField(Text6, static_cast<int>(decltype(Tone5Code::Name)::size()));
    Text6->setFrame(false);
    for (VbComboBox* c : {Combo1[kListStandard], Combo2}) Fill(c, ToneStandardNames());

    // Buttons.
    Command1 = MakeCommandButton(this, "Command1", 360, 7680, 2055, 375);
    Command4 = MakeCommandButton(this, "Command4", 2640, 7680, 1935, 375);
    CommandOK = MakeCommandButton(this, "CommandOK", 4920, 7680, 975, 375);
    CommandCancel = MakeCommandButton(this, "CommandCancel", 6000, 7680, 975, 375);

    // PTT-ID begin and end.
    const std::array<double, 2> frameLeft{360, 5880}, frameWidth{4935, 4815}, textLeft{1800, 1680},
        standardWidth{1455, 1335}, periodLeft{1560, 1440}, buttonLeft{2760, 2640};
    for (std::size_t i = 0; i < 2; ++i) {
        Frame1[i] = new QGroupBox(this);
        MoveTwips(Frame1[i], frameLeft[i], 8160, frameWidth[i], 1335);
        Label2[i] = new QLabel(Frame1[i]);
        // The caption takes what is left before its box: 1800 - 240 - 100 = 1460 in the first
        // frame and 1680 - 240 - 100 = 1340 in the second.
        MoveTwips(Label2[i], 240, 480, textLeft[i] - 240 - kLabelGap, kTextHeight);
        Text4[i] = box(Frame1[i], QStringLiteral("Text4_%1").arg(i), kHex, 24);
        MoveTwipsFitted(Text4[i], textLeft[i], 480, 3015, 270);
        SetBuddyCaption(Label2[i], Text4[i]);
        Combo4[i] = list(Frame1[i], QStringLiteral("Combo4_%1").arg(i));
        MoveTwipsFitted(Combo4[i], 120, 960, standardWidth[i]);
        Fill(Combo4[i], ToneStandardNames());
        Combo5[i] = list(Frame1[i], QStringLiteral("Combo5_%1").arg(i));
        MoveTwipsFitted(Combo5[i], periodLeft[i], 960, 1095);
    }
    Command2 = MakeCommandButton(Frame1[0], "Command2", buttonLeft[0], 900, 2055, 375);
    Command3 = MakeCommandButton(Frame1[1], "Command3", buttonLeft[1], 900, 2055, 375);

    // Tab order.
    std::vector<QWidget*> order{Text2};
    for (int i : column) order.push_back(Combo1[i]);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1[kListDecodeTime],
                                                      Combo1[kListFirstCodeDelay],
                                                      Check1,
                                                      Combo6,
                                                      Combo7[0],
                                                      Combo7[1],
                                                      Text5,
                                                      Text7,
                                                      MSHFlexGrid1,
                                                      Text3,
                                                      Combo2,
                                                      Combo3,
                                                      Text4[0],
                                                      Combo4[0],
                                                      Combo5[0],
                                                      Command2,
                                                      Text4[1],
                                                      Combo4[1],
                                                      Combo5[1],
                                                      Command3,
                                                      Command1,
                                                      CommandOK,
                                                      CommandCancel,
                                                      Text1,
                                                      Text6,
                                                      Command4})
        order.push_back(w);
    // setTabOrder links two widgets at a time, so the chain is made from neighbouring pairs. A
    // widget added to the dialog needs its place in the list above.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

void Frm5Tone::WireEvents() {
    // The index is captured by value, because the loop variable no longer exists when the signal
    // arrives.
    for (int i = kFirstTone5List; i <= kLastTone5List; ++i)
        connect(Combo1[i], &VbComboBox::Click, this, [this, i] { Combo1_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(Combo4[i], &VbComboBox::Click, this, [this, i] { Combo4_Click(i); });
        connect(Combo7[i], &VbComboBox::Click, this, [this, i] { Combo7_Click(i); });
        connect(Text4[i], &VbTextBox::LostFocus, this, [this, i] { Text4_LostFocus(i); });
    }
    connect(Combo6, &VbComboBox::Click, this, &Frm5Tone::Combo6_Click);
    // Combo3 needs no such handler: a chosen period has no side effect and is picked up by
    // SaveGridCell when the cell is left.
    connect(Combo2, &VbComboBox::Click, this, &Frm5Tone::Combo2_Click);
    connect(Text2, &VbTextBox::LostFocus, this, &Frm5Tone::Text2_LostFocus);
    connect(Command1, &QPushButton::clicked, this, &Frm5Tone::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frm5Tone::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frm5Tone::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frm5Tone::Command4_Click);
    connect(CommandOK, &QPushButton::clicked, this, &Frm5Tone::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &Frm5Tone::CommandCancel_Click);

    MSHFlexGrid1->OnEnterCell = [this] { MSHFlexGrid1_EnterCell(); };
    MSHFlexGrid1->OnClick = [this] { MSHFlexGrid1_Click(); };
    MSHFlexGrid1->OnDblClick = [this] { MSHFlexGrid1_DblClick(); };
    // An editor whose cell scrolls out of view is committed and the grid hides it. The cell is then
    // no longer being edited: entering it again opens its editor, and nothing later stores the
    // hidden editor's text over what the cell has received since (a special call, say).
    MSHFlexGrid1->OnEditorLeave = [this](QWidget*) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        CurTone5Row = 0;
        CurTone5Col = 0;
    };

    // Wraps from the last entry to row 1, not to row 0, which holds the headings.
    const auto nextRow = [this] {
        return MSHFlexGrid1->Row() >= kEncodeEntries ? 1 : MSHFlexGrid1->Row() + 1;
    };
    // Enter after a typed code goes on to the standard in the same row. With an empty code it goes
    // down to the next row and stays in the code column.
    Text3->OnKeyPress = [this, nextRow](int& key) {
        if (key != 13) return;
        key = 0;
        if (!Text3->text().isEmpty())
            MSHFlexGrid1->SetCol(MSHFlexGrid1->Col() + 1);
        else
            MSHFlexGrid1->SetRow(nextRow());
    };
    Text6->OnKeyPress = [this, nextRow](int& key) {
        if (key != 13) return;
        key = 0;
        MSHFlexGrid1->SetRow(nextRow());
        MSHFlexGrid1->SetCol(1);
    };
    InstallKeyHooks(Combo2, {}, [this](int& key) {
        if (key != 13) return;
        key = 0;
        MSHFlexGrid1->SetCol(MSHFlexGrid1->Col() + 1);
    });
    // Enter on a period passes over the name column and goes to the code of the next row, so a run
    // of codes can be typed without stopping at the names.
    InstallKeyHooks(Combo3, {}, [this, nextRow](int& key) {
        if (key != 13) return;
        key = 0;
        MSHFlexGrid1->SetCol(2);
        MSHFlexGrid1->SetRow(nextRow());
    });
}

// ---- Loading --------------------------------------------------------------------------------

void Frm5Tone::Form_Load() {
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text4[0], Text4[1]}) RidTextMenu(w);
    // While this is false the grid's enter, click and double-click handlers return at once, so
    // filling the grid neither opens an editor nor stores a cell. It becomes true as the last step
    // of loading.
    IsFormLoaded = false;
    // Row 0 means that no cell is being edited, and SaveGridCell ignores it. Without the reset,
    // text left in an editor from an earlier showing could be stored in a fresh entry.
    // CurInfoCodeID = 0 does the same for the decode entries.
    CurTone5Row = 0;
    CurTone5Col = 0;
    CurInfoCodeID = 0;
    closing_ = false;
    HideGridEditors();
    // The lists are filled by SetCaptions and InitComboLists, and Show5ToneData selects items by
    // index, so it has to come after both.
    SetCaptions();
    InitComboLists();
    InitGrid();
    EditSetData = CurData.SetData;
    // The decode time lies outside SetData in CurData, so the copy above does not include it. It
    // travels beside the record in the show, save and commit calls.
    decodeTime_ = CurData.Tone5DecodeTime;
    Show5ToneData();
    IsFormLoaded = true;
}

void Frm5Tone::Form_Unload() {
    // The widgets must be the same as those given to RidTextMenu in Form_Load.
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text4[0], Text4[1]}) RestoreTextMenu(w);
}

void Frm5Tone::SetCaptions() {
    Command4->setText(GetLangText(3104));
    setWindowTitle(GetOptionText(60052));
    CommandOK->setText(GetOptionText(60024));
    CommandCancel->setText(GetOptionText(60025));
    Label1[0]->setText(GetOptionText(60072));
    Label1[kListStandard]->setText(GetLangText(3004));
    MSHFlexGrid1->SetTextMatrix(0, 3, GetOptionText(60061));
    Label1[kListDecodeResponse]->setText(GetOptionText(60070));
    Label1[kListTonePeriod]->setText(GetOptionText(60071));
    Fill(Combo1[kListDecodeResponse], DecodeResponseItems());
    Fill(Combo7[1], DecodeResponseItems());
    for (int c = 0; c < 3; ++c)
        MSHFlexGrid1->SetTextMatrix(0, c, GetOptionText(std::array{60053, 60062, 60079}[c]));
    for (QLabel* l : Label2) l->setText(GetOptionText(60079));
    Frame1[0]->setTitle(GetOptionText(60302));
    Frame1[1]->setTitle(GetOptionText(60303));
    MSHFlexGrid1->SetTextMatrix(0, 4, GetOptionText(60080));
    MSHFlexGrid1->SetTextMatrix(0, 5, GetOptionText(60305));
    // The first key belongs to kListPreSendDelay and the others follow list by list. The loop
    // reads one key for each list up to kLastTone5List, so a new list needs its key at the
    // matching place, or the index runs past the array.
    const std::array<int, 9> keys{60081, 60307, 60308, 60309, 60310, 60311, 60314, 60315, 60316};
    for (int i = kListPreSendDelay; i <= kLastTone5List; ++i) {
        Label1[i]->setText(GetOptionText(keys[static_cast<std::size_t>(i - kListPreSendDelay)]));
        PlaceBuddyCaption(Label1[i], Combo1[i], kLabelGap);
    }
    Check1->setText(GetOptionText(60312));
    for (QPushButton* b : {Command1, Command2, Command3}) b->setText(GetOptionText(60062));
    Label3->setText(GetOptionText(60095));
    PlaceBuddyCaption(Label3, Combo6, kLabelGap);
    const std::array<int, 4> decodeKeys{60096, 60070, 60097, 60306};
    for (std::size_t i = 0; i < 4; ++i) Label4[i]->setText(GetOptionText(decodeKeys[i]));
    Fill(Combo7[0], DecodeFunctionItems());

    PlaceBuddyCaption(Label1[0], Text2, kLabelGap);
    PlaceBuddyCaption(Label4[0], Combo7[0], kLabelGap);
    PlaceBuddyCaption(Label4[1], Combo7[1], kLabelGap);
    PlaceBuddyCaption(Label4[2], Text5, kLabelGap);
    PlaceBuddyCaption(Label4[3], Text7, kLabelGap);
    for (int i = kListStandard; i <= kListTonePeriod; ++i) PlaceBuddyCaption(Label1[i], Combo1[i], kLabelGap);
    for (std::size_t i = 0; i < 2; ++i) SetBuddyCaption(Label2[i], Text4[i]);
    MSHFlexGrid1->setAccessibleName(GetOptionText(60052));
}

void Frm5Tone::InitComboLists() {
    for (VbComboBox* c : {Combo3, Combo1[kListTonePeriod], Combo5[0], Combo5[1]}) Fill(c, TonePeriodItems());
    for (int i = kListPreSendDelay; i <= kLastTone5List; ++i) Fill(Combo1[i], Tone5ListItems(i));
}

void Frm5Tone::InitGrid() {
    FlexGrid* g = MSHFlexGrid1;
    g->SetRowHeight(0, 500);
    const std::array<double, 6> widths{400, 1200, 4300, 1600, 1800, 1050};
    for (int c = 0; c < 6; ++c) g->SetColWidth(c, widths[static_cast<std::size_t>(c)]);
    g->CentreAllCells();
    // Encode entries are numbered from 0, so the label equals the index in CodeList: row 1 shows
    // 0. The decode entries in Combo6 count from 1 instead.
    for (int r = 1; r <= kEncodeEntries; ++r) g->SetTextMatrix(r, 0, QString::number(r - 1));
    for (int c = 0; c < 6; ++c) g->SetCellForeColor(0, c, QColor(0, 0, 155));
    for (int r = 1; r <= kEncodeEntries; ++r) g->SetCellForeColor(r, 0, QColor(0, 0, 255));
}

// ---- Record and controls ------------------------------------------------------------------

void Frm5Tone::ShowForm(const Tone5Form& form) {
    Text2->setText(form.selfId);
    // Each period list after its standard: choosing a standard resets its period.
    for (int i = kFirstTone5List; i <= kLastTone5List; ++i) Combo1[i]->SetListIndex(form.lists[i]);
    Check1->SetValue(form.sideTone ? 1 : 0);
    // Returns the decode frame to entry 1. If another entry was on show, Combo6_Click stores its
    // controls before loading the first.
    Combo6->SetListIndex(0);
    MSHFlexGrid1->SetRedraw(false);
    for (int r = 1; r <= kEncodeEntries; ++r) SetGridRow(r, form.rows[static_cast<std::size_t>(r - 1)]);
    MSHFlexGrid1->SetRedraw(true);
    for (std::size_t i = 0; i < 2; ++i) {
        Text4[i]->setText(form.pttCode[i]);
        Combo4[i]->SetListIndex(form.pttStandard[i]);
        // Set after the standard, because Combo4_Click puts the standard's default period into
        // this list and would replace the stored one.
        Combo5[i]->SetListIndex(form.pttPeriod[i]);
    }
}

// Reads what the grid cells hold, not the text of an open editor, so SaveGridCell has to run
// first. Decode entries are not part of the form; they reach EditSetData through SaveInfoCode.
Tone5Form Frm5Tone::ReadForm() const {
    Tone5Form form;
    form.selfId = Text2->text();
    for (int i = kFirstTone5List; i <= kLastTone5List; ++i) form.lists[i] = Combo1[i]->ListIndex();
    form.sideTone = Check1->Value() == 1;
    for (std::size_t i = 0; i < 2; ++i) {
        form.pttCode[i] = Text4[i]->text();
        form.pttStandard[i] = Combo4[i]->ListIndex();
        form.pttPeriod[i] = Combo5[i]->ListIndex();
    }
    for (int r = 1; r <= kEncodeEntries; ++r) form.rows[static_cast<std::size_t>(r - 1)] = GridRow(r);
    return form;
}

void Frm5Tone::Show5ToneData() { ShowForm(Show5ToneForm(EditSetData.Tone5, decodeTime_)); }

void Frm5Tone::Save5ToneData() { Save5ToneForm(ReadForm(), EditSetData.Tone5, decodeTime_); }

Tone5GridRow Frm5Tone::GridRow(int row) const {
    const FlexGrid* g = MSHFlexGrid1;
    // The braces fill Tone5GridRow by position, so their order must match its members. SetGridRow
    // is the reverse and names the member for each column.
    return {g->TextMatrix(row, 1), g->TextMatrix(row, 2), g->TextMatrix(row, 3), g->TextMatrix(row, 4),
            g->TextMatrix(row, 5)};
}

void Frm5Tone::SetGridRow(int row, const Tone5GridRow& cells) {
    FlexGrid* g = MSHFlexGrid1;
    g->SetTextMatrix(row, 1, cells.kind);
    g->SetTextMatrix(row, 2, cells.code);
    g->SetTextMatrix(row, 3, cells.standard);
    g->SetTextMatrix(row, 4, cells.period);
    g->SetTextMatrix(row, 5, cells.name);
}

// ---- Standards, pause code ----------------------------------------------------------------

void Frm5Tone::ShowStandardInfo(const QString& name) {
    infoText_ = StandardInfoText(name, EditSetData.Tone5.UserStandard);
    // QString::replace changes the string in place, so the line ends are converted in a copy and
    // infoText_ keeps its "\r\n".
    QString shown = infoText_;
    Text1->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Frm5Tone::Combo1_Click(int index) {
    if (index == kListStandard) {
        ShowStandardInfo(Combo1[kListStandard]->Text());
        Combo1[kListTonePeriod]->SetText(QString::number(DefaultTonePeriod(Combo1[kListStandard]->Text())));
    } else if (index == kListPauseCode) {
        // Item 0 of the pause code list switches the pause time off; with another choice the time
        // can be edited.
        Combo1[kListPauseTime]->setEnabled(Combo1[kListPauseCode]->ListIndex() != 0);
    }
}

void Frm5Tone::Combo4_Click(int index) {
    const QString name = Combo4[static_cast<std::size_t>(index)]->Text();
    Combo5[static_cast<std::size_t>(index)]->SetText(QString::number(DefaultTonePeriod(name)));
    ShowStandardInfo(name);
}

// ---- Own ID and PTT-ID boxes ----------------------------------------------------------------

void Frm5Tone::Text2_LostFocus() {
    if (closing_) return;
    const QWidget* next = QApplication::focusWidget();
    if (next == CommandCancel) return;
    if (Text2->text().size() < 5) {
        if (next == CommandOK) return;  // OK refuses it with the same message
        MsgBox(IdLengthMessage());
        Text2->setFocus();
        return;
    }
    // The typed code exists only in the editor until it is saved, and ReadForm below reads the
    // grid. Row 0 then keeps the hidden editor's text from being stored later over a row that
    // ShowForm has rewritten.
    if (!Text3->isHidden()) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->hide();
        CurTone5Row = 0;
    }
    Tone5Form form = ReadForm();
    OldSelfID = Accept5ToneOwnId(form, EditSetData.Tone5, decodeTime_);
    // The form is shown again so that changes Accept5ToneOwnId made to it reach the controls.
    ShowForm(form);
}

void Frm5Tone::Text4_LostFocus(int index) {
    VbTextBox* box = Text4[static_cast<std::size_t>(index)];
    // Uses the own ID as it stands in Text2 now, which may differ from the one in EditSetData.
    box->setText(NormalisePttIdCode(box->text(), Text2->text()));
}

// ---- Buttons --------------------------------------------------------------------------------

void Frm5Tone::OpenSpecial(int target) {
    // Set before the dialog is constructed, so that the target is already known there. exec()
    // returns when the dialog has closed.
    SpecialCallTarget = static_cast<int16_t>(target);
    FrmSpecial dialog(this);
    dialog.exec();
}

// An open code editor is stored and closed first. Otherwise its old text could be saved later over
// the code that the special call dialog enters for the same row.
void Frm5Tone::Command1_Click() {
    if (!Text3->isHidden()) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->hide();
        CurTone5Row = 0;
    }
    OpenSpecial(kTargetEncodeEntry);
}

// Target 1 is the first PTT-ID frame, Frame1[0], where this button sits; Command3 passes 2 for
// Frame1[1].
void Frm5Tone::Command2_Click() { OpenSpecial(1); }

void Frm5Tone::Command3_Click() { OpenSpecial(2); }

void Frm5Tone::Command4_Click() {
    Frm5ToneDefTS dialog(this);
    dialog.exec();
    // The information text draws on EditSetData.Tone5.UserStandard, so it is built again in case
    // the definition dialog changed it.
    ShowStandardInfo(Combo1[kListStandard]->Text());
}

// The steps build on each other: the open cell goes into the grid, the grid and the other controls
// go into EditSetData, the decode entry on show follows, and then the check reads the complete
// working copy. If the check fails, the dialog stays open and nothing is committed, but the edits
// remain in EditSetData.
void Frm5Tone::CommandOK_Click() {
    if (Text2->text().size() != 5) {
        MsgBox(IdLengthMessage());
        Text2->setFocus();
        return;
    }
    SaveGridCell(CurTone5Row, CurTone5Col);
    Save5ToneData();
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    if (!IsInfoKillStunWakenOK()) return;
    closing_ = true;
    Commit5ToneSettings(EditSetData, decodeTime_);
    accept();
}

void Frm5Tone::CommandCancel_Click() {
    // Set before closing, since Text2 can lose the focus on the way out and would otherwise
    // complain about a short ID.
    closing_ = true;
    reject();
}

void Frm5Tone::Cancel() { CommandCancel_Click(); }

// ---- Decode entries -------------------------------------------------------------------------

void Frm5Tone::Combo6_Click() {
    // The controls still hold the previous entry here. Going from entry 2 to entry 3 stores them
    // in InfoCodeList[1], sets CurInfoCodeID to 3 and then loads InfoCodeList[2]. Changing the
    // number first would write entry 2 over entry 3.
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    CurInfoCodeID = static_cast<int16_t>(Combo6->ListIndex() + 1);
    Frame3->setTitle(GetLangText(3005) + Combo6->Text());
    ShowInfoCode();
}

void Frm5Tone::SaveInfoCode(int id) {
    if (id < 1 || id > kDecodeEntries) return;
    const DecodeEntryView view{Combo7[0]->ListIndex(), Combo7[1]->ListIndex(), Text5->text(), Text7->text()};
    SaveDecodeEntry(view, EditSetData.Tone5.InfoCodeList[static_cast<std::size_t>(id - 1)]);
}

void Frm5Tone::ShowInfoCode() {
    const int e = Combo6->ListIndex() + 1;
    // With nothing selected ListIndex() is -1, so e is 0 and no entry is read.
    if (e < 1 || e > kDecodeEntries) return;
    const DecodeEntryView v =
        ShowDecodeEntry(EditSetData.Tone5.InfoCodeList[static_cast<std::size_t>(e - 1)]);
    if (Combo7[0]->ListIndex() == v.function)
        Combo7_Click(0);  // the same function: its rule still applies to this entry
    else
        Combo7[0]->SetListIndex(v.function);
    // Response, code and name follow the function, because Combo7_Click refills the response list
    // and may preselect a response or clear the name.
    Combo7[1]->SetListIndex(v.response);
    Text5->setText(v.code);
    Text7->setText(v.name);
}

void Frm5Tone::Combo7_Click(int index) {
    // Only the function list carries a rule. The response list arrives here with index 1, also
    // when the lines below select in it, and returning keeps that from starting the work again.
    if (index != 0) return;
    VbComboBox* responses = Combo7[1];
    const int remembered = responses->ListIndex();
    // The previous function may have shortened the list, so all responses are put back before the
    // remembered choice is selected and the new rule is applied.
    Fill(responses, DecodeResponseItems());
    responses->SetListIndex(remembered);
    const DecodeFunctionRule rule = DecodeFunctionRuleFor(Combo7[0]->ListIndex());
    if (rule.responseCount < kDecodeResponses) {
        // Keeps the leading responses, so their indexes do not change: a count of 2 would leave
        // items 0 and 1.
        Fill(responses, DecodeResponseItems().mid(0, rule.responseCount));
    }
    // A negative index means the rule prescribes no response, and the list is left as it is.
    if (rule.responseIndex >= 0) responses->SetListIndex(rule.responseIndex);
    responses->setEnabled(rule.responseEnabled);
    Text7->setEnabled(rule.nameEnabled);
    if (!rule.nameEnabled) Text7->clear();
}

// Reports all problems found, one message after another, and succeeds when there are none. It
// reads EditSetData, so the entry on show must have been saved before.
bool Frm5Tone::IsInfoKillStunWakenOK() {
    const std::vector<int> keys = DecodeEntryProblems(EditSetData.Tone5);
    for (int key : keys) MsgBox(GetOptionText(key));
    return keys.empty();
}

// ---- Encode grid ----------------------------------------------------------------------------

void Frm5Tone::HideGridEditors() {
    for (QWidget* w : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6}) w->hide();
}

void Frm5Tone::MSHFlexGrid1_EnterCell() {
    if (!IsFormLoaded) return;
    const int row = MSHFlexGrid1->Row();
    const int col = MSHFlexGrid1->Col();
    if (row < 1) return;
    const GridEnterAction action = Tone5GridEnter(row, col, CurTone5Row, CurTone5Col, GridRow(row));
    if (action == GridEnterAction::Stay) return;
    // Stores the cell being left while the current pair and the editors still refer to it. With
    // CommitOnly the old cell stays the current one and its editor is not hidden.
    SaveGridCell(CurTone5Row, CurTone5Col);
    if (action == GridEnterAction::CommitOnly) return;
    CurTone5Row = static_cast<int16_t>(row);
    CurTone5Col = static_cast<int16_t>(col);
    HideGridEditors();
    const QString cell = MSHFlexGrid1->TextMatrix(row, col);
    switch (col) {
        case 2:
        case 5: {
            VbTextBox* box = col == 2 ? Text3 : Text6;
            box->setText(cell);
            MSHFlexGrid1->OpenEditor(box, row, col);
            box->selectAll();
            break;
        }
        case 3:
        case 4: {
            VbComboBox* editor = col == 3 ? Combo2 : Combo3;
            // Selecting the cell's own standard can run Combo2_Click, and the current row is
            // already set at this point. The flag keeps that from replacing the entry's period
            // with the default.
            positioning_ = true;
            if (cell.isEmpty())
                editor->SetListIndex(col == 3 ? -1 : 0);  // a standard no item names stays unnamed
            else
                editor->SetText(cell);
            positioning_ = false;
            MSHFlexGrid1->OpenEditor(editor, row, col, editor->sizeHint().height());
            break;
        }
        default:
            break;
    }
}

// Sends a click through the same steps as entering, so a cell whose editor was committed and
// closed can be opened again without leaving it first.
void Frm5Tone::MSHFlexGrid1_Click() {
    if (IsFormLoaded) MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_DblClick() {
    if (!IsFormLoaded) return;
    const int row = MSHFlexGrid1->Row();
    if (row < 1 || MSHFlexGrid1->Col() != 2 || !GridRow(row).IsSpecial()) return;
    if (MsgBox(QStringLiteral("Reset Special Call of this channel,OK or Not?"), vbOKCancel) != vbOK) return;
    Tone5Code& entry = EditSetData.Tone5.CodeList[static_cast<std::size_t>(row - 1)];
    // Record and grid both hold the code, so both are emptied. Standard, period and name of the
    // row are kept.
    entry.CodeLen = 0;
    SetFixedText(entry.Code, QString());
    MSHFlexGrid1->SetTextMatrix(row, 1, QString());
    MSHFlexGrid1->SetTextMatrix(row, 2, QString());
    // Comes last, so that Tone5GridEnter judges the row as an ordinary empty one.
    MSHFlexGrid1_EnterCell();
}

// Stores the text of the editor belonging to the column, whether or not that editor is visible, so
// row and col must be the cell it was opened for. Row 0 and columns without an editor are ignored,
// which lets callers pass the current pair unchecked.
void Frm5Tone::SaveGridCell(int row, int col) {
    if (row < 1 || row > kEncodeEntries || col < 2 || col > 5) return;
    QString text;
    switch (col) {
        case 2:
            text = Text3->text();
            break;
        case 3:
            text = Combo2->Text();
            break;
        case 4:
            text = Combo3->Text();
            break;
        default:
            text = Text6->text();
            break;
    }
    // The whole row is handed over and written back, since committing one cell may change others
    // in it.
    Tone5GridRow cells = GridRow(row);
    Commit5ToneGridCell(EditSetData.Tone5.CodeList[static_cast<std::size_t>(row - 1)], cells, col, text,
                        Text2->text());
    SetGridRow(row, cells);
}

void Frm5Tone::Combo2_Click() {
    if (CurTone5Row < 1) return;
    const QString name = Combo2->Text();
    ShowStandardInfo(name);
    if (positioning_) return;  // the editor shows the cell's standard: the period stays
    Tone5GridRow cells = GridRow(CurTone5Row);
    Apply5ToneStandardPeriod(EditSetData.Tone5.CodeList[static_cast<std::size_t>(CurTone5Row - 1)], cells,
                             name);
    // Just the period is written to the grid here; the standard itself follows through
    // SaveGridCell when the cell is left.
    MSHFlexGrid1->SetTextMatrix(CurTone5Row, 4, cells.period);
}
