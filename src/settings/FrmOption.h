#pragma once

// The function-options dialog: the option record SetData.Option of the master and the settings
// that the whole-data record keeps beside it (broadcast receiver, AM, band switches, PF1 key,
// quick scan, SW and LW frequencies).
//
// It works on the working copy EditOptionData, loaded from the master whenever the dialog loads:
// the lists and check boxes of the record write the copy as the user changes them. OK copies it
// over the master and then stores the side settings; Cancel, Esc and the close box change
// nothing. A list whose stored value it does not offer shows its first item and, untouched, the
// value is stored back as it was; a check box shows any stored value but 0 ticked and stores 1.
// The main window rebuilds its tree after OK.
//
// The printed report loads the dialog without showing it and reads its caption, labels, shown
// list texts, power-on boxes and check boxes; loading changes nothing but the working copy.
//
// Controls: Combo1(i) the lists (see OptionLists.h; 19 is never shown), Label1(i) their labels
// (18 has none), Check1(0..15) the switches, Check3(0..9) the bank links, Text1(0..11) the
// power-on characters, Text3(0) and Text3(1) the SW and LW frequencies with Label4(0) and
// Label4(1). Text2, Check2 and Label3 (a power-on password) are never shown and hold nothing.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"
#include "settings/OptionLists.h"

class FrmOption : public VbDialog {
    Q_OBJECT
public:
    explicit FrmOption(QWidget* parent = nullptr);

    std::array<VbComboBox*, kOptionListCount> Combo1;
    std::array<QLabel*, kOptionListCount> Label1;
    std::array<VbCheckBox*, 16> Check1;
    std::array<VbCheckBox*, 10> Check3;
    std::array<VbTextBox*, kPowerOnBoxes> Text1;
    std::array<VbTextBox*, 2> Text3;
    std::array<QLabel*, 2> Label4;
    QLabel* Label2;     // power-on text
    QGroupBox* Frame1;  // bank links
    QGroupBox* Frame2;  // switches
    VbTextBox* Text2;
    VbCheckBox* Check2;
    QLabel* Label3;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

protected:
    void Form_Load() override;

private:
    void ChangShowByLanguage();
    void InitShowList();
    // Rebuilds the memory-channel list of side 1 (mode 1), side 2 (mode 2) or both (mode 0).
    void ReShowCHList(int mode);
    void ShowOptionData();
    void Combo1_Click(int index);
    void Check1_Click(int index);
    void Check3_Click(int index);
    void Text3_LostFocus(int index);
    void CommandOK_Click();
    // A side's bank or work mode changed: its channel list follows, keeping its channel if offered.
    void SideChanged(int side);

    bool isLoaded_ = false;
    // The side settings of the lists 25 to 29 (sub-unit volume, AM display, AM channel, receiver
    // band, PF1 function) as stored, until the user picks another item.
    std::array<uint8_t, 5> sideLists_{};
};
