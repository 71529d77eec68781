#pragma once

// The MSK dialog (model "OrviUSD" only). Loading copies the master MSK record CurData.MSKData into
// the working copy EditMSKData; tab 0 shows one of the 32 call entries at a time (the entries the
// user leaves are written into the working copy), tab 1 the header. OK writes the header and the
// entry on show, copies the working copy into the master and repairs every channel's MSK
// reference; Cancel drops the working copy.
//
// A call type, PTT-ID mode or decode response whose stored index has no item shows the first item
// and is stored back as it was unless the user picks an item of that list.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "platform/VbCheckBox.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"
#include "platform/VbTabStrip.h"
#include "platform/VbTextBox.h"
#include "signalling/MSKRules.h"

class FrmMSK : public VbDialog {
    Q_OBJECT
public:
    explicit FrmMSK(QWidget* parent = nullptr);
    ~FrmMSK() override;

    VbTabStrip* SSTab1;
    // Tab 0: the entry list, and in the frame the entry's valid box, call type and four boxes
    // (individual ID, group ID, info code, name).
    std::array<VbComboBox*, 2> Combo1{};
    std::array<QLabel*, 2> Label1{};
    QGroupBox* Frame1;
    VbCheckBox* Check2;
    std::array<VbTextBox*, 4> Text1{};
    std::array<QLabel*, 4> Label4{};
    // Tab 1: own ID, group ID, hop frequency; pre-send delay, PTT ID, decode response, auto reset
    // time; side tone.
    std::array<VbTextBox*, 3> Text2{};
    std::array<QLabel*, 3> Label3{};
    std::array<VbComboBox*, 4> Combo2{};
    std::array<QLabel*, 4> Label2{};
    VbCheckBox* Check1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

    void CommandOK_Click();
    void CommandCancel_Click();
    // The entry the entry controls show.
    int CurMSKEntryID() const { return curEntry_; }

protected:
    void Form_Load() override;

private:
    void BuildTab0();
    void BuildTab1();
    void InitShowContent();
    void InitComboList();
    void ShowMSKByData();
    void ShowMSKEntry();
    void SaveMSKHead();
    void SaveMSKEntry();
    void EnableEntryByValid(int v);
    void EnableIDByCallType(int t, bool enabled);
    void Combo1_Click(int index);

    int curEntry_ = 0;
    bool isFormLoaded_ = false;
    bool showingEntry_ = false;
    std::optional<int> keptCallType_;
    std::optional<int> keptPttIdMode_;
    std::optional<int> keptDecodeResponse_;
};
