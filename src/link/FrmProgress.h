#pragma once

// The progress window of a read or write: a small modal window without buttons showing the
// completion percentage. Loading it sends the transfer's first frame; the transfer's end
// (EndComm) unloads it. It cannot be closed by the user (Esc or the close box): the transfer
// ends it, as a success, a failure, a Cancel at a question, or the main window closing.

#include <QLabel>
#include <QProgressBar>
#include <cstdint>

#include "platform/VbDialog.h"

class FrmProgress : public VbDialog {
    Q_OBJECT
public:
    explicit FrmProgress(QWidget* parent = nullptr);
    ~FrmProgress() override;

    // Loads the window (sending the first frame) and runs it modally until the transfer has
    // unloaded it. Returns at once when the transfer ended while loading.
    void ShowModal();

    // Caption and labels, the bar at 0, then "FACTORY" for a write in factory test-data mode,
    // otherwise "PROGRAM".
    void Form_Load() override;
    // Bar and percentage text ("37%").
    void SetProgressValue(int32_t percent);
    // Caption by CommMode and LangIndex; Label1 "Completion percentage:".
    void ChangShowByLanguage();
    // Label1 ends 10 twips left of Label2.
    void justSize();

    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QLabel* Label2;

protected:
    // Esc and the close box do nothing: only the transfer closes the window (Unload).
    void Cancel() override {}
};

// The progress window while one exists, nullptr otherwise.
FrmProgress* ActiveProgressWindow();
// Unloads every progress window.
void UnloadProgressWindows();
