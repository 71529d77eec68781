/*
 * Keeps the membership of memory channels in banks, for the master table in CurData and for
 * working copies alike. The rules live in a few helpers that take the table as a parameter, and
 * the public functions only choose which table they work on. A dialog loads the master into
 * EditBankData, changes that copy and saves it back whole, so a master change made in between is
 * overwritten by the save.
 */
#include "datamodel/ModBank.h"

#include "datamodel/ModDataDefine.h"
#include "platform/VbList.h"

namespace {

bool IsMemoryChannel(int n) { return n >= 1 && n <= kMemoryChannels; }
bool IsBank(int b) { return b >= 1 && b <= kBankCount; }

// Searches the slots in order and gives the first hit. Slots count from 1, which leaves 0 free to
// mean "not in the bank". The bank is checked first because BankTable throws on an index outside
// its ranges.
int Pos(const BankTable& t, int n, int b) {
    if (!IsBank(b) || !IsMemoryChannel(n)) return 0;
    for (int s = 1; s <= kBankSlots; ++s)
        if (t(s, b) == n) return s;
    return 0;
}

// The caller must have checked b, since a bank outside 1..9 would throw here. A slot with an
// invalid number counts as empty and can be reused.
int FirstEmptySlot(const BankTable& t, int b) {
    for (int s = 1; s <= kBankSlots; ++s)
        if (!IsMemoryChannel(t(s, b))) return s;
    return 0;
}

void Add(BankTable& t, int n, int b) {
    if (!IsMemoryChannel(n)) return;
    // Channel 20 gives (20 - 1) / 20 + 1 = 1 and channel 21 gives 2. Channel 181 gives 10, which
    // the next check rejects.
    if (b <= 0) b = (n - 1) / 20 + 1;
    if (!IsBank(b) || Pos(t, n, b) > 0) return;
    const int s = FirstEmptySlot(t, b);
    // A full bank drops the add silently; callers that must know ask CanAdd first.
    if (s > 0) t(s, b) = static_cast<int16_t>(n);
}

// Unlike Add, this does not turn a b of 0 or less into the default bank; it answers false.
bool CanAdd(const BankTable& t, int n, int b) {
    if (!IsBank(b)) return false;
    return Pos(t, n, b) > 0 || FirstEmptySlot(t, b) > 0;
}

void Remove(BankTable& t, int n, int b) {
    if (!IsBank(b) || !IsMemoryChannel(n)) return;
    // Runs over all slots without stopping at the first hit, so duplicates in a loaded table go
    // too.
    for (int s = 1; s <= kBankSlots; ++s)
        if (t(s, b) == n) t(s, b) = 0;
}

void ShowList(const BankTable& t, int n, VbListBox& list) {
    if (!IsMemoryChannel(n)) return;
    // The second condition keeps b - 1 inside a list that has fewer than nine items.
    for (int b = 1; b <= kBankCount && b - 1 < list.ListCount(); ++b) {
        list.SetSelected(b - 1, false);
        if (Pos(t, n, b) > 0) list.SetSelected(b - 1, true);
    }
}

}  // namespace

bool IsInBankTable(const BankTable& table, int16_t n, int16_t b) { return Pos(table, n, b) > 0; }

void AddToBankTable(BankTable& table, int16_t n, int16_t b) { Add(table, n, b); }

bool CanAddToBankTable(const BankTable& table, int16_t n, int16_t b) { return CanAdd(table, n, b); }

void LoadBankEditData() { EditBankData = CurData.BankData; }

void SaveBankEditData() { CurData.BankData = EditBankData; }

bool IsInBankEdit(int16_t n, int16_t b) { return Pos(EditBankData, n, b) > 0; }

void AddToBankEdit(int16_t n, int16_t b) { Add(EditBankData, n, b); }

bool CanAddToBankEdit(int16_t n, int16_t b) { return CanAdd(EditBankData, n, b); }

void ShowBankEditList(int16_t n, VbListBox& list) { ShowList(EditBankData, n, list); }

void ClearAllBank() { CurData.BankData.cells.fill(0); }

int16_t GetBankPos(int16_t n, int16_t b) { return static_cast<int16_t>(Pos(CurData.BankData, n, b)); }

void AddToBank(int16_t n, int16_t b) { Add(CurData.BankData, n, b); }

bool CanAddToBank(int16_t n, int16_t b) { return CanAdd(CurData.BankData, n, b); }

void DelFromAllBank(int16_t n) {
    for (int b = 1; b <= kBankCount; ++b) Remove(CurData.BankData, n, b);
}

void SetBankFlag(int16_t n, int16_t b, int16_t flag) {
    if (!IsMemoryChannel(n)) return;
    if (flag != 0)
        Add(CurData.BankData, n, b);
    else
        Remove(CurData.BankData, n, b);
}

namespace {

// Stores the ticks of the banks 1..count; ticked(b) tells whether bank b is ticked.
template <class Ticked>
void SaveBankTicks(int16_t n, int count, Ticked ticked) {
    if (!IsMemoryChannel(n)) return;
    // Banks beyond count keep their membership, and ticked is never asked about an item that does
    // not exist.
    for (int b = 1; b <= kBankCount && b <= count; ++b) {
        // Only a difference between tick and table causes a change, so a channel that stays in a
        // bank keeps its slot.
        const bool in = Pos(CurData.BankData, n, b) > 0;
        if (ticked(b) && !in)
            Add(CurData.BankData, n, b);
        else if (!ticked(b) && in)
            Remove(CurData.BankData, n, b);
    }
}

}  // namespace

void SaveBankByList(int16_t n, const VbListBox& list) {
    SaveBankTicks(n, list.ListCount(), [&list](int b) { return list.Selected(b - 1); });
}

void SaveBankByTicks(int16_t n, const std::array<int16_t, 9>& ticks) {
    SaveBankTicks(n, kBankCount, [&ticks](int b) { return ticks[b - 1] != 0; });
}

QString GetBankString(int16_t n) {
    QString s;
    for (int b = 1; b <= kBankCount; ++b)
        if (Pos(CurData.BankData, n, b) > 0) s += QString::number(b);
    return s;
}

QString GetBankString(const FreData& rec) { return GetBankString(rec.CHNo); }

void ShowBankList(int16_t n, VbListBox& list) { ShowList(CurData.BankData, n, list); }
