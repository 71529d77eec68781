// Constructing the channel dialog and loading a channel into it (what happens between the click
// on the ">>" cell and the dialog being ready to show), for a memory channel with tones and
// two-tone signalling and for an empty row; and the same load hidden, as the report does it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "channels/FrmCHEdit.h"
#include "common/TestSupport.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/StartValues.h"
#include "platform/VbList.h"

namespace {

struct Data {
    Data() {
        InitAllData();
        InitMsgText();
        InitFunLangText();
        for (int n = 3; n <= 200; ++n) AddDefaultChannel(static_cast<int16_t>(n), "145.5");
        for (auto& e : CurData.SetData.Tone2.DecodeList) e.Valid = 1;
        FreData& r = UFreData[GetCHIndexByNum(12)];
        r.De_CTC_Type = 2;
        r.De_CDCSS = 19;
        r.En_CTC_Type = 1;
        r.OptSig = 2;
        r.SqlMode = 3;
    }
    TempProgramFolder folder;
};

void BM_OpenChannelDialog(benchmark::State& state) {
    Data data;
    CurCHNo = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        FrmCHEdit dialog;
        dialog.Load();
        benchmark::DoNotOptimize(dialog.Combo1[0]->count());
    }
}
BENCHMARK(BM_OpenChannelDialog)->Arg(12)->Arg(201)->Unit(benchmark::kMillisecond);

void BM_LoadChannelDialogHidden(benchmark::State& state) {
    Data data;
    CurCHNo = 12;
    for (auto _ : state) {
        FormPtr<FrmCHEdit> dialog = LoadForm<FrmCHEdit>();
        benchmark::DoNotOptimize(dialog->Combo1[11]->count());
    }
}
BENCHMARK(BM_LoadChannelDialogHidden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetStartValues();
    if (!qEnvironmentVariableIsSet("TRAVUNE_BIN_DIR"))
        qputenv("TRAVUNE_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
