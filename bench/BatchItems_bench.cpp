// The Select all and Select none buttons of the batch editor's edit-item panel, clicked on the shown
// window as the user clicks them: the twenty item boxes change, their value controls appear or
// go, and the flags file beside the program keeps the new switches. The flags file lies on the
// disk of the temporary folder, so its syncs count as they do for the user.
#include <benchmark/benchmark.h>

#include <QPushButton>

#include "BenchMain.h"
#include "channels/FrmCHBatch.h"
#include "channels/ModBatchFun.h"
#include "common/TestSupport.h"
#include "platform/MsgBox.h"

namespace {

struct ItemPanel {
    ItemPanel() {
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
        ResetProgramState();
        LoadBatchFun();
        dialog = LoadForm<FrmCHBatch>();
        dialog->show();
        dialog->CommandFun->click();  // to the edit-item panel
    }
    ~ItemPanel() {
        dialog.reset();
        BatchFun.fill(0);
        SetMsgBoxResponder({});
    }
    TempProgramFolder folder;
    FormPtr<FrmCHBatch> dialog;
};

// Every box cleared before each click, so each click ticks all twenty.
void BM_SelectAll(benchmark::State& state) {
    ItemPanel panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.dialog->CommandSelNone->click();
        state.ResumeTiming();
        panel.dialog->CommandSelAll->click();
    }
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

void BM_SelectNone(benchmark::State& state) {
    ItemPanel panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.dialog->CommandSelAll->click();
        state.ResumeTiming();
        panel.dialog->CommandSelNone->click();
    }
}
BENCHMARK(BM_SelectNone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
