#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
MsgBoxResponder& Responder() {
    static MsgBoxResponder responder;
    return responder;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};
}  // namespace

void SetMsgBoxResponder(MsgBoxResponder responder) { Responder() = std::move(responder); }

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    MsgBoxCall call{prompt, buttons, title.isEmpty() ? QStringLiteral("Travune") : title};
    if (Responder()) return Responder()(call);

    std::vector<ButtonChoice> choices;
    switch (buttons & 7) {
        case vbOKCancel:
            choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            choices = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            choices = {{QMessageBox::Ok, vbOK}};
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (buttons & 0x70) {
        case vbCritical:
            icon = QMessageBox::Critical;
            break;
        case vbQuestion:
            icon = QMessageBox::Question;
            break;
        case vbExclamation:
            icon = QMessageBox::Warning;
            break;
        case vbInformation:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QMessageBox box(icon, call.title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
    for (const ButtonChoice& c : choices) box.addButton(c.button);
    const std::size_t def = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (def < choices.size()) box.setDefaultButton(choices[def].button);
    // Esc and the close box give the answer of the cancelling button, or OK when there is none.
    int escape = choices.back().answer;
    for (const ButtonChoice& c : choices)
        if (c.answer == vbCancel) escape = vbCancel;
    const int clicked = box.exec();
    for (const ButtonChoice& c : choices)
        if (c.button == clicked) return c.answer;
    return escape;
}
