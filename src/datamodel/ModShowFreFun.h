#pragma once

// Frequencies, channel names and the repair of references between records.
//
// Stored and shown forms of a frequency:
// - a channel frequency is stored as 9 decimal digits in 10 Hz units (MHz x 100000,
//   "014500000" = 145 MHz), "FFFFFFFFF" meaning none, and shown as "000.00000";
// - an offset is stored the same way and shown as "0.00000";
// - a broadcast-receiver (FM) frequency is stored as 8 digits in 100 Hz units ("01080000" =
//   108 MHz), "FFFFFFFF" meaning none, and shown as "#0.0000";
// - an AM list entry holds its MHz text ("122.0000"); the 8-digit form is read too.
//
// The checks never refuse a value: a frequency outside its range or not a number is replaced by
// a usable one, and the user is warned with language text 2001 where said below. A channel
// frequency inside a band of the plan is put on the channel raster counted from that band's low
// edge: it stays when it lies on the 2.5 kHz or the 6.25 kHz raster, otherwise it is lowered to
// the 2.5 kHz raster. The "step" arguments are accepted for the callers' sake and do not change
// any result.
//
// Channel numbers: 1..200 are the memory channels shown as "0".."199", 201..206 the special
// channels "PL1", "PU1", "PL2", "PU2", "VFO1", "VFO2".

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "datamodel/ModPubFun.h"
#include "platform/FixedText.h"

// ---- Frequency texts ------------------------------------------------------------------------

// Shown frequency or offset ("145.0125", "440", "000.60000") -> the 9-digit stored form.
// "" gives "", and so does a text that is not a number. The value is rounded decimally to 10 Hz
// (a half to the even neighbour). A value that does not fit nine digits (negative, or 10000 MHz
// and more) is first brought to the nearest band edge of the plan, so the result is always
// "" or exactly nine digits.
QString GetFreData(const QString& text);

// Stored 9-digit frequency -> "000.00000". A stored text that is empty, blank, "FFFFFFFFF" or
// anything but nine digits (after cutting at a NUL and trailing blanks) is no frequency: "".
QString GetFreShowByData(const QString& stored);
template <std::size_t N>
QString GetFreShowByData(const FixedText<N>& stored) {
    return GetFreShowByData(FixedToText(stored));
}

// Stored 9-digit offset -> "0.00000" ("000600000" gives "6.00000"). Anything but nine digits
// is no offset: "0.00000". Never "".
QString GetOffsetShowByData(const QString& stored);
template <std::size_t N>
QString GetOffsetShowByData(const FixedText<N>& stored) {
    return GetOffsetShowByData(FixedToText(stored));
}

// Shown broadcast-receiver frequency -> 8 digits in 100 Hz units. "" gives "", a text that is
// not a number "FFFFFFFF". A value that does not fit eight digits becomes the nearer receiver
// limit (RadioFreLow for a negative value, RadioFreHigh above).
QString GetFreData8(const QString& text);

// Stored 8-digit broadcast frequency -> "#0.0000". "" and "FFFFFFFF" give ""; a text that is not
// a number shows "Not IsNumeric" and gives RadioFreLow; a text with a point comes back unchanged.
QString GetRadioFreShowText(const QString& stored);

// AM list entry -> "#0.0000". "" and "FFFFFFFF" give ""; a text that is not a number shows
// "Not IsNumeric" and gives AMFreLow; exactly 8 characters without a point are read as the
// 8-digit form.
QString GetAMFreShowText(const QString& entry);

// A numeric text written "#0.0000"; "" for "" and for a text that is not a number.
QString GetFreShowText(const QString& text);

// ---- Channel frequency checks ----------------------------------------------------------------
// warn: non-zero shows the warning (language text 2001) when the value is replaced.

// The warning itself: language text 2001 with an OK button and the exclamation icon.
void FreWarning();

// A receive frequency checked against BandFreLow/BandFreHigh, written "000.00000". A text that
// is not a number gives the UHF low edge.
QString CheckFreText(const QString& value, int16_t step, int16_t warn);
QString CheckFreText(double value, int16_t step, int16_t warn);
// The same against the working limits BandFreLowCur/BandFreHighCur (transmit frequencies).
QString CheckFreTextCur(const QString& value, int16_t step, int16_t warn);
QString CheckFreTextCur(double value, int16_t step, int16_t warn);
// CheckFreText when which is non-zero, else CheckFreTextCur.
QString CheckFreTextBy(const QString& value, int16_t step, int16_t which, int16_t warn);
QString CheckFreTextBy(double value, int16_t step, int16_t which, int16_t warn);

// The frequency on the channel raster when it lies in a band of the plan (UHF tried first, both
// edges inside), else the nearest band edge (GetFreLimitNear).
double CheckFre(double fre, int16_t step, int16_t warn);
double CheckFreCur(double fre, int16_t step, int16_t warn);

// The frequency on the channel raster of band 0 (UHF) or 1 (VHF); another band index returns
// the frequency unchanged.
double AdjustFreStep(double fre, int16_t step, int16_t band);
double AdjustFreStepCur(double fre, int16_t step, int16_t band);

// The UHF low edge (of the plan, or of the working limits), after the warning when warn is set.
double GetDefaultFre(int16_t warn);
double GetDefaultFreCur(int16_t warn);

// The band edge nearest to the frequency among UHF low, UHF high, VHF low and VHF high of the
// plan (which 0) or of the working limits (which 1), after the warning when warn is set. An
// equal distance to two edges picks the first of that order. Any other which gives 0 and no
// warning.
double GetFreLimitNear(double fre, int16_t warn, int16_t which);

// The offset that results once the transmit frequency (receive + offset for direction 0 and 2,
// receive - offset for 1 and any other) has been checked against the working limits:
// (checked - receive) for 0 and 2, (receive - checked) otherwise, written "000.00000" (with a
// "-" when the check moved the transmit frequency past the receive frequency). An offset or
// receive text that is not a number gives "000.00000".
QString GetOffsetByTxFre(const QString& offset, const QString& rx, int16_t dir, int16_t step, int16_t warn);

// ---- Broadcast-receiver and AM checks (always warn when they replace a value) --------------

// "#0.0000": numbers through CheckRadioFre, anything else GetDefaultRadioFre.
QString CheckRadioFreText(const QString& value);
// Below RadioFreLow: the warning and RadioFreLow; up to RadioFreHigh: AdjustRadioFreStep; above:
// the warning and RadioFreHigh.
double CheckRadioFre(double fre);
// The nearest multiple of 0.05 MHz; 0.01 and 0.02 round down, 0.03 and 0.04 up.
double AdjustRadioFreStep(double fre);
// The warning, then RadioFreLow.
double GetDefaultRadioFre();
// "#0.0000": numbers through CheckAMFre, anything else GetDefaultAMFre.
QString CheckAMFreText(const QString& value);
// Below AMFreLow: the warning and AMFreLow; up to AMFreHigh unchanged; above: the warning and
// AMFreHigh.
double CheckAMFre(double fre);
// The warning, then AMFreLow.
double GetDefaultAMFre();

// ---- Channel names, counts and tone texts ----------------------------------------------------

// "0".."199" for 1..200, "PL1", "PU1", "PL2", "PU2", "VFO1", "VFO2" for 201..206, "Unknown" for
// any other number.
QString GetCHNameByNum(int16_t n);
// The reverse, after CutStrByNull: the six special names exactly (case-sensitive); a numeric
// text gives its value rounded (a half to even) plus one ("-1" gives 0); anything else, and a
// number whose result does not fit 16 bits, gives 1.
int16_t GetCHNumByName(const QString& name);
// The memory channels in use: the channels of the table numbered 1..200, each number once.
int16_t GetFreCHCount();
// The broadcast-receiver entries 0..99 whose UseFlag is 1 (the VFO entry 100 is not counted).
int16_t GetRadioCHCount();
// 1 for a frequency in the UHF band, 2 in the VHF band (edges inside), else 0; 0 also for a
// text that is empty or not a number after CutStrByNull.
int16_t GetBandByFre(const QString& fre);
// A custom tone in Hz written "#.0" when it is a number from 62.5 to 254.1; otherwise "151.1".
QString GetCTCSSShowText(const QString& text);
// 1 "DTMF", 2 "2Tone", 3 "5Tone", 4 "MSK" (exact); 0 for anything else.
int16_t GetSignalTypeByName(const QString& name);
// A DCS code as the lists show it: "D", the code in three octal digits, then "N" or, inverted,
// "I" ("D023N" for code 19).
QString GetDCSShowText(int16_t code, bool inverted);

// ---- Signalling entries in use ---------------------------------------------------------------
// Read from the master records of CurData, never from a working copy. Entries are numbered the
// way the channel fields hold them: the index of the entry in its list.

enum class SignalList {
    DTMFCode,     // the 16 DTMF memory codes "M1".."M16" (DTMFNo 0..15): set when CodeLen > 0
    Tone2Code,    // the 32 two-tone call entries (Tone2No 0..31): in use when EmptyFlag is 0
    Tone2Decode,  // the 16 two-tone decode entries (Tone2DecNo 0..15, entry k + 1): Valid is 1
    Tone5Code,    // the 100 five-tone code entries (Tone5No 0..99): in use when EmptyFlag is 0
    MSKEntry,     // the 32 MSK entries (MSKNo 0..31): Valid is 1
};

// True when entry k of the list is in use; an index outside the list is never in use.
bool IsSignalEntryInUse(SignalList list, int k);
// The entries in use, ascending.
std::vector<int16_t> GetSignalEntriesInUse(SignalList list);
// The same as the lists show them: DTMF codes "M1".."M16" (entry + 1), two-tone decode entries
// "1".."16" (entry + 1), the others their entry number ("0".."31", "0".."99").
QStringList GetSignalEntryTexts(SignalList list);

// ---- Reference repair ------------------------------------------------------------------------
// A channel reference is kept when it names a channel of the table numbered 1..203; a list
// reference when it names an entry that is in use. Anything else - an absent channel, a number
// or index outside its range, a negative one - is moved to the fallback given below.

// n when the table holds a candidate numbered n, else the number of the last candidate in table
// order, else 0. A candidate is a channel numbered 1..203 whose receive frequency lies in band
// 1 (UHF) or 2 (VHF) when band is 1 or 2 (band 0: any).
int16_t GetValidCHNum(int16_t n, int16_t band);
// Re-validates MemoryCH1, MemoryCH2 (options), AlertCH (alarm), PriorityCH1, PriorityCH2 (scan),
// each stored as channel number - 1: a reference to an absent channel or to a channel above 203
// becomes the last candidate of the table, or 0 when there is none.
void ReCheckWorkCHNum();

// The first two-tone call entry in use (0..31), two-tone decode entry that is valid (0..15),
// five-tone code entry in use (0..99); def when there is none.
int16_t GetFirst2ToneEncNo(int16_t def);
int16_t GetFirst2ToneDecNo(int16_t def);
int16_t GetFirst5ToneNo(int16_t def);
// k when that entry is in use (valid), else the fallback; a k outside the list is never in use.
int16_t Check2ToneEncNo(int16_t k, int16_t fallback);
int16_t Check2ToneDecNo(int16_t k, int16_t fallback);
int16_t Check5ToneNo(int16_t k, int16_t fallback);
// k when MSK entry k is valid, else the first valid entry, else 0.
int16_t CheckMSKNo(int16_t k);
// Repairs Tone2No (OptSig 2), Tone5No (OptSig 3), MSKNo (OptSig 4) and, for every channel,
// Tone2DecNo; then redraws the main window's channel grid when the window exists.
void ReCheckCHSignalData();
// When the alarm's ID code type is five-tone (2): repairs IDCode against the five-tone list.
void ReCheckAlert5ToneNo();
// Does nothing (the options dialog calls it after storing its texts).
void EmptyProc();
