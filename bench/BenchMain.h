#pragma once

// The main of a benchmark program whose cases build windows: the offscreen platform unless
// another one is set, the application object, every program-wide variable at its start value,
// and the language files of the build beside the benchmark as the program folder's. What the
// program keeps in the user's cache folder it keeps in a folder of the run's own (or the folder
// TRAVUNE_BENCH_CACHE_HOME names, for a run that stands for an earlier session of the program),
// and its per-user store in a configuration folder of the run's own (or the one
// TRAVUNE_BENCH_CONFIG_HOME names): never in the real user's.
//
// A case that times what a user meets in a program of its own (the start of the program) runs the
// benchmark program again for it, with TRAVUNE_BENCH_OWN_PROGRAM set: that run does `ownProgram`
// in place of the benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "link/StartValues.h"

inline int RunWindowBenchmarks(int argc, char** argv, const std::function<int()>& ownProgram = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder `given` names for `variable`, else a folder of the run's own (gone with the run).
    const auto folderOf = [](const char* variable, const char* given, const char* own) {
        std::unique_ptr<QTemporaryDir> folder;
        if (qEnvironmentVariableIsSet(given)) {
            qputenv(variable, qgetenv(given));
        } else {
            folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + own);
            if (folder->isValid()) qputenv(variable, QFile::encodeName(folder->path()));
        }
        return folder;
    };
    const std::unique_ptr<QTemporaryDir> config =
        folderOf("XDG_CONFIG_HOME", "TRAVUNE_BENCH_CONFIG_HOME", "/travune-bench-config-XXXXXX");
    const std::unique_ptr<QTemporaryDir> cache =
        folderOf("XDG_CACHE_HOME", "TRAVUNE_BENCH_CACHE_HOME", "/travune-bench-cache-XXXXXX");
    QApplication app(argc, argv);
    SetStartValues();
    if (!qEnvironmentVariableIsSet("TRAVUNE_BIN_DIR"))
        qputenv("TRAVUNE_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    QApplication::setQuitOnLastWindowClosed(false);
    if (ownProgram && qEnvironmentVariableIsSet("TRAVUNE_BENCH_OWN_PROGRAM")) return ownProgram();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
