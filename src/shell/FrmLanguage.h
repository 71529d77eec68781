#pragma once

// The language dialog: switches the user interface between English and Chinese while the program
// runs. OK sets LangIndex, LangFileName and LangFilePath, switches Qt's own texts (standard
// buttons, file dialogs) to the language and has the main window take the new texts at once
// (frmMain::Form_ReLoad); every window opened later reads the new language file.
// Nothing is stored: the next start chooses the language from the system locale again.
//
// Shown modally by the main window's Set menu.

#include <QLabel>
#include <QPushButton>

#include "platform/VbDialog.h"
#include "platform/VbList.h"

class FrmLanguage : public VbDialog {
    Q_OBJECT
public:
    explicit FrmLanguage(QWidget* parent = nullptr);

    // Load: ChangShowByLanguage, InitComboList, ShowByData.
    void Form_Load() override;
    // Caption and Label1: text 1503; OK and Cancel captions.
    void ChangShowByLanguage();
    // Item 0 text 1501 (English), item 1 text 1502 (Chinese).
    void InitComboList();
    // Selects the item of the current language (LangIndex - 1).
    void ShowByData();

    // Takes the chosen language, re-localises the main window and closes.
    void CommandOK_Click();
    // Closes; nothing changes.
    void CommandCancel_Click();

    VbComboBox* Combo1;
    QLabel* Label1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
};
