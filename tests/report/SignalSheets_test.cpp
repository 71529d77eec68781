// The DTMF and two-tone sheets on the recording printer, and a report of every sheet that leaves
// the data as unchanged as it found it.

#include "ReportFixture.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "report/PrintRun.h"
#include "report/PrintSheets.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"

namespace {

using SignalSheets = FilledSheetTest;

// Row numbers used below: 0 to 10 are the settings, 11 is the side tone, 12 to 27 are the codes M1
// to M16, and 28 to 31 are the two PTT-ID codes, the kill code and the stun code. M15, for
// example, is row 12 + 14 = 26.
TEST_F(SignalSheets, TheDTMFSheetHasElevenSettingsTheSideToneAndTwentyCodes) {
    Prt_DTMF(prn);
    printer.EndDoc();
    const std::vector<QStringList> rows = RowsBelowHeading();
    // An assertion that stops the test, because the checks below index rows up to 31.
    ASSERT_EQ(rows.size(), 11u + 1 + 20);
    EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{"DTMF"});
    const std::vector<QStringList> settings{
        {"ANI", "On"},
        {"Send Time", "500ms"},
        {"Own ID", "987"},
        {"Middle Code", "#"},
        {"Group Code", "D"},
        {"Decode Response", "Ring & Reply"},
        {"First Digit Delay(ms)", "2500"},
        {"Pre-Send Delay(ms)", "10"},
        {"Reset Time(s)", "20.0"},
        {"Post-Send Delay(ms)", "70"},
        {"Pause Time", "75"},
        {"Side Tone", "ON"},
    };
    EXPECT_EQ(std::vector<QStringList>(rows.begin(), rows.begin() + 12), settings);
    EXPECT_EQ(rows[12], (QStringList{"M1", "0"}));
    EXPECT_EQ(rows[14], (QStringList{"M3", "27C16B05A#4"}));
    EXPECT_EQ(rows[26], (QStringList{"M15", "*38D27C16B05A#49*38D27C"}));
    EXPECT_EQ(rows[28], (QStringList{"PTT-ID Begin Code", "38D27C16B05A#49*38D27C16"}));
    EXPECT_EQ(rows[29], (QStringList{"PTT-ID End Code", "B05A#49"}));
    EXPECT_EQ(rows[30], (QStringList{"Kill Code", "16B05A#49*38D2"}));
    EXPECT_EQ(rows[31], (QStringList{"Stun Code", "*38D2"}));
    const std::vector<PrintedLine> body = BodyOf(1);
    EXPECT_DOUBLE_EQ(body[1].cells[1].x, X(50));
    EXPECT_DOUBLE_EQ(body[13].cells[1].x, X(35));
    EXPECT_EQ(LiveWidgets<FrmDTMF>(), 0);
}

TEST_F(SignalSheets, TheDTMFHeadingAndSideToneInChineseAndUnsetCodesAsEmptyCells) {
    UseLanguage(2);
    // Resetting the second entry leaves M2 without a code. Its line still prints, so the count
    // stays at 32, but the row holds the caption alone: no text is recorded for the empty cell.
    CurData.SetData.DTMF.CodeList[1] = DTMFCode{};
    Prt_DTMF(prn);
    EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{"DTMF"});
    const std::vector<QStringList> rows = RowsBelowHeading();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[11].at(1), QString::fromUtf8("开"));
    EXPECT_EQ(rows[13], QStringList{"M2"});
}

// A call is printed when its EmptyFlag is 0 and its first divider is not 0. The printed calls are
// packed two to a line in list order, without gaps for those left out.
TEST_F(SignalSheets, TheTwoToneSheetPrintsItsSettingsAndTheDefinedCallsTwoToALine) {
    Tone2Data& t2 = CurData.SetData.Tone2;
    const struct {
        const char* name;
        std::function<void()> set;
        std::vector<QStringList> calls;  // the call-list lines
    } cases[] = {
        {"no call defined",
         [&] {
             for (Tone2Code& c : t2.CodeList) c.EmptyFlag = 1;
         },
         {}},
        {"calls 1, 4 and 6 (one in use without a first divider is not defined)",
         [&] {
             // Positions 0, 3, 5 and 7 are marked in use. Position 7 then loses its first divider,
             // so calls 0 and 3 share a line and call 5 stands alone on the next.
             for (std::size_t j = 0; j < 32; ++j)
                 t2.CodeList[j].EmptyFlag = (j == 0 || j == 3 || j == 5 || j == 7) ? 0 : 1;
             t2.CodeList[7].FirstToneDiv = 0;
             // The call still prints, but with no text for its second tone: it adds three cells to
             // the line instead of four, which is why the first expected line has seven.
             t2.CodeList[3].SecondToneDiv = 0;  // no second tone
         },
         {{"0", "300.0", "4000.0", "CALL0", "3", "300.3", "CALL3"}, {"5", "300.5", "4128.0", "CALL5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the flags and dividers that the case before changed, so the cases do not depend
        // on their order.
        FillEverySettingsRecord();
        c.set();
        paper.texts.clear();
        Prt_2Tone(prn);
        printer.EndDoc();
        const std::vector<QStringList> rows = RowsBelowHeading();
        ASSERT_EQ(rows.size(), 8u + c.calls.size());
        EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{"2-Tone"});
        // Tones C and D print whatever the encode sequence uses.
        const std::vector<QStringList> settings{
            {"Tones"},
            {"Encode Sequence", "Long C", "Decode Response", "Ring & Reply"},
            {"A-Tone(Hz)", "100.0", "B-Tone(Hz)", "200.0"},
            {"C-Tone(Hz)", "3000.0", "D-Tone(Hz)", "2043.8"},
            {"Encode"},
            {"First Tone Time(s)", "10.0", "Second Tone Time(s)", "0.5"},
            {"Long Tone Time(s)", "5.5", "Tone Gap(ms)", "2000"},
            {"Reset Time(s)", "25.0", "Side Tone", "ON"},
        };
        EXPECT_EQ(std::vector<QStringList>(rows.begin(), rows.begin() + 8), settings);
        EXPECT_EQ(std::vector<QStringList>(rows.begin() + 8, rows.end()), c.calls);
    }
    // Two empty lines between the tones and the timing; none before the call list.
    const std::vector<PrintedLine> body = BodyOf(1);
    // The height of one line, taken from two neighbouring lines of the tones block. From body[4],
    // the C and D tones, to body[5], the "Encode" title, is three such steps, which leaves two
    // lines empty; from the reset time to the first call is one step.
    const double step = body[3].y - body[2].y;
    EXPECT_NEAR(body[5].y - body[4].y, 3 * step, 1);
    EXPECT_NEAR(body[9].y - body[8].y, step, 1);
    // The right half repeats the left half's columns 45 percent further on: 10, 13, 20, 27 become
    // 55, 58, 65, 72. Call 3 has no second tone, so nothing stands at 65 and its name is the
    // seventh cell, at 72.
    const double xs[] = {10, 13, 20, 27, 55, 58, 72};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(body[9].cells[i].x, X(xs[i])) << i;
    EXPECT_EQ(LiveWidgets<Frm2Tone>(), 0);
}

TEST_F(SignalSheets, AllThirtyTwoCallsTakeSixteenLinesAndTheDecodeEntriesNeverAppear) {
    Prt_2Tone(prn);
    const std::vector<QStringList> rows = RowsBelowHeading();
    ASSERT_EQ(rows.size(), 8u + 16);
    for (int line = 0; line < 16; ++line) {
        // With all calls defined, line n holds calls 2n and 2n + 1 with four cells each, so the
        // second number is cell 4. The last line, 15, holds calls 30 and 31.
        const QStringList& r = rows[static_cast<std::size_t>(8 + line)];
        ASSERT_EQ(r.size(), 8);
        EXPECT_EQ(r[0], QString::number(2 * line));
        EXPECT_EQ(r[4], QString::number(2 * line + 1));
    }
    // The comparison is case-sensitive, so the caption "Decode Response" on this sheet does not
    // count as a text beginning with "DEC".
    for (const PrintedText& t : paper.texts) EXPECT_FALSE(t.text.startsWith("DEC") || t.text == "SIXCHR");
}

// Printing loads every dialog hidden; nothing of it may count as a change of the data.
TEST_F(SignalSheets, AWholeReportLeavesTheDataUnchanged) {
    // Values the dialogs repair when they show them.
    CurData.SetData.DTMF.Ani = 7;
    CurData.SetData.Tone2.SideTone = 5;
    CurData.SetData.Tone2.ToneFre[0] = 0x0010;
    // The file copies are taken after the odd values are set. They are the state IsDataModified
    // compares with, so a value that a dialog repaired in the data during printing would show up
    // as a change.
    FileData = CurData;
    FileFreData = UFreData;
    ASSERT_FALSE(IsDataModified());
    PrintItemFlags.fill(1);
    EXPECT_TRUE(PrintReport(printer));
    // The message box responder records each prompt and answers OK, so a box raised during the run
    // would not stop it; the empty list shows that there was none.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(CurData, FileData);
}

}  // namespace
