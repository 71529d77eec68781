#pragma once

// FrmDTMFSpecial, the DTMF special-call composer: composes "party code, middle character, own ID" and writes
// it into the code box of the DTMF dialog that last had the focus (FrmDTMF::CurDTMFEditID). Like every edit
// of the DTMF dialog it reaches the record only when that dialog stores after its OK.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

class FrmDTMF;

class FrmDTMFSpecial : public VbDialog {
    Q_OBJECT
public:
    explicit FrmDTMFSpecial(FrmDTMF* owner);
    ~FrmDTMFSpecial() override;

    VbComboBox* Combo1;  // the type: "ANI" only
    QLabel* Label1;
    QGroupBox* Frame1;
    QLabel* Label2;
    VbTextBox* Text1;  // the party code, three digits
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

    // Composes the code into the DTMF dialog's code box and closes.
    void CommandOK_Click();

protected:
    void Form_Load() override;

private:
    void Combo1_Click();
    void Text1_LostFocus();
    FrmDTMF* owner_;
};
