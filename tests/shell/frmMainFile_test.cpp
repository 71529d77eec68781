// The main window's file commands (New, Initialise, Open, Save, Save As) with their questions,
// the question about unsaved data when the window closes, and the window placement kept in the
// per-user settings store.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include "common/UnprivilegedUser.h"
#include "datamodel/ModDataFile.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

// Two wordings for the same situation: closing and Open ask with kModified, while New and
// Initialise ask with kNewQuestion. Only New adds the kCleared question.
const QString kModified = "File has been modify,save it now?";
const QString kCleared = "All data will be cleared.";
const QString kNewQuestion = "The data has been modified, save it now?";

class FileCommands : public MainWindowTest {
protected:
    // The base SetUp has to come first: it installs the answer queues and resets the program state
    // that the new window is built from. The window is shown because the close cases judge the
    // result by whether it is hidden.
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
    }
    // Reads the cell of row 1, where the name of UFreData[0] is drawn, not the record itself. A
    // change to the record shows here only after the grid has been redrawn.
    QString Name() const { return Grid(0)->TextMatrix(1, 3); }
    std::vector<QString> Prompts() const {
        std::vector<QString> v;
        for (const MsgBoxCall& b : boxes) v.push_back(b.prompt);
        return v;
    }
    // Saves the current data as a titled file of the test folder.
    QString SaveAs(const QString& name) {
        // The path is queued before the command runs, because the dialog is answered while the
        // command is still executing; with an empty queue it would count as cancelled.
        const QString path = folder.File(name);
        paths.push_back(path);
        window->mnuFileSaveAs_Click();
        return path;
    }
};

TEST_F(FileCommands, CloseAsksOnlyAboutUnsavedData) {
    // The answers are used up in the order the boxes appear. A case with Yes but without
    // giveSavePath and without a title reaches the save dialog and cancels it, which must also
    // keep the window open.
    struct Case {
        const char* what;
        bool modified;
        bool titled;
        std::vector<int> answers;
        bool giveSavePath;
        bool closes;
        bool saved;
    };
    // Example: "yes, overwrite refused" has a titled file, so Yes leads to the overwrite question
    // instead of a dialog; Cancel there means nothing is saved and the window stays.
    const Case cases[] = {
        {"unchanged", false, false, {}, false, true, false},
        {"no", true, false, {vbNo}, false, true, false},
        {"cancel", true, false, {vbCancel}, false, false, false},
        {"yes, saved as", true, false, {vbYes}, true, true, true},
        {"yes, save dialog cancelled", true, false, {vbYes}, false, false, false},
        {"yes, overwrite", true, true, {vbYes, vbOK}, false, true, true},
        {"yes, overwrite refused", true, true, {vbYes, vbCancel}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh state with a new window, since the previous case may have
        // closed its own or left data modified.
        ResetProgramState();
        Open();
        window->show();
        // The order matters: saving clears the modified state, so the change must come after it to
        // give a titled file with unsaved data.
        if (c.titled) SaveAs("titled.dat");
        if (c.modified) ChangeData();
        // Drops what the preparing save recorded, so that boxes[0] below is the first question of
        // the close itself.
        boxes.clear();
        dialogs.clear();
        answers.assign(c.answers.begin(), c.answers.end());
        if (c.giveSavePath) paths.push_back(folder.File("closing.dat"));
        EXPECT_EQ(window->close(), c.closes);
        if (c.modified) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0].prompt, kModified);
            EXPECT_EQ(boxes[0].buttons, vbYesNoCancel + vbExclamation);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // Answering No closes the window without touching the data, so they still count as
        // modified; only a completed save clears that.
        EXPECT_EQ(IsDataModified(), c.modified && !c.saved);
        EXPECT_EQ(window->isHidden(), c.closes);
    }
    // File Exit goes the same way.
    ResetProgramState();
    Open();
    window->show();
    ChangeData();
    answers = {vbCancel};
    window->mnuFileExit->trigger();
    EXPECT_FALSE(window->isHidden());
}

TEST_F(FileCommands, NewAsksAndResets) {
    // Unchanged data: only the clear question; Cancel changes nothing.
    CanPaste[0] = -1;
    answers = {vbCancel};
    window->mnuFileNew->trigger();
    EXPECT_EQ(Prompts(), std::vector<QString>{kCleared});
    EXPECT_EQ(boxes[0].buttons, vbOKCancel + vbExclamation);
    // The -1 set above serves as a marker: New resets the value to 0, so finding it unchanged
    // shows that the reset did not run.
    EXPECT_EQ(CanPaste[0], -1);

    // Unsaved data, Cancel and Cancel: both questions, nothing changes.
    ChangeData();
    // Brings the edited name into the grid; without the redraw, Name() below would still give the
    // old cell text.
    window->ReShowListByData();
    boxes.clear();
    // Cancel on the save question does not end the command. The clear question still follows, and
    // it is the Cancel there that keeps the data.
    answers = {vbCancel, vbCancel};
    window->mnuFileNew_Click();
    EXPECT_EQ(Prompts(), (std::vector<QString>{kNewQuestion, kCleared}));
    EXPECT_EQ(boxes[0].buttons, vbYesNoCancel + vbExclamation);
    EXPECT_EQ(Name(), "EDITED");

    // No, then OK: new data, redrawn.
    boxes.clear();
    // No skips the save and OK confirms the clearing. This round goes through the toolbar button,
    // which must ask the same two questions as the menu.
    answers = {vbNo, vbOK};
    window->ToolButton("TNewFile")->trigger();
    EXPECT_EQ(Prompts().size(), 2u);
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(CanPaste[0], 0);
    EXPECT_TRUE(window->windowTitle().endsWith(":new.dat]"));
}

TEST_F(FileCommands, InitialiseKeepsDataOnCancel) {
    struct Case {
        int answer;
        bool replaced;
    };
    // Only No replaces the data. Yes leads to a save dialog that has no queued path and is
    // therefore cancelled, and a failed save must stop the initialising just as Cancel does.
    for (const Case& c : {Case{vbCancel, false}, Case{vbNo, true}, Case{vbYes, false}}) {
        SCOPED_TRACE(c.answer);
        ResetProgramState();
        Open();
        ChangeData();
        boxes.clear();
        answers = {c.answer};
        window->MnuSetInit->trigger();  // Yes: the save dialog is cancelled
        EXPECT_EQ(Prompts(), std::vector<QString>{kNewQuestion});
        EXPECT_EQ(IsDataModified(), !c.replaced);
        // The flag must not stay set after any of the three outcomes.
        EXPECT_FALSE(IsSetInit);
    }
}

TEST_F(FileCommands, SaveAndOpenRoundTrip) {
    // Save on untitled data goes to Save As, offering "new.dat" with the data-file filter.
    ChangeData();
    paths.push_back(folder.File("site.dat"));
    window->ToolButton("TSaveFile")->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].fileName, "new.dat");
    EXPECT_EQ(dialogs[0].filter, "Data File (*.dat)|*.dat");
    EXPECT_TRUE(boxes.empty());  // no overwrite question from Save As
    EXPECT_TRUE(QFileInfo::exists(folder.File("site.dat")));
    // One save writes a pair: the data file and, under the same base name, the channel file.
    EXPECT_TRUE(QFileInfo::exists(folder.File("site.fre")));
    EXPECT_FALSE(IsNewFile);
    EXPECT_FALSE(IsDataModified());

    // Save on a titled file asks with the bare file name in quotes; Cancel writes nothing.
    SetFixedText(UFreData[0].CHName, "SECOND");
    answers = {vbCancel};
    window->mnuFileSave->trigger();
    // No clearing is needed before this count, because the first save went through Save As and
    // showed no box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "\"site.dat\"file will be Overwrite,Continue?");
    EXPECT_EQ(boxes[0].buttons, vbOKCancel + vbQuestion);
    EXPECT_TRUE(IsDataModified());
    answers = {vbOK};
    window->mnuFileSave->trigger();
    EXPECT_FALSE(IsDataModified());

    // New, then Open: the file's data are shown and the caption names the file.
    answers = {vbOK};
    // The data were just saved, so New asks only the clear question and the single queued OK is
    // enough.
    window->mnuFileNew->trigger();
    EXPECT_EQ(Name(), "");
    boxes.clear();
    dialogs.clear();
    paths.push_back(folder.File("site.dat"));
    window->mnuFileOpen->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].save);
    EXPECT_TRUE(boxes.empty());
    // "SECOND" was written by the confirmed overwrite, while the first save held "EDITED"; this
    // shows that the later save reached the disk and that Open redraws the grid.
    EXPECT_EQ(Name(), "SECOND");
    EXPECT_EQ(CurFileName, folder.File("site.dat"));
    EXPECT_TRUE(window->windowTitle().endsWith(":" + folder.File("site.dat") + "]"));
    EXPECT_FALSE(IsDataModified());
}

TEST_F(FileCommands, SaveAsAddsTheDataExtensionToATypedName) {
    // The expected names follow two rules. A typed name that ends in ".dat" in any letter case is
    // kept, otherwise ".dat" is added, with a trailing dot not doubled. The channel file then
    // replaces only the last extension: "a.txt" becomes "a.txt.dat" and its channels go to
    // "a.txt.fre".
    const struct {
        const char* typed;
        const char* saved;
        const char* channels;
    } cases[] = {
        {"abc", "abc.dat", "abc.fre"},           {"radio1", "radio1.dat", "radio1.fre"},
        {"site.dat", "site.dat", "site.fre"},    {"UPPER.DAT", "UPPER.DAT", "UPPER.fre"},
        {"mixed.Dat", "mixed.Dat", "mixed.fre"}, {"dot.", "dot.dat", "dot.fre"},
        {"a.txt", "a.txt.dat", "a.txt.fre"},     {"b.fre", "b.fre.dat", "b.fre.fre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        ChangeData();
        paths.push_back(folder.File(c.typed));
        window->mnuFileSaveAs_Click();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].defaultExt, "dat");
        EXPECT_EQ(CurFileName, folder.File(c.saved));
        EXPECT_EQ(folder.Read(c.saved).size(), 12894);
        EXPECT_TRUE(QFileInfo(folder.File(c.channels)).isFile());
        EXPECT_FALSE(IsDataModified());
    }
    // Eight names must give 16 separate files. If two names shared a channel file, the count would
    // be lower even though each single check above passed.
    EXPECT_EQ(
        QDir(folder.Path()).entryList(QDir::Files).filter(QRegularExpression("\\.(dat|Dat|DAT|fre)$")).size(),
        2 * std::size(cases));
    EXPECT_TRUE(boxes.empty());
}

// Names typed without ".dat" used to share one channel file ("radfre"): each keeps its own.
TEST_F(FileCommands, TwoFilesSavedSideBySideReopenWithTheirOwnChannels) {
    const QStringList typed = {"radio1", "radio2"};
    // Both sets are written before either is reopened; otherwise a channel file shared by the two
    // would not yet have been overwritten when the first is read.
    for (const QString& name : typed) {
        SetFixedText(UFreData[0].CHName, name.toUpper());
        paths.push_back(folder.File(name));
        window->mnuFileSaveAs_Click();
    }
    for (const QString& name : typed) {
        SCOPED_TRACE(name.toStdString());
        paths.push_back(folder.File(name + ".dat"));
        window->mnuFileOpen_Click();
        EXPECT_EQ(CurFileName, folder.File(name + ".dat"));
        // In the first round memory still holds "RADIO2", so "RADIO1" can only have come from the
        // file.
        EXPECT_EQ(Name(), name.toUpper());
    }
    EXPECT_TRUE(boxes.empty());
}

// Many users run a serial programmer with sudo. A set the user made read-only stays as it is for
// the superuser too, and Save says so.
TEST_F(FileCommands, SaveOntoAReadOnlyDataSetSaysFileErrorAndChangesNothing) {
    // Either half of the pair may be the protected one, and in both cases neither half may change,
    // or data and channels would no longer belong together.
    for (const char* readOnly : {"site.dat", "site.fre"}) {
        SCOPED_TRACE(readOnly);
        SetFixedText(UFreData[0].CHName, QStringLiteral("OLD"));
        SaveAs("site.dat");
        const QByteArray oldData = folder.Read("site.dat");
        const QByteArray oldChannels = folder.Read("site.fre");
        const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(folder.File(readOnly), readable));
        ChangeData();
        boxes.clear();
        answers = {vbOK};  // overwrite
        window->mnuFileSave->trigger();
        EXPECT_EQ(boxes.size(), 2u);  // the question, then the error
        // The size check above does not stop the test, so back() is guarded against an empty list.
        EXPECT_EQ(boxes.empty() ? QString() : boxes.back().prompt, "file error.");
        EXPECT_EQ(folder.Read("site.dat"), oldData);
        EXPECT_EQ(folder.Read("site.fre"), oldChannels);
        EXPECT_FALSE(QFile::permissions(folder.File(readOnly)) & QFile::WriteOwner);
        EXPECT_TRUE(IsDataModified());
        // Exactly the two original files: a refused save may leave no extra file whose name begins
        // with "site".
        EXPECT_EQ(QDir(folder.Path()).entryList({"site*"}, QDir::Files).size(), 2);
        // Makes the file writable again, because the next round saves over the same pair.
        ASSERT_TRUE(QFile::setPermissions(folder.File(readOnly), readable | QFile::WriteOwner));
    }
}

// A set saved with sudo stays its owner's: the user opens it afterwards without sudo.
TEST_F(FileCommands, ASaveAsTheSuperuserLeavesTheFilesToTheirOwner) {
    // Giving files to another user with chown needs superuser rights, so the case cannot be set up
    // without them.
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "needs the superuser";
    SaveAs("mine.dat");
    for (const char* name : {"mine.dat", "mine.fre"}) {
        ASSERT_EQ(::chown(QFile::encodeName(folder.File(name)).constData(), AsUnprivilegedUser::kUser,
                          AsUnprivilegedUser::kGroup),
                  0);
        // Only the owner may read the files now. If the save below changed their owner, the open
        // as the ordinary user would fail.
        ASSERT_TRUE(QFile::setPermissions(folder.File(name), QFile::ReadOwner | QFile::WriteOwner));
    }
    SetFixedText(UFreData[0].CHName, QStringLiteral("SUDO"));
    answers = {vbOK};  // overwrite
    window->mnuFileSave->trigger();
    ASSERT_FALSE(IsDataModified());

    answers = {vbOK};
    window->mnuFileNew->trigger();
    boxes.clear();
    {
        AsUnprivilegedUser user({folder.Path()});
        ASSERT_TRUE(user.Dropped());
        paths.push_back(folder.File("mine.dat"));
        window->mnuFileOpen->trigger();
    }
    // The streamed text is evaluated only when the check fails, that is, when there is a box, so
    // front() is valid there.
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt.toStdString();
    EXPECT_EQ(Name(), "SUDO");
}

TEST_F(FileCommands, OpenAsksAboutUnsavedData) {
    // Cancel: no dialog.
    ChangeData();
    answers = {vbCancel};
    window->mnuFileOpen_Click();
    EXPECT_EQ(Prompts(), std::vector<QString>{kModified});
    EXPECT_TRUE(dialogs.empty());
    // Yes on untitled data: the Save As dialog, cancelled; the open dialog still follows.
    answers = {vbYes};
    window->mnuFileOpen_Click();
    // Both dialogs come from this second attempt, as the cancelled first one opened none. A
    // cancelled save does not stop Open, unlike closing or Initialise.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_FALSE(dialogs[1].save);
    EXPECT_TRUE(IsDataModified());
    // A file that cannot be opened leaves everything as it was.
    boxes.clear();
    answers = {vbNo};
    paths.push_back(folder.File("missing.dat"));
    window->mnuFileOpen_Click();
    EXPECT_EQ(Prompts(), (std::vector<QString>{kModified, "file error."}));
    // Looks at the record directly, because the grid was not redrawn after the change.
    EXPECT_EQ(CutStrByNull(UFreData[0].CHName), "EDITED");
    EXPECT_EQ(CurFileName, "new.dat");
}

// ---------------------------------------------------------------------------------------------

class Placement : public MainWindowTest {
protected:
    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }
    void Store(const char* l, const char* t, const char* w, const char* h) {
        SaveSetting("Travune", "Settings", "MainLeft", l);
        SaveSetting("Travune", "Settings", "MainTop", t);
        SaveSetting("Travune", "Settings", "MainWidth", w);
        SaveSetting("Travune", "Settings", "MainHeight", h);
    }
};

TEST_F(Placement, RestoredOrDefault) {
    struct Case {
        const char* what;
        std::array<const char*, 4> stored;  // nullptr: absent
        bool useStored;
    };
    // Stored values are 15 times the pixels: 1500, 3000, 6000, 4500 give position (100, 200) and
    // size 400 by 300. One unusable value rejects the whole set. With left at -9000, the window
    // would start at -600 and end at -200, outside the screen.
    const Case cases[] = {
        {"stored", {"1500", "3000", "6000", "4500"}, true},
        {"absent", {nullptr, nullptr, nullptr, nullptr}, false},
        {"not a number", {"1500", "abc", "6000", "4500"}, false},
        {"off every screen", {"300000", "3000", "6000", "4500"}, false},
        {"left of every screen", {"-9000", "0", "6000", "4500"}, false},
        {"no size", {"1500", "3000", "0", "4500"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) {
            const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
            // A missing value is deleted explicitly, since the settings of the previous case are
            // still in the store.
            if (c.stored[i])
                SaveSetting("Travune", "Settings", keys[i], c.stored[i]);
            else
                DeleteSetting("Travune", "Settings", keys[i]);
        }
        Open();
        const QRect expected = c.useStored ? QRect(100, 200, 400, 300) : Screen();
        EXPECT_EQ(window->frameGeometry(), expected);
    }
}

TEST_F(Placement, StoredWhenClosingUnlessMinimised) {
    Open();
    window->show();
    window->setGeometry(30, 45, 700, 400);
    // Taken before closing, with the frame included, because the outer rectangle is what gets
    // stored and restored.
    const QRect outer = window->frameGeometry();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft"), QString::number(outer.x() * 15));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainTop"), QString::number(outer.y() * 15));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainWidth"), QString::number(outer.width() * 15));
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainHeight"), QString::number(outer.height() * 15));

    Open();
    EXPECT_EQ(window->frameGeometry(), outer);
    window->show();
    window->setGeometry(60, 60, 500, 300);
    // The window was moved to (60, 60) before being minimised, so the unchanged stored left edge
    // shows that this close wrote no new position.
    window->showMinimized();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(GetSetting("Travune", "Settings", "MainLeft"), QString::number(outer.x() * 15));
}

}  // namespace
}  // namespace mainwindowtest
