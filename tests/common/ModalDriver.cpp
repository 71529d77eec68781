/*
 * Polls for modal dialogs with a timer, which keeps firing inside a dialog's own event loop while
 * the code that opened it is blocked. Look() runs the matching action on a new dialog, then goes
 * through those already seen for a requested close or a hang. Close() reports a failure and forces
 * the dialog shut, for Look() and the destructor alike.
 */
#include "common/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <algorithm>

#include "common/HangLimit.h"

ModalDriver::ModalDriver(Closing closing) : closing_(closing) {
    timer_.setInterval(std::chrono::milliseconds(2));
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
}

ModalDriver::~ModalDriver() {
    timer_.stop();
    for (Seen& s : seen_)
        if (s.dialog && s.dialog->isVisible()) Close(s, "is still open when the driver goes");
    // A dialog that no action fitted is missing from seen_, so the active one is looked up
    // separately.
    if (QWidget* active = QApplication::activeModalWidget()) {
        Seen s{active, {}, false};
        Close(s, "is still open when the driver goes");
    }
}

void ModalDriver::Look() {
    QWidget* active = QApplication::activeModalWidget();
    if (active) {
        bool known = false;
        for (const Seen& s : seen_) known = known || s.dialog == active;
        if (!known) {
            const auto handler = std::find_if(handlers_.begin(), handlers_.end(),
                                              [active](const Handler& h) { return h.matches(active); });
            // A dialog no action is for belongs to the code under test (a progress window): left alone.
            if (handler != handlers_.end()) {
                // Entered before the action runs, so that a nested look neither acts on it twice
                // nor closes it. The index is kept because a nested look may grow seen_ and move
                // its entries.
                seen_.push_back(Seen{active, {}, true});
                const std::size_t index = seen_.size() - 1;
                ++acted_;
                // The action may open further dialogs: this look runs again inside it.
                handler->act(active);
                Seen& s = seen_[index];
                s.acting = false;
                s.since.start();
                if (closing_ == kClosedByTheAction && s.dialog && s.dialog->isVisible())
                    Close(s, "was left open by the case's action");
            }
        }
    }
    for (Seen& s : seen_) {
        if (!s.dialog || s.acting || !s.dialog->isVisible()) continue;
        if (closeRequested_) {
            // A requested close is no failure, unlike the hang below.
            s.dialog->close();
        } else if (s.since.hasExpired(kHangLimit.count())) {
            Close(s, "is still open after the hang limit: taken for hung");
        }
    }
    closeRequested_ = false;
}

void ModalDriver::Close(Seen& s, const char* why) {
    ADD_FAILURE() << "dialog " << s.dialog->metaObject()->className() << " \""
                  << s.dialog->windowTitle().toStdString() << "\" " << why;
    if (auto* d = qobject_cast<QDialog*>(s.dialog.data())) {
        d->reject();
        // An overridden reject() may keep the dialog open; the qualified call goes past any
        // override of done().
        if (d->isVisible()) d->QDialog::done(QDialog::Rejected);
    } else {
        s.dialog->close();
    }
    if (s.dialog && s.dialog->isVisible()) s.dialog->hide();
}
