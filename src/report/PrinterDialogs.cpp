#include "report/PrinterDialogs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMetaObject>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <memory>

#include "platform/FileDialogs.h"
#include "platform/FileHead.h"
#include "platform/MsgBox.h"

namespace {
PrinterDialogResponder& Responder() {
    static PrinterDialogResponder responder;
    return responder;
}

// Qt's print dialog, but for the file it prints to, whose name is met by the file layer's rules
// alone (platform/FileHead.h). Qt's own Print button tests the name before the dialog closes: it
// opens it to append (a FIFO there keeps the program waiting for a reader, a link there has the file
// it points to made, by the superuser anywhere) and removes it again where nothing stood. Here that
// test never runs: Qt's test of the dialog's fields passes over the name while it cannot be typed,
// and the print run meets the name as it writes the file (what is no regular file there fails the
// print). The question Qt asks before a file is printed over is asked where a regular file stands at
// the name, through the program's message box; No keeps the dialog open as Qt's did. The "..."
// button of the name is the program's save dialog, which keeps Qt's settings file by the program's
// rules (platform/FileDialogs.h), in place of a file dialog of Qt's own.
//
// The parts are Qt's, found by their names, and so is the slot of its Print button: a Qt whose dialog
// has other ones gets the dialog without the choice of a file (see CanPrintToFile).
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent)
        : QPrintDialog(printer, parent),
          printers_(findChild<QComboBox*>(QStringLiteral("printers"))),
          fileName_(findChild<QLineEdit*>(QStringLiteral("filename"))),
          browser_(findChild<QToolButton*>(QStringLiteral("fileBrowser"))) {
        auto* buttons = findChild<QDialogButtonBox*>();
        if (!printers_ || !fileName_ || !browser_ || !buttons ||
            metaObject()->indexOfMethod(QByteArray(kCheckFields) + "()") < 0)
            return;
        // Print, as Qt's button runs it, and the file's "...".
        if (!QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr)) return;
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { Print(); });
        QObject::disconnect(browser_, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(browser_, &QAbstractButton::clicked, this, [this] { Browse(); });
        canPrintToFile_ = true;
    }

    // The parts of the file's choice and of Print were found, and are the program's.
    bool CanPrintToFile() const { return canPrintToFile_; }

private:
    // The slot of Qt's Print button: its test of the fields, which accepts the dialog when they pass.
    static constexpr char kCheckFields[] = "_q_checkFields";

    void Print() {
        // The name can be typed while the file is the printer.
        const bool toFile = fileName_->isEnabled();
        if (toFile) {
            const QString typed = fileName_->text();
            // The name as the dialog gives it to the printer: a relative one is taken below the home
            // folder.
            const QString path = QDir::isRelativePath(typed) ? QDir::homePath() + u'/' + typed : typed;
            FileReadStatus status = FileReadStatus::Failed;
            struct stat opened {};
            const int fd = OpenRegularFile(path, status, opened);
            if (fd >= 0) {
                ::close(fd);
                const QString question = QCoreApplication::translate(
                    "QPrintDialog", "%1 already exists.\nDo you want to overwrite it?");
                const int answer =
                    MsgBox(question.arg(typed), vbYesNo | vbQuestion | vbDefaultButton2, windowTitle());
                if (answer != vbYes) return;
            }
            fileName_->setEnabled(false);
        }
        QMetaObject::invokeMethod(this, kCheckFields, Qt::DirectConnection);
        if (toFile) fileName_->setEnabled(true);
    }

    // The browser asks nothing of a file that exists: Print asks, once.
    void Browse() {
        const QString chosen =
            ShowSaveFileDialog(this, QString(), fileName_->text(),
                               QCoreApplication::translate("QPrintDialog", "Print To File ..."), QString(),
                               Replacing::AskedLater);
        if (chosen.isEmpty()) return;
        fileName_->setText(chosen);
        printers_->setCurrentIndex(printers_->count() - 1);  // the file, Qt's last entry
    }

    QComboBox* printers_;
    QLineEdit* fileName_;
    QToolButton* browser_;
    bool canPrintToFile_ = false;
};
}  // namespace

void SetPrinterDialogResponder(PrinterDialogResponder responder) { Responder() = std::move(responder); }

QDialog* NewPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent) {
    if (kind == PrinterDialogKind::PageSetup) return new QPageSetupDialog(&printer, parent);
    auto* dialog = new PrintDialog(&printer, parent);
    // The report always prints whole: there is no page range to choose.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (dialog->CanPrintToFile()) options |= QAbstractPrintDialog::PrintToFile;
    if (kind == PrinterDialogKind::Print) options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog->setOptions(options);
    return dialog;
}

bool ShowPrinterDialog(QPrinter& printer, PrinterDialogKind kind, QWidget* parent) {
    if (Responder()) return Responder()(printer, kind);
    const std::unique_ptr<QDialog> dialog(NewPrinterDialog(printer, kind, parent));
    return dialog->exec() == QDialog::Accepted;
}
