#pragma once

// The batch channel editor: a range of memory channels at the top, the value panel Frame1 (the
// values to write) or the edit-item panel Frame2 (which of the 21 edit items Apply writes) below,
// and Apply and Close. Apply copies the controls into a BatchPanel and runs the generator
// (ModCHBatch.h), which writes the master channel table; then the main window redraws its channel
// list. The item switches live in BatchFun for the whole run and in the flags file.

#include <array>
#include <vector>

#include "channels/ModBatchFun.h"
#include "channels/ModCHBatch.h"
#include "platform/VbDialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class VbCheckBox;
class VbComboBox;
class VbOptionButton;
class VbTextBox;

class FrmCHBatch : public VbDialog {
    Q_OBJECT
public:
    explicit FrmCHBatch(QWidget* parent = nullptr);

    // The value lists; the signalling entry lists read the master records.
    void InitShowList();
    // Every caption, the panel ItemPanelShown names, the labels before their boxes.
    void ChangShowByLanguage();
    // The item switches into the item boxes, their value controls shown or hidden, and the value
    // panel at its opening values.
    void SetShowData();
    // Shows the value controls of the items that are on and hides the others.
    void ShowBatchFun();
    // What the controls hold, as the generator reads it.
    BatchPanel PanelFromControls() const;

    bool ItemPanelShown = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<VbOptionButton*, 2> Option1{};
    std::array<VbTextBox*, 2> Text1{};
    VbCheckBox* Check4 = nullptr;
    QPushButton* CommandFun = nullptr;
    QPushButton* CommandApply = nullptr;
    QPushButton* CommandClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QFrame* Line1 = nullptr;

    std::array<QLabel*, 17> Label3{};
    std::array<QLabel*, 10> Label4{};
    QLabel* Label5 = nullptr;
    std::array<VbTextBox*, 12> Text2{};
    VbTextBox* Text3 = nullptr;
    std::array<VbComboBox*, 17> Combo1{};
    std::array<VbOptionButton*, 2> Option2{};
    std::array<VbOptionButton*, 3> Option3{};
    std::array<VbOptionButton*, 2> Option4{};
    std::array<VbOptionButton*, 2> Option5{};
    std::array<VbOptionButton*, 2> Option6{};
    std::array<VbOptionButton*, 2> Option7{};
    std::array<VbOptionButton*, 2> Option8{};
    std::array<VbOptionButton*, 2> Option9{};
    std::array<VbOptionButton*, 2> Option10{};
    std::array<VbCheckBox*, 5> Check1{};
    std::array<VbCheckBox*, 3> Check3{};

    std::array<VbCheckBox*, kBatchItemCount> Check2{};
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandSelNone = nullptr;

protected:
    void Form_Load() override;

private:
    void CreateTopStrip();
    void CreateValuePanel();
    void CreateItemPanel();
    void Wire();
    // The value controls of item i shown while it is on.
    void ShowItem(int i);
    // The enabling of the controls that the options, the random and same-as-decode boxes and the
    // signalling type govern.
    void ApplyEnabling();

    void Text1_Change(int index);
    void Text2_Change(int index);
    void Text2_LostFocus(int index);
    void Text3_LostFocus();
    void Combo1_Click(int index);
    void Check1_Click(int index);
    void Check2_Click(int index);
    void CommandFun_Click();
    void CommandSelAll_Click();
    void CommandSelNone_Click();
    void CommandApply_Click();

    std::array<std::vector<QWidget*>, kBatchItemCount> itemControls_;
};
