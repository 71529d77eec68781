// The main window's grids: set-up, the channel grid's display, the broadcast-receiver and AM
// grids with their editors, and the switch between the grids.

#include <QColor>
#include <QHeaderView>
#include <cmath>

#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ModelNames.h"
#include "datamodel/ToneTables.h"
#include "platform/MsgBox.h"
#include "platform/Numbers.h"
#include "shell/frmMain.h"

namespace {

// Draws the main window's four grids from the data in memory and writes edits of the broadcast and
// AM lists back to it. InitShowListContent lays down headings, row labels and combo texts, and the
// ReShow methods then fill the cells from UFreData and CurData. For grids 2 and 3, entering a cell
// first stores the previous edit through SaveOldGridData and then places Text2 or Text3 over the
// new cell. The RadioEdit and AMEdit fields name the cell being edited, so they must still hold
// the old cell when the edit is stored.
const QColor kHeaderText(0, 0, 155);
const QColor kLabelText(0, 0, 255);
const QColor kEvenRowBack(250, 250, 240);

constexpr int kChannelRows = 206;  // rows 1..206: channel numbers
constexpr int kListRows = 101;     // rows 1..101 of the broadcast and AM grids: entries 0..100
// Entry 100 is row 101, the one labelled VFO. SaveOldGridData refuses to blank it in the broadcast
// list but not in the AM list.
constexpr int kVfoEntry = 100;
constexpr int kCustomToneIndex = 51;  // the CTCSS lists' custom-tone item

// Sets item i of a list; an index equal to the item count appends the item.
void SetItem(VbList* list, int i, const QString& text) {
    // Calls that count up from 0 append to an empty list and rewrite a filled one in place, so the
    // same code serves the first fill and a later relabelling.
    if (i == list->ListCount()) {
        list->AddItem(text);
    } else {
        list->SetList(i, text);
    }
}

}  // namespace

// Language texts and the model flag needed to draw channel rows, looked up once per redraw and
// passed to each ShowChannelRow call.
struct frmMain::RowTexts {
    QString high;  // text 1204 (power 0)
    QString low;   // text 1205 (power 1)
    QString off;   // text 1206 (no tone, no signalling)
    bool hasMSK = false;

    static RowTexts Current() {
        // The values are matched to the fields by position, so their order must follow the
        // declarations above.
        return RowTexts{GetLangText(1204), GetLangText(1205), GetLangText(1206), ModelHasAMAndMSK(ModelCode)};
    }
};

// ---------------------------------------------------------------------------------------------
// Set-up

void frmMain::FillHiddenLists() {
    // Clearing this list also drops the custom-tone item that LoadShowList appends, and
    // ShowChannelRow reads that item's label from here. This must therefore run before
    // LoadShowList.
    ComboCTCSS->Clear();
    for (const QString& tone : CTCSSToneTexts()) ComboCTCSS->AddItem(tone);
    ComboDCS->Clear();
    // 512 is 8 x 8 x 8, the number of three-digit octal codes; the item index is the code itself.
    for (int code = 0; code < 512; ++code)
        SetItem(ComboDCS, code, GetOctText(static_cast<int16_t>(code), 3) + QLatin1Char('N'));
    ComboCTCSS->hide();
    ComboDCS->hide();
}

void frmMain::SetUpGrids() {
    for (FlexGrid* grid : MSFlexGrid1) {
        grid->SetRowHeight(0, 500);
        grid->CentreAllCells();
        grid->SetColWidth(0, 600);
        // The Qt header counts in pixels, so the height in twips is converted here; at 96 dpi 285
        // twips are 19 pixels.
        grid->verticalHeader()->setDefaultSectionSize(TwipsToPixels(285));
    }
    FlexGrid* ch = MSFlexGrid1[0];
    // The columns the layout does not fix: frequencies, name, step, signalling and ">>".
    ch->SetColWidth(1, 1350);
    ch->SetColWidth(2, 1350);
    ch->SetColWidth(3, 900);
    ch->SetColWidth(4, 700);
    ch->SetColWidth(5, 1500);
    ch->SetColWidth(6, 1500);
    ch->SetColWidth(7, 1200);
    ch->SetColWidth(8, 1400);
    ch->SetColWidth(9, 1400);
    ch->SetColWidth(10, 1150);
    ch->SetColWidth(11, 450);
    // Column 12 gets no width; the code here writes text to columns 0 to 11 only.
    ch->SetColWidth(12, 0);
    MSFlexGrid1[1]->SetColWidth(1, 700);
    MSFlexGrid1[1]->SetColWidth(2, 700);
    MSFlexGrid1[2]->SetColWidth(1, 1000);
    MSFlexGrid1[3]->SetColWidth(1, 1000);
}

void frmMain::ShowListByData() {
    // Must come first: it clears grids 1 to 3 and fills Combo1, from which ShowChannelRow takes
    // the step texts.
    InitShowListContent();
    ReShowListByData();
    ReShowRadioListByData();
    ReShowAMListByData();
}

void frmMain::InitShowListContent() {
    // While this is set, MSFlexGrid1_EnterCell returns at once, so filling the grids can neither
    // store an edit nor open an editor.
    IsGridFilling = true;
    // Grid 0 is left out; ReShowListByData overwrites its used rows and blanks the stale ones.
    for (int i = 1; i <= 3; ++i) MSFlexGrid1[i]->ClearAll();

    for (FlexGrid* grid : MSFlexGrid1) {
        grid->SetRedraw(false);
        for (int c = 0; c < grid->Cols(); ++c) grid->SetCellForeColor(0, c, kHeaderText);
        for (int r = 1; r < grid->Rows(); ++r) grid->SetCellForeColor(r, 0, kLabelText);
        for (int r = 2; r < grid->Rows(); r += 2)
            for (int c = 1; c < grid->Cols(); ++c) grid->SetCellBackColor(r, c, kEvenRowBack);
        grid->SetRedraw(true);
    }

    LoadShowList();

    FlexGrid* ch = MSFlexGrid1[0];
    // Columns 0 and 11 are written here and not by the row drawing; ClearChannelRow spares them by
    // touching only columns 1 to 10.
    for (int r = 1; r <= kChannelRows; ++r) {
        ch->SetTextMatrix(r, 0, GetCHNameByNum(static_cast<int16_t>(r)));
        ch->SetTextMatrix(r, 11, QStringLiteral(">>"));
    }
    for (int i = 2; i <= 3; ++i) {
        // Labels run one behind the rows: row 1 shows 0 and row 100 shows 99, which is also the
        // index of the entry in the list.
        for (int r = 1; r <= 100; ++r) MSFlexGrid1[i]->SetTextMatrix(r, 0, QString::number(r - 1));
        MSFlexGrid1[i]->SetTextMatrix(kListRows, 0, QStringLiteral("VFO"));
    }
    IsGridFilling = false;
}

void frmMain::LoadShowList() {
    FlexGrid* ch = MSFlexGrid1[0];
    const QString crlf = QStringLiteral("\r\n");
    ch->SetTextMatrix(0, 0, GetLangText(3006));
    ch->SetTextMatrix(0, 1, GetLangText(1101));
    ch->SetTextMatrix(0, 2, GetLangText(1140));
    ch->SetTextMatrix(0, 3, GetLangText(1103));
    ch->SetTextMatrix(0, 4, GetLangText(1104));
    ch->SetTextMatrix(0, 5, GetLangText(1106));
    ch->SetTextMatrix(0, 6, QStringLiteral("Bank"));
    ch->SetTextMatrix(0, 7, GetLangText(1109));
    ch->SetTextMatrix(0, 8, GetLangText(1107) + crlf + GetLangText(1112));
    ch->SetTextMatrix(0, 9, GetLangText(1107) + crlf + GetLangText(1113));
    ch->SetTextMatrix(0, 10, GetLangText(1110));
    ch->SetTextMatrix(0, 11, GetLangText(1117));

    // The position in this list is the Step value of a channel record, so the order must not
    // change: Step 4 is shown as 12.5K.
    static const char* const kSteps[] = {"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    Combo1->Clear();
    for (const char* step : kSteps) Combo1->AddItem(QString::fromLatin1(step));
    Text1->hide();
    Text2->hide();
    Combo1->hide();

    for (int i = 2; i <= 3; ++i) {
        MSFlexGrid1[i]->SetTextMatrix(0, 0, QStringLiteral("ID"));
        MSFlexGrid1[i]->SetTextMatrix(0, 1, GetLangText(1101));
    }

    ComboStep->Clear();
    for (int i = 0; i < Combo1->ListCount(); ++i) SetItem(ComboStep, i, Combo1->List(i));

    SetItem(ComboWN, 0, QStringLiteral("25KHz"));
    SetItem(ComboWN, 1, QStringLiteral("12.5KHz"));
    SetItem(ComboPower, 0, GetLangText(1204));
    SetItem(ComboPower, 1, GetLangText(1205));
    SetItem(ComboDe_CTC_Type, 0, GetLangText(1206));
    SetItem(ComboEn_CTC_Type, 0, GetLangText(1206));

    // The custom-tone item is added once per run.
    const int last = ComboDe_CTCSS->ListCount() - 1;
    // A numeric last item means the custom label is not there yet. Once the label, which is not a
    // number, has been added, the test fails and later calls add nothing. An empty list is
    // skipped. ShowChannelRow expects the item at index 51, that is, after 51 tones.
    if (last >= 0 && IsNumeric(ComboDe_CTCSS->List(last))) {
        const int n = ComboDe_CTCSS->ListCount();
        const QString custom = GetLangText(4031);
        SetItem(ComboCTCSS, n, custom);
        SetItem(ComboEn_CTCSS, n, custom);
        SetItem(ComboDe_CTCSS, n, custom);
    }

    // Only this list is emptied; ComboEn_CDCSS has its texts rewritten in place by SetItem once it
    // is filled.
    ComboDe_CDCSS->Clear();
    for (int c = 0; c < 512; ++c) {
        const QString text = QLatin1Char('D') + GetOctText(static_cast<int16_t>(c), 3) + QLatin1Char('N');
        SetItem(ComboDe_CDCSS, c, text);
        SetItem(ComboEn_CDCSS, c, text);
    }
    for (int c = 0; c < 512; ++c) {
        const QString text = QLatin1Char('D') + GetOctText(static_cast<int16_t>(c), 3) + QLatin1Char('I');
        // The inverted codes follow the 512 normal ones, so code 5 is item 5 with the ending N and
        // item 517 with the ending I.
        SetItem(ComboDe_CDCSS, 512 + c, text);
        SetItem(ComboEn_CDCSS, 512 + c, text);
    }

    SetItem(ComboOptSig, 0, GetLangText(1206));
    SetItem(ComboOptSig, 1, QStringLiteral("DTMF"));
    SetItem(ComboOptSig, 2, QStringLiteral("2Tone"));
    SetItem(ComboOptSig, 3, QStringLiteral("5Tone"));
    if (ModelHasAMAndMSK(ModelCode)) SetItem(ComboOptSig, 4, QStringLiteral("MSK"));
}

// ---------------------------------------------------------------------------------------------
// Channel grid

void frmMain::ReShowListByData() {
    setWindowTitle(QStringLiteral("Travune[") + ModelShowName + u':' + BandText + QStringLiteral("][") +
                   GetLangText(2012) + u':' + CurFileName + u']');

    const RowTexts texts = RowTexts::Current();
    // The stored count is limited to the number of slots, so a negative or oversized value cannot
    // lead the loop outside UFreData.
    const int count = std::clamp<int>(CurData.CHCount, 0, kChannelSlots);
    for (int i = 0; i < count; ++i) {
        const FreData record = UFreData[i];
        ShowChannelRow(record, texts);
    }
    FlexGrid* grid = MSFlexGrid1[0];
    for (int r = 1; r <= kChannelRows; ++r) {
        // Blanks rows whose channel no longer exists but still show a receive frequency; rows
        // already empty there are left alone.
        if (!IsCHNumExist(static_cast<int16_t>(r)) && !CutStrByNull(grid->TextMatrix(r, 1)).isEmpty())
            ClearChannelRow(r);
    }
}

void frmMain::ClearChannelRow(int row) {
    for (int c = 1; c <= 10; ++c) MSFlexGrid1[0]->SetTextMatrix(row, c, QString());
}

void frmMain::ShowChannelRow(const FreData& record, const RowTexts& texts) {
    // A record's row comes from its channel number and not from its place in UFreData, so records
    // may lie in any order.
    const int row = record.CHNo;
    if (row < 1 || row > kChannelRows) return;  // a number without a row is not drawn
    FlexGrid* grid = MSFlexGrid1[0];

    const QString rx = GetFreShowByData(CutStrByNull(record.FreRx));
    grid->SetTextMatrix(row, 1, rx);

    // Transmit: the receive frequency moved by the offset in its direction.
    QString tx = rx;
    const QString offset = GetOffsetShowByData(CutStrByNull(record.FreOffset));
    // With an empty offset or any other direction, transmit equals receive. Direction 1 subtracts
    // and 2 adds: receive 439.5 with offset 7.6 and direction 1 gives 431.90000.
    if (!offset.isEmpty() && (record.OffsetDir == 1 || record.OffsetDir == 2)) {
        const std::optional<double> r = NumericValue(rx);
        const std::optional<double> o = NumericValue(offset);
        if (r && o) {
            tx = FormatNumber(record.OffsetDir == 1 ? *r - *o : *r + *o, "#.00000");
        } else {
            tx.clear();  // no receive frequency to move
        }
    }
    grid->SetTextMatrix(row, 2, tx);

    grid->SetTextMatrix(row, 3, RecordText(record.CHName));
    grid->SetTextMatrix(row, 4, Combo1->List(record.Step));
    grid->SetTextMatrix(row, 5, record.WN == 0 ? QStringLiteral("25K") : QStringLiteral("12.5K"));
    grid->SetTextMatrix(row, 6, GetBankString(record));
    int power = record.Power;
    // A power value other than 0 or 1 is shown as high; only the local copy changes, not the
    // record.
    if (power > 1 || power < 0) power = 0;
    grid->SetTextMatrix(row, 7, power == 0 ? texts.high : texts.low);

    // Both tone columns use this one rule: type 1 shows a CTCSS tone, type 2 a DCS code, and any
    // other type the off text.
    auto tone = [this, &texts](int16_t type, int16_t ctcss, int16_t dcs, int16_t inverted) -> QString {
        if (type == 1) {
            // The custom tone shows its label; an index outside the list shows nothing, as the
            // report prints it. The record keeps its value.
            return ctcss == kCustomToneIndex ? ComboCTCSS->List(ctcss) : CTCSSToneText(ctcss);
        }
        // A DCS code outside 0..511 shows nothing by the same rule; the record keeps it.
        if (type == 2) return DCSToneText(dcs, inverted >= 1);
        return texts.off;
    };
    grid->SetTextMatrix(row, 8,
                        tone(record.De_CTC_Type, record.De_CTCSS, record.De_CDCSS, record.De_CDCSS_Inv));
    grid->SetTextMatrix(row, 9,
                        tone(record.En_CTC_Type, record.En_CTCSS, record.En_CDCSS, record.En_CDCSS_Inv));

    QString signalling;
    switch (record.OptSig) {
        case 1:
            // The DTMF number is stored from 0 but shown from 1, so 0 reads "DTMF M1"; the other
            // kinds show their number as stored.
            signalling = QStringLiteral("DTMF M") + QString::number(record.DTMFNo + 1);
            break;
        case 2:
            signalling = QStringLiteral("2tone ") + QString::number(record.Tone2No);
            break;
        case 3:
            signalling = QStringLiteral("5tone ") + QString::number(record.Tone5No);
            break;
        case 4:
            signalling = texts.hasMSK ? QStringLiteral("MSK ") + QString::number(record.MSKNo) : texts.off;
            break;
        default:
            signalling = texts.off;
            break;
    }
    grid->SetTextMatrix(row, 10, signalling);
}

// Redraws a single row after its data changed. A channel row is found by searching for its number,
// and is blanked if no record carries it. Grid 1 and rows out of range are ignored.
void frmMain::ReShowGrid(int16_t gridIndex, int16_t row, int16_t) {
    if (gridIndex == 0) {
        if (row < 1 || row > kChannelRows) return;
        const int count = std::clamp<int>(CurData.CHCount, 0, kChannelSlots);
        for (int i = 0; i < count; ++i) {
            if (UFreData[i].CHNo == row) {
                const FreData record = UFreData[i];
                ShowChannelRow(record, RowTexts::Current());
                return;
            }
        }
        ClearChannelRow(row);
        return;
    }
    if (gridIndex != 2 && gridIndex != 3) return;
    if (row < 1 || row > kListRows) return;
    // With false the frequency is shown even if the entry is not flagged as used, unlike the full
    // redraw in ReShowRadioListByData.
    const QString text = gridIndex == 2 ? RadioCellText(row - 1, false) : AMCellText(row - 1);
    MSFlexGrid1[gridIndex]->SetTextMatrix(row, 1, text);
    VbTextBox* editor = gridIndex == 2 ? Text2 : Text3;
    // An open editor must follow the data, because SaveOldGridData will later store whatever text
    // it holds.
    if (!editor->isHidden()) editor->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Broadcast-receiver and AM grids

QString frmMain::RadioCellText(int entry, bool lookAtUseFlag) const {
    const RadioCH& ch = CurData.RadioList[entry];
    if (lookAtUseFlag && ch.UseFlag != 1) return QString();
    return GetRadioFreShowText(CutStrByNull(ch.Fre));
}

QString frmMain::AMCellText(int entry) const {
    // AM entries carry no use flag; an empty text is what marks an entry as unused. The index must
    // be 0 to 100, which the callers ensure.
    const QString text = CutStrByNull(CurData.AMList[entry]);
    return text.isEmpty() ? QString() : GetAMFreShowText(text);
}

void frmMain::ReShowRadioListByData() {
    for (int e = 0; e < kRadioListSize; ++e) MSFlexGrid1[2]->SetTextMatrix(e + 1, 1, RadioCellText(e, true));
}

void frmMain::ReShowAMListByData() {
    for (int e = 0; e < kAMListSize; ++e) MSFlexGrid1[3]->SetTextMatrix(e + 1, 1, AMCellText(e));
}

// A click takes the same path as entering a cell. If both arrive for one cell of grid 2 or 3, the
// second finds that cell already being edited and stops.
void frmMain::MSFlexGrid1_Click(int index) { MSFlexGrid1_EnterCell(index); }

void frmMain::MSFlexGrid1_EnterCell(int index) {
    if (!IsFormLoaded || IsGridFilling) return;
    if (index < 0 || index > 3) return;
    FlexGrid* grid = MSFlexGrid1[index];
    if (index == 0) {
        // The receive-frequency editor of the very cell reached stays open.
        if (!(grid->Col() == 1 && grid->Row() == CurCHNo && !TextFreRx->isHidden())) SaveOldData();
        return;
    }
    const int16_t row = static_cast<int16_t>(grid->Row());
    const int16_t col = static_cast<int16_t>(grid->Col());
    if (row < 1 || col < 1) return;
    if (index == 2) {
        RadioCurRow = row;
        RadioCurCol = col;
        // The cell is already being edited; going on would replace what the user has typed with
        // the old cell text.
        if (RadioEditRow == row && RadioEditCol == col) return;
    } else if (index == 3) {
        AMCurRow = row;
        AMCurCol = col;
        if (AMEditRow == row && AMEditCol == col) return;
    }
    // Has to run before the edit row and column change below, since they tell it which entry the
    // editor's text belongs to.
    SaveOldGridData(static_cast<int16_t>(index));
    if (index == 1) return;
    VbTextBox* editor = index == 2 ? Text2 : Text3;
    if (index == 2) {
        RadioEditRow = row;
        RadioEditCol = col;
    } else {
        AMEditRow = row;
        AMEditCol = col;
    }
    editor->setText(grid->TextMatrix(row, col));
    // An editor that keeps the focus (Enter moved it on) selects its new text as a fresh focus does.
    const bool hadFocus = editor->hasFocus();
    grid->OpenEditor(editor, row, col);
    if (hadFocus) index == 2 ? Text2_GotFocus() : Text3_GotFocus();
}

void frmMain::Text2_GotFocus() { Text2->setSelection(0, static_cast<int>(Text2->text().size())); }

void frmMain::Text3_GotFocus() { Text3->setSelection(0, static_cast<int>(Text3->text().size())); }

// The boxes themselves take only digits and the point, and no clipboard key or character above
// 127 (kFrequency); Enter moves to the next row.
void frmMain::Text2_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    // After the last row, 101, Enter wraps round to row 1.
    MSFlexGrid1[2]->SetRow(RadioCurRow < kListRows ? RadioCurRow + 1 : 1);
}

void frmMain::Text3_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    MSFlexGrid1[3]->SetRow(AMCurRow < kListRows ? AMCurRow + 1 : 1);
}

void frmMain::SaveOldGridData(int16_t gridIndex) {
    if (gridIndex == 2) {
        // With no edit cell or a hidden editor there is nothing to store, so callers may call this
        // at any time.
        if (RadioEditRow < 1 || RadioEditCol < 1 || Text2->isHidden()) return;
        if (RadioEditRow > kListRows) return;
        const int e = RadioEditRow - 1;
        RadioCH& entry = CurData.RadioList[e];
        // CHNo counts from 1 like the rows, while the list index counts from 0: the VFO entry at
        // index 100 gets 101.
        entry.CHNo = RadioEditRow;
        QString text;
        if (!Text2->text().isEmpty()) text = GetFreData8(CheckRadioFreText(Text2->text()));
        text = CutStrByNull(text);
        // Eight F characters count as blank, just as an empty text does.
        if (!text.isEmpty() && text != QLatin1String("FFFFFFFF")) {
            entry.UseFlag = 1;
        } else {
            if (e == kVfoEntry) {
                MsgBox(QStringLiteral("VFO can't be null!"), vbOKOnly);
                return;
            }
            // Blanking is refused when the count is 1 or less, so the list keeps its last entry.
            // This return and the VFO one leave the stored frequency and the grid cell as they
            // were.
            if (GetRadioCHCount() <= 1) return;
            entry.UseFlag = 0;
        }
        SetFixedText(entry.Fre, text);
        MSFlexGrid1[2]->SetTextMatrix(RadioEditRow, RadioEditCol, GetRadioFreShowText(text));
        int16_t& memory = CurData.SetData.Option.RadioMemoryCH;
        // The memory channel must point to a used entry. If row 6 is blanked while it is 5, it
        // moves to the first used entry of 0 to 99, for example 2, or to 0 if none is used. The
        // reference writes straight into the settings.
        if (memory < 0 || memory > kVfoEntry || CurData.RadioList[memory].UseFlag == 0) {
            int16_t first = 0;
            for (int i = 0; i < 100; ++i) {
                if (CurData.RadioList[i].UseFlag == 1) {
                    first = static_cast<int16_t>(i);
                    break;
                }
            }
            memory = first;
        }
        return;
    }
    if (gridIndex == 3) {
        if (AMEditRow < 1 || AMEditCol < 1 || Text3->isHidden()) return;
        if (AMEditRow > kListRows) return;
        const int e = AMEditRow - 1;
        QString text;
        if (!Text3->text().isEmpty()) text = GetFreShowText(CheckAMFreText(Text3->text()));
        text = CutStrByNull(text);
        // Any AM entry may be blanked, VFO included; the checks made for the broadcast list do not
        // apply here.
        SetFixedText(CurData.AMList[e], text);
        MSFlexGrid1[3]->SetTextMatrix(AMEditRow, AMEditCol, GetAMFreShowText(text));
        uint8_t& memory = CurData.AMMemoryCH;
        if (memory > kVfoEntry || CutStrByNull(CurData.AMList[memory]).isEmpty()) {
            uint8_t first = 0;
            // Unlike the broadcast search, this one also accepts the VFO entry, as the last
            // choice; with all entries empty the result is 0.
            for (int i = 0; i <= kVfoEntry; ++i) {
                if (!CutStrByNull(CurData.AMList[i]).isEmpty()) {
                    first = static_cast<uint8_t>(i);
                    break;
                }
            }
            memory = first;
        }
    }
}

void frmMain::ShowGridType(int16_t gridType) {
    // Edits are stored before the editors are hidden, because SaveOldGridData skips a hidden
    // editor.
    SaveOldData();
    SaveOldGridData(2);
    SaveOldGridData(3);
    Text1->hide();
    Text2->hide();
    Text3->hide();
    Combo1->hide();
    // Forgetting the edit cells lets the same cell open its editor again; otherwise
    // MSFlexGrid1_EnterCell would take it as still being edited.
    RadioEditRow = 0;
    RadioEditCol = 0;
    AMEditRow = 0;
    AMEditCol = 0;
    // A type outside 0 to 3 only stores and closes the editors; the visible grid stays as it is.
    if (gridType < 0 || gridType > 3) return;
    for (int i = 0; i < 4; ++i) MSFlexGrid1[i]->setVisible(i == gridType);
}
