// Every control a user can reach in the dialogs of the link and the shell has an accessible name
// in both languages: a button or check box its caption, a box or list the caption beside it.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "frmMainFixture.h"
#include "link/FrmComSet.h"
#include "link/FrmEMG.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "link/LoadFrmLink.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"

namespace mainwindowtest {
namespace {

class DialogNames : public MainWindowTest {};

// Asks Qt's accessibility interface for the name, so the test sees what a screen reader would be
// given, including names Qt derives from a caption or a buddy label. Qt owns the interface, so it
// is not deleted here.
QString AccessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST_F(DialogNames, EveryControlIsNamedInBothLanguages) {
    struct Dialog {
        const char* name;
        std::function<FormPtr<VbDialog>()> load;
    };
    // Each entry builds its dialog on demand. release() hands the concrete form over to a FormPtr
    // of the common base, so one table can hold different dialog types and the result still has a
    // single owner.
    const Dialog dialogs[] = {
        {"port", [] { return FormPtr<VbDialog>(LoadForm<FrmComSet>().release()); }},
        {"first run", [] { return FormPtr<VbDialog>(LoadForm<LoadFrmLink>().release()); }},
        {"password", [] { return FormPtr<VbDialog>(LoadForm<FrmPassWord>().release()); }},
        {"test data", [] { return FormPtr<VbDialog>(LoadForm<FrmTestData>().release()); }},
        {"identity", [] { return FormPtr<VbDialog>(LoadForm<FrmEMG>().release()); }},
        {"language", [] { return FormPtr<VbDialog>(LoadForm<FrmLanguage>().release()); }},
        {"model", [] { return FormPtr<VbDialog>(LoadForm<FrmModel>().release()); }},
        {"initial setting", [] { return FormPtr<VbDialog>(LoadForm<FrmInit>().release()); }},
        {"about", [] { return FormPtr<VbDialog>(LoadForm<frmAbout>().release()); }},
    };
    for (int lang : {1, 2}) {
        UseLanguage(lang);
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(testing::Message() << d.name << ", language " << lang);
            // The dialog is loaded after the language is set, and afresh for each language, so its
            // names are tested as built from that language's texts.
            const FormPtr<VbDialog> dialog = d.load();
            int controls = 0;
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
                    !qobject_cast<QComboBox*>(w))
                    continue;
                if (qobject_cast<QLineEdit*>(w->parentWidget())) continue;  // a part of a list
                ++controls;
                EXPECT_FALSE(AccessibleName(w).isEmpty()) << w->objectName().toStdString();
                // An ampersand in a caption marks the shortcut letter. "&OK" must be named "OK",
                // or the marker would become part of the name.
                EXPECT_FALSE(AccessibleName(w).contains(u'&')) << w->objectName().toStdString();
            }
            // Guards against an empty pass: if the search found no controls, the two checks above
            // would never run.
            EXPECT_GT(controls, 0);
        }
    }
}

}  // namespace
}  // namespace mainwindowtest
