#pragma once

// Skip areas and progress of a transfer. Blocks that hold only empty records (broadcast-receiver
// entries in groups of four, two-tone and five-tone codes, memory channels) are left out of a
// read or write: a read finds them in the radio's occupancy bitmaps once the blocks 0x0010 ..
// 0x0390 have arrived, a write in the data model. The block sequencer steps over them with
// GetNextCommAddr; every block sent is counted for the progress window.
//
// Skippable areas (record k counted from 0):
//   broadcast entries 4g..4g+3  0x0610 + 16 g, 16 bytes  bitmap 0x0140 ("OrviUSD") / 0x0260
//   two-tone code k             0x0B00 + 16 k, 16 bytes  bitmap 0x0380
//   five-tone code k            0x0D00 + 32 k, 32 bytes  bitmap 0x0390
//   memory channel n (1..200)   0x2000 + 32 (n - 1)      bitmap 0x0100 (bit n - 1)

#include <array>
#include <cstdint>

struct SkipAreaEntry {
    int32_t First = 0;  // first address
    int32_t Last = 0;   // last address (inclusive)
};

inline constexpr int kSkipAreaMax = 501;

// The areas in ascending order; SkipAreaCount entries are in use.
inline std::array<SkipAreaEntry, kSkipAreaMax> SkipArea{};
inline int16_t SkipAreaCount = 0;
// Blocks counted in the current progress phase and the phase's total.
inline int16_t ProgressCount = 0;
inline int16_t ProgressTotal = 0;

// Adds first .. first + length - 1; an area that starts right after the last one extends it.
void AddSkipArea(int32_t first, int32_t length);
// The address after the area that holds `address`, or the address itself.
int32_t GetNextCommAddr(int32_t address);
// The read's list from the bitmaps in RadioImage (appended to the table).
void SetSkipAreaByComm();
// The write's list from the data model (appended to the table).
void SetSkipAreaByData();
// Blocks from first to last, less the blocks of every skip area.
int32_t GetCommBlockCount(int32_t first, int32_t last);

// A read's progress phase: without the list, the blocks 0x0010 .. 0x0390 (57); with it, the list
// is rebuilt from the image and the phase counts the blocks from 0x03A0 to 0x3C00 outside it.
void InitReadProgress(bool withSkipList);
// The write's list and total (blocks 0x0100 .. 0x3C00 outside the list).
void InitWriteProgress();
// Counts one block; the progress window shows the new percentage when it changed.
void AddProgressStep();
// ProgressCount * 100 / (ProgressTotal + 1), rounded half to even.
int16_t ProgressPercent();
