#pragma once

// The one way tests drive the modal dialogs that the code under test opens: from inside their
// modal loops, as a user would, and without ever hanging on one.
//
// While a ModalDriver lives it looks at the active modal widget every 2 ms. A dialog of a type
// given to On<D>() gets that action once, the first time it is seen (the first action whose type
// fits); dialogs no action is for are left to the code under test. By default a dialog acted on
// must be closed by the time its action returns. A driver made with kClosesLater lets the program
// close it in its own time (a store on a timer after OK, a test of the radio link): however late
// that comes on a busy machine, only a dialog still open after the suite's hang limit fails the
// case. A dialog that breaks its rule is closed, and so is any modal dialog still open when the
// driver goes, which fails the case too.
//
//   RunModal<FrmModel>([&] { window->MnuModelInfo->trigger(); },
//                      [](FrmModel* d) { d->CommandOK->click(); });

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

class ModalDriver {
public:
    // When a dialog acted on has to be closed.
    enum Closing {
        kClosedByTheAction,  // by the time its action returns
        kClosesLater,        // whenever the program closes it: only a hang fails the case
    };
    explicit ModalDriver(Closing closing = kClosedByTheAction);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    template <class D>
    ModalDriver& On(std::function<void(D*)> act) {
        handlers_.push_back(Handler{[](QWidget* w) { return dynamic_cast<D*>(w) != nullptr; },
                                    [act = std::move(act)](QWidget* w) { act(dynamic_cast<D*>(w)); }});
        return *this;
    }

    // Dialogs an action ran on so far.
    int Acted() const { return acted_; }
    // Closes every dialog seen and still open, at the driver's next look (for a case that decides
    // from inside a callback of the dialog that the user gives up).
    void RequestClose() { closeRequested_ = true; }

private:
    struct Seen {
        QPointer<QWidget> dialog;
        QElapsedTimer since;  // since its action returned
        bool acting = false;
    };
    void Look();
    void Close(Seen& seen, const char* why);

    Closing closing_;
    struct Handler {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };
    std::vector<Handler> handlers_;
    std::vector<Seen> seen_;
    QTimer timer_;
    int acted_ = 0;
    bool closeRequested_ = false;
};

// Runs `open`, which shows a modal dialog and returns once it has closed, and `act` on the dialog
// of type D from inside its modal loop. Fails the case when no D opened or a dialog is left open;
// true when a D was opened.
template <class D>
bool RunModal(const std::function<void()>& open, const std::function<void(D*)>& act) {
    ModalDriver driver;
    driver.On<D>(act);
    open();
    if (driver.Acted() == 0) ADD_FAILURE() << "no dialog of the expected type opened";
    return driver.Acted() > 0;
}
