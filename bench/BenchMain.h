#pragma once

// The main of a benchmark program whose cases build windows: the offscreen platform unless
// another one is set, the application object, every program-wide variable at its start value,
// and the language files of the build beside the benchmark as the program folder's. What the
// program keeps in the user's cache folder it keeps in a folder of the run's own, as a new user's
// first run would find it, and the real user's cache is never touched.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "link/StartValues.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cache(QDir::tempPath() + "/travune-bench-cache-XXXXXX");
    if (cache.isValid()) qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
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
