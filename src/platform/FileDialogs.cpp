#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include "platform/FileHead.h"
#include "platform/UserSettings.h"

namespace {
FileDialogResponder& Responder() {
    static FileDialogResponder responder;
    return responder;
}

// The path the user chose, as typed.
QString Ask(const FileDialogCall& call, QWidget* parent) {
    if (Responder()) return Responder()(call);
    // Qt's file dialog reads where it was from its own settings file in the user's configuration
    // folder when it is made, and keeps it there when it goes: both with the rights the program works
    // with there, so that a run with sudo leaves that file the user's and neither reads nor writes a
    // file the user could not through a link of the user's.
    const QString qtSettings = UserConfigFolder() + QStringLiteral("/QtProject.conf");
    QPointer<QFileDialog> dialog;
    RunWithRightsAt(qtSettings, [&] { dialog = NewFileDialog(call, parent); });
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && dialog) chosen = dialog->selectedFiles().value(0);
    if (dialog) RunWithRightsAt(qtSettings, [&] { delete dialog; });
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
