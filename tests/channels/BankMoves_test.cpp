// The bank dialog's lists and moves on the bank working copy.

#include "channels/BankMoves.h"

#include <gtest/gtest.h>

#include "datamodel/ChannelFixture.h"
#include "datamodel/ModBank.h"

namespace channeltest {
namespace {

using BankMoves = DataModelTest;

// Reads the raw slots, holes included, which the member list leaves out. Slots count from 1 but
// the vector from 0, so Slots(3)[1] is slot 2 of bank 3.
std::vector<int16_t> Slots(int b) {
    std::vector<int16_t> v;
    for (int s = 1; s <= 32; ++s) v.push_back(EditBankData(s, b));
    return v;
}

// The number in the text is one less than the channel number. "Channel 32767" must give 0 because
// 32768 does not fit in int16_t.
TEST_F(BankMoves, ChannelTexts) {
    const struct {
        const char* text;
        int16_t no;
    } cases[] = {
        {"Channel 0", 1}, {"Channel 199", 200}, {"Channel", 0},  {"Channel x", 0},
        {"a 5", 6},       {"Channel 1 2", 0},   {"Channel ", 0}, {"Channel 32767", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetChannelNo(c.text), c.no) << c.text;
    EXPECT_EQ(GetChannelText(1), "Channel 0");
    EXPECT_EQ(GetChannelText(200), "Channel 199");
}

TEST_F(BankMoves, ListsInAndOutOfABank) {
    for (int16_t n : {7, 3, 201, 5, 9}) Put(n);
    EditBankData(1, 2) = 5;
    EditBankData(2, 2) = 150;  // no such channel: still listed
    EditBankData(5, 2) = 9;
    EXPECT_EQ(GetChannelsInBankEdit(2), (std::vector<int16_t>{5, 150, 9}));
    EXPECT_EQ(GetChannelsOutOfBankEdit(2), (std::vector<int16_t>{7, 3}));  // table order, no specials
    // Bank 1 is empty, so every channel put in is offered except 201.
    EXPECT_EQ(GetChannelsOutOfBankEdit(1), (std::vector<int16_t>{7, 3, 5, 9}));
    // Bank numbers just outside 1..9. Channels 7 and 5 exist, so the refusal must come from the
    // bank number.
    for (int16_t b : {0, 10}) {
        EXPECT_TRUE(GetChannelsInBankEdit(b).empty());
        EXPECT_TRUE(GetChannelsOutOfBankEdit(b).empty());
        EXPECT_FALSE(MoveIntoBankEdit(7, b));
        EXPECT_FALSE(MoveOutOfBankEdit(5, b));
    }
}

TEST_F(BankMoves, MovesLeaveAndFillGaps) {
    EditBankData(1, 3) = 10;
    EditBankData(2, 3) = 11;
    EditBankData(5, 3) = 12;
    // "<<" takes the first empty slot, which lies between members.
    EXPECT_TRUE(MoveIntoBankEdit(20, 3));
    EXPECT_EQ(GetChannelsInBankEdit(3), (std::vector<int16_t>{10, 11, 20, 12}));
    // ">>" leaves a hole; nobody moves up.
    EXPECT_TRUE(MoveOutOfBankEdit(11, 3));
    EXPECT_EQ(Slots(3)[0], 10);
    EXPECT_EQ(Slots(3)[1], 0);
    EXPECT_EQ(Slots(3)[2], 20);
    // Channel 11 has already left, so a second removal reports failure.
    EXPECT_FALSE(MoveOutOfBankEdit(11, 3));
    EXPECT_TRUE(MoveIntoBankEdit(30, 3));
    // The hole at slot 2 is filled before the free slot 4.
    EXPECT_EQ(Slots(3)[1], 30);
    // A member of two banks.
    EXPECT_TRUE(MoveIntoBankEdit(30, 4));
    EXPECT_TRUE(IsInBankEdit(30, 3));
    EXPECT_TRUE(IsInBankEdit(30, 4));
    // The master is not touched.
    EXPECT_EQ(CurData.BankData, BankTable{});
}

TEST_F(BankMoves, FullBankTakesNothing) {
    for (int s = 1; s <= 32; ++s) EditBankData(s, 9) = static_cast<int16_t>(100 + s);
    // A copy of the whole table, to prove that a refused move changes no slot in any bank.
    const BankTable full = EditBankData;
    EXPECT_FALSE(MoveIntoBankEdit(1, 9));
    EXPECT_EQ(EditBankData, full);
    EXPECT_TRUE(MoveOutOfBankEdit(117, 9));
    EXPECT_TRUE(MoveIntoBankEdit(1, 9));
    // Channel 117 sat in slot 17, the only gap, so the newcomer must land exactly there.
    EXPECT_EQ(EditBankData(17, 9), 1);
}

}  // namespace
}  // namespace channeltest
