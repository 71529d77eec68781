#pragma once

// The channel table UFreData: the first CurData.CHCount records (never more than 206) hold the
// channels in use, in no particular order, found by channel number. A new channel is appended at
// index CHCount; a deleted one closes its gap. A record within the count whose number lies
// outside 1..206, or repeats a number an earlier record holds, is not a channel: the operations
// here never find it. ClipFreData is the one-channel clipboard (UseFlag 1 = holds a channel).

#include <QString>
#include <QVariant>
#include <cstdint>

#include "datamodel/ModDataDefine.h"

// True when channel n is in the table.
bool IsCHNumExist(int16_t n);
// The table index 0..CHCount - 1 of channel n, or -1.
int16_t GetCHIndexByNum(int16_t n);

// A new record for channel n with the defaults of a channel not yet in the table; enters n into
// its default bank of the working copy EditBankData. Does not touch the table.
FreData GetNewCHData(int16_t n);

// Appends channel n receiving on the frequency text (MHz) with the default-channel fields
// (scan skip on, tones 20, squelch 3, custom tone 151.1 Hz) and enters n into its default bank.
// A text that is not a number gives the UHF low edge. Nothing changes, and false is returned,
// for a number outside 1..206, a number already in the table or a full table.
bool AddDefaultChannel(int16_t n, const QString& freText);
// Appends the eight default channels: 1, 201, 203, 205 at the UHF centre and 2, 202, 204, 206 at
// the VHF centre of the plan (channels already there are left as they are).
void InitDefaultChannels();
// Appends channel n at the UHF centre with every field at its cleared value; same refusals as
// AddDefaultChannel.
bool AddDefaultFreData(int16_t n);
// AddDefaultFreData, then the receive frequency typed by the user, checked by CheckFreText with
// the warning on.
bool AddCHDataByFre(int16_t n, const QString& value);

// Deletes channel n and removes it from every bank. Refused with "Must retain the one channels!"
// when the table holds at most one memory channel, whatever n is.
void DeleteCHData(int16_t n);

// The grid's copy, cut and paste of one row (only for grid index 0, the channel grid).
// Copy: the clipboard becomes channel n, or empty (UseFlag 0) when there is none.
void CopyCHData(int16_t gridIndex, int16_t n);
// Copy, then DeleteCHData(n) when something was copied.
void CutCHData(int16_t gridIndex, int16_t n);
// An empty clipboard deletes channel n (DeleteCHData); otherwise channel n becomes the clipboard
// renumbered n, replacing channel n or appended. No bank changes. Nothing for n outside 1..206
// or when the table is full.
void PasteCHData(int16_t gridIndex, int16_t n);

// One tone field of channel n: "De_CTC_Type", "En_CTC_Type" (0..2), "De_CTCSS", "En_CTCSS"
// (0..51), "De_CDCSS", "En_CDCSS" (code + 512 when inverted, 0..1023). A stored value outside its
// list counts as 0 (a DCS code outside 0..511 as code 0); an absent channel or another name gives 0.
int16_t GetCHCodeData(int16_t n, const QString& fieldName);

// Writes one field of channel n from a grid edit (codes: 1 receive frequency, 2 transmit frequency
// - value rewritten to the offset text "#0.00000", or "" - 3 name (a record text, SetRecordText;
// the special channels 205 and 206 keep theirs), 4 step, 5 bandwidth, 7 power,
// 8 receive tone and 9 transmit tone with sub-code 0 type, 1 CTCSS, 2 DCS value code + 512 x
// inverted, 10 signalling, 11 custom tone, 12 squelch level). "No Find Data!" when channel n is
// not in the table. A number value that is not a whole number fitting 16 bits (a DCS value
// outside 0..1023) writes nothing.
void ModifyCHDataByGrid(int16_t n, QVariant& value, int16_t code, int16_t subCode);
