/*
 * Builds the table of address ranges a transfer may step over, and counts the remaining 16-byte
 * blocks for the progress display. A read takes emptiness from the bitmaps in RadioImage, a write
 * from the data model; both feed the same passes, which add areas in ascending address order so
 * that neighbours merge. The table and counters are shared globals, so an Init function has to run
 * before blocks are sequenced or counted.
 */
#include "link/ModSkip.h"

#include <cmath>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/FrmProgress.h"
#include "link/ImageHelpers.h"
#include "link/ModComm.h"
#include "link/ModImage.h"

namespace {

constexpr int32_t kListBase = 0x0610;
constexpr int32_t kTone2Base = 0x0B00;
constexpr int32_t kTone5Base = 0x0D00;
constexpr int32_t kChannelBase = 0x2000;
constexpr int32_t kChannelBitmap = 0x0100;
constexpr int32_t kTone2Bitmap = 0x0380;
constexpr int32_t kTone5Bitmap = 0x0390;
constexpr int32_t kListBitmapD = 0x0140;
constexpr int32_t kListBitmap = 0x0260;
constexpr int kListEntries = 100;
constexpr int kTone2Codes = 32;
constexpr int kTone5Codes = 100;
constexpr int kSkipMemoryChannels = 200;

// The four passes shared by the read's and the write's list, with the emptiness tests of each.
template <typename ListEmpty, typename Tone2Empty, typename Tone5Empty, typename ChannelEmpty>
void AddSkipAreas(ListEmpty listEmpty, Tone2Empty tone2Empty, Tone5Empty tone5Empty,
                  ChannelEmpty channelEmpty) {
    // Broadcast entries: only whole groups of four empty entries, aligned on multiples of four.
    int run = 0;
    // A run starts only at a multiple of four, so it can reach 4 only at k = 3, 7, 11 and so on.
    // With entries 4 to 7 empty, k = 7 adds 0x0610 + 16 = 0x0620, one whole block; entries 2 to 5
    // add nothing.
    for (int k = 0; k < kListEntries; ++k) {
        if (listEmpty(k)) {
            if (k % 4 == 0)
                run = 1;
            else if (run > 0)
                ++run;
        } else {
            run = 0;
        }
        if (run == 4) {
            AddSkipArea(kListBase + 4 * (k - 3), 16);
            run = 0;
        }
    }
    for (int k = 0; k < kTone2Codes; ++k)
        if (tone2Empty(k)) AddSkipArea(kTone2Base + 16 * k, 16);
    for (int k = 0; k < kTone5Codes; ++k)
        if (tone5Empty(k)) AddSkipArea(kTone5Base + 32 * k, 32);
    for (int n = 1; n <= kSkipMemoryChannels; ++n)
        if (channelEmpty(n)) AddSkipArea(kChannelBase + 32 * (n - 1), 32);
}

}  // namespace

void AddSkipArea(int32_t first, int32_t length) {
    if (length <= 0) return;
    // Only the last area is compared, so callers must add in ascending order. Two-tone code 31
    // ends at 0x0CFF and merges with five-tone code 0 at 0x0D00.
    if (SkipAreaCount > 0 && first == SkipArea[static_cast<size_t>(SkipAreaCount - 1)].Last + 1) {
        SkipArea[static_cast<size_t>(SkipAreaCount - 1)].Last = first + length - 1;
        return;
    }
    // When the table is full the area is dropped, and its blocks are transferred and counted like
    // others.
    if (SkipAreaCount >= kSkipAreaMax) return;
    SkipArea[static_cast<size_t>(SkipAreaCount)] = {first, first + length - 1};
    ++SkipAreaCount;
}

int32_t GetNextCommAddr(int32_t address) {
    // One jump is enough: touching areas were merged, so the address after an area is not inside
    // another.
    for (int i = 0; i < SkipAreaCount; ++i) {
        const SkipAreaEntry& e = SkipArea[static_cast<size_t>(i)];
        if (e.First <= address && address <= e.Last) return e.Last + 1;
    }
    return address;
}

void SetSkipAreaByComm() {
    // The radio's own model selects the bitmap, since a read adopts ModelCode only after it ends.
    const int32_t listBitmap = ModelHasAMAndMSK(RadioModelCode) ? kListBitmapD : kListBitmap;
    AddSkipAreas([&](int k) { return image::IsBitSet(listBitmap, k); },
                 [](int k) { return image::IsBitSet(kTone2Bitmap, k); },
                 [](int k) { return image::IsBitSet(kTone5Bitmap, k); },
                 [](int n) { return image::IsBitSet(kChannelBitmap, n - 1); });
}

void SetSkipAreaByData() {
    // Indexed by channel number, so slot 0 stays unused; numbers outside 1 to 200 are ignored.
    std::array<bool, kSkipMemoryChannels + 1> present{};
    for (int i = 0; i < CurData.CHCount && i < static_cast<int>(UFreData.size()); ++i) {
        const int n = UFreData[static_cast<size_t>(i)].CHNo;
        if (n >= 1 && n <= kSkipMemoryChannels) present[static_cast<size_t>(n)] = true;
    }
    const auto& tone2 = CurData.SetData.Tone2.CodeList;
    const auto& tone5 = CurData.SetData.Tone5.CodeList;
    AddSkipAreas([](int k) { return CurData.RadioList[static_cast<size_t>(k)].UseFlag == 0; },
                 [&](int k) { return tone2[static_cast<size_t>(k)].EmptyFlag != 0; },
                 [&](int k) { return tone5[static_cast<size_t>(k)].EmptyFlag != 0; },
                 [&](int n) { return !present[static_cast<size_t>(n)]; });
}

// Both arguments are block start addresses. Every area is subtracted unclipped, so the range must
// enclose the whole table.
int32_t GetCommBlockCount(int32_t first, int32_t last) {
    int32_t count = (last - first) / 16 + 1;
    for (int i = 0; i < SkipAreaCount; ++i) {
        const SkipAreaEntry& e = SkipArea[static_cast<size_t>(i)];
        count -= (e.Last - e.First + 1) / 16;
    }
    return count;
}

void InitReadProgress(bool withSkipList) {
    // The list builders append, so the table is emptied first, and the total is computed only
    // after the list is complete.
    SkipAreaCount = 0;
    if (withSkipList) SetSkipAreaByComm();
    ProgressCount = 0;
    ProgressTotal = static_cast<int16_t>(withSkipList ? GetCommBlockCount(ReadSecondPhaseAddr, LastBlockAddr)
                                                      : (ReadSecondPhaseAddr - 16 - ReadStartAddr) / 16 + 1);
}

void InitWriteProgress() {
    ProgressCount = 0;
    SkipAreaCount = 0;
    SetSkipAreaByData();
    ProgressTotal = static_cast<int16_t>(GetCommBlockCount(WriteStartAddr, LastBlockAddr));
}

int16_t ProgressPercent() {
    // The added 1 also keeps the divisor from being zero when the total is 0. After 57 of 57
    // blocks the result is 98.
    return static_cast<int16_t>(std::nearbyint(ProgressCount * 100.0 / (ProgressTotal + 1)));
}

void AddProgressStep() {
    ++ProgressCount;
    const int16_t percent = ProgressPercent();
    if (percent == LastPercent) return;
    // Stored even when no window is visible, so a window shown later is updated at the next
    // change.
    LastPercent = percent;
    if (FrmProgress* window = ActiveProgressWindow(); window && window->isVisible())
        window->SetProgressValue(percent);
}
