#pragma once

// The user-defined tone standard: the tone of each digit "0" to "9" and "A" to "F" in Hz, one
// box each. A box that is left is clamped into 288.5 to 3106 Hz; OK stores the sixteen tones into
// the five-tone dialog's working copy (0.1 Hz, a half to the even neighbour), Cancel nothing.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform/VbDialog.h"
#include "platform/VbTextBox.h"

class Frm5ToneDefTS : public VbDialog {
    Q_OBJECT
public:
    explicit Frm5ToneDefTS(QWidget* parent = nullptr);

    void InitShowContent();
    void ShowDefToneByData();
    void Text1_LostFocus(int index);
    void CommandOK_Click();
    void CommandCancel_Click();

    std::array<VbTextBox*, 16> Text1{};
    std::array<QLabel*, 16> Label1{};
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

protected:
    void Form_Load() override;
};
