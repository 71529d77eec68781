// The batch generator's Apply with every edit item on over the 200 memory channels (the grid
// redraw that follows it is measured by the grid benchmark): once on a full table, once with the
// range clearing and then re-creating channels, and once with random tones.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "channels/ModBatchFun.h"
#include "channels/ModCHBatch.h"
#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "platform/MsgBox.h"

namespace {

struct Data {
    // The order matters: the 200 channels are added after InitAllData, and the snapshots are taken
    // only once the table is full, so Restore brings back 200 channels at 145.5.
    Data() {
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
        InitAllData();
        for (int n = 1; n <= 200; ++n) AddDefaultChannel(static_cast<int16_t>(n), "145.5");
        table = UFreData;
        data = CurData;
        BatchFun.fill(1);
        panel = OpeningBatchPanel();
        panel.boxes[kBoxRxStart] = "136";
        panel.boxes[kBoxRxStep] = "12.5";
        panel.txMode = kTxOffset;
        panel.boxes[kBoxOffset] = "0.6";
        panel.decodeTone = 72;
        panel.boxes[kBoxDecodeInterval] = "3";
        panel.nameNumeric = true;
        panel.boxes[kBoxName] = "CH";
        panel.boxes[kBoxIdStart] = "001";
        panel.boxes[kBoxIdStep] = "1";
        panel.signalType = "DTMF";
        panel.sqlMode = 1;
        panel.customTone = "88.5";
    }
    // BatchFun and the message box responder are program-wide and outlive this struct, so both are
    // reset here for the next benchmark in the same run.
    ~Data() {
        BatchFun.fill(0);
        SetMsgBoxResponder({});
    }
    // Puts both globals back together: the channel rows are in UFreData while their count is in
    // CurData, so restoring one alone could leave the two out of step.
    void Restore() {
        UFreData = table;
        CurData = data;
    }
    // Declared first, so the folder exists before the constructor body runs and goes only after
    // the destructor body has finished.
    TempProgramFolder folder;
    ChannelTable table;
    AllData data;
    BatchPanel panel;
};

void BM_ApplyEveryItem(benchmark::State& state) {
    Data d;
    for (auto _ : state) {
        // Each pass must start from the same full table, not from the previous pass's result; the
        // restoring and the panel copy stay out of the measured time.
        state.PauseTiming();
        d.Restore();
        BatchPanel panel = d.panel;
        state.ResumeTiming();
        ApplyBatch(panel);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ApplyEveryItem)->Unit(benchmark::kMillisecond);

void BM_ApplyClearingAndCreating(benchmark::State& state) {
    Data d;
    for (auto _ : state) {
        state.PauseTiming();
        d.Restore();
        BatchPanel half = d.panel;
        half.allChannels = false;
        half.rangeFrom = "0";
        half.rangeTo = "99";
        half.clearOutside = true;
        BatchPanel all = d.panel;
        state.ResumeTiming();
        // Both calls are timed as one pass, with no Restore between them: the second works on the
        // table the first has left.
        ApplyBatch(half);
        ApplyBatch(all);
    }
}
BENCHMARK(BM_ApplyClearingAndCreating)->Unit(benchmark::kMillisecond);

void BM_ApplyRandomTones(benchmark::State& state) {
    Data d;
    // Set on the fixture's panel before the loop, so the copy made in each pass carries the
    // switches.
    d.panel.decodeRandom = true;
    d.panel.encodeRandom = true;
    d.panel.encodeSameAsDecode = false;
    for (auto _ : state) {
        state.PauseTiming();
        d.Restore();
        BatchPanel panel = d.panel;
        state.ResumeTiming();
        ApplyBatch(panel);
    }
}
BENCHMARK(BM_ApplyRandomTones)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before applicationDirPath is asked for below.
    QCoreApplication app(argc, argv);
    // The language files of the build lie beside the benchmark.
    if (!qEnvironmentVariableIsSet("TRAVUNE_BIN_DIR"))
        qputenv("TRAVUNE_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    // Initialize takes the flags it knows out of argv, so anything left over is reported and ends
    // the program with 1 before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
