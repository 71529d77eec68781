#pragma once

// The five-tone dialog shown as a window of its own (not modal), active, over the clean data of
// Tone5Test; every message box is answered (OK unless a case queues another answer) and recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "Tone5Fixture.h"
#include "common/HangLimit.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "platform/MsgBox.h"

namespace fivetonetest {

// Moves the focus to w as the Tab key or a click would.
inline void FocusOn(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

class Tone5DialogTest : public Tone5Test {
protected:
    void SetUp() override {
        Tone5Test::SetUp();
        Master().SelfID = TextWithNul<6>("12345");  // leaving the own-ID box then always passes
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            if (answers.empty()) return static_cast<int>(vbOK);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override {
        dialog.reset();
        SetMsgBoxResponder({});
        Tone5Test::TearDown();
    }

    // Shows the dialog over the master as it now is.
    Frm5Tone* Open() {
        dialog = std::make_unique<Frm5Tone>();
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get(), kHangLimitMs));
        return dialog.get();
    }

    // Enters grid cell (row, col) as a click does: the grid takes the focus, then the cell
    // becomes current in one move.
    void Cell(int row, int col) {
        FocusOn(dialog->MSHFlexGrid1);
        dialog->MSHFlexGrid1->setCurrentCell(row - 1, col - 1);
        QApplication::processEvents();
    }

    QString CellText(int row, int col) const { return dialog->MSHFlexGrid1->TextMatrix(row, col); }
    static Tone5Data& Work() { return EditSetData.Tone5; }

    int BoxesSaying(const QString& text) const {
        return static_cast<int>(std::count(boxes.begin(), boxes.end(), text));
    }

    std::unique_ptr<Frm5Tone> dialog;
    std::vector<QString> boxes;
    std::deque<int> answers;
};

}  // namespace fivetonetest
