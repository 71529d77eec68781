#pragma once

// What the report's tests share: the program state of a fresh start (default data, English, the
// print texts) in a program folder of their own, a recording printer of A4's printable area, the
// message boxes answered and recorded, the printed texts read back line by line, and the text of a
// PDF file's pages as a PDF reader takes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "common/FilledSettings.h"
#include "common/HangLimit.h"
#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "platform/MsgBox.h"
#include "platform/VbPrinter.h"
#include "report/ModPrint.h"
#include "report/PrintRun.h"
#include "report/PrinterDialogs.h"
#include "report/ReportFrame.h"

// One printed line: the texts of one page at one height, left to right.
struct PrintedLine {
    int page = 0;
    double y = 0;
    std::vector<PrintedText> cells;

    QStringList Texts() const {
        QStringList t;
        for (const PrintedText& c : cells) t << c.text;
        return t;
    }
};

inline std::vector<PrintedLine> LinesOf(const std::vector<PrintedText>& texts) {
    std::map<std::pair<int, double>, PrintedLine> byRow;
    for (const PrintedText& t : texts) {
        PrintedLine& line = byRow[{t.page, t.y}];
        line.page = t.page;
        line.y = t.y;
        line.cells.push_back(t);
    }
    std::vector<PrintedLine> lines;
    for (auto& [key, line] : byRow) {
        std::sort(line.cells.begin(), line.cells.end(),
                  [](const PrintedText& a, const PrintedText& b) { return a.x < b.x; });
        lines.push_back(std::move(line));
    }
    return lines;
}

inline std::vector<PrintedLine> LinesOfPage(const std::vector<PrintedText>& texts, int page) {
    std::vector<PrintedLine> lines;
    for (PrintedLine& l : LinesOf(texts))
        if (l.page == page) lines.push_back(std::move(l));
    return lines;
}

// The text of each page of a PDF file as `pdftotext -layout` gives it. Without pdftotext (the
// scripts install poppler-utils) the test fails.
inline QStringList PdfPageTexts(const QString& pdfFile) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: install poppler-utils (scripts/deps.sh does)";
        return {};
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(kHangLimitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << pdfFile.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
}

// The report as printed to an A4 PDF file (in the printer's default font, or in `font`), read back
// page by page; nothing when it was not printed (the test then fails).
inline QStringList PrintedPdfPages(const QString& font = QString()) {
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(dir.filePath("report.pdf"));
    {
        QPrinterBackend backend(pdf);
        VbPrinter paperPrinter(backend);
        if (!font.isEmpty()) paperPrinter.SetFontName(font);
        if (!PrintReport(paperPrinter)) {
            ADD_FAILURE() << "the report was not printed";
            return {};
        }
    }
    return PdfPageTexts(pdf.outputFileName());
}

// A recording printer that fails once a given text is to be printed.
class FailingPrinter : public RecordingPrinter {
public:
    using RecordingPrinter::RecordingPrinter;
    QString failAt;
    void DrawText(double x, double y, const QFont& font, const QString& line) override {
        if (!failAt.isEmpty() && line == failAt) throw PrinterError("paper jam");
        RecordingPrinter::DrawText(x, y, font, line);
    }
};

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        InitEmbedInfo();
        InitPrintLangText();
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            messages << call.prompt;
            return vbOK;
        });
        prn.Clock = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); };
        printer.SetFontSize(10);  // as the print run sets it
    }
    void TearDown() override {
        SetMsgBoxResponder({});
        SetPrinterDialogResponder({});
    }

    // The x of a cell at percent of the page width, as the report computes it.
    double X(double percent) const { return prn.X(percent); }
    double Y(double percent) const { return prn.Y(percent); }

    // The lines of the report's body on a page: below the title block and above the footer.
    std::vector<PrintedLine> BodyOf(int page, int titleLines = 5) const {
        std::vector<PrintedLine> lines = LinesOfPage(paper.texts, page);
        if (lines.size() < static_cast<std::size_t>(titleLines + 1)) return {};
        return {lines.begin() + titleLines, lines.end() - 1};
    }

    // The texts of the body lines of a page below the sheet's heading.
    std::vector<QStringList> RowsBelowHeading(int page = 1) const {
        std::vector<QStringList> rows;
        const std::vector<PrintedLine> body = BodyOf(page);
        for (std::size_t i = 1; i < body.size(); ++i) rows.push_back(body[i].Texts());
        return rows;
    }
    // Ticks the given print items only.
    static void TickOnly(std::initializer_list<int> items) {
        PrintItemFlags.fill(0);
        for (const int item : items) PrintItemFlags[static_cast<std::size_t>(item)] = 1;
    }

    TempProgramFolder folder;
    FailingPrinter paper;  // A4
    VbPrinter printer{paper};
    ReportPrinter prn{printer};
    QStringList messages;
};

// The sheets of the settings records, with every settings record filled.
class FilledSheetTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        FillEverySettingsRecord();
    }
};

// Widgets of type T that exist at the moment (a dialog the report loaded and did not destroy).
template <class T>
int LiveWidgets() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<T*>(w)) ++n;
    return n;
}
