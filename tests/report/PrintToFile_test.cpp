// The PDF file a print makes is one file of the file layer: written whole or not at all, also on a
// full disk.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>

#include "ReportFixture.h"
#include "common/DiskRoom.h"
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

}  // namespace
