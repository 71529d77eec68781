/*
 * Edits the two-tone settings in EditSetData, a working copy of CurData.SetData, and writes them
 * back as a whole on OK. Form_Load takes the copy and fills the controls from it. Grid cells go
 * into the copy as soon as they are left, while the other controls are read only on OK; Cancel
 * closes without copying. One editor box serves several grid cells, so curRow_ and curCol_
 * remember which cell its text belongs to. keptEncode_ and keptDecode_ hold stored values that
 * have no list item until the user picks one.
 */
#include "signalling/Frm2Tone.h"

#include <algorithm>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/DialogControls.h"
#include "platform/Numbers.h"
#include "signalling/SignallingControls.h"

namespace {

constexpr double kWidth = 9615;
constexpr double kHeight = 5790;
constexpr double kTimeTops[] = {600, 1080, 1560, 2040, 2520};
constexpr double kToneTops[] = {2160, 2520, 2880, 3240};
constexpr double kDecodeTops[] = {720, 1080, 1440, 1800};
constexpr double kGridWidth = 4935;
const QColor kHeaderColor(0, 0, 155);
const QColor kNumberColor(0, 0, 255);
const QString kDecodeTab = QStringLiteral("解码");

// The tab rows of our tab control are taller than the classic ones the layout was drawn for:
// what lies on a page moves down by the difference.
double PageShift(const VbTabStrip* tabs, double classicRowsTwips) {
    // Rows no taller than the classic ones give 0, so controls never move up.
    return std::max(0.0, PixelsToTwips(tabs->TabRowsHeight()) - classicRowsTwips);
}

// Wraps from the last call row to row 1, passing over the heading row 0.
int NextRow(int row) { return row >= kTone2Calls ? 1 : row + 1; }

}  // namespace

Frm2Tone::Frm2Tone(QWidget* parent) : VbDialog(parent, kWidth, kHeight) {
    setObjectName(QStringLiteral("Frm2Tone"));
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    MoveTwips(Picture1, 0, 0, kWidth, kHeight);
    SSTab1 = new VbTabStrip(3, 3, Picture1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    MoveTwips(SSTab1, 120, 240, 9375, 4575);
    CommandOK = MakeCommandButton(Picture1, "CommandOK", 2880, 5040, 1215, 495);
    CommandCancel = MakeCommandButton(Picture1, "CommandCancel", 4440, 5040, 1215, 495);
    BuildTab0();
    BuildTab1();
    BuildDecodeTabs();
    SetTabOrder();

    connect(CommandOK, &QPushButton::clicked, this, &Frm2Tone::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &Frm2Tone::CommandCancel_Click);
    connect(Combo2[0], &VbComboBox::Click, this, [this] { EnableToneBoxes(Combo2[0]->ListIndex()); });
    // A pick by the user replaces a stored value that had no item.
    const std::array<VbComboBox*, 7> encodeLists{Combo2[0], Combo2[1], Combo1[0], Combo1[1],
                                                 Combo1[2], Combo1[3], Combo1[4]};
    // The position in this array is the index into keptEncode_. ShowToneByData and SaveEncodeData
    // use the same order, so a change here must be made in all three.
    for (std::size_t k = 0; k < encodeLists.size(); ++k)
        connect(encodeLists[k], &VbComboBox::Click, this, [this, k] {
            // The flag is false while Form_Load fills the lists, so a Click raised by the filling
            // does not drop a kept value.
            if (isFormLoaded_) keptEncode_[k].reset();
        });
    for (int i = 0; i < kTone2Decodes; ++i) {
        connect(Combo3[i], &VbComboBox::Click, this, [this, i] {
            if (isFormLoaded_) keptDecode_[i].reset();
        });
        connect(Check2[i], &VbCheckBox::Click, this,
                [this, i] { SetDecodeTabEnabled(i, Check2[i]->Value()); });
        connect(Text4[i], &VbTextBox::LostFocus, this,
                [this, i] { Text4[i]->setText(DecodeToneBoxLeft(Text4[i]->text())); });
        connect(Text5[i], &VbTextBox::LostFocus, this,
                [this, i] { Text5[i]->setText(DecodeToneBoxLeft(Text5[i]->text())); });
    }
    for (VbTextBox* box : Text2)
        connect(box, &VbTextBox::LostFocus, this, [box] { box->setText(ToneBoxLeft(box->text())); });
    // Entering and clicking run the same handler, which must therefore cope with a cell that is
    // already open: it saves that cell and opens it again.
    MSHFlexGrid1->OnEnterCell = [this] { MSHFlexGrid1_EnterCell(); };
    MSHFlexGrid1->OnClick = [this] { MSHFlexGrid1_EnterCell(); };
    MSHFlexGrid1->OnScroll = [this] { MSHFlexGrid1_Scroll(); };
    // Uses the remembered cell and not the grid's current one, because the grid may already have
    // moved on when the editor loses the focus.
    MSHFlexGrid1->OnEditorLeave = [this](QWidget*) { SaveGridCell(curRow_, curCol_); };
    Text1->OnKeyPress = [this](int& k) { Text1_KeyPress(k); };
    Text3->OnKeyPress = [this](int& k) { Text3_KeyPress(k); };
}

// The child widgets outlive this destructor body and are deleted by the base class. The hooks are
// cleared first so that hiding or closing an editor on the way can't call back into a
// half-destroyed dialog.
Frm2Tone::~Frm2Tone() {
    MSHFlexGrid1->OnEnterCell = nullptr;
    MSHFlexGrid1->OnClick = nullptr;
    MSHFlexGrid1->OnScroll = nullptr;
    MSHFlexGrid1->OnEditorLeave = nullptr;
    Unload();
}

void Frm2Tone::BuildTab0() {
    QWidget* page = SSTab1->Page(0);
    const double dy = PageShift(SSTab1, 345);
    for (int i = 0; i < 5; ++i) {
        Combo1[i] = MakeList(page, QStringLiteral("Combo1_%1").arg(i), 3480, kTimeTops[i] + dy, 810);
        // The labels have no position yet; Form_Load passes each one to SetLabelFor with its
        // control once the texts are known.
        Label1[i] = MakeLabel(page, QStringLiteral("Label1_%1").arg(i));
    }
    Check1 = new VbCheckBox(page);
    Check1->setObjectName(QStringLiteral("Check1"));
    MoveTwips(Check1, 1920, 3000 + dy, 2295, 255);
    MSHFlexGrid1 = new FlexGrid(kTone2Calls + 1, 4, page);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // The height shrinks by the same dy the top moves down, so the lower edge stays at 360 + 4080
    // = 4440 twips. SSTab2 is fitted into its page in the same way.
    MoveTwips(MSHFlexGrid1, 4320, 360 + dy, kGridWidth, 4080 - dy);
    // These two are the grid's cell editors, Text1 for the tone columns 1 and 2 and Text3 for the
    // name column 3. Their place here is of no account: they stay hidden until OpenEditor puts
    // them on a cell.
    Text1 = MakeTextBox(page, QStringLiteral("Text1"), 0, 0, 1000, 300, kFrequency, 6);
    Text3 = MakeTextBox(page, QStringLiteral("Text3"), 0, 0, 1000, 300, kNameText, 7);
    // The limit is taken from the record field's type, so it follows a change of that field.
    HoldToRecordField(Text3, static_cast<int>(decltype(Tone2Code::Name)::size()));
    for (VbTextBox* editor : {Text1, Text3}) {
        editor->setFrame(false);
        editor->hide();
    }
}

void Frm2Tone::BuildTab1() {
    QWidget* page = SSTab1->Page(1);
    const double dy = PageShift(SSTab1, 345);
    Combo2[0] = MakeList(page, QStringLiteral("Combo2_0"), 2880, 720 + dy, 1335);
    Combo2[1] = MakeList(page, QStringLiteral("Combo2_1"), 2880, 1200 + dy, 2535);
    for (int i = 0; i < 2; ++i) Label2[i] = MakeLabel(page, QStringLiteral("Label2_%1").arg(i));
    for (int i = 0; i < 4; ++i) {
        Text2[i] = MakeTextBox(page, QStringLiteral("Text2_%1").arg(i), 2880, kToneTops[i] + dy, 1335, 330,
                               kFrequency, 6);
        Label3[i] = MakeLabel(page, QStringLiteral("Label3_%1").arg(i));
    }
}

void Frm2Tone::BuildDecodeTabs() {
    SSTab2 = new VbTabStrip(kTone2Decodes, 8, SSTab1->Page(2));
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    const double dy = PageShift(SSTab1, 345);
    MoveTwips(SSTab2, 960, 480 + dy, 7575, 3975 - dy);
    // The inner control is measured against two classic tab rows, the outer one against a single
    // row.
    const double frameDy = PageShift(SSTab2, 2 * 345);
    for (int i = 0; i < kTone2Decodes; ++i) {
        QWidget* page = SSTab2->Page(i);
        Frame1[i] = new QGroupBox(page);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        MoveTwips(Frame1[i], 480, 1080 + frameDy, 6495, 2175);
        Check2[i] = new VbCheckBox(Frame1[i]);
        Check2[i]->setObjectName(QStringLiteral("Check2_%1").arg(i));
        MoveTwips(Check2[i], 1680, 360, 1935, 255);
        Text4[i] = MakeTextBox(Frame1[i], QStringLiteral("Text4_%1").arg(i), 2640, kDecodeTops[0], 1095, 285,
                               kFrequency, 6);
        Text5[i] = MakeTextBox(Frame1[i], QStringLiteral("Text5_%1").arg(i), 2640, kDecodeTops[1], 1095, 285,
                               kFrequency, 6);
        Combo3[i] = MakeList(Frame1[i], QStringLiteral("Combo3_%1").arg(i), 2640, kDecodeTops[2], 2895);
        Text6[i] = MakeTextBox(Frame1[i], QStringLiteral("Text6_%1").arg(i), 2640, kDecodeTops[3], 1095, 285,
                               kAnyText, 6);
        HoldToRecordField(Text6[i], static_cast<int>(decltype(Tone2Decode::Name)::size()));
        Label4[i] = MakeLabel(Frame1[i], QStringLiteral("Label4_%1").arg(i));
        Label5[i] = MakeLabel(Frame1[i], QStringLiteral("Label5_%1").arg(i));
        Label6[i] = MakeLabel(Frame1[i], QStringLiteral("Label6_%1").arg(i));
        Label8[i] = MakeLabel(Frame1[i], QStringLiteral("Label8_%1").arg(i));
    }
}

void Frm2Tone::SetTabOrder() {
    std::vector<QWidget*> order{Combo1[0],    Combo1[1], Combo1[2], Combo1[4],
                                MSHFlexGrid1, Combo2[0], Combo2[1]};
    for (VbTextBox* box : Text2) order.push_back(box);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CommandOK, CommandCancel, SSTab1, Text1, Text3, Check1, SSTab2,
                                         Text4[0], Text5[0], Check2[0], Combo3[0], Text6[0], Combo1[3]})
        order.push_back(w);
    for (int i = 1; i < kTone2Decodes; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{Text6[i], Combo3[i], Check2[i], Text5[i], Text4[i]})
            order.push_back(w);
    // setTabOrder places the second widget right after the first, so the pairs have to be linked
    // from front to back. A widget listed twice would break the chain.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The order of the steps counts. Later captions are copied from earlier ones, InitComboList copies
// items from Combo2[1], and the working copy must be taken before ShowToneByData reads it.
void Frm2Tone::Form_Load() {
    isFormLoaded_ = false;
    // Row and column 0 mean that no cell is open; SaveGridCell then writes nothing.
    curRow_ = curCol_ = 0;
    // The user can't open this page, yet its controls are filled and are read again on OK, so its
    // values still pass through them.
    SSTab1->SetTabEnabled(1, false);
    Text1->hide();
    Text3->hide();
    SSTab1->SetTabCaption(0, OptionText(60043));
    SSTab1->SetTabCaption(1, OptionText(60044));
    SSTab1->SetTabCaption(2, kDecodeTab);
    for (int i = 0; i < 4; ++i) Label1[i]->setText(OptionText(60045 + i));
    Label1[4]->setText(OptionText(60307));
    Check1->setText(OptionText(60312));
    for (int i = 0; i < kTone2Decodes; ++i) {
        Check2[i]->setText(GetLangText(7511));
        const QString caption = GetLangText(8146) + " " + QString::number(i + 1);
        SSTab2->SetTabCaption(i, caption);
        Frame1[i]->setTitle(caption);
    }
    Label2[0]->setText(OptionText(60049));
    Label2[1]->setText(OptionText(60050));
    setWindowTitle(OptionText(60051));
    MSHFlexGrid1->SetTextMatrix(0, 0, OptionText(60053));
    MSHFlexGrid1->SetTextMatrix(0, 1, OptionText(60054));
    MSHFlexGrid1->SetTextMatrix(0, 2, OptionText(60055));
    MSHFlexGrid1->SetTextMatrix(0, 3, OptionText(60304));
    // The decode pages reuse the encode label and the grid's headings, which must therefore be set
    // by now.
    for (int i = 0; i < kTone2Decodes; ++i) {
        SetLabelFor(Label6[i], Combo3[i], Label2[1]->text());
        SetLabelFor(Label4[i], Text4[i], MSHFlexGrid1->TextMatrix(0, 1));
        SetLabelFor(Label5[i], Text5[i], MSHFlexGrid1->TextMatrix(0, 2));
        SetLabelFor(Label8[i], Text6[i], MSHFlexGrid1->TextMatrix(0, 3));
    }
    CommandOK->setText(OptionText(60024));
    CommandCancel->setText(OptionText(60025));
    const QString toneCaption = OptionText(60056);
    for (int i = 0; i < 4; ++i) Label3[i]->setText(QString(QChar(u'A' + i)) + toneCaption);
    // Cleared first, so that another load does not add the three items again.
    Combo2[1]->Clear();
    for (int key : {60057, 60058, 60059}) Combo2[1]->AddItem(OptionText(key));
    for (int i = 0; i < 5; ++i) SetLabelFor(Label1[i], Combo1[i], Label1[i]->text());
    for (int i = 0; i < 2; ++i) SetLabelFor(Label2[i], Combo2[i], Label2[i]->text());
    for (int i = 0; i < 4; ++i) SetLabelFor(Label3[i], Text2[i], Label3[i]->text());
    InitComboList();
    InitGrid();
    EditSetData = CurData.SetData;
    ShowToneByData();
    SSTab1->SetTab(2);
    SSTab2->SetTab(0);
    // Set last: from here on clicks drop kept values and grid cells open their editors.
    isFormLoaded_ = true;
}

void Frm2Tone::InitComboList() {
    for (int i = 0; i < 5; ++i) Combo1[i]->Clear();
    // Tenths from "0.5" at position 0 to "10.0" at position 95, so the position is the number of
    // tenths less 5.
    for (int j = 5; j <= 100; ++j)
        for (int i = 0; i < 3; ++i) Combo1[i]->AddItem(FormatNumber(j / 10.0, "#0.0"));
    // This list starts at zero, so here the position is the number of tenths: 250 shows "25.0".
    for (int j = 0; j <= 250; ++j) Combo1[4]->AddItem(FormatNumber(j / 10.0, "0.0"));
    for (int k = 0; k <= 20; ++k) Combo1[3]->AddItem(QString::number(k * 100));
    Combo2[0]->Clear();
    for (const QString& seq : Tone2SequenceTexts()) Combo2[0]->AddItem(seq);
    for (VbComboBox* list : Combo3) {
        list->Clear();
        // Takes the texts from Combo2[1], which has to be filled before this runs.
        for (int k = 0; k < 3; ++k) list->AddItem(Combo2[1]->List(k));
    }
}

void Frm2Tone::InitGrid() {
    FlexGrid* g = MSHFlexGrid1;
    g->SetRowHeight(0, 500);
    g->SetColWidth(0, 500);
    // With 500 in column 0 this is (4935 - 500 - 300) / 3 = 1378.33, rounded to 1378 for each of
    // the three columns.
    const double width = RoundHalfEven((kGridWidth - g->ColWidth(0) - 300) / 3);
    for (int c = 1; c <= 3; ++c) g->SetColWidth(c, width);
    // The numbers shown start at 0: grid row 1 reads "0" and belongs to CodeList[0].
    for (int r = 1; r <= kTone2Calls; ++r) g->SetTextMatrix(r, 0, QString::number(r - 1));
    g->CentreAllCells();
    for (int c = 0; c <= 3; ++c) g->SetCellForeColor(0, c, kHeaderColor);
    for (int r = 1; r <= kTone2Calls; ++r) g->SetCellForeColor(r, 0, kNumberColor);
    // The grid has a current cell from the start, as the classic grid does; entering it by a
    // click opens its editor.
    g->setCurrentCell(0, 0);
}

void Frm2Tone::ShowToneByData() {
    // The leading :: picks the free function that converts the record; without it the name would
    // mean this method.
    const Tone2Shown s = ::ShowToneByData(EditSetData.Tone2);
    for (int i = 0; i < kTone2Decodes; ++i) {
        const Tone2DecodeShown& d = s.decodes[static_cast<std::size_t>(i)];
        Text4[i]->setText(d.first);
        Text5[i]->setText(d.second);
        Combo3[i]->SetListIndex(d.response.index);
        // The list shows the position, while a stored value without an item is kept beside it so
        // that OK does not lose it.
        keptDecode_[i] = d.response.kept;
        Text6[i]->setText(d.name);
        Check2[i]->SetValue(d.valid);
        // Called directly, so the controls are right even if setting the tick raises no Click.
        SetDecodeTabEnabled(i, Check2[i]->Value());
    }
    for (int r = 1; r <= kTone2Calls; ++r) {
        const Tone2CallRow& row = s.calls[static_cast<std::size_t>(r - 1)];
        MSHFlexGrid1->SetTextMatrix(r, 1, row.first);
        MSHFlexGrid1->SetTextMatrix(r, 2, row.second);
        MSHFlexGrid1->SetTextMatrix(r, 3, row.name);
    }
    const Tone2EncodeShown& e = s.encode;
    const std::array<const ListPick*, 7> picks{&e.encodeSeq, &e.decodeResponse, &e.time1,    &e.time2,
                                               &e.time3,     &e.time4,          &e.resetTime};
    const std::array<VbComboBox*, 7> lists{Combo2[0], Combo2[1], Combo1[0], Combo1[1],
                                           Combo1[2], Combo1[3], Combo1[4]};
    for (std::size_t k = 0; k < lists.size(); ++k) {
        lists[k]->SetListIndex(picks[k]->index);
        keptEncode_[k] = picks[k]->kept;
    }
    Check1->SetValue(e.sideTone);
    // Goes by the stored value and not by the list position, which can differ when the value has
    // no item.
    EnableToneBoxes(EditSetData.Tone2.EncodeSeq);
    for (int i = 0; i < 4; ++i) Text2[i]->setText(e.tones[static_cast<std::size_t>(i)]);
}

void Frm2Tone::EnableToneBoxes(int seq) {
    const std::array<bool, 4> on = EnabledToneBoxes(seq);
    // A disabled box keeps its text, and SaveEncodeData still reads it.
    for (int i = 0; i < 4; ++i) Text2[i]->setEnabled(on[static_cast<std::size_t>(i)]);
}

void Frm2Tone::SetDecodeTabEnabled(int i, int state) {
    const bool on = state == 1;
    // Check2 is left out, otherwise a page once switched off could not be switched on again.
    for (QWidget* w : std::initializer_list<QWidget*>{Text4[i], Text5[i], Combo3[i], Text6[i]})
        w->setEnabled(on);
}

ListPick Frm2Tone::Pick(const VbComboBox* list, const std::optional<int>& kept) const {
    return ListPick{list->ListIndex(), kept};
}

void Frm2Tone::SaveDecodeData() {
    for (int i = 0; i < kTone2Decodes; ++i) {
        // The values are matched to the fields by position, so they must follow the order of the
        // struct's members. Entries without a tick are saved too.
        const Tone2DecodeShown shown{Text4[i]->text(), Text5[i]->text(), Pick(Combo3[i], keptDecode_[i]),
                                     Text6[i]->text(), Check2[i]->Value()};
        SaveDecodeEntry(shown, EditSetData.Tone2.DecodeList[static_cast<std::size_t>(i)]);
    }
}

void Frm2Tone::SaveEncodeData() {
    Tone2EncodeShown shown;
    shown.encodeSeq = Pick(Combo2[0], keptEncode_[0]);
    shown.decodeResponse = Pick(Combo2[1], keptEncode_[1]);
    shown.time1 = Pick(Combo1[0], keptEncode_[2]);
    shown.time2 = Pick(Combo1[1], keptEncode_[3]);
    shown.time3 = Pick(Combo1[2], keptEncode_[4]);
    shown.time4 = Pick(Combo1[3], keptEncode_[5]);
    shown.resetTime = Pick(Combo1[4], keptEncode_[6]);
    shown.sideTone = Check1->Value();
    for (int i = 0; i < 4; ++i) shown.tones[static_cast<std::size_t>(i)] = Text2[i]->text();
    ::SaveEncodeData(shown, EditSetData.Tone2);
    // Shows what shown holds after the save, so the boxes agree with any text adjusted there.
    for (int i = 0; i < 4; ++i) Text2[i]->setText(shown.tones[static_cast<std::size_t>(i)]);
}

// Writes the editor's text into the record and puts the text that comes back into the cell, so the
// grid shows the stored form. Grid row 5 goes to CodeList[4]. Nothing is written until a first
// cell has been opened, which keeps an empty editor from overwriting an entry.
void Frm2Tone::SaveGridCell(int row, int col) {
    if (curRow_ < 1 || curCol_ < 1 || row < 1 || row > kTone2Calls) return;
    Tone2Code& entry = EditSetData.Tone2.CodeList[static_cast<std::size_t>(row - 1)];
    if (col == 3) {
        MSHFlexGrid1->SetTextMatrix(row, 3, SaveNameCell(entry, Text3->text()));
    } else if (col == 1 || col == 2) {
        bool clearsRow = false;
        MSHFlexGrid1->SetTextMatrix(row, col, SaveToneCell(entry, col, Text1->text(), &clearsRow));
        // When the save reports that the row is cleared, the second tone and the name must vanish
        // from the grid as well.
        if (clearsRow) {
            MSHFlexGrid1->SetTextMatrix(row, 2, QString());
            MSHFlexGrid1->SetTextMatrix(row, 3, QString());
        }
    }
}

// Moves the editor to the grid's current cell in a fixed order: check the target, save the cell
// being left, then open the new one. The heading row and the number column never open an editor.
void Frm2Tone::MSHFlexGrid1_EnterCell() {
    if (!isFormLoaded_) return;
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    const int col = g->Col();
    if (row < 1 || col < 1) return;
    if ((col == 2 || col == 3) && g->TextMatrix(row, 1).isEmpty()) {
        // A row gets its second tone and name only after its first tone; the first tone still
        // open in the editor counts, since it is committed right below.
        const bool firstToneTyped = curRow_ == row && curCol_ == 1 && IsNumeric(Text1->text());
        if (!firstToneTyped) {
            // Moving to column 1 enters that cell in its turn, so this call ends without touching
            // curRow_, curCol_ or the open editor.
            g->SetCol(1);
            return;
        }
    }
    // Must run before curRow_ and curCol_ change and before the editor gets its new text;
    // otherwise the typed text would land in the wrong cell or be lost.
    SaveGridCell(curRow_, curCol_);
    curRow_ = row;
    curCol_ = col;
    Text1->hide();
    Text3->hide();
    // A click that was sent back to the first tone leaves the highlight on the cell clicked.
    g->setCurrentCell(row - 1, col - 1, QItemSelectionModel::ClearAndSelect);
    VbTextBox* editor = col < 3 ? Text1 : Text3;
    editor->setText(g->TextMatrix(row, col));
    // Opening an editor may scroll the grid to its cell; the flag stops MSHFlexGrid1_Scroll from
    // hiding the editor just being opened.
    openingEditor_ = true;
    g->OpenEditor(editor, row, col);
    openingEditor_ = false;
}

void Frm2Tone::MSHFlexGrid1_Scroll() {
    if (openingEditor_ || !isFormLoaded_) return;
    // isHidden looks at the box's own state, so a box on a page that is merely not in front still
    // counts as open.
    if (Text1->isHidden() && Text3->isHidden()) return;
    // The editor does not belong over another cell after scrolling, so its text is saved and it is
    // hidden. It keeps the text, so a later save of the same cell stores the same again.
    SaveGridCell(MSHFlexGrid1->Row(), MSHFlexGrid1->Col());
    Text1->hide();
    Text3->hide();
}

void Frm2Tone::Text1_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    // The Enter key (13) is used up here as a move to another cell and is not passed on as a
    // character.
    keyAscii = 0;
    FlexGrid* g = MSHFlexGrid1;
    // An empty first tone skips the rest of the row: Enter goes to column 1 of the next row, and
    // from the last row to the first.
    if (g->Col() == 1 && Text1->text().isEmpty()) {
        g->SetRow(NextRow(g->Row()));
        return;
    }
    // Saved before the move, because MSHFlexGrid1_EnterCell lets column 2 open only when the first
    // tone is in the grid or typed as a number.
    if (g->Col() == 1) SaveGridCell(curRow_, curCol_);
    // Text1 serves columns 1 and 2 only, so this goes no further than the name in column 3.
    g->SetCol(g->Col() + 1);
}

void Frm2Tone::Text3_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    // setCurrentCell counts from 0 without the headings, hence the - 1 and column 0 for the first
    // tone: Enter in row 5 gives cell (5, 0), which is row 6, column 1.
    MSHFlexGrid1->setCurrentCell(NextRow(MSHFlexGrid1->Row()) - 1, 0);
}

void Frm2Tone::CommandOK_Click() {
    SaveDecodeData();
    SaveEncodeData();
    // A cell still open in its editor has not been left yet, so it is saved here. All three saves
    // must come before the copy into CurData, and ReCheckCHSignalData after it, when the new
    // settings are in place.
    SaveGridCell(curRow_, curCol_);
    CurData.SetData = EditSetData;
    ReCheckCHSignalData();
    accept();
}

// Edits made so far, saved grid cells included, are only in EditSetData, so CurData stays as it
// was.
void Frm2Tone::CommandCancel_Click() { reject(); }
