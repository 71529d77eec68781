/*
 * Pairs Form_Load with Form_Unload through loaded_: showing the dialog loads it first, and done()
 * or Unload() unloads it before it is hidden. Escape and a window close request both go to
 * Cancel(), which here rejects and so arrives at done().
 */
#include "platform/VbDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/DialogControls.h"

VbDialog::VbDialog(QWidget* parent, double widthTwips, double heightTwips) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetSizeTwips(widthTwips, heightTwips);
}

void VbDialog::SetSizeTwips(double widthTwips, double heightTwips) {
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void VbDialog::Load() {
    if (loaded_) return;
    // Set before the call, so a Form_Load that shows the dialog does not start itself again.
    loaded_ = true;
    Form_Load();
}

void VbDialog::RunUnload() {
    if (!loaded_) return;
    // Cleared first, so Form_Unload may itself call Unload() or done() without running twice; the
    // next show loads afresh.
    loaded_ = false;
    Form_Unload();
}

void VbDialog::Unload() {
    RunUnload();
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

void VbDialog::done(int result) {
    RunUnload();
    QDialog::done(result);
}

void VbDialog::setVisible(bool visible) {
    if (visible) {
        // Loading comes first so that buttons created in Form_Load are also found below.
        Load();
        // Enter moves on; it never presses a button.
        for (QPushButton* b : findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
    QDialog::setVisible(visible);
}

void VbDialog::Cancel() { reject(); }

void VbDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Enter still goes
    // to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VbDialog::closeEvent(QCloseEvent* event) {
    // The dialog closes (or stays) as its cancel handler decides.
    event->ignore();
    if (isVisible()) Cancel();
}
