// The windows of the link and of the shell.

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "WindowPictures.h"
#include "link/FrmComSet.h"
#include "link/FrmEMG.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "link/LoadFrmLink.h"
#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"

namespace {
// Puts the link and shell windows, file dialogs and message boxes on the list that main draws
// from. The initializer runs before main starts, and the bool exists only to make that call
// happen. Each lambda runs later, once per language and after StartIn has set it, so translate
// looks its text up in the language being drawn. The empty last field means there is no step
// between showing the window and grabbing it.
const bool registered = RegisterWindowPictures({
    {"frmMain", [] { return new frmMain; }, {}},
    {"FrmComSet", [] { return new FrmComSet; }, {}},
    {"LoadFrmLink", [] { return new LoadFrmLink; }, {}},
    {"FrmEMG", [] { return new FrmEMG; }, {}},
    {"FrmPassWord", [] { return new FrmPassWord; }, {}},
    {"FrmTestData", [] { return new FrmTestData; }, {}},
    {"FrmLanguage", [] { return new FrmLanguage; }, {}},
    {"FrmModel", [] { return new FrmModel; }, {}},
    {"FrmInit", [] { return new FrmInit; }, {}},
    {"frmAbout", [] { return new frmAbout; }, {}},
    // Qt's own file dialogs, as the program's file commands show them.
    {"FileDialog-save",
     [] {
         // The leading true, the suggested path and the "dat" extension set this apart from the
         // open entry, which passes false and two empty strings.
         return static_cast<QWidget*>(
             NewFileDialog({true, QString(), QStringLiteral("Data File (*.dat)|*.dat"),
                            QStringLiteral("/tmp/new.dat"), "dat", Replacing::Asked},
                           nullptr));
     },
     {}},
    {"FileDialog-open",
     [] {
         return static_cast<QWidget*>(
             NewFileDialog({false, QString(), QStringLiteral("Data File (*.dat)|*.dat"), QString(), QString(),
                            Replacing::Asked},
                           nullptr));
     },
     {}},
    // What the save dialog asks before it replaces a file, and says where the owner of the folder
    // may not remove a file or give it a new name.
    {"FileDialog-replace",
     [] {
         // The text is a lookup key and must match Qt's own source string to the letter; otherwise
         // translate returns the English text in both languages. vbDefaultButton2 makes No the
         // default of the Yes/No pair.
         return static_cast<QWidget*>(NewMsgBox(
             QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                 .arg(QStringLiteral("backup.dat")),
             vbYesNo | vbExclamation | vbDefaultButton2,
             QCoreApplication::translate("QFileDialog", "Save As")));
     },
     {}},
    {"FileDialog-writeprotected",
     [] {
         // The whole two-line text is needed as the key, so the cut comes after the lookup.
         // section keeps only what precedes the line break, giving "'old.dat' is write protected."
         // in English, which suits a box with just an OK button.
         return static_cast<QWidget*>(
             NewMsgBox(QCoreApplication::translate(
                           "QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?")
                           .arg(QStringLiteral("old.dat"))
                           .section(u'\n', 0, 0),
                       vbOKOnly | vbExclamation, QCoreApplication::translate("QFileDialog", "Save As")));
     },
     {}},
    {"FileDialog-invalidname",
     [] {
         const auto tr = [](const char* s) { return QCoreApplication::translate("QFileSystemModel", s); };
         return static_cast<QWidget*>(
             NewMsgBox(tr("<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer "
                          "characters or no punctuation marks.")
                           .arg(QStringLiteral("backup.dat")),
                       vbOKOnly | vbInformation, tr("Invalid filename")));
     },
     {}},
});
}  // namespace
