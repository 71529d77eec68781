#pragma once

// The DTMF settings dialog. It keeps the user's edits in its controls and stores them into the
// master record CurData.SetData.DTMF 50 ms after OK (OKTimer), then keeps the kill and stun codes
// distinct. Loading shows the master record with its out-of-range fields repaired for the showing
// only; the master changes only through that store, so a load without OK (Cancel, or the printed
// report loading the dialog hidden) leaves it as it was.
//
// Once OK has armed the store, the dialog takes no more input and Cancel, Esc and the close box do
// nothing: the store runs exactly once and closes the dialog.
//
// Controls keep the classic indexes: Text2(0..15) "M1".."M16", Text2(16) and (17) the PTT-ID begin
// and end codes, Text2(18) and (19) the kill and stun codes, each with its caption Label1(i);
// Combo1(1..12) with their captions Label3(1..12), Text3 the own ID with Label3(4) (Combo1(4) does
// not exist). Combo1(0) and Label3(0) (text 1710), Combo1(1) and Combo1(3) are never shown.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"
#include "signalling/DTMFRules.h"

class FrmDTMF : public VbDialog {
    Q_OBJECT
public:
    explicit FrmDTMF(QWidget* parent = nullptr);
    ~FrmDTMF() override;

    // The code box that last had the focus (0..19); the special-call composer writes there.
    int CurDTMFEditID = 0;

    std::array<VbTextBox*, kDTMFCodeBoxes> Text2{};
    std::array<QLabel*, kDTMFCodeBoxes> Label1{};
    VbTextBox* Text3;
    std::array<VbComboBox*, 13> Combo1{};  // Combo1[4] is nullptr
    std::array<QLabel*, 13> Label3{};
    QGroupBox* Frame1;
    QLabel* Label2;
    VbCheckBox* Check1;
    QPushButton* CommandSpecial;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    QTimer* OKTimer;

    // The kill and stun check; then the store is armed.
    void CommandOK_Click();
    void CommandCancel_Click();
    // The store: controls into the master record, kill and stun kept distinct, dialog closed.
    void OKTimer_Timer();
    // Opens the special-call composer for the code box CurDTMFEditID (not for kill and stun).
    void CommandSpecial_Click();
    // Whether OK has armed the store.
    bool IsStoring() const { return storing_; }
    // What the controls show.
    DTMFShown ShownValues() const;

protected:
    void Form_Load() override;
    void Cancel() override;

private:
    void InitShowContent();
    void ShowDTMFByData();
    void PlaceLabels();
    void SetTabOrder();
    void Combo1_Click(int index);
    void Text3_LostFocus();

    QString selfId_;  // the own ID as last completed: the codes that end in it follow it
    bool storing_ = false;
    bool stored_ = false;
};
