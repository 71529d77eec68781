// What the five-tone dialog commits survives a data file saved and opened again, byte for byte,
// and a write into the simulated radio and a read back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "common/HangLimit.h"
#include "common/ModalDriver.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneCallComposer.h"
#include "link/LinkFixture.h"

namespace {

using linktest::LinkTest;

// Both tests commit through the dialog's own widgets into CurData, so what they compare against is
// what a user's OK would store, not a hand-made record.
class FiveToneRoundTrip : public LinkTest {
protected:
    // Takes rows and columns counted from 1 and converts them to the zero-based ones of
    // setCurrentCell, so row 1 is CodeList[0]. The events are run so that the cell change has
    // taken effect before the caller types into an editor.
    void Cell(Frm5Tone* d, int row, int col) {
        d->MSHFlexGrid1->setFocus(Qt::TabFocusReason);
        d->MSHFlexGrid1->setCurrentCell(row - 1, col - 1);
        QApplication::processEvents();
    }

    // Edits every kind of field in the dialog and commits it with OK.
    void EditAndCommit() {
        // Set before the dialog is built, because the ID becomes part of the composed code of
        // entry 3.
        CurData.SetData.Tone5.SelfID = TextWithNul<6>("12345");
        Frm5Tone d;
        d.show();
        d.activateWindow();
        // Focus changes and typed keys depend on the window being active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, kHangLimitMs));
        d.Combo1[1]->SetText("EEA");
        d.Combo1[2]->SetListIndex(1);
        d.Combo1[3]->SetText("45");
        d.Combo1[4]->SetText("250");
        d.Combo1[5]->SetText("2.5");
        d.Combo1[7]->SetText("30");
        d.Combo1[10]->SetText("D");
        d.Combo1[9]->SetText("120");
        d.Combo1[11]->SetText("1500");
        d.Combo1[12]->SetText("2500");
        d.Check1->SetValue(1);
        d.Combo7[0]->SetListIndex(5);  // entry 1: wake-up
        d.Text5->setText("7A7");
        d.Text7->setText("WAKE");
        // Combo6 picks the entry that Combo7, Text5 and Text7 edit: the three edits above belong
        // to entry 1, those below to entry 2. Changing the order would put them in the wrong
        // entry.
        d.Combo6->SetListIndex(1);  // entry 2: open squelch
        d.Combo7[0]->SetListIndex(1);
        d.Combo7[1]->SetListIndex(1);
        d.Text5->setText("123");
        Cell(&d, 1, 2);
        // A digit equal to the one before it is stored as E, so 11223 becomes 1E2E3.
        QTest::keyClicks(d.Text3, "11223");
        Cell(&d, 1, 3);
        d.Combo2->SetText("CCITT");
        Cell(&d, 1, 5);
        // The ~ is not accepted, which leaves FIRE1 as the name.
        QTest::keyClicks(d.Text6, "FIRE~1");
        Cell(&d, 100, 2);
        // The last row with 15 characters, none repeated, so the code is stored as typed.
        QTest::keyClicks(d.Text3, "9876543210ABCDF");
        Cell(&d, 3, 4);
        // The composer is modal, so its handler has to be registered before the click that opens
        // it.
        ModalDriver driver;
        driver.On<FrmSpecial>([](FrmSpecial* s) {
            // Type 1 joins the called ID, the separator and the own ID: 67890, C and 12345 give
            // 67890C12345. The separator is also kept in the header, as 12.
            s->Combo1[1]->SetListIndex(1);
            s->Text1[1]->setText("67890");
            s->Combo3->SetText("C");
            s->CommandOK->click();
        });
        d.Command1->click();
        d.Text4[0]->setText("E612345");
        d.Combo4[1]->SetText("NATEL");
        d.Text4[1]->setText("1");
        d.CommandOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.empty()) << Boxes().toStdString();
    }
};

TEST_F(FiveToneRoundTrip, SavedAndOpenedAgain) {
    EditAndCommit();
    // The copy must be taken before InitAllData, which resets CurData so that the later matches
    // can only come from the file.
    const AllData committed = CurData;
    const QString path = folder.File("five.dat");
    ASSERT_TRUE(SaveDataFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), PackAllData(committed));
    InitAllData();
    ASSERT_EQ(OpenDataFile(path), OpenDataResult::Opened);
    EXPECT_EQ(CurData.SetData.Tone5, committed.SetData.Tone5);
    EXPECT_EQ(CurData.Tone5DecodeTime, committed.Tone5DecodeTime);
    // The 1500 chosen in the dialog is held in tens. The literal also catches a value that was
    // already wrong when committed.
    EXPECT_EQ(CurData.Tone5DecodeTime, 150);
}

TEST_F(FiveToneRoundTrip, WrittenToTheRadioAndReadBack) {
    EditAndCommit();
    const Tone5Data committed = CurData.SetData.Tone5;
    const uint8_t decodeTime = CurData.Tone5DecodeTime;
    Write();
    ASSERT_TRUE(Shown(2005)) << Boxes().toStdString();
    InitAllSetData();
    CurData.SetData.Tone5.UserStandard = committed.UserStandard;  // kept by the program, not the radio
    Read();
    ASSERT_TRUE(Shown(2004)) << Boxes().toStdString();

    const Tone5Data& t = CurData.SetData.Tone5;
    EXPECT_EQ(CurData.Tone5DecodeTime, decodeTime);
    EXPECT_EQ(CutStrByNull(t.SelfID), "12345");
    // Gathers the single-valued fields into one vector, so that one comparison covers them and a
    // failure prints them together.
    const auto header = [](const Tone5Data& r) {
        return std::vector<int>{r.DecodeResponse, r.StandardIndex, r.SelfIDLen,
                                r.TonePeriod,     r.ResetTime,     r.PreSendDelay,
                                r.PostSendDelay,  r.SuspendTime,   r.FirstDigitDelay,
                                r.PauseTime,      r.PauseCode,     r.FirstCodeDelayAfterPause,
                                r.SideTone,       r.AniSeparator};
    };
    EXPECT_EQ(header(t), header(committed));
    // The stored units differ from the typed text: 120 is held as 12, 2500 as 250, and the pause
    // code D as 13.
    EXPECT_EQ(header(t), (std::vector<int>{1, 9, 5, 45, 25, 25, 20, 30, 20, 12, 13, 250, 1, 12}));
    for (std::size_t i = 0; i < 8; ++i) {
        const Tone5InfoCode& a = t.InfoCodeList[i];
        const Tone5InfoCode& b = committed.InfoCodeList[i];
        EXPECT_EQ(a.DecodeFunction, b.DecodeFunction) << i;
        EXPECT_EQ(a.DecodeResponse, b.DecodeResponse) << i;
        EXPECT_EQ(a.CodeLen, b.CodeLen) << i;
        // Texts are compared only up to their first null; bytes behind it are not checked here,
        // unlike in the file test.
        EXPECT_EQ(CutStrByNull(a.Code), CutStrByNull(b.Code)) << i;
        EXPECT_EQ(CutStrByNull(a.Name), CutStrByNull(b.Name)) << i;
    }
    // With list false the empty flag and the name are left out, as for the two PTT-ID codes.
    const auto sameCode = [](const Tone5Code& a, const Tone5Code& b, bool list) {
        EXPECT_EQ(a.StandardIndex, b.StandardIndex);
        EXPECT_EQ(a.CodeLen, b.CodeLen);
        EXPECT_EQ(a.TonePeriod, b.TonePeriod);
        EXPECT_EQ(CutStrByNull(a.Code), CutStrByNull(b.Code));
        if (list) {
            EXPECT_EQ(a.EmptyFlag, b.EmptyFlag);
            EXPECT_EQ(CutStrByNull(a.Name), CutStrByNull(b.Name));
        }
    };
    sameCode(t.PttIdBegin, committed.PttIdBegin, false);
    sameCode(t.PttIdEnd, committed.PttIdEnd, false);
    for (std::size_t n = 0; n < 100; ++n) {
        // sameCode does not know which entry it compares, so the trace adds the index to its
        // failures.
        SCOPED_TRACE(n);
        sameCode(t.CodeList[n], committed.CodeList[n], true);
    }
    EXPECT_EQ(CutStrByNull(t.CodeList[0].Code), "1E2E3");
    EXPECT_EQ(CutStrByNull(t.CodeList[0].Name), "FIRE1");
    EXPECT_EQ(CutStrByNull(t.CodeList[2].Code), "67890C12345");
    EXPECT_EQ(CutStrByNull(t.CodeList[99].Code), "9876543210ABCDF");
    EXPECT_EQ(CutStrByNull(t.PttIdEnd.Code), "1");
}

}  // namespace
