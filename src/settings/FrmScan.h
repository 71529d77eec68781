#pragma once

// The scan dialog: edits the scan record SetData.Scan of the master through a copy of its own.
//
// Opening shows the record and writes the copy, with the corrections showing made to it (a tone
// switch above 1 cleared, the revert choice moved to one the priority mode offers), straight back
// to the master: those stay even when the user cancels. OK reads every list, enabled or hidden,
// into the copy and writes it over the master; Cancel, Esc and the close box store nothing. The
// priority groups pass through unchanged.
//
// Lists Combo1(i): 0 scan mode, 1 priority mode, 2 and 4 priority channels (channel numbers),
// 6 revert channel (the items the priority mode offers of the master list Combo2), 7 and 8
// look-back times, 9 and 10 resume times, and, never shown, 11 scan type and 12 wait time; 3 and
// 5 are never filled or shown and only follow the enabling of 2 and 4.

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

#include "datamodel/ModDataDefine.h"
#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"

class FrmScan : public VbDialog {
    Q_OBJECT
public:
    explicit FrmScan(QWidget* parent = nullptr);

    // Rebuilds the offered revert list for the chosen priority mode, choosing nothing.
    void InitRevertList();

    std::array<VbComboBox*, 13> Combo1;
    std::array<QLabel*, 13> Label1;
    VbCheckBox* Check1;  // tone when scanning starts
    VbComboBox* Combo2;  // the revert master list, never shown
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

protected:
    void Form_Load() override;

private:
    void ChangShowByLanguage();
    void InitComboList();
    void SetCtrlEnabledByMode();
    void ShowScanData();
    void Combo1_Click(int index);
    void CommandOK_Click();
    // The master position of the revert item chosen (0 when none is).
    int ChosenRevert() const;

    ScanData scan_;
    std::vector<int> revertOffered_;  // master positions of the offered revert items
};
