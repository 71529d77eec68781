// The whole printed report (every item ticked) of a full data set, 206 channels and every
// settings list filled, to a PDF file: the time it takes, and the memory the program holds once
// the report is printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "common/FilledSettings.h"
#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModPubFun.h"
#include "platform/MsgBox.h"
#include "report/ModPrint.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"

namespace {

// A program folder of its own, every message box answered OK and the print dialog answered with
// an A4 PDF file in a folder of its own, for as long as the object lives.
class PrintingToPdf {
public:
    PrintingToPdf() {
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

// What a user meets when printing the report in English (1: Latin text only) or Chinese (2: CJK
// text, drawn in a copy of the CJK font): the time of each print, the first one (of the session)
// included, and of the first alone; the program's resident memory before the first print and
// after the last one, back in the event loop, what the prints left held, and the part of that
// which is the program's own memory; the most the prints had resident at once over what the
// program had before. Run each language in a program of its own (--benchmark_filter=Memory.*/1/)
// for memory figures that do not include the other's.
void BM_MemoryHeldAfterPrint(benchmark::State& state) {
    PrintingToPdf printing;
    FullDataSet(static_cast<int>(state.range(0)));
    PrintItemFlags.fill(1);
    const double before = ResidentMB("VmRSS");
    const double beforeOwn = ResidentMB("RssAnon");
    const bool peak = ResetPeak();
    double firstMs = -1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QPrinter printer(QPrinter::HighResolution);
        if (!PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr))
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
}
BENCHMARK(BM_MemoryHeldAfterPrint)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
