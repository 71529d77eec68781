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
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "common/Capabilities.h"
#include "common/EnvironmentVariable.h"
#include "common/FifoInPlace.h"
#include "common/HangLimit.h"
#include "common/ModalDriver.h"
#include "common/UnprivilegedUser.h"
#include "platform/QtTranslations.h"

namespace {

constexpr uid_t kUser = AsUnprivilegedUser::kUser;
constexpr gid_t kGroup = AsUnprivilegedUser::kGroup;

// The windows a modal window blocks now, as Qt marks them: Qt gives such a window no key at all, not even
// the release of a key pressed before the modal window came.
class BlockedWindows : public QObject {
public:
    BlockedWindows() { qApp->installEventFilter(this); }
    bool Blocked(const QWindow* window) const {
        return std::any_of(blocked_.begin(), blocked_.end(),
                           [window](const QPointer<QWindow>& w) { return w == window; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::WindowBlocked && !Blocked(window)) blocked_ << window;
        if (event->type() == QEvent::WindowUnblocked) blocked_.removeAll(window);
        return false;
    }

private:
    QList<QPointer<QWindow>> blocked_;
};

// The keyboard as the system gives keys to the program: each stroke goes to the window that has the
// keys when it comes (a popup, such as the name box's list of names, while one is open: it has them all),
// stamped with the system's time, and reaches it as Qt lets it: not where the window is gone, hidden or a
// modal window blocks it. Each comes from a timer of its own, 20 ms after the one before was given, so
// strokes go on coming while a question the dialog asked waits in a loop of its own; a key pressed anew
// comes once the window in front has the keys, as a user presses it when the window is there.
// A key held down repeats as the system repeats it, a release and a press at one and the same time; Qt
// marks such a press as a repeat, or not where it handled the release before the press came in (as on a
// busy machine); the two are on their way together and go to one window. So is a key tapped (pressed and
// let go at once, as a quick hand or a script taps it, or any tap on a busy machine), whole before its
// press is handled: its release goes where its press went, though the press opened, closed or hid a
// window meanwhile.
// Where the system's own key events are seen (X11's), each stroke is also given as the event the system
// sent, before Qt hands it on or drops it, with the key's code, at the same time.
class Keyboard {
public:
    struct Stroke {
        QEvent::Type type;
        Qt::Key key;
        int time;                   // ms from the first stroke of the play
        bool repeat = false;        // a press the system repeats while the key is held
        bool marked = false;        // marked as a repeat
        bool withPrevious = false;  // it comes with the stroke before it, and goes where that one went
        bool lost = false;          // the system sent it, but Qt hands it to no window
    };
    enum Hold { Marked, Unmarked };

    static std::vector<Stroke> Click(Qt::Key key, int at = 0) {
        return {{QEvent::KeyPress, key, at}, {QEvent::KeyRelease, key, at + 10}};
    }
    static std::vector<Stroke> Tap(Qt::Key key, int at = 0) {
        return {{QEvent::KeyPress, key, at}, {QEvent::KeyRelease, key, at, false, false, true}};
    }
    // Return tapped at each of `times`.
    static std::vector<Stroke> ReturnTapped(std::initializer_list<int> times) {
        std::vector<Stroke> strokes;
        for (const int time : times)
            for (const Stroke& s : Tap(Qt::Key_Return, time)) strokes.push_back(s);
        return strokes;
    }
    // The key pressed at `at` and held down while it repeats `repeats` times, then let go.
    static std::vector<Stroke> Held(Qt::Key key, Hold hold, int repeats = 8, int at = 0) {
        std::vector<Stroke> strokes{{QEvent::KeyPress, key, at}};
        for (int i = 0; i < repeats; ++i) {
            const int time = at + 500 + 33 * i;
            strokes.push_back({QEvent::KeyRelease, key, time, false, hold == Marked});
            strokes.push_back({QEvent::KeyPress, key, time, true, hold == Marked, true});
        }
        strokes.push_back({QEvent::KeyRelease, key, at + 500 + 33 * repeats + 20});
        return strokes;
    }

    // The system's own key events are given too (as X11's are seen), or not.
    void SystemKeysSeen(bool seen) { state_->systemKeys = seen; }

    // Gives the strokes; returns once each has been given and the loops it opened have ended.
    void Play(const std::vector<Stroke>& strokes) {
        state_->left += static_cast<int>(strokes.size());
        Give(state_, std::make_shared<const std::vector<Stroke>>(strokes), 0, clock_, 20);
        clock_ += 100000;
        EXPECT_TRUE(QTest::qWaitFor([&] { return state_->left == 0; }, kHangLimitMs)) << "keys left to give";
        QCoreApplication::processEvents();
    }
    // Strokes are still to come.
    bool Playing() const { return state_->left > 0; }

private:
    struct State {
        int left = 0;            // strokes still to give
        QPointer<QWindow> last;  // where the last stroke went
        BlockedWindows blocked;
        bool systemKeys = false;
    };

    // The window that has the keys: an open popup, which took them all; where a question closed, the
    // window under it has them again, as a window manager gives them back.
    static QWindow* FocusWindow() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
        QWindow* window = QGuiApplication::focusWindow();
        if (!window && QApplication::activeModalWidget())
            window = QApplication::activeModalWidget()->windowHandle();
        return window;
    }
    // No window that a modal one blocks has the keys still: the window in front has them.
    static bool Settled(const State& state) { return !state.blocked.Blocked(FocusWindow()); }

    // X11's code of the key.
    static xcb_keycode_t SystemCode(Qt::Key key) {
        switch (key) {
            case Qt::Key_Return:
                return 36;
            case Qt::Key_Enter:
                return 104;
            case Qt::Key_F2:
                return 68;
            default:
                ADD_FAILURE() << "no X11 code for key " << key;
                return 0;
        }
    }
    // The stroke as the system sends it to a window of the program, at `time`.
    static void SendSystemKey(const Stroke& stroke, ulong time) {
        xcb_key_press_event_t event{};
        event.response_type = stroke.type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.detail = SystemCode(stroke.key);
        event.time = static_cast<xcb_timestamp_t>(time);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }

    // Gives stroke `i` of `strokes` `after` ms from now, and the next one 20 ms after it.
    static void Give(const std::shared_ptr<State>& state,
                     const std::shared_ptr<const std::vector<Stroke>>& strokes, std::size_t i, ulong clock,
                     int after) {
        if (i >= strokes->size()) return;
        QTimer::singleShot(after, [state, strokes, i, clock] {
            const Stroke stroke = (*strokes)[i];
            if (stroke.type == QEvent::KeyPress && !stroke.repeat && !Settled(*state)) {
                Give(state, strokes, i, clock, 5);
                return;
            }
            --state->left;
            // The next stroke is on its way before this one is handled, which may open a loop of its own.
            Give(state, strokes, i + 1, clock, 20);
            const ulong time = clock + static_cast<ulong>(stroke.time);
            if (state->systemKeys) SendSystemKey(stroke, time);
            QWindow* window = stroke.withPrevious ? state->last.data() : FocusWindow();
            state->last = window;
            if (stroke.lost || !window || !window->isVisible() || state->blocked.Blocked(window)) return;
            QKeyEvent key(stroke.type, stroke.key, Qt::NoModifier,
                          state->systemKeys ? SystemCode(stroke.key) : 0, 0, 0,
                          stroke.key == Qt::Key_Return ? QStringLiteral("\r") : QString(), stroke.marked);
            key.setTimestamp(time);
            QCoreApplication::sendEvent(window, &key);
        });
    }

    ulong clock_ = 1000000;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// How a dialog is shown and its message boxes answered.
struct DialogCall {
    bool open = false;                                      // an open dialog, not a save dialog
    QString offered = QStringLiteral("x.dat");              // the name offered in the folder
    QString defaultExt;                                     // the extension added to a name without it
    Replacing replacing = Replacing::Asked;                 // who asks before a file is replaced
    QMessageBox::StandardButton answer = QMessageBox::Yes;  // OK where the box asks nothing; NoButton:
                                                            // the keys answer (No once they are done)
    bool afterKeys = false;                                 // the answer is clicked once the keys are given
    std::function<void(QFileDialog*)> whileAsked;           // done once while each box is open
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

    // Shows the dialog (a save dialog unless `how` says open) in `folder`, runs `act` on it from
    // inside its loop and cancels it where the act left it open. Each message box that opens meanwhile
    // is answered as `how` says, its text kept in `boxes` (once a box; a box the keys left open is
    // "(left open)" too). The path the dialog chose, "" where it was cancelled.
    QString ShowDialogIn(const QString& folder, const std::function<void(QFileDialog*)>& act,
                         QStringList* boxes = nullptr, const DialogCall& how = {}) const {
        ModalDriver driver;
        int shown = 0;
        QFileDialog* shownDialog = nullptr;
        // The boxes open inside the act, in the driver's own look: a timer of their own answers them.
        QTimer answer;
        answer.setInterval(std::chrono::milliseconds(5));
        QList<QPointer<QMessageBox>> seen;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (!seen.contains(box)) {
                seen << box;
                if (boxes) *boxes << box->text();
                if (how.whileAsked) how.whileAsked(shownDialog);
            }
            if (how.answer == QMessageBox::NoButton) {
                if (keys.Playing()) return;
                if (boxes) *boxes << QStringLiteral("(left open)");
            }
            if (how.afterKeys && keys.Playing()) return;
            if (QAbstractButton* button =
                    box->button(how.answer == QMessageBox::NoButton ? QMessageBox::No : how.answer)) {
                button->click();
            } else {
                box->accept();
            }
        });
        driver.On<QFileDialog>([&](QFileDialog* dialog) {
            ++shown;
            shownDialog = dialog;
            answer.start();
            act(dialog);
            answer.stop();
            if (dialog->isVisible()) dialog->reject();
        });
        const QString offered = Path(folder) + u'/' + how.offered;
        const QString chosen = how.open ? ShowOpenFileDialog(nullptr, QString(), offered)
                                        : ShowSaveFileDialog(nullptr, QString(), offered, QString(),
                                                             how.defaultExt, how.replacing);
        EXPECT_EQ(shown, 1);
        return chosen;
    }

    // ShowDialogIn, as the user where `asTheUser` says so (the superuser's otherwise).
    QString ShowDialogAs(bool asTheUser, const QString& folder, const std::function<void(QFileDialog*)>& act,
                         QStringList* boxes, const DialogCall& how) const {
        std::optional<AsUnprivilegedUser> user;
        if (asTheUser) {
            user.emplace();
            if (!user->Dropped()) {
                ADD_FAILURE() << "the user's rights could not be taken";
                return QString();
            }
        }
        return ShowDialogIn(folder, act, boxes, how);
    }

    // home/data made anew, the user's, holding the user's files `files` (names in it).
    void FreshData(std::initializer_list<const char*> files) const {
        QDir(Path("home/data")).removeRecursively();
        ASSERT_TRUE(QDir(Path("home")).mkdir("data"));
        Own("home/data");
        for (const char* file : files) {
            Put(QStringLiteral("home/data/") + file, "the user's data", 0644);
            Own(QStringLiteral("home/data/") + file);
        }
    }

    // The ways a case of the keys runs: as the superuser or as the user, where the system's own key events
    // are seen (X11) or not.
    static std::vector<std::pair<bool, bool>> KeyRuns() {
        return {{false, false}, {true, false}, {false, true}, {true, true}};
    }
    static std::string KeyRunName(bool asTheUser, bool systemKeys) {
        return std::string(asTheUser ? "the user, " : "the superuser, ") +
               (systemKeys ? "the system's keys seen, " : "");
    }

    // `text` typed over what the name box holds, once the dialog's window is the active one.
    static void TypeInNameBox(QFileDialog* dialog, const QString& text) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kHangLimitMs));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, text);
    }

    // The dialog's list of the folder it shows, with the item at `path` chosen as a click chooses it.
    static QListView* Choose(QFileDialog* dialog, const QString& path) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (!list) return nullptr;
        // Its keys work while its window is the active one.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, kHangLimitMs));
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
    // What the dialog says of a file `name` it was not let remove or rename, and of a name it could not
    // give.
    static QStringList RefusedDelete(const QString& name) {
        return {QStringLiteral("'%1' is write protected.\nDo you want to delete it anyway?").arg(name),
                QStringLiteral("Are you sure you want to delete '%1'?").arg(name), WriteProtected(name)};
    }
    static QString WriteProtected(const QString& name) {
        return QStringLiteral("'%1' is write protected.").arg(name);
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
                {"a new name",
                 [path](QFileDialog* dialog) { Rename(dialog, path, "renamed"); },
                 {WriteProtected(QFileInfo(path).fileName())}}};
    }
    // Shows the save dialog in `folder` and does the act there: what the dialog offered for the file
    // at `path` before (see Offered), and the boxes the act opened.
    std::pair<QStringList, QStringList> Refuse(const QString& folder, const RefusedAct& act,
                                               const QString& path) const {
        QStringList offered;
        QStringList boxes;
        ShowDialogIn(
            folder,
            [&](QFileDialog* dialog) {
                offered = Offered(dialog, path);
                act.act(dialog);
            },
            &boxes);
        return {offered, boxes};
    }

    // What the dialog offers to do with the file at `path` in the folder it shows (with no file, in
    // the folder alone): "Create New Folder" where the tool bar's button is enabled, "Rename",
    // "Delete" and "New Folder" where the menu has them enabled.
    static QStringList Offered(QFileDialog* dialog, const QString& path = QString()) {
        QStringList offered;
        auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        if (newFolder && newFolder->isEnabled()) offered << QStringLiteral("Create New Folder");
        dialog->setViewMode(QFileDialog::List);
        QListView* list =
            path.isEmpty() ? dialog->findChild<QListView*>(QStringLiteral("listView")) : Choose(dialog, path);
        if (!list) return offered;
        // The menu runs a loop of its own: it is read, and closed, from inside it.
        bool read = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            read = true;
            for (const char* name : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"}) {
                auto* item = dialog->findChild<QAction*>(QString::fromLatin1(name));
                if (item && item->isEnabled() && menu->actions().contains(item))
                    offered << QString(item->text()).remove(u'&');
            }
            menu->close();
        });
        // On the file, or below the last item where there is none.
        const QPoint at = path.isEmpty() ? QPoint(5, list->viewport()->height() - 5)
                                         : list->visualRect(list->currentIndex()).center();
        emit list->customContextMenuRequested(at);
        if (!read) offered << QStringLiteral("(no menu)");
        return offered;
    }

    // The names in a folder, sorted.
    QStringList Names(const QString& folder) const {
        return QDir(Path(folder))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    Keyboard keys;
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
        ShowDialogIn(QStringLiteral("rootonly"), [&](QFileDialog* dialog) {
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
            ShowDialogIn(QStringLiteral("home/data"),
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
        ShowDialogIn(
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
    // Where the user may write, each is offered, and a name no file can have is refused as such.
    Put("home/data/f", "user's", 0644);
    Own("home/data/f");
    QStringList offered;
    QStringList boxes;
    ShowDialogIn(
        QStringLiteral("home/data"),
        [&](QFileDialog* dialog) {
            offered = Offered(dialog, Path("home/data/f"));
            Rename(dialog, Path("home/data/f"), "a/b");
        },
        &boxes);
    EXPECT_EQ(offered, (QStringList{"Create New Folder", "Rename", "Delete", "New Folder"}));
    EXPECT_EQ(boxes, RefusedName("a/b"));
    EXPECT_EQ(Names("home/data"), QStringList{"f"});
}

// The superuser's dialog goes from a folder of the user's that the user may write into one the user may
// not change names in (0555), or into another user's link in a shared sticky folder, by each way the
// dialog has: New Folder is then off, on the tool bar and in the menu, as in the user's own dialog, and
// on again back in a folder the user may write. Where the user's rights change while the dialog shows
// the folder, a New Folder pressed anyway makes nothing and says why.
TEST_F(QtFileDialog, NewFolderFollowsEveryFolderTheDialogShows) {
    ASSERT_TRUE(QDir(Path("home")).mkpath("closed/open"));
    Own("home/closed/open");
    Own("home/closed");
    ASSERT_EQ(::chmod(Native(Path("home/closed")).constData(), 0555), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(Native(Path("shared")).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(Path("rootonly"), Path("shared/x")));
    Own("shared/x");
    const auto goTo = [this](QFileDialog* dialog, const QString& folder) {
        TypeInNameBox(dialog, Path(folder));
        keys.Play(Keyboard::Click(Qt::Key_Return));
    };
    const auto press = [](QFileDialog* dialog, const char* button) {
        auto* b = dialog->findChild<QToolButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const struct {
        const char* what;
        const char* from;  // the folder the dialog opens in
        std::function<void(QFileDialog*)> way;
        const char* to;
    } cases[] = {
        {"a typed path", "home/data", [&](QFileDialog* d) { goTo(d, "home/closed"); }, "home/closed"},
        {"a double-click on the folder", "home",
         [&](QFileDialog* d) {
             QListView* list = Choose(d, Path("home/closed"));
             ASSERT_NE(list, nullptr);
             const QPoint at = list->visualRect(list->currentIndex()).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         },
         "home/closed"},
        {"Back", "home/data",
         [&](QFileDialog* d) {
             goTo(d, "home/closed");
             goTo(d, "home/data");
             press(d, "backButton");
         },
         "home/closed"},
        {"Forward", "home/data",
         [&](QFileDialog* d) {
             goTo(d, "home/closed");
             press(d, "backButton");
             press(d, "forwardButton");
         },
         "home/closed"},
        {"Parent", "home/closed/open", [&](QFileDialog* d) { press(d, "toParentButton"); }, "home/closed"},
        {"the Look-in list", "home/closed/open",
         [&](QFileDialog* d) {
             // The folder picked from the list's folders.
             auto* lookIn = d->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
             ASSERT_NE(lookIn, nullptr);
             lookIn->showPopup();
             const int row = lookIn->findData(QUrl::fromLocalFile(Path("home/closed")), Qt::UserRole + 1);
             ASSERT_GE(row, 0);
             QAbstractItemView* list = lookIn->view();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualRect(list->model()->index(row, lookIn->modelColumn())).center());
         },
         "home/closed"},
        {"the side bar", "home/data",
         [&](QFileDialog* d) {
             d->setSidebarUrls({QUrl::fromLocalFile(Path("home/closed"))});
             auto* side = d->findChild<QListView*>(QStringLiteral("sidebar"));
             ASSERT_NE(side, nullptr);
             const QRect item = side->visualRect(side->model()->index(0, 0));
             QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
         },
         "home/closed"},
        {"another user's link in a shared sticky folder", "home/data",
         [&](QFileDialog* d) { goTo(d, "shared/x"); }, "shared/x"},
    };
    const QStringList all{"Create New Folder", "New Folder"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList before, there, back;
        QString shown;
        DialogCall how;
        how.offered = QString();
        ShowDialogIn(
            QString::fromLatin1(c.from),
            [&](QFileDialog* dialog) {
                before = Offered(dialog);
                c.way(dialog);
                shown = dialog->directory().absolutePath();
                there = Offered(dialog);
                goTo(dialog, "home/data");
                back = Offered(dialog);
            },
            nullptr, how);
        EXPECT_EQ(shown, Path(c.to));
        EXPECT_EQ(before, all);
        EXPECT_TRUE(there.isEmpty()) << there.join(u',').toStdString();
        EXPECT_EQ(back, all);
    }
    EXPECT_EQ(Names("home/closed"), QStringList{"open"});
    EXPECT_TRUE(Names("rootonly").isEmpty());

    // The user's rights taken away while the dialog shows the folder.
    QStringList boxes;
    bool offAfter = false;
    ShowDialogIn(
        QStringLiteral("home/data"),
        [&](QFileDialog* dialog) {
            ASSERT_EQ(::chmod(Native(Path("home/data")).constData(), 0555), 0);
            press(dialog, "newFolderButton");
            offAfter = !dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"))->isEnabled();
        },
        &boxes);
    EXPECT_EQ(boxes, QStringList{WriteProtected("data")});
    EXPECT_TRUE(offAfter);
    EXPECT_TRUE(Names("home/data").isEmpty());
}

// A file dialog in a folder of the user's holding old.dat, with the keys a user presses. A new name given
// with F2 and Return, the Return pressed once or held down (its repeats marked as such or not), renames
// the file and does nothing more: no window opens and nothing is chosen, and the name the file had is
// free to save under with no question. Where the user may not rename the file there, the one box that
// opens says why. A Return held in the name box or on a file asks once; its repeats neither choose nor
// answer, the next press does. A question names the file its Yes chooses (a Return pressed again after
// the rename, a double-click, a name typed without its default extension), and where the choice changed
// while it was open, Yes chooses nothing. The print dialog's browser, whose Print asks itself, asks
// nothing. As the superuser and as the user alike, where the system's own key events are seen (X11) and
// where they are not.
TEST_F(QtFileDialog, AFileDialogChoosesOnlyWhatItsQuestionNamed) {
    enum Dialog { Save, Open, PrintBrowser };
    enum Act { Rename, DoubleClick, TypeName, OnFile };
    enum Keys { Once, AgainAtOnce, AgainLater, HeldMarked, HeldUnmarked };
    constexpr auto No = QMessageBox::No;
    constexpr auto Yes = QMessageBox::Yes;
    constexpr auto ByKeys = QMessageBox::NoButton;
    constexpr auto List = QFileDialog::List;
    constexpr auto Detail = QFileDialog::Detail;
    const struct {
        const char* what;
        Dialog dialog;
        Act act;
        Keys keys;
        QFileDialog::ViewMode view;
        bool closed;       // the user may not change names in the folder
        const char* name;  // TypeName: the name typed, with "dat" as the default extension
        QMessageBox::StandardButton answer;
        bool changed;            // the name changes while the question is open
        const char* askedAbout;  // the file a question asks about, "" where none does
        const char* chosen;      // "" where the dialog stays open
        bool thenOldName;        // then the old name typed, and Return: it is chosen with no question
    } cases[] = {
        {"a new name, Return pressed once", Save, Rename, Once, List, false, "", ByKeys, false, "", "", true},
        {"a new name, Return held, its repeats marked", Save, Rename, HeldMarked, Detail, false, "", ByKeys,
         false, "", "", true},
        {"a new name, Return held, its repeats unmarked", Save, Rename, HeldUnmarked, List, false, "", ByKeys,
         false, "", "", true},
        {"a new name in the detail view, Return held, its repeats unmarked", Save, Rename, HeldUnmarked,
         Detail, false, "", ByKeys, false, "", "", false},
        {"an open dialog, a new name, Return pressed once", Open, Rename, Once, Detail, false, "", ByKeys,
         false, "", "", false},
        {"an open dialog, a new name, Return held", Open, Rename, HeldUnmarked, List, false, "", ByKeys,
         false, "", "", false},
        {"the print dialog's browser, a new name, Return held", PrintBrowser, Rename, HeldUnmarked, Detail,
         false, "", ByKeys, false, "", "", true},
        {"a new name the user may not give there, Return held", Save, Rename, HeldUnmarked, List, true, "",
         ByKeys, false, "", "", false},
        {"a new name, Return pressed again at once, No", Save, Rename, AgainAtOnce, List, false, "", No,
         false, "backup.dat", "", false},
        {"a new name, Return pressed again later, No", Save, Rename, AgainLater, Detail, false, "", No, false,
         "backup.dat", "", false},
        {"a new name, Return pressed again, Yes", Save, Rename, AgainAtOnce, List, false, "", Yes, false,
         "backup.dat", "backup.dat", false},
        {"a double-click on the file, No", Save, DoubleClick, Once, Detail, false, "", No, false, "old.dat",
         "", false},
        {"a double-click on the file, Yes", Save, DoubleClick, Once, List, false, "", Yes, false, "old.dat",
         "old.dat", false},
        {"the name without its default extension, No", Save, TypeName, Once, Detail, false, "old", No, false,
         "old.dat", "", false},
        {"the name changed while the question is open, Yes", Save, TypeName, Once, List, false, "old", Yes,
         true, "old.dat", "", false},
        {"Return held in the name box, its repeats unmarked", Save, TypeName, HeldUnmarked, List, false,
         "old.dat", ByKeys, false, "old.dat", "", false},
        {"Return held in the name box, its repeats marked", Save, TypeName, HeldMarked, Detail, false,
         "old.dat", ByKeys, false, "old.dat", "", false},
        {"Return held on the file in the view", Save, OnFile, HeldUnmarked, Detail, false, "", ByKeys, false,
         "old.dat", "", false},
        {"a double-click in the print dialog's browser", PrintBrowser, DoubleClick, Once, Detail, false, "",
         Yes, false, "", "old.dat", false},
        {"Return held in the print dialog's browser's name box", PrintBrowser, TypeName, HeldUnmarked, List,
         false, "old.dat", ByKeys, false, "", "old.dat", false},
    };
    const QString replace = QStringLiteral("%1 already exists.\nDo you want to replace it?");
    for (const auto& [asTheUser, systemKeys] : KeyRuns()) {
        keys.SystemKeysSeen(systemKeys);
        for (const auto& c : cases) {
            SCOPED_TRACE(KeyRunName(asTheUser, systemKeys) + c.what);
            ASSERT_NO_FATAL_FAILURE(FreshData({"old.dat"}));
            if (c.closed) {
                ASSERT_EQ(::chmod(Native(Path("home/data")).constData(), 0555), 0);
            }
            DialogCall how;
            how.open = c.dialog == Open;
            how.answer = c.answer;
            how.defaultExt = c.act == TypeName ? QStringLiteral("dat") : QString();
            how.replacing = c.dialog == PrintBrowser ? Replacing::AskedLater : Replacing::Asked;
            if (c.changed) {
                how.whileAsked = [](QFileDialog* dialog) {
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (name) name->setText(QStringLiteral("other.dat"));
                };
            }
            // The keys of the act's Return: where a question or box is to be answered by the keys, a new
            // press follows the held one.
            std::vector<Keyboard::Stroke> returns;
            std::vector<Keyboard::Stroke> again;
            switch (c.keys) {
                case Once:
                    returns = Keyboard::Click(Qt::Key_Return);
                    break;
                case AgainAtOnce:
                case AgainLater:
                    // The second press once the name is given (see below).
                    returns = Keyboard::Click(Qt::Key_Return);
                    again = Keyboard::Click(Qt::Key_Return, c.keys == AgainAtOnce ? 60 : 300);
                    break;
                case HeldMarked:
                case HeldUnmarked:
                    returns = Keyboard::Held(Qt::Key_Return,
                                             c.keys == HeldMarked ? Keyboard::Marked : Keyboard::Unmarked);
                    if (*c.askedAbout || c.closed)
                        for (const Keyboard::Stroke& s : Keyboard::Click(Qt::Key_Return, 2000))
                            returns.push_back(s);
                    break;
            }
            QStringList boxes;
            const QString chosen = ShowDialogAs(
                asTheUser, QStringLiteral("home/data"),
                [&](QFileDialog* dialog) {
                    dialog->setViewMode(c.view);
                    QListView* list = Choose(dialog, Path("home/data/old.dat"));
                    ASSERT_NE(list, nullptr);
                    QAbstractItemView* view = list;
                    if (c.view == QFileDialog::Detail)
                        view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                    ASSERT_NE(view, nullptr);
                    const QPoint onFile = view->visualRect(view->currentIndex()).center();
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    switch (c.act) {
                        case Rename: {
                            // The file clicked, as a user picks it before F2.
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                            keys.Play(Keyboard::Click(Qt::Key_F2));
                            QPointer<QLineEdit> editor =
                                qobject_cast<QLineEdit*>(QApplication::focusWidget());
                            ASSERT_NE(editor, nullptr);
                            ASSERT_TRUE(view->isAncestorOf(editor));
                            editor->selectAll();
                            QTest::keyClicks(editor, QStringLiteral("backup.dat"));
                            keys.Play(returns);
                            if (again.empty()) break;
                            // A press that came while the editor was still open would only give
                            // the name again: the user presses again once the name is given.
                            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); },
                                                        kHangLimitMs));
                            keys.Play(again);
                            break;
                        }
                        case DoubleClick:
                            // The events of a double-click: a click, then a second press that
                            // comes as the double-click, and its release.
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                            if (dialog->isVisible())
                                QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                            break;
                        case TypeName:
                            name->setFocus();
                            name->selectAll();
                            QTest::keyClicks(name, QString::fromLatin1(c.name));
                            keys.Play(returns);
                            break;
                        case OnFile:
                            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFile);
                            keys.Play(returns);
                            break;
                    }
                    if (!c.thenOldName) return;
                    ASSERT_TRUE(dialog->isVisible());
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, QStringLiteral("old.dat"));
                    keys.Play(Keyboard::Click(Qt::Key_Return));
                },
                &boxes, how);
            if (c.closed) {
                EXPECT_EQ(boxes, QStringList{WriteProtected("old.dat")});
            } else if (*c.askedAbout) {
                EXPECT_EQ(boxes, QStringList{replace.arg(c.askedAbout)});
            } else {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
            }
            const char* expected = c.thenOldName ? "old.dat" : c.chosen;
            EXPECT_EQ(chosen, *expected ? Path(QStringLiteral("home/data/") + expected) : QString());
            const QString kept =
                c.act == Rename && !c.closed ? QStringLiteral("backup.dat") : QStringLiteral("old.dat");
            EXPECT_EQ(Names("home/data"), QStringList{kept});
            EXPECT_EQ(Read("home/data/" + kept), "the user's data");
            ::chmod(Native(Path("home/data")).constData(), 0755);
        }
    }
}

// A quick Return (pressed and let go at once) whose press opens or answers a box: its release goes to a
// window the box blocks, or to the box that is gone, and no window sees it. The next Return is a fresh
// press all the same: it answers the question, or asks again, and after a name refused with a quick
// Return the dialog chooses at the first Save. A Return held on a question answers it once. As the
// superuser and as the user, where the system's own key events are seen (X11) and where they are not.
TEST_F(QtFileDialog, AFreshReturnActsWhereverTheLastReleaseWent) {
    constexpr auto ByKeys = QMessageBox::NoButton;
    const auto tapped = Keyboard::ReturnTapped;
    // The file clicked in the view, as a user picks it.
    const auto onFile = [](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::List);
        QListView* list = Choose(dialog, dialog->directory().filePath(QStringLiteral("old.dat")));
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->currentIndex()).center());
    };
    // The file given the name f.dat, which another file has, with F2 and a quick Return.
    const auto renamed = [&](QFileDialog* dialog) {
        onFile(dialog);
        keys.Play(Keyboard::Click(Qt::Key_F2));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(dialog->findChild<QListView*>(QStringLiteral("listView"))->isAncestorOf(editor));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("f.dat"));
        keys.Play(tapped({0}));
    };
    // The name new1 typed in the name box, once the dialog has the keys again.
    const auto named = [](QFileDialog* dialog) { TypeInNameBox(dialog, QStringLiteral("new1")); };
    const QString question = QStringLiteral("old.dat already exists.\nDo you want to replace it?");
    const struct {
        const char* what;
        std::function<void(QFileDialog*)> act;
        QMessageBox::StandardButton answer;  // ByKeys: Return answers the boxes; else clicked after the keys
        bool closed;                         // the user may not change names in the folder
        QStringList boxes;
        const char* chosen;  // "" where the dialog chose nothing
    } cases[] = {
        {"a quick Return on the file, a fresh one later answers the question",
         [&](QFileDialog* dialog) {
             onFile(dialog);
             keys.Play(tapped({0, 1000}));
         },
         ByKeys,
         false,
         {question},
         ""},
        {"a quick Return on the file, then Return held on the question",
         [&](QFileDialog* dialog) {
             onFile(dialog);
             std::vector<Keyboard::Stroke> strokes = tapped({0});
             for (const Keyboard::Stroke& s : Keyboard::Held(Qt::Key_Return, Keyboard::Unmarked, 8, 1000))
                 strokes.push_back(s);
             keys.Play(strokes);
         },
         ByKeys,
         false,
         {question},
         ""},
        {"a question answered with a quick Return, then a quick Return on the file asks again",
         [&](QFileDialog* dialog) {
             onFile(dialog);
             keys.Play(tapped({0, 1000, 2000, 3000}));
         },
         ByKeys,
         false,
         {question, question},
         ""},
        {"a question answered with the mouse, then the file clicked and a quick Return asks again",
         [&](QFileDialog* dialog) {
             onFile(dialog);
             keys.Play(tapped({0}));
             onFile(dialog);
             keys.Play(tapped({0}));
         },
         QMessageBox::No,
         false,
         {question, question},
         ""},
        {"a name refused with a quick Return, then Save clicked",
         [&](QFileDialog* dialog) {
             renamed(dialog);
             named(dialog);
             auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
             ASSERT_NE(buttons, nullptr);
             ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
             QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
         },
         QMessageBox::Ok, false, RefusedName(QStringLiteral("f.dat")), "new1"},
        {"a name refused with a quick Return, then a quick Return in the name box",
         [&](QFileDialog* dialog) {
             renamed(dialog);
             named(dialog);
             keys.Play(tapped({0}));
         },
         QMessageBox::Ok, false, RefusedName(QStringLiteral("f.dat")), "new1"},
        {"a name the user may not give there, refused with a quick Return, then a quick Return in the name "
         "box",
         [&](QFileDialog* dialog) {
             renamed(dialog);
             named(dialog);
             keys.Play(tapped({0}));
         },
         QMessageBox::Ok,
         true,
         {WriteProtected(QStringLiteral("old.dat"))},
         "new1"},
    };
    for (const auto& [asTheUser, systemKeys] : KeyRuns()) {
        keys.SystemKeysSeen(systemKeys);
        for (const auto& c : cases) {
            SCOPED_TRACE(KeyRunName(asTheUser, systemKeys) + c.what);
            ASSERT_NO_FATAL_FAILURE(FreshData({"old.dat", "f.dat"}));
            if (c.closed) {
                ASSERT_EQ(::chmod(Native(Path("home/data")).constData(), 0555), 0);
            }
            DialogCall how;
            how.answer = c.answer;
            how.afterKeys = true;
            QStringList boxes;
            const QString chosen = ShowDialogAs(asTheUser, QStringLiteral("home/data"), c.act, &boxes, how);
            EXPECT_EQ(boxes.join(u'|').toStdString(), c.boxes.join(u'|').toStdString());
            EXPECT_EQ(chosen, *c.chosen ? Path(QStringLiteral("home/data/") + c.chosen) : QString());
            EXPECT_EQ(Names("home/data"), (QStringList{"f.dat", "old.dat"}));
            ::chmod(Native(Path("home/data")).constData(), 0755);
        }
    }
}

// A name typed in the name box while its list of names is open, and a quick Return: the Return goes down
// in the list, which the box the Return opens hides, and its release goes to no window Qt hands keys to.
// The next Return is a fresh press all the same: a quick one a second later answers the save dialog's
// question, or the open dialog's "File not found", and after a box answered with the mouse, a name typed
// and one quick Return choose it. A Return held through the list asks once, and its repeats answer
// nothing. Where the system's own key events are seen, a release that Qt hands to no window lets the key
// go too, though the window it went down in stays. As the superuser and as the user, in English and in
// Chinese.
TEST_F(QtFileDialog, AFreshReturnActsAfterAReturnThroughTheNameBoxsList) {
    constexpr auto ByKeys = QMessageBox::NoButton;
    const auto tapped = Keyboard::ReturnTapped;
    std::vector<Keyboard::Stroke> held = Keyboard::Held(Qt::Key_Return, Keyboard::Unmarked);
    for (const Keyboard::Stroke& s : tapped({2000})) held.push_back(s);
    std::vector<Keyboard::Stroke> releaseLost = tapped({0});
    releaseLost.back().lost = true;
    enum Box { Replace, NotFound, NoBox };
    const struct {
        const char* what;
        bool open;         // the open dialog, not the save dialog
        const char* name;  // typed in the name box, its list open; where no box opens, put in the name box
                           // as the dialog offers a name, no list open
        std::vector<Keyboard::Stroke> strokes;
        QMessageBox::StandardButton answer;  // ByKeys: the keys answer the box; else clicked after the keys
        const char* then;                    // then typed in the name box ("" nothing), and a quick Return
        bool thenThroughList;                // its list open
        Box box;                             // the one box that opens, about `name`
        const char* chosen;                  // "" where the dialog chose nothing
        bool systemKeysOnly;                 // only where the system's keys are seen
    } cases[] = {
        {"Save As: a quick Return on the list, a fresh one a second later answers the question", false,
         "f.dat", tapped({0, 1000}), ByKeys, "", false, Replace, "", false},
        {"Save As: a quick Return on the list, the question answered with the mouse, then m00 and a quick "
         "Return",
         false, "f.dat", tapped({0}), QMessageBox::No, "m00", false, Replace, "m00.dat", false},
        {"Save As: Return held on the list asks once, a fresh one later answers the question", false, "f.dat",
         held, ByKeys, "", false, Replace, "", false},
        {"File > Open: a quick Return on the list, a fresh one a second later answers Qt's box", true, "va",
         tapped({0, 1000}), ByKeys, "", false, NotFound, "", false},
        {"File > Open: a quick Return on the list, Qt's box answered with the mouse, then valid.dat through "
         "the list and a quick Return",
         true, "va", tapped({0}), QMessageBox::Ok, "valid.dat", true, NotFound, "valid.dat", false},
        {"Save As: a folder's name and a quick Return whose release Qt hands to no window, then m00 and a "
         "quick Return there",
         false, "sub", releaseLost, ByKeys, "m00", false, NoBox, "sub/m00.dat", true},
    };
    // `text` typed in the name box; where `throughList`, its list of names opens meanwhile, and stays. A
    // user types once the dialog has read the folder's names, which it offers in the list.
    const auto type = [](QFileDialog* dialog, const QString& text, bool throughList) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        ASSERT_NE(model, nullptr);
        const QString folder = dialog->directory().absolutePath();
        const qsizetype names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) == names; }, kHangLimitMs));
        TypeInNameBox(dialog, text);
        if (!throughList) return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name->completer(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->completer()->popup()->isVisible(); }, kHangLimitMs));
        ASSERT_EQ(QApplication::activePopupWidget(), name->completer()->popup());
    };
    struct English {
        ~English() { UseQtTranslations(QLocale(QLocale::English)); }
    } english;
    for (const QLocale& language : {QLocale(QLocale::English), QLocale(QLocale::Chinese, QLocale::China)}) {
        ASSERT_TRUE(UseQtTranslations(language));
        const auto qtText = [](const char* text) { return QCoreApplication::translate("QFileDialog", text); };
        const QString replace = qtText("%1 already exists.\nDo you want to replace it?");
        const QString notFound =
            qtText("%1\nFile not found.\nPlease verify the correct file name was given.");
        for (const auto& [asTheUser, systemKeys] : KeyRuns()) {
            keys.SystemKeysSeen(systemKeys);
            for (const auto& c : cases) {
                if (c.systemKeysOnly && !systemKeys) continue;
                SCOPED_TRACE(language.name().toStdString() + ", " + KeyRunName(asTheUser, systemKeys) +
                             c.what);
                ASSERT_NO_FATAL_FAILURE(FreshData({"f.dat", "valid.dat"}));
                ASSERT_TRUE(QDir(Path("home/data")).mkdir("sub"));
                Own("home/data/sub");
                DialogCall how;
                how.open = c.open;
                how.defaultExt = QStringLiteral("dat");
                how.answer = c.answer;
                how.afterKeys = true;
                const QString name = QString::fromLatin1(c.name);
                QStringList boxes;
                const QString chosen = ShowDialogAs(
                    asTheUser, QStringLiteral("home/data"),
                    [&](QFileDialog* dialog) {
                        if (c.box == NoBox) {
                            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                            ASSERT_NE(box, nullptr);
                            dialog->activateWindow();
                            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kHangLimitMs));
                            box->setFocus();
                            box->setText(name);
                        } else {
                            ASSERT_NO_FATAL_FAILURE(type(dialog, name, true));
                        }
                        keys.Play(c.strokes);
                        if (!*c.then) return;
                        ASSERT_TRUE(dialog->isVisible());
                        ASSERT_NO_FATAL_FAILURE(type(dialog, QString::fromLatin1(c.then), c.thenThroughList));
                        keys.Play(tapped({0}));
                    },
                    &boxes, how);
                QStringList expected;
                if (c.box == Replace) expected << replace.arg(name);
                if (c.box == NotFound) expected << notFound.arg(name);
                EXPECT_EQ(boxes.join(u'|').toStdString(), expected.join(u'|').toStdString());
                EXPECT_EQ(chosen, *c.chosen ? Path(QStringLiteral("home/data/") + c.chosen) : QString());
                EXPECT_EQ(Names("home/data"), (QStringList{"f.dat", "sub", "valid.dat"}));
                EXPECT_EQ(Read("home/data/f.dat"), "the user's data");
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
        ShowDialogIn(QStringLiteral("home/data"), [&](QFileDialog* dialog) {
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
        // A thread of the dialog's that was ended may still be on its way out (on a busy machine): only
        // one that stays counts.
        const auto kept = [&] {
            QStringList threads;
            for (const auto& [thread, rights] : ThreadRights())
                if (rights != own) threads << thread + u' ' + QString::fromLatin1(rights);
            return threads;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return kept().isEmpty(); }, kHangLimitMs))
            << kept().join(u',').toStdString();
    }
}

}  // namespace
