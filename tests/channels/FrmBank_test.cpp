// The bank dialog's window: its lists, the two arrow buttons, OK and Cancel.

#include "channels/FrmBank.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/TestSupport.h"
#include "datamodel/ChannelFixture.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFunLang.h"
#include "platform/VbList.h"

namespace channeltest {
namespace {

class FrmBankTest : public DataModelTest {
protected:
    static QStringList Items(const VbListBox* l) {
        QStringList items;
        for (int i = 0; i < l->ListCount(); ++i) items << l->List(i);
        return items;
    }
    static void Choose(VbListBox* l, const QString& text) {
        l->SetListIndex(static_cast<int>(Items(l).indexOf(text)));
        ASSERT_GE(l->ListIndex(), 0) << text.toStdString();
    }
    TempProgramFolder folder;
};

TEST_F(FrmBankTest, OpensWithTheBanksAndNoBankChosen) {
    Put(5);
    CurData.BankData(1, 1) = 5;
    FormPtr<FrmBank> d = LoadForm<FrmBank>();
    EXPECT_EQ(d->windowTitle(), "Bank Channel");
    EXPECT_EQ(Items(d->List1).size(), 9);
    EXPECT_EQ(d->List1->List(8), "Bank 9");
    EXPECT_EQ(d->List1->ListIndex(), -1);
    EXPECT_TRUE(Items(d->List2).isEmpty());
    EXPECT_TRUE(Items(d->List3).isEmpty());
    EXPECT_EQ(d->CommandL->text(), "<<");
    EXPECT_EQ(d->CommandR->text(), ">>");
    EXPECT_EQ(d->CommandOK->text(), GetLangText(101));
    EXPECT_EQ(d->Label1[1]->text(), "Channel In Bank:");
    // OK with no bank chosen writes the table back as it was.
    const BankTable before = CurData.BankData;
    d->CommandOK->click();
    EXPECT_EQ(CurData.BankData, before);
}

TEST_F(FrmBankTest, MovesLeaveHolesAndFillTheFirstEmptySlot) {
    for (int16_t n : {10, 11, 12, 201, 20, 30}) Put(n);
    CurData.BankData(1, 3) = 10;
    CurData.BankData(2, 3) = 11;
    CurData.BankData(5, 3) = 12;
    CurData.BankData(6, 3) = 150;  // no such channel: listed, and can be moved out
    const BankTable before = CurData.BankData;
    FormPtr<FrmBank> d = LoadForm<FrmBank>();
    d->List1->SetListIndex(2);
    EXPECT_EQ(Items(d->List2), (QStringList{"Channel 9", "Channel 10", "Channel 11", "Channel 149"}));
    EXPECT_EQ(Items(d->List3), (QStringList{"Channel 19", "Channel 29"}));  // table order, no specials

    Choose(d->List3, "Channel 29");
    d->CommandL->click();  // into slot 3, listed at the end
    EXPECT_EQ(EditBankData(3, 3), 30);
    EXPECT_EQ(Items(d->List2).last(), "Channel 29");
    EXPECT_EQ(Items(d->List3), QStringList{"Channel 19"});

    Choose(d->List2, "Channel 10");
    d->CommandR->click();  // slot 2 emptied, nobody moves up
    EXPECT_EQ(EditBankData(2, 3), 0);
    EXPECT_EQ(EditBankData(5, 3), 12);
    EXPECT_EQ(Items(d->List3).last(), "Channel 10");
    Choose(d->List2, "Channel 149");
    d->CommandR->click();
    EXPECT_EQ(EditBankData(6, 3), 0);

    // Choosing the bank again shows slot order; the master is untouched until OK.
    d->List1->SetListIndex(0);
    d->List1->SetListIndex(2);
    EXPECT_EQ(Items(d->List2), (QStringList{"Channel 9", "Channel 29", "Channel 11"}));
    EXPECT_EQ(CurData.BankData, before);
    // A channel moved into a second bank is a member of both.
    d->List1->SetListIndex(3);
    Choose(d->List3, "Channel 29");
    d->CommandL->click();
    d->CommandOK->click();
    EXPECT_EQ(GetBankString(30), "34");
    EXPECT_EQ(GetBankString(11), "");
}

TEST_F(FrmBankTest, AFullBankTakesNoMore) {
    for (int16_t n = 1; n <= 33; ++n) Put(n);
    for (int s = 1; s <= 32; ++s) CurData.BankData(s, 1) = static_cast<int16_t>(s);
    FormPtr<FrmBank> d = LoadForm<FrmBank>();
    d->List1->SetListIndex(0);
    Choose(d->List3, "Channel 32");
    d->CommandL->click();
    EXPECT_EQ(Items(d->List2).size(), 32);
    EXPECT_EQ(Items(d->List3), QStringList{"Channel 32"});
    Choose(d->List2, "Channel 4");
    d->CommandR->click();
    Choose(d->List3, "Channel 32");
    d->CommandL->click();
    EXPECT_EQ(EditBankData(5, 1), 33);  // the slot just emptied
}

TEST_F(FrmBankTest, CancelAndTheCloseBoxKeepTheBankTable) {
    Put(7);
    Put(8);
    CurData.BankData(1, 1) = 7;
    const BankTable before = CurData.BankData;
    for (const bool closeBox : {false, true}) {
        FormPtr<FrmBank> d = LoadForm<FrmBank>();
        d->List1->SetListIndex(0);
        Choose(d->List3, "Channel 7");
        d->CommandL->click();
        if (closeBox)
            d->close();
        else
            d->CommandCancel->click();
        EXPECT_EQ(CurData.BankData, before);
    }
}

}  // namespace
}  // namespace channeltest
