#include "report/PrintRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QPrinter>
#include <array>
#include <cerrno>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FileHead.h"
#include "platform/MsgBox.h"
#include "platform/PathWalk.h"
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

// The way the printer writes a PDF file: into a pipe, whose bytes a thread of its own writes on into
// the file. Qt's PDF writer does not look at the write errors of its file (on a full disk it leaves a
// cut file, and ends the document as a whole one); the thread sees every one. The writer writes its
// file from the start to the end without seeking back, so the bytes it sends through the pipe are
// those it would have written into the file.
class CheckedFileOutput {
public:
    explicit CheckedFileOutput(int fd) : file_(fd) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        read_ = ends[0];
        write_ = ends[1];
        try {
            copier_ = std::thread([this] { Copy(); });
        } catch (const std::system_error&) {
            Close(write_);
        }
    }
    ~CheckedFileOutput() { Finish(); }
    CheckedFileOutput(const CheckedFileOutput&) = delete;
    CheckedFileOutput& operator=(const CheckedFileOutput&) = delete;

    // The name under which the printer opens the pipe; empty when there is none.
    QString Name() const { return write_ >= 0 ? QFile::decodeName(ProcName(write_)) : QString(); }

    // Once the printer has closed the pipe (the document is ended or abandoned): true when every byte
    // it wrote reached the file.
    bool Finish() {
        const bool opened = copier_.joinable();
        Close(write_);
        if (opened) copier_.join();
        Close(read_);
        return opened && !failed_;
    }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // Until the last writer closes the pipe. After a failed write the pipe is still emptied, so that
    // the printer never waits on it.
    void Copy() {
        std::vector<char> buffer(64 * 1024);
        off_t at = 0;
        for (;;) {
            const ssize_t n = ::read(read_, buffer.data(), buffer.size());
            if (n == 0) return;
            if (n < 0) {
                if (errno == EINTR) continue;
                failed_ = true;
                return;
            }
            for (ssize_t done = 0; !failed_ && done < n;) {
                const ssize_t w = ::pwrite(file_, buffer.data() + done, std::size_t(n - done), at);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    failed_ = true;  // a full disk (ENOSPC, or EFBIG past the file size limit), EIO
                    break;
                }
                done += w;
                at += w;
            }
        }
    }

    int file_;
    int read_ = -1;
    int write_ = -1;
    bool failed_ = false;  // the copier's own until it is joined
    std::thread copier_;
};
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
    // The printer writes it into the new file's own descriptor, through an output that sees whether
    // every byte reached the file (a full disk fails the print).
    const bool written = ReplaceFileWith(pdfFile, [&](int fd) {
        CheckedFileOutput output(fd);
        if (output.Name().isEmpty()) return false;
        printer.setOutputFileName(output.Name());
        const bool printed = PrintOn(printer);
        printer.setOutputFileName(pdfFile);
        return output.Finish() && printed;
    });
    // A file that could not be made or put in its place is a printer that failed (a print that
    // failed has said so already, and PrintOK tells it).
    if (!written && PrintOK) {
        MsgBox(QStringLiteral("PrintSelectedItemsError"), vbOKOnly);
        PrintOK = false;
    }
    return PrintOK;
}
