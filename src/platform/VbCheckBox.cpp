#include "platform/VbCheckBox.h"

VbCheckBox::VbCheckBox(QWidget* parent) : QCheckBox(parent) {
    setTristate(false);
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

VbOptionButton::VbOptionButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
    });
}

void VbOptionButton::SetValue(bool value) {
    if (value || !isChecked()) {
        setChecked(value);
        return;
    }
    // The chosen button of an exclusive group refuses to be cleared on its own.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}
