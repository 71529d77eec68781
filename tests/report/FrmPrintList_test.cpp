// The print-item dialog: its captions in both languages, the choice it asks for, the printer
// dialogs it shows and what their answers do, and a whole report printed to a PDF file.

#include "report/FrmPrintList.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportFixture.h"
#include "common/HangLimit.h"
#include "datamodel/ModGlobeV.h"
#include "link/FrmEMG.h"
#include "report/PrintRun.h"

namespace {

// Returns what the program wrote to standard output, read as UTF-8. A program that does not start
// or overruns the limit gives an empty string, so a caller's pattern check fails instead of the
// test hanging; the exit code is not looked at.
QString RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kHangLimitMs)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the printer dialogs in the user's place: each request is noted in asked, the printer is
// turned to a PDF file in a temporary folder, and answer goes back as OK (true) or Cancel (false).
class PrintList : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The lambda holds only this, so pdfFile and answer are read when a dialog is asked for; a
        // test may change them after SetUp, up to the click that prints.
        SetPrinterDialogResponder([this](QPrinter& printer, PrinterDialogKind kind) {
            asked.push_back(kind);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return answer;
        });
        dialog = LoadForm<FrmPrintList>();
    }
    void TearDown() override {
        // The form is destroyed first, so none outlives the base fixture's TearDown.
        dialog.reset();
        ReportTest::TearDown();
    }
    VbCheckBox* Box(int item) { return dialog->Check1[static_cast<std::size_t>(item)]; }
    QString PdfInfo() { return RunProgram("pdfinfo", {pdfFile}); }
    QStringList PdfPages() { return PdfPageTexts(pdfFile); }

    QTemporaryDir dir;
    // Built from dir, which must therefore stay declared above it. The folder is new for each
    // test, so a file found here was printed by that test.
    QString pdfFile = dir.filePath("report.pdf");
    bool answer = true;
    std::vector<PrinterDialogKind> asked;
    FormPtr<FrmPrintList> dialog;
};

TEST_F(PrintList, CaptionsFollowTheLanguageButTheTitle) {
    const struct {
        int language;
        QStringList items;  // items 0 to 9
        QStringList buttons;
    } cases[] = {
        {1,
         {"Channel Infomation", "VHF Channel Infomation", "Radio Channel Infomation", "Option", "DTMF",
          "2Tone", "5Tone", "Communication Book", "Embedded Message", "Emergency Alarm"},
         {"Select &All", "&Clear All", "&Set", "&OK", "&Cancel"}},
        {2,
         {"信道信息", "VHF信道信息", "Radio信道信息", "功能设定", "DTMF", "2Tone", "5Tone", "通信簿",
          "嵌入信息", "紧急报警"},
         {"选择所有(&A)", "清除所有(&C)", "设置(&S)", "确定(&O)", "取消(&C)"}},
    };
    for (const auto& c : cases) {
        // The language is set before the form is loaded, and each pass checks a form of its own;
        // the one from SetUp is not used.
        UseLanguage(c.language);
        auto form = LoadForm<FrmPrintList>();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8("打印列表"));
        QStringList items;
        for (VbCheckBox* box : form->Check1) items << box->text();
        EXPECT_EQ(items, c.items);
        EXPECT_EQ((QStringList{form->CommandSelAll->text(), form->CommandClrAll->text(),
                               form->CommandSet->text(), form->Command1->text(), form->Command2->text()}),
                  c.buttons);
        for (int item = 0; item < kPrintItems; ++item) {
            // isHidden is true only for a box hidden itself, whereas isVisible would also be false
            // for every box of a dialog that is not on screen.
            EXPECT_EQ(form->Check1[static_cast<std::size_t>(item)]->isHidden(), item == 1 || item == 2)
                << item;
            EXPECT_EQ(form->Check1[static_cast<std::size_t>(item)]->Value(), 0) << "nothing ticked at first";
        }
    }
}

TEST_F(PrintList, OKWithoutAVisibleTickAsksForAChoiceAndPrintsNothing) {
    const struct {
        const char* name;
        int language;
        std::function<void()> tick;
        const char* message;
    } cases[] = {
        {"nothing ticked", 1, [] {}, "Please select printing items."},
        {"nothing ticked, Chinese", 2, [] {}, "请选择打印项目。"},
        // Select All ticks the two hidden items too; they are no choice of the user's.
        {"all visible ones unticked after Select All", 1,
         [this] {
             dialog->CommandSelAll->click();
             // A click toggles, so each shown box goes from 1 back to 0 while items 1 and 2 keep
             // the 1 from Select All. OK must still see no choice.
             for (const int item : kShownPrintItems) Box(item)->click();
         },
         "Please select printing items."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.language);
        // The new form has to be in place before tick runs, because the third case reaches its
        // boxes through the fixture's dialog member.
        dialog = LoadForm<FrmPrintList>();
        // Drops the message of the case before, since the check below expects exactly one.
        messages.clear();
        c.tick();
        dialog->Command1->click();
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(asked.empty()) << "no printer dialog";
        EXPECT_TRUE(dialog->IsLoaded()) << "the dialog stays";
        EXPECT_FALSE(QFile::exists(pdfFile));
    }
}

TEST_F(PrintList, SelectAllAndClearAllTickAndUntickEveryItem) {
    dialog->CommandSelAll->click();
    for (VbCheckBox* box : dialog->Check1) EXPECT_EQ(box->Value(), 1);
    dialog->CommandClrAll->click();
    for (VbCheckBox* box : dialog->Check1) EXPECT_EQ(box->Value(), 0);
}

TEST_F(PrintList, CancelInThePrintDialogKeepsTheDialogAndItsTicksWithoutAWord) {
    answer = false;
    Box(kPrintCommBook)->click();
    dialog->Command1->click();
    // Without a page set-up beforehand, OK asks for the plain Print dialog, and just once.
    EXPECT_EQ(asked, std::vector<PrinterDialogKind>{PrinterDialogKind::Print});
    EXPECT_FALSE(PrintOK);
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_EQ(Box(kPrintCommBook)->Value(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFile::exists(pdfFile));

    dialog->Command2->click();  // Cancel
    EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(PrintList, AfterThePageSetUpThePrintDialogIsTheSetUpForm) {
    answer = false;  // a cancelled set-up is accepted silently
    dialog->CommandSet->click();
    answer = true;
    Box(kPrintEMG)->click();
    dialog->Command1->click();
    // The order matters: CommandSet asks for PageSetup, then OK asks for PrintSetup where it would
    // otherwise ask for Print. The cancelled set-up is enough to cause the change.
    EXPECT_EQ(asked,
              (std::vector<PrinterDialogKind>{PrinterDialogKind::PageSetup, PrinterDialogKind::PrintSetup}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(PrintOK);
    EXPECT_FALSE(dialog->IsLoaded()) << "a printed report closes the dialog";
}

TEST_F(PrintList, TheChosenSheetsPrintToAPdfFile) {
    UseLanguage(2);
    // SetUp loaded its form before the language changed, so a new one is loaded here.
    dialog = LoadForm<FrmPrintList>();
    Box(kPrintCommBook)->click();
    Box(kPrintEMG)->click();
    dialog->Command1->click();
    EXPECT_TRUE(PrintOK);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The ticks reach the report through these flags: 1 for a ticked item, 0 for one left alone.
    EXPECT_EQ(PrintItemFlags[kPrintCommBook], 1);
    EXPECT_EQ(PrintItemFlags[kPrintChannel], 0);
    ASSERT_TRUE(QFile::exists(pdfFile));
    EXPECT_TRUE(PdfInfo().contains(QRegularExpression("Pages:\\s+2\\n")));
    const QStringList pages = PdfPages();
    // The exact page count is checked through pdfinfo above; this only makes sure that both
    // indexes below exist.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("Travune 对讲机编程信息")));
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("通信簿")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("127\\s*\\n")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("-\\s*1\\s*-")));
    EXPECT_TRUE(pages[1].contains(QString::fromUtf8("嵌入信息")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression(QString::fromUtf8("销售区号\\s+0595"))));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("-\\s*2\\s*-")));
    // The emergency sheet's form must be gone once the report is done, whether it succeeded or, as
    // in the last test, failed.
    EXPECT_EQ(LiveWidgets<FrmEMG>(), 0);
}

// Select All prints every sheet once, in the report's order (the hidden items print nothing).
TEST_F(PrintList, SelectAllPrintsTheWholeReportInItsOrder) {
    dialog->CommandSelAll->click();
    dialog->Command1->click();
    ASSERT_TRUE(PrintOK);
    // One heading per expected page: eight shown items give nine pages, as the channel sheet takes
    // the first two.
    const QStringList headings{
        "Channel Information", "Channel Information", "Function Options", "DTMF", "2-Tone", "5-Tone",
        "Communication Book",  "Embedded Message",    "Emergency Alarm"};
    EXPECT_TRUE(
        PdfInfo().contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(headings.size()))));
    const QStringList pages = PdfPages();
    ASSERT_GE(pages.size(), headings.size());
    for (qsizetype i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(pages[i].toStdString());
        // The heading must fill a line of its own, so the same word inside a table row does not
        // count. The text goes into the pattern unescaped, so a heading with characters special to
        // regular expressions would need escaping first.
        const QRegularExpression heading(QStringLiteral("\\n\\s*%1\\s*\\n").arg(headings[i]));
        EXPECT_TRUE(pages[i].contains(heading)) << headings[i].toStdString();
        // Page numbers run on through the sheets: index 5, the 5-Tone sheet, must carry "- 6 -".
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(i + 1))));
    }
}

TEST_F(PrintList, APrinterThatFailsLeavesNoFileAndTheDialogOpen) {
    // The folder does not exist and so the PDF cannot be opened, which makes printing fail after
    // the print dialog was accepted.
    pdfFile = dir.filePath("no/such/folder/report.pdf");
    Box(kPrintEMG)->click();
    dialog->Command1->click();
    EXPECT_FALSE(PrintOK);
    EXPECT_EQ(messages, QStringList{"PrintSelectedItemsError"});
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_FALSE(QFile::exists(pdfFile));
    EXPECT_EQ(LiveWidgets<FrmEMG>(), 0);
}

}  // namespace
