#pragma once

// The printer dialogs of the print-item dialog, over the QPrinter the report is printed on: what
// the user chooses in them (the printer, a PDF file, the paper) is set on that printer. Tests
// install a responder that answers every dialog in place of the user (and may set the printer up,
// for instance to print to a PDF file).

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

enum class PrinterDialogKind {
    Print,       // the print dialog: printer, file, paper, copies; its Cancel cancels the report
    PrintSetup,  // the print dialog as a set-up of printer and paper only
    PageSetup,   // the page set-up: paper, orientation, margins
};

// Shows the dialog modally; true when the user accepted it. In the print dialog, the name of a file
// to print to is met by the file layer's rules alone, when the report is written (Qt's dialog never
// opens it), and its "..." button is the program's save dialog (platform/FileDialogs.h).
bool ShowPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent);

// The dialog ShowPrinterDialog shows (the real one), not yet shown.
QDialog* NewPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent);

using PrinterDialogResponder = std::function<bool(QPrinter&, PrinterDialogKind)>;
// Tests: every dialog goes to the responder; an empty function puts the real dialogs back.
void SetPrinterDialogResponder(PrinterDialogResponder responder);
