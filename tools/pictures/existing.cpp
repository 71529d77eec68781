// The windows of the link and of the shell.

#include <QFileDialog>

#include "WindowPictures.h"
#include "link/FrmComSet.h"
#include "link/FrmEMG.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "link/LoadFrmLink.h"
#include "platform/FileDialogs.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"

namespace {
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
         return static_cast<QWidget*>(
             NewFileDialog({true, QString(), QStringLiteral("Data File (*.dat)|*.dat"),
                            QStringLiteral("/tmp/new.dat"), "dat"},
                           nullptr));
     },
     {}},
    {"FileDialog-open",
     [] {
         return static_cast<QWidget*>(NewFileDialog(
             {false, QString(), QStringLiteral("Data File (*.dat)|*.dat"), QString(), QString()}, nullptr));
     },
     {}},
});
}  // namespace
