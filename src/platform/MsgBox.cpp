/*
 * Builds message boxes from a button code and turns the clicked button back into an answer code.
 * ChoicesOf serves both directions: NewMsgBox adds its buttons and picks the default by position,
 * and MsgBox looks the clicked button up in it. A responder that is set takes the call before any
 * box is built, and what it returns is the answer.
 */
#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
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

// The buttons of a box with the classic button code, with the answer each gives.
std::vector<ButtonChoice> ChoicesOf(int buttons) {
    // The low three bits choose the button set: 308 (vbYesNo + vbExclamation + vbDefaultButton2)
    // gives 4. The unused values 6 and 7 get a plain OK.
    switch (buttons & 7) {
        case vbOKCancel:
            return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort},
                    {QMessageBox::Retry, vbRetry},
                    {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel:
            return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default:
            return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconOf(int buttons) {
    // The icon is one value in these bits, not a set of flags: 48 is vbExclamation, although it
    // contains the bits of vbCritical and vbQuestion.
    switch (buttons & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

void SetMsgBoxResponder(MsgBoxResponder responder) { Responder() = std::move(responder); }

QMessageBox* NewMsgBox(const QString& prompt, int buttons, const QString& title, QWidget* parent) {
    auto* box = new QMessageBox(IconOf(buttons), title.isEmpty() ? QStringLiteral("Travune") : title, prompt,
                                QMessageBox::NoButton, parent);
    const std::vector<ButtonChoice> choices = ChoicesOf(buttons);
    for (const ButtonChoice& c : choices) box->addButton(c.button);
    // A position past the last button sets no default: vbDefaultButton3 with vbYesNo gives index 2
    // of two buttons, and the choice is left to Qt.
    const std::size_t def = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (def < choices.size()) box->setDefaultButton(choices[def].button);
    return box;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    // The default title is filled in here as well, so that a responder sees the title the real box
    // would have.
    MsgBoxCall call{prompt, buttons, title.isEmpty() ? QStringLiteral("Travune") : title};
    if (Responder()) return Responder()(call);

    const std::unique_ptr<QMessageBox> box(NewMsgBox(prompt, buttons, title, QApplication::activeWindow()));
    const std::vector<ButtonChoice> choices = ChoicesOf(buttons);
    // Esc and the close box give the answer of the cancelling button, or OK when there is none.
    int escape = choices.back().answer;
    for (const ButtonChoice& c : choices)
        if (c.answer == vbCancel) escape = vbCancel;
    const int clicked = box->exec();
    for (const ButtonChoice& c : choices)
        if (c.button == clicked) return c.answer;
    return escape;
}
