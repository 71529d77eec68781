// The windows of the printed report.

#include <QPrinter>

#include "WindowPictures.h"
#include "report/FrmPrintList.h"
#include "report/ModPrint.h"
#include "report/PrinterDialogs.h"

namespace {
// The printer the print dialogs of the pictures set up, as the print-item dialog's is.
QPrinter& PicturePrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

const bool registered = RegisterWindowPictures({
    {"FrmPrintList",
     [] {
         InitPrintLangText();
         return new FrmPrintList;
     },
     {}},
    {"PrintDialog", [] { return NewPrinterDialog(PicturePrinter(), PrinterDialogKind::Print, nullptr); }, {}},
    {"PrintSetupDialog",
     [] { return NewPrinterDialog(PicturePrinter(), PrinterDialogKind::PrintSetup, nullptr); },
     {}},
});
}  // namespace
