// The report's page frame and texts: the title block, the footer, page numbers through the sheets
// of a report, no trailing blank page, the OFF/ON texts, pages whose lines would not fit above
// the footer at the printer's line step, and the text a PDF reader takes from a printed page.

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "ReportFixture.h"
#include "datamodel/ModGlobeV.h"
#include "report/PrintRun.h"
#include "report/PrintSheets.h"
#include "shell/ModMain.h"
#include "shell/frmSplash.h"

namespace {

TEST_F(ReportTest, TheFirstPageOfTheDefaultDataHasTheTitleBlockAndTheFooter) {
    Prt_CommBook(prn);
    printer.EndDoc();

    const std::vector<PrintedLine> lines = LinesOfPage(paper.texts, 1);
    ASSERT_GT(lines.size(), 6u);
    const double w = printer.ScaleWidth();

    // The title, centred, bold, at 2 % of the height; 25 points unless that is wider than the
    // paper (as the English title is on A4 in some fonts).
    const PrintedText& title = lines[0].cells.at(0);
    EXPECT_EQ(title.text, "Travune Radio Programming Information");
    EXPECT_LE(title.fontSize, 25);
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.y, Y(2));
    printer.SetFontSize(title.fontSize);
    printer.SetFontBold(true);
    EXPECT_GE(title.x, 0);
    EXPECT_NEAR(title.x, (w - printer.TextWidth(title.text)) / 2, 0.5);

    // The date and time at 75 %, then the three label/value rows at 8 % and 25 %, 10 points bold,
    // the whole block as the user's regional formats show the date and time.
    const QLocale user = QLocale::system();
    const PrintedText& when = lines[1].cells.at(0);
    EXPECT_TRUE(when.text.startsWith(user.toString(QDate(2026, 3, 5), QLocale::ShortFormat) + "    "))
        << when.text.toStdString();
    EXPECT_TRUE(when.text.contains("14")) << when.text.toStdString();
    EXPECT_FALSE(when.text.endsWith(" ")) << "no time zone, no trailing blank";
    EXPECT_DOUBLE_EQ(when.x, X(75));
    EXPECT_EQ(when.fontSize, 10);
    EXPECT_TRUE(when.bold);
    EXPECT_EQ(lines[2].Texts(), (QStringList{"Model Type", "OrviUV-A-USA"}));
    EXPECT_EQ(lines[3].Texts(), (QStringList{"Frequency", "UHF(400 - 480 MHz) VHF(136 - 174 MHz)"}));
    EXPECT_EQ(lines[4].Texts(), (QStringList{"File Name", "new.dat"}));
    EXPECT_DOUBLE_EQ(lines[4].cells[0].x, X(8));
    EXPECT_DOUBLE_EQ(lines[4].cells[1].x, X(25));
    const double step = lines[3].y - lines[2].y;
    EXPECT_GT(step, 0);
    EXPECT_NEAR(lines[2].y - lines[1].y, 2 * step, 1) << "an empty line under the date";
    EXPECT_NEAR(lines[5].y - lines[4].y, 2 * step, 1) << "an empty line under the file name";

    // The sheet's heading at 5 %, not bold; the footer "- 1 -" centred with its top at 97 %.
    EXPECT_DOUBLE_EQ(lines[5].cells.at(0).x, X(5));
    EXPECT_FALSE(lines[5].cells.at(0).bold);
    const PrintedText& footer = lines.back().cells.at(0);
    EXPECT_EQ(footer.text, "- 1 -");
    EXPECT_FLOAT_EQ(footer.y, printer.ScaleHeight() - Y(3));
    printer.SetFontSize(10);
    printer.SetFontBold(false);
    EXPECT_NEAR(footer.x, (w - printer.TextWidth("- 1 -")) / 2, 0.5);
    EXPECT_FALSE(footer.bold);
}

TEST_F(ReportTest, TheTitleIsTwentyFivePointsWhereThePaperIsWideEnough) {
    for (const double width : {16118.0, 11186.0, 4000.0}) {
        FailingPrinter page(width, 11186);
        VbPrinter on(page);
        ReportPrinter frame(on);
        frame.PrintTitle();
        const PrintedText& title = page.texts.at(0);
        on.SetFontSize(25);
        on.SetFontBold(true);
        const bool fits = on.TextWidth(title.text) <= width;
        EXPECT_EQ(title.fontSize == 25, fits) << width;
        on.SetFontSize(title.fontSize);
        EXPECT_LE(on.TextWidth(title.text), width) << width;
        EXPECT_GE(title.x, 0) << width;
    }
}

TEST_F(ReportTest, TheTitleBlockFollowsTheLanguageAndPrintsTheFileNameWhole) {
    UseLanguage(2);
    CurFileName = "/home/user/radios/a folder with a long name/another long folder name/field-team.dat";
    prn.PrintTitle();
    const std::vector<PrintedLine> lines = LinesOf(paper.texts);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].cells.at(0).text, QString::fromUtf8("Travune 对讲机编程信息"));
    EXPECT_EQ(lines[2].Texts(), (QStringList{QString::fromUtf8("机型类型"), "OrviUV-A-USA"}));
    EXPECT_EQ(lines[3].cells.at(0).text, QString::fromUtf8("频率"));
    EXPECT_EQ(lines[4].Texts(), (QStringList{QString::fromUtf8("文件名"), CurFileName}));
    EXPECT_EQ(printer.FontSize(), 10);
    EXPECT_FALSE(printer.FontBold());
}

TEST_F(ReportTest, PagesAreNumberedThroughTheSheetsWithoutATrailingBlankPage) {
    TickOnly({kPrintCommBook, kPrintEMG});
    EXPECT_TRUE(PrintReport(printer));
    EXPECT_TRUE(PrintOK);
    EXPECT_EQ(paper.documentsEnded, 1);
    EXPECT_EQ(paper.pages, 2);
    const std::vector<PrintedLine> lines = LinesOf(paper.texts);
    QStringList footers;
    for (const PrintedLine& l : lines)
        if (l.cells[0].text.startsWith("- ")) footers << QString::number(l.page) + ":" + l.cells[0].text;
    EXPECT_EQ(footers, (QStringList{"1:- 1 -", "2:- 2 -"}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportTest, SwitchesPrintAsOffAndOnAndAnyOtherValueAsNothing) {
    const struct {
        int value;
        const char* english;
        const char* chinese;
    } cases[] = {{0, "OFF", "关"}, {1, "ON", "开"}, {-1, "", ""}, {2, "", ""}, {256, "", ""}};
    for (const auto& c : cases) {
        UseLanguage(1);
        EXPECT_EQ(PrtOnOffText(c.value), c.english) << c.value;
        UseLanguage(2);
        EXPECT_EQ(PrtOnOffText(c.value), QString::fromUtf8(c.chinese)) << c.value;
    }
}

// The book page holds 60 lines in the body font under a 25-point title; a page that cannot hold
// them at the printer's line step gets a narrower one: everything stays between the title's top
// and the footer, on one page.
TEST_F(ReportTest, APageWhoseLinesDoNotFitNarrowsItsLineStepAndKeepsClearOfTheFooter) {
    for (const double height : {16118.0, 12000.0}) {
        SCOPED_TRACE(height);
        FailingPrinter page(11186, height);
        VbPrinter short_(page);
        ReportPrinter frame(short_);
        short_.SetFontSize(10);
        Prt_CommBook(frame);
        short_.EndDoc();
        EXPECT_EQ(page.pages, 1);
        const std::vector<PrintedLine> lines = LinesOf(page.texts);
        ASSERT_EQ(lines.size(), 5u + 1 + 1 + 50 + 1);
        const double footerTop = lines.back().y;
        EXPECT_FLOAT_EQ(footerTop, height - frame.Y(3));
        const double lastBottom = lines[lines.size() - 2].y + short_.TextHeight("X");
        EXPECT_LE(lastBottom, footerTop + 0.5) << "the last line ends above the footer";
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GT(lines[i].y, lines[i - 1].y);
    }
}

// Printed to a PDF file, a page reads back as printed in both languages: the band plan's and the
// frequencies' digits, the page number, the labels (CJK ones as the ideographs, not the radicals
// that look the same), in the printer's default font and in a CJK font (the default font of a
// Chinese desktop).
TEST_F(ReportTest, APdfPageReadsBackAsPrintedInBothLanguagesAndInACjkFont) {
    const struct {
        int language;
        QStringList lines;  // patterns of page 1
    } cases[] = {
        {1,
         {R"(Frequency\s+UHF\(400 - 480 MHz\) VHF\(136 - 174 MHz\))", R"(File Name\s+new\.dat)",
          R"(RX Freq\s+440\.00000 MHz)", R"(^\s*-\s*1\s*-\s*$)"}},
        {2,
         {R"(频率\s+UHF\(400 - 480 MHz\) VHF\(136 - 174 MHz\))", R"(文件名\s+new\.dat)",
          R"(接收频率\s+440\.00000 MHz)", "亚音 解码", "禁止发射", R"(^\s*-\s*1\s*-\s*$)"}},
    };
    for (const auto& c : cases) {
        for (const QString& font : {QString(), QStringLiteral("Noto Sans CJK SC")}) {
            SCOPED_TRACE(QStringLiteral("language %1, font %2").arg(c.language).arg(font).toStdString());
            UseLanguage(c.language);
            TickOnly({kPrintChannel});
            const QString page = PrintedPdfPages(font).value(0);
            SCOPED_TRACE(page.toStdString());
            for (const QString& line : c.lines)
                EXPECT_TRUE(page.contains(QRegularExpression(line, QRegularExpression::MultilineOption)))
                    << line.toStdString();
            const QList<uint> chars = page.toUcs4();
            EXPECT_TRUE(std::none_of(chars.begin(), chars.end(), [](uint u) {
                return u >= 0x2E80 && u <= 0x2FDF;
            })) << "no radicals";
        }
    }
}

}  // namespace

namespace {

// The start-up fills the print texts with the other built-in texts and leaves the File menu's
// print item switched off.
TEST(ReportStart, TheStartUpFillsThePrintTexts) {
    TempProgramFolder folder;
    Main();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSplash*>(w)) delete w;
    EXPECT_EQ(PrtTitle[1], "Travune Radio Programming Information");
    EXPECT_EQ(PrtOnOff[2][2], QString::fromUtf8("开"));
    EXPECT_FALSE(PrintEnabled);
}

}  // namespace
