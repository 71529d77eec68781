// From the start-up to the main window on screen, without the splash window's two seconds: Main,
// then the splash's timer handler at once. The main window is closed again between runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <clocale>
#include <cstdlib>

#include "common/TestSupport.h"
#include "link/StartValues.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

namespace {

frmSplash* FindSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSplash*>(w)) return s;
    return nullptr;
}

void BM_StartToMainWindow(benchmark::State& state) {
    TempProgramFolder folder;
    for (const char* name : {"StartE.jpg", "StartC.jpg"})
        QFile::copy(qEnvironmentVariable("TRAVUNE_BIN_DIR") + "/" + name, folder.File(name));
    SetUserSettingsFile(folder.File("user.ini"));
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        const int kind = call.buttons & 7;
        return (kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK;
    });
    for (auto _ : state) {
        Main();
        frmSplash* splash = FindSplash();
        if (splash == nullptr) {
            state.SkipWithError("no splash window");
            break;
        }
        splash->Timer1_Timer();
        if (MainForm() == nullptr || !MainForm()->isVisible()) {
            state.SkipWithError("no main window");
            break;
        }
        state.PauseTiming();
        MainForm()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setQuitOnLastWindowClosed(false);
        state.ResumeTiming();
    }
    SetMsgBoxResponder({});
    SetUserSettingsFile(QString());
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    SetStartValues();
    // The temporary program folder takes its files from the built program folder.
    if (!std::getenv("TRAVUNE_BIN_DIR"))
        setenv("TRAVUNE_BIN_DIR", qPrintable(QCoreApplication::applicationDirPath()), 1);
    QApplication::setApplicationName("TravuneBench");
    QApplication::setOrganizationName("TravuneBench");
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
