// The function-options window's lists, model items, power-on boxes and SW and LW boxes.

#include "settings/OptionLists.h"

#include <gtest/gtest.h>

#include "datamodel/ModBank.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using OptionLists = SettingsTest;

// Each list is asked for by number. The long ones are checked by length and a few positions: list
// 16 is "Off" followed by 1 to 27 minutes, so it has 28 items and index n reads as n minutes.
TEST_F(OptionLists, ValueListsHoldTheirItems) {
    EXPECT_EQ(GetOptionListItems(16).size(), 28);
    EXPECT_EQ(GetOptionListItems(16).front(), "Off");
    EXPECT_EQ(GetOptionListItems(16)[1], "1min");
    EXPECT_EQ(GetOptionListItems(16).back(), "27min");
    EXPECT_EQ(GetOptionListItems(22).size(), 11);
    EXPECT_EQ(GetOptionListItems(22).back(), "10");
    // Steps of 0.1 from 0.5 to 3.0 give 26 items, so index 5 is 0.5 + 5 * 0.1 = 1.0. The size is
    // asserted first because indexing a shorter list would be out of range.
    const QStringList vox = GetOptionListItems(23);
    ASSERT_EQ(vox.size(), 26);
    EXPECT_EQ(vox.front(), "0.5");
    EXPECT_EQ(vox[5], "1.0");
    EXPECT_EQ(vox.back(), "3.0");
    // The zero comes last, so index 0 is "1" and index 9 is "0"; an index is not the digit it
    // shows.
    EXPECT_EQ(GetOptionListItems(7), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
    EXPECT_EQ(GetOptionListItems(10), QStringList({"0s", "1s", "2s", "3s", "Always"}));
    EXPECT_EQ(GetOptionListItems(20), QStringList({"Off", "1:2", "1:3", "1:5", "1:8", "Auto"}));
    EXPECT_EQ(GetOptionListItems(30), QStringList({"CH", "Bank"}));
    EXPECT_EQ(GetOptionListItems(25).size(), 8);
    EXPECT_EQ(GetOptionListItems(28).size(), 4);
    // Numbers that have no list, whether between valid ones or outside them, give an empty list
    // rather than an error.
    for (int list : {4, 5, 6, 27, 29, -1, 32}) EXPECT_TRUE(GetOptionListItems(list).isEmpty()) << list;
    // The texts follow the language in force at the time of the call, so the same list now reads
    // differently. TearDown puts language 1 back for the next test.
    UseLanguage(2);
    EXPECT_EQ(GetOptionListItems(16)[1], QString::fromUtf8("1分钟"));
}

TEST_F(OptionLists, ModelItems) {
    const QStringList five{"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
    // The position of an item depends on the model: "ALARM" is index 3 for OrviUSA and OrviUSC but
    // index 5 for OrviUSD, where "FHSS" has index 3. OrviUSA and OrviUSC differ only in subVolume,
    // so the two flags have to be decided separately.
    const struct {
        const char* model;
        bool extras;
        bool subVolume;
        QStringList pf1;
    } cases[] = {
        {"OrviUSA", false, false, {"Off", "VOLT", "CALL", "ALARM", "SUB PTT"}},
        {"OrviUSC", false, true, {"Off", "VOLT", "CALL", "ALARM", "SUB PTT"}},
        {"OrviUSD", true, true, five + QStringList{"ALARM"}},
        {"OrviUSB", true, true, five},
    };
    for (const auto& c : cases) {
        const OptionModelView view = GetOptionModelView(c.model);
        EXPECT_EQ(view.receiverExtras, c.extras) << c.model;
        EXPECT_EQ(view.subVolume, c.subVolume) << c.model;
        EXPECT_EQ(view.pf1Items, c.pf1) << c.model;
    }
}

TEST_F(OptionLists, BroadcastAndAMLists) {
    // With no entry in use the list is wholly empty; "VFO" is not added by default but needs entry
    // 100 to be in use.
    EXPECT_TRUE(GetRadioMemoryItems().isEmpty());
    CurData.RadioList[5].UseFlag = 1;
    CurData.RadioList[0].UseFlag = 1;
    CurData.RadioList[7].UseFlag = 2;  // only 1 counts
    CurData.RadioList[100].UseFlag = 1;
    EXPECT_EQ(GetRadioMemoryItems(), QStringList({"0", "5", "VFO"}));

    // Entry 100 is filled but not offered, unlike entry 100 of the broadcast list. With nothing
    // else to offer, the list falls back to "0", although entry 0 is itself empty.
    CurData.AMList.fill(TextWithNul<8>());
    CurData.AMList[100] = TextWithNul<8>("122");
    EXPECT_EQ(GetAMMemoryItems(), QStringList({"0"}));
    CurData.AMList[7] = TextWithNul<8>("120.5");
    // This text fills all eight bytes and has no terminating NUL, so it must be read by its
    // length. Entry 4 below holds only spaces and counts as empty. Once real entries exist, the
    // fallback "0" is gone.
    CurData.AMList[3] = FixedText<8>("118.0000");
    CurData.AMList[4] = FixedText<8>("        ");
    EXPECT_EQ(GetAMMemoryItems(), QStringList({"3", "7"}));

    // The way back from item text to entry number: "VFO" is 100, and text that is no number gives
    // 0, which cannot be told apart from a chosen "0".
    EXPECT_EQ(RadioMemoryCHByText("VFO"), 100);
    EXPECT_EQ(RadioMemoryCHByText("42"), 42);
    EXPECT_EQ(RadioMemoryCHByText("x"), 0);
    EXPECT_EQ(RadioMemoryCHByText(""), 0);
}

TEST_F(OptionLists, MemoryChannelListsFollowWorkModeAndBank) {
    // The numbers are put in out of order to show that the lists sort them. Items show the channel
    // number less one, so 12 reads "11" and 200 reads "199", while special channels show names
    // such as "PL1" for 201.
    PutChannels({12, 1, 206, 201, 3, 204, 205, 200});
    // The first argument is the slot and the second the bank, both counted from 1, whereas the
    // bank passed to GetOptionCHList counts from 0. Slot 3 is not filled here, and channel 12 in
    // slot 4 must still be found.
    CurData.BankData(1, 1) = 3;
    CurData.BankData(4, 1) = 12;
    CurData.BankData(2, 1) = 150;  // a bank slot of a channel not in the table
    CurData.BankData(1, 2) = 200;
    const struct {
        int workMode;
        int bank;
        QStringList items;
    } cases[] = {
        {0, 0, {"0", "2", "11", "199", "PL1", "PU2"}},  // "CH": no VFO1, VFO2
        {0, 4, {"0", "2", "11", "199", "PL1", "PU2"}},  // the bank does not matter
        {1, 0, {"2", "11"}},                            // "Bank" 1
        {1, 1, {"199"}},
        {1, 2, {}},                       // a bank without channels
        {1, 9, {"0", "2", "11", "199"}},  // item "0": every memory channel
        {1, -1, {}},
        {-1, 9, {"0", "2", "11", "199"}},  // no work mode chosen reads as "Bank"
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOptionCHList(c.workMode, c.bank), c.items) << c.workMode << "/" << c.bank;
}

TEST_F(OptionLists, PowerOnBoxes) {
    // Each box holds one character. A stored space shows as an empty box, and an empty box is
    // stored as a space, so a short text padded with NULs comes back padded with spaces. Whatever
    // follows the first NUL is dropped, as the last case shows: the Z characters reach no box.
    const struct {
        FixedText<12> stored;
        QStringList boxes;
        FixedText<12> back;
    } cases[] = {
        {TextWithNul<12>(), QStringList(12, ""), FixedText<12>("            ")},
        {TextWithNul<12>("AB"), QStringList({"A", "B"}) + QStringList(10, ""), FixedText<12>("AB          ")},
        {TextWithNul<12>("A B"), QStringList({"A", "", "B"}) + QStringList(9, ""),
         FixedText<12>("A B         ")},
        {FixedText<12>("HELLO WORLD!"),
         QStringList({"H", "E", "L", "L", "O", "", "W", "O", "R", "L", "D", "!"}),
         FixedText<12>("HELLO WORLD!")},
        {FixedText<12>(std::string_view("X\xB0Y\0ZZZZZZZZ", 12)),
         QStringList({"X", QString(QChar(0xB0)), "Y"}) + QStringList(9, ""),
         FixedText<12>(std::string_view("X\xB0Y         ", 12))},
    };
    for (const auto& c : cases) {
        const PowerOnBoxTexts boxes = PowerOnBoxesOf(c.stored);
        EXPECT_EQ(QStringList(boxes.begin(), boxes.end()), c.boxes);
        EXPECT_EQ(PowerOnTextOf(boxes), c.back);
    }
}

TEST_F(OptionLists, SWAndLWBoxesClampAndFormat) {
    // Text that reads as a number is clamped and then written with four decimals; text that does
    // not gets the box's default, 18.0000 or 1.2000. So "-4" goes to the lower limit 2.3000, not
    // to the default, and " 7.12345 " loses its spaces and rounds to 7.1235.
    const struct {
        int box;
        QString text;
        QString shown;
    } cases[] = {
        {kSWFreBox, "5", "5.0000"},      {kSWFreBox, "25", "21.8500"},    {kSWFreBox, "1", "2.3000"},
        {kSWFreBox, "2.3", "2.3000"},    {kSWFreBox, "21.85", "21.8500"}, {kSWFreBox, "abc", "18.0000"},
        {kSWFreBox, "", "18.0000"},      {kSWFreBox, "-4", "2.3000"},     {kSWFreBox, " 7.12345 ", "7.1235"},
        {kSWFreBox, "1e300", "21.8500"}, {kLWFreBox, "2", "1.7100"},      {kLWFreBox, "0.1", "0.5200"},
        {kLWFreBox, "1", "1.0000"},      {kLWFreBox, "x1", "1.2000"},     {kLWFreBox, "", "1.2000"},
        {kLWFreBox, "0.52", "0.5200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseReceiverFre(c.box, c.text), c.shown) << c.box << " " << c.text.toStdString();

    // This direction takes no box number, so it has no limits or default to apply: it only
    // formats, and unreadable or empty text leaves the box empty.
    EXPECT_EQ(ReceiverFreBoxText(TextWithNul<8>("18")), "18.0000");
    EXPECT_EQ(ReceiverFreBoxText(TextWithNul<8>("1.2")), "1.2000");
    EXPECT_EQ(ReceiverFreBoxText(FixedText<8>("50      ")), "50.0000");  // shown as stored, not clamped
    EXPECT_EQ(ReceiverFreBoxText(TextWithNul<8>("abc")), "");
    EXPECT_EQ(ReceiverFreBoxText(TextWithNul<8>()), "");
}

}  // namespace
}  // namespace settingstest
