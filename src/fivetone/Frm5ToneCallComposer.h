#pragma once

// FrmSpecial, the special-call composer of the five-tone dialog: a message ("E1", a called ID, "E" and the
// message as hexadecimal character codes), an ANI code (a called ID, an optional separator and
// the own ID) or a PTT-ID code ("E6" and the own ID), written where the five-tone dialog asked
// (SpecialCallTarget): into an encode-list entry of the working copy and its grid row, or into
// the PTT-ID begin or end code box. OK also stores the chosen ANI separator into the working
// copy; nothing is written when OK refuses.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

class Frm5Tone;

// Where the composer puts its code: 0 an encode-list entry (the grid's current row offered
// first), 1 the PTT-ID begin code, 2 the PTT-ID end code. Set by the five-tone dialog's special
// buttons just before they open the composer.
inline int16_t SpecialCallTarget = 0;

class FrmSpecial : public VbDialog {
    Q_OBJECT
public:
    explicit FrmSpecial(Frm5Tone* owner);
    ~FrmSpecial() override;

    void Combo1_Click(int index);
    void CommandOK_Click();
    void CommandCancel_Click();
    void Text1_LostFocus(int index);

    std::array<VbComboBox*, 2> Combo1{};  // entry list, type list
    std::array<QLabel*, 2> Label1{};
    QGroupBox* Frame1;
    QGroupBox* Frame2;                  // message
    std::array<VbTextBox*, 2> Text1{};  // called IDs of a message and of an ANI code
    std::array<QLabel*, 2> Label2{};
    VbTextBox* Text2;  // message text
    QLabel* Label3;
    QGroupBox* Frame4;   // ANI
    VbComboBox* Combo3;  // separator
    QLabel* Label5;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

protected:
    void Form_Load() override;
    void Cancel() override;

private:
    void HideSpecialFrames();
    void InitNumberList();
    bool CalledIdComplete(int index);

    Frm5Tone* owner_;
    bool closing_ = false;
};
