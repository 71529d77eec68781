#pragma once

// The base of the program's dialogs, with the behaviour of the classic form:
// - a fixed size in twips and no help button in the title bar;
// - Enter moves the focus to the next control in the tab order. A control that takes Enter
//   itself (a grid, a box whose KeyPress handler uses it) keeps it; no push button is default or
//   auto-default, so Enter never presses one (Space does);
// - Esc and the close box go through Cancel(), which a dialog overrides with its cancel handler
//   (by default the dialog is rejected); a dialog that must stay open does nothing there;
// - loading is apart from showing. The constructor builds the controls; Load() runs Form_Load
//   once, and showing a dialog not yet loaded loads it first. A dialog can be loaded and read
//   without ever being shown (LoadForm); its controls are then not visible, so read a control's
//   own visibility switch with isHidden(), never isVisible();
// - Form_Unload runs once per load on every way out: accept() (OK), reject() (Cancel), Esc, the
//   close box, Unload(), and the deletion of a dialog held in a FormPtr. A dialog deleted in any
//   other way while it is loaded (a stack object never shown, a child deleted with its parent)
//   gets no Form_Unload from this base: C++ has left the dialog's own part behind by then, so a
//   dialog whose Form_Unload must run then calls Unload() in its own destructor.

#include <QDialog>
#include <memory>

class VbDialog : public QDialog {
    Q_OBJECT
public:
    VbDialog(QWidget* parent, double widthTwips, double heightTwips);

    void SetSizeTwips(double widthTwips, double heightTwips);

    // Runs Form_Load unless the dialog is loaded already.
    void Load();
    bool IsLoaded() const { return loaded_; }
    // Runs Form_Unload when the dialog is loaded, and closes it if it is open (rejected).
    void Unload();

    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Esc and the close box.
    virtual void Cancel();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunUnload();
    bool loaded_ = false;
};

// Deleting a form through this pointer unloads it first.
struct FormUnloader {
    void operator()(VbDialog* form) const {
        form->Unload();
        delete form;
    }
};
template <class Form>
using FormPtr = std::unique_ptr<Form, FormUnloader>;

// Builds and loads a form without showing it.
template <class Form, class... Args>
FormPtr<Form> LoadForm(Args&&... args) {
    FormPtr<Form> form(new Form(std::forward<Args>(args)...));
    form->Load();
    return form;
}
