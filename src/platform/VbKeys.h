#pragma once

// The classic keyboard events over Qt key events: key codes, the shift state, the character code
// of KeyPress, and the KeyDown and KeyPress events for any control.
//
// KeyDown gets the key code by reference and KeyPress the character code by reference: a handler
// that sets it to 0 drops the key; KeyPress may also change the character.

#include <functional>

class QKeyEvent;
class QWidget;

// The classic key code of a key event (letters and digits as their upper-case character, Enter
// 13, Esc 27, arrows 37..40, ...), 0 when there is none.
int VbKeyCode(const QKeyEvent* event);
// The classic shift state: 1 Shift, 2 Ctrl, 4 Alt, added up.
int VbShiftState(const QKeyEvent* event);
// The character code the classic KeyPress event gets for the key (Ctrl+letter gives 1..26,
// Enter 13, Backspace 8, Esc 27, a printable key its character), -1 when the key has none.
int VbKeyAscii(const QKeyEvent* event);

using KeyDownHandler = std::function<void(int& keyCode, int shift)>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

// Raises KeyDown (handler may be empty) for a key that has a key code. True when it dropped the key.
bool RaiseKeyDown(const KeyDownHandler& handler, const QKeyEvent* event);
// Raises KeyPress (handler may be empty) for a key that carries a character; keyAscii receives
// the code as the handler left it (-1: the key carries none). True when the handler dropped it.
bool RaiseKeyPress(const KeyPressHandler& handler, const QKeyEvent* event, int& keyAscii);

// Gives any control the classic KeyDown and KeyPress events. Either handler may be empty.
void InstallKeyHooks(QWidget* control, KeyDownHandler keyDown, KeyPressHandler keyPress);
