#pragma once

// The port dialog: the user picks the serial port the link opens (comPort) from the ports present.
// The list holds "COM" followed by each port's number (platform/SerialPortList.h); each item's
// tooltip names the port's device, so ports can be told apart. While the dialog is open the list
// is rebuilt every second, keeping the chosen port (PortID) selected while it is there. OK makes
// the chosen port comPort and writes it to the settings file; Cancel changes nothing.
//
// Shown modally by the main window's Set menu and tool bar.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "platform/VbDialog.h"
#include "platform/VbList.h"

// ---- The port list shared by the port dialog and the first-run dialog ------------------------

// Empties the list and adds "COM" + number for every present port, in number order, each with its
// device path as tooltip. Returns the first port number (0 when no port is present).
int16_t ReShowComPort(VbComboBox& list);
// The fixed list COM1 to COM255, used instead of the present ports when IsWinVista is set.
void ShowAllComPorts(VbComboBox& list);
// The number after the first three characters of a list item ("COM12" -> 12); nothing when that
// is not a number.
std::optional<int16_t> ComPortOfItem(const QString& item);
// After the list was filled: selects "COM" + port, or the first item when there is no such item,
// and returns the selected item's number; an empty list selects nothing and gives 0.
int16_t SelectComPort(VbComboBox& list, int16_t port);
// Writes the port as key comPort of section "language" of the settings file.
void SaveComPort(int16_t port);

// ---- The dialog -------------------------------------------------------------------------------

class FrmComSet : public VbDialog {
    Q_OBJECT
public:
    explicit FrmComSet(QWidget* parent = nullptr);

    // Load: caption text 1401, label text 1402, OK and Cancel captions; the port list with comPort
    // (or the first port) selected; the refresh timer started (never when IsWinVista is set).
    void Form_Load() override;
    // Closing in any way stops the refresh timer.
    void Form_Unload() override;
    // The user's pick: PortID becomes the selected port (0 when nothing is selected).
    void Combo1_Click();
    // Rebuilds the list and re-selects PortID (or the first port).
    void ReShowComPortTimer_Timer();
    // Nothing selected: comPort 0, nothing written. Otherwise a numeric selection becomes comPort
    // and is written to the settings file. Then the dialog closes.
    void CommandOK_Click();
    // Closes; nothing changes.
    void CommandCancel_Click();

    // The port of the selected item, 0 when nothing is selected.
    int16_t PortID = 0;

    QLabel* Label1;
    VbComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    QTimer* ReShowComPortTimer;
};
