#pragma once

// The first-run link test, shown modally by the start-up when the settings file's IsFirstRun is
// set, before any other window. It tells the user how to connect the radio (texts 9014, 9010 ..
// 9013 of section "MSG" of the language file), lets the user pick the port, and on OK sends
// "PROGRAM" on a serial port of its own and waits 300 ms for the radio's "VY" 06. A good reply
// clears IsFirstRun and closes the dialog 100 ms later; the start-up ends the program when the
// dialog closes with IsFirstRun still set.
//
// The caption, label and buttons are the fixed English texts "Initial Setup", "Com Port", "&OK" and
// "&Cancel" in every language. The port list works as the port dialog's (FrmComSet.h), but sets
// comPort directly; OK writes it to the settings file.

#include <QByteArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/MSComm.h"
#include "platform/VbDialog.h"
#include "platform/VbList.h"

class LoadFrmLink : public VbDialog {
    Q_OBJECT
public:
    explicit LoadFrmLink(QWidget* parent = nullptr);

    // Load: instructions, LinkWaitTimer off, the port list with comPort (or the first port)
    // selected and taken as comPort, the refresh timer started (never when IsWinVista is set).
    void Form_Load() override;
    // Closing in any way stops the timers and closes the port.
    void Form_Unload() override;
    // The instructions: 9014, an empty line, then 9010 to 9013, one a line.
    static QString InstructionText();

    // Opens the dialog's port on comPort at "9600,N,8,1" without handshaking, raw input, receive
    // threshold 1 (closing it first when open). True when open; false after "Cannot Open
    // Communication Port." was shown.
    bool initComm2();
    // True when the bytes begin with the radio's acknowledgement "VY" 06.
    bool IsLink2(const QByteArray& bytes) const;
    // Empties both buffers, sets the receive threshold to 3, sends "PROGRAM" and starts
    // LinkWaitTimer.
    void WriteLink2();

    // The user's pick sets comPort (0 when nothing is selected).
    void Combo1_Click();
    // Takes the selected port as comPort (writing it to the settings file), opens the port and
    // sends the test frame; may be pressed again at any time.
    void CommandOK_Click();
    // Closes: the test has not passed.
    void CommandCancel_Click();
    // The radio's bytes.
    void MSComm1_OnComm();
    // No good reply within 300 ms of the frame's going out: "Communication Error!"; the dialog
    // stays open. A reply that has reached the port by then (the receive event still to come)
    // passes the test instead.
    void LinkWaitTimer_Timer();
    // 100 ms after the good reply: closes.
    void EndTimer_Timer();
    // Rebuilds the list and selects comPort again (or the first port).
    void ReShowComPortTimer_Timer();

    QPlainTextEdit* Text1;
    QLabel* Label1;
    VbComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    MSComm* MSComm1;
    QTimer* ReShowComPortTimer;
    QTimer* LinkWaitTimer;
    QTimer* EndTimer;

private:
    // The bytes of the receive event (or found on the port when the reply time ran out): a good
    // reply passes the test (true).
    bool TakeReply(const QByteArray& bytes);
};

// The message boxes of the test.
inline const QString kMsgCannotOpenPort = QStringLiteral("Cannot Open Communication Port.");
inline const QString kMsgCommError = QStringLiteral("Communication Error!");
