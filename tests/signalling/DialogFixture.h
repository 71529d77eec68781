#pragma once

// The signalling dialogs as real widgets on the offscreen platform: a temporary program folder
// with the built language files, the data of a fresh start, every message box answered with OK
// and recorded, and the main window's channel-list redraws counted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "datamodel/DataViewHooks.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "platform/MsgBox.h"

class SignallingDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call);
            return static_cast<int>(vbOK);
        });
        ResetProgramState();
        ReShowChannelList = [this] { ++redraws; };
    }
    void TearDown() override {
        ReShowChannelList = nullptr;
        SetMsgBoxResponder({});
    }

    // A new dialog, loaded and shown (not modal) with its window active, so that the focus moves
    // between its controls as the user moves it.
    template <class D>
    static std::unique_ptr<D> OpenShown() {
        auto dialog = std::make_unique<D>();
        dialog->show();
        Activate(dialog.get());
        return dialog;
    }
    // The window active again (after a modal dialog over it).
    static void Activate(QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, kHangLimitMs));
    }

    // Types the text into the widget, key by key.
    static void Type(QWidget* w, const QString& text) {
        for (QChar c : text) QTest::keyClicks(w, QString(c));
    }
    // Types into a box as a user does: focus in, text, then on to the next control.
    static void TypeInto(QWidget* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        Type(box, text);
    }
    // Moves the focus on from the widget that has it, as the Tab key does.
    static void Leave(QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next && (!next->isEnabled() || next->focusPolicy() == Qt::NoFocus || !next->isVisible()))
            next = next->nextInFocusChain();
        if (next) next->setFocus(Qt::TabFocusReason);
    }

    TempProgramFolder folder;
    std::vector<MsgBoxCall> boxes;
    int redraws = 0;
};
