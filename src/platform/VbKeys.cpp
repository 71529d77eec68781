/*
 * Translates Qt key events into the classic key codes, shift states and character codes, and
 * offers them to handlers that drop a key by setting the code to 0. The translators keep no state;
 * the Raise functions call them, run the handler and tell whether the key was dropped. The filter
 * put on a control tries KeyDown first and KeyPress only when KeyDown let the key through.
 */
#include "platform/VbKeys.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

int VbKeyCode(const QKeyEvent* event) {
    const int key = event->key();
    // Qt's values for these keys are their ASCII codes, capitals for letters, so they pass
    // unchanged: the A key gives 65 with or without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    // Qt numbers the function keys in a row, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    return 0;
}

int VbShiftState(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
           (m & Qt::AltModifier ? 4 : 0);
}

int VbKeyAscii(const QKeyEvent* event) {
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Computed from the key, so it does not depend on the text the event carries: Ctrl+C gives 3.
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return -1;
    // UCS-4 joins a surrogate pair, so a character outside the basic plane is one code and not two
    // halves.
    const char32_t c = text.toUcs4().value(0);
    if (c < 32 && !ctrl) return -1;  // other control keys carry no character here
    return static_cast<int>(c);
}

bool RaiseKeyDown(const KeyDownHandler& handler, const QKeyEvent* event) {
    int code = VbKeyCode(event);
    // A key without a code stops here, so a 0 after the call can only come from the handler.
    if (!handler || code == 0) return false;
    handler(code, VbShiftState(event));
    return code == 0;
}

bool RaiseKeyPress(const KeyPressHandler& handler, const QKeyEvent* event, int& keyAscii) {
    keyAscii = VbKeyAscii(event);
    if (!handler || keyAscii < 0) return false;
    handler(keyAscii);
    return keyAscii == 0;
}

namespace {
class KeyHookFilter : public QObject {
public:
    KeyHookFilter(QObject* parent, KeyDownHandler keyDown, KeyPressHandler keyPress)
        : QObject(parent), keyDown_(std::move(keyDown)), keyPress_(std::move(keyPress)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        int ascii = 0;
        return RaiseKeyDown(keyDown_, key) || RaiseKeyPress(keyPress_, key, ascii);
    }

private:
    KeyDownHandler keyDown_;
    KeyPressHandler keyPress_;
};
}  // namespace

void InstallKeyHooks(QWidget* control, KeyDownHandler keyDown, KeyPressHandler keyPress) {
    if (!control) return;
    // The control is the filter's parent and deletes it. A second call adds another filter, which
    // Qt runs before the first.
    control->installEventFilter(new KeyHookFilter(control, std::move(keyDown), std::move(keyPress)));
}
