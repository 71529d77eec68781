#include "platform/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "platform/FileHead.h"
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
        FolderRights rights;
        if (rights.MoveTo(QDir::tempPath())) {
            auto scratch = std::make_unique<QTemporaryDir>();
            if (scratch->isValid() && (!kept_ || Put(scratch->filePath(kFile), *kept_)))
                scratch_ = std::move(scratch);
        }
        PointQtSettingsAt(scratch_ ? scratch_->path() : QString::fromLatin1(kNowhere));
    }

    ~QtSettingsCopy() {
        PointQtSettingsAt(UserConfigFolder());
        std::optional<QByteArray> written;
        {
            FolderRights rights;
            if (scratch_ && rights.MoveTo(QDir::tempPath())) {
                QFile copy(scratch_->filePath(kFile));
                if (copy.open(QIODevice::ReadOnly)) written = copy.readAll();
                scratch_.reset();
            }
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
        FolderRights rights;
        if (!scratch_ || rights.MoveTo(QDir::tempPath())) body();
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

// While Qt's file dialog is open, the window thread works in the folder the dialog shows with the
// rights the program works with there, so that a folder the dialog makes (New Folder), or a file it
// renames or removes, in a user's folder is the user's doing; where those rights cannot be taken,
// the dialog makes, renames and removes nothing. Looked at before each event, which is where the
// dialog does any of it.
class DialogFolderRights : public QObject {
public:
    explicit DialogFolderRights(QFileDialog* dialog) : dialog_(dialog) {
        Follow();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DialogFolderRights() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        Follow();
        return false;
    }

private:
    void Follow() {
        if (!dialog_) return;
        const QString folder = dialog_->directory().absolutePath();
        if (folder == folder_) return;
        folder_ = folder;
        if (!rights_.MoveTo(folder)) dialog_->setOption(QFileDialog::ReadOnly, true);
    }

    QPointer<QFileDialog> dialog_;
    QString folder_;
    FolderRights rights_;
};

// The path the user chose, as typed.
QString Ask(const FileDialogCall& call, QWidget* parent) {
    if (Responder()) return Responder()(call);
    const QtSettingsCopy settings;
    QPointer<QFileDialog> dialog;
    settings.Run([&] { dialog = NewFileDialog(call, parent); });
    QString chosen;
    {
        DialogFolderRights rights(dialog);
        if (dialog->exec() == QDialog::Accepted && dialog) chosen = dialog->selectedFiles().value(0);
    }
    if (dialog) settings.Run([&] { delete dialog; });
    return chosen;
}
}  // namespace

QFileDialog* NewFileDialog(const FileDialogCall& call, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, call.title, call.fileName, QtFileFilter(call.filter));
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
