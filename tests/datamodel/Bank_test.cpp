// The bank table and its working copy.

#include <gtest/gtest.h>

#include "ChannelFixture.h"
#include "datamodel/ModBank.h"
#include "platform/VbList.h"

namespace channeltest {
namespace {

// Adds a check list of nine items to the base fixture. List items count from 0 and banks from 1,
// so item 8 is bank 9. Table cells are addressed as (slot, bank), both from 1.
class Bank : public DataModelTest {
protected:
    void SetUp() override {
        // The base set-up installs the message box responder, so it must still run when this
        // override replaces it.
        DataModelTest::SetUp();
        list.SetCheckStyle(true);
        for (int b = 1; b <= 9; ++b) list.AddItem(QStringLiteral("Bank %1").arg(b));
    }
    // Fills bank b with the channels first, first + 1, ... in all 32 slots.
    static void FillBank(BankTable& t, int b, int first) {
        for (int s = 1; s <= 32; ++s) t(s, b) = static_cast<int16_t>(first + s - 1);
    }
    // One character for each item, bank 1 first: "101000000" means banks 1 and 3 are ticked.
    QString Ticks() const {
        QString s;
        for (int i = 0; i < list.ListCount(); ++i) s += list.Selected(i) ? u'1' : u'0';
        return s;
    }
    VbListBox list;
};

TEST_F(Bank, DefaultBankOfAChannel) {
    const struct {
        int16_t n;
        const char* banks;
    } cases[] = {
        {1, "1"},  {20, "1"}, {21, "2"}, {45, "3"}, {180, "9"},
        {181, ""}, {200, ""}, {201, ""}, {0, ""},   {-5, ""},
    };
    for (const auto& c : cases) {
        // When adding, bank 0 or a negative one means the default bank, twenty channels to each:
        // (n - 1) / 20 + 1, so 45 gives 44 / 20 + 1 = 3. Channels 181 to 200 would fall past bank
        // 9 and get none.
        AddToBank(c.n, 0);
        AddToBank(c.n, -3);
        EXPECT_EQ(GetBankString(c.n), c.banks) << c.n;
    }
    // Nothing was entered twice and nothing but real channels.
    for (int16_t cell : CurData.BankData.cells) EXPECT_TRUE(cell == 0 || (cell >= 1 && cell <= 180));
    // Channel 1 took slot 1 of bank 1, so channel 20 comes second.
    EXPECT_EQ(GetBankPos(20, 1), 2);
}

TEST_F(Bank, AddingTwiceOrOutsideTheBanksChangesNothing) {
    AddToBank(7, 4);
    const BankTable once = CurData.BankData;
    AddToBank(7, 4);
    // Banks past 9 and channels past 200 are ignored, not clamped.
    AddToBank(7, 10);
    AddToBank(7, 32767);
    AddToBank(201, 4);
    EXPECT_EQ(CurData.BankData, once);
    EXPECT_EQ(GetBankPos(7, 4), 1);
    // Bank 0 stands for the default only when adding; the queries treat it as no bank.
    for (int16_t b : {0, -1, 10}) {
        EXPECT_EQ(GetBankPos(7, b), 0) << b;
        EXPECT_FALSE(CanAddToBank(7, b)) << b;
        EXPECT_FALSE(IsInBankEdit(7, b)) << b;
    }
}

TEST_F(Bank, FullBank) {
    FillBank(CurData.BankData, 2, 100);
    const BankTable full = CurData.BankData;
    AddToBank(1, 2);
    SetBankFlag(1, 2, 1);
    EXPECT_EQ(CurData.BankData, full);
    EXPECT_FALSE(CanAddToBank(1, 2));
    // Channel 110 is already among the 100 to 131 of this bank, and a member counts as addable
    // even when the bank is full.
    EXPECT_TRUE(CanAddToBank(110, 2));
    EXPECT_TRUE(CanAddToBank(1, 3));

    // An emptied slot is taken by the next add, wherever it lies.
    SetBankFlag(104, 2, 0);
    // Channel 104 sat in slot 5, as the slots were filled from 100 on.
    EXPECT_EQ(CurData.BankData(5, 2), 0);
    AddToBank(1, 2);
    EXPECT_EQ(CurData.BankData(5, 2), 1);
}

TEST_F(Bank, SlotsHoldingNoMemoryChannelCountAsEmpty) {
    FillBank(CurData.BankData, 1, 1);
    // 300, -4 and 203 lie outside the memory channels 1 to 200. Their slots are reused from the
    // lowest up: 3, 9, then 10.
    CurData.BankData(3, 1) = 300;
    CurData.BankData(9, 1) = -4;
    CurData.BankData(10, 1) = 203;
    EXPECT_EQ(GetBankString(300), "");
    EXPECT_EQ(GetBankString(-4), "");
    EXPECT_TRUE(CanAddToBank(50, 1));
    AddToBank(50, 1);
    AddToBank(51, 1);
    AddToBank(52, 1);
    EXPECT_EQ(CurData.BankData(3, 1), 50);
    EXPECT_EQ(CurData.BankData(9, 1), 51);
    EXPECT_EQ(CurData.BankData(10, 1), 52);
}

TEST_F(Bank, BankStringAndRemoval) {
    AddToBank(5, 9);
    AddToBank(5, 2);
    AddToBank(6, 2);
    // The text lists bank digits in rising order, whatever the order of adding: banks 2 and 9, not
    // twenty-nine.
    EXPECT_EQ(GetBankString(5), "29");
    EXPECT_EQ(GetBankString(201), "");
    FreData r;
    r.CHNo = 5;
    EXPECT_EQ(GetBankString(r), "29");

    // A repeated entry (as a damaged file may hold) goes with the untick.
    CurData.BankData(7, 2) = 5;
    SetBankFlag(5, 2, 0);
    EXPECT_EQ(GetBankString(5), "9");
    // Channel 6 keeps slot 2: removal leaves gaps and moves no other entry.
    EXPECT_EQ(CurData.BankData(2, 2), 6);
    DelFromAllBank(5);
    EXPECT_EQ(GetBankString(5), "");
    const BankTable before = CurData.BankData;
    DelFromAllBank(0);
    DelFromAllBank(201);
    SetBankFlag(6, 0, 0);
    SetBankFlag(6, 12, 1);
    SetBankFlag(201, 2, 1);
    EXPECT_EQ(CurData.BankData, before);
}

TEST_F(Bank, CheckListShowsAndStoresMemberships) {
    AddToBank(5, 1);
    AddToBank(5, 3);
    // Bank 9 is ticked beforehand to show that ShowBankList also clears ticks that do not apply.
    list.SetSelected(8, true);
    ShowBankList(5, list);
    EXPECT_EQ(Ticks(), "101000000");

    ShowBankList(201, list);  // a special channel leaves the list as it was
    EXPECT_EQ(Ticks(), "101000000");

    list.SetSelected(0, false);
    list.SetSelected(8, true);
    SaveBankByList(5, list);
    // Bank 1 was unticked and bank 9 ticked, while the tick of bank 3 was left from before.
    EXPECT_EQ(GetBankString(5), "39");

    SaveBankByList(201, list);
    EXPECT_EQ(GetBankString(201), "");

    // A full bank takes no new member; the others still do.
    FillBank(CurData.BankData, 4, 100);
    list.SetSelected(3, true);
    SaveBankByList(5, list);
    EXPECT_EQ(GetBankString(5), "39");

    // A shorter list leaves the banks it has no item for.
    VbListBox shortList;
    shortList.SetCheckStyle(true);
    shortList.AddItem("Bank 1");
    shortList.AddItem("Bank 2");
    shortList.SetSelected(1, true);
    SaveBankByList(5, shortList);
    // The two items cover banks 1 and 2 only. Bank 2 is added, and 3 and 9 stay though the list
    // cannot show them.
    EXPECT_EQ(GetBankString(5), "239");
    ShowBankList(5, shortList);
    EXPECT_TRUE(shortList.Selected(1));
}

TEST_F(Bank, WorkingCopy) {
    AddToBank(5, 1);
    LoadBankEditData();
    EXPECT_TRUE(IsInBankEdit(5, 1));
    AddToBankEdit(45, 0);
    AddToBankEdit(5, 2);
    // Channel 185 has no default bank, so this adds nothing.
    AddToBankEdit(185, 0);
    EXPECT_EQ(GetBankString(45), "");  // the master is untouched until the copy is saved
    EXPECT_TRUE(IsInBankEdit(45, 3));
    ShowBankEditList(5, list);
    EXPECT_EQ(Ticks(), "110000000");

    FillBank(EditBankData, 6, 1);
    EXPECT_FALSE(CanAddToBankEdit(50, 6));
    EXPECT_TRUE(CanAddToBankEdit(7, 6));
    EXPECT_FALSE(CanAddToBankEdit(7, 0));

    SaveBankEditData();
    EXPECT_EQ(CurData.BankData, EditBankData);
    // Bank 1 came from the master, bank 2 was added to the copy, and bank 6 was filled with 1 to
    // 32, which includes channel 5.
    EXPECT_EQ(GetBankString(5), "126");

    ClearAllBank();
    EXPECT_EQ(CurData.BankData, BankTable{});
    // Clearing touches the master; the copy follows only when it is loaded again.
    LoadBankEditData();
    EXPECT_EQ(EditBankData, BankTable{});
}

}  // namespace
}  // namespace channeltest
