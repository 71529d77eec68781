// The printer object: positions, lines, fonts and pages as the recording backend sees them, and
// real PDF documents read back with pdftotext and pdfinfo, whatever the cache folder holds for the
// font copies they are drawn in.

#include "platform/VbPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "common/CacheHome.h"
#include "common/FontFileDamage.h"
#include "common/HangLimit.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileHead.h"

namespace {

class Recording : public ::testing::Test {
protected:
    RecordingPrinter page{12000, 16000};
    VbPrinter printer{page};
};

TEST_F(Recording, PrintDrawsAtTheCurrentPositionAndMovesToTheNextLine) {
    EXPECT_EQ(printer.ScaleWidth(), 12000);
    EXPECT_EQ(printer.ScaleHeight(), 16000);
    printer.SetFontSize(25);
    printer.SetFontBold(true);
    const double line = printer.TextHeight("Title");
    EXPECT_GT(line, 25 * 20);  // more than the 25 points (20 twips each) of the font itself
    printer.SetCurrentX(1000);
    printer.SetCurrentY(320);
    printer.Print("Title\r\n");  // the line and an empty one after it
    EXPECT_EQ(printer.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 320 + 2 * line);

    printer.SetFontSize(10);
    printer.SetFontBold(false);
    printer.Print("one\rtwo\nthree");
    ASSERT_EQ(page.texts.size(), 4u);
    const PrintedText& title = page.texts[0];
    EXPECT_EQ(title.page, 1);
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.x, 1000);
    EXPECT_EQ(title.y, 320);
    EXPECT_EQ(title.fontSize, 25);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontName, printer.FontName());
    const double small = printer.TextHeight("x");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(page.texts[i].x, 0) << "a line break starts at the left edge";
        EXPECT_DOUBLE_EQ(page.texts[i].y, 320 + 2 * line + (i - 1) * small);
        EXPECT_FALSE(page.texts[i].bold);
    }
    EXPECT_DOUBLE_EQ(printer.TextHeight("a\r\nb"), 2 * small);
}

TEST_F(Recording, TextWidthFollowsTheFont) {
    printer.SetFontSize(10);
    const double narrow = printer.TextWidth("- 1 -");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(printer.TextWidth("- 10 -"), narrow);
    EXPECT_DOUBLE_EQ(printer.TextWidth("- 1 -\r\nx"), narrow) << "the widest line";
    printer.SetFontSize(20);
    EXPECT_NEAR(printer.TextWidth("- 1 -"), 2 * narrow, narrow * 0.2);
}

TEST_F(Recording, PagesAreNumberedAndATrailingPageBreakAddsNoPage) {
    EXPECT_EQ(printer.Page(), 1);
    printer.Print("first");
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_EQ(printer.CurrentY(), 0);
    printer.NewPage();  // a blank page between two printed ones is a page
    printer.Print("third");
    printer.NewPage();
    printer.EndDoc();
    EXPECT_EQ(page.pages, 3);
    ASSERT_EQ(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[1].page, 3);
    EXPECT_EQ(page.documentsEnded, 1);

    // The next document starts on page 1; an abandoned one is not ended.
    EXPECT_EQ(printer.Page(), 1);
    printer.Print("again");
    EXPECT_EQ(page.texts.back().page, 1);
    printer.KillDoc();
    EXPECT_EQ(page.documentsAbandoned, 1);
    EXPECT_EQ(page.documentsEnded, 1);
    EXPECT_EQ(printer.Page(), 1);
}

// ---- PDF ---------------------------------------------------------------------------------------

// What a poppler tool writes; without the tool (the scripts install poppler-utils) the test fails.
QString Output(const QString& program, const QStringList& args) {
    const QString tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: install poppler-utils (scripts/deps.sh does)";
        return QString();
    }
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(kHangLimitMs)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Pdf : public ::testing::Test {
protected:
    Pdf() : pdf(QPrinter::HighResolution) {
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(File());
    }
    QString File() const { return dir.filePath("report.pdf"); }

    QTemporaryDir dir;
    QPrinter pdf;
};

TEST_F(Pdf, TwoPagesReadBack) {
    QPrinterBackend backend(pdf);
    VbPrinter printer(backend);
    EXPECT_NEAR(printer.ScaleWidth(), pdf.pageLayout().paintRect(QPageLayout::Inch).width() * 1440, 1);
    for (int page = 1; page <= 2; ++page) {
        printer.SetFontSize(25);
        printer.SetFontBold(true);
        const QString title = QString::fromUtf8("Travune 打印列表");
        printer.SetCurrentX((printer.ScaleWidth() - printer.TextWidth(title)) / 2);
        printer.SetCurrentY(printer.ScaleHeight() * 2 / 100);
        printer.Print(title + "\r\n");
        printer.SetFontSize(10);
        printer.SetFontBold(false);
        printer.SetCurrentX(printer.ScaleWidth() * 8 / 100);
        printer.Print(QStringLiteral("Channel sheet %1").arg(page));
        const QString footer = QStringLiteral("- %1 -").arg(printer.Page());
        printer.SetCurrentX((printer.ScaleWidth() - printer.TextWidth(footer)) / 2);
        printer.SetCurrentY(printer.ScaleHeight() - printer.ScaleHeight() * 3 / 100);
        printer.Print(footer);
        printer.NewPage();
    }
    printer.EndDoc();

    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_TRUE(Output("pdfinfo", {File()}).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QStringList pages = Output("pdftotext", {"-layout", File(), "-"}).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pages[page - 1];
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QString::fromUtf8("Travune 打印列表")));
        EXPECT_TRUE(text.contains(QStringLiteral("Channel sheet %1").arg(page)));
        const QRegularExpression footer(QStringLiteral("-\\s*%1\\s*-").arg(page));  // blanks as read back
        EXPECT_TRUE(text.contains(footer));
        // The title stands above the sheet's line and the footer below it.
        EXPECT_LT(text.indexOf("Travune"), text.indexOf("Channel"));
        EXPECT_LT(text.indexOf("Channel"), text.indexOf(footer));
    }
}

// A line of Chinese and Latin text reads back as it was printed, in the printer's default font and
// in a CJK font, plain and bold: digits and Latin letters included, the ideographs as themselves
// (not as the radicals that look the same). It is measured as it is drawn: centred by TextWidth,
// the drawn line is centred on the page.
TEST_F(Pdf, MixedChineseAndLatinTextReadsBackAsPrintedAndIsMeasuredAsDrawn) {
    const QString line = QString::fromUtf8("文件名 UHF(400 - 480 MHz) 禁止发射 高 - 1 -");
    QPrinterBackend backend(pdf);
    VbPrinter printer(backend);
    const QStringList fonts{printer.FontName(), QStringLiteral("Noto Sans CJK SC")};
    int rows = 0;
    for (const QString& font : fonts) {
        for (const bool bold : {false, true}) {
            printer.SetFontName(font);
            printer.SetFontSize(10);
            printer.SetFontBold(bold);
            printer.SetCurrentX((printer.ScaleWidth() - printer.TextWidth(line)) / 2);
            printer.SetCurrentY(1440 * ++rows);  // an inch apart
            printer.Print(line);
        }
    }
    printer.EndDoc();

    QStringList read;
    for (const QString& l : Output("pdftotext", {"-layout", File(), "-"}).split(u'\n'))
        if (!l.trimmed().isEmpty()) read << l.trimmed().replace(QRegularExpression("\\s+"), " ");
    const QRegularExpression expected(QRegularExpression::anchoredPattern(
        QString::fromUtf8(R"(文件名 UHF\(400 - 480 MHz\) 禁止发射 高 - ?1 ?-)")));  // blanks as read back
    EXPECT_EQ(read.size(), rows);
    for (const QString& l : read) EXPECT_TRUE(expected.match(l).hasMatch()) << l.toStdString();

    // The words' boxes, in points from the top left of the page, by the row they are on.
    const QRectF area = pdf.pageLayout().paintRect(QPageLayout::Point);
    std::map<int, std::pair<double, double>> extent;  // row -> left and right end
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">)re");
    const QString boxes = Output("pdftotext", {"-bbox", File(), "-"});
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        const int row = qRound((w.captured(2).toDouble() - area.top()) / 72);
        auto& [left, right] = extent.try_emplace(row, 1e9, -1e9).first->second;
        left = std::min(left, w.captured(1).toDouble());
        right = std::max(right, w.captured(3).toDouble());
    }
    ASSERT_EQ(extent.size(), static_cast<std::size_t>(rows));
    for (const auto& [row, ends] : extent)
        EXPECT_NEAR((ends.first + ends.second) / 2, area.center().x(), 1.5) << "row " << row;
}

// The copies of the CJK font that a document's text is drawn in last as long as the document: once
// it is ended or abandoned, or its printer goes, the font database has the families it had before.
// The next document makes them anew, and its text reads back as printed.
TEST_F(Pdf, TheFontCopiesLastAsLongAsTheDocument) {
    const QStringList before = QFontDatabase::families();
    const QString line = QString::fromUtf8("文件名 UHF(400 - 480 MHz) 禁止发射");
    const auto copies = [&] {
        QStringList added;
        for (const QString& family : QFontDatabase::families())
            if (!before.contains(family)) added << family;
        return added.join(u',').toStdString();
    };
    {
        QPrinterBackend backend(pdf);
        VbPrinter printer(backend);
        printer.SetFontName(QStringLiteral("Noto Sans CJK SC"));
        for (int document = 1; document <= 2; ++document) {
            SCOPED_TRACE(document);
            pdf.setOutputFileName(dir.filePath(QStringLiteral("report%1.pdf").arg(document)));
            printer.Print(line);
            EXPECT_NE(copies(), "") << "the text is drawn in a copy";
            printer.EndDoc();
            EXPECT_EQ(copies(), "");
            const QString text = Output("pdftotext", {pdf.outputFileName(), "-"});
            EXPECT_EQ(text.trimmed().replace(QRegularExpression("\\s+"), " "), line);
        }
        printer.Print(line);
        printer.KillDoc();
        EXPECT_EQ(copies(), "") << "abandoned";
        EXPECT_GT(printer.TextWidth(line), 0);
        EXPECT_NE(copies(), "") << "measured as it is drawn";
    }
    EXPECT_EQ(copies(), "") << "the printer is gone";
}

// A document's Chinese text, plain and bold, reads back as printed whatever the user's cache folder
// holds: the first document makes the copies of the CJK font there, the next takes them from there,
// damaged copies (also where their check sums hold) are made anew, and where the folder takes no
// copy each document makes its own.
TEST_F(Pdf, ChineseTextReadsBackWhateverTheCacheFolderHolds) {
    CacheHome cache(dir.filePath("cache"));
    const QString folder = cache.Folder();
    const QString line = QString::fromUtf8("文件名 UHF(400 - 480 MHz) 禁止发射");
    const auto eachCopy = [&](const std::function<void(QFile&)>& damage) {
        for (const QString& name : cache.Entries()) {
            if (name.endsWith(".checked")) continue;
            QFile copy(folder + u'/' + name);
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            damage(copy);
        }
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool makesCopies;
        bool ordinaryUser = false;
    };
    const Case cases[] = {
        {"an empty cache folder", [] {}, true},
        {"the copies the first document made", [] {}, false},
        {"copies cut to half their size", [&] { eachCopy([](QFile& f) { f.resize(f.size() / 2); }); }, true},
        {"copies with a byte in their middle changed",
         [&] {
             eachCopy([](QFile& f) {
                 f.seek(f.size() / 2);
                 char c = 0;
                 f.getChar(&c);
                 f.seek(f.size() / 2);
                 f.putChar(char(~c));
             });
         },
         true},
        // Their check sums kept: the copies would register under another family, and the page would
        // fall back to the CJK font itself, whose radicals stand for some of the ideographs.
        {"copies with two words of their names swapped",
         [&] { eachCopy([](QFile& f) { ASSERT_TRUE(SwapTableWords(f, "name", 6 + 12 * 4)); }); }, true},
        {"a file in the cache folder's place",
         [&] { ASSERT_TRUE(QDir(folder).removeRecursively() && ReplaceFile(folder, "not a folder")); }, true},
        {"a cache folder the user may not write in",
         [&] {
             ASSERT_TRUE(QFile::remove(folder) && QDir().mkpath(folder));
             ASSERT_TRUE(QFile::setPermissions(
                 folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
         },
         true, true},
    };
    int copies = 0;  // the copies a document makes
    int document = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QString file = dir.filePath(QStringLiteral("report%1.pdf").arg(++document));
        pdf.setOutputFileName(file);
        const int before = PageFont::CopiesMade();
        {
            std::optional<AsUnprivilegedUser> user;
            if (c.ordinaryUser) {
                user.emplace(std::initializer_list<QString>{dir.path()});
                ASSERT_TRUE(user->Ok());
            }
            QPrinterBackend backend(pdf);
            VbPrinter printer(backend);
            for (const bool bold : {false, true}) {
                printer.SetFontBold(bold);
                printer.Print(line);
            }
            printer.EndDoc();
        }
        const int made = PageFont::CopiesMade() - before;
        if (copies == 0) copies = made;
        EXPECT_GT(copies, 0);
        EXPECT_EQ(made, c.makesCopies ? copies : 0);
        QStringList read;
        for (const QString& l : Output("pdftotext", {"-layout", file, "-"}).split(u'\n'))
            if (!l.trimmed().isEmpty()) read << l.trimmed().replace(QRegularExpression("\\s+"), " ");
        EXPECT_EQ(read, QStringList({line, line}));
    }
}

TEST_F(Pdf, AnAbandonedDocumentLeavesNoFileAndAFailingPrinterThrows) {
    {
        QPrinterBackend backend(pdf);
        VbPrinter printer(backend);
        printer.Print("begun");
        printer.KillDoc();
    }
    EXPECT_FALSE(QFile::exists(File()));

    pdf.setOutputFileName(dir.filePath("no/such/folder/report.pdf"));
    QPrinterBackend backend(pdf);
    VbPrinter printer(backend);
    EXPECT_THROW(printer.Print("text"), PrinterError);
}

}  // namespace
