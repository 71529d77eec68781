#pragma once

// The one way the program shows a message box. Buttons and answers use the classic codes the
// program's logic is written against. Tests install a responder that answers every box and
// records what it showed.

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MsgBoxCall {
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
};

// Shows the box modally and returns the answer. The title is "Travune" unless one is given.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// The box MsgBox shows, not yet shown: for pictures of it.
QMessageBox* NewMsgBox(const QString& prompt, int buttons, const QString& title, QWidget* parent = nullptr);

// Tests: every box goes to the responder instead of the screen. An empty function puts the
// real boxes back.
using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;
void SetMsgBoxResponder(MsgBoxResponder responder);
