// The five-tone sheet on the recording printer: its header blocks, the encode entries that hold a
// code over several pages, and the values it prints without the dialog's help.

#include "ReportFixture.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "report/PrintSheets.h"

namespace {

class FiveToneSheet : public FilledSheetTest {
protected:
    Tone5Data& T5() { return CurData.SetData.Tone5; }
    void Print() {
        paper.texts.clear();
        Prt_5Tone(prn);
        printer.EndDoc();
    }
    // The encode-list lines of every page, by their first cell (the entry's number as printed).
    QStringList EntryNumbers() const {
        QStringList numbers;
        for (int page = 1; page <= paper.pages; ++page) {
            const std::vector<QStringList> rows = RowsBelowHeading(page);
            bool list = false;
            for (const QStringList& r : rows) {
                if (list) numbers << r.first();
                if (r.first() == "No.") list = true;
            }
        }
        return numbers;
    }
};

TEST_F(FiveToneSheet, TheFirstPageHoldsTheSettingsTheDecodeEntriesAndThePttIdCodes) {
    Print();
    const std::vector<QStringList> rows = RowsBelowHeading(1);
    ASSERT_GT(rows.size(), 20u);
    EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{"5-Tone"});
    const std::vector<QStringList> head{
        {"Own ID", "54321", "Tone Standard", "EIA"},
        {"Decode Response", "Ring & Reply", "Tone Period(ms)", "100"},
        {"Pre-send Delay(ms)", "10", "Reset Time(s)", "25.0"},
        {"Post-send Delay(ms)", "2550", "Suspend Time(s)", "75"},
        {"First Digit Delay(ms)", "2000", "Pause Time(ms)", "990"},
        {"Side Tone", "ON"},
        {"Decode Entry", "Function", "Decode Response", "Code", "Name"},
        {"1", "None", "None", "0", "ALERT"},
        {"2", "Open Squelch", "Ring", "27", "INFO1"},
        {"3", "Call Reply", "Ring & Reply", "49E", "INFO2"},
        {"4", "Kill Code", "None", "6B05", "INFO3"},
        {"5", "Stun Code", "Ring", "8D27C", "INFO4"},
        {"6", "Wake Up", "Ring & Reply", "AF49E3", "INFO5"},
        {"7", "Reset", "None", "C16B05A", "INFO6"},
        {"8", "Group Call", "Ring", "E38D27C16B05", "SEVENCH"},
        {"Code", "Standard", "Tone Period(ms)"},
        {"PTT-ID Begin Code", "9E38D27C16B05AF49E38D27C", "CCIR2", "30"},
        {"PTT-ID End Code", "1A2", "ZVEI1", "100"},
        {"No.", "Code", "Standard", "Tone Period(ms)", "Name"},
        {"0", "0", "ZVEI1", "30", "FT0"},
    };
    EXPECT_EQ(std::vector<QStringList>(rows.begin(), rows.begin() + 20), head);
    // Two empty lines between the PTT-ID block and the list's header, none elsewhere.
    const std::vector<PrintedLine> body = BodyOf(1);
    const double step = body[2].y - body[1].y;
    EXPECT_NEAR(body[19].y - body[18].y, 3 * step, 1);
    EXPECT_NEAR(body[7].y - body[6].y, step, 1);
    const double xs[] = {10, 15, 55, 70, 92};
    for (std::size_t c = 0; c < 5; ++c) EXPECT_DOUBLE_EQ(body[20].cells[c].x, X(xs[c]));
    EXPECT_EQ(LiveWidgets<Frm5Tone>(), 0);
}

TEST_F(FiveToneSheet, AHundredEntriesRunOverPagesWithFiveToneHeadingsAndKeepClearOfTheFooter) {
    for (const double height : {16118.0, 15840.0 - 720, 11000.0}) {  // A4, letter, a short page
        SCOPED_TRACE(height);
        FailingPrinter page(11186, height);
        VbPrinter on(page);
        ReportPrinter frame(on);
        on.SetFontSize(10);
        Prt_5Tone(frame);
        on.EndDoc();
        ASSERT_GE(page.pages, 2);
        const double line = on.TextHeight("X");
        int entries = 0;
        for (int p = 1; p <= page.pages; ++p) {
            const std::vector<PrintedLine> lines = LinesOfPage(page.texts, p);
            ASSERT_GT(lines.size(), 7u);
            EXPECT_EQ(lines.back().Texts(), QStringList{QStringLiteral("- %1 -").arg(p)});
            EXPECT_LE(lines[lines.size() - 2].y + line, lines.back().y + 0.5) << "page " << p;
            if (p == 1) continue;
            // Each further page: title block, "5Tone", four empty lines, the list's header.
            EXPECT_EQ(lines[5].Texts(), QStringList{"5Tone"});
            EXPECT_EQ(lines[6].Texts().first(), "No.");
            EXPECT_NEAR(lines[6].y - lines[5].y, 5 * line, 1);
            entries += static_cast<int>(lines.size()) - 8;
        }
        EXPECT_GT(entries, 0);
    }
    Print();
    QStringList all;
    for (int n = 0; n < 100; ++n) all << QString::number(n);
    EXPECT_EQ(EntryNumbers(), all);
}

TEST_F(FiveToneSheet, OnlyEntriesWithACodeOfOneToFortyDigitsPrintInTheirStoredForm) {
    for (Tone5Code& c : T5().CodeList) c.CodeLen = 0;  // names stay
    Tone5Code& first = T5().CodeList[0];
    first.CodeLen = 5;
    first.Code = "1E1E1";  // repeat markers stay as stored
    first.TonePeriod = 20;
    first.StandardIndex = 15;
    T5().CodeList[5].CodeLen = 41;
    Tone5Code& last = T5().CodeList[99];
    last.CodeLen = 11;
    SetFixedTextWithNull(last.Code, "  E654321  ");
    Print();
    EXPECT_EQ(paper.pages, 1);
    const std::vector<QStringList> rows = RowsBelowHeading(1);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 3], (QStringList{"No.", "Code", "Standard", "Tone Period(ms)", "Name"}));
    EXPECT_EQ(rows[rows.size() - 2], (QStringList{"0", "1E1E1", "70", "FT0"}));
    EXPECT_EQ(rows[rows.size() - 1], (QStringList{"99", "E654321", "EEA", "58", "SEVENCH"}));
}

// A code of up to 40 digits never runs into the standard's column: a long one is set smaller.
TEST_F(FiveToneSheet, ALongCodeEndsBeforeTheStandardsColumn) {
    for (Tone5Code& c : T5().CodeList) c.CodeLen = 0;
    T5().CodeList[0].CodeLen = 40;
    SetFixedText(T5().CodeList[0].Code, QString(40, u'8'));
    T5().CodeList[1].CodeLen = 3;
    T5().CodeList[1].Code = "123";
    Print();
    const std::vector<PrintedLine> body = BodyOf(1);
    ASSERT_GE(body.size(), 2u);
    const PrintedText& longCode = body[body.size() - 2].cells.at(1);
    const PrintedText& shortCode = body.back().cells.at(1);
    EXPECT_EQ(longCode.text, QString(40, u'8'));
    EXPECT_LT(longCode.fontSize, 10);
    EXPECT_EQ(shortCode.fontSize, 10);
    printer.SetFontSize(longCode.fontSize);
    EXPECT_LT(longCode.x + printer.TextWidth(longCode.text), X(55));
    EXPECT_EQ(body.back().cells.at(2).fontSize, 10);
}

TEST_F(FiveToneSheet, WithoutEntriesTheSheetEndsWithTheListHeaderOnOnePage) {
    for (Tone5Code& c : T5().CodeList) c.CodeLen = 0;
    Print();
    EXPECT_EQ(paper.pages, 1);
    const std::vector<QStringList> rows = RowsBelowHeading(1);
    EXPECT_EQ(rows.back(), (QStringList{"No.", "Code", "Standard", "Tone Period(ms)", "Name"}));
}

// A list that reaches the page end with its last entry ends on that page.
TEST_F(FiveToneSheet, TheLastEntryAtThePageEndAddsNoPage) {
    Print();
    const int full = static_cast<int>(BodyOf(1).size()) - 20;  // entries on the first page
    for (std::size_t j = static_cast<std::size_t>(full); j < 100; ++j) T5().CodeList[j].CodeLen = 0;
    Print();
    EXPECT_EQ(paper.pages, 1);
    EXPECT_EQ(EntryNumbers().size(), full);
}

// Values the dialog's lists hold no text for, and the whole list of responses.
TEST_F(FiveToneSheet, SideToneResponsesAndDecodeCodesPrintWithoutEndingTheReport) {
    const struct {
        int16_t sideTone;
        const char* shown;
    } sides[] = {{0, "OFF"}, {1, "ON"}, {2, ""}, {-1, ""}};
    for (const auto& s : sides) {
        T5().SideTone = s.sideTone;
        Print();
        QStringList expected{"Side Tone"};
        if (*s.shown) expected << s.shown;
        EXPECT_EQ(RowsBelowHeading(1).at(5), expected) << s.sideTone;
    }
    // Decode entry 1 with function 1 shortens the dialog's own response list; the sheet names
    // every entry's response from the whole list.
    T5().InfoCodeList[0].DecodeFunction = 1;
    T5().InfoCodeList[3].DecodeResponse = 2;
    T5().InfoCodeList[4].DecodeFunction = 9;
    T5().InfoCodeList[4].DecodeResponse = 7;
    T5().InfoCodeList[5].CodeLen = 0;
    Print();
    const std::vector<QStringList> rows = RowsBelowHeading(1);
    EXPECT_EQ(rows.at(7), (QStringList{"1", "Open Squelch", "None", "0", "ALERT"}));
    EXPECT_EQ(rows.at(10), (QStringList{"4", "Kill Code", "Ring & Reply", "6B05", "INFO3"}));
    EXPECT_EQ(rows.at(11), (QStringList{"5", "8D27C", "INFO4"}));
    EXPECT_EQ(rows.at(12), (QStringList{"6", "Wake Up", "Ring & Reply", "INFO5"}));
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
