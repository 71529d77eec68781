#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "platform/MsgBox.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

// From the start-up to the main window on screen, without the splash window's two seconds: Main,
// then the splash's timer handler at once. False, with the reason in `state`, where no main window
// came up.
inline bool StartMainWindow(benchmark::State& state) {
    const auto findSplash = []() -> frmSplash* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmSplash*>(w)) return s;
        return nullptr;
    };
    Main();
    frmSplash* splash = findSplash();
    if (splash == nullptr) {
        state.SkipWithError("no splash window");
        return false;
    }
    splash->Timer1_Timer();
    if (MainForm() == nullptr || !MainForm()->isVisible()) {
        state.SkipWithError("no main window");
        return false;
    }
    return true;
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
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        const int kind = call.buttons & 7;
        return (kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK;
    });
    for (auto _ : state) {
        if (!StartMainWindow(state)) break;
        state.PauseTiming();
        CloseMainWindow();
        state.ResumeTiming();
    }
    SetMsgBoxResponder({});
}
