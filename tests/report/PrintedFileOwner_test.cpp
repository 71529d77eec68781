// A report printed to a new PDF file by a user who ran the program with sudo, in the user's own
// folder, is the user's, as every new file the program makes there.

#include <sys/stat.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>

#include "ReportFixture.h"
#include "common/UnprivilegedUser.h"

namespace {

TEST_F(ReportTest, APdfFilePrintedIntoAUsersFolderIsTheUsers) {
    if (!AsUnprivilegedUser::Superuser()) GTEST_SKIP() << "only the superuser may give files to others";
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
        if (c.oldUid) {
            QFile old(pdfFile);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.close();
            ASSERT_EQ(::chown(QFile::encodeName(pdfFile).constData(), *c.oldUid, 0), 0);
        }
        SetPrinterDialogResponder([&](QPrinter& printer, PrinterDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            return true;
        });
        TickOnly({kPrintDTMF});
        QPrinter printer;
        ASSERT_TRUE(PrintSelectedItems(printer, PrinterDialogKind::Print, nullptr));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdfFile).constData(), &st), 0);
        EXPECT_GT(st.st_size, 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
    }
}

}  // namespace
