#include "report/PrintRun.h"

#include <QPrinter>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/FileHead.h"
#include "platform/MsgBox.h"
#include "platform/RunGuarded.h"
#include "platform/VbPrinter.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"

namespace {
using Sheet = void (*)(ReportPrinter&);
// The sheets in the order of the report.
constexpr std::array<std::pair<int, Sheet>, 8> kSheets{{
    {kPrintChannel, &Prt_UHFChannel},
    {kPrintOption, &Prt_Option},
    {kPrintDTMF, &Prt_DTMF},
    {kPrint2Tone, &Prt_2Tone},
    {kPrint5Tone, &Prt_5Tone},
    {kPrintCommBook, &Prt_CommBook},
    {kPrintEMG, &Prt_EMG},
    {kPrintAlert, &Prt_Alert},
}};
}  // namespace

bool PrintReport(VbPrinter& printer) {
    PrintOK = true;
    ReportPrinter prn(printer);
    printer.SetFontSize(10);
    PrintOK = RunGuarded(QStringLiteral("PrintSelectedItems"), [&] {
        try {
            for (const auto& [item, sheet] : kSheets) {
                if (PrintItemFlags[static_cast<std::size_t>(item)] != 0) sheet(prn);
            }
            printer.EndDoc();
        } catch (...) {
            printer.KillDoc();
            throw;
        }
    });
    return PrintOK;
}

namespace {
bool PrintOn(QPrinter& printer) {
    QPrinterBackend backend(printer);
    VbPrinter report(backend);
    return PrintReport(report);
}
}  // namespace

bool PrintSelectedItems(QPrinter& printer, PrinterDialogKind kind, QWidget* parent) {
    PrintOK = true;
    if (!ShowPrinterDialog(printer, kind, parent)) {
        PrintOK = false;
        return false;
    }
    const QString pdfFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (pdfFile.isEmpty()) return PrintOn(printer);
    // A PDF file is kept as every file the program writes: made whole beside the old one, which it
    // replaces only once the report is complete (a failed print leaves the old file as it was and no
    // half report), and made with the rights the program works with in its folder, so that a report
    // printed with sudo into a user's folder is the user's and a link there leads it nowhere else.
    // The printer writes it through the new file's own descriptor.
    const bool written = ReplaceFileWith(pdfFile, [&](int fd) {
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
        const bool printed = PrintOn(printer);
        printer.setOutputFileName(pdfFile);
        return printed;
    });
    // A file that could not be made or put in its place is a printer that failed (a print that
    // failed has said so already, and PrintOK tells it).
    if (!written && PrintOK) {
        MsgBox(QStringLiteral("PrintSelectedItemsError"), vbOKOnly);
        PrintOK = false;
    }
    return PrintOK;
}
