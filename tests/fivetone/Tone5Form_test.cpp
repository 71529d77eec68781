// The five-tone settings as the dialog's controls show them: lists, positions and values, the
// repairs of a shown record, storing the controls back, the own-ID change, grid cells and the
// commit into the master.

#include "fivetone/Tone5Form.h"

#include <gtest/gtest.h>

#include <string>

#include "Tone5Fixture.h"
#include "datamodel/ModPubFun.h"

namespace fivetonetest {
namespace {

using Form = Tone5Test;

// The counts follow from the ranges: 30 to 100 in steps of 1 gives 71 items, 10 to 2550 in steps
// of 10 gives 255, and starting at 0 adds one more. The suspend time has 71 values from 5 to 75
// and "Off" in front, which makes 72.
TEST_F(Form, ListsHoldTheirItems) {
    const struct {
        int index;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {kListStandard, 15, "ZVEI1", "EIA"},  {kListDecodeResponse, 3, "Resp0", "Resp2"},
        {kListTonePeriod, 71, "30", "100"},   {kListPreSendDelay, 255, "10", "2550"},
        {kListResetTime, 251, "0.0", "25.0"}, {kListPostSendDelay, 255, "10", "2550"},
        {kListSuspendTime, 72, "Off", "75"},  {kListFirstDigitDelay, 255, "10", "2550"},
        {kListPauseTime, 256, "0", "2550"},   {kListPauseCode, 5, "Off", "F"},
        {kListDecodeTime, 201, "0", "2000"},  {kListFirstCodeDelay, 251, "0", "2500"},
    };
    for (const auto& c : cases) {
        const QStringList items = Tone5ListItems(c.index);
        // The count has to stop the test on a mismatch, because first() and last() need a list
        // that is not empty.
        ASSERT_EQ(items.size(), c.count) << c.index;
        EXPECT_EQ(items.first(), c.first) << c.index;
        EXPECT_EQ(items.last(), c.last) << c.index;
    }
    EXPECT_EQ(Tone5ListItems(kListResetTime)[15], "1.5");
    EXPECT_EQ(Tone5ListItems(kListSuspendTime)[1], "5");
    EXPECT_EQ(Tone5ListItems(kListPauseCode), QStringList({"Off", "B", "C", "D", "F"}));
    EXPECT_EQ(TonePeriodItems(), Tone5ListItems(kListTonePeriod));
    EXPECT_EQ(DecodeFunctionItems(),
              QStringList({"Fn0", "Fn1", "Fn2", "Kill", "Stun", "Wake", "Fn6", "Fn7"}));
}

// Goes from position to value and back for each item, so that showing a stored setting and saving
// it again cannot move it to a neighbouring item. The offset differs between lists: the pre-send
// delay starts at 10, so position 19 holds the value 20, while the pause time starts at 0 and
// holds 20 at position 20.
TEST_F(Form, EveryItemStoresTheValueThatShowsIt) {
    for (int index = kListTonePeriod; index <= kLastTone5List; ++index) {
        const QStringList items = Tone5ListItems(index);
        for (int p = 0; p < items.size(); ++p) {
            // The last argument is what comes back when no item is chosen. No list holds -99, so a
            // position wrongly taken for "none" fails the check below.
            const int value = Tone5ListValue(index, p, -99);
            ASSERT_EQ(Tone5ListPosition(index, value), p) << index << " " << items[p].toStdString();
            // These four lists are not in steps of ten: two contain "Off", the reset time is
            // written in tenths, and the tone period is stored as the number it shows.
            if (index != kListSuspendTime && index != kListPauseCode && index != kListResetTime &&
                index != kListTonePeriod) {
                EXPECT_EQ(items[p].toInt(), value * 10) << index;  // delays: the item is the value x 10
            }
        }
    }
    EXPECT_EQ(Tone5ListValue(kListPreSendDelay, 19, 0), 20);  // item "200"
    EXPECT_EQ(Tone5ListValue(kListPauseTime, 20, 0), 20);     // item "200"
    EXPECT_EQ(Tone5ListValue(kListPauseCode, 2, 0), 12);      // "C"
    // "Off" is a real choice and stores 0; it must not be mistaken for "nothing chosen", which
    // would keep the 12.
    EXPECT_EQ(Tone5ListValue(kListPauseCode, 0, 12), 0);
    EXPECT_EQ(Tone5ListValue(kListSuspendTime, 0, 10), 0);
    EXPECT_EQ(Tone5ListValue(kListStandard, -1, 15), 15);  // no item chosen: kept
}

// Two lists differ from the rest: an unknown standard or decode response gives -1, no item, so
// that the save can keep the stored number. In the others the first item stands in. The pause code
// list skips E, so 14 falls back to "Off" while 15 is found at position 4. A suspend time of 75 is
// at 75 - 5 + 1 = 71, because "Off" takes position 0.
TEST_F(Form, StoredValuesOutsideTheirListShowTheFirstItem) {
    const struct {
        int index;
        int value;
        int position;
    } cases[] = {
        {kListPreSendDelay, 0, 0},     {kListPreSendDelay, 255, 254}, {kListFirstDigitDelay, 4000, 0},
        {kListFirstDigitDelay, -3, 0}, {kListSuspendTime, 3, 0},      {kListSuspendTime, 80, 0},
        {kListSuspendTime, 75, 71},    {kListPauseCode, 12, 2},       {kListPauseCode, 14, 0},
        {kListPauseCode, 15, 4},       {kListPauseCode, -1, 0},       {kListPauseTime, 256, 0},
        {kListDecodeTime, 201, 0},     {kListDecodeTime, 200, 200},   {kListResetTime, 251, 0},
        {kListStandard, 14, 14},       {kListStandard, 15, -1},       {kListStandard, 255, -1},
        {kListDecodeResponse, 3, -1},  {kListFirstCodeDelay, 251, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tone5ListPosition(c.index, c.value), c.position) << c.index << "/" << c.value;
}

// Show5ToneForm corrects the record it is given while it fills the form, so callers must hand it a
// working copy. The first entry lies outside each limit (length 41, standard 16, period 20), the
// second sits exactly on them (40, 15, 100) and has to stay, and the third is one above the
// longest period.
TEST_F(Form, ShowingRepairsTheWorkingCopyOnly) {
    Tone5Data& m = Master();
    m.TonePeriod = 20;
    m.SuspendTime = 3;
    m.CodeList[0] = Entry("12345", 41, 16, 20);
    m.CodeList[1] = Entry("12345", 40, 15, 100);
    m.CodeList[2] = Entry("12345", 5, 3, 101);
    m.PttIdBegin = Entry("123", 50, 20, 20);
    const Tone5Data master = m;

    Tone5Data work = m;
    const Tone5Form form = Show5ToneForm(work, 2);
    // The master still holds the odd values after the form has been drawn; the repairs reach it
    // through a commit.
    EXPECT_EQ(Master(), master);

    EXPECT_EQ(work.TonePeriod, 70);
    EXPECT_EQ(work.SuspendTime, 0);
    EXPECT_EQ(form.lists[kListSuspendTime], 0);
    const struct {
        int n;
        int len, standard, period;
        const char* cellStandard;
        const char* cellPeriod;
    } rows[] = {
        {0, 5, 0, 70, "ZVEI1", "70"},  // a length beyond the field: the length of the code there
        {1, 40, 15, 100, "", "100"},   // standard 15 names no list item
        {2, 5, 3, 70, "PZVEI", "70"},
    };
    for (const auto& r : rows) {
        const Tone5Code& c = work.CodeList[r.n];
        EXPECT_EQ(c.CodeLen, r.len) << r.n;
        EXPECT_EQ(c.StandardIndex, r.standard) << r.n;
        EXPECT_EQ(c.TonePeriod, r.period) << r.n;
        EXPECT_EQ(form.rows[r.n].standard, r.cellStandard) << r.n;
        EXPECT_EQ(form.rows[r.n].period, r.cellPeriod) << r.n;
    }
    // The PTT-ID code gets the same repair of length and standard as the list entries: 50 becomes
    // 3 and 20 becomes 0.
    EXPECT_EQ(work.PttIdBegin.CodeLen, 3);
    EXPECT_EQ(work.PttIdBegin.StandardIndex, 0);
    EXPECT_EQ(work.PttIdBegin.TonePeriod, 20);  // kept until the next save
    // The box already shows 70 while the record still holds 20, so storing the untouched form
    // changes the period to 70.
    EXPECT_EQ(form.pttPeriod[0], TonePeriodPosition(70));
    // The standard and period cells are filled even for an entry without a code.
    EXPECT_EQ(form.rows[3], (Tone5GridRow{"", "", "ZVEI1", "70", ""}));  // an empty entry
}

// The text follows the stored length and not the characters in the field: a longer length fills up
// with E, a shorter one cuts, and 0 shows nothing although digits are there. A length of 40 fits
// the field and is not repaired, but the box ends at 24 characters.
TEST_F(Form, PttIdCodesShowCutOrFilledToTheirLength) {
    const struct {
        const char* code;
        int len;
        const char* shown;
    } cases[] = {{"12345", 7, "12345EE"},
                 {"12345", 3, "123"},
                 {"12345", 0, ""},
                 {"12345", 40, "12345EEEEEEEEEEEEEEEEEEE"}};
    for (const auto& c : cases) {
        Tone5Data work = Master();
        work.PttIdEnd = Entry(c.code, c.len);
        EXPECT_EQ(Show5ToneForm(work, 2).pttCode[1], c.shown) << c.len;
    }
}

// A stored length beyond the 40-character field (a file written elsewhere) is held to the code
// characters there: the grid and the PTT-ID box show that code from the first draw on, the save
// stores it with its length, and a redraw after the save (an accepted own ID) shows it again.
TEST_F(Form, CodeLengthsBeyondTheFieldShowWhatTheSaveStores) {
    const struct {
        // A std::string with an explicit length is needed because one case carries characters
        // behind a NUL, which a plain C string would lose.
        std::string code;  // the field's text as stored
        int len;
        QString shown;
    } cases[] = {
        {"12345", 41, "12345"},
        {"12345", 255, "12345"},
        {"", 200, ""},                              // blank bytes: no code
        {std::string("1234\0 99", 8), 45, "1234"},  // nothing after a NUL
        {"1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E", 41, "1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its code and length, since the checks below do not print which
        // one they belong to.
        SCOPED_TRACE(c.code + " / " + std::to_string(c.len));
        Tone5Data work = Master();
        work.CodeList[0] = Entry(QString::fromStdString(c.code), c.len);
        work.PttIdEnd = Entry(QString::fromStdString(c.code), c.len);
        uint8_t decodeTime = 2;
        const Tone5Form form = Show5ToneForm(work, decodeTime);
        EXPECT_EQ(form.rows[0].code, c.shown);
        EXPECT_EQ(form.pttCode[1], c.shown.left(24));  // the box holds 24 characters

        // The form goes back exactly as it was shown. The 40-character code therefore stays whole
        // in the list entry, while the PTT-ID code is stored as the 24 characters its box could
        // hold.
        Save5ToneForm(form, work, decodeTime);
        EXPECT_EQ(CutStrByNull(work.CodeList[0].Code), c.shown);
        EXPECT_EQ(work.CodeList[0].CodeLen, c.shown.size());
        EXPECT_EQ(CutStrByNull(work.PttIdEnd.Code), c.shown.left(24));
        EXPECT_EQ(work.PttIdEnd.CodeLen, c.shown.left(24).size());
        // Shown once more from the saved record, which now has a length that fits, the row must
        // not change.
        EXPECT_EQ(Show5ToneForm(work, decodeTime).rows[0].code, c.shown);
    }
}

// Opening the dialog and storing it at once is not free of effects. Lists that fall back to their
// first item store that item, so a pre-send delay of 0 becomes 1, shown as "10". Settings shown as
// "no item" keep their number, as the standard 15 and the decode response 7 do here.
TEST_F(Form, UntouchedControlsStoreWhatTheyShow) {
    Tone5Data& m = Master();
    m.SelfID = TextWithNul<6>("12345");
    m.SelfIDLen = 5;
    m.PreSendDelay = 0;    // first item "10"
    m.SuspendTime = 80;    // not in its list: off
    m.PauseCode = 14;      // not in its list: off
    m.StandardIndex = 15;  // kept
    m.DecodeResponse = 7;  // kept
    m.SideTone = 2;        // unticked
    m.CodeList[0] = Entry("11111", 5, 15, 40);
    m.CodeList[0].Name = TextWithNul<7>("ABC");
    m.CodeList[1] = Entry("67890SelfID", 11, 4, 70);
    m.PttIdBegin = Entry("12345", 5, 15, 20);
    m.PttIdEnd = Entry("67890SelfID", 11, 2, 70);

    Tone5Data work = m;
    // The decode time is handed over beside the record, as it is not a member of it. 250 lies
    // above the list's last value, 200.
    uint8_t decodeTime = 250;
    const Tone5Form form = Show5ToneForm(work, decodeTime);
    EXPECT_EQ(form.selfId, "12345");
    EXPECT_EQ(form.lists[kListStandard], -1);
    EXPECT_FALSE(form.sideTone);
    Save5ToneForm(form, work, decodeTime);

    EXPECT_EQ(work.PreSendDelay, 1);
    EXPECT_EQ(work.SuspendTime, 0);
    EXPECT_EQ(work.PauseCode, 0);
    EXPECT_EQ(work.StandardIndex, 15);
    EXPECT_EQ(work.DecodeResponse, 7);
    EXPECT_EQ(work.SideTone, 0);
    EXPECT_EQ(decodeTime, 0);  // a decode time outside its list stores the first item
    // The own ID field is six characters wide, so five digits are followed by a blank, and the
    // length kept beside it says that 5 of them count.
    EXPECT_EQ(FixedToText(work.SelfID), "12345 ");
    EXPECT_EQ(work.SelfIDLen, 5);

    EXPECT_EQ(CutStrByNull(work.CodeList[0].Code), "1E1E1");
    EXPECT_EQ(work.CodeList[0].CodeLen, 5);
    EXPECT_EQ(work.CodeList[0].StandardIndex, 15);
    EXPECT_EQ(work.CodeList[0].TonePeriod, 40);
    EXPECT_EQ(CutStrByNull(work.CodeList[0].Name), "ABC");
    EXPECT_EQ(CutStrByNull(work.CodeList[1].Code), "6789012345");  // the placeholder is gone
    // The length has to follow the replaced text: "67890SelfID" has 11 characters and "6789012345"
    // has 10.
    EXPECT_EQ(work.CodeList[1].CodeLen, 10);
    EXPECT_EQ(work.PttIdBegin.StandardIndex, 15);
    EXPECT_EQ(work.PttIdBegin.TonePeriod, 70);  // the list's value
    EXPECT_EQ(CutStrByNull(work.PttIdEnd.Code), "6789012345");
    // Goes through the whole list, because the placeholder is a word for the editor and must not
    // be left in a stored code.
    for (const Tone5Code& c : work.CodeList) EXPECT_FALSE(FixedToText(c.Code).contains("SelfID"));
}

// The list members of the form hold positions, not values: position 10 of the tone period is 30 +
// 10 = 40, position 4 of the pause code is F, stored as 15, and position 3 of the PTT-ID period is
// 33.
TEST_F(Form, ChangedControlsAreStored) {
    Tone5Data work = Master();
    uint8_t decodeTime = 2;
    Tone5Form form = Show5ToneForm(work, decodeTime);
    form.selfId = "54321";
    form.lists[kListStandard] = 9;
    form.lists[kListTonePeriod] = 10;
    form.lists[kListPauseCode] = 4;
    form.lists[kListDecodeTime] = 200;
    form.sideTone = true;
    // The code is typed in plain digits, and the save codes the repeats: "11223" becomes "1E2E3"
    // and still has five characters.
    form.pttCode[0] = "11223";
    form.pttStandard[0] = 14;
    form.pttPeriod[0] = 3;
    // Grid rows hold texts instead of positions, so the save looks the standard up by its name,
    // "EIA" being number 14, and reads the period as a number.
    form.rows[5] = {"", "", "EIA", "33", "NAME"};
    Save5ToneForm(form, work, decodeTime);
    EXPECT_EQ(work.StandardIndex, 9);
    EXPECT_EQ(work.TonePeriod, 40);
    EXPECT_EQ(work.PauseCode, 15);
    EXPECT_EQ(decodeTime, 200);
    EXPECT_EQ(work.SideTone, 1);
    EXPECT_EQ(CutStrByNull(work.PttIdBegin.Code), "1E2E3");
    EXPECT_EQ(work.PttIdBegin.CodeLen, 5);
    EXPECT_EQ(work.PttIdBegin.StandardIndex, 14);
    EXPECT_EQ(work.PttIdBegin.TonePeriod, 33);
    EXPECT_EQ(work.CodeList[5].StandardIndex, 14);
    EXPECT_EQ(work.CodeList[5].TonePeriod, 33);
    EXPECT_EQ(CutStrByNull(work.CodeList[5].Name), "NAME");
    EXPECT_EQ(work.CodeList[5].EmptyFlag, 1);  // the grid editor sets it, not the save
}

// Accepting an own ID stores the whole form into the working copy, moves the codes to the new ID
// and redraws the form. The decode time of 77 and "55555" turning into "5E5E5" show that controls
// other than the own ID are stored too.
TEST_F(Form, AcceptingAnOwnIdMovesTheCodesAndKeepsTheMasterUntouched) {
    Tone5Data& m = Master();
    m.SelfID = TextWithNul<6>("12345");
    m.CodeList[0] = Entry("67890A12345");
    m.CodeList[1] = Entry("6789012345");
    m.CodeList[2] = Entry("E612345");
    m.CodeList[3] = Entry("55555");
    m.PttIdBegin = Entry("67890B12345");
    // The snapshot covers the complete data and not just the five-tone part, since the decode time
    // lies outside that part and must not be changed early either.
    const AllData master = CurData;

    Tone5Data work = m;
    uint8_t decodeTime = CurData.Tone5DecodeTime;
    Tone5Form form = Show5ToneForm(work, decodeTime);
    EXPECT_EQ(form.rows[0].kind, "ANI");
    form.lists[kListDecodeTime] = 77;
    form.selfId = "54321";
    // The previous ID is handed back, as it can no longer be read from the record or the form
    // after this call.
    const QString old = Accept5ToneOwnId(form, work, decodeTime);

    EXPECT_EQ(old, "12345");
    EXPECT_EQ(CurData, master);
    EXPECT_EQ(decodeTime, 77);
    EXPECT_EQ(CutStrByNull(work.CodeList[0].Code), "67890A54321");
    EXPECT_EQ(CutStrByNull(work.CodeList[1].Code), "6789054321");
    EXPECT_EQ(CutStrByNull(work.CodeList[2].Code), "E654321");
    EXPECT_EQ(CutStrByNull(work.CodeList[3].Code), "5E5E5");
    EXPECT_EQ(CutStrByNull(work.PttIdBegin.Code), "67890B54321");
    // The row is recognised as ANI again, which needs the redraw to judge the code by the new ID:
    // "67890A54321" would not be ANI under 12345.
    EXPECT_EQ(form.rows[0], (Tone5GridRow{"ANI", "67890A", "ZVEI1", "70", ""}));
    EXPECT_EQ(form.rows[2].kind, "PTTID");
    EXPECT_EQ(form.selfId, "54321");
}

// Columns 2 to 5 are code, standard, period and name. A commit writes the entry and also puts the
// text as stored back into the row, so the cell shows "1E1E1" after "11111" was typed.
TEST_F(Form, GridCellsCommitIntoTheirEntry) {
    // A copy of the entry is enough, because the commit works on the entry and row it is given.
    Tone5Code c = Master().CodeList[0];
    Tone5GridRow row{"", "", "", "", ""};
    Commit5ToneGridCell(c, row, 2, "11111", "12345");
    EXPECT_EQ(CutStrByNull(c.Code), "1E1E1");
    EXPECT_EQ(c.CodeLen, 5);
    EXPECT_EQ(c.EmptyFlag, 0);
    EXPECT_EQ(row.code, "1E1E1");
    Commit5ToneGridCell(c, row, 2, "11111", "12345");  // committing twice gives the same
    EXPECT_EQ(row.code, "1E1E1");

    // The fallback for an empty period cell is a fixed 70, even though CCIR1 has a period of 100
    // in the catalogue. The standard's own period comes in through Apply5ToneStandardPeriod.
    Commit5ToneGridCell(c, row, 3, "CCIR1", "12345");
    EXPECT_EQ(c.StandardIndex, 6);
    EXPECT_EQ(row.period, "70");  // an empty period cell gets 70
    EXPECT_EQ(c.TonePeriod, 70);

    // Choosing a standard sets the period in both the row and the entry at once, here 40 for EEA.
    Apply5ToneStandardPeriod(c, row, "EEA");
    EXPECT_EQ(row.period, "40");
    EXPECT_EQ(c.TonePeriod, 40);
    EXPECT_EQ(c.StandardIndex, 6);  // the standard waits for the commit

    Commit5ToneGridCell(c, row, 4, "99", "12345");
    EXPECT_EQ(c.TonePeriod, 99);
    Commit5ToneGridCell(c, row, 5, "AB  ", "12345");
    EXPECT_EQ(CutStrByNull(c.Name), "AB");
    EXPECT_EQ(row.name, "AB");

    // An empty code takes the entry out of use, and a code that is not empty brings it back in, as
    // the first commit showed.
    Commit5ToneGridCell(c, row, 2, "", "12345");
    EXPECT_EQ(c.EmptyFlag, 1);
    EXPECT_EQ(c.CodeLen, 0);
    const Tone5Code before = c;
    // Column 1 shows the kind, which follows from the code, so a text committed there must not
    // alter the entry.
    Commit5ToneGridCell(c, row, 1, "X", "12345");
    EXPECT_EQ(c, before);
}

// Without a code just the code column can be entered; a move to another column still commits the
// cell being left but does not go there. ANI and PTTID rows refuse the code column. The kind has
// to be looked at before the empty code, because a PTTID row shows no code and yet its standard
// column can be entered.
TEST(Tone5Grid, EnteringACell) {
    const Tone5GridRow plain{"", "123", "ZVEI1", "70", ""};
    const Tone5GridRow noCode{"", "", "ZVEI1", "70", ""};
    const Tone5GridRow ani{"ANI", "67890", "ZVEI1", "70", ""};
    const Tone5GridRow ptt{"PTTID", "", "ZVEI1", "70", ""};
    const struct {
        const Tone5GridRow* cells;
        int row, col, curRow, curCol;
        GridEnterAction action;
    } cases[] = {
        {&plain, 3, 2, 3, 2, GridEnterAction::Stay},
        {&plain, 3, 3, 3, 2, GridEnterAction::CommitAndMove},
        {&plain, 4, 1, 3, 2, GridEnterAction::CommitAndMove},
        {&noCode, 4, 2, 3, 5, GridEnterAction::CommitAndMove},
        {&noCode, 4, 3, 3, 2, GridEnterAction::CommitOnly},
        {&noCode, 4, 5, 3, 2, GridEnterAction::CommitOnly},
        {&ani, 5, 2, 3, 2, GridEnterAction::Stay},
        {&ani, 5, 4, 3, 2, GridEnterAction::CommitAndMove},
        {&ptt, 6, 2, 0, 0, GridEnterAction::Stay},
        {&ptt, 6, 3, 0, 0, GridEnterAction::CommitAndMove},
    };
    // The arguments are the wanted cell, then the current one. Asking for the cell already current
    // gives Stay, so nothing is committed.
    for (const auto& c : cases)
        EXPECT_EQ(Tone5GridEnter(c.row, c.col, c.curRow, c.curCol, *c.cells), c.action)
            << c.row << "," << c.col;
}

// The channel and the alert setting both point to five-tone entries that hold no code. Entry 4 is
// the one filled here, so after the commit both references, 9 and 7, have to land on 4.
TEST_F(Form, CommitPutsTheWholeRecordIntoTheMasterAndRepairsReferences) {
    SetData work = CurData.SetData;
    work.Tone5.CodeList[4] = Entry("123");
    work.DTMF.SideTone = 1;  // every member of the record goes over
    FreData& ch = UFreData[0];
    ch.CHNo = 1;
    ch.UseFlag = 1;
    ch.OptSig = 3;
    ch.Tone5No = 9;  // an empty entry
    CurData.CHCount = 1;
    CurData.SetData.Alert.IDCodeType = 2;
    // The working record was copied before the master's alert type was set, and the commit
    // replaces the whole record. Without this line the type from before would come back with it.
    work.Alert.IDCodeType = 2;
    work.Alert.IDCode = 7;

    Commit5ToneSettings(work, 123);
    EXPECT_EQ(CurData.Tone5DecodeTime, 123);
    EXPECT_EQ(CurData.SetData.Tone5, work.Tone5);
    EXPECT_EQ(CurData.SetData.DTMF.SideTone, 1);
    EXPECT_EQ(UFreData[0].Tone5No, 4);
    EXPECT_EQ(CurData.SetData.Alert.IDCode, 4);
}

}  // namespace
}  // namespace fivetonetest
