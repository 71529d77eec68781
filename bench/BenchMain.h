#pragma once

// The main of a benchmark program whose cases build windows: the offscreen platform unless
// another one is set, the application object, every program-wide variable at its start value,
// and the language files of the build beside the benchmark as the program folder's.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "link/StartValues.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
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
