#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {
FileDialogResponder& Responder() {
    static FileDialogResponder responder;
    return responder;
}

QString Show(bool save, QWidget* parent, const QString& filter, const QString& fileName,
             const QString& title) {
    const FileDialogCall call{save, title, filter, fileName};
    if (Responder()) return Responder()(call);
    const QString qtFilter = QtFileFilter(filter);
    if (save)
        return QFileDialog::getSaveFileName(parent, title, fileName, qtFilter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(parent, title, fileName, qtFilter);
}
}  // namespace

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

QString ShowOpenFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                           const QString& title) {
    return Show(false, parent, filter, fileName, title);
}

QString ShowSaveFileDialog(QWidget* parent, const QString& filter, const QString& fileName,
                           const QString& title) {
    return Show(true, parent, filter, fileName, title);
}

void SetFileDialogResponder(FileDialogResponder responder) { Responder() = std::move(responder); }
