#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "platform/MsgBox.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

// From the start-up to the main window on screen, without the splash window's two seconds: Main,
// then the splash's timer handler at once. Why no main window came up, or null where it did.
inline const char* OpenMainWindow() {
    const auto findSplash = []() -> frmSplash* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmSplash*>(w)) return s;
        return nullptr;
    };
    Main();
    frmSplash* splash = findSplash();
    if (splash == nullptr) return "no splash window";
    splash->Timer1_Timer();
    if (MainForm() == nullptr || !MainForm()->isVisible()) return "no main window";
    return nullptr;
}

// The same, false with the reason in `state` where no main window came up.
inline bool StartMainWindow(benchmark::State& state) {
    if (const char* failed = OpenMainWindow()) {
        state.SkipWithError(failed);
        return false;
    }
    return true;
}

// Every question of the start-up answered No (and every message OK), as the start runs take it.
inline void AnswerNoAtStartUp() {
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        const int kind = call.buttons & 7;
        return (kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK;
    });
}

// Closes the main window as the user does at exit, which stores its placement, and deletes it. The
// program goes on without it: closing its last window does not end it.
inline void CloseMainWindow() {
    QApplication::setQuitOnLastWindowClosed(false);
    MainForm()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The start-up to the main window (StartMainWindow) as the runs, every question answered No. The
// main window is closed again between the runs, which stores its placement as at every exit.
inline void RunStartsToMainWindow(benchmark::State& state) {
    AnswerNoAtStartUp();
    for (auto _ : state) {
        if (!StartMainWindow(state)) break;
        state.PauseTiming();
        CloseMainWindow();
        state.ResumeTiming();
    }
    SetMsgBoxResponder({});
}
