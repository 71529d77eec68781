// The channel dialog's window: loaded hidden as the report loads it, shown and edited as a user
// edits it, and its OK and Cancel.

#include "channels/FrmCHEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "common/ModalDriver.h"
#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModPubFun.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

namespace channeltest {
namespace {

// Checks that the channel dialog gives the same controls whether it is loaded hidden or shown,
// that edits trigger its rules, and that only OK changes the channel data. `CurCHNo` selects the
// channel and must be set before the dialog is loaded, shown or run. Tests of the contents load it
// hidden, tests of typing and focus show and activate it, and tests of modal behaviour call `exec`
// with a driver that acts while the call blocks. Results are read from the controls, or from the
// global tables `CurData` and `UFreData`.
class FrmCHEditTest : public DataModelTest {
protected:
    // Channel 12 (shown as 11) as a repeater channel with tones, two-tone signalling and banks.
    static void Repeater() {
        // The two-tone entries the channel refers to below, encode 3 and decode 1, are marked as
        // in use first, so that the dialog has them to offer.
        CurData.SetData.Tone2.CodeList[3].EmptyFlag = 0;
        CurData.SetData.Tone2.DecodeList[1].Valid = 1;
        FreData& r = Put(12, "043812500");
        r.FreOffset = FixedText<9>("000500000");
        r.OffsetDir = 1;
        SetFixedText(r.CHName, "RPT 1");
        r.De_CTC_Type = 2;
        // Decimal 19 is 023 in octal, the form in which DCS codes are shown.
        r.De_CDCSS = 19;
        r.En_CTC_Type = 1;
        r.En_CTCSS = 12;
        r.OptSig = 2;
        r.Tone2No = 3;
        r.Tone2DecNo = 1;
        r.SqlMode = 3;
        // Held in tenths of a hertz: 1511 is 151.1 Hz.
        r.CustomCTCSS = 1511;
        SetFixedText(r.PttIDCode, "00000");
        CurData.BankData(1, 3) = 12;
    }

    // Every control of the dialog as text: kind, place, shown, enabled and what it holds.
    static std::vector<std::string> Snapshot(const FrmCHEdit& d) {
        // Two snapshots are compared entry by entry, so they depend on `findChildren` returning
        // the controls of both dialogs in the same order.
        std::vector<std::string> s;
        for (const QWidget* w : d.findChildren<QWidget*>()) {
            // The dialog's own controls, not the parts Qt builds them from.
            if (!qobject_cast<const VbComboBox*>(w) && !qobject_cast<const VbTextBox*>(w) &&
                !qobject_cast<const VbCheckBox*>(w) && !qobject_cast<const QLabel*>(w) &&
                !qobject_cast<const VbListBox*>(w) && !qobject_cast<const QPushButton*>(w) &&
                !qobject_cast<const QGroupBox*>(w))
                continue;
            // Labels count only when they sit directly on the dialog or in `Frame1`; those inside
            // other controls are skipped.
            if (qobject_cast<const QLabel*>(w) && !qobject_cast<const FrmCHEdit*>(w->parentWidget()) &&
                w->parentWidget() != d.Frame1)
                continue;
            // Uses `isHidden` and not `isVisible`, since every child of a dialog that is not shown
            // is invisible and the two snapshots could never match.
            QString line = QStringLiteral("%1 %2,%3 %4x%5 hidden=%6 enabled=%7 ")
                               .arg(QString::fromLatin1(w->metaObject()->className()))
                               .arg(w->x())
                               .arg(w->y())
                               .arg(w->width())
                               .arg(w->height())
                               .arg(w->isHidden())
                               .arg(w->isEnabled());
            // Both the entries and the chosen index are recorded, so a list with the right texts
            // but another selection still differs. A group box matches none of these branches and
            // is recorded by place and state only.
            if (auto* c = qobject_cast<const VbComboBox*>(w)) {
                QStringList items;
                for (int i = 0; i < c->ListCount(); ++i) items << c->List(i);
                line += items.join('|') + QStringLiteral(" @%1").arg(c->ListIndex());
            } else if (auto* t = qobject_cast<const VbTextBox*>(w)) {
                line += t->text();
            } else if (auto* b = qobject_cast<const VbCheckBox*>(w)) {
                line += b->text() + QStringLiteral(" =%1").arg(b->Value());
            } else if (auto* l = qobject_cast<const QLabel*>(w)) {
                line += l->text();
            } else if (auto* list = qobject_cast<const VbListBox*>(w)) {
                // More than one bank can be selected, so each entry carries its own mark.
                for (int i = 0; i < list->ListCount(); ++i)
                    line += list->List(i) + (list->Selected(i) ? "+" : "-");
            } else if (auto* p = qobject_cast<const QPushButton*>(w)) {
                line += p->text();
            }
            s.push_back(line.toStdString());
        }
        return s;
    }

    TempProgramFolder folder;
};

// The report reads a dialog that is never shown, so anything set only on showing would be missing
// from its output. Both ways of loading are compared in two languages, for numbers put in the
// table here (12, 200, 205) and for others.
TEST_F(FrmCHEditTest, LoadedHiddenItShowsWhatItShowsOnScreen) {
    Repeater();
    Put(200, "014500000");
    Put(205, "014600000");
    for (int language : {1, 2}) {
        UseLanguage(language);
        for (int16_t n : {12, 40, 200, 201, 205, 206}) {
            CurCHNo = n;
            // Full copies taken before either dialog exists; opening and closing without OK must
            // leave both tables equal to them.
            const AllData data = CurData;
            const ChannelTable table = UFreData;
            FormPtr<FrmCHEdit> hidden = LoadForm<FrmCHEdit>();
            EXPECT_TRUE(hidden->isHidden());
            FrmCHEdit shown;
            shown.show();
            QApplication::processEvents();
            const auto a = Snapshot(*hidden);
            const auto b = Snapshot(shown);
            // Must stop the test on a mismatch, because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << language << " " << n;
            // What the model holds is what the controls show.
            EXPECT_EQ(hidden->Combo1[0]->ListIndex(), hidden->Model().Combo1[0].index);
            EXPECT_EQ(hidden->Text1[0]->text(), hidden->Model().Text1[0].text);
            shown.reject();
            // Destroys the hidden dialog before the tables are compared, so a change made while
            // closing would be noticed too.
            hidden.reset();
            EXPECT_TRUE(CurData == data) << n;
            EXPECT_TRUE(UFreData == table) << n;
        }
    }
}

TEST_F(FrmCHEditTest, WhatTheReportReads) {
    // Captions and fixed lists must not depend on the channel: number 0 selects none, yet the same
    // texts are needed.
    for (const int16_t n : {int16_t{0}, int16_t{7}}) {  // also for no channel at all
        CurCHNo = n;
        FormPtr<FrmCHEdit> d = LoadForm<FrmCHEdit>();
        for (int k : {2}) EXPECT_FALSE(d->Label1[k]->text().isEmpty()) << k;
        for (int k : {4, 5, 6, 7, 8, 9, 10, 13}) EXPECT_FALSE(d->Label2[k]->text().isEmpty()) << k;
        for (VbCheckBox* c : {d->Check1, d->Check4[0], d->Check4[1], d->Check5, d->Check6})
            EXPECT_FALSE(c->text().isEmpty());
        EXPECT_EQ(d->Combo2->ListCount(), 3);
        // Pairs of list index and expected number of entries.
        const int counts[][2] = {{0, 9}, {1, 2}, {2, 2}, {6, 2}, {7, 4}, {8, 4}, {11, 5}, {13, 3}};
        for (const auto& [k, count] : counts) EXPECT_EQ(d->Combo1[k]->ListCount(), count) << k;
        EXPECT_EQ(d->Combo1[11]->List(4), GetLangText(1788));
        EXPECT_FALSE(d->windowTitle().isEmpty());
    }
}

TEST_F(FrmCHEditTest, ChangesOnScreenRunTheRules) {
    Put(3, "014500000");
    // Fills all 32 slots of bank 4 with channels 101 to 132, so channel 3 is not a member and
    // finds no room.
    for (int s = 1; s <= 32; ++s) CurData.BankData(s, 4) = static_cast<int16_t>(100 + s);
    CurCHNo = 3;
    FrmCHEdit d;
    d.show();
    d.activateWindow();
    QApplication::processEvents();

    // One choice changes several controls: the code box appears with 000, its check box appears,
    // and the squelch list gains a second entry.
    d.Combo1[5]->SetListIndex(2);  // decode tone DCS
    EXPECT_FALSE(d.Combo3[2]->isHidden());
    EXPECT_EQ(d.Combo3[2]->Text(), "000");
    EXPECT_FALSE(d.Check2[0]->isHidden());
    EXPECT_EQ(d.Combo1[9]->ListCount(), 2);  // carrier and tone

    // Ticking the second box of the pair clears the first.
    d.Check4[0]->SetValue(1);
    d.Check4[1]->SetValue(1);
    EXPECT_EQ(d.Check4[0]->Value(), 0);

    // Index 3 is bank 4. The selection is taken back at once, so the list never shows a membership
    // that could not be stored.
    d.ListBank->SetSelected(3, true);  // bank 4 is full
    EXPECT_FALSE(d.ListBank->Selected(3));

    // Emptying the receive box disables the rest; typing enables it again.
    d.Text1[0]->setFocus();
    d.Text1[0]->selectAll();
    // A real key press, so the change takes the same path as a user's edit.
    QTest::keyClick(d.Text1[0], Qt::Key_Backspace);
    EXPECT_EQ(d.Text1[0]->text(), "");
    EXPECT_FALSE(d.Combo1[0]->isEnabled());
    EXPECT_FALSE(d.ListBank->isEnabled());
    // The receive box itself has to stay enabled, or nothing could be typed into it again.
    EXPECT_TRUE(d.Text1[0]->isEnabled());
    QTest::keyClicks(d.Text1[0], "14a6.5");  // the box takes digits and points only
    EXPECT_EQ(d.Text1[0]->text(), "146.5");
    EXPECT_TRUE(d.Combo1[0]->isEnabled());
    // Enabling again is not a blanket switch; controls that other rules keep disabled stay so.
    EXPECT_FALSE(d.Combo1[16]->isEnabled());

    // The custom tone box takes its normal form when it loses the focus.
    d.Text3->setFocus();
    d.Text3->setText("300");
    d.Text1[0]->setFocus();
    EXPECT_EQ(d.Text3->text(), "151.1");
    d.reject();
}

// The bank list shows its nine items without a scroll bar in either language, also in a font
// with taller rows (a system whose "Arial" is a CJK font), and stays clear of the other controls.
TEST_F(FrmCHEditTest, TheBankListShowsAllNineBanks) {
    struct FontCase {
        const char* name;
        int language;
        const char* family;
    };
    const FontCase cases[] = {
        {"English", 1, "Arial"},
        {"Chinese", 2, "Arial"},
        {"Chinese, CJK font", 2, "Noto Sans CJK SC"},
        {"English, CJK font", 1, "Noto Sans CJK SC"},
    };
    CurCHNo = 1;
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.language);
        FrmCHEdit d;
        // Set before `show`, so that the dialog is laid out with this font's row height. Where the
        // family is not installed, Qt substitutes another font and the case still runs.
        d.setFont(QFont(QString::fromLatin1(c.family), 9));
        d.show();
        QApplication::processEvents();
        VbListBox* list = d.ListBank;
        ASSERT_EQ(list->ListCount(), 9);
        // A maximum of 0 means there is nothing to scroll.
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
        // `QRect::bottom` is the last pixel inside the rectangle, hence the minus one: nine rows
        // of 20 pixels in a viewport of 180 end at 179.
        EXPECT_LE(list->visualItemRect(list->item(8)).bottom(), list->viewport()->height() - 1);
        EXPECT_LE(list->geometry().bottom(), d.height() - 1);
        // Direct children only, because `geometry` is relative to the parent and deeper controls
        // use other coordinates. Hidden controls may share the space, so just the visible ones are
        // tested.
        for (const QWidget* w : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w != list && w->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(list->geometry())) << w->metaObject()->className();
            }
        }
        d.reject();
    }
}

TEST_F(FrmCHEditTest, ANameIsTypedBoxByBox) {
    Put(3, "014500000");
    CurCHNo = 3;
    FrmCHEdit d;
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    d.Text1[2]->setFocus();
    // The focused box is looked up again for each key because the focus moves on after an accepted
    // character. The backslash is refused and does not move it, so B lands in the second box:
    // seven keys fill six boxes.
    for (const char* c : {"A", "\\", "B", "C", "D", "E", "F"})
        QTest::keyClicks(QApplication::focusWidget(), c);
    const char* expected[] = {"A", "B", "C", "D", "E", "F"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(d.Text1[2 + k]->text(), expected[k]) << k;
    // After the sixth box the focus goes to the step list: the two boxes after it are hidden.
    EXPECT_EQ(QApplication::focusWidget(), d.Combo1[0]);
    d.reject();
}

// The same edits are made twice, once dropped and once stored, so the first half shows that
// nothing reaches the tables before OK.
TEST_F(FrmCHEditTest, OKStoresAndCancelDrops) {
    Put(3, "014500000");
    Put(4, "014500000");
    CurCHNo = 3;
    {
        FrmCHEdit d;
        // Loading is enough here; the buttons can be clicked and the result read without showing
        // the dialog.
        d.Load();
        d.Text1[0]->setText("146.0");
        d.Combo1[0]->SetListIndex(4);
        d.CommandCancel->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(UFreData[0].FreRx.Str(), "014500000");
    EXPECT_EQ(UFreData[0].Step, 0);
    {
        FrmCHEdit d;
        d.Load();
        d.Text1[0]->setText("146.0");
        d.Combo1[0]->SetListIndex(4);
        d.ListBank->SetSelected(5, true);
        d.CommandOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The typed 146.0 is stored as nine digits in steps of 10 Hz. The record is at index 0 because
    // channel 3 was the first one put in.
    EXPECT_EQ(UFreData[0].FreRx.Str(), "014600000");
    EXPECT_EQ(UFreData[0].Step, 4);
    // List index 5 is bank 6, as the bank string counts from 1.
    EXPECT_EQ(GetBankString(3), "6");
}

TEST_F(FrmCHEditTest, AReceiveBoxWithoutANumberKeepsTheDialogOpen) {
    Put(3, "014500000");
    Put(4, "014500000");
    CurCHNo = 3;
    bool acted = false;
    ModalDriver driver;
    // Registered before `exec`, which does not return until the dialog is closed.
    driver.On<FrmCHEdit>([&](FrmCHEdit* d) {
        // Two decimal points pass the box's character filter but do not make a number.
        d->Text1[0]->setText("438.5.2");
        // Moves the focus away, so finding it on the receive box afterwards proves that the failed
        // OK put it back.
        d->Combo1[0]->setFocus();
        d->CommandOK->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), d->Text1[0]);
        acted = true;
        // Ends the blocked `exec`; the dialog is still open because OK was refused.
        d->reject();
    });
    FrmCHEdit d;
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    // Without this check the test could pass with the driver never having run.
    EXPECT_TRUE(acted);
    EXPECT_EQ(Warnings(), 1);
    // The refused text must not remove the channel either.
    EXPECT_TRUE(IsCHNumExist(3));
}

TEST_F(FrmCHEditTest, NoDialogForANumberOutsideTheChannels) {
    // 206 is still accepted by the hidden-load test above, so 207 is the first number past the
    // end. The refusal belongs to `exec`: loading the dialog with number 0 works, as the report
    // needs.
    for (int16_t n : {0, 207, -3}) {
        CurCHNo = n;
        ModalDriver driver;
        driver.On<FrmCHEdit>([](FrmCHEdit* d) {
            ADD_FAILURE() << "the dialog opened";
            // If the dialog opens after all, closing it makes the test fail instead of hang.
            d->reject();
        });
        FrmCHEdit d;
        EXPECT_EQ(d.exec(), QDialog::Rejected) << n;
        EXPECT_EQ(driver.Acted(), 0) << n;
    }
}

}  // namespace
}  // namespace channeltest
