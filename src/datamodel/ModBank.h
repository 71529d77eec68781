#pragma once

// The nine banks of 32 slots: the master table BankData of CurData and the working copy
// EditBankData of the channel and bank dialogs. A slot holds a memory channel number 1..200 or 0
// for empty; a slot holding anything else counts as empty. Only memory channels are ever entered,
// each at most once per bank. Removing a channel empties its slot in place; the next add takes the
// first empty slot. The default bank of channel n is (n - 1) \ 20 + 1, so channels 181..200 have
// none. Bank numbers b are 1..9; a bank outside that range holds nothing and takes nothing.
// Bank lists are check lists of nine items, item b - 1 standing for bank b.

#include <QString>
#include <array>
#include <cstdint>

struct BankTable;
struct FreData;
class VbListBox;

// ---- Any bank table (a dialog's own working copy) ----------------------------------------------

// True when some slot of bank b of the table holds channel n.
bool IsInBankTable(const BankTable& table, int16_t n, int16_t b);
// As AddToBankEdit, on the table.
void AddToBankTable(BankTable& table, int16_t n, int16_t b);
// As CanAddToBankEdit, on the table.
bool CanAddToBankTable(const BankTable& table, int16_t n, int16_t b);

// ---- Working copy (EditBankData) -------------------------------------------------------------

// Copies every slot of the master into the working copy.
void LoadBankEditData();
// Copies every slot of the working copy into the master.
void SaveBankEditData();
// True when some slot of bank b holds channel n.
bool IsInBankEdit(int16_t n, int16_t b);
// Adds n to bank b (b of 0 or less: its default bank); nothing for n outside 1..200, for a bank
// above 9, when the bank already holds n or when it is full.
void AddToBankEdit(int16_t n, int16_t b);
// True when bank b holds n already or has an empty slot.
bool CanAddToBankEdit(int16_t n, int16_t b);
// Ticks the items of the banks that hold n and clears the others; nothing for n outside 1..200.
void ShowBankEditList(int16_t n, VbListBox& list);

// ---- Master (BankData of CurData) -------------------------------------------------------------

// Empties every slot of every bank.
void ClearAllBank();
// The first slot 1..32 of bank b that holds n; 0 when none.
int16_t GetBankPos(int16_t n, int16_t b);
// As AddToBankEdit, on the master.
void AddToBank(int16_t n, int16_t b);
// As CanAddToBankEdit, on the master.
bool CanAddToBank(int16_t n, int16_t b);
// Empties every slot of every bank that holds n; nothing for n outside 1..200.
void DelFromAllBank(int16_t n);
// flag non-zero: adds n to bank b when it is not there; flag 0: empties the slots of bank b that
// hold n. Nothing for n outside 1..200.
void SetBankFlag(int16_t n, int16_t b, int16_t flag);
// For each bank whose item the list has: ticked and n not in the bank: added; not ticked and n in
// the bank: its slots emptied. Nothing for n outside 1..200.
void SaveBankByList(int16_t n, const VbListBox& list);
// The same from nine ticks, item b - 1 standing for bank b (0 clear, anything else ticked).
void SaveBankByTicks(int16_t n, const std::array<int16_t, 9>& ticks);
// The digits of the banks that hold n, ascending ("13" for banks 1 and 3); "" when none or when
// n is outside 1..200.
QString GetBankString(int16_t n);
// The same for the channel of a record (its CHNo).
QString GetBankString(const FreData& rec);
// As ShowBankEditList, on the master.
void ShowBankList(int16_t n, VbListBox& list);
