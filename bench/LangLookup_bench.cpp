// Language lookups with the parsed file cached, and localising a window of a few hundred
// captions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/TestSupport.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/Module1.h"
#include "link/StartValues.h"
#include "platform/Tag.h"

namespace {

// A language file of 2000 keys, its time stamp an hour back, or a day ahead as a file copied from a
// machine with its clock ahead has it: the cache trusts either once it has compared its content.
std::unique_ptr<TempProgramFolder> LanguageFolder(qint64 stampSecs = -3600) {
    auto folder = std::make_unique<TempProgramFolder>();
    QByteArray text = "[OTHER]\r\n20=DejaVu Sans\r\n21=9\r\n";
    for (int k = 100; k < 2100; ++k)
        text += QByteArray::number(k) + " = Caption number " + QByteArray::number(k) + "\r\n";
    text += "[MSG]\r\n9001=Save?\r\n";
    folder->Write("language/bench.ini", text);
    QFile f(folder->File("language/bench.ini"));
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(stampSecs), QFileDevice::FileModificationTime);
    LangFilePath = "/language/bench.ini";
    return folder;
}

// Argument: 0 for a file dated back, 1 for a file dated ahead.
void BM_GetLangTextWarm(benchmark::State& state) {
    auto folder = LanguageFolder(state.range(0) ? 86400 : -3600);
    benchmark::DoNotOptimize(GetLangText(100));  // warm the cache
    int k = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetLangText(k));
        k = k == 2099 ? 100 : k + 1;
    }
}
BENCHMARK(BM_GetLangTextWarm)->Arg(0)->Arg(1);

void BM_LoadFormLangText(benchmark::State& state) {
    auto folder = LanguageFolder();
    QDialog window;
    SetTag(&window, "100");
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* menu = bar->addMenu("101");
    for (int i = 0; i < state.range(0); ++i) {
        QWidget* w = (i % 2) ? static_cast<QWidget*>(new QLabel("label")) : new QPushButton("button");
        SetTag(w, QString::number(200 + i));
        layout->addWidget(w);
        if (i % 10 == 0) menu->addAction(QString::number(1000 + i));
    }
    for (auto _ : state) LoadFormLangText(&window);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFormLangText)->Arg(300);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetStartValues();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
