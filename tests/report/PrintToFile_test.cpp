// The PDF file a print makes is one file of the file layer: written whole or not at all, also on a
// full disk, and its name met by the layer's rules alone. Qt's print dialog, driven as a user drives
// it, never opens the name itself: a FIFO, a device or a folder there fails the print with its
// message, a link leads the report only where the layer lets it, a file there is printed over when
// the user says so, and the dialog's file browser is the program's own save dialog.

#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <optional>
#include <vector>

#include "ReportFixture.h"
#include "common/DiskRoom.h"
#include "common/FifoInPlace.h"
#include "common/ModalDriver.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileDialogs.h"
#include "platform/FileHead.h"

namespace {

class PrintToFile : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        PrintItemFlags.fill(0);
        for (const int item : kShownPrintItems) PrintItemFlags[static_cast<std::size_t>(item)] = 1;
    }
    // Prints the whole report into the PDF file, as the printer dialog chose it.
    bool PrintWithResponder() {
        SetPrinterDialogResponder([this](QPrinter& printer, PrinterDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            return true;
        });
        QPrinter printer(QPrinter::HighResolution);
        return PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr);
    }
    void TearDown() override {
        SetFileDialogResponder({});
        ReportTest::TearDown();
    }

    // The parts of Qt's print dialog with which a user prints to a file, found by their names: a
    // part this Qt's dialog does not have fails the case.
    struct DialogParts {
        QComboBox* printers = nullptr;  // its last entry is the file
        QLineEdit* fileName = nullptr;
        QToolButton* browser = nullptr;
        QPushButton* print = nullptr;
        QPushButton* cancel = nullptr;
    };
    static DialogParts PartsOf(QPrintDialog* dialog) {
        DialogParts parts{dialog->findChild<QComboBox*>("printers"),
                          dialog->findChild<QLineEdit*>("filename"),
                          dialog->findChild<QToolButton*>("fileBrowser")};
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : box->buttons()) {
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    parts.print = qobject_cast<QPushButton*>(b);
                if (box->buttonRole(b) == QDialogButtonBox::RejectRole)
                    parts.cancel = qobject_cast<QPushButton*>(b);
            }
        }
        EXPECT_TRUE(parts.printers && parts.fileName && parts.browser && parts.print && parts.cancel)
            << "Qt's print dialog has other parts than the program knows";
        return parts;
    }
    // In the print dialog: the file chosen to print to, `name` typed as its name, and Print pressed.
    static void PrintToFileIn(QPrintDialog* dialog, const QString& name) {
        const DialogParts parts = PartsOf(dialog);
        ASSERT_TRUE(parts.printers && parts.fileName && parts.print);
        parts.printers->setCurrentIndex(parts.printers->count() - 1);
        parts.fileName->setText(name);
        parts.print->click();
    }
    // Prints the whole report with the real print dialog of the kind, which `act` answers as a user
    // would. Qt's own message boxes and file dialogs have no place in it: one that opens fails the
    // case.
    static bool PrintInTheDialog(PrinterDialogKind kind, const std::function<void(QPrintDialog*)>& act) {
        SetPrinterDialogResponder({});
        ModalDriver driver;
        driver.On<QPrintDialog>([&act](QPrintDialog* d) {
            // Opened from inside the print dialog, while its action runs.
            ModalDriver inside;
            inside.On<QMessageBox>([](QMessageBox* box) {
                ADD_FAILURE() << "Qt's own message: " << box->text().toStdString();
                box->reject();
            });
            inside.On<QFileDialog>([](QFileDialog* fileDialog) {
                ADD_FAILURE() << "Qt's own file dialog";
                fileDialog->reject();
            });
            act(d);
        });
        QPrinter printer(QPrinter::HighResolution);
        const bool printed = PrintSelectedItems(printer, kind, nullptr);
        EXPECT_EQ(driver.Acted(), 1) << "no print dialog";
        return printed;
    }
    static bool IsPdf(const QString& path) {
        const QByteArray bytes = ReadRegularFile(path).bytes;
        return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
    }

    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
    QString pdfFile = dir.filePath("report.pdf");
};

// A report that does not fit on the disk is a print that failed: the old file stays byte for byte
// (or no file stands where none stood), the message is shown and the print list stays open.
TEST_F(PrintToFile, AReportTheDiskHasNoRoomForLeavesTheOldFileAndSaysSo) {
    ASSERT_TRUE(PrintWithResponder());
    const QByteArray whole = ReadRegularFile(pdfFile).bytes;
    ASSERT_TRUE(whole.startsWith("%PDF") && whole.trimmed().endsWith("%%EOF"));
    ASSERT_TRUE(QFile::remove(pdfFile));

    const struct {
        const char* what;
        std::optional<QByteArray> old;
    } cases[] = {
        {"no file before", std::nullopt},
        {"an old report", whole.left(whole.size() / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdfFile);
        if (c.old) {
            ASSERT_TRUE(ReplaceFile(pdfFile, *c.old));
        }
        const QStringList before = Entries();
        messages.clear();
        bool printed = true;
        {
            DiskRoom room(std::size_t(whole.size() / 2));
            ASSERT_TRUE(room.Set());
            printed = PrintWithResponder();
        }
        EXPECT_FALSE(printed);
        EXPECT_FALSE(PrintOK);
        EXPECT_EQ(messages, QStringList{"PrintSelectedItemsError"});
        EXPECT_EQ(Entries(), before);
        const FileContents now = ReadRegularFile(pdfFile);
        EXPECT_EQ(now.status, c.old ? FileReadStatus::Read : FileReadStatus::Missing);
        EXPECT_TRUE(now.bytes == c.old.value_or(QByteArray())) << now.bytes.size() << " bytes";
    }
    // With room on the disk again the report prints whole.
    messages.clear();
    EXPECT_TRUE(PrintWithResponder());
    EXPECT_TRUE(messages.isEmpty());
    const QByteArray printed = ReadRegularFile(pdfFile).bytes;
    EXPECT_TRUE(printed.startsWith("%PDF") && printed.trimmed().endsWith("%%EOF"));
}

// What is no regular file at the chosen name is never opened: the print fails with its message
// (nothing is printed over it, and nobody is asked), in the print dialog and in its set-up form.
TEST_F(PrintToFile, AFifoADeviceOrAFolderAtTheNameFailsThePrintUnopened) {
    const QString fifoName = dir.filePath("fifo.pdf");
    const QString folderName = dir.filePath("folder.pdf");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
    FifoInPlace fifo(fifoName);
    ASSERT_TRUE(fifo.Made());
    const struct {
        const char* what;
        QString name;
        PrinterDialogKind kind;
    } cases[] = {
        {"a FIFO", fifoName, PrinterDialogKind::Print},
        {"a FIFO, in the set-up form", fifoName, PrinterDialogKind::PrintSetup},
        {"a device", QStringLiteral("/dev/null"), PrinterDialogKind::Print},
        {"a folder", folderName, PrinterDialogKind::Print},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        EXPECT_FALSE(PrintInTheDialog(c.kind, [&](QPrintDialog* d) { PrintToFileIn(d, c.name); }));
        EXPECT_FALSE(PrintOK);
        EXPECT_EQ(messages, QStringList{"PrintSelectedItemsError"});
        EXPECT_FALSE(fifo.Rescued()) << "the FIFO was opened";
        EXPECT_TRUE(fifo.StillThere());
        EXPECT_TRUE(QFileInfo(folderName).isDir());
        EXPECT_EQ(Entries(), (QStringList{"fifo.pdf", "folder.pdf"}));
    }
}

// A link at the chosen name is followed as a data set's link is: the report is made where it points
// and the link stays; a user's link, with the program run by the superuser, only where that user
// could write. Nothing is made anywhere else.
TEST_F(PrintToFile, ALinkAtTheNameLeadsTheReportOnlyWhereTheFileLayerLetsIt) {
    const bool superuser = AsUnprivilegedUser::Superuser();
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("home"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("rootonly"));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("rootonly")).constData(), 0700), 0);
    if (superuser) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("home")).constData(), AsUnprivilegedUser::kUser,
                          AsUnprivilegedUser::kGroup),
                  0);
    }
    const QString link = dir.filePath("home/report.pdf");
    const struct {
        const char* what;
        const char* target;
        bool printed;
        bool superuserOnly;
    } cases[] = {
        {"a user's link to a new file in a folder only the superuser may enter", "rootonly/made.pdf", false,
         true},
        {"a user's link to a new file in the user's folder", "home/made.pdf", true, false},
    };
    for (const auto& c : cases) {
        if (c.superuserOnly && !superuser) continue;
        SCOPED_TRACE(c.what);
        const QString target = dir.filePath(c.target);
        QFile::remove(link);
        QFile::remove(target);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        if (superuser) {
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), AsUnprivilegedUser::kUser,
                               AsUnprivilegedUser::kGroup),
                      0);
        }
        messages.clear();
        EXPECT_EQ(
            PrintInTheDialog(PrinterDialogKind::Print, [&](QPrintDialog* d) { PrintToFileIn(d, link); }),
            c.printed);
        EXPECT_EQ(messages, c.printed ? QStringList() : QStringList{"PrintSelectedItemsError"});
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        EXPECT_EQ(IsPdf(target), c.printed);
        struct stat st {};
        if (c.printed && superuser) {
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, AsUnprivilegedUser::kUser) << "the user's file";
        }
        EXPECT_EQ(QDir(dir.filePath("rootonly"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList());
        EXPECT_EQ(QDir(dir.filePath("home"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  c.printed ? QStringList({"made.pdf", "report.pdf"}) : QStringList{"report.pdf"});
    }
}

// A file that stands at the chosen name is printed over only once the user says so, asked as Qt's
// dialog asks (through the program's message box); No keeps the print dialog open and the file as
// it was.
TEST_F(PrintToFile, AFileAtTheNameIsPrintedOverOnlyWhenTheUserSaysSo) {
    ASSERT_TRUE(ReplaceFile(pdfFile, "old report"));
    std::vector<MsgBoxCall> asked;
    std::vector<int> answers{vbNo, vbYes};
    SetMsgBoxResponder([&](const MsgBoxCall& call) {
        asked.push_back(call);
        return asked.size() <= answers.size() ? answers[asked.size() - 1] : vbOK;
    });
    bool openAfterNo = false;
    QByteArray afterNo;
    EXPECT_TRUE(PrintInTheDialog(PrinterDialogKind::Print, [&](QPrintDialog* d) {
        PrintToFileIn(d, pdfFile);
        openAfterNo = d->isVisible();
        afterNo = ReadRegularFile(pdfFile).bytes;
        PartsOf(d).print->click();
    }));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(afterNo, "old report");
    ASSERT_EQ(asked.size(), 2u);
    const QString question =
        QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?")
            .arg(pdfFile);
    for (const MsgBoxCall& call : asked) {
        EXPECT_EQ(call.prompt, question);
        EXPECT_EQ(call.buttons & 7, vbYesNo);
    }
    EXPECT_TRUE(IsPdf(pdfFile));
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});
}

// The print dialog's file browser is the program's save dialog, which offers the name typed; the
// name chosen there is the one printed to.
TEST_F(PrintToFile, ThePrintDialogsFileBrowserIsTheProgramsSaveDialog) {
    std::vector<FileDialogCall> calls;
    const QString typed = dir.filePath("typed.pdf");
    SetFileDialogResponder([&](const FileDialogCall& call) {
        calls.push_back(call);
        return pdfFile;
    });
    EXPECT_TRUE(PrintInTheDialog(PrinterDialogKind::Print, [&](QPrintDialog* d) {
        const DialogParts parts = PartsOf(d);
        ASSERT_TRUE(parts.printers && parts.fileName && parts.browser && parts.print);
        parts.printers->setCurrentIndex(parts.printers->count() - 1);
        parts.fileName->setText(typed);
        parts.browser->click();
        EXPECT_EQ(parts.fileName->text(), pdfFile);
        EXPECT_EQ(parts.printers->currentIndex(), parts.printers->count() - 1);
        parts.print->click();
    }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].save);
    EXPECT_EQ(calls[0].title, QCoreApplication::translate("QPrintDialog", "Print To File ..."));
    EXPECT_EQ(calls[0].fileName, typed);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(IsPdf(pdfFile));
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});
}

}  // namespace
