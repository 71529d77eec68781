// The main window's ways into the channel dialog, the bank dialog and the batch editor, what it
// redraws after them, and the start-up's loading of the batch editor's item switches.

#include <QFile>
#include <QPushButton>

#include "StartupFixture.h"
#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "channels/ModBatchFun.h"
#include "common/ModalDriver.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "frmMainFixture.h"
#include "platform/ProgramFolder.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"
#include "shell/ModMain.h"

namespace mainwindowtest {
namespace {

// Columns are counted the way TextMatrix counts them, where column 1 is the receive frequency.
// Edit takes one off for Qt's own cells, so the arrow column 11 is Qt column 10.
constexpr int kArrowColumn = 11;
constexpr int kBankColumn = 6;
constexpr int kPowerColumn = 7;

class ChannelDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // BatchFun is global and keeps its values after the window is gone, so it is zeroed here
        // to stop one test's switches from reaching the next.
        BatchFun.fill(0);
        MainWindowTest::TearDown();
    }
    // Enter on a cell of the channel grid.
    void Edit(int row, int col) {
        // Rows and columns arrive counted from 1 and Qt counts from 0, so Edit(40, kArrowColumn)
        // selects cell (39, 10). The cell has to be current before Enter is sent.
        Grid(0)->setCurrentCell(row - 1, col - 1);
        PressEnter(Grid(0));
    }
};

TEST_F(ChannelDialogs, TheArrowColumnOpensTheChannelDialogOnEveryKindOfRow) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        for (int row : {1, 40, 201, 206}) {
            // The text is kept from before the dialog so that Cancel can be judged on any row: the
            // 146.5 typed below must not reach the grid, whether the row held a channel or was
            // empty like row 40.
            const QString before = Grid(0)->TextMatrix(row, 1);
            RunModal<FrmCHEdit>([&] { Edit(row, kArrowColumn); },
                                [&](FrmCHEdit* d) {
                                    EXPECT_EQ(d->Model().ChannelNo(), row);
                                    EXPECT_EQ(d->windowTitle(), GetLangText(1300));
                                    d->Text1[0]->setText("146.5");
                                    d->CommandCancel->click();
                                });
            EXPECT_EQ(Grid(0)->TextMatrix(row, 1), before) << row;
        }
    }
    // OK on an empty row creates the channel and its row shows it.
    RunModal<FrmCHEdit>([&] { Edit(40, kArrowColumn); },
                        [](FrmCHEdit* d) {
                            d->Text1[0]->setText("146.5");
                            d->CommandOK->click();
                        });
    // The typed 146.5 comes back with five decimals, so the grid shows the stored frequency and
    // not the raw input.
    EXPECT_EQ(Grid(0)->TextMatrix(40, 1), "146.50000");
    EXPECT_TRUE(IsCHNumExist(40));
}

TEST_F(ChannelDialogs, TheBankItemAndNodeOpenTheBankDialogAndTheListIsRedrawnAfter) {
    ASSERT_TRUE(IsCHNumExist(1));
    // The channel must start outside bank 5, where its position is 0. Otherwise the '5' found in
    // the grid later would prove nothing about the dialog.
    const int16_t before = GetBankPos(1, 5);
    ASSERT_EQ(before, 0);
    RunModal<FrmBank>([&] { window->MnuViewBankChannel->trigger(); },
                      [](FrmBank* d) {
                          // List indexes start at 0, so index 4 is bank 5. The entry "Channel 0"
                          // is the channel of grid row 1, whose bank column is checked afterwards.
                          d->List1->SetListIndex(4);
                          d->List3->SetText("Channel 0");
                          d->CommandL->click();
                          d->CommandOK->click();
                      });
    EXPECT_TRUE(Grid(0)->TextMatrix(1, kBankColumn).contains('5'));
    // Cancel changes nothing, and the list is redrawn all the same.
    RunModal<FrmBank>([&] { window->MnuViewBankChannel->trigger(); },
                      [](FrmBank* d) {
                          // Cancel writes no bank data itself, so a '7' can reach the grid only if
                          // the window reads the data again after the dialog closes.
                          CurData.BankData(1, 7) = 1;  // behind the window's back
                          d->CommandCancel->click();
                      });
    EXPECT_TRUE(Grid(0)->TextMatrix(1, kBankColumn).contains('7'));
}

TEST_F(ChannelDialogs, TheBatchItemOpensTheBatchEditorAndTheGridShowsApply) {
    // Start-up loads the switches in Main, which this test does not call, so they are loaded by
    // hand before the editor opens.
    LoadBatchFun();
    RunModal<FrmCHBatch>([&] { window->MnuCHBatch->trigger(); },
                         [](FrmCHBatch* d) {
                             // Clearing the items first leaves power as the single one applied; it
                             // is also why the step switch is expected to be 0 at the end.
                             d->CommandSelNone->click();
                             d->Check2[kItemPower]->SetValue(1);
                             d->Combo1[4]->SetListIndex(1);
                             d->Option1[1]->SetValue(true);
                             // The range is given in channel numbers from 0, so 0 to 1 covers grid
                             // rows 1 and 2. Row 201 lies outside it and must keep its old power
                             // text.
                             d->Text1[0]->setText("0");
                             d->Text1[1]->setText("1");
                             d->CommandApply->click();
                             d->CommandClose->click();
                         });
    for (int row : {1, 2}) EXPECT_EQ(Grid(0)->TextMatrix(row, kPowerColumn), GetLangText(1205)) << row;
    EXPECT_EQ(Grid(0)->TextMatrix(201, kPowerColumn), GetLangText(1204));
    // The item switches outlive the window.
    EXPECT_EQ(BatchFun[kItemPower], 1);
    EXPECT_EQ(BatchFun[kItemStep], 0);
}

class BatchStartup : public StartupFixture {
protected:
    void TearDown() override {
        BatchFun.fill(0);
        StartupFixture::TearDown();
    }
};

TEST_F(BatchStartup, StartUpLoadsTheItemSwitches) {
    const QString flags = AppPath() + "/BatchFun.ini";
    QFile::remove(flags);
    // With the file removed and the switches zeroed, the defaults expected below can come only
    // from Main.
    BatchFun.fill(0);
    Main();
    ASSERT_NE(FindSplash(), nullptr);
    EXPECT_EQ(BatchFun, kBatchFunDefaults);
    // The missing file is written as well, one raw byte for each of the 21 switches. The one zero
    // byte is at index 15, the switch that stays off even when a file sets it.
    EXPECT_EQ(folder.Read("BatchFun.ini"), QByteArray::fromHex("010101010101010101010101010101000101010101"));
}

TEST_F(BatchStartup, AnExistingFileIsReadAndLeftAsItIs) {
    // Two bytes are set in an otherwise zero file: index 2 has to load as 1, while index 15 has to
    // load as 0 in spite of the file.
    QByteArray file(21, '\x00');
    file[2] = '\x01';
    file[15] = '\x01';
    folder.Write("BatchFun.ini", file);
    Main();
    ASSERT_NE(FindSplash(), nullptr);
    EXPECT_EQ(BatchFun[2], 1);
    EXPECT_EQ(BatchFun[15], 0);  // the compander is never on
    // Forcing switch 15 off happens in memory alone; the file still holds its 1 there, so loading
    // does not write back.
    EXPECT_EQ(folder.Read("BatchFun.ini"), file);
}

}  // namespace
}  // namespace mainwindowtest
