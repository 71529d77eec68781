// Pictures of the program's windows for people to look at, in English and Chinese: the main window
// at its start size and at full screen width, and every dialog of the link and the shell. Not a
// test of its own (CTest leaves disabled cases out); scripts/window-pictures.sh runs it:
//   TRAVUNE_PICTURES=DIR test_shell --gtest_also_run_disabled_tests
//       --gtest_filter=WindowPictures.DISABLED_SaveEveryWindow

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <functional>
#include <memory>

#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/FrmComSet.h"
#include "link/FrmEMG.h"
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "link/FrmTestData.h"
#include "link/LinkHost.h"
#include "link/LoadFrmLink.h"
#include "link/ModComm.h"
#include "platform/MsgBox.h"
#include "platform/UserSettings.h"
#include "platform/VbDialog.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"

namespace {

// Events are processed between show() and grab() so that pending layout and resizing take effect
// before the picture is taken. The suffix of the file name picks the image format. A failed ASSERT
// leaves only this helper: the failure is recorded and the caller goes on to its next picture.
void Save(QWidget* w, const QString& file) {
    w->show();
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("TRAVUNE_PICTURES");
    ASSERT_TRUE(w->grab().save(dir + "/" + file)) << file.toStdString();
}

TEST(WindowPictures, DISABLED_SaveEveryWindow) {
    const QString dir = qEnvironmentVariable("TRAVUNE_PICTURES");
    // Stops before any window is made: with no folder set, Save would build paths such as
    // "/main-start-en.png", in the root of the file system.
    ASSERT_FALSE(dir.isEmpty()) << "TRAVUNE_PICTURES names the folder for the pictures";
    QDir().mkpath(dir);
    TempProgramFolder folder;
    SetUserSettingsFile(folder.File("user.ini"));
    // A box would spoil the pictures, so it fails the case; the vbOK answer lets the remaining
    // windows still be saved.
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        ADD_FAILURE() << "message box: " << call.prompt.toStdString();
        return static_cast<int>(vbOK);
    });
    for (int lang : {1, 2}) {
        ResetProgramState();
        // The language is set before the windows are built, and each pass builds its own main
        // window.
        UseLanguage(lang);
        const QString tag = lang == 1 ? "en" : "zh";

        auto main = std::make_unique<frmMain>();
        Save(main.get(), "main-start-" + tag + ".png");
        main->resize(1920, 1080);
        Save(main.get(), "main-1920-" + tag + ".png");
        // The double-click handler is given only the grid's index, so the cell has to be made
        // current first. Column 3 is the channel name.
        main->MSFlexGrid1[0]->SetRow(3);
        main->MSFlexGrid1[0]->SetCol(3);
        main->MSFlexGrid1_DblClick(0);
        Save(main.get(), "main-editor-" + tag + ".png");
        main->ShowGridType(2);
        Save(main.get(), "main-radio-" + tag + ".png");

        struct Dialog {
            const char* name;
            // A factory rather than a ready dialog, so each one is built only when its turn comes,
            // after the previous one is gone.
            std::function<QDialog*()> make;
        };
        QWidget* parent = main.get();
        const Dialog dialogs[] = {
            {"comset", [parent] { return new FrmComSet(parent); }},
            {"firstrun", [parent] { return new LoadFrmLink(parent); }},
            {"password", [parent] { return new FrmPassWord(parent); }},
            {"testdata", [parent] { return new FrmTestData(parent); }},
            {"progress",
             [parent] {
                 // Shown without a link host, so that loading it sends nothing anywhere.
                 CommHost = LinkHost{};
                 CommMode = CommModeRead;
                 return new FrmProgress(parent);
             }},
            {"emg", [parent] { return new FrmEMG(parent); }},
            {"language", [parent] { return new FrmLanguage(parent); }},
            {"model", [parent] { return new FrmModel(parent); }},
            {"init", [parent] { return new FrmInit(parent); }},
            {"about", [parent] { return new frmAbout(parent); }},
        };
        for (const Dialog& d : dialogs) {
            // The dialog also has a Qt parent, but deleting it here takes it off the parent's
            // child list, so the main window does not delete it again.
            std::unique_ptr<QDialog> dialog(d.make());
            Save(dialog.get(), QString::fromLatin1(d.name) + "-" + tag + ".png");
            dialog->hide();
        }
        // The mode set for the progress dialog stays on for the dialogs after it, until this line.
        CommMode = 0;
    }
    // The responder and the settings path are global and would outlast this case, so both are
    // replaced while the temporary folder still exists.
    SetMsgBoxResponder({});
    SetUserSettingsFile(QString());
}

}  // namespace
