// The five-tone dialog as a window: loading, the standards and pause code, the own ID, OK and
// Cancel, the decode entries, the encode grid with its editors, and the keys of its boxes.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QScrollBar>

#include "DialogFixture.h"
#include "common/ModalDriver.h"
#include "datamodel/ModDataFile.h"
#include "fivetone/Frm5ToneCallComposer.h"
#include "fivetone/Tone5Decode.h"
#include "platform/DialogControls.h"

namespace fivetonetest {
namespace {

using Dialog = Tone5DialogTest;

// Types a PTT-ID code into its box and leaves the box.
void Text4Type(Frm5Tone* d, int i, const char* text) {
    FocusOn(d->Text4[static_cast<std::size_t>(i)]);
    QTest::keyClicks(d->Text4[static_cast<std::size_t>(i)], text);
    // Leaving the box is what stores the code. The focus goes to the standard list beside it, so
    // no other code box is entered.
    FocusOn(d->Combo4[static_cast<std::size_t>(i)]);
}

TEST_F(Dialog, LoadingFillsListsGridAndCaptions) {
    // 9 is the list position of EEA. The check of the info text at the end relies on it, as no
    // other standard is set here.
    Master().PttIdEnd.StandardIndex = 9;
    Frm5Tone* d = Open();
    const struct {
        VbComboBox* list;
        int count;
    } lists[] = {{d->Combo1[2], 3},  {d->Combo7[1], 3},   {d->Combo7[0], 8},    {d->Combo1[10], 5},
                 {d->Combo1[7], 72}, {d->Combo1[4], 255}, {d->Combo1[11], 201}, {d->Combo3, 71},
                 {d->Combo5[1], 71}, {d->Combo2, 15},     {d->Combo4[0], 15},   {d->Combo6, 8}};
    // The list of 201 decode times has positions 0 to 200, so a stored time above 200 has no item
    // of its own.
    for (const auto& l : lists) EXPECT_EQ(l.list->ListCount(), l.count) << l.list->objectName().toStdString();
    EXPECT_EQ(d->Combo7[0]->List(3), "Kill");

    FlexGrid* g = d->MSHFlexGrid1;
    // Row 0 holds the headers and row r shows entry r - 1, so 100 entries need 101 rows and the
    // last one is captioned 99.
    EXPECT_EQ(g->Rows(), 101);
    EXPECT_EQ(g->Cols(), 6);
    const char* const headers[] = {"K60053", "K60062", "K60079", "K60061", "K60080", "K60305"};
    const double widths[] = {400, 1200, 4300, 1600, 1800, 1050};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g->TextMatrix(0, c), headers[c]);
        // The expected width takes the same trip through whole pixels as the grid's own, since a
        // width in twips need not survive the rounding.
        EXPECT_EQ(g->ColWidth(c), PixelsToTwips(TwipsToPixels(widths[c]))) << c;
        EXPECT_EQ(g->CellForeColor(0, c), QColor(0, 0, 155)) << c;
    }
    EXPECT_EQ(g->RowHeight(0), PixelsToTwips(TwipsToPixels(500)));
    EXPECT_EQ(g->TextMatrix(1, 0), "0");
    EXPECT_EQ(g->TextMatrix(100, 0), "99");
    EXPECT_EQ(g->CellForeColor(100, 0), QColor(0, 0, 255));

    EXPECT_EQ(d->windowTitle(), "K60052");
    EXPECT_EQ(d->CommandOK->text(), "K60024");
    EXPECT_EQ(d->CommandCancel->text(), "K60025");
    EXPECT_EQ(d->Label1[1]->text(), "Standard");
    EXPECT_EQ(d->Label1[0]->text(), "K60072");
    EXPECT_EQ(d->Command4->text(), "UserBtn");
    EXPECT_EQ(d->Frame1[1]->title(), "K60303");
    EXPECT_EQ(d->Frame3->title(), "Entry1");
    // A label ends 100 twips before its control.
    for (int i : {0, 4, 12}) {
        // Label 0 belongs to the own-ID text box; the other labels tried here stand beside the
        // Combo1 list with their own index.
        QWidget* control = i == 0 ? static_cast<QWidget*>(d->Text2) : d->Combo1[i];
        // QRect::right() is the last pixel inside the label, so 1 is added to get its edge. One
        // pixel of tolerance covers the rounding from twips.
        EXPECT_NEAR(d->Label1[i]->geometry().right() + 1, control->x() - TwipsToPixels(100), 1) << i;
    }
    // The standard chosen last while the record was shown: the PTT-ID end code's.
    EXPECT_TRUE(d->InfoText().startsWith("EEA\r\n"));
}

TEST_F(Dialog, LoadingWithoutShowingChangesNoMasterData) {
    // 20 is not a period the dialog accepts and becomes 70 in the working copy. The decode time
    // 250 lies past the last position, 200, and is shown as 0. Neither correction may reach the
    // master.
    Master().TonePeriod = 20;
    Master().SuspendTime = 3;
    Master().CodeList[0] = Entry("12345", 50, 16, 20);
    CurData.Tone5DecodeTime = 250;
    // Takes the values just set as the file's state, so that the modified check at the end answers
    // for the loading alone.
    SetFileDataByData();
    const AllData before = CurData;
    {
        // The form lives only inside this block, so the comparison after it also covers what
        // closing and destroying the form does.
        const auto form = LoadForm<Frm5Tone>();
        EXPECT_TRUE(form->isHidden());
        EXPECT_EQ(form->Combo1[3]->Text(), "70");
        EXPECT_EQ(form->Combo1[7]->Text(), "Off");
        EXPECT_EQ(form->Combo1[11]->Text(), "0");
        EXPECT_EQ(EditSetData.Tone5.TonePeriod, 70);  // repaired in the working copy only
    }
    EXPECT_EQ(CurData, before);
    EXPECT_FALSE(IsDataModified());
}

TEST_F(Dialog, ChoosingAStandardSetsItsPeriod) {
    Frm5Tone* d = Open();
    const struct {
        const char* name;
        const char* period;
    } cases[] = {{"EIA", "33"},    {"EEA", "40"},          {"MODAT", "40"}, {"CCIR1", "100"},
                 {"PCCIR", "100"}, {"EURO SIGNAL", "100"}, {"CCIR2", "70"}, {"ZVEI3", "70"}};
    for (const auto& c : cases) {
        // The own standard sets Combo1[3], while each PTT-ID standard in Combo4 sets the period in
        // Combo5 with the same index.
        d->Combo1[1]->SetText(c.name);
        EXPECT_EQ(d->Combo1[3]->Text(), c.period) << c.name;
        EXPECT_TRUE(d->InfoText().startsWith(QString(c.name) + "\r\n"));
        for (std::size_t i = 0; i < 2; ++i) {
            d->Combo4[i]->SetText(c.name);
            EXPECT_EQ(d->Combo5[i]->Text(), c.period) << c.name;
        }
    }
    // Picking the same standard again puts its period back.
    d->Combo1[1]->SetText("EIA");
    d->Combo1[3]->SetText("50");
    // EIA is already the current item, so Return in the open list changes no index. The period
    // must follow the pick itself: 50 goes back to 33.
    d->Combo1[1]->showPopup();
    QTest::keyClick(d->Combo1[1]->view(), Qt::Key_Return);
    EXPECT_EQ(d->Combo1[3]->Text(), "33");
    // Command4: the user standard's dialog closes and the own standard is shown again.
    ModalDriver driver;
    // The answer has to be registered before the click, because the click does not return until
    // the modal dialog has closed.
    driver.On<QDialog>([](QDialog* box) { box->reject(); });
    d->Command4->click();
    EXPECT_TRUE(d->InfoText().startsWith("EIA\r\n"));
}

TEST_F(Dialog, PauseCodeSwitchesThePauseTime) {
    // 12 is shown as the hexadecimal digit C, and the stored time 30 as 300, because the list
    // shows ten times the stored value.
    Master().PauseCode = 12;
    Master().PauseTime = 30;
    Frm5Tone* d = Open();
    EXPECT_EQ(d->Combo1[10]->Text(), "C");
    EXPECT_TRUE(d->Combo1[9]->isEnabled());
    // The first item stores pause code 0 and switches the time list off, but saving still reads
    // the time from the disabled list.
    d->Combo1[10]->SetListIndex(0);
    EXPECT_FALSE(d->Combo1[9]->isEnabled());
    EXPECT_EQ(d->Combo1[9]->Text(), "300");  // kept, and still stored
    d->Save5ToneData();
    EXPECT_EQ(Work().PauseTime, 30);
    EXPECT_EQ(Work().PauseCode, 0);
}

TEST_F(Dialog, AcceptedOwnIdMovesTheCodesAndCancelKeepsTheMaster) {
    // The four codes hold the own ID in different places: after a code and the letter A or B,
    // directly after a code, and after E6. In each, only the last five digits may change.
    Master().SelfID = TextWithNul<6>("12345");
    Master().CodeList[0] = Entry("67890A12345");
    Master().CodeList[1] = Entry("6789012345");
    Master().CodeList[2] = Entry("E612345");
    Master().PttIdEnd = Entry("67890B12345");
    const AllData before = CurData;
    Frm5Tone* d = Open();
    d->Combo1[11]->SetListIndex(50);  // a decode time chosen before the change
    FocusOn(d->Text2);
    // Focus that arrives by Tab selects the text of the box, so the typed digits replace 12345 and
    // are not added to it.
    QTest::keyClicks(d->Text2, "54321");
    // Leaving the box checks the new ID and then rewrites the codes in the working copy.
    FocusOn(d->Combo1[1]);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CutStrByNull(Work().CodeList[0].Code), "67890A54321");
    EXPECT_EQ(CutStrByNull(Work().CodeList[1].Code), "6789054321");
    EXPECT_EQ(CutStrByNull(Work().CodeList[2].Code), "E654321");
    EXPECT_EQ(CutStrByNull(Work().PttIdEnd.Code), "67890B54321");
    EXPECT_EQ(CellText(1, 1), "ANI");
    // An ANI row shows its code without the own ID, which is why the cell reads 67890A while the
    // PTT-ID box below shows the whole code.
    EXPECT_EQ(CellText(1, 2), "67890A");
    EXPECT_EQ(d->Text4[1]->text(), "67890B54321");
    // The redraw after the ID change must not load the decode time again, or the choice of 50
    // would be lost.
    EXPECT_EQ(d->DecodeTime(), 50);
    EXPECT_EQ(CurData, before);
    d->CommandCancel->click();
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(CurData, before);  // the decode time too
}

// An encode entry whose stored length lies beyond the code field shows its code from the first
// draw on, the same after a redraw (leaving the own-ID box), and OK stores that code.
TEST_F(Dialog, ACodeLengthBeyondTheFieldShowsWhatOkStores) {
    Master().CodeList[0] = Entry("12345", 200);
    Frm5Tone* d = Open();
    EXPECT_EQ(CellText(1, 2), "12345");
    // Nothing is typed: entering and leaving the box is enough to draw the grid again.
    FocusOn(d->Text2);
    FocusOn(d->Combo1[1]);
    EXPECT_EQ(CellText(1, 2), "12345");
    d->CommandOK->click();
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(CutStrByNull(Master().CodeList[0].Code), "12345");
    // The length is counted again from the text, so the stored 200 becomes 5.
    EXPECT_EQ(Master().CodeList[0].CodeLen, 5);
}

TEST_F(Dialog, ShortOwnIdIsRefusedUntilCancel) {
    const AllData before = CurData;
    Frm5Tone* d = Open();
    FocusOn(d->Text2);
    QTest::keyClicks(d->Text2, "1234");
    // A refusal puts the focus back into Text2, so the second attempt leaves the box once more and
    // brings a second message.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        FocusOn(d->Combo1[2]);
        EXPECT_EQ(BoxesSaying("FiveDigits"), attempt);
        EXPECT_EQ(QApplication::focusWidget(), d->Text2);
    }
    FocusOn(d->CommandCancel);  // no check on the way to Cancel
    EXPECT_EQ(boxes.size(), 2u);
    // The count of boxes stays at 2, so neither reaching Cancel nor pressing it runs the length
    // check on 1234.
    QTest::mouseClick(d->CommandCancel, Qt::LeftButton);
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(CurData, before);

    // Esc closes it too, from inside the box.
    d = Open();
    // Open has replaced the earlier dialog, and pointers to its controls are no longer valid. The
    // new one starts from the master's ID, as the refused 1234 was never stored.
    FocusOn(d->Text2);
    QTest::keyClicks(d->Text2, "12");
    QTest::keyClick(d->Text2, Qt::Key_Escape);
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(CurData, before);
}

TEST_F(Dialog, StandardsNoListItemNamesAreShownUnnamedAndKept) {
    // 15 is a stored standard without a list item, so the lists stand at -1 and the grid cell is
    // blank. That -1 must not be written back.
    Master().StandardIndex = 15;
    Master().CodeList[0] = Entry("123", -1, 15, 70);
    Master().PttIdBegin = Entry("1", -1, 15, 70);
    Frm5Tone* d = Open();
    EXPECT_EQ(d->Combo1[1]->ListIndex(), -1);
    EXPECT_EQ(d->Combo4[0]->ListIndex(), -1);
    EXPECT_EQ(CellText(1, 3), "");
    d->Combo4[1]->SetListIndex(-1);
    EXPECT_TRUE(d->InfoText().startsWith("\r\nFrequency(Hz)\r\n0 2400.0\r\n"));  // the user standard
    Cell(1, 3);  // the standard editor shows no item either
    EXPECT_EQ(d->Combo2->ListIndex(), -1);
    // Moving on commits the standard editor while it shows no item. The entry has to keep 15,
    // which is checked in the master after OK.
    Cell(1, 5);
    EXPECT_EQ(CellText(1, 3), "");
    d->CommandOK->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Master().StandardIndex, 15);
    EXPECT_EQ(Master().CodeList[0].StandardIndex, 15);
    EXPECT_EQ(Master().PttIdBegin.StandardIndex, 15);
}

TEST_F(Dialog, OkRefusesAShortOwnIdOnce) {
    const AllData before = CurData;
    Frm5Tone* d = Open();
    FocusOn(d->Text2);
    QTest::keyClicks(d->Text2, "1234");
    // A real mouse click can move the focus as well as press the button, so leaving the box and OK
    // itself may both find the ID too short. One message must come of it, not two.
    QTest::mouseClick(d->CommandOK, Qt::LeftButton);
    EXPECT_EQ(boxes, std::vector<QString>{"FiveDigits"});
    EXPECT_FALSE(d->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), d->Text2);
    EXPECT_EQ(CurData, before);
}

TEST_F(Dialog, OkCommitsTheWholeRecordAndRepairsChannels) {
    Master().SelfID = TextWithNul<6>("12345");
    FreData& ch = UFreData[0];
    ch.CHNo = 1;
    ch.UseFlag = 1;
    ch.OptSig = 3;
    // After OK the first entry in use is index 2, typed below in grid row 3, so the channel's
    // reference moves from 7 to 2.
    ch.Tone5No = 7;  // an empty entry
    CurData.CHCount = 1;
    Frm5Tone* d = Open();
    Cell(3, 2);
    QTest::keyClicks(d->Text3, "11111");
    // Entering another cell commits the code typed in row 3. Row 4 gets no text, so its entry
    // stays empty.
    Cell(4, 2);
    d->Combo1[11]->SetListIndex(10);
    // The list shows ten times the stored value, so 500 is stored as 50.
    d->Combo1[4]->SetText("500");
    d->Check1->SetValue(1);
    Text4Type(d, 0, "2233");
    QTest::mouseClick(d->CommandOK, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // OK copies the working settings to the master as a whole. The decode time lies outside
    // SetData and is checked separately below.
    EXPECT_EQ(CurData.SetData, EditSetData);
    const Tone5Data& m = Master();
    EXPECT_EQ(CutStrByNull(m.CodeList[2].Code), "1E1E1");
    EXPECT_EQ(m.CodeList[2].CodeLen, 5);
    EXPECT_EQ(m.CodeList[2].EmptyFlag, 0);
    EXPECT_EQ(m.PreSendDelay, 50);
    EXPECT_EQ(m.SideTone, 1);
    EXPECT_EQ(CutStrByNull(m.PttIdBegin.Code), "2E3E");
    EXPECT_EQ(m.SelfIDLen, 5);
    EXPECT_EQ(CurData.Tone5DecodeTime, 10);
    EXPECT_EQ(UFreData[0].Tone5No, 2);
}

TEST_F(Dialog, OkRefusedByTheDecodeRulesKeepsTheMaster) {
    Master().SelfID = TextWithNul<6>("12345");
    Master().InfoCodeList[0] = Tone5InfoCode{kRemoteKill, 2, 3, FixedText<12>("111"), TextWithNul<7>()};
    const AllData before = CurData;
    Frm5Tone* d = Open();
    // Chosen only in the dialog. After the refusal the form stays open with 99 still selected, so
    // the user can go on from there.
    d->Combo1[11]->SetListIndex(99);
    d->CommandOK->click();
    EXPECT_EQ(boxes, std::vector<QString>{"K60300"});
    EXPECT_FALSE(d->isHidden());
    EXPECT_EQ(d->DecodeTime(), 99);
    EXPECT_EQ(CurData, before);  // the decode time waits for a successful OK
    d->CommandCancel->click();
    EXPECT_EQ(CurData, before);
}

TEST_F(Dialog, DecodeEntryControlsFollowTheFunction) {
    Master().InfoCodeList[2].DecodeFunction = 9;  // beyond the list
    Master().InfoCodeList[2].DecodeResponse = 1;
    Frm5Tone* d = Open();
    // The function decides the response list: function 1 leaves two responses to choose from,
    // function 3 lists three but fixes the last, and function 6 fixes the first and also clears
    // and disables the name.
    d->Combo7[0]->SetListIndex(1);
    EXPECT_EQ(d->Combo7[1]->ListCount(), 2);
    EXPECT_EQ(d->Combo7[1]->ListIndex(), 0);
    EXPECT_TRUE(d->Combo7[1]->isEnabled());
    d->Combo7[0]->SetListIndex(3);
    EXPECT_EQ(d->Combo7[1]->ListCount(), 3);
    EXPECT_EQ(d->Combo7[1]->ListIndex(), 2);
    EXPECT_FALSE(d->Combo7[1]->isEnabled());
    d->Text7->setText("NAME");
    d->Combo7[0]->SetListIndex(6);
    EXPECT_EQ(d->Text7->text(), "");
    EXPECT_FALSE(d->Text7->isEnabled());
    EXPECT_EQ(d->Combo7[1]->ListIndex(), 0);

    d->Text5->setText("ABC");
    // Choosing another entry first stores the controls into the entry being left, index 0, and
    // then loads the new one.
    d->Combo6->SetListIndex(1);
    EXPECT_EQ(d->Frame3->title(), "Entry2");
    EXPECT_EQ(DecodeEntryCode(Work().InfoCodeList[0]), "ABC");
    EXPECT_EQ(Work().InfoCodeList[0].DecodeFunction, 6);
    d->Combo6->SetListIndex(2);  // a function beyond the list shows no item and is kept
    EXPECT_EQ(d->Combo7[0]->ListIndex(), -1);
    // Going back stores entry index 2 while its function list shows no item. The stored 9 must
    // survive, not turn into -1.
    d->Combo6->SetListIndex(0);
    EXPECT_EQ(Work().InfoCodeList[2].DecodeFunction, 9);
    EXPECT_EQ(Work().InfoCodeList[2].DecodeResponse, 1);
    d->CommandCancel->click();
    EXPECT_EQ(DecodeEntryCode(Master().InfoCodeList[0]), "");
}

TEST_F(Dialog, LeavingAPttIdBoxStoresItsRepeatForm) {
    Frm5Tone* d = Open();
    // In repeat form E stands for a digit equal to the one before it, and the digit after an E is
    // written out again. 11111 therefore becomes 1E1E1, and 2233 would become 2E3E.
    Text4Type(d, 1, "11111");
    EXPECT_EQ(d->Text4[1]->text(), "1E1E1");
    FocusOn(d->Text5);
    QTest::keyClicks(d->Text5, "1111");
    FocusOn(d->Text7);
    EXPECT_EQ(d->Text5->text(), "1111");  // decode codes stay as typed
}

TEST_F(Dialog, KeysEachBoxTakes) {
    Frm5Tone* d = Open();
    // Some functions, such as 6, disable the name box, and it could then take no keys.
    d->Combo7[0]->SetListIndex(1);  // a function whose entry has a name
    // Opens the code editor, so that Text3 is visible and can take the focus in the first row of
    // the table.
    Cell(1, 2);
    const struct {
        VbTextBox* box;
        const char* typed;
        const char* entered;
    } cases[] = {
        {d->Text3, "1bGg-f", "1BF"},
        {d->Text4[0], "9bG", "9B"},
        {d->Text5, "abcdefg", "ABCDEF"},
        {d->Text7, "a\\~!Z", "a\\~!Z"},
    };
    // The code boxes take digits and the letters A to F, turned into capitals, and drop G and the
    // dash. Text7 takes every character tried here, as typed.
    for (const auto& c : cases) {
        c.box->clear();
        FocusOn(c.box);
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.entered) << c.box->objectName().toStdString();
        c.box->clear();
    }
    Cell(1, 5);
    d->Text6->clear();
    QTest::keyClicks(d->Text6, "A\\~b");
    // Unlike Text7, this box drops the backslash and the tilde but keeps the case of letters.
    EXPECT_EQ(d->Text6->text(), "Ab");

    QGuiApplication::clipboard()->setText("12");
    // The paste shortcut is taken by Text7 alone; Text6 stays empty.
    for (VbTextBox* box : {d->Text6, d->Text7}) {
        box->clear();
        FocusOn(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(d->Text6->text(), "");
    EXPECT_EQ(d->Text7->text(), "12");
    // The clipboard outlives this case, so the text put there is removed again.
    QGuiApplication::clipboard()->clear();

    FocusOn(d->Text2);
    QTest::keyClicks(d->Text2, "1a2-3b45");
    EXPECT_EQ(d->Text2->text(), "12345");
}

// ---- The encode grid ------------------------------------------------------------------------

TEST_F(Dialog, EditorsOpenOnlyWhereAnEntryMayBeEdited) {
    Master().SelfID = TextWithNul<6>("12345");
    // Grid row r shows entry r - 1, so this ANI code is in row 2 and the PTT-ID code after it in
    // row 3.
    Master().CodeList[1] = Entry("6789012345");
    Master().CodeList[2] = Entry("E612345");
    Frm5Tone* d = Open();
    Cell(1, 2);
    QTest::keyClicks(d->Text3, "123");
    for (int col : {3, 4, 5}) {
        Cell(5, col);  // a row without a code: no editor, the open one is committed and stays
        EXPECT_FALSE(d->Text3->isHidden()) << col;
        EXPECT_EQ(CellText(1, 2), "123");
        // CurTone5Row names the row of the open editor, not the current cell. It must stay 1, or
        // text typed later would be stored in row 5.
        EXPECT_EQ(d->CurTone5Row, 1);
    }
    Cell(2, 2);  // an ANI row's code
    EXPECT_FALSE(d->Text3->isHidden());
    EXPECT_EQ(d->CurTone5Row, 1);
    // Opening the standard editor closes the code editor, and from here on CurTone5Row follows the
    // new one.
    Cell(3, 3);  // a PTT-ID row has a standard editor
    EXPECT_FALSE(d->Combo2->isHidden());
    EXPECT_TRUE(d->Text3->isHidden());
    EXPECT_EQ(d->CurTone5Row, 3);
}

TEST_F(Dialog, CodesAreStoredInRepeatFormAndEmptyCodesEmptyTheEntry) {
    Frm5Tone* d = Open();
    Cell(4, 2);
    QTest::keyClicks(d->Text3, "11111");
    // Column 1 has no editor, so going there only commits the code.
    Cell(4, 1);
    EXPECT_EQ(CellText(4, 2), "1E1E1");
    EXPECT_EQ(CutStrByNull(Work().CodeList[3].Code), "1E1E1");
    EXPECT_EQ(Work().CodeList[3].CodeLen, 5);
    EXPECT_EQ(Work().CodeList[3].EmptyFlag, 0);
    Cell(4, 2);
    d->Text3->clear();
    Cell(4, 1);
    // No separate delete step exists here: committing an empty text is what sets the flag.
    EXPECT_EQ(Work().CodeList[3].EmptyFlag, 1);
}

TEST_F(Dialog, APickedStandardSetsThePeriodButEnteringItsCellDoesNot) {
    // The period 55 is not the 70 that choosing CCIR2 would set. It therefore shows whether merely
    // opening the editor counts as a choice.
    Master().CodeList[0] = Entry("123", -1, 7, 55);
    Frm5Tone* d = Open();
    Cell(1, 3);
    EXPECT_EQ(d->Combo2->Text(), "CCIR2");
    EXPECT_EQ(CellText(1, 4), "55");
    EXPECT_EQ(Work().CodeList[0].TonePeriod, 55);
    EXPECT_TRUE(d->InfoText().startsWith("CCIR2\r\n"));
    d->Combo2->SetText("EEA");  // as a pick
    // The pick writes the period at once, in the grid and in the entry, while the standard waits
    // for the commit.
    EXPECT_EQ(CellText(1, 4), "40");
    EXPECT_EQ(Work().CodeList[0].TonePeriod, 40);
    EXPECT_EQ(Work().CodeList[0].StandardIndex, 7);  // stored when the editor is committed
    Cell(1, 5);
    EXPECT_EQ(Work().CodeList[0].StandardIndex, 9);
    EXPECT_EQ(CellText(1, 3), "EEA");
}

TEST_F(Dialog, EnterMovesThroughTheGrid) {
    // r is a grid row, hence entry r - 1: only the first and the last row have a code.
    for (int r : {1, 100}) Master().CodeList[static_cast<std::size_t>(r - 1)] = Entry("12");
    Frm5Tone* d = Open();
    FlexGrid* g = d->MSHFlexGrid1;
    // Row and Col count the header row and the number column, as the arguments of Cell do. Cell
    // takes 1 from each for setCurrentCell, which does not count them.
    const auto at = [g] { return std::pair(g->Row(), g->Col()); };
    Cell(100, 2);
    QTest::keyClick(d->Text3, Qt::Key_Return);  // a code: on to the standard
    EXPECT_EQ(at(), std::pair(100, 3));
    EXPECT_FALSE(d->Combo2->isHidden());
    QTest::keyClick(d->Combo2, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(100, 4));
    QTest::keyClick(d->Combo3, Qt::Key_Return);  // the last row: on to the first
    EXPECT_EQ(at(), std::pair(1, 2));
    EXPECT_FALSE(d->Text3->isHidden());
    Cell(100, 5);
    // From the name, the last column, Return goes to column 1 of the next row, and from row 100
    // that is row 1.
    QTest::keyClick(d->Text6, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 1));
    Cell(99, 2);
    QTest::keyClick(d->Text3, Qt::Key_Return);  // no code: the same column of the next row
    EXPECT_EQ(at(), std::pair(100, 2));
    // Row 100 had the code 12. Once it is cleared, Return must go by the text in the editor and
    // move down as for a row without a code, here around to row 1.
    d->Text3->clear();
    QTest::keyClick(d->Text3, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 2));
}

TEST_F(Dialog, AnEditorScrolledOutOfViewIsCommittedAndLetGo) {
    Master().CodeList[0] = Entry("12");
    Frm5Tone* d = Open();
    QScrollBar* bar = d->MSHFlexGrid1->verticalScrollBar();
    Cell(1, 5);
    QTest::keyClicks(d->Text6, "ABC");
    bar->setValue(bar->maximum());
    EXPECT_TRUE(d->Text6->isHidden());
    EXPECT_EQ(CellText(1, 5), "ABC");
    EXPECT_EQ(CutStrByNull(Work().CodeList[0].Name), "ABC");
    // Scrolling back does not open the editor by itself, and the current cell has not changed, so
    // the click handler is called directly.
    bar->setValue(0);
    d->MSHFlexGrid1_Click();  // the same cell again: its editor opens
    EXPECT_FALSE(d->Text6->isHidden());

    // A code editor scrolled away does not store its old text over a special call composed since.
    Cell(1, 2);
    // Lets go of the editor while it still holds 12. If it stayed bound to row 1, the OK below
    // would store 12 over the composed code.
    bar->setValue(bar->maximum());
    ModalDriver driver;
    driver.On<FrmSpecial>([](FrmSpecial* s) {
        // This choice composes E6 followed by the own ID 12345, which is the code expected in the
        // master.
        s->Combo1[1]->SetListIndex(2);
        s->CommandOK->click();
    });
    d->Command1->click();
    d->CommandOK->click();
    EXPECT_EQ(CutStrByNull(Master().CodeList[0].Code), "E612345");
}

TEST_F(Dialog, DoubleClickResetsASpecialCall) {
    Master().SelfID = TextWithNul<6>("12345");
    Master().CodeList[1] = Entry("6789012345");
    Frm5Tone* d = Open();
    Cell(2, 2);
    // One answer is queued: the first question gets Cancel and the row stays ANI. With the queue
    // empty the second question gets OK and the entry is reset.
    answers = {vbCancel};
    d->MSHFlexGrid1_DblClick();
    EXPECT_EQ(CellText(2, 1), "ANI");
    d->MSHFlexGrid1_DblClick();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(CellText(2, 1), "");
    EXPECT_EQ(CellText(2, 2), "");
    EXPECT_EQ(Work().CodeList[1].CodeLen, 0);
    // The row is no longer an ANI row, so its code may be edited and the editor opens, empty, on
    // row 2.
    EXPECT_FALSE(d->Text3->isHidden());
    EXPECT_EQ(d->Text3->text(), "");
    EXPECT_EQ(d->CurTone5Row, 2);
}

TEST_F(Dialog, SpecialButtonCommitsTheOpenCodeEditorFirst) {
    Frm5Tone* d = Open();
    Cell(6, 2);
    QTest::keyClicks(d->Text3, "9");
    // The checks inside the handler run only if the dialog appears, so this flag shows that they
    // did.
    bool seen = false;
    ModalDriver driver;
    driver.On<FrmSpecial>([&](FrmSpecial* s) {
        seen = true;
        // Row 6 is entry index 5. Its code must already be stored when the special call dialog
        // opens, and CurTone5Row 0 means that no editor is open any more.
        EXPECT_EQ(CutStrByNull(Work().CodeList[5].Code), "9");
        EXPECT_TRUE(d->Text3->isHidden());
        EXPECT_EQ(d->CurTone5Row, 0);
        EXPECT_EQ(s->Combo1[0]->Text(), "5");
        s->CommandCancel->click();
    });
    d->Command1->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(SpecialCallTarget, 0);
}

}  // namespace
}  // namespace fivetonetest
