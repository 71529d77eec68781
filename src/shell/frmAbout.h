#pragma once

// The About box: the program's title, version, disclaimer and description, in the language and
// font of the language file (LoadFormLangText with the numbers in the controls' Tags), and a
// button for the system-information tool. Linux has no such tool, so that button says the
// information is not available ("此时系统信息不可用", the same text in both languages) and the
// box stays open.
//
// Shown modally by the main window's Help menu and tool bar.

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/VbDialog.h"

class frmAbout : public VbDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The program's version as major.minor.revision.
    static QString VersionText();

    // Load: LoadFormLangText, then the title, version, disclaimer and description labels.
    void Form_Load() override;
    // Closes the box.
    void cmdOK_Click();
    // StartSysInfo.
    void cmdSysInfo_Click();
    // Starts the system-information tool; there is none here, so the message that it is not
    // available is shown (OK button).
    static void StartSysInfo();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};
