#pragma once

// The print-item dialog: the user ticks the areas of the data to print (channels, function
// options, DTMF, two-tone, five-tone, communication book, identity block, emergency alarm), may
// set up the page first, and OK prints them on the printer chosen in the print dialog. Captions
// come from the built-in print texts; the window's own title stays "打印列表" in every language.
//
// Every opening starts with nothing ticked and the print dialog in its ordinary form. OK with
// nothing ticked asks for a choice; a report that is cancelled in the print dialog or fails leaves
// the dialog open with its ticks; a report that printed closes it.

#include <QPrinter>
#include <QPushButton>
#include <array>

#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "report/ModPrint.h"

class FrmPrintList : public VbDialog {
    Q_OBJECT
public:
    explicit FrmPrintList(QWidget* parent = nullptr);

    // Element n is the check box of print item n; items 1 and 2 are never shown.
    std::array<VbCheckBox*, kPrintItems> Check1{};
    QPushButton* CommandSelAll;
    QPushButton* CommandClrAll;
    QPushButton* CommandSet;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel

    // The printer the report goes to, as the printer dialogs set it up.
    QPrinter CommonDialog1{QPrinter::HighResolution};
    // 64 once the page set-up was shown: the print dialog of OK is then the set-up form.
    int CommonDialogFlags = 0;

    void CommandSelAll_Click();
    void CommandClrAll_Click();
    void CommandSet_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    void SetCaptionByLang();
    void GetPrintItemFlags();
};

// The window's buttons named "Command1" and "Command2" get the print texts OK and Cancel.
void SetPrintOKCancelCaption(QWidget* form);
