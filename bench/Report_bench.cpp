// The whole printed report (every item ticked) of a full data set, 206 channels and every
// settings list filled, to a PDF file.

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

void FullDataSet() {
    ResetProgramState();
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
    TempProgramFolder folder;
    QTemporaryDir dir;
    SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
    SetPrinterDialogResponder([&](QPrinter& printer, PrinterDialogKind) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("report.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    FullDataSet();
    PrintItemFlags.fill(1);
    QPrinter printer(QPrinter::HighResolution);
    for (auto _ : state) {
        if (!PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr))
            state.SkipWithError("not printed");
    }
    SetPrinterDialogResponder({});
    SetMsgBoxResponder({});
}
BENCHMARK(BM_WholeReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
