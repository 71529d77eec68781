// The communication-book and identity sheets on the recording printer.

#include "ReportFixture.h"
#include "datamodel/BandPlans.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "link/FrmEMG.h"
#include "report/PrintRun.h"
#include "report/PrintSheets.h"

namespace {

class BookSheet : public ReportTest {
protected:
    // The position picks the array slot, while the index just fills the record's Index field, so a
    // test can make the two differ and show which of them is printed.
    void Put(int position, const char* callId, const char* name, int16_t index) {
        BookData& e = CurData.CommBook[static_cast<std::size_t>(position)];
        e.Index = index;
        SetFixedTextWithNull(e.CallID, callId);
        SetFixedTextWithNull(e.Name, name);
    }
};

TEST_F(BookSheet, PrintsEveryPositionInFiftyLinesOfThreeGroups) {
    Put(0, "12345", "ABCDEF", 0);  // every character of both fields
    Put(27, "1 2", "", 5);         // blanks inside stay, trailing ones go; the stored index is not printed
    SetFixedText(CurData.CommBook[27].Name, "A B");  // blank padded
    Put(127, "99999", "LAST", 127);
    Put(50, "", "", 0);
    const AllData before = CurData;
    Prt_CommBook(prn);
    printer.EndDoc();
    EXPECT_EQ(CurData, before);
    EXPECT_EQ(paper.pages, 1);

    const std::vector<PrintedLine> body = BodyOf(1);
    // One heading, one caption line and 50 rows, so row i is body[2 + i].
    ASSERT_EQ(body.size(), 1u + 1 + 50);
    EXPECT_EQ(body[0].Texts(), QStringList{"Communication Book"});
    EXPECT_EQ(body[1].Texts(),
              (QStringList{"No.", "Call ID", "Name", "No.", "Call ID", "Name", "No.", "Call ID", "Name"}));
    // The groups start 28 apart, at 10, 38 and 66, with the Call ID 8 and the name 18 further
    // right.
    const double xs[] = {10, 18, 28, 38, 46, 56, 66, 74, 84};
    for (std::size_t c = 0; c < 9; ++c) EXPECT_DOUBLE_EQ(body[1].cells[c].x, X(xs[c]));

    // Lines 0 to 27 hold three groups, lines 28 to 49 two (the book ends at 127). Empty cells
    // print nothing.
    for (int i = 0; i < 50; ++i) {
        const PrintedLine& line = body[static_cast<std::size_t>(2 + i)];
        QStringList numbers;
        // Numbers are told from Call IDs by their column, since both are digits. The comparison is
        // exact, so the sheet must arrive at the same double as X() for these three columns.
        for (const PrintedText& t : line.cells)
            if (t.x == X(10) || t.x == X(38) || t.x == X(66)) numbers << t.text;
        // Row i holds positions i, i + 50 and i + 100. The third exists while i + 100 <= 127,
        // which gives i <= 27.
        QStringList expected{QString::number(i), QString::number(i + 50)};
        if (i <= 27) expected << QString::number(i + 100);
        EXPECT_EQ(numbers, expected) << "line " << i;
    }
    EXPECT_EQ(body[2].Texts(), (QStringList{"0", "12345", "ABCDEF", "50", "100"}));
    EXPECT_EQ(body[2 + 27].Texts(), (QStringList{"27", "1 2", "A B", "77", "127", "99999", "LAST"}));
    // Position 77 is empty and adds no cells after its number, so cell 5 is the Call ID of
    // position 127, in the third group at 66 + 8 = 74.
    EXPECT_EQ(body[2 + 27].cells[5].x, X(74));
    EXPECT_EQ(body[2 + 49].Texts(), (QStringList{"49", "99"}));
}

TEST_F(BookSheet, OnlyTheNumberCaptionAndTheHeadingFollowTheLanguage) {
    UseLanguage(2);
    Prt_CommBook(prn);
    const std::vector<PrintedLine> body = BodyOf(1);
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[0].Texts(), QStringList{QString::fromUtf8("通信簿")});
    EXPECT_EQ(body[1].Texts().mid(0, 3), (QStringList{QString::fromUtf8("序号"), "Call ID", "Name"}));
}

using IdentitySheet = ReportTest;

TEST_F(IdentitySheet, PrintsTheFourteenLinesOfTheViewerInEnglishAndChinese) {
    ModelCode = "OrviUSC";
    ModelShowName = GetModelShowName(ModelCode);
    EMGInfo.FreBand = 0x05;
    // Taken after the band is set, so it serves both as the source of the expected values and as
    // the state that printing must leave unchanged.
    const EMGData identity = EMGInfo;
    const AllData data = CurData;

    struct Line {
        const char* english;
        const char* chinese;
        QString value;
    };
    // The order is that of the printed lines. A value is the same in both languages; just the
    // caption changes, and the blank that ends one of the Chinese captions is part of the
    // comparison.
    const Line expected[] = {
        {"Area Code", "销售区号", "0595"},
        {"Manufacture Code", "生产批号", CutStrByNull(identity.ManufactureCode)},
        {"User Code", "客户代码", "001A"},
        {"Radio Type", "机型", "OrviUV-C-USA"},  // the current model, not one read from a radio
        {"Frequency", "频段", GetFreRangeText(5)},
        {"Serial Number", "序列号", CutStrByNull(identity.SerialNo)},
        {"Producted Date", "出厂日期", CutStrByNull(identity.ProductDate)},
        {"Maintained Date", "维修日期", CutStrByNull(identity.MaintainDate)},
        {"Version", "固件版本", "V1.00"},
        {"Maintained Description", "维修原因 ", CutStrByNull(identity.MaintainText)},
        {"Dealer Code", "经销商代码", CutStrByNull(identity.DealerCode)},
        {"Stock Date", "入库时间", CutStrByNull(identity.StockDate)},
        {"Sell Date", "销售时间", CutStrByNull(identity.SellDate)},
        {"Seller", "经手人", CutStrByNull(identity.Seller)},
    };
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // Both runs print to the same paper and are read back as page 1, so the English texts have
        // to go before the Chinese sheet is printed.
        paper.texts.clear();
        Prt_EMG(prn);
        printer.EndDoc();
        const std::vector<PrintedLine> body = BodyOf(1);
        ASSERT_EQ(body.size(), 1u + 14);
        EXPECT_EQ(body[0].cells.at(0).text,
                  language == 1 ? "Embedded Message" : QString::fromUtf8("嵌入信息"));
        for (std::size_t i = 0; i < 14; ++i) {
            const Line& e = expected[i];
            const QString caption = QString::fromUtf8(language == 1 ? e.english : e.chinese);
            QStringList texts{caption};
            // An empty value adds no cell, so such a line consists of its caption alone; the
            // position check of cell 1 below is guarded for the same reason.
            if (!e.value.isEmpty()) texts << e.value;
            EXPECT_EQ(body[1 + i].Texts(), texts) << "line " << i + 1;
            EXPECT_DOUBLE_EQ(body[1 + i].cells[0].x, X(10));
            if (body[1 + i].cells.size() > 1) {
                EXPECT_DOUBLE_EQ(body[1 + i].cells[1].x, X(35));
            }
        }
    }
    EXPECT_EQ(EMGInfo, identity);
    EXPECT_EQ(CurData, data);
    EXPECT_EQ(LiveWidgets<FrmEMG>(), 0) << "the viewer is gone after the sheet";
}

TEST_F(IdentitySheet, AnEmptyBlockStillPrintsFourteenLines) {
    // Value initialisation clears the whole block. The number of lines must not depend on which
    // fields are filled.
    EMGInfo = EMGData{};
    Prt_EMG(prn);
    const std::vector<PrintedLine> body = BodyOf(1);
    ASSERT_EQ(body.size(), 1u + 14);
    EXPECT_EQ(body[1].Texts(), QStringList{"Area Code"});
}

// A printer that fails inside a sheet that reads a dialog: the report is abandoned and says so,
// the dialog is gone and the data is as before.
TEST_F(IdentitySheet, AFailureInsideTheSheetAbandonsTheReportAndLeavesNoDialogNorChange) {
    // This is the area code, the value on the sheet's first line, so the failure comes after
    // printing of the sheet has begun and while the viewer it reads still exists.
    paper.failAt = "0595";
    // The file copies are made equal to the current data, so that IsDataModified() at the end can
    // report nothing but a change made by the print run.
    FileData = CurData;
    FileFreData = UFreData;
    const EMGData identity = EMGInfo;
    // Two sheets are ticked, yet one failure must give one abandoned document, no ended one and a
    // single message.
    TickOnly({kPrintCommBook, kPrintEMG});
    EXPECT_FALSE(PrintReport(printer));
    EXPECT_FALSE(PrintOK);
    EXPECT_EQ(paper.documentsAbandoned, 1);
    EXPECT_EQ(paper.documentsEnded, 0);
    EXPECT_EQ(messages, QStringList{"PrintSelectedItemsError"});
    EXPECT_EQ(LiveWidgets<FrmEMG>(), 0);
    EXPECT_EQ(EMGInfo, identity);
    EXPECT_FALSE(IsDataModified());
}

}  // namespace
