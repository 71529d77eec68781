// From the start-up to the main window on screen, without the splash window's two seconds: Main,
// then the splash's timer handler at once. The main window is closed again between runs.

#include <QFile>

#include "BenchMain.h"
#include "StartToMainWindow.h"
#include "common/TestSupport.h"
#include "platform/UserSettings.h"

namespace {

void BM_StartToMainWindow(benchmark::State& state) {
    TempProgramFolder folder;
    for (const char* name : {"StartE.jpg", "StartC.jpg"})
        QFile::copy(qEnvironmentVariable("TRAVUNE_BIN_DIR") + "/" + name, folder.File(name));
    SetUserSettingsFile(folder.File("user.ini"));
    RunStartsToMainWindow(state);
    SetUserSettingsFile(QString());
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
