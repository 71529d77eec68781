#pragma once

// The channel dialog: every field of channel CurCHNo and its banks. The controls and their rules
// live in CHEditModel; this window shows them, hands the user's changes to the model and shows
// what its rules made of them. The printed report loads the dialog without showing it and reads
// the captions of Label1, Label2 and the check boxes and the items of Combo1 and Combo2.
//
// Opening: exec() on a CurCHNo outside 1..206 shows nothing and returns Rejected. OK that stores
// (or deletes) the channel ends the dialog Accepted; the caller then redraws the channel's row.

#include <QString>
#include <array>
#include <cstdint>

#include "channels/CHEditModel.h"
#include "platform/VbDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class VbCheckBox;
class VbComboBox;
class VbListBox;
class VbTextBox;

class FrmCHEdit : public VbDialog {
    Q_OBJECT
public:
    explicit FrmCHEdit(QWidget* parent = nullptr);
    ~FrmCHEdit() override;

    int exec() override;
    void setVisible(bool visible) override;

    // The captions, their placement and the OK and Cancel captions.
    void ChangShowByLanguage();
    // Every value list, then the record of CurCHNo, then the controls.
    void InitComboList();
    void LoadEditData();
    void ShowEditData();
    void ModifyUFreData(int16_t& rID);
    void AddNewUFreData(int16_t& rID);

    const CHEditModel& Model() const { return model_; }

    std::array<QLabel*, 4> Label1{};
    std::array<QLabel*, 17> Label2{};
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<VbTextBox*, 11> Text1{};
    VbTextBox* Text2 = nullptr;
    VbTextBox* Text3 = nullptr;
    std::array<VbComboBox*, 17> Combo1{};
    VbComboBox* Combo2 = nullptr;
    std::array<VbComboBox*, 4> Combo3{};
    std::array<VbComboBox*, 4> Combo4{};
    VbCheckBox* Check1 = nullptr;
    std::array<VbCheckBox*, 2> Check2{};
    VbCheckBox* Check3 = nullptr;
    std::array<VbCheckBox*, 2> Check4{};
    VbCheckBox* Check5 = nullptr;
    VbCheckBox* Check6 = nullptr;
    VbCheckBox* Check7 = nullptr;
    QGroupBox* Frame1 = nullptr;
    VbListBox* ListBank = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void CreateControls();
    void SetTabOrder();
    void Wire();
    // The model's controls onto the screen.
    void Sync();
    void CommandOK_Click();

    CHEditModel model_;
    bool syncing_ = false;
};
