#pragma once

// The five-tone dialog: the own ID, tone standard and timings, the side tone, the eight decode
// entries (one at a time), the encode list of 100 entries in a grid with editors laid over its
// cells, the PTT-ID begin and end codes, and the standard information box.
//
// It works on the working copy EditSetData, taken whole from the master when it loads, and keeps
// the decode time (which lies outside the settings record) itself. OK checks the own ID and the
// decode entries and commits both into the master; Cancel, Esc and the close box drop them. The
// report loads the dialog without showing it and reads its captions and what its controls show;
// loading changes no master data.

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "fivetone/Tone5Form.h"
#include "platform/FlexGrid.h"
#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

class Frm5Tone : public VbDialog {
    Q_OBJECT
public:
    explicit Frm5Tone(QWidget* parent = nullptr);
    ~Frm5Tone() override;

    // Record and controls.
    void Show5ToneData();
    void Save5ToneData();
    // The decode time the dialog holds (a position of its list, as AllData keeps it).
    uint8_t DecodeTime() const { return decodeTime_; }

    // The encode grid: commits the editor of column col into entry row and into the cell.
    void SaveGridCell(int row, int col);
    // Columns 1 to 5 of grid row r (1..100) as they stand, and written back.
    Tone5GridRow GridRow(int row) const;
    void SetGridRow(int row, const Tone5GridRow& cells);

    // Decode entries.
    void SaveInfoCode(int id);
    void ShowInfoCode();
    bool IsInfoKillStunWakenOK();

    // The standard information box: its whole text (lines ending in CR LF).
    void ShowStandardInfo(const QString& name);
    QString InfoText() const { return infoText_; }

    // Handlers.
    void Combo1_Click(int index);
    void Combo4_Click(int index);
    void Combo6_Click();
    void Combo7_Click(int index);
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void CommandOK_Click();
    void CommandCancel_Click();
    void Text2_LostFocus();
    void Text4_LostFocus(int index);
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Click();
    void MSHFlexGrid1_DblClick();

    // The grid cell whose editor is open (or was opened last); 0 = none.
    int16_t CurTone5Row = 0;
    int16_t CurTone5Col = 0;
    // The decode entry on screen, 1..8; 0 before the selector was first used.
    int16_t CurInfoCodeID = 0;

    // Controls, by the names of the classic form.
    VbTextBox* Text2;                      // own ID
    std::array<QLabel*, 13> Label1{};      // 0 before Text2, i before Combo1(i)
    std::array<VbComboBox*, 13> Combo1{};  // settings lists 1..12
    VbCheckBox* Check1;                    // side tone
    QPlainTextEdit* Text1;                 // standard information
    QGroupBox* Frame2;
    QLabel* Label3;
    VbComboBox* Combo6;  // decode entry selector
    QGroupBox* Frame3;
    std::array<VbComboBox*, 2> Combo7{};  // function, response
    VbTextBox* Text5;                     // decode code
    VbTextBox* Text7;                     // decode entry name
    std::array<QLabel*, 4> Label4{};
    FlexGrid* MSHFlexGrid1;
    VbTextBox* Text3;    // code editor
    VbComboBox* Combo2;  // standard editor
    VbComboBox* Combo3;  // period editor
    VbTextBox* Text6;    // name editor
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    std::array<QGroupBox*, 2> Frame1{};  // PTT-ID begin, end
    std::array<QLabel*, 2> Label2{};
    std::array<VbTextBox*, 2> Text4{};
    std::array<VbComboBox*, 2> Combo4{};
    std::array<VbComboBox*, 2> Combo5{};
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Cancel() override;

private:
    void BuildControls();
    void WireEvents();
    void SetCaptions();
    void InitComboLists();
    void InitGrid();
    void ShowForm(const Tone5Form& form);
    Tone5Form ReadForm() const;
    void HideGridEditors();
    void OpenSpecial(int target);

    QString OldSelfID;
    bool IsFormLoaded = false;
    uint8_t decodeTime_ = 0;
    bool closing_ = false;      // OK or Cancel is closing the dialog
    bool positioning_ = false;  // code puts the grid's standard editor on the cell's standard
    QString infoText_;
};
