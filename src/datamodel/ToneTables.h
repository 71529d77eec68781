#pragma once

// Tone tables every window and the report share.

#include <QString>
#include <array>

// The 51 CTCSS tone texts "62.5" .. "254.1" in index order (a stored CTCSS index is an index here).
const std::array<QString, 51>& CTCSSToneTexts();

// The tone text of a stored CTCSS index: "62.5" .. "254.1" for 0..50, nothing for any other
// index (the custom tone 51 has no standard text; an index outside the list names no tone).
QString CTCSSToneText(int index);

// The text of a stored DCS code: "D", the code's three octal digits, then "I" when inverted and
// "N" otherwise ("D023N", "D023I"); nothing for a code outside 0..511, inverted or not (the
// inverted flag is kept apart from the code, so such a code names no DCS code).
QString DCSToneText(int code, bool inverted);
