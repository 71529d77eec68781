#include "report/PrintRun.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/FileHead.h"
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

bool PrintSelectedItems(QPrinter& printer, PrinterDialogKind kind, QWidget* parent) {
    PrintOK = true;
    if (!ShowPrinterDialog(printer, kind, parent)) {
        PrintOK = false;
        return false;
    }
    const QString pdfFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const bool newPdfFile = !pdfFile.isEmpty() && !QFileInfo::exists(pdfFile);
    QPrinterBackend backend(printer);
    VbPrinter report(backend);
    if (!PrintReport(report)) {
        if (!pdfFile.isEmpty()) QFile::remove(pdfFile);  // no half report is left behind
    } else if (newPdfFile) {
        GiveNewFileToFolderOwner(pdfFile);  // a report printed with sudo into a user's folder is the user's
    }
    return PrintOK;
}
