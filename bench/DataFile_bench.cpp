// Open and save of a full data set (206 channels) and the unsaved-changes test on it.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <random>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "link/StartValues.h"
#include "platform/MsgBox.h"

namespace {

// A full data set with arbitrary contents and 206 channels, saved once to path.
void MakeFullDataSet(const QString& path) {
    SetStartValues();
    SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
    InitMsgText();
    SkipInitFile = true;
    InitAllData();
    std::mt19937 rng(3);
    QByteArray bytes(static_cast<qsizetype>(kAllDataSize), '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    UnpackAllData(CurData, bytes);
    CurData.CHCount = kChannelSlots;
    std::vector<int16_t> numbers(kChannelSlots);
    std::iota(numbers.begin(), numbers.end(), int16_t{1});
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (int i = 0; i < kChannelSlots; ++i) {
        QByteArray rec(static_cast<qsizetype>(kFreDataSize), '\0');
        for (auto& c : rec) c = static_cast<char>(rng());
        UnpackFreData(UFreData[static_cast<std::size_t>(i)], rec);
        UFreData[static_cast<std::size_t>(i)].CHNo = numbers[static_cast<std::size_t>(i)];
    }
    ModelCode = "OrviUSA";
    BandCode = 0;
    if (!SaveDataFile(path)) std::abort();
}

// Save writes each file through a temporary file that is synced to the disk before it replaces
// the old one, so the wall time on a disk is mostly the two syncs. The same save into a folder in
// memory (where a sync costs nothing) shows the program's own share.
void SaveIn(benchmark::State& state, const QString& parent) {
    QTemporaryDir dir(parent + "/datafile-bench-XXXXXX");
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString path = dir.filePath("full.dat");
    MakeFullDataSet(path);
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataFile(path));
}
void BM_SaveDataFile(benchmark::State& state) { SaveIn(state, QDir::tempPath()); }
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMicrosecond);
void BM_SaveDataFileInMemory(benchmark::State& state) { SaveIn(state, "/dev/shm"); }
BENCHMARK(BM_SaveDataFileInMemory)->Unit(benchmark::kMicrosecond);

void BM_OpenDataFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.dat");
    MakeFullDataSet(path);
    for (auto _ : state) benchmark::DoNotOptimize(OpenDataFile(path));
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMicrosecond);

// The worst case: nothing differs, so every field is compared; the channels in another order
// than the saved copy, so every channel is looked up by number.
void BM_IsDataModified(benchmark::State& state) {
    QTemporaryDir dir;
    MakeFullDataSet(dir.filePath("full.dat"));
    std::reverse(UFreData.begin(), UFreData.end());
    if (IsDataModified()) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(IsDataModified());
}
BENCHMARK(BM_IsDataModified)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
