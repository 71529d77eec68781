// The scan and emergency-alarm windows' lists and the corrections their showing makes.

#include <gtest/gtest.h>

#include "settings/AlertRules.h"
#include "settings/ScanRules.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using ScanRules = SettingsTest;
using AlertRules = SettingsTest;

TEST_F(ScanRules, ListsAndTheirItems) {
    // The order matters, because the index of the chosen item is the priority mode that decides
    // which revert items are offered.
    EXPECT_EQ(GetScanListItems(1),
              QStringList({"Off", "Priority CH1", "Priority CH2", "Priority CH1 + Priority CH2"}));
    // These positions are the revert numbers used in the tests below: 2 and 6 need priority
    // channel 1, 3 and 7 need priority channel 2, and the other four need neither.
    EXPECT_EQ(GetScanRevertMasterItems(),
              QStringList({"Selected", "Selected + Talkback", "Priority CH1", "Priority CH2", "Last Called",
                           "Last Used", "Priority CH1 + Talkback", "Priority CH2 + Talkback"}));
    // From 0.5 to 5.0 in steps of 0.1 makes 46 items. The resume list below starts at 0.1 instead,
    // so it has 50 and the same index means a different time.
    const QStringList lookBack = GetScanListItems(7);
    ASSERT_EQ(lookBack.size(), 46);
    EXPECT_EQ(lookBack.front(), "0.5");
    EXPECT_EQ(lookBack[5], "1.0");
    EXPECT_EQ(lookBack.back(), "5.0");
    const QStringList resume = GetScanListItems(10);
    ASSERT_EQ(resume.size(), 50);
    EXPECT_EQ(resume.front(), "0.1");
    EXPECT_EQ(resume.back(), "5.0");
    // From 50 to 6375 in 254 items is a step of 25: 50 + 253 * 25 = 6375.
    const QStringList wait = GetScanListItems(12);
    ASSERT_EQ(wait.size(), 254);
    EXPECT_EQ(wait.front(), "50");
    EXPECT_EQ(wait.back(), "6375");
    EXPECT_EQ(GetScanListItems(11).front(), "None");
    for (int list : {2, 3, 4, 5, 6, 13}) EXPECT_TRUE(GetScanListItems(list).isEmpty()) << list;
}

TEST_F(ScanRules, RevertItemsFollowThePriorityMode) {
    // Items 0, 1, 4 and 5 are offered in modes 0 to 3. Mode 1 adds 2 and 6, mode 2 adds 3 and 7,
    // and mode 3 has them all. With no mode chosen nothing is offered.
    EXPECT_EQ(GetScanRevertOffered(0), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(GetScanRevertOffered(1), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(GetScanRevertOffered(2), (std::vector<int>{0, 1, 3, 4, 5, 7}));
    EXPECT_EQ(GetScanRevertOffered(3), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(GetScanRevertOffered(-1).empty());
    // A revert number survives only if its mode offers it, otherwise it becomes 0. The result is
    // the item number, not its place in the shortened list: 4 in mode 1 stays 4 although it stands
    // at place 3 there. Without a mode the result is -1, even for item 1.
    const struct {
        int revert;
        int priority;
        int chosen;
    } cases[] = {
        {7, 1, 0}, {6, 3, 6}, {2, 0, 0},   {5, 0, 5}, {3, 2, 3},
        {3, 1, 0}, {8, 3, 0}, {200, 2, 0}, {4, 1, 4}, {1, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanRevertChosen(c.revert, c.priority), c.chosen) << c.revert << "/" << c.priority;
}

TEST_F(ScanRules, PriorityChannelsAreTheMemoryChannelsByNumber) {
    EXPECT_TRUE(GetScanPriorityCHItems().isEmpty());
    // Channel 200 is the last memory channel, so it is kept while 201 and 206 are left out. The
    // items show the channel numbers themselves, not one less as the emergency channel list does.
    PutChannels({12, 1, 206, 201, 3, 200});
    EXPECT_EQ(GetScanPriorityCHItems(), QStringList({"1", "3", "12", "200"}));
}

TEST_F(ScanRules, OpeningAndShowingCorrectTheRecord) {
    const QStringList channels{"1", "3", "12"};
    // Counting bytes from 0, opening corrects only byte 2 (revert) and byte 8 (entry tone), while
    // showing corrects the other limited bytes too. Most fall back to 0, but byte 9 has a lower
    // limit of 2, so 0 and 1 both become 2. Bytes 10 and 12 pass through unchanged, as 77 and 66
    // show. Bytes 11 and 13 hold a priority channel less one: 11 stands for "12", and 99 matches
    // no channel and becomes 0.
    const struct {
        const char* what;
        ScanData stored;
        ScanData opened;  // written back to the master at once
        ScanData shown;   // what OK stores when nothing is touched
    } cases[] = {
        {"default record", ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         ScanRecord({0, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0})},
        {"in range: unchanged", ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 2}),
         ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 2}),
         ScanRecord({1, 3, 7, 45, 0, 49, 10, 3, 1, 255, 9, 11, 8, 2})},
        {"entry tone above 1", ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 2, 2, 0, 0, 0, 0}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0})},
        {"revert not offered by the priority mode", ScanRecord({1, 0, 2, 5, 5, 0, 0, 0, 1, 2, 0, 0, 0, 0}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 1, 2, 0, 0, 0, 0}),
         ScanRecord({1, 0, 0, 5, 5, 0, 0, 0, 1, 2, 0, 0, 0, 0})},
        {"everything out of range", ScanRecord({2, 4, 9, 46, 200, 50, 255, 4, 7, 1, 77, 99, 66, 255}),
         ScanRecord({2, 4, 0, 46, 200, 50, 255, 4, 0, 1, 77, 99, 66, 255}),
         ScanRecord({0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 77, 0, 66, 0})},
        {"priority mode out of range keeps a revert item of mode 0",
         ScanRecord({1, 9, 5, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 11}),
         ScanRecord({1, 9, 5, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 11}),
         ScanRecord({1, 0, 5, 5, 5, 0, 0, 0, 0, 2, 0, 2, 0, 11})},
    };
    for (const auto& c : cases) {
        // Both functions get the stored record, not each other's result, so showing has to make
        // the opening corrections by itself as well.
        EXPECT_EQ(ScanOpenCorrected(c.stored), c.opened) << c.what;
        EXPECT_EQ(ScanShownCorrected(c.stored, channels), c.shown) << c.what;
    }
    // Without memory channels both priority channels become 0.
    EXPECT_EQ(ScanShownCorrected(ScanRecord({1, 3, 0, 5, 5, 0, 0, 0, 0, 2, 0, 7, 0, 9}), {}),
              ScanRecord({1, 3, 0, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0}));
}

TEST_F(AlertRules, ListsAndTheirItems) {
    EXPECT_EQ(GetAlertListItems(1), QStringList({"None", "DTMF", "5Tone"}));
    // This list starts at "1", so index n reads n + 1. List 9 has "Continuous" in front of its
    // numbers, which makes 256 items and lets index n read n.
    EXPECT_EQ(GetAlertListItems(3).size(), 255);
    EXPECT_EQ(GetAlertListItems(3).front(), "1");
    EXPECT_EQ(GetAlertListItems(9).size(), 256);
    EXPECT_EQ(GetAlertListItems(9).front(), "Continuous");
    EXPECT_EQ(GetAlertListItems(9)[1], "1");
    EXPECT_EQ(GetAlertPreAlertItems().size(), 254);
    EXPECT_EQ(GetAlertLoneWorkItems().front(), "5");
    EXPECT_EQ(GetAlertLoneWorkItems().back(), "255");
    for (int list : {2, 7, 8, 10}) EXPECT_TRUE(GetAlertListItems(list).isEmpty()) << list;

    // Only memory channels are listed, sorted and shown as the number less one: 1, 3 and 12 become
    // "0", "2" and "11".
    PutChannels({12, 1, 206, 201, 3});
    EXPECT_EQ(GetAlertCHItems(), QStringList({"0", "2", "11"}));
}

TEST_F(AlertRules, IDCodeListsComeFromTheMasterSignalling) {
    // The two code tables mark unused entries differently: a five-tone entry by EmptyFlag, a DTMF
    // entry by a CodeLen of 0. The flags have to be set here to empty the five-tone table. An
    // empty DTMF table then gives no items, but an empty five-tone table still offers "0".
    for (Tone5Code& c : CurData.SetData.Tone5.CodeList) c.EmptyFlag = 1;
    EXPECT_TRUE(GetAlertIDCodeItems(kAlertIDDTMF).isEmpty());
    EXPECT_EQ(GetAlertIDCodeItems(kAlertID5Tone), QStringList({"0"}));
    EXPECT_TRUE(GetAlertIDCodeItems(kAlertIDNone).isEmpty());
    // DTMF items are named from 1, so entry 5 is "M6" and entry 15 is "M16". Five-tone items show
    // the entry number unchanged.
    CurData.SetData.DTMF.CodeList[5].CodeLen = 3;
    CurData.SetData.DTMF.CodeList[15].CodeLen = 1;
    CurData.SetData.Tone5.CodeList[4].EmptyFlag = 0;
    CurData.SetData.Tone5.CodeList[99].EmptyFlag = 0;
    EXPECT_EQ(GetAlertIDCodeItems(kAlertIDDTMF), QStringList({"M6", "M16"}));
    EXPECT_EQ(GetAlertIDCodeItems(kAlertID5Tone), QStringList({"4", "99"}));

    // The text is made from the number alone: five-tone entry 5 is still empty here and yet gives
    // "5".
    EXPECT_EQ(AlertIDCodeText(kAlertIDDTMF, 5), "M6");
    EXPECT_EQ(AlertIDCodeText(kAlertID5Tone, 5), "5");
    EXPECT_EQ(AlertIDCodeText(kAlertIDNone, 5), "");
    // The reverse conversion drops the "M" and subtracts one, so "M16" gives 15. Empty text and
    // the type without codes give 0, even when the text is a number.
    EXPECT_EQ(AlertIDCodeOf(kAlertIDDTMF, "M16"), 15);
    EXPECT_EQ(AlertIDCodeOf(kAlertID5Tone, "99"), 99);
    EXPECT_EQ(AlertIDCodeOf(kAlertIDDTMF, ""), 0);
    EXPECT_EQ(AlertIDCodeOf(kAlertIDNone, "7"), 0);
}

TEST_F(AlertRules, ShowingCorrectsTheRecord) {
    // Two DTMF codes are set so that the cases can tell keeping a valid choice (9 stays 9) from
    // falling back to the first set code (0 becomes 5). The five-tone table has just one entry in
    // use, 40, so 41 has to end there.
    CurData.SetData.DTMF.CodeList[5].CodeLen = 3;
    CurData.SetData.DTMF.CodeList[9].CodeLen = 3;
    for (Tone5Code& c : CurData.SetData.Tone5.CodeList) c.EmptyFlag = 1;
    CurData.SetData.Tone5.CodeList[40].EmptyFlag = 0;
    const QStringList channels{"0", "2", "11"};
    // Counting from 0, byte 1 is the ID code type and decides which table byte 2 is checked
    // against; type 0 forces byte 2 to 0. Bytes 3 to 5 start at 1, so a stored 0 becomes 1. Byte
    // 10 runs from 1 to 254 and byte 11 from 5, so 255 and 3 become 1 and 5. Byte 7 must match one
    // of the channel items, and byte 8 is passed through as stored.
    const struct {
        const char* what;
        AlertData stored;
        AlertData shown;
    } cases[] = {
        {"default record", AlertRecord({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
        {"in range: unchanged", AlertRecord({3, 1, 9, 255, 7, 1, 1, 11, 255, 1, 254, 255}),
         AlertRecord({3, 1, 9, 255, 7, 1, 1, 11, 255, 1, 254, 255})},
        {"DTMF code not set: the first set one", AlertRecord({1, 1, 0, 1, 1, 1, 0, 2, 0, 0, 1, 5}),
         AlertRecord({1, 1, 5, 1, 1, 1, 0, 2, 0, 0, 1, 5})},
        {"five-tone entry in use", AlertRecord({1, 2, 40, 1, 1, 1, 0, 0, 0, 0, 1, 5}),
         AlertRecord({1, 2, 40, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
        {"five-tone entry empty", AlertRecord({1, 2, 41, 1, 1, 1, 0, 0, 0, 0, 1, 5}),
         AlertRecord({1, 2, 40, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
        {"no ID code type", AlertRecord({1, 0, 7, 1, 1, 1, 0, 0, 0, 0, 1, 5}),
         AlertRecord({1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
        {"lone-working values out of range", AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 255, 3}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
        {"everything out of range", AlertRecord({4, 3, 9, 0, 0, 0, 2, 200, 17, 9, 0, 0}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 17, 0, 1, 5})},
        {"emergency channel not in the table", AlertRecord({0, 0, 0, 1, 1, 1, 0, 5, 0, 0, 1, 5}),
         AlertRecord({0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 5})},
    };
    for (const auto& c : cases) EXPECT_EQ(AlertShownCorrected(c.stored, channels), c.shown) << c.what;

    // No DTMF code set: ID code 0. No memory channel: emergency channel 1.
    CurData.SetData.DTMF.CodeList[5].CodeLen = 0;
    // Both codes have to be cleared: with entry 5 still set, the stored 9 would become 5 instead
    // of 0.
    CurData.SetData.DTMF.CodeList[9].CodeLen = 0;
    // The fallback for the emergency channel depends on the list: with channels present an unknown
    // number becomes 0, as in the cases above, but with an empty list the 7 becomes 1.
    EXPECT_EQ(AlertShownCorrected(AlertRecord({1, 1, 9, 1, 1, 1, 0, 7, 0, 0, 1, 5}), {}),
              AlertRecord({1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 5}));
}

}  // namespace
}  // namespace settingstest
