// Skip areas of a read (from the radio's bitmaps) and of a write (from the data), and the
// progress count.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"

namespace {

using Areas = std::vector<std::pair<int32_t, int32_t>>;

// Copies just the first SkipAreaCount entries, so leftovers of an earlier case further up the
// array take no part in a comparison.
Areas Table() {
    Areas a;
    for (int i = 0; i < SkipAreaCount; ++i) a.emplace_back(SkipArea[i].First, SkipArea[i].Last);
    return a;
}

// Bits count from the lowest bit of a byte, and a set bit means the entry is empty. Base 0x0100
// with k = 12 gives byte 0x0101, mask 0x10.
void SetBit(int base, int k, bool empty) {
    uint8_t& b = RadioImage[static_cast<size_t>(base + k / 8)];
    b = static_cast<uint8_t>(empty ? (b | (1u << (k % 8))) : (b & ~(1u << (k % 8))));
}

// A blank image (every entry empty) with the given entries in use.
struct Used {
    Used(std::vector<int> l = {}, std::vector<int> t2 = {}, std::vector<int> t5 = {},
         std::vector<int> ch = {}, int base = 0x0260)
        : list(std::move(l)),
          tone2(std::move(t2)),
          tone5(std::move(t5)),
          channels(std::move(ch)),
          listBase(base) {}
    std::vector<int> list, tone2, tone5, channels;
    int listBase;
};

Areas ReadAreas(const Used& used) {
    InitCommBuffer();
    RadioImage.fill(0);
    // A zero bit means in use, so the bitmaps of the cleared image are first set to empty;
    // otherwise entries that a case doesn't name would count as used.
    for (int k = 0; k < 100; ++k) SetBit(used.listBase, k, true);
    for (int k = 0; k < 32; ++k) SetBit(0x0380, k, true);
    for (int k = 0; k < 100; ++k) SetBit(0x0390, k, true);
    for (int k = 0; k < 200; ++k) SetBit(0x0100, k, true);
    for (int k : used.list) SetBit(used.listBase, k, false);
    for (int k : used.tone2) SetBit(0x0380, k, false);
    for (int k : used.tone5) SetBit(0x0390, k, false);
    // Channels are numbered from 1, their bits from 0.
    for (int n : used.channels) SetBit(0x0100, n - 1, false);
    SkipAreaCount = 0;
    SetSkipAreaByComm();
    return Table();
}

// 100 list entries, four to a 16-byte block: entry 4 lies in block 0x0620, entry 99 in block
// 0x0790.
const std::pair<int32_t, int32_t> kAllList{0x0610, 0x079F};
// Two ranges that touch and so form one area: 32 two-tone codes of 16 bytes from 0x0B00, then 100
// five-tone codes of 32 bytes from 0x0D00.
const std::pair<int32_t, int32_t> kAllCodes{0x0B00, 0x197F};
// 200 channels of 32 bytes: channel 5 starts at 0x2000 + 4 * 32 = 0x2080 and ends at 0x209F.
const std::pair<int32_t, int32_t> kAllChannels{0x2000, 0x38FF};

TEST(LinkSkip, ReadAreasFromTheBitmaps) {
    struct Case {
        const char* name;
        Used used;
        const char* model;
        Areas areas;
    };
    const Case cases[] = {
        {"everything empty", Used(), "OrviUSA", {kAllList, kAllCodes, kAllChannels}},
        {"list 4 used", Used({4}), "OrviUSA", {{0x0610, 0x061F}, {0x0630, 0x079F}, kAllCodes, kAllChannels}},
        {"list 0 used", Used({0}), "OrviUSA", {{0x0620, 0x079F}, kAllCodes, kAllChannels}},
        {"list 99 used", Used({99}), "OrviUSA", {{0x0610, 0x078F}, kAllCodes, kAllChannels}},
        {"OrviUSD reads its own list bitmap",
         Used({5}, {}, {}, {}, 0x0140),
         "OrviUSD",
         {{0x0610, 0x061F}, {0x0630, 0x079F}, kAllCodes, kAllChannels}},
        {"two-tone 0 and five-tone 99 used",
         Used({}, {0}, {99}),
         "OrviUSA",
         {kAllList, {0x0B10, 0x195F}, kAllChannels}},
        {"channel 5 used",
         Used({}, {}, {}, {5}),
         "OrviUSA",
         {kAllList, kAllCodes, {0x2000, 0x207F}, {0x20A0, 0x38FF}}},
        {"channels 1 and 200 used",
         Used({}, {}, {}, {1, 200}),
         "OrviUSA",
         {kAllList, kAllCodes, {0x2020, 0x38DF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model decides where the list bitmap is looked for: 0x0140 for OrviUSD, 0x0260 for
        // OrviUSA.
        RadioModelCode = c.model;
        EXPECT_EQ(ReadAreas(c.used), c.areas);
    }
    RadioModelCode = "OrviUSA";
}

TEST(LinkSkip, StepsOverAreasAndCountsBlocks) {
    SkipAreaCount = 0;
    AddSkipArea(0x0610, 16);
    AddSkipArea(0x2000, 32);
    // Starts right where the area before it ends, so the two become one entry, 0x2000 to 0x203F.
    AddSkipArea(0x2020, 32);
    AddSkipArea(0x20A0, 32);
    EXPECT_EQ(Table(), (Areas{{0x0610, 0x061F}, {0x2000, 0x203F}, {0x20A0, 0x20BF}}));
    EXPECT_EQ(GetNextCommAddr(0x2000), 0x2040);
    // An address inside an area moves to the first address after it; one outside stays as it is.
    EXPECT_EQ(GetNextCommAddr(0x2030), 0x2040);
    EXPECT_EQ(GetNextCommAddr(0x1FF0), 0x1FF0);
    EXPECT_EQ(GetNextCommAddr(0x2040), 0x2040);
    // Both ends count: (0x3C00 - 0x0100) / 16 + 1 = 945 blocks, less the blocks of the three
    // areas.
    EXPECT_EQ(GetCommBlockCount(0x0100, 0x3C00), 945 - 1 - 4 - 2);

    SkipAreaCount = 0;
    EXPECT_EQ(GetCommBlockCount(0x0100, 0x3C00), 945);
    // The first phase of a read has no areas yet, since they come from bitmaps it has still to
    // fetch.
    InitReadProgress(false);
    EXPECT_EQ(ProgressTotal, 57);  // blocks 0x0010 .. 0x0390
    EXPECT_EQ(SkipAreaCount, 0);
}

TEST(LinkSkip, WriteAreasFromTheData) {
    CurData = AllData{};
    InitRadioListData();
    for (auto& c : CurData.SetData.Tone2.CodeList) c.EmptyFlag = 1;
    for (auto& c : CurData.SetData.Tone5.CodeList) c.EmptyFlag = 1;
    for (auto& r : CurData.RadioList) r.UseFlag = 0;
    // Entry 6 is in the second block of four, so block 0x0620 is sent whole.
    CurData.RadioList[6].UseFlag = 1;
    CurData.SetData.Tone5.CodeList[0].EmptyFlag = 0;
    UFreData = ChannelTable{};
    UFreData[0] = NewFreDataRecord(5);
    UFreData[1] = NewFreDataRecord(201);  // special channels have no area
    UFreData[2] = NewFreDataRecord(9);    // beyond CHCount: not in the table
    CurData.CHCount = 2;
    InitWriteProgress();
    EXPECT_EQ(Table(), (Areas{{0x0610, 0x061F},
                              {0x0630, 0x079F},
                              {0x0B00, 0x0CFF},
                              {0x0D20, 0x197F},
                              {0x2000, 0x207F},
                              {0x20A0, 0x38FF}}));
    // Skipped blocks: 24 of 25 for the list, 32 two-tone, 99 * 2 five-tone and 199 * 2 for the
    // channels.
    EXPECT_EQ(ProgressTotal, 945 - 24 - 32 - 198 - 398);
}

TEST(LinkSkip, ProgressPercent) {
    struct Case {
        int16_t count, total, percent;
    };
    // The percentage is count * 100 / (total + 1), so 57 of 57 gives 5700 / 58, rounded to 98, and
    // 100 needs a count one past the total.
    const Case cases[] = {
        {0, 945, 0},  {1, 945, 0},  {946, 945, 100},
        {57, 57, 98}, {56, 57, 97}, {1, 199, 0},  // 0.5: to the even neighbour
        {3, 199, 2},                              // 1.5
        {1, 1, 50},
    };
    for (const Case& c : cases) {
        ProgressCount = c.count;
        ProgressTotal = c.total;
        EXPECT_EQ(ProgressPercent(), c.percent) << c.count << "/" << c.total;
    }
}

}  // namespace
