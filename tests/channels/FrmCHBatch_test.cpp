// The batch editor's window: its lists and opening values, the item boxes with the flags file,
// the panel switch, the enabling and the boxes' normal forms, and Apply.

#include "channels/FrmCHBatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "channels/ModBatchFun.h"
#include "common/FolderRenames.h"
#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"
#include "datamodel/DataViewHooks.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

namespace channeltest {
namespace {

// Drives the batch editor through its own controls and checks three results: the control states,
// the on/off bytes that `BatchFun` and BatchFun.ini share, and the channel records Apply changes.
// The item boxes write their flags to both places and show or hide the value controls; Apply then
// reads the ticked items' values and the range. `LoadBatchFun` has to run before a dialog is
// loaded, because the opening ticks come from `BatchFun`, so a test that writes its own flags file
// calls it again. Most tests keep the dialog off screen; the one that depends on keyboard focus
// shows it.
class FrmCHBatchTest : public DataModelTest {
protected:
    // The temporary folder is a member, so it exists before this runs and the new flags file is
    // created inside it.
    void SetUp() override {
        DataModelTest::SetUp();
        LoadBatchFun();  // a first start: the flags file is created with the defaults
    }
    // Both are globals that outlive a test. The redraw hook can hold a lambda with a reference to
    // a test's local counter, so it must be dropped before another test could call it.
    void TearDown() override {
        BatchFun.fill(0);
        ReShowChannelList = nullptr;
        DataModelTest::TearDown();
    }
    // Reads the bytes from disk each time, so a check sees what was really saved and not the copy
    // in `BatchFun`.
    QByteArray Flags() const { return folder.Read("BatchFun.ini"); }

    TempProgramFolder folder;
};

TEST_F(FrmCHBatchTest, ListsAndOpeningValues) {
    for (const char* model : {"OrviUSA", "OrviUSD"}) {
        ModelCode = model;
        FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
        EXPECT_EQ(d->windowTitle(), GetLangText(4000));
        for (int k : {0, 1}) {
            const VbComboBox* tones = d->Combo1[k];
            // The count adds up from the entries checked below: one entry at 0, tones at 1 to 51,
            // one entry at 52, then two runs of 512 DCS codes, 53 + 512 + 512 = 1077. Codes are
            // octal, so D023N is at 53 + 19 = 72 and D023I lies 512 further on, at 584.
            ASSERT_EQ(tones->ListCount(), 1077);
            EXPECT_EQ(tones->List(0), GetLangText(4070));
            EXPECT_EQ(tones->List(1), "62.5");
            EXPECT_EQ(tones->List(51), "254.1");
            EXPECT_EQ(tones->List(52), GetLangText(4030));
            EXPECT_EQ(tones->List(72), "D023N");
            EXPECT_EQ(tones->List(584), "D023I");
            EXPECT_EQ(tones->ListIndex(), 0);
        }
        const bool msk = ModelCode == "OrviUSD";
        // Only OrviUSD has the MSK entry, at the end of the list; on the other model the list ends
        // with 5Tone and the MSK entry list, box 14, is hidden.
        EXPECT_EQ(d->Combo1[5]->ListCount(), msk ? 5 : 4);
        EXPECT_EQ(d->Combo1[5]->List(d->Combo1[5]->ListCount() - 1), msk ? "MSK" : "5Tone");
        EXPECT_EQ(d->Combo1[14]->isHidden(), !msk);
        EXPECT_EQ(d->Combo1[3]->ListCount(), 3);
        EXPECT_EQ(d->Combo1[11]->ListCount(), 0);  // no DTMF code set
        EXPECT_EQ(d->Combo1[11]->ListIndex(), -1);
        EXPECT_EQ(d->Combo1[15]->Text(), "3");
        EXPECT_EQ(d->Text2[kBoxRxStart]->text(), "400.00000");
        EXPECT_EQ(d->Text2[kBoxOffset]->text(), "0.00000");
        EXPECT_EQ(d->Text2[kBoxId2Start]->text(), "000");
        EXPECT_EQ(d->Text1[0]->text(), "0");
        // The range boxes show numbers one below the channel number, so 0 to 199 stands for
        // channels 1 to 200. They are disabled as long as the first range option is chosen.
        EXPECT_EQ(d->Text1[1]->text(), "199");
        EXPECT_TRUE(d->Option1[0]->Value());
        EXPECT_FALSE(d->Text1[0]->isEnabled());
        EXPECT_EQ(d->Check3[2]->Value(), 1);
        EXPECT_FALSE(d->Combo1[1]->isEnabled());
        EXPECT_FALSE(d->Text2[kBoxOffset]->isEnabled());
        EXPECT_FALSE(d->Frame1->isHidden());
        EXPECT_TRUE(d->Frame2->isHidden());
        EXPECT_EQ(d->CommandFun->text(), GetLangText(4005));
        // Every item but the compander is on and offered; the compander is neither.
        for (int i = 0; i < kBatchItemCount; ++i) {
            EXPECT_EQ(d->Check2[i]->Value(), i == kItemCompander ? 0 : 1) << i;
            EXPECT_EQ(d->Check2[i]->isHidden(), i == kItemCompander) << i;
            EXPECT_FALSE(d->Check2[i]->text().isEmpty()) << i;
        }
        EXPECT_TRUE(d->Check1[1]->isHidden());
    }
}

// Item states must survive a round trip through the file: bytes that are not plain 0 or 1 are
// normalised, and bytes after the 21 flags are kept.
TEST_F(FrmCHBatchTest, ItemBoxesShowTheirControlsAndRewriteTheFlagsFile) {
    QByteArray file(21, '\x01');
    // Three special cases: 02 counts as on, the compander's byte 15 is on although its box is
    // never offered, and item 20 starts off.
    file[3] = '\x02';
    file[15] = '\x01';
    file[20] = '\x00';
    folder.Write("BatchFun.ini", file + "TAIL");
    LoadBatchFun();
    FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
    // Opening ticked the boxes of the items that are on, each rewriting the file: 02 became 01.
    EXPECT_EQ(Flags().mid(3, 1), QByteArray("\x01", 1));
    // The compander cannot be switched on from the file; its byte is written back as 0.
    EXPECT_EQ(Flags().mid(15, 1), QByteArray("\x00", 1));
    EXPECT_TRUE(Flags().endsWith("TAIL"));
    // `isHidden` reads the control's own flag, so it works while the dialog itself is not on
    // screen; `isVisible` would be false for every control.
    EXPECT_TRUE(d->Combo1[15]->isHidden());
    EXPECT_TRUE(d->Label3[15]->isHidden());

    d->Check2[20]->SetValue(1);
    EXPECT_FALSE(d->Combo1[15]->isHidden());
    EXPECT_FALSE(d->Label3[15]->isHidden());
    EXPECT_EQ(Flags()[20], '\x01');
    d->Check2[8]->SetValue(0);
    // One item can own several controls: item 8 covers the signalling type and all the lists that
    // depend on it.
    for (int k : {5, 11, 12, 13, 14, 16}) EXPECT_TRUE(d->Combo1[k]->isHidden()) << k;
    EXPECT_EQ(Flags()[8], '\x00');
    EXPECT_EQ(BatchFun[8], 0);
    d->Check2[1]->SetValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{d->Option3[2], d->Text2[kBoxOffset], d->Option5[1]})
        EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(d->Text2[kBoxRxStart]->isHidden());  // another item's box

    d->CommandSelNone->click();
    EXPECT_EQ(Flags().left(21), QByteArray(21, '\x00'));
    EXPECT_TRUE(d->Text3->isHidden());
    // The range belongs to no item, so clearing every item must leave it usable.
    EXPECT_FALSE(d->Text1[0]->isHidden());  // the range stays
    d->CommandSelAll->click();
    QByteArray all(21, '\x01');
    // Select all skips the compander too, so 20 of the 21 flags become 1.
    all[15] = '\x00';
    EXPECT_EQ(Flags(), all + "TAIL");
    EXPECT_FALSE(d->Text3->isHidden());
    EXPECT_TRUE(d->Check1[1]->isHidden());
}

// Select all, Select none and the opening set up to twenty boxes: the flags file is written once
// for them, and ends as writing it for each box would leave it. A click that changes no box
// writes nothing; a single box writes at once.
TEST_F(FrmCHBatchTest, BoxesSetTogetherWriteTheFlagsFileOnce) {
    // Every item but the compander starts as 02, so opening has 20 bytes to normalise. Twenty
    // separate writes would show up in the count.
    QByteArray file(21, '\x02');
    file[15] = '\x00';
    folder.Write("BatchFun.ini", file + "TAIL");
    LoadBatchFun();
    // Watching starts after the test's own write and load, so only writes by the dialog are
    // counted. A save is seen as a rename onto the file's name.
    FolderRenames renames(folder.Path());
    // Without a working watcher the counts would mean nothing, so the test stops here.
    ASSERT_TRUE(renames.Watching());
    FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
    QByteArray all(21, '\x01');
    all[15] = '\x00';
    EXPECT_EQ(renames.Count("BatchFun.ini"), 1) << "opening";
    EXPECT_EQ(Flags(), all + "TAIL");

    QByteArray allButName = all;
    allButName[kItemName] = '\x00';
    // The steps run in order and each starts from the state the previous one left; that is why the
    // repeated clicks expect no write.
    const struct {
        const char* what;
        std::function<void()> act;
        int writes;
        QByteArray flags;
    } steps[] = {
        {"Select none", [&] { d->CommandSelNone->click(); }, 1, QByteArray(21, '\x00')},
        {"Select none again", [&] { d->CommandSelNone->click(); }, 0, QByteArray(21, '\x00')},
        {"Select all", [&] { d->CommandSelAll->click(); }, 1, all},
        {"Select all again", [&] { d->CommandSelAll->click(); }, 0, all},
        {"one box", [&] { d->Check2[kItemName]->SetValue(0); }, 1, allButName},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The expected counts are per step, 1, 0, 1, 0, 1, not a running total.
        EXPECT_EQ(renames.Count("BatchFun.ini"), step.writes);
        EXPECT_EQ(Flags(), step.flags + "TAIL");
        // The array in memory must match the file after each step, also when the step wrote
        // nothing.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(BatchFun.data()), 21), step.flags);
    }
    // The value controls followed the boxes.
    EXPECT_TRUE(d->Text2[kBoxName]->isHidden());
    EXPECT_FALSE(d->Text3->isHidden());
}

// Switching panels only swaps which frame is hidden and the button's caption. Reloading the
// controls on the way would lose what the user had entered.
TEST_F(FrmCHBatchTest, ThePanelSwitchKeepsTheValues) {
    FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
    d->Text2[kBoxRxStart]->setText("145.00000");
    d->Combo1[2]->SetListIndex(4);
    d->Check1[0]->SetValue(1);
    d->CommandFun->click();
    EXPECT_TRUE(d->Frame1->isHidden());
    EXPECT_FALSE(d->Frame2->isHidden());
    EXPECT_EQ(d->CommandFun->text(), GetLangText(4006));
    d->CommandFun->click();
    EXPECT_FALSE(d->Frame1->isHidden());
    EXPECT_EQ(d->CommandFun->text(), GetLangText(4005));
    EXPECT_EQ(d->Text2[kBoxRxStart]->text(), "145.00000");
    EXPECT_EQ(d->Combo1[2]->ListIndex(), 4);
    EXPECT_EQ(d->Check1[0]->Value(), 1);
}

TEST_F(FrmCHBatchTest, EnablingAndExclusivePairs) {
    // Set before the dialog loads, since the list is filled then. Only codes with a length are
    // offered, and index 2 is shown as M3.
    CurData.SetData.DTMF.CodeList[2].CodeLen = 3;
    FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
    d->Option1[1]->SetValue(true);
    EXPECT_TRUE(d->Text1[0]->isEnabled());
    // The second transmit option uses the offset and not a start frequency of its own.
    d->Option3[1]->SetValue(true);
    EXPECT_TRUE(d->Text2[kBoxOffset]->isEnabled());
    EXPECT_FALSE(d->Text2[kBoxTxStart]->isEnabled());
    d->Option3[2]->SetValue(true);
    EXPECT_FALSE(d->Option4[0]->isEnabled());
    EXPECT_TRUE(d->Option5[1]->isEnabled());
    d->Option6[1]->SetValue(true);
    EXPECT_TRUE(d->Text2[kBoxIdStart]->isEnabled());

    // Same as decode off: the random encode box and the encode series come on.
    d->Check3[2]->SetValue(0);
    EXPECT_TRUE(d->Check3[1]->isEnabled());
    EXPECT_TRUE(d->Combo1[1]->isEnabled());
    d->Check3[1]->SetValue(1);
    EXPECT_FALSE(d->Combo1[1]->isEnabled());
    // Same as decode wins over a ticked random encode box: the box is disabled although it keeps
    // its tick.
    d->Check3[2]->SetValue(1);
    EXPECT_FALSE(d->Check3[1]->isEnabled());
    d->Check3[0]->SetValue(1);
    EXPECT_FALSE(d->Text2[kBoxDecodeInterval]->isEnabled());

    // The signalling type enables its entry list only.
    d->Combo1[5]->SetListIndex(1);
    EXPECT_TRUE(d->Combo1[11]->isEnabled());
    EXPECT_EQ(d->Combo1[11]->Text(), "M3");
    EXPECT_FALSE(d->Combo1[12]->isEnabled());
    d->Combo1[5]->SetListIndex(0);
    EXPECT_FALSE(d->Combo1[11]->isEnabled());

    // Setting the second list of the pair puts the first back to 0, so the later choice wins.
    d->Combo1[7]->SetListIndex(2);
    d->Combo1[8]->SetListIndex(1);
    EXPECT_EQ(d->Combo1[7]->ListIndex(), 0);
    // The two boxes exclude each other in both directions, so each order is tried.
    d->Check1[3]->SetValue(1);
    d->Check1[4]->SetValue(1);
    EXPECT_EQ(d->Check1[3]->Value(), 0);
    d->Check1[3]->SetValue(1);
    EXPECT_EQ(d->Check1[4]->Value(), 0);
}

TEST_F(FrmCHBatchTest, BoxesTakeTheirNormalForms) {
    // Some normal forms are applied when a box loses the focus, and focus moves reliably only in a
    // shown, active window.
    FrmCHBatch d;
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    d.Option1[1]->SetValue(true);
    d.Text1[1]->setFocus();
    d.Text1[1]->selectAll();
    // The upper limit acts while typing: 2 and 25 fit, 250 is above 199 and is replaced by it. An
    // emptied box becomes 0 at once, also without a focus change.
    QTest::keyClicks(d.Text1[1], "250");
    EXPECT_EQ(d.Text1[1]->text(), "199");
    d.Text1[0]->setText("");
    EXPECT_EQ(d.Text1[0]->text(), "0");

    d.Text2[kBoxRxStep]->setFocus();
    d.Text2[kBoxRxStep]->selectAll();
    // The letter is dropped, which leaves 1500, and that is cut to the limit of 1000.
    QTest::keyClicks(d.Text2[kBoxRxStep], "15a00");
    EXPECT_EQ(d.Text2[kBoxRxStep]->text(), "1000");
    d.Text2[kBoxRxStep]->setText("7");
    d.Text2[kBoxRxStart]->setFocus();  // box 1 loses the focus
    EXPECT_EQ(d.Text2[kBoxRxStep]->text(), "5");
    // Moving the focus pulls the frequency to a permitted value and writes five decimals, so
    // 145.0012 becomes 145.00000.
    d.Text2[kBoxRxStart]->setText("145.0012");
    d.Text3->setFocus();
    EXPECT_EQ(d.Text2[kBoxRxStart]->text(), "145.00000");
    // A custom tone outside the range is replaced by 151.1, not by the nearest limit.
    d.Text3->setText("50");
    d.Text2[kBoxName]->setFocus();
    EXPECT_EQ(d.Text3->text(), "151.1");
    QTest::keyClicks(d.Text2[kBoxName], "A-b_7");
    EXPECT_EQ(d.Text2[kBoxName]->text(), "Ab7");
    d.reject();
}

TEST_F(FrmCHBatchTest, ApplyWritesTheTickedItemsOverTheRange) {
    for (int16_t n = 1; n <= 5; ++n) Put(n, "014500000");
    Put(201, "044000000");
    int redraws = 0;
    // Counts calls to the hook that redraws the channel list. Apply must call it once for the
    // whole run, not once per channel.
    ReShowChannelList = [&redraws] { ++redraws; };
    FormPtr<FrmCHBatch> d = LoadForm<FrmCHBatch>();
    // Clearing all items first leaves just the three ticked below, so any other field that
    // changes, such as the power, is an error.
    d->CommandSelNone->click();
    d->Check2[kItemStep]->SetValue(1);
    d->Check2[kItemName]->SetValue(1);
    d->Check2[kItemRxFre]->SetValue(1);
    d->Option1[1]->SetValue(true);
    d->Text1[0]->setText("3");  // given backwards: channels 2 to 4
    d->Text1[1]->setText("1");
    d->Combo1[2]->SetListIndex(3);
    d->Text2[kBoxName]->setText("AB");
    // Set without moving the focus, so the box still holds its raw text when Apply is clicked and
    // Apply has to normalise it itself.
    d->Text2[kBoxRxStart]->setText("145.0012");
    d->Text2[kBoxRxStep]->setText("12.5");
    // A copy of channel 1, which lies just below the range and must come out unchanged.
    const FreData one = UFreData[0];
    d->CommandApply->click();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(UFreData[0], one);
    // Frequencies are stored in steps of 10 Hz, so 12.5 kHz adds 1250 for each channel. Starting
    // from the raw 145.0012 would have given 014500120 first.
    const char* rx[] = {"014500000", "014501250", "014502500"};
    for (int16_t n = 2; n <= 4; ++n) {
        // Records are not indexed by channel number, so each one is looked up.
        const FreData& r = UFreData[GetCHIndexByNum(n)];
        EXPECT_EQ(r.Step, 3) << n;
        EXPECT_EQ(CutStrByNull(r.CHName), "AB") << n;
        EXPECT_EQ(r.FreRx.Str(), rx[n - 2]) << n;
        EXPECT_EQ(r.Power, 0) << n;
    }
    EXPECT_EQ(UFreData[GetCHIndexByNum(5)].Step, 0);
    EXPECT_EQ(UFreData[GetCHIndexByNum(201)].Step, 0);
    // The boxes Apply read are left in their normal form; the window stays open.
    EXPECT_EQ(d->Text2[kBoxRxStart]->text(), "145.00000");
    EXPECT_FALSE(d->result() == QDialog::Accepted);
}

}  // namespace
}  // namespace channeltest
