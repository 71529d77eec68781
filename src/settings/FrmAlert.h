#pragma once

// The emergency-alarm dialog: edits the alarm record SetData.Alert of the master through a copy of
// its own. Loading never writes the master; OK reads every list, shown or not, into the copy and
// writes it over the master; Cancel, Esc and the close box store nothing.
//
// The printed report loads the dialog without showing it and reads the caption, the labels and
// the chosen texts of the lists, the lone-working frame's caption, its check box and its lists:
// they show the stored record as the shown dialog does.
//
// Lists Combo1(i): 0 alarm mode, 1 ID code type, 2 ID code (the DTMF codes set or the five-tone
// codes in use), 3 alarm time, 4 transmit time, 5 receive time, 6 channel select, 8 emergency
// channel (display names), 9 cycle; 7 is never filled or shown and only follows the enabling of 8.
// The lone-working frame Frame1, never shown, holds Check1 and the lists Combo2(0) (pre-alert
// time) and Combo2(1) (lone-working time).

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "datamodel/ModDataDefine.h"
#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"

class FrmAlert : public VbDialog {
    Q_OBJECT
public:
    explicit FrmAlert(QWidget* parent = nullptr);

    std::array<VbComboBox*, 10> Combo1;
    std::array<QLabel*, 10> Label1;
    QGroupBox* Frame1;
    VbCheckBox* Check1;  // automatic lone-working detection
    std::array<VbComboBox*, 2> Combo2;
    std::array<QLabel*, 2> Label2;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

protected:
    void Form_Load() override;

private:
    void ChangShowByLanguage();
    void InitComboList();
    // Fills the ID code list for the chosen type and chooses the copy's code, or the first item.
    void ShowIDCodeList();
    void ShowAlertData();
    void Combo1_Click(int index);
    void Check1_Click();
    void CommandOK_Click();

    AlertData alert_;
};
