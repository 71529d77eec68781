// The channel sheets: five cards a page in the order of the channel numbers, the card names of the
// special channels, the channel dialog's captions and list texts, tone and signalling texts, and
// tables that are empty, full or out of order.

#include "ReportFixture.h"
#include "channels/FrmCHEdit.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "report/PrintSheets.h"

namespace {

// Reads the cards back from the recorded texts. A card is a heading "Single <name>" followed by
// ten rows, and its name is not the channel number: number 1 prints as "0", and the three highest
// numbers print as PA, PB and VFO.
class ChannelSheet : public ReportTest {
protected:
    // The base class has to run first, because it sets up the data copied here. With file and
    // current data equal, IsDataModified() stays false unless printing changes something.
    void SetUp() override {
        ReportTest::SetUp();
        FileData = CurData;
        FileFreData = UFreData;
    }
    void Print() {
        Prt_UHFChannel(prn);
        printer.EndDoc();
    }
    // The card headings of a page.
    QStringList Cards(int page) const {
        // A heading is a line with a single cell at 5 % that starts with "Single "; cutting those
        // seven characters turns "Single PA" into "PA".
        QStringList names;
        for (const PrintedLine& l : BodyOf(page))
            if (l.cells.size() == 1 && l.cells[0].x == X(5) && l.cells[0].text.startsWith("Single "))
                names << l.cells[0].text.mid(7);
        return names;
    }
    // The ten rows of the card with the given heading name (of the first page that has it).
    std::vector<QStringList> Card(const QString& name) const {
        // The whole text of the heading is compared, so "0" does not match "Single 200". The
        // search covers all recorded pages and stops at the first match, which hides a second card
        // of the same name and any later print run on the same paper.
        const std::vector<PrintedLine> lines = LinesOf(paper.texts);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].cells[0].text != "Single " + name) continue;
            std::vector<QStringList> rows;
            // Takes up to ten lines after the heading and stops early at the end of the recording;
            // callers check for a size of 10 before they index a row.
            for (std::size_t k = i + 1; k < i + 11 && k < lines.size(); ++k) rows.push_back(lines[k].Texts());
            return rows;
        }
        return {};
    }
    // Takes the channel number, not the card name or the table slot. The number must already be in
    // the table, and the reference points into UFreData, so writing through it changes what is
    // printed.
    FreData& Channel(int n) {
        return UFreData[static_cast<std::size_t>(GetCHIndexByNum(static_cast<int16_t>(n)))];
    }
};

TEST_F(ChannelSheet, TheDefaultDataPrintsOnTwoPagesInTheOrderOfTheNumbers) {
    Print();
    EXPECT_EQ(paper.pages, 2);
    EXPECT_EQ(Cards(1), (QStringList{"0", "1", "200", "201", "202"}));
    EXPECT_EQ(Cards(2), (QStringList{"PA", "PB", "VFO"}));
    for (const int page : {1, 2}) {
        const std::vector<PrintedLine> lines = LinesOfPage(paper.texts, page);
        ASSERT_GT(lines.size(), 6u);
        EXPECT_EQ(lines[0].cells[0].text, "Travune Radio Programming Information");
        EXPECT_EQ(lines[5].Texts(), QStringList{"Channel Information"});
        EXPECT_EQ(lines.back().Texts(), QStringList{QStringLiteral("- %1 -").arg(page)});
        // Five frame lines, the heading, eleven lines for a card (its heading and ten rows) and
        // the page number: 5 + 1 + 55 + 1 = 62 on page 1 and 5 + 1 + 33 + 1 = 40 on page 2.
        EXPECT_EQ(lines.size(), 5u + 1 + (page == 1 ? 5 : 3) * 11 + 1);
    }
    // Every row of a card is one line: label and value at 10 % and 30 %, at 55 % and 75 %.
    const std::vector<PrintedLine> lines = LinesOfPage(paper.texts, 1);
    const PrintedLine& first = lines[7];
    ASSERT_EQ(first.cells.size(), 4u);
    const double xs[] = {10, 30, 55, 75};
    for (std::size_t c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(first.cells[c].x, X(xs[c]));
    EXPECT_EQ(first.Texts(), (QStringList{"RX Freq", GetFreShowByData(Channel(1).FreRx) + " MHz", "Offset",
                                          "Off 0.00000 MHz"}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(LiveWidgets<FrmCHEdit>(), 0);
}

TEST_F(ChannelSheet, ACardShowsTheDialogsCaptionsAndTheValuesItsListsGiveThem) {
    FreData& r = Channel(1);
    // The last five of the nine digits are decimals: "000500000" prints as 5.00000 MHz. Direction
    // 2 gives the plus sign, 1 the minus sign.
    r.FreOffset = "000500000";
    r.OffsetDir = 2;
    SetFixedTextWithNull(r.CHName, "HOME");
    r.Step = 4;
    r.WN = 1;
    r.Power = 1;
    r.De_CTC_Type = 2;
    // DCS codes are stored as plain numbers and printed as three octal digits: 19 = 2 * 8 + 3
    // gives "023", and the inversion flag turns the ending from N into I.
    r.De_CDCSS = 19;
    r.De_CDCSS_Inv = 1;
    // The type selects which field counts: 1 takes the CTCSS index, here the first tone of the
    // list, and 2 takes the DCS code.
    r.En_CTC_Type = 1;
    r.En_CTCSS = 0;
    r.OptSig = 1;
    // DTMF memories are stored from 0 but printed from 1, so 0 becomes "M1". The other signalling
    // numbers print as stored.
    r.DTMFNo = 0;
    r.SqlMode = 3;
    r.DTMFPttID = 3;
    r.Tone5PttID = 1;
    r.BusyLock = 2;
    r.Scramble = 1;
    r.TxForbid = 1;
    r.Compander = 0;
    r.Reverse = 1;
    r.TalkAround = 0;
    r.ScanSkip = 0;
    Print();
    const std::vector<QStringList> card = Card("0");
    ASSERT_EQ(card.size(), 10u);
    // The scrambler takes its text from a list ("On"), while the switches print "ON" or "OFF"; the
    // difference in case is part of what is checked. The last row has just one pair.
    const std::vector<QStringList> expected{
        {"RX Freq", GetFreShowByData(r.FreRx) + " MHz", "Offset", "+ 5.00000 MHz"},
        {"Name", "HOME", "Step", "12.5K"},
        {"Bandwidth", "12.5KHz", "Power", "Low"},
        {"CTCSS/DCS Decode", "D023I", "CTCSS/DCS Encode", "62.5"},
        {"Signalling", "DTMF M1", "Squelch Mode", "CTCSS/DCS and Signalling"},
        {"PTT-ID", "Begin & End", "5-Tone PTT-ID", "Begin"},
        {"Busy Lockout", "Busy", "Scrambler", "On"},
        {"TX Inhibit", "ON", "Compander", "OFF"},
        {"Reverse", "ON", "Talkaround", "OFF"},
        {"Scan Skip", "OFF"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(card[i], expected[i]) << "row " << i + 1;
}

// Values the lists have no text for print nothing (never another item, never a message); the
// record itself is not changed.
TEST_F(ChannelSheet, TonesSignallingAndValuesOutsideTheListsPrintAsTheSheetShowsThem) {
    // A case changes channel 1 and names the one row it checks, counted from 1. A value without a
    // text leaves its label standing alone: DCS code 511 is octal 777 and prints as "D777I", while
    // 512 and 600 print nothing. The setters are plain function pointers, so the lambdas cannot
    // capture.
    const struct {
        const char* name;
        void (*set)(FreData&);
        int row;  // 1..10
        QStringList texts;
    } cases[] = {
        {"DCS code 0",
         [](FreData& r) { r.De_CTC_Type = 2, r.De_CDCSS = 0, r.De_CDCSS_Inv = 0; },
         4,
         {"CTCSS/DCS Decode", "D000N", "CTCSS/DCS Encode", "Off"}},
        {"DCS code above 511",
         [](FreData& r) { r.En_CTC_Type = 2, r.En_CDCSS = 600, r.En_CDCSS_Inv = 3; },
         4,
         {"CTCSS/DCS Decode", "Off", "CTCSS/DCS Encode"}},
        {"DCS code 512, not inverted",
         [](FreData& r) { r.De_CTC_Type = 2, r.De_CDCSS = 512, r.De_CDCSS_Inv = 0; },
         4,
         {"CTCSS/DCS Decode", "CTCSS/DCS Encode", "Off"}},
        {"negative DCS code",
         [](FreData& r) { r.De_CTC_Type = 2, r.De_CDCSS = -1, r.De_CDCSS_Inv = 0; },
         4,
         {"CTCSS/DCS Decode", "CTCSS/DCS Encode", "Off"}},
        {"last DCS code",
         [](FreData& r) { r.De_CTC_Type = 2, r.De_CDCSS = 511, r.De_CDCSS_Inv = 1; },
         4,
         {"CTCSS/DCS Decode", "D777I", "CTCSS/DCS Encode", "Off"}},
        {"custom CTCSS tone",
         [](FreData& r) { r.De_CTC_Type = 1, r.De_CTCSS = 51; },
         4,
         {"CTCSS/DCS Decode", "CTCSS/DCS Encode", "Off"}},
        {"CTCSS index beyond the list",
         [](FreData& r) { r.En_CTC_Type = 1, r.En_CTCSS = 60; },
         4,
         {"CTCSS/DCS Decode", "Off", "CTCSS/DCS Encode"}},
        {"last CTCSS tone",
         [](FreData& r) { r.En_CTC_Type = 1, r.En_CTCSS = 50; },
         4,
         {"CTCSS/DCS Decode", "Off", "CTCSS/DCS Encode", "254.1"}},
        {"two-tone",
         [](FreData& r) { r.OptSig = 2, r.Tone2No = 0; },
         5,
         {"Signalling", "2tone 0", "Squelch Mode", "Carrier"}},
        {"five-tone",
         [](FreData& r) { r.OptSig = 3, r.Tone5No = 99; },
         5,
         {"Signalling", "5tone 99", "Squelch Mode", "Carrier"}},
        {"MSK",
         [](FreData& r) { r.OptSig = 4, r.MSKNo = 31; },
         5,
         {"Signalling", "MSK 31", "Squelch Mode", "Carrier"}},
        {"DTMF memory 16",
         [](FreData& r) { r.OptSig = 1, r.DTMFNo = 15; },
         5,
         {"Signalling", "DTMF M16", "Squelch Mode", "Carrier"}},
        {"unknown signalling",
         [](FreData& r) { r.OptSig = 9; },
         5,
         {"Signalling", "Off", "Squelch Mode", "Carrier"}},
        {"list indices beyond the lists",
         [](FreData& r) { r.BusyLock = 3, r.Scramble = -1; },
         7,
         {"Busy Lockout", "Scrambler"}},
        {"a switch of 2",
         [](FreData& r) { r.TxForbid = 2, r.Compander = -1; },
         8,
         {"TX Inhibit", "Compander"}},
        {"no receive frequency",
         [](FreData& r) { SetFixedText(r.FreRx, "FFFFFFFFF"); },
         1,
         {"RX Freq", " MHz", "Offset", "Off 0.00000 MHz"}},
        {"an offset that is no number",
         [](FreData& r) { SetFixedText(r.FreOffset, "12AB"), r.OffsetDir = 1; },
         1,
         {"RX Freq", "440.00000 MHz", "Offset", "- 0.00000 MHz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from fresh data, so that a tone or signalling value set by one case does not show
        // up in the next. The print texts are set up again after the reset.
        ResetProgramState();
        InitPrintLangText();
        // The number must be in place before Channel(1) looks it up. The frequency set next is the
        // 440.00000 MHz that the last case expects.
        UFreData[0].CHNo = 1;
        SetFixedText(UFreData[0].FreRx, "044000000");
        c.set(Channel(1));
        // Copied after the case has made its change, so the comparison also shows that printing
        // does not correct a value outside its list.
        const FreData before = Channel(1);
        // Card() returns the first match, so without this it would find the card of an earlier
        // case.
        paper.texts.clear();
        messages.clear();
        Print();
        const std::vector<QStringList> card = Card("0");
        ASSERT_EQ(card.size(), 10u);
        EXPECT_EQ(card[static_cast<std::size_t>(c.row - 1)], c.texts);
        EXPECT_EQ(Channel(1), before);
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(ChannelSheet, RecordsStoredOutOfOrderOrTwicePrintInNumberOrderEachOnce) {
    // Channels 12, 3 and a second record numbered 3 in table order after them.
    CurData.CHCount = 3;
    UFreData = ChannelTable{};
    const int numbers[] = {12, 3, 3};
    const char* names[] = {"TWELVE", "THREE", "AGAIN"};
    for (std::size_t i = 0; i < 3; ++i) {
        UFreData[i] = GetNewCHData(static_cast<int16_t>(numbers[i]));
        SetFixedTextWithNull(UFreData[i].CHName, names[i]);
    }
    Print();
    // The names are one below the numbers: 3 prints as "2" and 12 as "11". Both records numbered 3
    // get a card of their own.
    EXPECT_EQ(Cards(1), (QStringList{"2", "2", "11"}));
    // The two cards named "2" can be told apart by channel name alone; the names show that records
    // with equal numbers keep their table order.
    QStringList printedNames;
    for (const PrintedLine& l : BodyOf(1))
        if (l.cells[0].text == "Name") printedNames << l.cells.at(1).text;
    EXPECT_EQ(printedNames, (QStringList{"THREE", "AGAIN", "TWELVE"}));
}

TEST_F(ChannelSheet, AFullTablePrintsFortyTwoPagesWithTheSpecialCardsAtTheEnd) {
    for (int n = 1; n <= kChannelSlots; ++n) AddDefaultChannel(static_cast<int16_t>(n), "440");
    ASSERT_EQ(CurData.CHCount, kChannelSlots);
    Print();
    // With five cards a page, 41 full pages hold 205 cards, and the last one, VFO, needs page 42.
    EXPECT_EQ(paper.pages, 42);
    EXPECT_EQ(Cards(1), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Cards(41), (QStringList{"200", "201", "202", "PA", "PB"}));
    EXPECT_EQ(Cards(42), QStringList{"VFO"});
    EXPECT_EQ(LinesOfPage(paper.texts, 42).back().Texts(), QStringList{"- 42 -"});
    // Nothing of a full page reaches into the footer.
    const std::vector<PrintedLine> page = LinesOfPage(paper.texts, 1);
    // The last line before the page number must end above it, with half a unit allowed for
    // rounding.
    EXPECT_LE(page[page.size() - 2].y + printer.TextHeight("X"), page.back().y + 0.5);
}

TEST_F(ChannelSheet, AnEmptyTablePrintsOnePageWithTheFrameAndTheHeadingOnly) {
    // The records stay in UFreData; the count alone makes the table empty for the sheet.
    CurData.CHCount = 0;
    Print();
    EXPECT_EQ(paper.pages, 1);
    const std::vector<PrintedLine> lines = LinesOf(paper.texts);
    // Five frame lines, the heading and the page number, with no card between them.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5].Texts(), QStringList{"Channel Information"});
    EXPECT_EQ(lines[6].Texts(), QStringList{"- 1 -"});
}

TEST_F(ChannelSheet, CaptionsAndListsFollowTheLanguage) {
    UseLanguage(2);
    Print();
    const std::vector<PrintedLine> lines = LinesOfPage(paper.texts, 1);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[5].Texts(), QStringList{QString::fromUtf8("信道信息")});
    EXPECT_EQ(lines[7].cells[0].text, GetLangText(1101));
    // Checked against the literal as well, because the comparison with GetLangText() alone would
    // also pass if both sides were still in English.
    EXPECT_EQ(lines[7].cells[0].text, QString::fromUtf8("接收频率"));
    EXPECT_EQ(lines[14].Texts().mid(1, 1), QStringList{QString::fromUtf8("关")}) << "the OFF/ON texts too";
}

}  // namespace
