// The main window's small dialogs as real widgets: the language dialog (the main window takes the
// new texts at once), the model and band-plan dialog with its questions, the About box and its
// system-information button, the initial-setting dialog writing FactoryFres, and Enter moving
// through every one of them.

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <optional>

#include "common/ModalDriver.h"
#include "datamodel/ModDataFile.h"
#include "frmMainFixture.h"
#include "platform/Profile.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "shell/frmAbout.h"

namespace mainwindowtest {
namespace {

const QString kFreClear = "Frequency data will be cleared.";
const QString kModified = "File has been modify,save it now?";
// The About test expects this same Chinese text under both languages, so it is a fixed constant
// and not looked up through GetLangText.
const QString kNoSysInfo = "此时系统信息不可用";

// Fixture with an open, visible main window. Message boxes do not wait for a user: a test puts its
// replies into answers beforehand and afterwards reads from boxes what was asked.
class Dialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
        // Keyboard focus goes to a widget of the active window, so the window is activated and the
        // pending events are handled before a test starts.
        window->activateWindow();
        QApplication::processEvents();
    }
    // Reduces the recorded boxes to their texts in the order asked, so that a whole sequence of
    // questions can be compared in one step.
    std::vector<QString> Prompts() const {
        std::vector<QString> v;
        for (const MsgBoxCall& b : boxes) v.push_back(b.prompt);
        return v;
    }
    QString RootText() const { return window->tvTreeView->topLevelItem(0)->text(0); }
};

// ---- Language ----------------------------------------------------------------------------------

TEST_F(Dialogs, LanguageSwitchRelocalisesTheMainWindowAtOnce) {
    // The result is kept and asserted below because the expectations in the second lambda run only
    // when the dialog really opens; without that check a dead menu item would pass.
    const bool opened = RunModal<FrmLanguage>([&] { window->MnuSetLanguage->trigger(); },
                                              [](FrmLanguage* d) {
                                                  EXPECT_EQ(d->windowTitle(), "Language");
                                                  EXPECT_EQ(d->Label1->text(), "Language");
                                                  EXPECT_EQ(d->Combo1->ListCount(), 2);
                                                  EXPECT_EQ(d->Combo1->List(0), "English");
                                                  EXPECT_EQ(d->Combo1->List(1), "Chinese");
                                                  // The list counts from 0 and LangIndex from 1, so
                                                  // English is entry 0 with LangIndex 1, and choosing
                                                  // entry 1 below gives LangIndex 2.
                                                  EXPECT_EQ(d->Combo1->ListIndex(), 0);
                                                  EXPECT_EQ(d->CommandOK->text(), "&OK");
                                                  EXPECT_EQ(d->CommandCancel->text(), "&Cancel");
                                                  // The label stands right-aligned 100 twips left of its
                                                  // list.
                                                  EXPECT_EQ(d->Label1->x() + d->Label1->width(),
                                                            d->Combo1->x() - TwipsToPixels(100));
                                                  d->Combo1->SetListIndex(1);
                                                  d->CommandOK->click();
                                              });
    ASSERT_TRUE(opened);
    EXPECT_EQ(LangIndex, 2);
    EXPECT_EQ(LangFilePath, "/language/chinese.ini");
    // Qt's own texts (the standard buttons of message boxes) follow.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    // Menus, tree, grid heading and caption are filled separately, so one text of each is checked.
    // The caption translates its file label but keeps the file name new.dat.
    EXPECT_EQ(window->mnuFile->title(), "文件(&F)");
    EXPECT_EQ(window->mnuFileNew->text(), "新建(&N)");
    EXPECT_EQ(window->tvTreeView->topLevelItem(0)->child(2)->text(0), "功能设置");
    EXPECT_EQ(Grid(0)->TextMatrix(0, 1), "接收频率");
    EXPECT_TRUE(window->windowTitle().contains("[文件:new.dat]")) << window->windowTitle().toStdString();

    // The next dialog opens in Chinese; back to English brings the menus' English texts back.
    ASSERT_TRUE(RunModal<FrmLanguage>([&] { window->MnuSetLanguage->trigger(); },
                                      [](FrmLanguage* d) {
                                          EXPECT_EQ(d->windowTitle(), "语言");
                                          EXPECT_EQ(d->Combo1->List(1), "中文");
                                          EXPECT_EQ(d->Combo1->ListIndex(), 1);
                                          EXPECT_EQ(d->CommandOK->text(), "确定(&O)");
                                          d->Combo1->SetListIndex(0);
                                          d->CommandOK->click();
                                      }));
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(LangFilePath, "/language/english.ini");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(window->mnuFile->title(), "&File");
    EXPECT_EQ(window->mnuFileNew->text(), "&New");
    EXPECT_EQ(Grid(0)->TextMatrix(0, 1), "RX Freq");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Dialogs, LanguageCancelChangesNothingAndTheSameLanguageStillRelocalises) {
    // A planted marker that no language file supplies. It survives as long as nothing is
    // relocalised and turns back into "&New" as soon as the texts are loaded again.
    window->mnuFileNew->setText("stale");
    {
        // The dialog is loaded without running it modally, so the test clicks its buttons directly
        // and reads result(). The block destroys the cancelled dialog before the next one is
        // loaded.
        auto d = LoadForm<FrmLanguage>(window.get());
        d->Combo1->SetListIndex(1);
        d->CommandCancel->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(LangFilePath, "/language/english.ini");
    EXPECT_EQ(window->mnuFileNew->text(), "stale");

    auto d = LoadForm<FrmLanguage>(window.get());
    ASSERT_EQ(d->Combo1->ListIndex(), 0);
    // OK with the language already in force must still reload the texts; a shortcut for an
    // unchanged index would leave "stale" in the menu.
    d->CommandOK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(window->mnuFileNew->text(), "&New");
}

// ---- Model and band plan -----------------------------------------------------------------------

TEST_F(Dialogs, ModelDialogShowsModelsAndBandPlans) {
    // BandCode is the zero-based place of the plan in the second list, so 5 must come up as
    // ListIndex 5. BandText is set along with it because the two globals describe the same plan.
    BandCode = 5;
    BandText = GetFreRangeText(5);
    auto d = LoadForm<FrmModel>(window.get());
    EXPECT_EQ(d->windowTitle(), "Model");
    EXPECT_EQ(d->Label1[0]->text(), "Model");
    EXPECT_EQ(d->Label1[1]->text(), "Frequency Range");
    EXPECT_EQ(d->CommandOK->text(), "&OK");
    EXPECT_EQ(d->CommandCancel->text(), "&Cancel");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(d->Label1[i]->x() + d->Label1[i]->width(), d->Combo1[i]->x() - TwipsToPixels(50)) << i;
    ASSERT_EQ(d->Combo1[0]->ListCount(), 3);
    EXPECT_EQ(d->Combo1[0]->List(0), "OrviUV-A-USA");
    EXPECT_EQ(d->Combo1[0]->List(1), "OrviUV-C-USA");
    EXPECT_EQ(d->Combo1[0]->List(2), "OrviUV-D-USA");
    EXPECT_EQ(d->Combo1[0]->Text(), "OrviUV-A-USA");
    ASSERT_EQ(d->Combo1[1]->ListCount(), 8);
    EXPECT_EQ(d->Combo1[1]->List(0), "UHF(400 - 480 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(d->Combo1[1]->List(7), "UHF(446 - 447 MHz) VHF(144 - 148 MHz)");
    EXPECT_EQ(d->Combo1[1]->ListIndex(), 5);
}

TEST_F(Dialogs, ModelAndBandPlanChanges) {
    // Models appear here in two forms. startModel and model are internal codes such as OrviUSA;
    // shown and pickModel are the display names in the list, such as OrviUV-A-USA. A null
    // pickModel leaves the list as it opened.
    struct Case {
        const char* what;
        const char* startModel;
        const char* shown;  // what the model list shows when the dialog opens
        const char* pickModel;
        int pickBand;
        // Replies are used in the order the boxes appear, so this list has to match the questions
        // the case raises.
        std::vector<int> answers;
        int questions;  // band-plan questions asked
        const char* model;
        int band;
        bool newData;
    };
    // A new model is taken without a question, while a new band plan asks first. That explains
    // "both, Cancel": the model ends as OrviUSC, the band stays 0, and no new data is started, so
    // the file name does not change.
    const Case cases[] = {
        {"nothing changed", "OrviUSA", "OrviUV-A-USA", "OrviUV-A-USA", 0, {}, 0, "OrviUSA", 0, false},
        {"model only", "OrviUSA", "OrviUV-A-USA", "OrviUV-D-USA", 0, {}, 0, "OrviUSD", 0, true},
        {"model back from D", "OrviUSD", "OrviUV-D-USA", "OrviUV-A-USA", 0, {}, 0, "OrviUSA", 0, true},
        {"band only, OK", "OrviUSA", "OrviUV-A-USA", "OrviUV-A-USA", 3, {vbOK}, 1, "OrviUSA", 3, true},
        {"band only, Cancel",
         "OrviUSA",
         "OrviUV-A-USA",
         "OrviUV-A-USA",
         3,
         {vbCancel},
         1,
         "OrviUSA",
         0,
         false},
        {"both, OK", "OrviUSA", "OrviUV-A-USA", "OrviUV-D-USA", 6, {vbOK}, 1, "OrviUSD", 6, true},
        {"both, Cancel keeps the new model",
         "OrviUSA",
         "OrviUV-A-USA",
         "OrviUV-C-USA",
         6,
         {vbCancel},
         1,
         "OrviUSC",
         0,
         false},
        // A model the list does not hold shows as its first item; OK takes that model.
        {"model B", "OrviUSB", "OrviUV-A-USA", nullptr, 0, {}, 0, "OrviUSA", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog works on globals that the previous case has changed, so model, band and data
        // are rebuilt each time. SetFreRangeByBand takes no argument and therefore has to come
        // after BandCode is set, and the window is refreshed last from the finished data.
        ModelCode = c.startModel;
        ModelShowName = GetModelShowName(ModelCode);
        BandCode = 0;
        BandText = GetFreRangeText(0);
        SetFreRangeByBand();
        InitAllData();
        window->LoadShowByModel();
        window->ShowListByData();
        // A marker name that survives if the data is kept. Starting new data replaces it with
        // new.dat, which is how newData is verified below.
        CurFileName = "marker.dat";  // new data names itself "new.dat"
        // Unsaved changes would add an offer to save, which would upset both the count of
        // questions and the order of the prepared answers.
        ASSERT_FALSE(IsDataModified());
        boxes.clear();
        answers.assign(c.answers.begin(), c.answers.end());

        auto d = LoadForm<FrmModel>(window.get());
        EXPECT_EQ(d->Combo1[0]->Text(), c.shown);
        // For OrviUSB nothing is picked, so the first entry, OrviUV-A-USA, stays selected. OK then
        // counts as a change of model to OrviUSA and starts new data.
        if (c.pickModel) d->Combo1[0]->SetText(c.pickModel);
        d->Combo1[1]->SetListIndex(c.pickBand);
        d->CommandOK->click();
        // The dialog is accepted even when the band question is cancelled; refusing the band plan
        // does not send the user back to the dialog.
        EXPECT_EQ(d->result(), QDialog::Accepted);

        ASSERT_EQ(static_cast<int>(boxes.size()), c.questions);
        for (const MsgBoxCall& b : boxes) {
            EXPECT_EQ(b.prompt, kFreClear);
            EXPECT_EQ(b.title, "Warning");
            EXPECT_EQ(b.buttons, vbOKCancel + vbExclamation);
        }
        EXPECT_EQ(ModelCode, c.model);
        EXPECT_EQ(ModelShowName, GetModelShowName(c.model));
        EXPECT_EQ(BandCode, c.band);
        EXPECT_EQ(BandText, GetFreRangeText(c.band));
        // Lower UHF limits indexed by band plan. Case "band only, OK" ends on plan 3 and expects
        // 430; when its question is cancelled the plan stays 0 and the limit stays 400.
        const double uhfLow[] = {400, 400, 430, 430, 400, 400, 446, 446};
        EXPECT_EQ(BandFreLow[0], uhfLow[c.band]);
        EXPECT_EQ(BandFreLowCur[0], uhfLow[c.band]);
        EXPECT_EQ(CurFileName, c.newData ? "new.dat" : "marker.dat");
        // The main window follows the model; its caption shows the model and band plan in force.
        const bool withAM = QString(c.model) == "OrviUSD";
        // Among the models tried here OrviUSD alone starts the radio range at 64.0 and shows the
        // AM menu item, so going from D back to A must undo both.
        EXPECT_EQ(RadioFreLow, withAM ? 64.0 : 76.0);
        EXPECT_EQ(window->MnuViewAM->isVisible(), withAM);
        EXPECT_EQ(RootText(), ModelShowName);
        // The caption must carry the plan in force and not the one picked: after a cancelled
        // question it still names plan 0.
        EXPECT_TRUE(window->windowTitle().startsWith("Travune[" + ModelShowName + ":" + BandText + "]"))
            << window->windowTitle().toStdString();
    }
}

TEST_F(Dialogs, ModelDialogCancelAndChineseQuestion) {
    {
        auto d = LoadForm<FrmModel>(window.get());
        d->Combo1[0]->SetText("OrviUV-D-USA");
        d->Combo1[1]->SetListIndex(2);
        // Both lists were changed, yet Cancel must apply neither and must ask nothing, since the
        // frequency question belongs to OK.
        d->CommandCancel->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_EQ(ModelCode, "OrviUSA");
    EXPECT_EQ(BandCode, 0);
    EXPECT_TRUE(boxes.empty());

    UseLanguage(2);
    auto d = LoadForm<FrmModel>(window.get());
    EXPECT_EQ(d->windowTitle(), "机型");
    d->Combo1[1]->SetListIndex(2);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside click().
    answers.push_back(vbCancel);
    d->CommandOK->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "频率数据将被清除。");
    EXPECT_EQ(boxes[0].title, "警告");
    EXPECT_EQ(BandCode, 0);
}

// Starting new data for another model or band plan offers to save unsaved changes first.
TEST_F(Dialogs, ModelDialogOffersToSaveUnsavedData) {
    struct Case {
        const char* what;
        const char* pickModel;
        int pickBand;
        std::vector<int> answers;
        // The exact questions in order. For a band change the warning about clearing frequencies
        // comes first and the offer to save second; a change of model goes straight to the offer.
        std::vector<QString> prompts;
        bool changes;  // the model or band plan is taken and new data started
        bool saved;
    };
    const QString overwrite = "\"site.dat\"file will be Overwrite,Continue?";
    // Four ways lead to no change: cancelling the band question, cancelling the offer to save, or
    // agreeing to save but refusing the overwrite, for a model, and cancelling the offer for a
    // band plan. Answering vbNo goes ahead and drops the edits.
    const Case cases[] = {
        {"model, offer cancelled", "OrviUV-D-USA", 0, {vbCancel}, {kModified}, false, false},
        {"model, not saved", "OrviUV-D-USA", 0, {vbNo}, {kModified}, true, false},
        {"model, saved", "OrviUV-D-USA", 0, {vbYes, vbOK}, {kModified, overwrite}, true, true},
        {"model, save refused", "OrviUV-D-USA", 0, {vbYes, vbCancel}, {kModified, overwrite}, false, false},
        {"band, question cancelled", "OrviUV-A-USA", 3, {vbCancel}, {kFreClear}, false, false},
        {"band, offer cancelled", "OrviUV-A-USA", 3, {vbOK, vbCancel}, {kFreClear, kModified}, false, false},
        {"band, not saved", "OrviUV-A-USA", 3, {vbOK, vbNo}, {kFreClear, kModified}, true, false},
    };
    const QString site = folder.File("site.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy left by an earlier case would make the file look saved, so it is removed and its
        // existence afterwards shows whether this case wrote it.
        QFile::remove(site);
        ModelCode = "OrviUSA";
        ModelShowName = GetModelShowName(ModelCode);
        BandCode = 0;
        BandText = GetFreRangeText(0);
        SetFreRangeByBand();
        InitAllData();
        window->LoadShowByModel();
        // The data is tied to site.dat and marked as not new, so a save has a known target that
        // the overwrite question can name.
        CurFileName = site;
        IsNewFile = false;
        // The edit must follow InitAllData, which would wipe it. It leaves the name EDITED in the
        // first channel, which the checks below use to tell old data from new.
        ChangeData();
        ASSERT_TRUE(IsDataModified());
        boxes.clear();
        answers.assign(c.answers.begin(), c.answers.end());

        auto d = LoadForm<FrmModel>(window.get());
        d->Combo1[0]->SetText(c.pickModel);
        d->Combo1[1]->SetListIndex(c.pickBand);
        d->CommandOK->click();

        EXPECT_EQ(Prompts(), c.prompts);
        EXPECT_EQ(QFileInfo::exists(site), c.saved);
        if (c.saved) {
            // The state after the dialog is checked before the file is opened, because
            // OpenDataFile replaces the model and the data in the same globals.
            EXPECT_EQ(ModelCode, "OrviUSD");
            EXPECT_EQ(CurFileName, "new.dat");
            // Saved as the data it was: the old model and band plan.
            ASSERT_EQ(OpenDataFile(site), OpenDataResult::Opened);
            EXPECT_EQ(ModelCode, "OrviUSA");
            EXPECT_EQ(CutStrByNull(UFreData[0].CHName), "EDITED");
            // The globals now hold the reloaded file and no longer what the dialog left, so the
            // checks below would not apply.
            continue;
        }
        // The cases change one thing each: model cases leave the band at 0, and band cases pick
        // plan 3 with the starting model.
        const bool modelChange = c.pickBand == 0;
        EXPECT_EQ(ModelCode, c.changes && modelChange ? "OrviUSD" : "OrviUSA");
        EXPECT_EQ(BandCode, c.changes && !modelChange ? 3 : 0);
        // Both sides are truth values: the edited name must be gone exactly when new data was
        // started, and still be there after a refusal.
        EXPECT_EQ(CutStrByNull(UFreData[0].CHName) == "EDITED", !c.changes);
        EXPECT_EQ(CurFileName, c.changes ? "new.dat" : site);
    }
}

TEST_F(Dialogs, ModelMenuOpensTheDialog) {
    // The other model tests load the dialog directly; this one goes through the menu item, so it
    // also covers the link between menu and dialog.
    ASSERT_TRUE(RunModal<FrmModel>([&] { window->MnuModelInfo->trigger(); },
                                   [](FrmModel* d) {
                                       d->Combo1[0]->SetText("OrviUV-D-USA");
                                       d->CommandOK->click();
                                   }));
    EXPECT_EQ(ModelCode, "OrviUSD");
    EXPECT_TRUE(window->MnuViewMSK->isVisible());
    EXPECT_EQ(RootText(), "OrviUV-D-USA");
}

// ---- About box ---------------------------------------------------------------------------------

TEST_F(Dialogs, AboutBoxTextsAndSystemInformationButton) {
    const bool opened =
        RunModal<frmAbout>([&] { window->ToolButton("TAbout")->trigger(); },
                           [this](frmAbout* d) {
                               EXPECT_EQ(d->parentWidget(), window.get());
                               EXPECT_EQ(d->windowTitle(), "About");
                               EXPECT_EQ(d->cmdOK->text(), "&OK");
                               EXPECT_EQ(d->cmdSysInfo->text(), "&System Info...");
                               EXPECT_EQ(d->lblTitle->text(), "Travune");
                               // The label is compared with VersionText() instead of a fixed
                               // number, so a new version does not break the test; the form of the
                               // number is checked separately below.
                               EXPECT_EQ(d->lblVersion->text(), "Version " + frmAbout::VersionText());
                               EXPECT_EQ(d->lblDisclaimer->text(), GetLangText(2100));
                               EXPECT_EQ(d->lblDescription->text(), GetLangText(2101));
                               EXPECT_FALSE(d->lblDisclaimer->text().isEmpty());
                               EXPECT_EQ(d->font().family(), GetLangText(20));
                               // The button keeps its own point size of 9, although the dialog
                               // takes its font family from the language texts.
                               EXPECT_EQ(d->cmdSysInfo->font().pointSize(), 9);

                               d->cmdSysInfo->click();
                               ASSERT_EQ(boxes.size(), 1u);
                               EXPECT_EQ(boxes[0].prompt, kNoSysInfo);
                               EXPECT_EQ(boxes[0].buttons, vbOKOnly);
                               EXPECT_TRUE(d->isVisible());  // the box stays open
                               d->cmdOK->click();
                               EXPECT_FALSE(d->isVisible());
                           });
    ASSERT_TRUE(opened);
    // Anchored at both ends: three groups of digits parted by dots, such as 1.2.3, and nothing
    // before or after.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(frmAbout::VersionText()).hasMatch());

    // In Chinese the texts follow; the version label and the message keep their form.
    UseLanguage(2);
    // The message from the English run is still recorded; without clearing it the count of one
    // expected below would be two.
    boxes.clear();
    ASSERT_TRUE(RunModal<frmAbout>([&] { window->MnuHelpAbout->trigger(); },
                                   [this](frmAbout* d) {
                                       EXPECT_EQ(d->windowTitle(), "关于");
                                       EXPECT_EQ(d->lblVersion->text(), "版本 " + frmAbout::VersionText());
                                       EXPECT_EQ(d->lblTitle->text(), "Travune");
                                       EXPECT_EQ(d->font().family(), "Noto Sans CJK SC");
                                       d->cmdSysInfo->click();
                                       ASSERT_EQ(boxes.size(), 1u);
                                       EXPECT_EQ(boxes[0].prompt, kNoSysInfo);
                                       d->cmdOK->click();
                                   }));
}

// ---- Initial setting ---------------------------------------------------------------------------

TEST_F(Dialogs, InitialSettingWritesFactoryFresOnlyOnOK) {
    struct Case {
        const char* what;
        int16_t start;
        bool shown;
        std::optional<bool> tick;  // nothing: left as shown
        bool ok;
        int16_t after;
        const char* written;  // nullptr: the file stays as it was
        bool removeFile;
    };
    // Starting from 5 shows the box ticked, and OK stores 1 in memory and in the file, so the
    // value is reduced to 0 or 1. In the cancel case the tick is set but neither place changes.
    const Case cases[] = {
        {"switch on", 0, false, true, true, 1, "1", false},
        {"switch off", 1, true, false, true, 0, "0", false},
        {"unchanged, OK writes", 1, true, std::nullopt, true, 1, "1", false},
        {"any non-zero value shows on", 5, true, std::nullopt, true, 1, "1", false},
        {"cancel", 0, false, true, false, 0, nullptr, false},
        {"settings file missing: created", 0, false, true, true, 1, "1", true},
    };
    const QString setup = "language/mysetup.ini";
    // A copy of the settings file, written back before each case so that the cases do not depend
    // on one another. It must not be empty, or the comparisons with it would say little.
    const QByteArray original = folder.Read(setup);
    ASSERT_FALSE(original.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeFile)
            QFile::remove(folder.File(setup));
        else
            folder.Write(setup, original);
        // The dialog takes its state from this global and not from the file: the same restored
        // file shows the box clear for 0 and ticked for 1.
        FactoryFres = c.start;

        auto d = LoadForm<FrmInit>(window.get());
        EXPECT_EQ(d->windowTitle(), "Initial Setting");
        EXPECT_EQ(d->Check1->text(), "Keep all channels of the band template");
        EXPECT_EQ(d->CommandOK->text(), "&OK");
        EXPECT_EQ(d->Check1->isChecked(), c.shown);
        if (c.tick) d->Check1->setChecked(*c.tick);
        (c.ok ? d->CommandOK : d->CommandCancel)->click();

        EXPECT_EQ(FactoryFres, c.after);
        if (!c.written) {
            // After Cancel the whole file is compared, which would also reveal a rewrite that left
            // the values alone.
            EXPECT_EQ(folder.Read(setup), original);
            continue;
        }
        // "?" is the default returned for a missing key, so a key that was never written cannot
        // pass for "0" or "1".
        EXPECT_EQ(GetPrivateProfileString("language", "FactoryFres", "?", 512, SetupIni()), c.written);
        // When the file was removed first, the other keys went with it, so there is nothing to
        // compare.
        if (!c.removeFile) {
            // Every other key stays.
            for (const char* key : {"IsFirstRun", "Skin", "comPort", "Handshaking", "StopBit"})
                EXPECT_EQ(GetPrivateProfileString("language", key, "?", 512, SetupIni()), "0") << key;
        }
    }
}

// ---- Enter key ---------------------------------------------------------------------------------

TEST_F(Dialogs, EnterMovesToTheNextControlAndPressesNoButton) {
    struct Case {
        const char* what;
        std::function<QDialog*()> make;
        // The expected focus chain is built from the finished dialog, since its controls exist
        // only after make has run. The first entry gets the focus, and each Enter must move to the
        // next one.
        std::function<std::vector<QWidget*>(QDialog*)> order;
    };
    QWidget* parent = window.get();
    const Case cases[] = {
        {"language", [parent] { return new FrmLanguage(parent); },
         [](QDialog* d) {
             auto* f = static_cast<FrmLanguage*>(d);
             // The first control stands again at the end: Enter on Cancel has to wrap round to the
             // list and must not press the button.
             return std::vector<QWidget*>{f->Combo1, f->CommandOK, f->CommandCancel, f->Combo1};
         }},
        {"model", [parent] { return new FrmModel(parent); },
         [](QDialog* d) {
             auto* f = static_cast<FrmModel*>(d);
             return std::vector<QWidget*>{f->Combo1[0], f->Combo1[1], f->CommandOK, f->CommandCancel};
         }},
        {"initial setting", [parent] { return new FrmInit(parent); },
         [](QDialog* d) {
             auto* f = static_cast<FrmInit*>(d);
             return std::vector<QWidget*>{f->Check1, f->CommandOK, f->CommandCancel};
         }},
        {"about", [parent] { return new frmAbout(parent); },
         [](QDialog* d) {
             auto* f = static_cast<frmAbout*>(d);
             return std::vector<QWidget*>{f->cmdOK, f->cmdSysInfo, f->cmdOK};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog also has the main window as its parent. Deleting it here is fine with Qt, as
        // a child takes itself off its parent's list when destroyed.
        std::unique_ptr<QDialog> d(c.make());
        // Shown without a modal loop, so the test keeps control and can send the keys itself.
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        const std::vector<QWidget*> order = c.order(d.get());
        order[0]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), order[0]);
        for (std::size_t i = 1; i < order.size(); ++i) {
            // Enter goes to whatever holds the focus now, so after one wrong step the later steps
            // are off as well; the step number in the message shows where it began.
            PressEnter(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
        }
        // A result of 0 alone would not rule out Cancel, because QDialog::Rejected is 0 too. The
        // dialog still being visible shows that no closing button was pressed.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
    }
    // Had Enter triggered an OK or the system information button on the way, it would show here as
    // a message box or a changed setting, language or model.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FactoryFres, 0);
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(ModelCode, "OrviUSA");
}

}  // namespace
}  // namespace mainwindowtest
