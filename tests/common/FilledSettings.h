#pragma once

// One fixture for every settings record of the data model filled at once.

// Fills every settings record of CurData: the DTMF, two-tone and five-tone settings with every code
// list entry in use, the options and the single settings beside them, scan and alarm, the whole
// communication book and every bank. Every value sits where the radio's image can hold it and many
// at the edge of their range; the book is in no order and bank 3 has holes and a number above 200
// (what a write puts in order). What the image does not hold (MSK, AM list, PTT-ID mode, ...) and
// the channels are left as they are.
void FillEverySettingsRecord();
