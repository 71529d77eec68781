#pragma once

// The communication-book dialog: the 128 entries of the book in a grid, a call ID and a name each,
// edited in a box laid over the cell, with import from and export to a book file.
//
// It edits the working copy EditCommBook, loaded from the master when the dialog loads. OK stores
// the cell being edited and copies the working copy over the master; Cancel, Esc and the close
// box drop it; Esc in the cell editor closes only the editor, without storing what it holds.
// However the dialog closes, the master book is then sorted by call ID and renumbered
// (SortCommuBook); a book that cannot be sorted stays as it is. Import replaces the working copy
// with a book file (a file it refuses changes nothing); export writes the working copy, in its
// order and unsorted, over the start of a book file. Both remember the chosen name in
// CurBookFileName, which the next export offers.

#include <QPushButton>
#include <QString>
#include <cstdint>

#include "platform/FlexGrid.h"
#include "platform/VbDialog.h"
#include "platform/VbTextBox.h"

class FrmCommuBook : public VbDialog {
    Q_OBJECT
public:
    explicit FrmCommuBook(QWidget* parent = nullptr);
    ~FrmCommuBook() override;

    // The master book over the working copy, and back.
    void GetBookData();
    void SetBookData();
    // Rows 1..128 from the working copy: the position, the call ID and the name.
    void ShowBookData();
    // Reads the file CurBookFileName into the working copy and shows it; "file error." and
    // nothing changed when the file is missing, unreadable or refused.
    void FreLoadBookFile();
    // Stores the cell being edited, then writes the working copy to the file CurBookFileName;
    // "file error." when it cannot be written.
    void FreSaveBookFile();

    // The cell the editor belongs to (row 1..128, column 1 or 2); 0 when there is none.
    int16_t CurBookEditRow = 0;
    int16_t CurBookEditCol = 0;

    FlexGrid* MSFlexGrid1;
    QPushButton* CommandInput;
    QPushButton* CommandOutput;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    VbTextBox* Text1;  // the cell editor

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void ChangShowByLanguage();
    void InitBookGrid();
    // Stores the editor's text into the cell (and the working copy entry) of row and col, when
    // the user changed it since it was shown or last stored; nothing for a row or column below 1.
    void SaveEditCell(int16_t& row, int16_t& col);
    // Hides the editor without storing it; no cell is edited afterwards.
    void DropEditCell();

    void MSFlexGrid1_EnterCell();
    void CommandOK_Click();
    void CommandInput_Click();
    void CommandOutput_Click();

    bool isLoaded_ = false;
    QString editorShown_;     // the editor's text as shown or last stored
    QString dialogFileName_;  // the name the file dialogs offer: the last one chosen here
};
