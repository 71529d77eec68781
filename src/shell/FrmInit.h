#pragma once

// The initial-setting dialog: edits the switch FactoryFres of the settings file (on: a band
// template keeps all its channels when new data is built; off: only channels 1, 2 and 201 to
// 206 are taken from it). OK sets the global, which the next new data uses at once, and writes
// the key FactoryFres of section "language" of language/mysetup.ini, read again at the next
// start. No menu item opens it; the switch is normally changed by editing the settings file.

#include <QPushButton>

#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"

class FrmInit : public VbDialog {
    Q_OBJECT
public:
    explicit FrmInit(QWidget* parent = nullptr);

    // Load: ChangShowByLanguage, ShowByData.
    void Form_Load() override;
    // Caption text 1411, check box text 1412, OK and Cancel captions.
    void ChangShowByLanguage();
    // The check box shows FactoryFres.
    void ShowByData();

    // FactoryFres = the check box (0 or 1), written to the settings file; closes.
    void CommandOK_Click();
    // Closes; nothing changes.
    void CommandCancel_Click();

    VbCheckBox* Check1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};
