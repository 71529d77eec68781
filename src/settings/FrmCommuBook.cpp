/*
 * Edits the communication book in a grid, with one text box laid over whichever cell is being
 * edited. Form_Load copies the master into EditCommBook and shows it; cell edits, import and
 * export then work on that copy until CommandOK_Click writes it back. CurBookEditRow and
 * CurBookEditCol tie the text box to its cell, so its text must be stored or dropped before the
 * box is refilled or the copy is replaced, exported or accepted.
 */
#include "settings/FrmCommuBook.h"

#include <QColor>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "link/ModImage.h"
#include "platform/DialogControls.h"
#include "platform/FileDialogs.h"
#include "settings/CommuBookFile.h"

namespace {
const QColor kHeaderInk(0, 0, 155);
const QColor kNumberInk(0, 0, 255);
// Row 0 holds the captions, so entry i sits in grid row i + 1: with 128 entries the last one, 127,
// is in row 128.
constexpr int kRows = kBookSize + 1;
constexpr double kRowHeight = 285;  // twips
}  // namespace

FrmCommuBook::FrmCommuBook(QWidget* parent)
    : VbDialog(parent, 6555, 4770),
      MSFlexGrid1(new FlexGrid(kRows, 3, this)),
      CommandInput(MakeCommandButton(this, "CommandInput", 4800, 480, 1335, 375)),
      CommandOutput(MakeCommandButton(this, "CommandOutput", 4800, 1080, 1335, 375)),
      CommandOK(MakeCommandButton(this, "CommandOK", 4800, 2760, 1335, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 4800, 3360, 1335, 375)),
      Text1(new VbTextBox(this)) {
    setObjectName(QStringLiteral("FrmCommuBook"));
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MoveTwips(MSFlexGrid1, 120, 0, 3330, 4695);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    // Enter in the editor moves on to the grid, the control after it.
    setTabOrder(MSFlexGrid1, CommandInput);
    setTabOrder(CommandInput, CommandOutput);
    setTabOrder(CommandOutput, CommandOK);
    setTabOrder(CommandOK, CommandCancel);
    // The tab order wraps from its last control to its first, which is why the editor is put at
    // the end: the grid then follows it.
    setTabOrder(CommandCancel, Text1);

    MSFlexGrid1->OnEnterCell = [this] { MSFlexGrid1_EnterCell(); };
    // A click on the cell that is already current enters no new cell, yet it must reopen an editor
    // closed by Esc or by scrolling. When a click also enters a cell, the second call finds the
    // same row and column and returns.
    MSFlexGrid1->OnClick = [this] { MSFlexGrid1_EnterCell(); };
    // A cell scrolled out of view takes the editor's text; the next click opens the editor again.
    MSFlexGrid1->OnEditorLeave = [this](QWidget*) {
        // Store before clearing: the two numbers tell SaveEditCell which entry the text belongs
        // to.
        SaveEditCell(CurBookEditRow, CurBookEditCol);
        CurBookEditRow = 0;
        CurBookEditCol = 0;
    };
    // Esc in the editor drops what was typed there; Esc on the grid then closes the dialog.
    MSFlexGrid1->OnEditorEscape = [this](QWidget*) { DropEditCell(); };
    connect(CommandOK, &QPushButton::clicked, this, &FrmCommuBook::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmCommuBook::reject);
    connect(CommandInput, &QPushButton::clicked, this, &FrmCommuBook::CommandInput_Click);
    connect(CommandOutput, &QPushButton::clicked, this, &FrmCommuBook::CommandOutput_Click);
}

// Unloading is done here because, once this destructor has finished, a virtual call no longer
// reaches this class's Form_Unload.
FrmCommuBook::~FrmCommuBook() { Unload(); }

void FrmCommuBook::Form_Load() {
    // Keeps MSFlexGrid1_EnterCell from opening the editor while InitBookGrid moves the current
    // cell and the rows are not yet filled.
    isLoaded_ = false;
    Text1->hide();
    CurBookEditRow = 0;
    CurBookEditCol = 0;
    ChangShowByLanguage();
    InitBookGrid();
    GetBookData();
    ShowBookData();
    isLoaded_ = true;
}

void FrmCommuBook::Form_Unload() {
    SortCommuBook();  // a book it cannot sort stays as it is
}

void FrmCommuBook::ChangShowByLanguage() {
    setWindowTitle(GetLangText(1800));
    MSFlexGrid1->SetTextMatrix(0, 0, GetLangText(3007));
    MSFlexGrid1->SetTextMatrix(0, 1, QStringLiteral("Call ID"));
    MSFlexGrid1->SetTextMatrix(0, 2, GetLangText(1801));
    CommandInput->setText(GetLangText(1802));
    CommandOutput->setText(GetLangText(1803));
    SetOKCancelCaption(this);
}

void FrmCommuBook::InitBookGrid() {
    MSFlexGrid1->SetColWidth(0, 500);
    MSFlexGrid1->SetColWidth(1, 1000);
    MSFlexGrid1->SetColWidth(2, 1500);
    MSFlexGrid1->CentreAllCells();
    for (int c = 0; c < 3; ++c) MSFlexGrid1->SetCellForeColor(0, c, kHeaderInk);
    for (int r = 1; r < kRows; ++r) {
        MSFlexGrid1->SetRowHeight(r, kRowHeight);
        MSFlexGrid1->SetCellForeColor(r, 0, kNumberInk);
    }
    // The current cell starts on the first entry's call ID; the editor opens when a cell is
    // clicked or entered.
    MSFlexGrid1->SetRow(1);
    MSFlexGrid1->SetCol(1);
}

void FrmCommuBook::GetBookData() { EditCommBook = CurData.CommBook; }

void FrmCommuBook::SetBookData() { CurData.CommBook = EditCommBook; }

void FrmCommuBook::ShowBookData() {
    for (int i = 0; i < kBookSize; ++i) {
        const BookData& e = EditCommBook[static_cast<std::size_t>(i)];
        // The number shown counts from 0, one less than the grid row: row 1 shows 0.
        MSFlexGrid1->SetTextMatrix(i + 1, 0, QString::number(i));
        MSFlexGrid1->SetTextMatrix(i + 1, kBookCallIDCol, BookCellText(e, kBookCallIDCol));
        MSFlexGrid1->SetTextMatrix(i + 1, kBookNameCol, BookCellText(e, kBookNameCol));
    }
}

void FrmCommuBook::MSFlexGrid1_EnterCell() {
    if (!isLoaded_) return;
    const int row = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    if (row == CurBookEditRow && col == CurBookEditCol) return;
    // The text box still holds the previous cell's text here, so it is stored under the old row
    // and column before both are replaced.
    SaveEditCell(CurBookEditRow, CurBookEditCol);
    CurBookEditRow = static_cast<int16_t>(row);
    CurBookEditCol = static_cast<int16_t>(col);
    Text1->hide();
    // The number column cannot be edited. Its position is still recorded, and SaveEditCell passes
    // over column 0.
    if (col != kBookCallIDCol && col != kBookNameCol) return;
    Text1->SetKeyRule(BookCellRule(col));
    Text1->SetMaxLength(BookCellMaxLength(col));
    Text1->setText(MSFlexGrid1->TextMatrix(row, col));
    // Read back from the box rather than the grid, so that a change the box itself makes to the
    // text does not count as the user's edit.
    editorShown_ = Text1->text();
    MSFlexGrid1->OpenEditor(Text1, row, col);
    Text1->selectAll();
}

void FrmCommuBook::SaveEditCell(int16_t& row, int16_t& col) {
    if (row < 1 || col < 1 || row >= kRows) return;
    if (Text1->text() == editorShown_) return;  // untouched: the entry keeps its stored form
    // Grid row r edits entry r - 1. The cell then shows the text that StoreBookCell returns, which
    // need not be what was typed.
    const QString shown = StoreBookCell(EditCommBook[static_cast<std::size_t>(row - 1)], col, Text1->text());
    MSFlexGrid1->SetTextMatrix(row, col, shown);
    // Makes the stored text the new reference: an export followed by OK does not store the same
    // edit twice.
    editorShown_ = Text1->text();
}

void FrmCommuBook::DropEditCell() {
    Text1->hide();
    CurBookEditRow = 0;
    CurBookEditCol = 0;
}

void FrmCommuBook::CommandOK_Click() {
    // An open editor may hold text that is not yet in the copy, so it is stored before the copy
    // goes to the master. accept() comes last, so that the sort on unloading finds the edited
    // book.
    SaveEditCell(CurBookEditRow, CurBookEditCol);
    SetBookData();
    accept();
}

void FrmCommuBook::CommandInput_Click() {
    const QString name = ShowOpenFileDialog(this, QString(), dialogFileName_);
    if (name.isEmpty()) return;
    CurBookFileName = name;
    dialogFileName_ = name;
    FreLoadBookFile();
}

void FrmCommuBook::FreLoadBookFile() {
    // A failed read returns before DropEditCell, so an open editor and its text stay as they were.
    if (!ReadBookFile(CurBookFileName, EditCommBook)) {
        ShowFileError();
        return;
    }
    // The editor's text belonged to the book that the file replaced.
    DropEditCell();
    ShowBookData();
}

void FrmCommuBook::CommandOutput_Click() {
    // Export offers the book file's name, and the import dialog offers the same name afterwards,
    // even if this dialog is cancelled.
    dialogFileName_ = CurBookFileName;
    const QString name = ShowSaveFileDialog(this, QString(), dialogFileName_);
    if (name.isEmpty()) return;
    CurBookFileName = name;
    dialogFileName_ = name;
    FreSaveBookFile();
}

void FrmCommuBook::FreSaveBookFile() {
    SaveEditCell(CurBookEditRow, CurBookEditCol);
    if (!WriteBookFile(CurBookFileName, EditCommBook)) ShowFileError();
}
