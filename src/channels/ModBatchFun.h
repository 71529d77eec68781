#pragma once

// The batch editor's 21 edit items and the flags file that remembers which of them are on.
//
// BatchFun(i) is the switch of item i: 0 off, anything else on (the program itself stores 0 and
// 1). It is filled once at start-up by LoadBatchFun, changed by the window's item boxes (each
// change rewritten with SetBatchFun) and read by the generator.
//
// The flags file "BatchFun.ini" in the program folder is not a profile file: it holds 21 raw
// bytes, byte i being BatchFun(i). Reading takes the first 21 bytes; a file shorter than that
// leaves the missing items at their defaults. Writing replaces the first 21 bytes, keeps every
// byte after them and never shortens the file. A write either replaces the whole file or leaves
// it as it was; no failure to read or write the file is ever reported.

#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kBatchItemCount = 21;

// The edit items, by their index in BatchFun, in the flags file and among the item boxes.
enum BatchItem : int {
    kItemRxFre = 0,       // receive frequency series (creates missing channels)
    kItemTxFre = 1,       // transmit frequency: offset direction and offset
    kItemDecodeTone = 2,  // CTCSS/DCS decode tone
    kItemEncodeTone = 3,  // CTCSS/DCS encode tone
    kItemName = 4,        // channel name
    kItemStep = 5,
    kItemSpacing = 6,
    kItemPower = 7,
    kItemSignal = 8,  // optional signalling with its entry numbers
    kItemSqlMode = 9,
    kItemDTMFPttID = 10,
    kItemTone5PttID = 11,
    kItemScramble = 12,
    kItemBusyLock = 13,
    kItemTxForbid = 14,
    kItemCompander = 15,  // never offered: forced off at start-up, its box never shown
    kItemScanSkip = 16,
    kItemReverse = 17,
    kItemTalkAround = 18,
    kItemCustomTone = 19,
    kItemSqlLevel = 20,
};

// The switches for the whole run; all off until LoadBatchFun.
inline std::array<uint8_t, kBatchItemCount> BatchFun{};

// The defaults a new flags file gets: every item on but the compander.
inline constexpr std::array<uint8_t, kBatchItemCount> kBatchFunDefaults{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                        1, 1, 1, 1, 0, 1, 1, 1, 1, 1};

// The language text of each item's box caption.
inline constexpr std::array<int16_t, kBatchItemCount> kBatchItemCaption{
    4010, 4011, 4012, 4013, 4014, 4016, 4017, 4018, 4019, 4020, 4021,
    4022, 4023, 4024, 4025, 4026, 4027, 4028, 4029, 4030, 1119};

// The full name of the flags file: the program folder followed by "/BatchFun.ini".
QString BatchFunFile();

// Start-up: reads the flags file into BatchFun, or creates it with the defaults when there is
// none; then switches the compander item off. An existing file is never rewritten here. When the
// file cannot be read BatchFun keeps what it held; when it cannot be created BatchFun keeps the
// defaults.
void LoadBatchFun();
// BatchFun := the defaults.
void DefaultBatchFun();
// 1 for a non-zero flag byte, else 0 (the ticked and cleared values of a check box).
int16_t ByteToCheck(uint8_t flag);
// An item box changed: BatchFun(index) := 1 for a ticked value (above 0), else 0, then the flags
// file is rewritten (once the last BatchFunWrites hold has gone, while one lives). An index outside
// 0..20 does nothing.
void SetBatchFun(int index, int16_t checkValue);

// While an object of this kind lives, item changes (SetBatchFun) change BatchFun alone; when the
// last one goes, the flags file is rewritten once if any item changed meanwhile. A window that sets
// many item boxes in one go (Select all, Select none, the opening values) holds the writes for it:
// the file ends as one write per box would leave it, for the time of a single write.
class BatchFunWrites {
public:
    BatchFunWrites();
    ~BatchFunWrites();
    BatchFunWrites(const BatchFunWrites&) = delete;
    BatchFunWrites& operator=(const BatchFunWrites&) = delete;
};

// Writes the 21 bytes of BatchFun over the start of the flags file (creating it when missing).
// False when the file could not be written; it is then unchanged.
bool SaveBatchFun();
