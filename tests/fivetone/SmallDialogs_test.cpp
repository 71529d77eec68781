// The special-call composer, opened from the five-tone dialog's three Special buttons, and the
// user-defined standard's dialog opened from its standard button.

#include <gtest/gtest.h>

#include <QClipboard>

#include "DialogFixture.h"
#include "common/ModalDriver.h"
#include "fivetone/Frm5ToneCallComposer.h"
#include "fivetone/Frm5ToneDefTS.h"

namespace fivetonetest {
namespace {

// Work() is the copy the open dialog edits, and Master() is the data its OK commits to. Composer
// results therefore appear in Work() first.
class Composer : public Tone5DialogTest {
protected:
    // Opens the composer from button `target` (0 encode list, 1 PTT-ID begin, 2 end) and acts in it.
    void Compose(int target, const std::function<void(FrmSpecial*)>& act) {
        // The array order matches the target numbers. The click opens a modal window and act runs
        // while it is open, so act has to close it with OK or Cancel.
        QPushButton* button = std::array{dialog->Command1, dialog->Command2, dialog->Command3}[target];
        EXPECT_TRUE(RunModal<FrmSpecial>([button] { button->click(); }, act));
    }
    // Sends real keys, which pass through the box's key filter, unlike setText. Selecting
    // everything first makes the keys replace the old text.
    static void Type(VbTextBox* box, const QString& text) {
        FocusOn(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(Composer, EntryListOffersTheGridsRow) {
    Open();
    Compose(0, [](FrmSpecial* s) {
        EXPECT_EQ(s->Combo1[0]->Text(), "0");  // the grid on no row yet
        EXPECT_EQ(s->Combo1[0]->ListCount(), 100);
        EXPECT_EQ(s->Label1[0]->text(), "K60063");
        EXPECT_FALSE(s->Frame2->isHidden());
        EXPECT_TRUE(s->Frame4->isHidden());
        EXPECT_EQ(s->Text1[0]->text(), "12345");
        s->CommandCancel->click();
    });
    Cell(8, 4);
    Compose(0, [](FrmSpecial* s) {
        // The list numbers entries from 0, so grid row 8 is offered as 7.
        EXPECT_EQ(s->Combo1[0]->Text(), "7");
        s->CommandCancel->click();
    });
    for (int target : {1, 2}) {
        Compose(target, [target](FrmSpecial* s) {
            EXPECT_TRUE(s->Combo1[0]->isHidden());
            EXPECT_EQ(s->Label1[0]->text(), target == 1 ? "K60302" : "K60303");
            // Each message character takes two hex digits after an eight-character lead: 8
            // characters give 8 + 16 = 24 code characters.
            EXPECT_EQ(s->Text2->MaxLength(), 8);  // what a PTT-ID code box can hold
            s->CommandCancel->click();
        });
    }
}

TEST_F(Composer, CodesForAnEncodeEntry) {
    // Each case gives the input, the stored code and what the grid shows for it. In the first, AB1
    // becomes hex 414231 behind E1E2345E, where the leading 1 of the own ID 12345 repeats the 1
    // before it and turns into E. SelfID is a placeholder for the own ID and is not shown in the
    // grid. In the fourth, ID 1234A with separator A is stored as 1234AE, while the grid shows
    // 1234AA.
    const struct {
        int type;
        const char* id;
        int separator;  // item of the separator list
        const char* message;
        const char* code;
        const char* grid;
        const char* kind;
        int aniSeparator;
    } cases[] = {
        {0, "12345", 0, "AB1", "E1E2345E414231", "12345 Text:AB1", "Message", 0},
        {1, "67890", 4, "", "67890DSelfID", "67890D", "ANI", 13},
        {1, "67890", 0, "", "67890SelfID", "67890", "ANI", 0},
        {1, "1234A", 1, "", "1234AESelfID", "1234AA", "ANI", 10},
        {2, "", 0, "", "E6SelfID", "", "PTTID", 0},
    };
    for (const auto& c : cases) {
        Open();
        Cell(4, 4);
        Compose(0, [&](FrmSpecial* s) {
            s->Combo1[1]->SetListIndex(c.type);
            // Type 2 takes no called ID, so there is no box to fill.
            if (c.type != 2) Type(s->Text1[c.type], c.id);
            if (c.type == 0) Type(s->Text2, c.message);
            // Chosen after the type, because switching the type puts the stored separator back
            // into this box.
            s->Combo3->SetListIndex(c.separator);
            s->CommandOK->click();
        });
        const Tone5Code& e = Work().CodeList[3];
        EXPECT_EQ(CutStrByNull(e.Code), c.code);
        // The length counts the placeholder's six characters until the dialog's OK replaces it:
        // 67890DSelfID counts as 12.
        EXPECT_EQ(e.CodeLen, static_cast<int>(QString(c.code).size()));
        EXPECT_EQ(e.EmptyFlag, 0);
        EXPECT_EQ(CellText(4, 2), c.grid) << c.code;
        EXPECT_EQ(CellText(4, 1), c.kind) << c.code;
        EXPECT_EQ(Work().AniSeparator, c.aniSeparator) << c.code;
        // The dialog's OK puts the own ID in place of the placeholder.
        dialog->CommandOK->click();
        EXPECT_FALSE(FixedToText(Master().CodeList[3].Code).contains("SelfID")) << c.code;
        // Gives the next case empty entries; the own ID is then put back because the expected
        // codes contain it.
        InitAllSetData();
        Master().SelfID = TextWithNul<6>("12345");
    }
}

// For the PTT-ID boxes the own ID is written out at once, with no placeholder. A grid row is
// selected beforehand to show that the composer leaves it alone for these targets.
TEST_F(Composer, CodesForThePttIdBoxes) {
    Open();
    Cell(2, 4);
    Compose(2, [](FrmSpecial* s) {
        s->Combo1[1]->SetListIndex(1);
        s->Text1[1]->setText("67890");
        s->Combo3->SetText("A");
        s->CommandOK->click();
    });
    EXPECT_EQ(dialog->Text4[1]->text(), "67890A12345");
    Compose(1, [](FrmSpecial* s) {
        s->Combo1[1]->SetListIndex(2);
        s->CommandOK->click();
    });
    EXPECT_EQ(dialog->Text4[0]->text(), "E612345");
    // No type is chosen, so this is a message. ABCDEFGH is the longest one allowed and fills 24
    // characters.
    Compose(1, [](FrmSpecial* s) {
        s->Text2->setText("ABCDEFGH");
        s->CommandOK->click();
    });
    EXPECT_EQ(dialog->Text4[0]->text(), "E1E2345E4142434445464748");
    EXPECT_EQ(CellText(2, 2), "");  // the grid is not touched
    EXPECT_EQ(Work().CodeList[1].EmptyFlag, 1);
}

TEST_F(Composer, ShortCalledIdIsRefusedAndStoresNothing) {
    // Set before Open so that the dialog takes 13, shown as D, into its working copy.
    Master().AniSeparator = 13;
    Open();
    Compose(0, [this](FrmSpecial* s) {
        s->Combo1[1]->SetListIndex(1);
        Type(s->Text1[1], "123");
        s->Combo3->SetText("B");
        // Three digits instead of five give one message on leaving the box and another on OK,
        // which also keeps the window open.
        FocusOn(s->Combo3);  // leaving the box
        EXPECT_EQ(BoxesSaying("FiveDigits"), 1);
        s->CommandOK->click();
        EXPECT_EQ(BoxesSaying("FiveDigits"), 2);
        EXPECT_FALSE(s->isHidden());
        EXPECT_EQ(Work().AniSeparator, 13);  // stored only by a successful OK
        // Switching the type shows the stored separator again.
        s->Combo1[1]->SetListIndex(0);
        // Going to another type and back drops the unsaved B and shows D from the stored 13.
        s->Combo1[1]->SetListIndex(1);
        EXPECT_EQ(s->Combo3->Text(), "D");
        s->CommandCancel->click();
    });
    EXPECT_EQ(Work().CodeList[0].EmptyFlag, 1);
}

TEST_F(Composer, KeysOfItsBoxes) {
    Open();
    Compose(0, [](FrmSpecial* s) {
        // The a is raised to A and the B is refused; in the message box below, the z is raised and
        // the hyphen refused.
        Type(s->Text1[0], "a1B2");
        EXPECT_EQ(s->Text1[0]->text(), "A12");
        Type(s->Text2, "z-9");
        EXPECT_EQ(s->Text2->text(), "Z9");
        s->CommandCancel->click();
    });
}

// ---- The user-defined standard --------------------------------------------------------------

class UserStandard : public Tone5DialogTest {
protected:
    // Opens the modal window from the dialog's standard button; act has to close it, as in
    // Compose.
    void Edit(const std::function<void(Frm5ToneDefTS*)>& act) {
        EXPECT_TRUE(RunModal<Frm5ToneDefTS>([this] { dialog->Command4->click(); }, act));
    }
};

TEST_F(UserStandard, ShowsClampsAndStoresTheTones) {
    Open();
    Edit([](Frm5ToneDefTS* u) {
        const char* const shown[] = {"2400.0", "1060.0", "1160.0", "1270.0", "1400.0", "1530.0",
                                     "1670.0", "1830.0", "2000.0", "2200.0", "2800.0", "810.0",
                                     "970.0",  "885.0",  "2600.0", "930.0"};
        for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(u->Text1[i]->text(), shown[i]);
        EXPECT_EQ(u->windowTitle(), "UserStd");
        EXPECT_EQ(u->CommandOK->text(), "OK");
        // Clamping happens when the focus leaves a box, with limits 288.5 and 3106.0. An empty box
        // or a lone point counts as too low. A value within the limits keeps its typed text, even
        // with two decimals.
        const struct {
            const char* typed;
            const char* left;
        } clamps[] = {{"100", "288.5"}, {"5000", "3106.0"},   {"", "288.5"},        {".", "288.5"},
                      {"3106", "3106"}, {"1234.5", "1234.5"}, {"999.25", "999.25"}, {"999.75", "999.75"}};
        for (std::size_t i = 0; i < std::size(clamps); ++i) {
            VbTextBox* box = u->Text1[i];
            FocusOn(box);
            box->clear();
            QTest::keyClicks(box, clamps[i].typed);
            // Box 15 is not among the clamped ones, so moving there makes the edited box lose the
            // focus.
            FocusOn(u->Text1[15]);
            EXPECT_EQ(box->text(), clamps[i].left) << clamps[i].typed;
        }
        u->Text1[15]->setText("50");
        // The clipboard holds a digit, which the box would take if typed, so a paste that got
        // through would change the text.
        QGuiApplication::clipboard()->setText("7");
        QTest::keyClicks(u->Text1[15], "xY");  // letters and the paste key are refused
        QTest::keyClick(u->Text1[15], Qt::Key_V, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(u->Text1[15]->text(), "50");
        u->CommandOK->click();  // the focus is still in a box: it is clamped first
    });
    // Tones are stored in tenths, and halves go to the even neighbour: 999.25 becomes 9992 and
    // 999.75 becomes 9998. The upper limit, 31060, still fits an int16_t. The last value is the 50
    // clamped by OK; those from 20000 to 26000 were not edited.
    const std::array<int16_t, 16> expected{2885,  31060, 2885,  2885, 31060, 12345, 9992,  9998,
                                           20000, 22000, 28000, 8100, 9700,  8850,  26000, 2885};
    EXPECT_EQ(Work().UserStandard, expected);
    Edit([](Frm5ToneDefTS* u) {
        // The box is filled from the stored tenths, so the second decimal typed earlier is gone.
        EXPECT_EQ(u->Text1[6]->text(), "999.2");
        EXPECT_EQ(u->Text1[7]->text(), "999.8");
        u->Text1[0]->setText("1000");
        u->CommandCancel->click();
    });
    // Cancel drops the 1000, leaving the value from the first OK.
    EXPECT_EQ(Work().UserStandard[0], 2885);
    EXPECT_EQ(Master().UserStandard[0], 24000);  // the five-tone dialog commits or drops them
}

}  // namespace
}  // namespace fivetonetest
