// The program under a file-size limit (ulimit -f) that a write goes past: the kernel's signal for it
// ends no run, so the write fails as on a full disk (its message, the old file whole) or, for a copy
// of the print font, the report is printed from memory, and the program goes on to its Exit.

#include <signal.h>
#include <sys/resource.h>

#include <QApplication>
#include <QPrinter>
#include <QProcessEnvironment>
#include <cstdio>

#include "StartupFixture.h"
#include "common/CacheHome.h"
#include "common/LoweredLimit.h"
#include "datamodel/ModDataDefine.h"
#include "platform/FileDialogs.h"
#include "platform/FileHead.h"
#include "report/ModPrint.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"
#include "shell/ModMain.h"

namespace {

// Run in a child process with the kernel's signal at its default: once its program folder and old
// files stand, it takes the file-size limit TRAVUNE_TEST_LIMIT, starts the program, makes the write
// TRAVUNE_TEST_WRITE names ("save", "print" or "chinese"), tells what it was told and exits.
TEST(FileSizeLimitRun, DISABLED_Child) {
    const QByteArray write = qgetenv("TRAVUNE_TEST_WRITE");
    const rlim_t limit = qgetenv("TRAVUNE_TEST_LIMIT").toULongLong();
    ASSERT_GT(limit, 0u);
    TempProgramFolder folder;
    const CacheHome cache(folder.File("cache"));
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        std::printf("box: %s\n", qPrintable(call.prompt));
        std::fflush(stdout);
        const int kind = call.buttons & 7;
        return (kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK;
    });
    const QByteArray oldData(qsizetype(kAllDataSize), 'd');
    const QByteArray oldChannels(8 * qsizetype(kFreDataSize), 'f');
    const QByteArray oldReport = "%PDF-1.4 an older report\n%%EOF\n";
    folder.Write("a.dat", oldData);
    folder.Write("a.fre", oldChannels);
    folder.Write("report.pdf", oldReport);
    SetFileDialogResponder([&](const FileDialogCall&) { return folder.File("a.dat"); });
    const LoweredLimit room(RLIMIT_FSIZE, limit);
    ASSERT_TRUE(room.Set());

    Main();
    ASSERT_TRUE(WaitUntil([] { return MainForm() != nullptr && MainForm()->isVisible(); }));
    if (write == "save") {
        MainForm()->mnuFileSaveAs_Click();
        EXPECT_EQ(folder.Read("a.dat"), oldData);
        EXPECT_EQ(folder.Read("a.fre"), oldChannels);
    } else {
        UseLanguage(write == "chinese" ? 2 : 1);
        InitPrintLangText();
        SetPrinterDialogResponder([&](QPrinter& printer, PrinterDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.File("report.pdf"));
            return true;
        });
        PrintItemFlags.fill(0);
        PrintItemFlags[kPrintChannel] = 1;
        QPrinter printer;
        const bool printed = PrintSelectedItems(printer, PrinterDialogKind::Print, MainForm());
        SetPrinterDialogResponder({});
        const QByteArray report = ReadRegularFile(folder.File("report.pdf")).bytes;
        if (write == "chinese") {
            EXPECT_TRUE(printed);
            EXPECT_TRUE(report.startsWith("%PDF") && report.size() > oldReport.size());
            EXPECT_TRUE(cache.Entries().isEmpty()) << cache.Entries().join(u' ').toStdString();
        } else {
            EXPECT_FALSE(printed);
            EXPECT_EQ(report, oldReport);
        }
    }
    MainForm()->mnuFileExit_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::puts("exited");
}

// The child's output: it runs with a file-size limit of `limit` bytes and the kernel's signal for a
// write past it at its default, as a shell's "ulimit -f" leaves them.
QString RunChild(const char* write, rlim_t limit) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRAVUNE_TEST_WRITE", write);
    env.insert("TRAVUNE_TEST_LIMIT", QString::number(limit));
    return RunCaseInChild(QStringLiteral("FileSizeLimitRun.DISABLED_Child"), env,
                          [] { ::signal(SIGXFSZ, SIG_DFL); });
}

TEST(FileSizeLimit, AWritePastTheLimitFailsAsOnAFullDiskAndTheProgramGoesOn) {
    const struct {
        const char* what;
        const char* write;
        rlim_t limit;
        const char* box;  // the message the write ends with, "" for none
    } cases[] = {
        {"Save As of a data set", "save", 4096, "file error."},
        {"a report printed to a PDF file", "print", 16384, "PrintSelectedItemsError"},
        {"a report in Chinese, whose font copy does not fit", "chinese", 1 << 20, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = RunChild(c.write, c.limit);
        if (!out.contains("exited") || !out.contains("[  PASSED  ] 1 test")) {
            ADD_FAILURE() << out.toStdString();
            continue;
        }
        QStringList boxes;
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(QStringLiteral("box: "))) boxes << line.mid(5);
        EXPECT_EQ(boxes, *c.box ? QStringList{c.box} : QStringList()) << out.toStdString();
    }
}

}  // namespace
