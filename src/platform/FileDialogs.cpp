#include "platform/FileDialogs.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QListView>
#include <QMetaProperty>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FileHead.h"
#include "platform/MsgBox.h"
#include "platform/PathWalk.h"
#include "platform/UserSettings.h"

namespace {
FileDialogResponder& Responder() {
    static FileDialogResponder responder;
    return responder;
}

// Where Qt's settings are never read nor written: nothing can be made below a device.
constexpr char kNowhere[] = "/dev/null/Travune";

// Points the settings Qt keeps for itself (QSettings of the user's scope) at the folder `path`.
void PointQtSettingsAt(const QString& path) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

// Qt's file dialog keeps where it was in its own settings file in the user's configuration folder
// (QtProject.conf), which it reads when it is made and writes when it goes. That file is one of the
// user's files and meets the file layer's rules alone: the dialog gets a copy of it in a private
// folder of the program's, and what it wrote there is put back through the file layer, with the
// rights the program works with in the configuration folder: never where those rights cannot be
// taken, never through a link further than the user could go, never into something that is no
// regular file, and never over a change another program made meanwhile. A file that could not be
// read is neither shown to the dialog nor written.
class QtSettingsCopy {
public:
    QtSettingsCopy() : file_(UserConfigFolder() + QStringLiteral("/QtProject.conf")) {
        const FileContents kept = ReadRegularFile(file_);
        readable_ = kept.status == FileReadStatus::Read || kept.status == FileReadStatus::Missing;
        if (kept.status == FileReadStatus::Read) kept_ = kept.bytes;
        // The copy's folder is made, read and removed with the rights the program works with in the
        // temporary folder, so that one in a user's folder is the user's to change.
        RunWithRightsIn(QDir::tempPath(), [this] {
            auto scratch = std::make_unique<QTemporaryDir>();
            if (scratch->isValid() && (!kept_ || Put(scratch->filePath(kFile), *kept_)))
                scratch_ = std::move(scratch);
        });
        PointQtSettingsAt(scratch_ ? scratch_->path() : QString::fromLatin1(kNowhere));
    }

    ~QtSettingsCopy() {
        PointQtSettingsAt(UserConfigFolder());
        std::optional<QByteArray> written;
        if (scratch_) {
            RunWithRightsIn(QDir::tempPath(), [&] {
                QFile copy(scratch_->filePath(kFile));
                if (copy.open(QIODevice::ReadOnly)) written = copy.readAll();
                scratch_.reset();
            });
        }
        // A copy that cannot be removed with those rights is left: never removed with others.
        if (scratch_) scratch_->setAutoRemove(false);
        if (!readable_ || !written || written == kept_) return;
        const FileContents now = ReadRegularFile(file_);
        const bool unchanged = kept_ ? now.status == FileReadStatus::Read && now.bytes == *kept_
                                     : now.status == FileReadStatus::Missing;
        if (unchanged && MakeFolders(UserConfigFolder())) ReplaceFile(file_, *written);
    }

    QtSettingsCopy(const QtSettingsCopy&) = delete;
    QtSettingsCopy& operator=(const QtSettingsCopy&) = delete;

    // Runs `body`, in which Qt reads or writes its settings (a file dialog made or deleted), with the
    // rights of the copy's folder.
    void Run(const std::function<void()>& body) const {
        if (scratch_ && RunWithRightsIn(QDir::tempPath(), body)) return;
        // Where the copy's folder can no longer be worked in, Qt keeps no settings this time.
        if (scratch_) PointQtSettingsAt(QString::fromLatin1(kNowhere));
        body();
        if (scratch_) PointQtSettingsAt(scratch_->path());
    }

private:
    static constexpr char kFile[] = "QtProject.conf";

    static bool Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size() &&
               f.flush();
    }

    QString file_;
    std::optional<QByteArray> kept_;  // what the user's file held; nothing where there was none
    bool readable_ = false;           // it was read, or there was none
    std::unique_ptr<QTemporaryDir> scratch_;
};

QString DialogText(const char* text) { return QCoreApplication::translate("QFileDialog", text); }

// Qt's question before a write-protected file is removed.
QString WriteProtectedQuestion(const QString& name) {
    return DialogText("'%1' is write protected.\nDo you want to delete it anyway?").arg(name);
}

// Why a name could not be made, given or removed where the folder's owner may not change names: the
// first line of Qt's question about a write-protected file, naming `name`.
void SayWriteProtected(const QString& name, const QString& title) {
    MsgBox(WriteProtectedQuestion(name).section(u'\n', 0, 0), vbOKOnly | vbExclamation, title);
}

// A new name typed over a file's in a view of Qt's file dialog, which Qt's model then gives the file
// by its path: given with the rights the program works with in the file's folder, or not at all
// (see DialogActs). A name the file could not be given is met with one message: why, where the owner of
// the folder may not change names there, and otherwise the one Qt's model gave for it.
class NamingInFolder : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QByteArray property = editor->metaObject()->userProperty().name();
        if (property.isEmpty()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const QVariant name = editor->property(property.constData());
        const QString folder = index.parent().data(QFileSystemModel::FilePathRole).toString();
        const QString old = index.data(Qt::EditRole).toString();
        bool named = false;
        RunWithRightsIn(folder, [&] { named = model->setData(index, name, Qt::EditRole); });
        const QString text = name.toString();
        if (named || text.isEmpty() || text == old) return;
        if (!MayChangeNamesIn(folder)) {
            SayWriteProtected(old, editor->window()->windowTitle());
            return;
        }
        const auto tr = [](const char* s) { return QCoreApplication::translate("QFileSystemModel", s); };
        MsgBox(tr("<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or "
                  "no punctuation marks.")
                   .arg(text.toHtmlEscaped()),
               vbOKOnly | vbInformation, tr("Invalid filename"));
    }
};

// Qt's file dialog makes a folder (New Folder), renames and removes files itself, by their names and
// with the rights of the thread it runs on. Here each of these acts is done with the rights the
// program works with in the folder it acts in, taken for that act alone, and not at all where the
// walk to that folder is refused (another user's link in a shared sticky folder) or those rights
// cannot be taken: what the superuser's dialog does in a user's folder is the user's doing, and no
// thread Qt starts while the dialog is open inherits a user's rights. A removal is the file layer's
// (RemoveTree): a user's folder goes with the user's rights all the way down, and a link put in a
// folder's place while it goes is removed as a link, never followed. Files are not moved by
// dragging them onto a folder. The questions before a removal are Qt's own, in its words.
//
// Whatever folder the dialog shows, however it came there, New Folder (on the tool bar and in the menu)
// is enabled only where the owner of that folder may make a name there, as in the owner's own dialog;
// where that owner may not remove a name, Delete asks Qt's question about a write-protected file first.
// A New Folder, a new name or a removal that fails says so, and why where the owner's rights are why.
//
// The parts are Qt's, found by their names, and so is the slot of its New Folder: a Qt whose dialog
// has other ones makes, renames and removes nothing when the program runs as the superuser.
class DialogActs : public QObject {
public:
    explicit DialogActs(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        if (!TakeOver() && ::geteuid() == 0) dialog->setOption(QFileDialog::ReadOnly, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt enables the button by what the program may do in the folder.
        if (watched == newFolderButton_ && event->type() == QEvent::EnabledChange)
            KeepToOwner(newFolderButton_);
        return false;
    }

private:
    // The slot of Qt's New Folder button and menu item.
    static constexpr char kCreateDirectory[] = "_q_createDirectory";

    // The owner of the folder shown may make and remove names there.
    bool OwnerMayChangeNames() const { return MayChangeNamesIn(dialog_->directory().absolutePath()); }

    // Something the dialog offers (a button, a menu item), disabled where it is enabled but the owner
    // of the folder shown may not change names there.
    template <typename Offer>
    void KeepToOwner(Offer* offer) {
        if (offer->isEnabled() && !OwnerMayChangeNames()) offer->setEnabled(false);
    }

    bool TakeOver() {
        list_ = dialog_->findChild<QListView*>(QStringLiteral("listView"));
        auto* tree = dialog_->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* newFolderButton = dialog_->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        auto* newFolderItem = dialog_->findChild<QAction*>(QStringLiteral("qt_new_folder_action"));
        auto* deleteItem = dialog_->findChild<QAction*>(QStringLiteral("qt_delete_action"));
        model_ = list_ ? qobject_cast<QFileSystemModel*>(list_->model()) : nullptr;
        if (!tree || !newFolderButton || !newFolderItem || !deleteItem || !model_ ||
            dialog_->metaObject()->indexOfMethod(QByteArray(kCreateDirectory) + "()") < 0)
            return false;
        const std::vector<QAbstractItemView*> views{list_, tree};
        // The Delete key of each view.
        std::vector<QShortcut*> deleteKeys;
        for (QAbstractItemView* view : views)
            for (QShortcut* key : view->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
                if (key->keys() == QKeySequence::keyBindings(QKeySequence::Delete)) deleteKeys.push_back(key);
        if (deleteKeys.size() != 2) return false;

        bool taken = QObject::disconnect(newFolderButton, &QAbstractButton::clicked, dialog_, nullptr);
        taken = QObject::disconnect(newFolderItem, &QAction::triggered, dialog_, nullptr) && taken;
        taken = QObject::disconnect(deleteItem, &QAction::triggered, dialog_, nullptr) && taken;
        for (QShortcut* key : deleteKeys)
            taken = QObject::disconnect(key, &QShortcut::activated, dialog_, nullptr) && taken;
        QObject::connect(newFolderButton, &QAbstractButton::clicked, this, [this] { NewFolder(); });
        QObject::connect(newFolderItem, &QAction::triggered, this, [this] { NewFolder(); });
        QObject::connect(deleteItem, &QAction::triggered, this, [this] { Delete(); });
        for (QShortcut* key : deleteKeys)
            QObject::connect(key, &QShortcut::activated, this, [this] { Delete(); });
        // A view's editor is known to its own delegate alone.
        for (QAbstractItemView* view : views) {
            view->setItemDelegate(new NamingInFolder(view));
            view->setDragDropMode(QAbstractItemView::DragOnly);
        }
        // Qt enables the button by what the program may do in a folder each time it shows one; where it
        // is enabled already, it says nothing of it. Before Qt does, in a folder whose owner may not
        // change names, it is disabled: Qt's enabling it again is then seen (see eventFilter).
        newFolderButton_ = newFolderButton;
        newFolderButton_->installEventFilter(this);
        KeepToOwner(newFolderButton_);
        QObject::connect(model_, &QFileSystemModel::rootPathChanged, this, [this](const QString& folder) {
            if (!MayChangeNamesIn(folder)) newFolderButton_->setEnabled(false);
        });
        // The menu's items, enabled by what the program may do in the folder (New Folder as the button
        // is) when the menu opens, are disabled where its owner may not change names there.
        for (QAction* item :
             {dialog_->findChild<QAction*>(QStringLiteral("qt_rename_action")), deleteItem, newFolderItem}) {
            if (item) QObject::connect(item, &QAction::changed, this, [this, item] { KeepToOwner(item); });
        }
        return taken;
    }

    // Qt's New Folder, made with the rights of the owner of the folder shown; where nothing was made
    // because that owner may not make names there (the rights changed since the folder was shown), it
    // says so and goes off.
    void NewFolder() {
        const QString folder = dialog_->directory().absolutePath();
        const QModelIndex root = model_->index(folder);
        const int before = model_->rowCount(root);
        if (MayChangeNamesIn(folder)) {
            RunWithRightsIn(folder, [this] {
                QMetaObject::invokeMethod(dialog_, kCreateDirectory, Qt::DirectConnection);
            });
            if (model_->rowCount(root) > before || MayChangeNamesIn(folder)) return;
        }
        newFolderButton_->setEnabled(false);
        const QString name = QDir(folder).dirName();
        SayWriteProtected(name.isEmpty() ? folder : name, dialog_->windowTitle());
    }

    // The items chosen in the view, each removed once the user said so, as Qt's own Delete asks.
    void Delete() {
        if (model_->isReadOnly()) return;
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            QPersistentModelIndex index = rows.at(i);
            if (index == list_->rootIndex()) continue;
            index = index.sibling(index.row(), 0);
            if (!index.isValid()) continue;
            const QString name = index.data(QFileSystemModel::FileNameRole).toString();
            const QString path = index.data(QFileSystemModel::FilePathRole).toString();
            const QString folder = index.parent().data(QFileSystemModel::FilePathRole).toString();
            const QFile::Permissions permissions(
                index.parent().data(QFileSystemModel::FilePermissions).toInt());
            const int question = vbYesNo | vbExclamation | vbDefaultButton2;
            if ((!(permissions & QFile::WriteUser) || !MayChangeNamesIn(folder)) &&
                MsgBox(WriteProtectedQuestion(name), question, DialogText("Delete")) != vbYes)
                return;
            if (MsgBox(DialogText("Are you sure you want to delete '%1'?").arg(name), question,
                       DialogText("Delete")) != vbYes)
                return;
            // The questions let the view change meanwhile.
            if (!index.isValid()) return;
            const bool isFolder = model_->isDir(index) && !model_->fileInfo(index).isSymLink();
            bool removed = false;
            RunWithRightsIn(folder, [&] { removed = RemoveTree(path); });
            if (removed) continue;
            // Qt says nothing of a file it could not remove: here it is the question's first line.
            if (isFolder)
                MsgBox(DialogText("Could not delete directory."), vbOKOnly | vbExclamation,
                       dialog_->windowTitle());
            else
                SayWriteProtected(name, dialog_->windowTitle());
        }
    }

    QFileDialog* dialog_;
    QListView* list_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QToolButton* newFolderButton_ = nullptr;
};

// The Return key (and the keypad's Enter) as the keyboard gives it to the program's windows while a file
// dialog is open. A key held down repeats: the system sends a release and a new press at one and the
// same time, and Qt does not always mark that press as a repeat (where it handles the release before
// the press has come in, as on a busy machine). Here a press of a key that is still down, or that comes
// at the very time the key was let go, is a repeat too. A repeat reaches no window: it neither chooses
// a file nor answers a question, wherever the focus is. A press that comes while a view's name editor
// has the focus gives the name and does nothing more: while it is held, the dialog chooses nothing.
//
// Only a key held now repeats: a press after the key was let go always acts, wherever its press and its
// release went. Qt hands no key to a window that a modal one blocks, to one that is hidden (the name
// box's list of names, which a box opened by the Return pressed in it hides) or to one that is gone: the
// release of a quick tap whose press opened or closed a window is often never handed on. So the key's
// state is taken from what the system sent to any of the program's windows before Qt handed it on or
// dropped it, where the system's own key events are seen (X11's, through xcb): a key is down from its
// press to its release there, and a press while it is down, or at the very time of its release, repeats.
// Where they are not seen (another platform, or a key event the system did not send), the key counts
// as let go once the window it went down in is blocked, hidden or gone; a repeat still comes with a
// release at its own time, to the window that has the keys then, and is known by that.
class ReturnKey : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ReturnKey(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        qApp->installEventFilter(this);
        // Only xcb hands its events to the filter as "xcb_generic_event_t": on other platforms nothing
        // comes. The filter goes with the dialog.
        qApp->installNativeEventFilter(this);
    }

    // The Return that gave a name in a view's editor is held down.
    bool NamingHeld() const { return naming_ && Held(pressed_.key); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t" || !message) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event another program sent: a key all the same.
        const int kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        SystemKey& state = system_[key->detail];
        if (kind == XCB_KEY_RELEASE) {
            state.down = false;
            state.released = true;
            state.releasedAt = key->time;
            return false;
        }
        const bool repeat = state.down || (state.released && state.releasedAt == key->time);
        state.down = true;
        systemPresses_.push_back({key->detail, key->time, repeat});
        // Presses Qt never handed on (to a blocked window, say) are not kept long.
        if (systemPresses_.size() > kPressesKept) systemPresses_.erase(systemPresses_.begin());
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the window the key went down in is hidden, the key counts as let go, though the window is
        // shown again later.
        if (pressed_.window && !pressed_.window->isVisible()) pressed_.window = nullptr;
        // Where the program lost the keyboard, the key's release goes elsewhere.
        if (event->type() == QEvent::ApplicationStateChange &&
            static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
            pressed_ = {};
            for (SystemKey& state : system_) state.down = false;
        }
        if (event->type() == QEvent::WindowBlocked && watched == pressed_.window) pressed_.window = nullptr;
        // A key is seen once, as it comes to a window, before it goes to the window's focus.
        if (!watched->isWindowType() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (event->type() == QEvent::KeyRelease) {
            if (pressed_.key == key->key()) pressed_.key = 0;
            released_ = key->key();
            releasedAt_ = key->timestamp();
            return false;
        }
        const std::optional<SystemPress> system = SystemPressOf(*key);
        bool repeat = key->isAutoRepeat();
        if (system)
            repeat = repeat || system->repeat;
        else
            repeat = repeat || Held(key->key()) ||
                     (released_ == key->key() && releasedAt_ != 0 && key->timestamp() == releasedAt_);
        pressed_ = {key->key(), static_cast<QWindow*>(watched),
                    system ? std::optional(system->code) : std::nullopt};
        if (repeat) return true;
        naming_ = InNameEditor(QApplication::focusWidget());
        return false;
    }

private:
    // A press as the system sent it: its key code, its time, and whether the key was down then or let
    // go at that very time.
    struct SystemPress {
        xcb_keycode_t code;
        xcb_timestamp_t time;
        bool repeat;
    };
    struct SystemKey {
        bool down = false;
        bool released = false;  // let go at least once, last at releasedAt
        xcb_timestamp_t releasedAt = 0;
    };
    static constexpr std::size_t kPressesKept = 64;

    // The system's press that Qt made `key` of (its key code and time), if the system's keys are seen.
    // It and the presses before it are taken.
    std::optional<SystemPress> SystemPressOf(const QKeyEvent& key) {
        for (auto p = systemPresses_.rbegin(); p != systemPresses_.rend(); ++p) {
            if (p->code != key.nativeScanCode() || p->time != static_cast<xcb_timestamp_t>(key.timestamp()))
                continue;
            const SystemPress press = *p;
            systemPresses_.erase(systemPresses_.begin(), p.base());
            return press;
        }
        return std::nullopt;
    }

    // The key (Return or Enter) is down: as the system says where its press came from the system's keys,
    // otherwise while its release can still be seen.
    bool Held(int key) const {
        if (key == 0 || pressed_.key != key) return false;
        if (pressed_.code) return system_[*pressed_.code].down;
        return pressed_.window && pressed_.window->isVisible();
    }

    // The widget is an editor of one of the dialog's views (where a name is typed over a file's).
    bool InNameEditor(const QWidget* focus) const {
        if (!focus) return false;
        for (const QAbstractItemView* view : dialog_->findChildren<QAbstractItemView*>())
            if (focus != view && view->isAncestorOf(focus)) return true;
        return false;
    }

    QFileDialog* dialog_;
    // The last press of the key that Qt handed on, until its release comes: the key (Qt::Key_Return or
    // Qt::Key_Enter, 0 once let go), the window it went down in (none once that is blocked, hidden or
    // gone) and the system's key code where the system's press was seen.
    struct Pressed {
        int key = 0;
        QPointer<QWindow> window;
        std::optional<xcb_keycode_t> code;
    } pressed_;
    int released_ = 0;  // the key last let go, and when
    quint64 releasedAt_ = 0;
    bool naming_ = false;  // the last press gave a name in a view's editor
    // The system's keys, by key code, and its presses that Qt has not handed on yet.
    std::array<SystemKey, 256> system_{};
    std::vector<SystemPress> systemPresses_;
};

// Qt's file dialog, whose save dialog asks before it chooses a file that exists: the one the name
// chosen gives once the default extension is added. The question is Qt's own, in its words, with No as
// the answer given; the dialog then goes on as Qt's does (a folder's name opens the folder). Yes chooses
// the file asked about and no other: where the choice changed while the question was open, nothing is
// chosen. The Return that gave a file a new name in a view chooses nothing (see ReturnKey).
class FileDialog : public QFileDialog {
public:
    FileDialog(const FileDialogCall& call, QWidget* parent)
        : QFileDialog(parent, call.title, call.fileName, QtFileFilter(call.filter)),
          defaultExt_(call.defaultExt),
          asks_(call.save && call.replacing == Replacing::Asked),
          returnKey_(new ReturnKey(this)) {}

    // The path chosen, as typed (the default extension not added): "" until the dialog chose one.
    QString Chosen() const { return chosen_; }

    void accept() override {
        if (returnKey_->NamingHeld()) return;
        const QString chosen = selectedFiles().value(0);
        if (asks_ && !MayReplace(chosen)) return;
        if (selectedFiles().value(0) != chosen) return;
        QFileDialog::accept();
        if (result() == QDialog::Accepted) chosen_ = chosen;
    }

private:
    bool MayReplace(const QString& chosen) {
        if (chosen.isEmpty() || QFileInfo(chosen).isDir()) return true;
        const QFileInfo file(WithDefaultExtension(chosen, defaultExt_));
        if (!file.exists() || file.isDir()) return true;
        return MsgBox(DialogText("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                      vbYesNo | vbExclamation | vbDefaultButton2, windowTitle()) == vbYes;
    }

    QString defaultExt_;
    bool asks_;
    ReturnKey* returnKey_;
    QString chosen_;
};

// The path the user chose, as typed.
QString Ask(const FileDialogCall& call, QWidget* parent) {
    if (Responder()) return Responder()(call);
    const QtSettingsCopy settings;
    QPointer<FileDialog> dialog;
    settings.Run([&] { dialog = static_cast<FileDialog*>(NewFileDialog(call, parent)); });
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && dialog) chosen = dialog->Chosen();
    if (dialog) settings.Run([&] { delete dialog; });
    return chosen;
}
}  // namespace

QFileDialog* NewFileDialog(const FileDialogCall& call, QWidget* parent) {
    QFileDialog* dialog = new FileDialog(call, parent);
    // The system's own dialog (GTK's, on such a desktop) would make, rename and remove files, and keep
    // its settings, with the program's rights wherever it is: Qt's is used, whose acts are the
    // program's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    new DialogActs(dialog);
    if (call.save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // The program's question (FileDialog) stands for Qt's, which knows no default extension.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

QString QtFileFilter(const QString& classicFilter) {
    if (classicFilter.isEmpty()) return QString();
    const QStringList parts = classicFilter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        const QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed().replace(u';', u' ') : QString();
        if (pattern.isEmpty()) {
            if (!desc.isEmpty()) out << desc;
            continue;
        }
        // Qt takes the patterns from the last parentheses of each entry: make sure they are there.
        if (desc.endsWith(u'(' + pattern + u')'))
            out << desc;
        else
            out << desc + QStringLiteral(" (") + pattern + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString& path, const QString& ext) {
    if (path.isEmpty() || ext.isEmpty() || path.endsWith(u'.' + ext, Qt::CaseInsensitive)) return path;
    return path.endsWith(u'.') ? path + ext : path + u'.' + ext;
}

QString ShowOpenFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                           const QString& title) {
    return Ask(FileDialogCall{false, title, filter, fileName, QString(), Replacing::Asked}, parent);
}

QString ShowSaveFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                           const QString& title, const QString& defaultExt, Replacing replacing) {
    return WithDefaultExtension(
        Ask(FileDialogCall{true, title, filter, fileName, defaultExt, replacing}, parent), defaultExt);
}

void SetFileDialogResponder(FileDialogResponder responder) { Responder() = std::move(responder); }
