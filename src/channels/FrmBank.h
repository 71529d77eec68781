#pragma once

// The bank dialog: for the bank chosen in List1 it lists the channels in the bank (List2) and the
// memory channels that are not (List3); "<<" moves the chosen channel of List3 into the bank, ">>"
// the chosen channel of List2 out of it. The moves work on the working copy EditBankData, which OK
// makes the bank table; Cancel and the close box drop it. The caller redraws its channel list when
// the dialog has closed, whichever way.

#include <array>
#include <cstdint>

#include "platform/VbDialog.h"

class QLabel;
class QPushButton;
class VbListBox;

class FrmBank : public VbDialog {
    Q_OBJECT
public:
    explicit FrmBank(QWidget* parent = nullptr);

    // The banks in List1 and the button captions.
    void InitBankList();

    std::array<QLabel*, 3> Label1{};
    VbListBox* List1 = nullptr;
    VbListBox* List2 = nullptr;
    VbListBox* List3 = nullptr;
    QPushButton* CommandL = nullptr;
    QPushButton* CommandR = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    void Form_Load() override;

private:
    // The bank chosen in List1 (1..9), 0 when none.
    int16_t Bank() const;
    void List1_Click();
    void CommandL_Click();
    void CommandR_Click();
    void CommandOK_Click();
};
