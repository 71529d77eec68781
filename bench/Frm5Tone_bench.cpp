// Building and loading the five-tone dialog (without showing it, as the report does; showing
// adds only the painting) with all 100 encode entries in use: plain, repeat-coded, ANI, message
// and PTT-ID codes with names, every decode entry and both PTT-ID codes set. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "platform/MsgBox.h"

namespace {

void FillFiveTone() {
    Tone5Data& t = CurData.SetData.Tone5;
    t.SelfID = TextWithNul<6>("12345");
    const char* const forms[] = {"67890", "11223", "67890A12345", "6789012345", "E1E2345E414231", "E612345"};
    for (int n = 0; n < 100; ++n) {
        Tone5Code& c = t.CodeList[static_cast<std::size_t>(n)];
        const std::string code = forms[n % 6];
        c.EmptyFlag = 0;
        c.Code = code;
        c.CodeLen = static_cast<uint8_t>(code.size());
        c.StandardIndex = static_cast<uint8_t>(n % 15);
        c.TonePeriod = static_cast<uint8_t>(30 + n % 71);
        c.Name = TextWithNul<7>("N" + std::to_string(n));
    }
    for (int i = 0; i < 8; ++i) {
        Tone5InfoCode& e = t.InfoCodeList[static_cast<std::size_t>(i)];
        e.DecodeFunction = static_cast<uint8_t>(i);
        e.Code = "12" + std::to_string(i);
        e.CodeLen = 3;
        e.Name = TextWithNul<7>("D" + std::to_string(i));
    }
    t.PttIdBegin.Code = "E612345";
    t.PttIdBegin.CodeLen = 7;
    t.PttIdEnd.Code = "67890A12345";
    t.PttIdEnd.CodeLen = 11;
}

void BM_LoadFrm5ToneWithAFullEncodeList(benchmark::State& state) {
    TempProgramFolder folder;
    SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
    ResetProgramState();
    FillFiveTone();
    for (auto _ : state) {
        auto dialog = LoadForm<Frm5Tone>();
        benchmark::DoNotOptimize(dialog->MSHFlexGrid1->TextMatrix(100, 2));
    }
    SetMsgBoxResponder({});
}
BENCHMARK(BM_LoadFrm5ToneWithAFullEncodeList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
