#include "report/PrinterDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
PrinterDialogResponder& Responder() {
    static PrinterDialogResponder responder;
    return responder;
}
}  // namespace

void SetPrinterDialogResponder(PrinterDialogResponder responder) { Responder() = std::move(responder); }

bool ShowPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent) {
    if (Responder()) return Responder()(printer, kind);
    if (kind == PrinterDialogKind::PageSetup) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    // The report always prints whole: there is no page range to choose.
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (kind == PrinterDialogKind::Print) options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}
