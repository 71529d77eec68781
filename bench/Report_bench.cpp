// The whole printed report (every item ticked) of a full data set, 206 channels and every
// settings list filled, to a PDF file: the time it takes, and the memory the program holds once
// the report is printed.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchMain.h"
#include "StartToMainWindow.h"
#include "common/FilledSettings.h"
#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/MsgBox.h"
#include "report/ModPrint.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"

namespace {

// A program folder of its own, dated back as an installed program's, every message box answered
// OK and the print dialog answered with an A4 PDF file in a folder of its own, for as long as the
// object lives.
class PrintingToPdf {
public:
    PrintingToPdf() {
        folder_.DateBack();
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
        SetPrinterDialogResponder([this](QPrinter& printer, PrinterDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir_.filePath("report.pdf"));
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
    }
    ~PrintingToPdf() {
        SetPrinterDialogResponder({});
        SetMsgBoxResponder({});
    }
    PrintingToPdf(const PrintingToPdf&) = delete;
    PrintingToPdf& operator=(const PrintingToPdf&) = delete;

private:
    TempProgramFolder folder_;
    QTemporaryDir dir_;
};

void FullDataSet(int language = 1) {
    ResetProgramState();
    UseLanguage(language);
    InitEmbedInfo();
    InitPrintLangText();
    for (int n = 1; n <= kChannelSlots; ++n) AddDefaultChannel(static_cast<int16_t>(n), "440.0");
    for (int i = 0; i < CurData.CHCount; ++i) {
        FreData& r = UFreData[static_cast<std::size_t>(i)];
        SetFixedTextWithNull(r.CHName, QStringLiteral("CH%1").arg(i));
        r.FreOffset = "000500000";
        r.OffsetDir = static_cast<int16_t>(i % 3);
        r.De_CTC_Type = static_cast<int16_t>(i % 3);
        r.En_CTC_Type = static_cast<int16_t>((i + 1) % 3);
        r.De_CTCSS = r.En_CTCSS = static_cast<int16_t>(i % 51);
        r.De_CDCSS = r.En_CDCSS = static_cast<int16_t>((i * 7) % 512);
        r.OptSig = static_cast<int16_t>(i % 5);
    }
    FillEverySettingsRecord();
}

void BM_WholeReportToPdf(benchmark::State& state) {
    PrintingToPdf printing;
    FullDataSet();
    PrintItemFlags.fill(1);
    QPrinter printer(QPrinter::HighResolution);
    for (auto _ : state) {
        if (!PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr))
            state.SkipWithError("not printed");
    }
}
BENCHMARK(BM_WholeReportToPdf)->Unit(benchmark::kMillisecond);

// A figure of the program's resident memory from /proc/self/status, in MB: "VmRSS" all of it,
// "RssAnon" the program's own (not pages of files it has mapped, such as fonts, which the system
// can take back and read again).
double ResidentMB(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ')[0].toDouble() / 1e3;
    return 0;
}

// Starts the figure of the most resident memory ("VmHWM") afresh at the resident memory of now;
// false where the system does not let it.
bool ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The user's cache folder ($XDG_CACHE_HOME, the benchmark run's own) as the sessions of the program
// before this one left it: another run of this benchmark, a program of its own, printed the report
// in Chinese into it.
void PrintInAnEarlierSession() {
    QProcess earlier;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TRAVUNE_BENCH_CACHE_HOME"), qEnvironmentVariable("XDG_CACHE_HOME"));
    earlier.setProcessEnvironment(environment);
    earlier.setStandardOutputFile(QProcess::nullDevice());
    earlier.setStandardErrorFile(QProcess::nullDevice());
    earlier.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--benchmark_filter=BM_MemoryHeldAfterPrint/language:2/empty_cache:1")});
    earlier.waitForFinished(-1);
}

// The main window on screen in `language` (as the language window leaves it) with the full data
// set in its grid: where a user prints the report from. It is given the moment a user takes to get
// to the print command, in the event loop, so that what it does after a change (layout, painting)
// is done before the print. False where it did not come up.
bool MainWindowWithFullDataSet(benchmark::State& state, int language) {
    if (!StartMainWindow(state)) return false;
    FullDataSet(language);
    UseQtTranslationsOfLanguage();
    MainForm()->Form_ReLoad();
    QEventLoop moment;
    QTimer::singleShot(300, &moment, &QEventLoop::quit);
    moment.exec();
    return true;
}

// What a user meets when printing the report in English (language 1: Latin text only) or Chinese
// (2: CJK text, drawn in copies of the CJK fonts kept in the user's cache folder), three prints in
// a session, from the main window on screen in that language: the time of each print, the first
// one included, and of the first alone; the program's resident memory before the first print and
// after the last one, back in the event loop, what the prints left held, and the part of that which
// is the program's own memory; the most the prints had resident at once over what the program had
// before. A Chinese session finds the copies the sessions before it made (empty_cache 0), or an
// empty cache folder (1: the first print after the program or a font was installed, which makes
// them). Run each case in a program of its own (--benchmark_filter=Memory.*/language:1/) for memory
// figures that do not include another's, and for an empty cache folder's first print as a session
// meets it.
void BM_MemoryHeldAfterPrint(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    QDir(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/Travune")).removeRecursively();
    if (language == 2 && state.range(1) == 0) PrintInAnEarlierSession();
    PrintingToPdf printing;
    if (!MainWindowWithFullDataSet(state, language)) return;
    PrintItemFlags.fill(1);
    const double before = ResidentMB("VmRSS");
    const double beforeOwn = ResidentMB("RssAnon");
    const bool peak = ResetPeak();
    double firstMs = -1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QPrinter printer(QPrinter::HighResolution);
        if (!PrintSelectedItems(printer, PrinterDialogKind::Print, MainForm()))
            state.SkipWithError("not printed");
        QCoreApplication::processEvents();
        if (firstMs < 0) firstMs = double(timer.nsecsElapsed()) / 1e6;
    }
    const double after = ResidentMB("VmRSS");
    state.counters["first_ms"] = firstMs;
    state.counters["before_MB"] = before;
    state.counters["after_MB"] = after;
    state.counters["held_MB"] = after - before;
    state.counters["held_own_MB"] = ResidentMB("RssAnon") - beforeOwn;
    if (peak) state.counters["peak_MB"] = ResidentMB("VmHWM") - before;
    CloseMainWindow();
}
BENCHMARK(BM_MemoryHeldAfterPrint)
    ->ArgNames({"language", "empty_cache"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
