#pragma once

// The program's mirror of the radio's 16 KB memory and the converters between it and the data
// model (CurData, UFreData, EMGInfo).
//
// Memory map (addresses hexadecimal):
//   0000-000F factory test data          0010-00DF identity block (read only)
//   0100-0119 channel occupancy bitmap   0120-0139 channel scan-skip bitmap
//   0140-014C broadcast bitmap (OrviUSD) 0180/01A0 PL1/PU1, 01C0/01E0 VFO1/VFO2
//   0220-024F function options           0260-026C broadcast bitmap (other models)
//   0280/02A0 PL2/PU2                    02E0-02FF DTMF settings, own ID, kill and stun codes
//   0300-0317 two-tone header            0320-0335 five-tone header
//   0340-035F DTMF PTT-ID codes          0360-037F five-tone PTT-ID codes
//   0380-0383 two-tone call bitmap       0388-0389 two-tone decode bitmap
//   0390-039C five-tone code bitmap      03A0-03AC emergency alarm   03B0-03BD scan
//   03E0-03EB power-on text              0400-04FF DTMF memory codes M1..M16
//   0500-05FF five-tone decode codes     0600-0603 broadcast VFO, 0610-079F broadcast channels
//   0B00-0CFF two-tone call codes        0D00-197F five-tone codes
//   1980-1BFF book call IDs              1C00-1FFF book names
//   2000-38FF memory channels 1..200     3900-3A1F banks 1..9
//   3B00-3BFF two-tone decode entries
//
// Occupancy bitmaps: entry k is bit (k mod 8) of the byte at base + k div 8; a set bit means the
// entry is empty. The blank image has every bitmap at 0xFF, so a writer marks an entry as used by
// clearing its bit, and a read that skipped a record's blocks still finds it empty.
//
// A write: InitCommBuffer, CommDataOK = true, SetCommDataAll; the write may start only when
// CommDataOK is still true. A failing write converter shows its name followed by "Error" and
// clears CommDataOK. A read: InitCommBuffer, the link fills the image, then (after a successful
// end) SetModelByRadio and GetCommDataAll.

#include <array>
#include <cstdint>

inline constexpr int kRadioImageSize = 16384;

// The radio's memory, addresses 0x0000..0x3FFF. Touched only by the link and the converters.
inline std::array<uint8_t, kRadioImageSize> RadioImage{};

// Set by the write command before SetCommDataAll; cleared by a failing converter.
inline bool CommDataOK;

// Fills RadioImage with the blank pattern; 0x0000..0x000F (factory test data) are not touched.
void InitCommBuffer();

// Converts the whole data model into RadioImage (scan, alarm, channels, then, while CommDataOK
// holds, options, five-tone, two-tone, DTMF, book, and the banks). Sorts and renumbers the book,
// cleans and compacts the banks and normalises the DTMF own ID in the masters.
void SetCommDataAll();
// Converts RadioImage into the data model after a successful read.
void GetCommDataAll();

// True when the band code of the radio's last identification is one of the eight band plans.
// A read from a radio reporting any other band must fail (with the band message) instead of
// adopting its band: there is no plan to take the band limits from.
bool IsRadioBandKnown();
// Adopts the radio's model and band plan for the data (ModelCode, ModelShowName, BandText,
// BandCode and the band limits). Returns false and changes nothing when the radio's band is not
// a known band plan (IsRadioBandKnown).
bool SetModelByRadio();

// The second halves of SetCommDataAll and GetCommDataAll.
void SetCommDataByOthers();
void GetCommDataByOthers();

// Area converters. The Set... ones that can fail report it themselves (message and CommDataOK).
void SetCommDataByFrequency();  // channels and the broadcast list
void GetCommDataByFrequency();
void SetCommDataByOption();
void GetCommDataByOption();
void SetCommDataByDTMF();
void GetCommDataByDTMF();
void SetCommDataBy2Tone();
void GetCommDataBy2Tone();
void SetCommDataBy5Tone();
void GetCommDataBy5Tone();
void SetCommDataByScan();
void GetCommDataByScan();
void SetCommDataByAlert();
void GetCommDataByAlert();
void SetCommDataByGroup();  // banks
void GetCommDataByGroup();
void SetCommDataByDTMFCommuBook();
void GetCommDataByDTMFCommuBook();
void GetCommDataByRadioInfo();  // identity block into EMGInfo

// Sorts the communication book of CurData by call ID and renumbers every entry's Index to its
// new position. The order is decided by the entries' positions, never by the stored Index.
// Returns false, leaving the book untouched, when a call ID cannot be sorted (a character that
// is not a hexadecimal digit, such as the letter G).
bool SortCommuBook();
