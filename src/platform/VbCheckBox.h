#pragma once

// The classic check box and option button.
//
// VbCheckBox: Value 0 (clear) or 1 (ticked); always two states, never the grey third one. Setting
// a Value other than 0 or 1 ticks the box (Value then reads 1). Click is raised when the user
// changes the tick and when code sets Value to another value than it has (QCheckBox::clicked is
// raised for the user only).
//
// VbOptionButton: the option buttons with one parent (a frame, a tab, the dialog) form one group
// of which at most one is chosen. Click is raised when the button becomes the chosen one, by the
// user or by code (SetValue(true)); the button that is no longer chosen raises nothing. Code may
// also clear the chosen button (SetValue(false)), leaving no choice in the group.
//
// Both are named by their caption for accessibility.

#include <QCheckBox>
#include <QRadioButton>

class VbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VbCheckBox(QWidget* parent = nullptr);

    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int value) { setChecked(value != 0); }

signals:
    void Click();
};

class VbOptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit VbOptionButton(QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void SetValue(bool value);

signals:
    void Click();
};
