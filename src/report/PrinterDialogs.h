#pragma once

// The printer dialogs of the print-item dialog, over the QPrinter the report is printed on: what
// the user chooses in them (the printer, a PDF file, the paper) is set on that printer. Tests
// install a responder that answers every dialog in place of the user (and may set the printer up,
// for instance to print to a PDF file).

#include <functional>

class QPrinter;
class QWidget;

enum class PrinterDialogKind {
    Print,       // the print dialog: printer, file, paper, copies; its Cancel cancels the report
    PrintSetup,  // the print dialog as a set-up of printer and paper only
    PageSetup,   // the page set-up: paper, orientation, margins
};

// Shows the dialog modally; true when the user accepted it.
bool ShowPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent);

using PrinterDialogResponder = std::function<bool(QPrinter&, PrinterDialogKind)>;
// Tests: every dialog goes to the responder; an empty function puts the real dialogs back.
void SetPrinterDialogResponder(PrinterDialogResponder responder);
