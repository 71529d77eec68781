// Qt's own file dialog, as the superuser (a program run with sudo) shows it in a user's home: what
// it makes there is the user's, its own settings file is one of the user's files and meets the file
// layer's rules, and where the user's rights cannot be taken it neither makes anything nor reads or
// writes that file.

#include "platform/FileDialogs.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "common/Capabilities.h"
#include "common/EnvironmentVariable.h"
#include "common/FifoInPlace.h"
#include "common/ModalDriver.h"
#include "common/UnprivilegedUser.h"

namespace {

constexpr uid_t kUser = AsUnprivilegedUser::kUser;
constexpr gid_t kGroup = AsUnprivilegedUser::kGroup;

// How a save dialog is shown and its message boxes answered.
struct SaveDialog {
    QString offered = QStringLiteral("x.dat");              // the name offered in the folder
    QString defaultExt;                                     // the extension added to a name without it
    Replacing replacing = Replacing::Asked;                 // who asks before a file is replaced
    QMessageBox::StandardButton answer = QMessageBox::Yes;  // OK where the box asks nothing
};

// A user's home ("home", with a folder "data") in a folder everybody may enter, beside a folder of
// the superuser's that nobody else may enter ("rootonly"); the user's configuration folder is
// home/.config.
class QtFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's run in a user's home";
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0755), 0);
        for (const char* folder : {"home", "home/data", "rootonly"})
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        ASSERT_EQ(::chmod(Native(Path("rootonly")).constData(), 0700), 0);
        Own("home");
        Own("home/data");
        SetFileDialogResponder({});
        // Qt takes the configuration folder it keeps its settings in once a run: this one's.
        PointQtSettingsAt(Path("home/.config"));
    }
    void TearDown() override { PointQtSettingsAt(QFile::decodeName(originalConfig)); }
    static void PointQtSettingsAt(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    void Own(const QString& name, uid_t uid = kUser, gid_t gid = kGroup) const {
        ASSERT_EQ(::lchown(Native(Path(name)).constData(), uid, gid), 0);
    }
    void Put(const QString& name, const QByteArray& bytes, mode_t mode) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ASSERT_EQ(::chmod(Native(Path(name)).constData(), mode), 0);
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    struct stat Stat(const QString& name) const {
        struct stat st {};
        ::lstat(Native(Path(name)).constData(), &st);
        return st;
    }

    // Shows the save dialog in `folder`, runs `act` on it from inside its loop and cancels it where
    // the act left it open. A message box the act opens is answered as `how` says, its text kept in
    // `boxes`. The path the dialog chose, "" where it was cancelled.
    QString ShowSaveDialogIn(const QString& folder, const std::function<void(QFileDialog*)>& act,
                             QStringList* boxes = nullptr, const SaveDialog& how = {}) const {
        ModalDriver driver(std::chrono::seconds(5));
        int shown = 0;
        // The boxes open inside the act, in the driver's own look: a timer of their own answers them.
        QTimer answer;
        answer.setInterval(std::chrono::milliseconds(5));
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (boxes) *boxes << box->text();
            if (QAbstractButton* button = box->button(how.answer)) {
                button->click();
            } else {
                box->accept();
            }
        });
        driver.On<QFileDialog>([&](QFileDialog* dialog) {
            ++shown;
            answer.start();
            act(dialog);
            answer.stop();
            if (dialog->isVisible()) dialog->reject();
        });
        const QString chosen = ShowSaveFileDialog(nullptr, QString(), Path(folder) + u'/' + how.offered,
                                                  QString(), how.defaultExt, how.replacing);
        EXPECT_EQ(shown, 1);
        return chosen;
    }

    // The dialog's list of the folder it shows, with the item at `path` chosen as a click chooses it.
    static QListView* Choose(QFileDialog* dialog, const QString& path) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (!list) return nullptr;
        // Its keys work while its window is the active one.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        list->setFocus();
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        const QModelIndex index = model ? model->index(path) : QModelIndex();
        EXPECT_TRUE(index.isValid()) << path.toStdString();
        list->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return list;
    }

    // The dialog's acts, as a user starts them: New Folder pressed, the Delete key on the item at
    // `path`, and a new name typed over its name and committed with Return.
    static void PressNewFolder(QFileDialog* dialog) {
        auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        ASSERT_NE(newFolder, nullptr);
        QTest::mouseClick(newFolder, Qt::LeftButton);
    }
    static void DeleteItem(QFileDialog* dialog, const QString& path) {
        QListView* list = Choose(dialog, path);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Delete);
    }
    static void Rename(QFileDialog* dialog, const QString& path, const QString& name) {
        dialog->setViewMode(QFileDialog::List);
        QListView* list = Choose(dialog, path);
        ASSERT_NE(list, nullptr);
        list->edit(list->currentIndex());
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The name is given once the editor has closed.
        QCoreApplication::processEvents();
    }
    // What the dialog says of a file `name` it was not let remove, and of a name it could not give.
    static QStringList RefusedDelete(const QString& name) {
        return {QStringLiteral("'%1' is write protected.\nDo you want to delete it anyway?").arg(name),
                QStringLiteral("Are you sure you want to delete '%1'?").arg(name),
                QStringLiteral("'%1' is write protected.").arg(name)};
    }
    static QStringList RefusedName(const QString& name) {
        return {QStringLiteral("<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer "
                               "characters or no punctuation marks.")
                    .arg(name)};
    }

    // New Folder, Delete and a new name for the file at `path`, each to be refused, with what the
    // dialog says of it.
    struct RefusedAct {
        const char* what;
        std::function<void(QFileDialog*)> act;
        QStringList boxes;
    };
    static std::vector<RefusedAct> RefusedActs(const QString& path) {
        return {{"New Folder", [](QFileDialog* dialog) { PressNewFolder(dialog); }, {}},
                {"Delete", [path](QFileDialog* dialog) { DeleteItem(dialog, path); },
                 RefusedDelete(QFileInfo(path).fileName())},
                {"a new name", [path](QFileDialog* dialog) { Rename(dialog, path, "renamed"); },
                 RefusedName("renamed")}};
    }
    // Shows the save dialog in `folder` and does the act there: what the dialog offered for the file
    // at `path` before (see Offered), and the boxes the act opened.
    std::pair<QStringList, QStringList> Refuse(const QString& folder, const RefusedAct& act,
                                               const QString& path) const {
        QStringList offered;
        QStringList boxes;
        ShowSaveDialogIn(
            folder,
            [&](QFileDialog* dialog) {
                offered = Offered(dialog, path);
                act.act(dialog);
            },
            &boxes);
        return {offered, boxes};
    }

    // What the dialog offers to do with the file at `path` in the folder it shows: "New Folder" where
    // that button is enabled, "Rename" and "Delete" where the file's menu has them enabled.
    static QStringList Offered(QFileDialog* dialog, const QString& path) {
        QStringList offered;
        auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        if (newFolder && newFolder->isEnabled()) offered << QStringLiteral("New Folder");
        dialog->setViewMode(QFileDialog::List);
        QListView* list = Choose(dialog, path);
        if (!list) return offered;
        // The menu runs a loop of its own: it is read, and closed, from inside it.
        bool read = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            read = true;
            for (const char* name : {"qt_rename_action", "qt_delete_action"}) {
                auto* item = dialog->findChild<QAction*>(QString::fromLatin1(name));
                if (item && item->isEnabled() && menu->actions().contains(item))
                    offered << QString(item->text()).remove(u'&');
            }
            menu->close();
        });
        emit list->customContextMenuRequested(list->visualRect(list->currentIndex()).center());
        if (!read) offered << QStringLiteral("(no menu)");
        return offered;
    }

    // The names in a folder, sorted.
    QStringList Names(const QString& folder) const {
        return QDir(Path(folder))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    const QByteArray originalConfig = qgetenv("XDG_CONFIG_HOME");
    EnvironmentVariable config{"XDG_CONFIG_HOME", Native(dir.filePath("home/.config"))};
};

// The dialog's New Folder, pressed in the user's folder after the dialog came there from a folder
// of the superuser's, makes a folder of the user's; a superuser who may not take the user's rights
// makes none there (not one of his own, nor one with half of the user's rights).
TEST_F(QtFileDialog, WhatTheDialogMakesInAUsersFolderIsTheUsers) {
    const struct {
        const char* what;
        std::initializer_list<int> dropped;
    } cases[] = {
        {"the user's rights", {}},
        {"no CAP_SETUID", {CAP_SETUID}},
        {"no CAP_SETGID", {CAP_SETGID}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("home/data")).removeRecursively();
        ASSERT_TRUE(QDir(Path("home")).mkdir("data"));
        Own("home/data");
        WithoutCapabilities without(c.dropped);
        ASSERT_TRUE(without.Ok());
        ShowSaveDialogIn(QStringLiteral("rootonly"), [&](QFileDialog* dialog) {
            dialog->setDirectory(Path("home/data"));
            auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            ASSERT_NE(newFolder, nullptr);
            QTest::mouseClick(newFolder, Qt::LeftButton);
        });
        // The window thread works with its own rights again once the dialog is gone.
        EXPECT_EQ(::setfsuid(uid_t(-1)), 0);
        EXPECT_EQ(::setfsgid(gid_t(-1)), 0);
        const bool made = c.dropped.size() == 0;
        const QStringList inData = QDir(Path("home/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(inData.size(), made ? 1 : 0) << inData.join(u' ').toStdString();
        if (made && !inData.isEmpty()) {
            const struct stat st = Stat("home/data/" + inData.first());
            EXPECT_EQ(st.st_uid, kUser);
            EXPECT_EQ(st.st_gid, kGroup);
        }
    }
}

// Qt's settings file (QtProject.conf) is read and written only as a file of the user's that the file
// layer reads and writes: kept and rewritten where it is the user's, never read through a link to a
// file the user may not read, never waited on where a FIFO stands, made the user's where it is new,
// left alone in a folder of the superuser's in the home, and neither read nor written where the
// user's rights cannot be taken. What the dialog read shows in the view it opens with.
TEST_F(QtFileDialog, QtsOwnSettingsFileMeetsTheFileLayersRules) {
    const QByteArray listView = "[FileDialog]\nviewMode=List\n";
    enum Config { UsersFile, LinkToRootOnly, Fifo, NoFolder, SuperusersFolder };
    const struct {
        const char* what;
        Config config;
        std::initializer_list<int> dropped;
        bool read;     // the dialog opened in the view the file names
        bool written;  // the user's file holds what the dialog kept
    } cases[] = {
        {"a file of the user's", UsersFile, {}, true, true},
        {"a link of the user's to a file nobody else may read", LinkToRootOnly, {}, false, false},
        {"a FIFO", Fifo, {}, false, false},
        {"no configuration folder yet", NoFolder, {}, false, true},
        {"a configuration folder of the superuser's", SuperusersFolder, {}, true, false},
        {"a file of the user's, without the rights to be the user",
         UsersFile,
         {CAP_SETUID, CAP_SETGID},
         false,
         false},
        {"no configuration folder, without the rights to be the user", NoFolder, {CAP_SETUID}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("home/.config")).removeRecursively();
        QFile::remove(Path("rootonly/qt.conf"));
        std::optional<FifoInPlace> fifo;
        if (c.config != NoFolder) {
            ASSERT_TRUE(QDir(Path("home")).mkdir(".config"));
            if (c.config != SuperusersFolder) Own("home/.config");
        }
        switch (c.config) {
            case UsersFile:
                Put("home/.config/QtProject.conf", listView, 0600);
                Own("home/.config/QtProject.conf");
                break;
            case LinkToRootOnly:
                Put("rootonly/qt.conf", listView, 0600);
                ASSERT_TRUE(QFile::link(Path("rootonly/qt.conf"), Path("home/.config/QtProject.conf")));
                Own("home/.config/QtProject.conf");
                break;
            case Fifo:
                fifo.emplace(Path("home/.config/QtProject.conf"));
                ASSERT_TRUE(fifo->Made());
                Own("home/.config/QtProject.conf");
                break;
            case SuperusersFolder:
                Put("home/.config/QtProject.conf", listView, 0644);
                break;
            case NoFolder:
                break;
        }
        const QStringList before =
            QDir(Path("home/.config"))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        std::optional<QFileDialog::ViewMode> view;
        {
            WithoutCapabilities without(c.dropped);
            ASSERT_TRUE(without.Ok());
            ShowSaveDialogIn(QStringLiteral("home/data"),
                             [&](QFileDialog* dialog) { view = dialog->viewMode(); });
        }
        EXPECT_EQ(view, c.read ? QFileDialog::List : QFileDialog::Detail);
        const QString file = QStringLiteral("home/.config/QtProject.conf");
        if (c.written) {
            EXPECT_TRUE(Read(file).contains("qtVersion=")) << Read(file).toStdString();
            EXPECT_EQ(Stat("home/.config").st_uid, kUser);
            EXPECT_EQ(Stat(file).st_uid, kUser);
            EXPECT_EQ(Stat(file).st_gid, kGroup);
        } else if (c.config == NoFolder) {
            EXPECT_FALSE(QFileInfo::exists(Path("home/.config")));
        } else {
            EXPECT_EQ(QDir(Path("home/.config"))
                          .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                      before);
            if (c.config == UsersFile || c.config == SuperusersFolder) {
                EXPECT_EQ(Read(file), listView);
            }
        }
        if (c.config == LinkToRootOnly) {
            EXPECT_EQ(Read("rootonly/qt.conf"), listView);
            EXPECT_TRUE(S_ISLNK(Stat(file).st_mode));
        }
        if (fifo) {
            EXPECT_FALSE(fifo->Rescued()) << "the dialog waited on a FIFO";
            EXPECT_TRUE(fifo->StillThere());
        }
    }
}

// The user's folder "evil", in a folder of the superuser's the dialog shows, is deleted from the
// dialog: everything in it goes with the user's rights, a link in it goes as a link, and a link the
// user puts in place of its folder "a" as soon as the removal begins there (the folder moved away)
// leads the removal nowhere: the superuser's folder it points to keeps every file.
TEST_F(QtFileDialog, ADeleteGoesOnlyAsFarAsTheOwnerOfWhatItRemovesCould) {
    constexpr int kFiles = 2000;
    const struct {
        const char* what;
        bool swapped;  // "evil/a" is swapped for a link at the first removal in it
        bool gone;     // nothing of "evil" is left
    } cases[] = {
        {"a link of the user's in the folder", false, true},
        {"a link put in place of a folder while it is emptied", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Path("evil")).removeRecursively();
        QDir(Path("rootonly")).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkpath("evil/a"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("rootonly"));
        ASSERT_EQ(::chmod(Native(Path("rootonly")).constData(), 0700), 0);
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("f%1").arg(i);
            Put("rootonly/" + name, "root's", 0600);
            Put("evil/a/" + name, "user's", 0600);
            Own("evil/a/" + name);
        }
        ASSERT_TRUE(QFile::link(Path("rootonly"), Path("evil/l")));
        for (const char* name : {"evil", "evil/a", "evil/l"}) Own(name);

        // The user, who watches "evil/a" and swaps it at its first removal.
        std::atomic<bool> stop{false};
        std::atomic<bool> didSwap{false};
        std::thread user;
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        if (c.swapped) {
            ASSERT_GE(::inotify_add_watch(watch, Native(Path("evil/a")).constData(), IN_DELETE), 0);
            user = std::thread([&] {
                pollfd events{watch, POLLIN, 0};
                while (!stop && ::poll(&events, 1, 10) == 0) {
                }
                if (stop) return;
                if (::rename(Native(Path("evil/a")).constData(), Native(Path("evil/away")).constData()) ==
                        0 &&
                    ::symlink(Native(Path("rootonly")).constData(), Native(Path("evil/a")).constData()) ==
                        0 &&
                    ::lchown(Native(Path("evil/a")).constData(), kUser, kGroup) == 0)
                    didSwap = true;
            });
        }
        QStringList boxes;
        ShowSaveDialogIn(
            QString(),
            [&](QFileDialog* dialog) {
                QListView* list = Choose(dialog, Path("evil"));
                ASSERT_NE(list, nullptr);
                QTest::keyClick(list, Qt::Key_Delete);
            },
            &boxes);
        stop = true;
        if (user.joinable()) user.join();
        ::close(watch);

        EXPECT_FALSE(boxes.isEmpty()) << "the delete was not asked for";
        EXPECT_EQ(didSwap, c.swapped);
        EXPECT_EQ(Names("rootonly").size(), kFiles);
        EXPECT_EQ(QFileInfo::exists(Path("evil")), !c.gone) << Names("evil").join(u' ').toStdString();
        if (!c.gone) {
            EXPECT_EQ(Names("evil"), QStringList{"away"});
            EXPECT_TRUE(Names("evil/away").isEmpty());
        }
    }
}

// Another user's link in a shared sticky folder (/tmp), to a folder nobody else may enter, given to
// the dialog as the folder to show: New Folder, Delete and a new name typed over a file's change
// nothing there. New Folder is disabled, and the others say why nothing was done.
TEST_F(QtFileDialog, AnotherUsersLinkInASharedStickyFolderLeadsTheDialogNowhere) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(Native(Path("shared")).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(Path("rootonly"), Path("shared/x")));
    Own("shared/x");
    for (const RefusedAct& c : RefusedActs(Path("shared/x/keep"))) {
        SCOPED_TRACE(c.what);
        QDir(Path("rootonly")).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkdir("rootonly"));
        ASSERT_EQ(::chmod(Native(Path("rootonly")).constData(), 0700), 0);
        Put("rootonly/keep", "root's", 0600);
        const auto [offered, boxes] = Refuse(QStringLiteral("shared/x"), c, Path("shared/x/keep"));
        EXPECT_TRUE(offered.isEmpty()) << offered.join(u',').toStdString();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(Names("rootonly"), QStringList{"keep"});
        EXPECT_EQ(Read("rootonly/keep"), "root's");
    }
}

// In a folder of the user's that the user may not write, the superuser's dialog does what the user's
// own does: New Folder is disabled, and so are Rename and Delete in a file's menu; the Delete key asks
// first whether to remove a write-protected file, and neither the removal nor a new name is done
// there; each says why.
TEST_F(QtFileDialog, WhatTheOwnerOfAFolderMayNotDoThereTheDialogDoesNotAndSaysWhy) {
    ASSERT_TRUE(QDir(Path("home")).mkdir("closed"));
    const QString file = Path("home/closed/f");
    for (const bool asTheUser : {false, true}) {
        for (const RefusedAct& c : RefusedActs(file)) {
            SCOPED_TRACE(std::string(asTheUser ? "the user, " : "the superuser, ") + c.what);
            Put("home/closed/f", "user's", 0644);
            Own("home/closed/f");
            Own("home/closed");
            ASSERT_EQ(::chmod(Native(Path("home/closed")).constData(), 0555), 0);
            std::optional<AsUnprivilegedUser> user;
            if (asTheUser) {
                user.emplace();
                ASSERT_TRUE(user->Dropped());
            }
            const auto [offered, boxes] = Refuse(QStringLiteral("home/closed"), c, file);
            user.reset();
            EXPECT_TRUE(offered.isEmpty()) << offered.join(u',').toStdString();
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(Names("home/closed"), QStringList{"f"});
            EXPECT_EQ(Read("home/closed/f"), "user's");
        }
    }
    // Where the user may write, each is offered.
    Put("home/data/f", "user's", 0644);
    Own("home/data/f");
    QStringList offered;
    ShowSaveDialogIn(QStringLiteral("home/data"),
                     [&](QFileDialog* dialog) { offered = Offered(dialog, Path("home/data/f")); });
    EXPECT_EQ(offered, (QStringList{"New Folder", "Rename", "Delete"}));
}

// A key as the keyboard gives it: to the dialog's window, which hands it to the widget in focus
// there; `repeat` as the keyboard repeats a key held down.
void Key(QWidget* dialog, QEvent::Type type, Qt::Key key, bool repeat = false) {
    qt_handleKeyEvent(dialog->windowHandle(), type, key, Qt::NoModifier,
                      key == Qt::Key_Return ? QStringLiteral("\r") : QString(), repeat);
    QCoreApplication::processEvents();
}
void KeyClick(QWidget* dialog, Qt::Key key) {
    Key(dialog, QEvent::KeyPress, key);
    Key(dialog, QEvent::KeyRelease, key);
}

// Save As in a folder of the user's holding old.dat. The user gives the file a new name (F2, the name,
// Return) and keeps Return held down, or presses it again: the dialog never chooses the renamed file
// without asking, and No leaves it unchosen; a file chosen by a double-click, or by a name typed
// without its default extension, is asked about too. The question is Qt's, about the file that would
// be replaced. The print dialog's browser, whose Print asks itself, asks nothing. As the superuser and
// as the user alike.
TEST_F(QtFileDialog, ASaveDialogAsksBeforeItChoosesAFileThatExists) {
    enum Act { RenameThenHold, RenameThenPressTwice, DoubleClick, TypeWithoutExtension };
    constexpr auto No = QMessageBox::No;
    constexpr auto Yes = QMessageBox::Yes;
    constexpr auto List = QFileDialog::List;
    constexpr auto Detail = QFileDialog::Detail;
    const struct {
        const char* what;
        Act act;
        QFileDialog::ViewMode view;
        int gapMs;  // between the two presses
        QMessageBox::StandardButton answer;
        const char* defaultExt;
        Replacing replacing;
        const char* askedAbout;  // "" where nothing is asked
        const char* chosen;      // "" where the dialog stays open
    } cases[] = {
        {"Return held after the new name", RenameThenHold, List, 0, Yes, "", Replacing::Asked, "", ""},
        {"Return held after the new name, in the detail view", RenameThenHold, Detail, 0, Yes, "",
         Replacing::Asked, "", ""},
        {"Return pressed again at once, No", RenameThenPressTwice, List, 50, No, "", Replacing::Asked,
         "backup.dat", ""},
        {"Return pressed again later, No", RenameThenPressTwice, Detail, 300, No, "", Replacing::Asked,
         "backup.dat", ""},
        {"Return pressed again, Yes", RenameThenPressTwice, List, 50, Yes, "", Replacing::Asked, "backup.dat",
         "backup.dat"},
        {"a double-click on the file, No", DoubleClick, Detail, 0, No, "", Replacing::Asked, "old.dat", ""},
        {"a double-click on the file, Yes", DoubleClick, List, 0, Yes, "", Replacing::Asked, "old.dat",
         "old.dat"},
        {"the name without its default extension, No", TypeWithoutExtension, Detail, 0, No, "dat",
         Replacing::Asked, "old.dat", ""},
        {"a double-click in the print dialog's browser", DoubleClick, Detail, 0, Yes, "",
         Replacing::AskedLater, "", "old.dat"},
    };
    const QString replace = QStringLiteral("%1 already exists.\nDo you want to replace it?");
    for (const bool asTheUser : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(asTheUser ? "the user, " : "the superuser, ") + c.what);
            QDir(Path("home/data")).removeRecursively();
            ASSERT_TRUE(QDir(Path("home")).mkdir("data"));
            Own("home/data");
            Put("home/data/old.dat", "the user's data", 0644);
            Own("home/data/old.dat");
            SaveDialog how;
            how.answer = c.answer;
            how.defaultExt = QString::fromLatin1(c.defaultExt);
            how.replacing = c.replacing;
            QStringList boxes;
            QString chosen;
            {
                std::optional<AsUnprivilegedUser> user;
                if (asTheUser) {
                    user.emplace();
                    ASSERT_TRUE(user->Dropped());
                }
                chosen = ShowSaveDialogIn(
                    QStringLiteral("home/data"),
                    [&](QFileDialog* dialog) {
                        dialog->setViewMode(c.view);
                        QListView* list = Choose(dialog, Path("home/data/old.dat"));
                        ASSERT_NE(list, nullptr);
                        QAbstractItemView* view = list;
                        if (c.view == QFileDialog::Detail)
                            view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                        ASSERT_NE(view, nullptr);
                        const QPoint onFile = view->visualRect(view->currentIndex()).center();
                        switch (c.act) {
                            case RenameThenHold:
                            case RenameThenPressTwice: {
                                // The file clicked, as a user picks it before F2.
                                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                                KeyClick(dialog, Qt::Key_F2);
                                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                ASSERT_NE(editor, nullptr);
                                ASSERT_TRUE(view->isAncestorOf(editor));
                                editor->selectAll();
                                QTest::keyClicks(editor, QStringLiteral("backup.dat"));
                                Key(dialog, QEvent::KeyPress, Qt::Key_Return);
                                if (c.act == RenameThenHold) {
                                    for (int i = 0; i < 10 && dialog->isVisible(); ++i) {
                                        QTest::qWait(30);
                                        Key(dialog, QEvent::KeyRelease, Qt::Key_Return, true);
                                        Key(dialog, QEvent::KeyPress, Qt::Key_Return, true);
                                    }
                                    Key(dialog, QEvent::KeyRelease, Qt::Key_Return);
                                } else {
                                    Key(dialog, QEvent::KeyRelease, Qt::Key_Return);
                                    QTest::qWait(c.gapMs);
                                    KeyClick(dialog, Qt::Key_Return);
                                }
                                break;
                            }
                            case DoubleClick:
                                // The events of a double-click: a click, then a second press that
                                // comes as the double-click, and its release.
                                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                                if (dialog->isVisible())
                                    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                        onFile);
                                break;
                            case TypeWithoutExtension: {
                                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                ASSERT_NE(name, nullptr);
                                name->setFocus();
                                name->selectAll();
                                QTest::keyClicks(name, QStringLiteral("old"));
                                KeyClick(dialog, Qt::Key_Return);
                                break;
                            }
                        }
                    },
                    &boxes, how);
            }
            if (*c.askedAbout) {
                EXPECT_EQ(boxes, QStringList{replace.arg(c.askedAbout)});
            } else {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
            }
            EXPECT_EQ(chosen, *c.chosen ? Path(QStringLiteral("home/data/") + c.chosen) : QString());
            if (c.act == RenameThenHold || c.act == RenameThenPressTwice) {
                EXPECT_EQ(Names("home/data"), QStringList{"backup.dat"});
                EXPECT_EQ(Read("home/data/backup.dat"), "the user's data");
            }
        }
    }
}

// The file-system user, group and groups of every thread of the process, as the kernel gives them.
std::map<QString, QByteArray> ThreadRights() {
    std::map<QString, QByteArray> rights;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly)) continue;  // a thread that ended meanwhile
        QByteArray lines;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Uid:") || line.startsWith("Gid:")) lines += line.split('\t').value(4) + ' ';
            if (line.startsWith("Groups:")) lines += line.mid(7).trimmed();
        }
        rights[task] = lines;
    }
    return rights;
}

// A thread started while the dialog is open (as Qt starts its painting threads), and a New Folder in
// a user's folder: once the dialog is gone, every thread of the program works with the program's own
// rights, also where Qt's settings are kept in a temporary folder of the user's.
TEST_F(QtFileDialog, NoThreadKeepsAUsersRightsOnceTheDialogIsGone) {
    ASSERT_TRUE(QDir(Path("home")).mkdir("tmp"));
    Own("home/tmp");
    const struct {
        const char* what;
        const char* temporaryFolder;  // the user's own, or the system's where empty
    } cases[] = {
        {"the system's temporary folder", ""},
        {"a temporary folder of the user's", "home/tmp"},
    };
    const QByteArray own = ThreadRights()[QString::number(::gettid())];
    ASSERT_FALSE(own.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<EnvironmentVariable> temporary;
        if (*c.temporaryFolder) temporary.emplace("TMPDIR", Native(Path(c.temporaryFolder)));
        QThreadPool painters;
        painters.setExpiryTimeout(-1);
        ShowSaveDialogIn(QStringLiteral("home/data"), [&](QFileDialog* dialog) {
            // A thread of Qt's: idle from here on, kept until the pool goes.
            painters.start([] {});
            auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            ASSERT_NE(newFolder, nullptr);
            QTest::mouseClick(newFolder, Qt::LeftButton);
        });
        EXPECT_EQ(QDir(Path("home/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        QDir(Path("home/data")).removeRecursively();
        ASSERT_TRUE(QDir(Path("home")).mkdir("data"));
        Own("home/data");
        for (const auto& [thread, rights] : ThreadRights())
            EXPECT_EQ(rights, own) << "thread " << thread.toStdString();
    }
}

}  // namespace
