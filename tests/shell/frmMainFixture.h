#pragma once

// The main window as real widgets on the offscreen platform, in a temporary program folder with
// the built language files. The program state is what the start-up leaves (English, model
// "OrviUSA", band plan 0, new data); message boxes and file dialogs are answered from queues the
// case fills (a box without a queued answer gets No for Yes/No questions and OK otherwise; a
// dialog without a queued path is cancelled) and every one is recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <deque>
#include <memory>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"

namespace mainwindowtest {

// Sends one key press and release to a widget, as typing it would.
inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

inline void TypeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        PressKey(w, key, Qt::NoModifier, QString(c));
    }
}

inline void PressEnter(QWidget* w) { PressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserSettingsFile(folder.File("user.ini"));
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            if (!answers.empty()) {
                const int a = answers.front();
                answers.pop_front();
                return a;
            }
            const int kind = call.buttons & 7;
            return static_cast<int>((kind == vbYesNo || kind == vbYesNoCancel) ? vbNo : vbOK);
        });
        SetFileDialogResponder([this](const FileDialogCall& call) {
            dialogs.push_back(call);
            if (paths.empty()) return QString();
            const QString p = paths.front();
            paths.pop_front();
            return p;
        });
        ResetProgramState();
    }

    void TearDown() override {
        window.reset();
        SetMsgBoxResponder({});
        SetFileDialogResponder({});
        SetUserSettingsFile(QString());
    }

    frmMain* Open() {
        window = std::make_unique<frmMain>();
        return window.get();
    }

    FlexGrid* Grid(int i) const { return window->MSFlexGrid1[i]; }

    // Texts of columns 0..12 of a row of a grid.
    std::vector<QString> RowOf(int grid, int row) const {
        std::vector<QString> v;
        for (int c = 0; c < Grid(grid)->Cols(); ++c) v.push_back(Grid(grid)->TextMatrix(row, c));
        return v;
    }

    // Makes the data differ from the saved copies.
    static void ChangeData() { SetFixedText(UFreData[0].CHName, QStringLiteral("EDITED")); }

    TempProgramFolder folder;
    std::unique_ptr<frmMain> window;
    std::vector<MsgBoxCall> boxes;
    std::deque<int> answers;
    std::vector<FileDialogCall> dialogs;
    std::deque<QString> paths;
};

}  // namespace mainwindowtest
