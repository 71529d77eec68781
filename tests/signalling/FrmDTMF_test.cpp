// The DTMF dialog: showing, editing, the delayed store, the code boxes and the special calls.

#include "signalling/FrmDTMF.h"

#include <QTimer>
#include <cstring>
#include <memory>

#include "common/HangLimit.h"
#include "common/ModalDriver.h"
#include "datamodel/ModFunLang.h"
#include "signalling/DialogFixture.h"
#include "signalling/FrmDTMFCallComposer.h"

namespace {

// Drives the DTMF dialog through its widgets and compares what it shows with what it stores. The
// controls themselves hold the edits: OK checks the kill and stun codes and arms a timer, and the
// store reads the controls when that timer fires. A test that confirms therefore has to let events
// run before it looks at the master data. A stored code has E for the * on screen and F for the #.
// The special-call tests run a second, modal dialog, whose result goes into the code box that last
// had the focus.
class DTMFDialog : public SignallingDialogTest {
protected:
    // The dialog loaded and shown (not modal), with the window active so that the focus moves.
    FrmDTMF* Open() {
        dialog = OpenShown<FrmDTMF>();
        return dialog.get();
    }
    // OK, and the store after it on the dialog's own timer, however late that runs; true when the
    // dialog closed.
    bool ConfirmAndWait() {
        dialog->CommandOK->click();
        // Waiting also runs the event loop, without which the timer could not fire. A refused OK
        // leaves the dialog open, so this would sit out the whole limit and return false; the
        // refusal test clicks the button itself.
        return QTest::qWaitFor([this] { return !dialog->isVisible(); }, kHangLimitMs);
    }
    DTMFData& Master() { return CurData.SetData.DTMF; }
    std::unique_ptr<FrmDTMF> dialog;
};

TEST_F(DTMFDialog, LoadingFillsCaptionsAndLists) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "DTMF");
    EXPECT_EQ(dialog->Label1[0]->text(), "M1");
    EXPECT_EQ(dialog->Label1[15]->text(), "M16");
    EXPECT_EQ(dialog->Label1[kDTMFKill]->text(), GetLangFileText("OPTION", "60069"));
    EXPECT_EQ(dialog->Label3[4]->text(), GetLangText(3002));
    EXPECT_EQ(dialog->CommandOK->text(), GetLangText(101));
    const std::pair<int, int> counts[] = {{1, 2},   {2, 5},   {3, 4},    {5, 6},    {6, 7},  {7, 3},
                                          {8, 251}, {9, 250}, {10, 251}, {11, 250}, {12, 72}};
    for (auto [i, n] : counts) EXPECT_EQ(dialog->Combo1[i]->ListCount(), n) << i;
    EXPECT_EQ(dialog->Combo1[2]->List(4), "500" + GetLangText(1780));
    EXPECT_EQ(dialog->Combo1[10]->List(250), "25.0");
    EXPECT_EQ(dialog->Combo1[12]->List(71), "75");
    // Lists 1 and 3 are hidden but still filled, as their counts above show.
    for (int i : {0, 1, 3}) {
        EXPECT_TRUE(dialog->Combo1[i]->isHidden()) << i;
        EXPECT_TRUE(dialog->Label3[i]->isHidden()) << i;
    }
    EXPECT_EQ(dialog->Text2[0]->MaxLength(), 24);
    EXPECT_EQ(dialog->Text2[kDTMFStun]->MaxLength(), 14);
    EXPECT_EQ(dialog->Text3->MaxLength(), 3);
    // Settings labels stand right-aligned before their lists.
    for (int i : {2, 5, 12})
        EXPECT_EQ(dialog->Label3[i]->geometry().right() + 1 + 7, dialog->Combo1[i]->x()) << i;
    // 0 is M1, the target of a special call until another code box takes the focus.
    EXPECT_EQ(dialog->CurDTMFEditID, 0);
}

TEST_F(DTMFDialog, OpeningAndCancellingChangesNoMasterData) {
    // Several of these values cannot be shown as they stand, such as a separator of 7, a letter in
    // the own ID and code lengths of -3 and 40. The dialog shows something else for them, and that
    // must not find its way back into the master without OK.
    Master().GroupCode = 255;
    Master().SeparatorCode = 7;
    Master().SendTime = 9;
    Master().SuspendTime = 80;
    Master().PreSendDelay = 0;
    Master().SelfID = "X12";
    Master().KillCode.CodeLen = -3;
    Master().StunCode.CodeLen = 40;
    Master().StunCode.Code = "12EF";
    SetFileDataByData();
    const DTMFData before = Master();

    Open();
    EXPECT_EQ(dialog->Combo1[6]->Text(), GetLangText(1755));
    EXPECT_EQ(dialog->Combo1[5]->Text(), "*");
    EXPECT_EQ(dialog->Combo1[2]->ListIndex(), 0);
    EXPECT_EQ(dialog->Combo1[12]->ListIndex(), 0);
    EXPECT_EQ(dialog->Combo1[9]->Text(), "10");
    EXPECT_EQ(dialog->Text3->text(), "000");
    // A negative length reads as an empty code. A length past the code, 40 over 12EF, stops at the
    // four characters there.
    EXPECT_EQ(dialog->Text2[kDTMFKill]->text(), "");
    EXPECT_EQ(dialog->Text2[kDTMFStun]->text(), "12*#");  // held to the code there
    dialog->CommandCancel->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Master(), before);
    EXPECT_FALSE(IsDataModified());

    // Loaded hidden, as the report does.
    auto hidden = LoadForm<FrmDTMF>();
    EXPECT_EQ(hidden->Combo1[6]->Text(), GetLangText(1755));
    EXPECT_EQ(hidden->Text3->text(), "000");
    hidden.reset();
    EXPECT_EQ(Master(), before);
    EXPECT_FALSE(IsDataModified());
}

TEST_F(DTMFDialog, OKStoresWhatTheDialogShows) {
    Master().GroupCode = 255;
    Master().SeparatorCode = 7;
    Master().SuspendTime = 80;
    Master().PreSendDelay = 0;
    Open();
    TypeInto(dialog->Text2[0], "12a*#e+");
    // The own ID has three digits. A shorter one is filled with zeros at the right when the box is
    // left, so 5 becomes 500 and not 005.
    TypeInto(dialog->Text3, "5");
    Leave(dialog->Text3);
    EXPECT_EQ(dialog->Text3->text(), "500");
    EXPECT_EQ(dialog->Text2[0]->text(), "12A*#");
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_EQ(CutStrByNull(Master().CodeList[0].Code), "12AEF");
    EXPECT_EQ(Master().CodeList[0].CodeLen, 5);
    EXPECT_EQ(Master().SelfID.Str(), "500");
    // 255 has its own entry in the list and comes back as it was. The other three had none, so OK
    // stores the entry shown: separator 7 becomes 14, which is the *, a suspend time of 80 becomes
    // 0 and a delay of 0 becomes 1. The two-tone dialog keeps such values instead.
    EXPECT_EQ(Master().GroupCode, 255);
    EXPECT_EQ(Master().SeparatorCode, 14);
    EXPECT_EQ(Master().SuspendTime, 0);
    EXPECT_EQ(Master().PreSendDelay, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A PTT-ID length reaching beyond the field over blank bytes (a file written elsewhere): the box
// shows the code characters there, and OK stores that code with its length, never blanks.
TEST_F(DTMFDialog, PttIdLengthsBeyondTheFieldShowAndStoreTheCodeThere) {
    Master().PttIdBegin.CodeLen = 200;
    Master().PttIdBegin.Code = FixedText<24>(std::string(24, ' '));
    Master().PttIdEnd.CodeLen = 200;
    Master().PttIdEnd.Code = "12EF";
    Open();
    EXPECT_EQ(dialog->Text2[kDTMFPttIdBegin]->text(), "");
    EXPECT_EQ(dialog->Text2[kDTMFPttIdEnd]->text(), "12*#");
    ASSERT_TRUE(ConfirmAndWait());
    // The stored length comes from the characters shown, not from the 200 that was loaded: none
    // for the blanks, four for 12*#.
    EXPECT_EQ(Master().PttIdBegin.CodeLen, 0);
    EXPECT_EQ(CutStrByNull(Master().PttIdBegin.Code), "");
    EXPECT_EQ(Master().PttIdEnd.CodeLen, 4);
    EXPECT_EQ(CutStrByNull(Master().PttIdEnd.Code), "12EF");
}

TEST_F(DTMFDialog, KillAndStunCodes) {
    struct Case {
        const char* own;
        const char* kill;
        const char* stun;
        const char* killStored;
        const char* stunStored;
    };
    // A code equal to the own ID has its last character raised by one, and stun is then compared
    // with the raised kill code. In the first row kill 123 becomes 124, so stun 124 now collides
    // and becomes 125. After 9 comes A, as in 129 to 12A. An empty code stays empty, and two empty
    // ones do not count as equal.
    const Case cases[] = {
        {"123", "123", "124", "124", "125"},
        {"129", "129", "", "12A", ""},
        {"456", "", "456", "", "457"},
        {"456", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + c.kill + " " + c.stun);
        // Puts the defaults back, so that codes stored in one round are not loaded in the next.
        ResetProgramState();
        Master().SelfID = c.own;
        Open();
        dialog->Text2[kDTMFKill]->setText(c.kill);
        dialog->Text2[kDTMFStun]->setText(c.stun);
        ASSERT_TRUE(ConfirmAndWait());
        EXPECT_EQ(CutStrByNull(Master().KillCode.Code), c.killStored);
        EXPECT_EQ(CutStrByNull(Master().StunCode.Code), c.stunStored);
        // Raising a character replaces it and adds none, so the length of the typed text still
        // holds.
        EXPECT_EQ(Master().KillCode.CodeLen, int(strlen(c.kill)));
        EXPECT_EQ(Master().StunCode.CodeLen, int(strlen(c.stun)));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DTMFDialog, EqualKillAndStunCodesAreRefused) {
    Open();
    dialog->Text2[kDTMFKill]->setText("12*");
    dialog->Text2[kDTMFStun]->setText("12*");
    // The focus is put elsewhere first, so that finding it in the kill box later shows that the
    // refusal moved it.
    dialog->Text2[0]->setFocus();
    const DTMFData before = Master();
    dialog->CommandOK->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText(3001));
    EXPECT_EQ(boxes[0].buttons, vbOKOnly);
    EXPECT_FALSE(dialog->IsStoring());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text2[kDTMFKill]);
    // No store is armed, so nothing is left to close the dialog later.
    EXPECT_FALSE(dialog->OKTimer->isActive());
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Master(), before);
}

TEST_F(DTMFDialog, ArmedStoreCannotBeInterruptedAndRunsOnce) {
    Open();
    dialog->Text2[1]->setText("777");
    dialog->CommandOK->click();
    ASSERT_TRUE(dialog->IsStoring());
    // Nothing the user does now reaches the dialog.
    EXPECT_FALSE(dialog->Text2[1]->isEnabled());
    EXPECT_FALSE(dialog->CommandCancel->isEnabled());
    // A disabled button ignores a click, so the handler is called directly to show that it holds
    // back too while a store is armed.
    dialog->CommandCancel_Click();
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->Text2[1]->setText("888");  // as if typed: the store takes the controls as they are
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isVisible(); }, kHangLimitMs));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // 888 and not the 777 that stood there at OK: the controls are read when the timer fires.
    EXPECT_EQ(CutStrByNull(Master().CodeList[1].Code), "888");
    // A second tick stores nothing more.
    Master().CodeList[1].CodeLen = 0;
    dialog->OKTimer_Timer();
    EXPECT_EQ(Master().CodeList[1].CodeLen, 0);
}

TEST_F(DTMFDialog, ModalRunFromStartToStore) {
    FrmDTMF modal;
    // Has to be set up before exec, which blocks until the dialog closes; the steps below run from
    // inside that loop.
    ModalDriver driver(ModalDriver::kClosesLater);  // the store closes it on the dialog's timer
    driver.On<FrmDTMF>([](FrmDTMF* d) {
        d->Text2[3]->setText("1*");
        d->CommandOK->click();
    });
    EXPECT_EQ(modal.exec(), QDialog::Accepted);
    EXPECT_EQ(CutStrByNull(Master().CodeList[3].Code), "1E");
}

TEST_F(DTMFDialog, MiddleCharacterAndOwnIDFollowInTheCodes) {
    Master().SelfID = "456";
    Master().SeparatorCode = 15;  // "#"
    Open();
    // A code follows when it ends in the current middle character and the current own ID. 123#999
    // has another ID and 123A456 another middle character, so both stay. The part before them
    // counts too: an empty one or 1D2 lets the code follow, 12A does not.
    const char* codes[] = {"123#456", "#456", "123#999", "12A#456", "1D2#456", "123A456"};
    for (int i = 0; i < 6; ++i) dialog->Text2[i]->setText(codes[i]);
    dialog->Text2[kDTMFKill]->setText("123#456");  // kill and stun are never rewritten

    TypeInto(dialog->Text3, "789");
    Leave(dialog->Text3);
    const char* afterId[] = {"123#789", "#789", "123#999", "12A#456", "1D2#789", "123A456"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog->Text2[i]->text(), afterId[i]) << i;

    // The match now looks for # and 789, so 123#789 becomes 123A789. The last code, 123A456,
    // already has the new middle character but carries the old ID, and stays.
    dialog->Combo1[5]->SetListIndex(0);  // "A"
    const char* afterMiddle[] = {"123A789", "A789", "123#999", "12A#456", "1D2A789", "123A456"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog->Text2[i]->text(), afterMiddle[i]) << i;
    EXPECT_EQ(dialog->Text2[kDTMFKill]->text(), "123#456");

    // An emptied own ID becomes 000 and the codes that ended in 789 follow.
    dialog->Text3->setFocus();
    dialog->Text3->clear();
    Leave(dialog->Text3);
    EXPECT_EQ(dialog->Text3->text(), "000");
    EXPECT_EQ(dialog->Text2[0]->text(), "123A000");
    EXPECT_EQ(dialog->Text2[1]->text(), "A000");
}

TEST_F(DTMFDialog, CodeBoxesKeepToTheAlphabet) {
    Open();
    TypeInto(dialog->Text2[2], "aAbcd*#efg+. 9");
    EXPECT_EQ(dialog->Text2[2]->text(), "AABCD*#9");
    TypeInto(dialog->Text3, "a1b2");
    EXPECT_EQ(dialog->Text3->text(), "12");
    // Text that arrives other than by keys meets the same rule.
    dialog->Text2[4]->setFocus();
    // insert sends no key events, so the filter has to work on the text itself: x, e and the
    // umlaut go, and d becomes D.
    dialog->Text2[4]->insert("1x*e#\u00e4d");
    EXPECT_EQ(dialog->Text2[4]->text(), "1*#D");
    // Enter moves on to the next control.
    dialog->Text2[kDTMFPttIdBegin]->setFocus();
    QTest::keyClick(dialog->Text2[kDTMFPttIdBegin], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text2[kDTMFPttIdEnd]);
    dialog->Combo1[2]->setFocus();
    QTest::keyClick(dialog->Combo1[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text3);
}

TEST_F(DTMFDialog, SpecialCallGoesIntoTheBoxThatHadTheFocus) {
    Master().SelfID = "456";
    Master().SeparatorCode = 14;  // "*"
    Open();
    dialog->Text2[2]->setFocus();  // "M3"
    // The first function opens the modal dialog and does not return until it closes; the second
    // acts on that dialog and so has to close it.
    ASSERT_TRUE(RunModal<FrmDTMFSpecial>([this] { dialog->CommandSpecial->click(); },
                                         [](FrmDTMFSpecial* s) {
                                             EXPECT_EQ(s->windowTitle(), "DTMF Special Call");
                                             EXPECT_EQ(s->Combo1->Text(), "ANI");
                                             EXPECT_EQ(s->Text1->text(), "000");
                                             EXPECT_FALSE(s->Frame1->isHidden());
                                             s->Text1->setFocus();
                                             s->Text1->selectAll();
                                             // The a and the * are dropped, and OK fills the party
                                             // code 12 with a zero to 120. The result is party
                                             // code, middle character and own ID in that order:
                                             // 120, *, 456.
                                             QTest::keyClicks(s->Text1, "1a*2");
                                             s->CommandOK->click();
                                         }));
    EXPECT_EQ(dialog->Text2[2]->text(), "120*456");
    EXPECT_EQ(dialog->CurDTMFEditID, 2);
    // The composed code follows a new middle character like any other.
    dialog->Combo1[5]->SetListIndex(0);
    EXPECT_EQ(dialog->Text2[2]->text(), "120A456");
    // Index 4 is the *, so the store writes E in the middle: 120E456, seven characters.
    dialog->Combo1[5]->SetListIndex(4);
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_EQ(CutStrByNull(Master().CodeList[2].Code), "120E456");
    EXPECT_EQ(Master().CodeList[2].CodeLen, 7);
}

TEST_F(DTMFDialog, SpecialCallTargetsAndCancel) {
    Master().SelfID = "456";
    Open();
    // No box had the focus: "M1".
    ASSERT_TRUE(RunModal<FrmDTMFSpecial>([this] { dialog->CommandSpecial->click(); },
                                         [](FrmDTMFSpecial* s) {
                                             s->Text1->setText("5");
                                             s->CommandOK->click();
                                         }));
    EXPECT_EQ(dialog->Text2[0]->text(), "500*456");
    // The PTT-ID end box; then Cancel leaves it alone.
    Activate(dialog.get());
    // In a window that is not active the box would not get the focus, and the call would still go
    // to M1.
    dialog->Text2[kDTMFPttIdEnd]->setFocus();
    ASSERT_TRUE(RunModal<FrmDTMFSpecial>([this] { dialog->CommandSpecial->click(); },
                                         [](FrmDTMFSpecial* s) {
                                             s->Text1->clear();
                                             s->CommandOK->click();
                                         }));
    EXPECT_EQ(dialog->Text2[kDTMFPttIdEnd]->text(), "000*456");
    ASSERT_TRUE(RunModal<FrmDTMFSpecial>([this] { dialog->CommandSpecial->click(); },
                                         [](FrmDTMFSpecial* s) {
                                             s->Text1->setText("9");
                                             // A party code is entered so that a Cancel that still
                                             // composed the call would show, as 900*456.
                                             s->CommandCancel->click();
                                         }));
    EXPECT_EQ(dialog->Text2[kDTMFPttIdEnd]->text(), "000*456");
    // After the kill or stun box the button does nothing.
    Activate(dialog.get());
    for (int box : {kDTMFKill, kDTMFStun}) {
        dialog->Text2[box]->setFocus();
        // A new driver for each box starts its count at 0. The cancel step is there so that a
        // dialog opened after all would close and fail the count instead of blocking the test.
        ModalDriver driver;
        driver.On<FrmDTMFSpecial>([](FrmDTMFSpecial* s) { s->CommandCancel->click(); });
        dialog->CommandSpecial->click();
        EXPECT_EQ(driver.Acted(), 0) << box;
    }
}

TEST_F(DTMFDialog, PartyCodeIsCompletedOnLeavingItsBox) {
    Open();
    ASSERT_TRUE(RunModal<FrmDTMFSpecial>([this] { dialog->CommandSpecial->click(); },
                                         [](FrmDTMFSpecial* s) {
                                             // Focus moves between the boxes only once the window
                                             // is active, which a loaded machine may take a while
                                             // to report.
                                             s->activateWindow();
                                             ASSERT_TRUE(QTest::qWaitForWindowActive(s, kHangLimitMs));
                                             s->Text1->setFocus();
                                             ASSERT_TRUE(QTest::qWaitFor([s] { return s->Text1->hasFocus(); },
                                                                         kHangLimitMs));
                                             s->Text1->clear();
                                             QTest::keyClicks(s->Text1, "5");
                                             // Enter counts as leaving the box: 5 is completed to
                                             // 500 before OK is pressed, and the focus goes on to
                                             // the OK button.
                                             QTest::keyClick(s->Text1, Qt::Key_Return);
                                             EXPECT_EQ(s->Text1->text(), "500");
                                             EXPECT_EQ(QApplication::focusWidget(), s->CommandOK);
                                             s->CommandCancel->click();
                                         }));
}

}  // namespace
