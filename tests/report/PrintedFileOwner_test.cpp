// A report printed to a new PDF file by a user who ran the program with sudo, in the user's own
// folder, is the user's, as every new file the program makes there; a link of the user's at the
// file's name leads the report only to a file the user could write.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>

#include "ReportFixture.h"
#include "common/UnprivilegedUser.h"

namespace {

// Prints real PDF files into temporary folders whose owners are set with chown, then reads back
// from the disk who owns the result and what stands at each name. PrintToPdf answers the printer
// dialog through a responder, so both cases go through PrintSelectedItems without anyone choosing
// a file. Handing files to another owner takes the superuser's rights, so both cases skip without
// them.
class PrintedFile : public ReportTest {
protected:
    // Prints the DTMF sheet into the PDF file, as the print dialog chose it.
    static bool PrintToPdf(const QString& pdfFile) {
        // The responder holds pdfFile by reference, so it serves this one print; each call
        // installs its own.
        SetPrinterDialogResponder([&](QPrinter& printer, PrinterDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            return true;
        });
        TickOnly({kPrintDTMF});
        QPrinter printer;
        return PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr);
    }
};

TEST_F(PrintedFile, APdfFilePrintedIntoAUsersFolderIsTheUsers) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "only the superuser may give files to others";
    // In the second row only the folder's group is the user's, and the new file is still expected
    // as 0:0. In the third the file printed over keeps its owner 0, although the folder belongs to
    // 65534.
    const struct {
        const char* what;
        uid_t folderUid;
        gid_t folderGid;
        std::optional<uid_t> oldUid;  // of a PDF file printed over, in group 0
        uid_t uid;
        gid_t gid;
    } cases[] = {
        {"a user's folder", 65534, 65534, {}, 65534, 65534},
        {"the superuser's folder", 0, 65534, {}, 0, 0},
        {"a file of the superuser's printed over in a user's folder", 65534, 65534, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString pdfFile = dir.filePath("report.pdf");
        const QByteArray folder = QFile::encodeName(dir.path());
        ASSERT_EQ(::chown(folder.constData(), c.folderUid, c.folderGid), 0);
        // Tests whether an owner is given, not its value: the third row's 0 still makes an old
        // file.
        if (c.oldUid) {
            QFile old(pdfFile);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.close();
            ASSERT_EQ(::chown(QFile::encodeName(pdfFile).constData(), *c.oldUid, 0), 0);
        }
        ASSERT_TRUE(PrintToPdf(pdfFile));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdfFile).constData(), &st), 0);
        // The old file is made empty, so a size above zero shows that the print wrote to it.
        EXPECT_GT(st.st_size, 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
    }
}

TEST_F(PrintedFile, APdfFileIsPrintedThroughAUsersLinkOnlyWhereTheUserCouldWrite) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "the superuser's run in a user's folder";
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone; opened here, it lets the user reach
    // home, and only rootonly bars the way.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("home"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("rootonly"));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("rootonly")).constData(), 0700), 0);
    // An ASSERT in here leaves only the lambda: the case is marked failed but runs on.
    const auto put = [](const QString& path, uid_t owner) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
    };
    put(dir.filePath("rootonly/secret"), 0);
    put(dir.filePath("home/mine.pdf"), AsUnprivilegedUser::kUser);
    ASSERT_EQ(::chown(QFile::encodeName(dir.filePath("home")).constData(), AsUnprivilegedUser::kUser,
                      AsUnprivilegedUser::kGroup),
              0);
    const struct {
        const char* what;
        const char* target;
        bool printed;
    } cases[] = {
        {"a file nobody else may read", "rootonly/secret", false},
        {"a file of the user's", "home/mine.pdf", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString pdfFile = dir.filePath("home/report.pdf");
        // Removes the link of the round before, not its target; symlink fails on a name that is
        // taken.
        QFile::remove(pdfFile);
        ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(c.target)).constData(),
                            QFile::encodeName(pdfFile).constData()),
                  0);
        // lchown changes the link itself. chown would follow it and give rootonly/secret to the
        // user, which would undo the first row.
        ASSERT_EQ(::lchown(QFile::encodeName(pdfFile).constData(), AsUnprivilegedUser::kUser,
                           AsUnprivilegedUser::kGroup),
                  0);
        EXPECT_EQ(PrintToPdf(pdfFile), c.printed);
        EXPECT_EQ(messages, c.printed ? QStringList() : QStringList{"PrintSelectedItemsError"});
        QFile target(dir.filePath(c.target));
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        // Both targets start as "old", so a PDF head appears only if the print went through the
        // link.
        EXPECT_EQ(target.readAll().startsWith("%PDF"), c.printed);
        EXPECT_EQ(QFileInfo(pdfFile).isSymLink(), true);
    }
    // Hidden files are listed too, so a leftover beside the secret would show.
    EXPECT_EQ(QDir(dir.filePath("rootonly")).entryList(QDir::Files | QDir::Hidden), QStringList{"secret"});
}

}  // namespace
