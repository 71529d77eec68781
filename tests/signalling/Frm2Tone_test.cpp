// The two-tone dialog: tabs, lists, the call-list grid and its editors, the tone boxes, the decode
// tabs, OK with the channels' repair, Cancel and the hidden load.

#include "signalling/Frm2Tone.h"

#include <QFile>
#include <QScrollBar>
#include <memory>

#include "datamodel/ModFunLang.h"
#include "signalling/DialogFixture.h"

namespace {

// Drives the two-tone dialog through its real widgets and checks what ends up in the data, the
// channels and the saved file. The dialog reads the master data while it loads, so a test puts
// special values there before it opens the dialog, then edits by click, key or setter and presses
// OK or Cancel. Grid edits land in the working copy first and OK carries them to the master, so
// the two accessors tell a pending change from a confirmed one. Grid row r stands for call entry r
// - 1, because row 0 is the header.
class TwoToneDialog : public SignallingDialogTest {
protected:
    void TearDown() override {
        // The dialog goes first, while the message-box responder and the redraw hook still stand;
        // the base class then takes both away.
        dialog.reset();
        SignallingDialogTest::TearDown();
    }
    Frm2Tone* Open() {
        dialog = OpenShown<Frm2Tone>();
        return dialog.get();
    }
    // The call-list grid in front, cell (row, col) entered as a click does.
    void Enter(int row, int col) {
        dialog->SSTab1->SetTab(0);
        FlexGrid* g = dialog->MSHFlexGrid1;
        const QRect cell = g->CellRectPixels(row, col);
        // The cell rectangle is in the grid's coordinates but the click is sent to the viewport,
        // so the centre is converted first.
        const QPoint at = g->viewport()->mapFrom(g, cell.center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The editor open over the grid.
    VbTextBox* OpenEditor() const {
        // Text1 opens for the first tone and Text3 for the name. With neither open the result is
        // null, so a test enters a cell before it types or presses Enter.
        for (VbTextBox* e : {dialog->Text1, dialog->Text3})
            if (!e->isHidden()) return e;
        return nullptr;
    }
    void TypeInEditor(const QString& text) {
        VbTextBox* e = OpenEditor();
        ASSERT_NE(e, nullptr);
        // Selecting first makes the keys replace the old text. An empty text sends no key and
        // leaves the old one in place, which is why a test that wants an empty editor also calls
        // clear.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void PressEnterInEditor() { QTest::keyClick(OpenEditor(), Qt::Key_Return); }
    QString Cell(int row, int col) const { return dialog->MSHFlexGrid1->TextMatrix(row, col); }
    Tone2Data& Work() { return EditSetData.Tone2; }
    Tone2Data& Master() { return CurData.SetData.Tone2; }
    // Adds memory channel n with the given optional signalling and references.
    static FreData& AddChannel(int n, int16_t optSig, int16_t tone2No, int16_t decNo) {
        // Appends at the current count and raises it, so a test that sets CHCount to 0 first finds
        // its channels at index 0, 1 and 2 in the order of the calls. The array must have room for
        // one more.
        FreData& ch = UFreData[static_cast<std::size_t>(CurData.CHCount++)];
        ch = NewFreDataRecord(static_cast<int16_t>(n));
        ch.UseFlag = 1;
        ch.FreRx = "043512500";
        ch.OptSig = optSig;
        ch.Tone2No = tone2No;
        ch.Tone2DecNo = decNo;
        return ch;
    }

    std::unique_ptr<Frm2Tone> dialog;
};

TEST_F(TwoToneDialog, TabsListsAndGridAfterLoading) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), GetLangFileText("OPTION", "60051"));
    EXPECT_EQ(dialog->SSTab1->Tabs(), 3);
    EXPECT_EQ(dialog->SSTab1->TabsPerRow(), 3);
    EXPECT_EQ(dialog->SSTab1->Tab(), 2);
    EXPECT_FALSE(dialog->SSTab1->TabEnabled(1));
    EXPECT_EQ(dialog->SSTab1->TabCaption(0), GetLangFileText("OPTION", "60043"));
    EXPECT_EQ(dialog->SSTab1->TabCaption(2), QString::fromUtf8("解码"));
    EXPECT_EQ(dialog->SSTab2->Tabs(), 16);
    EXPECT_EQ(dialog->SSTab2->TabsPerRow(), 8);
    EXPECT_EQ(dialog->SSTab2->Tab(), 0);
    EXPECT_EQ(dialog->SSTab2->TabCaption(15), GetLangText(8146) + " 16");
    EXPECT_EQ(dialog->Frame1[0]->title(), GetLangText(8146) + " 1");
    EXPECT_EQ(dialog->Label3[0]->text(), "A" + GetLangFileText("OPTION", "60056"));
    EXPECT_EQ(dialog->CommandOK->text(), GetLangFileText("OPTION", "60024"));

    const std::pair<VbComboBox*, int> counts[] = {
        {dialog->Combo1[0], 96}, {dialog->Combo1[2], 96}, {dialog->Combo1[3], 21}, {dialog->Combo1[4], 251},
        {dialog->Combo2[0], 15}, {dialog->Combo2[1], 3},  {dialog->Combo3[0], 3},  {dialog->Combo3[15], 3}};
    for (auto [list, n] : counts) EXPECT_EQ(list->ListCount(), n) << list->objectName().toStdString();
    EXPECT_EQ(dialog->Combo1[0]->List(95), "10.0");
    EXPECT_EQ(dialog->Combo1[3]->List(20), "2000");
    EXPECT_EQ(dialog->Combo1[4]->List(250), "25.0");
    EXPECT_EQ(dialog->Combo2[0]->List(14), "Long C");
    EXPECT_EQ(dialog->Combo3[7]->List(2), dialog->Combo2[1]->List(2));

    FlexGrid* g = dialog->MSHFlexGrid1;
    EXPECT_EQ(g->Rows(), 33);
    EXPECT_EQ(g->Cols(), 4);
    EXPECT_EQ(g->TextMatrix(1, 0), "0");
    EXPECT_EQ(g->TextMatrix(32, 0), "31");
    EXPECT_EQ(g->TextMatrix(0, 3), GetLangFileText("OPTION", "60304"));
    EXPECT_EQ(g->CellForeColor(0, 2), QColor(0, 0, 155));
    EXPECT_EQ(g->CellForeColor(5, 0), QColor(0, 0, 255));
    EXPECT_EQ(g->ColWidth(1), g->ColWidth(3));
    EXPECT_TRUE(dialog->Text1->isHidden());
    EXPECT_TRUE(dialog->Text3->isHidden());
    // Row 0 is the header, so a current row of 0 means that no cell has been entered yet.
    EXPECT_EQ(dialog->CurTone2Row(), 0);

    // Default data: tones, sequence and the one call entry.
    EXPECT_EQ(dialog->Text2[0]->text(), "321.7");
    EXPECT_EQ(dialog->Text2[3]->text(), "2043.8");
    EXPECT_TRUE(dialog->Text2[0]->isEnabled());
    EXPECT_TRUE(dialog->Text2[1]->isEnabled());
    EXPECT_FALSE(dialog->Text2[2]->isEnabled());
    EXPECT_EQ(Cell(1, 1), "321.7");
    EXPECT_EQ(Cell(1, 2), "928.1");
    EXPECT_EQ(Cell(2, 1), "");

    // The second tab cannot be brought to the front by the user.
    QWidget* rows = dialog->SSTab1->findChild<QWidget*>("TabRows");
    ASSERT_NE(rows, nullptr);
    // With three tabs in one row, half the width falls on the middle tab and x = 5 on the first.
    // The second click shows that this strip does answer clicks, so the first one failed because
    // the tab is disabled.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(rows->width() / 2, 5));
    EXPECT_EQ(dialog->SSTab1->Tab(), 2);
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(dialog->SSTab1->Tab(), 0);
}

TEST_F(TwoToneDialog, OKOnDefaultDataStoresTheDividersAndTheFileBytes) {
    Open();
    dialog->CommandOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The same tone of 321.7 gives 10102 for the dialog's own first tone but 14920 in the call
    // entry here, so one kind of divider cannot stand in for the other.
    EXPECT_EQ(Master().FirstToneDiv, 10102);
    EXPECT_EQ(Master().SecondToneDiv, 3501);
    EXPECT_EQ(Master().CodeList[0].FirstToneDiv, 14920);
    EXPECT_EQ(Master().CodeList[0].SecondToneDiv, 5172);
    EXPECT_EQ(redraws, 1);

    const QString path = folder.File("tones.dat");
    ASSERT_TRUE(SaveDataFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    constexpr int kTone2 = 2 + 527;  // after the band code and the DTMF settings
    // Tones are kept in tenths: 321.7 is 3217, or 0x0C91, written high byte first. The divider
    // 10102 is 0x2776, also high byte first, while at offset 12 the value 3217 stands low byte
    // first. Both orders occur in the block, so a field must keep its own.
    EXPECT_EQ(bytes.mid(kTone2, 2), QByteArray::fromHex("0C91"));
    EXPECT_EQ(bytes.mid(kTone2 + 5, 2), QByteArray::fromHex("2776"));
    EXPECT_EQ(bytes.mid(kTone2 + 12, 2), QByteArray::fromHex("910C"));
}

TEST_F(TwoToneDialog, TypedTonesAreClampedAndGiveDividers) {
    Open();
    Enter(3, 2);  // an empty row: the editor goes to the first tone
    EXPECT_EQ(dialog->CurTone2Row(), 3);
    EXPECT_EQ(dialog->CurTone2Col(), 1);
    EXPECT_FALSE(dialog->Text1->isHidden());
    TypeInEditor("4a0-0,");
    EXPECT_EQ(dialog->Text1->text(), "400");
    Enter(3, 2);  // the first tone still in the editor counts
    EXPECT_EQ(dialog->CurTone2Col(), 2);
    EXPECT_EQ(Cell(3, 1), "400.0");
    EXPECT_EQ(Work().CodeList[2].EmptyFlag, 0);
    // 100 lies below the lowest tone, so it is raised to 288.0 and kept as 2880 tenths. The
    // divider belongs to the raised tone, not to the one typed.
    TypeInEditor("100");
    PressEnterInEditor();
    EXPECT_EQ(Cell(3, 2), "288.0");
    EXPECT_EQ(Work().CodeList[2].SecondToneFre, 2880);
    EXPECT_EQ(Work().CodeList[2].SecondToneDiv, 1410);
    EXPECT_EQ(dialog->CurTone2Col(), 3);
    EXPECT_FALSE(dialog->Text3->isHidden());
    TypeInEditor("AB\\~C");
    PressEnterInEditor();
    EXPECT_EQ(Cell(3, 3), "ABC");
    EXPECT_EQ(dialog->CurTone2Row(), 4);
    EXPECT_EQ(dialog->CurTone2Col(), 1);

    // 5000 is held to the highest tone, 3116.0. Dividers fall as tones rise: 130 here against 1410
    // for 288.0.
    TypeInEditor("5000");
    PressEnterInEditor();
    EXPECT_EQ(Cell(4, 1), "3116.0");
    EXPECT_EQ(Work().CodeList[3].FirstToneFre, 31160);
    EXPECT_EQ(Work().CodeList[3].FirstToneDiv, 130);
    EXPECT_EQ(dialog->CurTone2Col(), 2);
    dialog->CommandOK->click();
    EXPECT_EQ(Master().CodeList[3].FirstToneDiv, 130);
    EXPECT_EQ(Master().CodeList[2].Name.Str(), "ABC    ");
}

TEST_F(TwoToneDialog, NonNumberInTheFirstColumnClearsTheEntry) {
    // The name is there to show that clearing the first tone empties the whole entry and not just
    // its tones.
    Master().CodeList[0].Name = "NAME";
    Open();
    EXPECT_EQ(Cell(1, 3), "NAME");
    Enter(1, 1);
    TypeInEditor(".");
    PressEnterInEditor();
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Work().CodeList[0], (Tone2Code{1, 0, 0, 0, 0, FixedText<7>("")}));
    EXPECT_EQ(dialog->CurTone2Col(), 1);  // no second tone without a first one
}

TEST_F(TwoToneDialog, EnterInAnEmptyFirstColumnMovesDownAndWraps) {
    Open();
    Enter(31, 1);
    // Without a first tone there is no second one to go on to, so Enter moves down a row instead.
    // From the last row, 32, it goes to row 1, past the header.
    PressEnterInEditor();
    EXPECT_EQ(dialog->CurTone2Row(), 32);
    PressEnterInEditor();
    EXPECT_EQ(dialog->CurTone2Row(), 1);
    EXPECT_EQ(dialog->CurTone2Col(), 1);
    EXPECT_EQ(Work().CodeList[30].EmptyFlag, 1);
}

TEST_F(TwoToneDialog, ScrollingStoresTheOpenNameAndHidesTheEditor) {
    Open();
    Enter(1, 3);
    ASSERT_FALSE(dialog->Text3->isHidden());
    TypeInEditor("XY");
    // The editor lies over one cell, so after a scroll it would stand over another. The scroll
    // therefore closes it, and the name has to be stored by then or the typed text would be lost.
    dialog->MSHFlexGrid1->verticalScrollBar()->setValue(5);
    EXPECT_TRUE(dialog->Text3->isHidden());
    EXPECT_EQ(Cell(1, 3), "XY");
    EXPECT_EQ(Work().CodeList[0].Name.Str(), "XY     ");
}

TEST_F(TwoToneDialog, SequenceEnablesItsToneBoxes) {
    Open();
    // The flags stand for the boxes of tones A, B, C and D. The order within a pair makes no
    // difference here: D-A opens boxes 0 and 3. A long tone needs one box, and going from B-C to
    // Long A shows that boxes opened earlier close again.
    const std::pair<int, std::array<bool, 4>> cases[] = {
        {9, {true, false, false, true}},    // "D-A"
        {4, {false, true, true, false}},    // "B-C"
        {12, {true, false, false, false}},  // "Long A" after "B-C"
        {14, {false, false, true, false}},  // "Long C"
    };
    for (const auto& [seq, on] : cases) {
        dialog->Combo2[0]->SetListIndex(seq);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog->Text2[i]->isEnabled(), on[i]) << seq << " box " << i;
    }
    dialog->Combo2[0]->SetListIndex(13);  // "Long B"
    // Long B uses a single tone: OK takes 928.1 from box B as the first tone, 9281, and sets the
    // second tone and its divider to 0.
    dialog->CommandOK->click();
    EXPECT_EQ(Master().EncodeSeq, 13);
    EXPECT_EQ(Master().FirstToneFre, 9281);
    EXPECT_EQ(Master().SecondToneFre, 0);
    EXPECT_EQ(Master().SecondToneDiv, 0);
}

TEST_F(TwoToneDialog, ToneBoxesAreHeldWhenLeft) {
    Open();
    // A click cannot bring this tab forward, but the focus steps need a visible box, so the test
    // sets the tab itself.
    dialog->SSTab1->SetTab(1);
    dialog->Combo2[0]->SetListIndex(0);
    const std::pair<const char*, const char*> cases[] = {
        {"", "288"}, {"100", "288"}, {"5000", "3116"}, {"321.70", "321.7"}, {"4a-0,0", "400"},
    };
    for (auto [typed, shown] : cases) {
        TypeInto(dialog->Text2[0], typed);
        if (QString(typed).isEmpty()) dialog->Text2[0]->clear();
        Leave(dialog->Text2[0]);
        EXPECT_EQ(dialog->Text2[0]->text(), shown) << typed;
    }
    dialog->SSTab1->SetTab(2);
    dialog->Check2[0]->SetValue(1);
    dialog->Text4[0]->setFocus();
    dialog->Text4[0]->clear();
    Leave(dialog->Text4[0]);
    // The decode boxes keep one decimal, 288.0, where the encode boxes show 288.
    EXPECT_EQ(dialog->Text4[0]->text(), "288.0");
}

TEST_F(TwoToneDialog, DecodeTabsAreStoredAsShown) {
    Master().DecodeList[1] = Tone2Decode{1, 0.0, 0.0, 2, TextWithNul<6>("OLD")};
    Open();
    EXPECT_TRUE(dialog->Text4[1]->isEnabled());
    EXPECT_EQ(dialog->Text4[1]->text(), "0.0");
    EXPECT_FALSE(dialog->Text4[0]->isEnabled());
    EXPECT_EQ(dialog->Text4[0]->text(), "321.7");  // not valid, its tones still show

    dialog->Check2[0]->SetValue(1);
    EXPECT_TRUE(dialog->Combo3[0]->isEnabled());
    dialog->Text6[0]->setText("SIXCHR");
    dialog->Combo3[0]->SetListIndex(1);
    dialog->Check2[2]->SetValue(1);
    dialog->Text4[2]->setText("abc");
    // Trailing blanks are cut, then a NUL ends the name and blanks fill it to six characters: AB,
    // NUL, three blanks. SIXCHR above fills the field and leaves no room for the NUL.
    dialog->Text6[3]->setText("AB  ");
    dialog->CommandOK->click();
    const auto& d = Master().DecodeList;
    EXPECT_EQ(d[0].Valid, 1);
    EXPECT_EQ(d[0].FirstToneFre, 321.7);
    EXPECT_EQ(d[0].SecondToneFre, 2043.8);
    EXPECT_EQ(d[0].DecodeResponse, 1);
    EXPECT_EQ(d[0].Name.Str(), "SIXCHR");
    EXPECT_EQ(d[1].FirstToneFre, 288.0);  // a tone of 0 comes back as 288
    EXPECT_EQ(d[1].Valid, 1);
    EXPECT_EQ(d[1].Name.Str(), std::string("OLD\0  ", 6));
    EXPECT_EQ(d[2].FirstToneFre, 0.0);
    EXPECT_EQ(d[2].Valid, 0);  // no number: not valid, whatever the box shows
    EXPECT_EQ(d[3].Name.Str(), std::string("AB\0   ", 6));
    EXPECT_EQ(d[3].Valid, 0);
}

TEST_F(TwoToneDialog, OKRepairsTheChannelsSignalling) {
    CurData.CHCount = 0;
    AddChannel(1, 2, 7, 3);  // call entry 8 empty, no decode entry valid
    AddChannel(2, 2, 0, 0);
    AddChannel(3, 0, 9, 2);
    Open();
    Enter(5, 1);
    // No Enter follows: OK takes the tone out of the open editor, which puts index 4 in use.
    TypeInEditor("500");
    dialog->Check2[4]->SetValue(1);
    dialog->Check2[1]->SetValue(1);
    dialog->Text4[1]->setText("");  // entry 2 is not valid: no first tone
    dialog->CommandOK->click();
    EXPECT_EQ(UFreData[0].Tone2No, 0);
    // Index 4 is the first valid decode entry, so the references 3 and 2 both move there. The
    // third channel shows that decode references are repaired whatever OptSig says, unlike call
    // references.
    EXPECT_EQ(UFreData[0].Tone2DecNo, 4);
    EXPECT_EQ(UFreData[1].Tone2No, 0);
    EXPECT_EQ(UFreData[2].Tone2No, 9);  // not two-tone: its call entry stays
    EXPECT_EQ(UFreData[2].Tone2DecNo, 4);
    EXPECT_EQ(Master().CodeList[4].EmptyFlag, 0);
    EXPECT_EQ(redraws, 1);

    // Entry 1 taken out of use: a two-tone channel moves to the first entry left.
    Open();
    Enter(1, 1);
    TypeInEditor("");
    // Emptying the first tone frees index 0; index 4, filled in the first round, is then the
    // lowest one in use.
    dialog->Text1->clear();
    dialog->CommandOK->click();
    EXPECT_EQ(UFreData[0].Tone2No, 4);
}

TEST_F(TwoToneDialog, IndicesOutsideTheirListsAreStoredBackUntouched) {
    // These values have no place in their lists: the list for Time4 ends at index 20, the one for
    // EncodeSeq at 14 and the response lists at 2. The lists show a fall-back such as 1000 or A-B,
    // but OK must not write that over the stored value unless an entry was picked.
    Master().Time1 = 3;
    Master().Time3 = 0;
    Master().Time4 = 30;
    Master().EncodeSeq = 20;
    Master().DecodeResponse = 9;
    Master().DecodeList[5].DecodeResponse = -2;
    Open();
    EXPECT_EQ(dialog->Combo1[0]->Text(), "0.5");
    EXPECT_EQ(dialog->Combo1[2]->Text(), "1.0");
    EXPECT_EQ(dialog->Combo1[3]->Text(), "1000");
    EXPECT_EQ(dialog->Combo2[0]->Text(), "A-B");
    for (VbTextBox* box : dialog->Text2) EXPECT_FALSE(box->isEnabled());
    dialog->Combo1[3]->SetListIndex(4);  // picked: stored as picked
    dialog->CommandOK->click();
    EXPECT_EQ(Master().Time1, 3);
    EXPECT_EQ(Master().Time3, 0);
    EXPECT_EQ(Master().Time4, 4);
    EXPECT_EQ(Master().EncodeSeq, 20);
    EXPECT_EQ(Master().DecodeResponse, 9);
    EXPECT_EQ(Master().DecodeList[5].DecodeResponse, -2);
}

TEST_F(TwoToneDialog, CancelAndTheHiddenLoadChangeNoMasterData) {
    Master().SideTone = 5;
    Master().ToneFre[2] = 0x0012;
    // Takes the changed master as the unmodified state, so that IsDataModified reports what the
    // dialogs do and not the two assignments above.
    SetFileDataByData();
    const SetData before = CurData.SetData;
    Open();
    Enter(1, 1);
    TypeInEditor("999");
    dialog->Check2[3]->SetValue(1);
    dialog->CommandCancel->click();
    EXPECT_EQ(CurData.SetData, before);
    EXPECT_EQ(redraws, 0);

    // Row 1 reads 321.7 from the master again, not the 999 typed before Cancel. Destroying the
    // form without OK must store nothing either.
    auto hidden = LoadForm<Frm2Tone>();
    EXPECT_EQ(hidden->Text2[2]->text(), "626.5");
    EXPECT_EQ(hidden->Check1->Value(), 0);
    EXPECT_EQ(hidden->Combo2[0]->Text(), "A-B");
    EXPECT_EQ(hidden->MSHFlexGrid1->TextMatrix(1, 1), "321.7");
    hidden.reset();
    EXPECT_EQ(CurData.SetData, before);
    EXPECT_FALSE(IsDataModified());
}

}  // namespace
