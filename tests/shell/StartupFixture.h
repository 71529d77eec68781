#pragma once

// Real start-ups in a temporary program folder: every message box is answered and recorded, the
// per-user store goes to a file of the test, and the splash and main window are closed after
// each case.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

// Runs the event loop until pred holds, however long the program's timers take on a busy machine;
// only a hang (the suite's hang limit) ends it sooner. Returns pred().
inline bool WaitUntil(const std::function<bool()>& pred) {
    QDeadlineTimer hang(kHangLimit);
    while (!pred() && !hang.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pred();
}

inline frmSplash* FindSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmSplash*>(w)) return s;
    return nullptr;
}

inline int CountSplashes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSplash*>(w) && w->isVisible()) ++n;
    return n;
}

inline int CountMainWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<frmMain*>(w) && w->isVisible()) ++n;
    return n;
}

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserSettingsFile(folder.File("user.ini"));
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            const int kind = call.buttons & 7;
            return (kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK;
        });
    }

    void TearDown() override {
        if (frmSplash* s = FindSplash()) {
            s->Timer1->stop();
            s->close();
        }
        if (MainForm() != nullptr) MainForm()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setQuitOnLastWindowClosed(false);
        SetMsgBoxResponder({});
        SetUserSettingsFile(QString());
    }

    TempProgramFolder folder;
    std::vector<MsgBoxCall> boxes;
};
