#include "platform/FileDialogs.h"

#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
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

// A new name typed over a file's in a view of Qt's file dialog, which Qt's model then gives the file
// by its path: given with the rights the program works with in the file's folder, or not at all
// (see DialogActs).
class NamingInFolder : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        RunWithRightsIn(index.parent().data(QFileSystemModel::FilePathRole).toString(),
                        [&] { QStyledItemDelegate::setModelData(editor, model, index); });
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
// The parts are Qt's, found by their names, and so is the slot of its New Folder: a Qt whose dialog
// has other ones makes, renames and removes nothing when the program runs as the superuser.
class DialogActs : public QObject {
public:
    explicit DialogActs(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        if (!TakeOver() && ::geteuid() == 0) dialog->setOption(QFileDialog::ReadOnly, true);
    }

private:
    // The slot of Qt's New Folder button and menu item.
    static constexpr char kCreateDirectory[] = "_q_createDirectory";

    static QString Tr(const char* text) { return QCoreApplication::translate("QFileDialog", text); }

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
        return taken;
    }

    void NewFolder() {
        RunWithRightsIn(dialog_->directory().absolutePath(), [this] {
            QMetaObject::invokeMethod(dialog_, kCreateDirectory, Qt::DirectConnection);
        });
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
            if (!(permissions & QFile::WriteUser) &&
                MsgBox(Tr("'%1' is write protected.\nDo you want to delete it anyway?").arg(name), question,
                       Tr("Delete")) != vbYes)
                return;
            if (MsgBox(Tr("Are you sure you want to delete '%1'?").arg(name), question, Tr("Delete")) !=
                vbYes)
                return;
            // The questions let the view change meanwhile.
            if (!index.isValid()) return;
            const bool isFolder = model_->isDir(index) && !model_->fileInfo(index).isSymLink();
            bool removed = false;
            RunWithRightsIn(folder, [&] { removed = RemoveTree(path); });
            if (!removed && isFolder)
                MsgBox(Tr("Could not delete directory."), vbOKOnly | vbExclamation, dialog_->windowTitle());
        }
    }

    QFileDialog* dialog_;
    QListView* list_ = nullptr;
    QFileSystemModel* model_ = nullptr;
};

// The path the user chose, as typed.
QString Ask(const FileDialogCall& call, QWidget* parent) {
    if (Responder()) return Responder()(call);
    const QtSettingsCopy settings;
    QPointer<QFileDialog> dialog;
    settings.Run([&] { dialog = NewFileDialog(call, parent); });
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && dialog) chosen = dialog->selectedFiles().value(0);
    if (dialog) settings.Run([&] { delete dialog; });
    return chosen;
}
}  // namespace

QFileDialog* NewFileDialog(const FileDialogCall& call, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, call.title, call.fileName, QtFileFilter(call.filter));
    // The system's own dialog (GTK's, on such a desktop) would make, rename and remove files, and keep
    // its settings, with the program's rights wherever it is: Qt's is used, whose acts are the
    // program's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    new DialogActs(dialog);
    if (call.save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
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
    return Ask(FileDialogCall{false, title, filter, fileName, QString()}, parent);
}

QString ShowSaveFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                           const QString& title, const QString& defaultExt) {
    return WithDefaultExtension(Ask(FileDialogCall{true, title, filter, fileName, defaultExt}, parent),
                                defaultExt);
}

void SetFileDialogResponder(FileDialogResponder responder) { Responder() = std::move(responder); }
