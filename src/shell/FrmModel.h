#pragma once

// The model and band-plan dialog: chooses the model and the band plan of the data being edited.
// A new model starts new data at once (the main window adapts to it); a new band plan asks first
// ("Frequency data will be cleared.", OK/Cancel) and on OK sets the band limits and starts new
// data. When the data holds unsaved changes, the dialog offers to save them before it starts new
// data, as opening a file does.
//
// Shown modally by the main window's Model menu.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform/VbDialog.h"
#include "platform/VbList.h"

class FrmModel : public VbDialog {
    Q_OBJECT
public:
    explicit FrmModel(QWidget* parent = nullptr);

    // The display names the model list offers, in order (the B variant is not offered).
    static const std::array<QString, 3>& ModelNames();

    // Load: ChangShowByLanguage, InitComboList, ShowByData.
    void Form_Load() override;
    // Caption text 2300, labels texts 2301 and 2302 (each right-aligned 50 twips left of its
    // list), OK and Cancel captions.
    void ChangShowByLanguage();
    // The model list (showing the current model, or its first item for a model it does not hold)
    // and the eight band plans in code order.
    void InitComboList();
    // The band-plan list selects BandCode.
    void ShowByData();

    // Applies the chosen model and band plan, then closes.
    void CommandOK_Click();
    // Closes; nothing changes.
    void CommandCancel_Click();

    // 0 model, 1 band plan.
    std::array<VbComboBox*, 2> Combo1;
    std::array<QLabel*, 2> Label1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

private:
    // Asks "Frequency data will be cleared." (OK/Cancel, with the warning title); true for OK.
    static bool AskFreClear();
    // The chosen band plan becomes the program's: BandText, BandCode and the band limits.
    void TakeBandPlan();
    // Before the data is replaced: offers to save unsaved changes. False when the user cancels,
    // or the save did not happen; then the data must stay.
    static bool OfferToSaveData();
};
