#pragma once

// The two-tone dialog. Loading copies the whole master settings record into the working copy
// EditSetData and shows its two-tone part; OK writes the controls back into the working copy,
// copies it into the master and repairs every channel's two-tone references; Cancel drops it.
// A hidden load (the printed report) changes no master data.
//
// SSTab1 has three tabs: 0 the timing lists, side tone and call-list grid; 1 the encode sequence,
// decode response and tones A..D, which the user cannot bring to the front; 2 the sixteen decode
// entries on SSTab2 (two rows of eight tabs). The dialog opens on tab 2. The call list is edited
// through two editors laid over the grid's cells: Text1 for the tones, Text3 for the names.
//
// A list whose stored index has no item shows a fallback item; unless the user picks an item of
// that list, OK stores the index back as it was.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "platform/FlexGrid.h"
#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTabStrip.h"
#include "platform/VbTextBox.h"
#include "signalling/Tone2Rules.h"

class Frm2Tone : public VbDialog {
    Q_OBJECT
public:
    explicit Frm2Tone(QWidget* parent = nullptr);
    ~Frm2Tone() override;

    QWidget* Picture1;
    VbTabStrip* SSTab1;
    VbTabStrip* SSTab2;
    // Tab 0.
    std::array<VbComboBox*, 5> Combo1{};  // Time1, Time2, Time3, Time4, ResetTime
    std::array<QLabel*, 5> Label1{};
    VbCheckBox* Check1;
    FlexGrid* MSHFlexGrid1;
    VbTextBox* Text1;  // tone editor of grid columns 1 and 2
    VbTextBox* Text3;  // name editor of grid column 3
    // Tab 1.
    std::array<VbComboBox*, 2> Combo2{};  // encode sequence, decode response
    std::array<QLabel*, 2> Label2{};
    std::array<VbTextBox*, 4> Text2{};  // tones A..D
    std::array<QLabel*, 4> Label3{};
    // Decode tab i of SSTab2 = decode entry i + 1.
    std::array<QGroupBox*, kTone2Decodes> Frame1{};
    std::array<VbCheckBox*, kTone2Decodes> Check2{};
    std::array<VbTextBox*, kTone2Decodes> Text4{};
    std::array<VbTextBox*, kTone2Decodes> Text5{};
    std::array<VbComboBox*, kTone2Decodes> Combo3{};
    std::array<VbTextBox*, kTone2Decodes> Text6{};
    std::array<QLabel*, kTone2Decodes> Label4{};
    std::array<QLabel*, kTone2Decodes> Label5{};
    std::array<QLabel*, kTone2Decodes> Label6{};
    std::array<QLabel*, kTone2Decodes> Label8{};
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

    void CommandOK_Click();
    void CommandCancel_Click();
    // Commits the open grid editor into cell (row, col) and its call entry (nothing before a
    // cell has been entered).
    void SaveGridCell(int row, int col);
    // The grid cell whose editor was opened last; (0, 0) before any.
    int CurTone2Row() const { return curRow_; }
    int CurTone2Col() const { return curCol_; }

protected:
    void Form_Load() override;

private:
    void BuildTab0();
    void BuildTab1();
    void BuildDecodeTabs();
    void SetTabOrder();
    void InitComboList();
    void InitGrid();
    void ShowToneByData();
    void SaveDecodeData();
    void SaveEncodeData();
    void SetDecodeTabEnabled(int i, int state);
    void EnableToneBoxes(int seq);
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Scroll();
    void Text1_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    // The stored value a list keeps until the user picks one of its items.
    ListPick Pick(const VbComboBox* list, const std::optional<int>& kept) const;

    int curRow_ = 0;
    int curCol_ = 0;
    bool isFormLoaded_ = false;
    bool openingEditor_ = false;
    // Stored values without an item: Combo2(0), Combo2(1), Combo1(0..4), then Combo3(0..15).
    std::array<std::optional<int>, 7> keptEncode_{};
    std::array<std::optional<int>, kTone2Decodes> keptDecode_{};
};
