// Full redraw of the main window's channel grid (ReShowListByData) with every one of the 206
// channels in use: once with unchanged data (the redraw after a dialog that changed nothing) and
// once with every row's texts changing between two data sets (the redraw after New, Open or a
// radio read).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "BenchMain.h"
#include "common/TestSupport.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "platform/MsgBox.h"
#include "shell/frmMain.h"

namespace {

// 206 channels with offsets, tones, names and signalling of every kind.
ChannelTable FullTable(int variant) {
    InitAllData();
    for (int n = 3; n <= 200; ++n) AddDefaultChannel(static_cast<int16_t>(n), variant ? "145.5" : "440.0");
    ChannelTable table = UFreData;
    for (int i = 0; i < CurData.CHCount; ++i) {
        FreData& r = table[i];
        r.FreOffset = variant ? "000060000" : "000500000";
        r.OffsetDir = static_cast<int16_t>(i % 3);
        SetFixedTextWithNull(r.CHName, QStringLiteral("%1%2").arg(variant ? "B" : "A").arg(i));
        r.Step = static_cast<int16_t>((i + variant) % 9);
        r.WN = static_cast<int16_t>((i + variant) % 2);
        r.Power = static_cast<int16_t>((i + variant) % 2);
        r.De_CTC_Type = static_cast<int16_t>((i + variant) % 3);
        r.En_CTC_Type = static_cast<int16_t>((i + 1 + variant) % 3);
        r.De_CTCSS = r.En_CTCSS = static_cast<int16_t>((i + variant) % 52);
        r.De_CDCSS = r.En_CDCSS = static_cast<int16_t>((i * 7 + variant) % 512);
        r.En_CDCSS_Inv = static_cast<int16_t>(i % 2);
        r.OptSig = static_cast<int16_t>((i + variant) % 4);
        r.DTMFNo = static_cast<int16_t>(i % 16);
        r.Tone2No = static_cast<int16_t>(i % 32);
        r.Tone5No = static_cast<int16_t>(i % 100);
    }
    return table;
}

struct Window {
    Window() {
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
        InitMsgText();
        ModelShowName = GetModelShowName(ModelCode);
        tables[1] = FullTable(1);
        tables[0] = FullTable(0);
        UFreData = tables[0];
        window = std::make_unique<frmMain>();
        window->show();
        QApplication::processEvents();
    }
    ~Window() { SetMsgBoxResponder({}); }
    TempProgramFolder folder;
    std::array<ChannelTable, 2> tables;
    std::unique_ptr<frmMain> window;
};

void BM_ReShowListByDataUnchanged(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.window->ReShowListByData();
    state.SetItemsProcessed(state.iterations() * CurData.CHCount);
}
BENCHMARK(BM_ReShowListByDataUnchanged)->Unit(benchmark::kMillisecond);

void BM_ReShowListByDataChanged(benchmark::State& state) {
    Window w;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant ^= 1;
        UFreData = w.tables[variant];
        state.ResumeTiming();
        w.window->ReShowListByData();
    }
    state.SetItemsProcessed(state.iterations() * CurData.CHCount);
}
BENCHMARK(BM_ReShowListByDataChanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
