#pragma once

// The five-tone standards: the fifteen built-in ones in list order (a record keeps a standard as
// its position 0..14 in that list) with the tone of every digit and the nominal tone period, and
// the user-defined standard of the settings record (the tones of digits 0..F in 0.1 Hz).
// Everything here is display text; the radio receives only positions and the user-defined tones.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

inline constexpr int kToneStandardCount = 15;

// "ZVEI1", "ZVEI2", ..., "EIA", in list order.
const QStringList& ToneStandardNames();

// The name at a list position; "" for a position outside 0..14 (the user-defined standard has no
// name of its own).
QString ToneStandardName(int position);

// The tone period (ms) a newly chosen standard starts with, looked up by its name: 100 for
// "CCIR1", "PCCIR" and "EURO SIGNAL", 40 for "EEA" and "MODAT", 33 for "EIA", 70 for every other
// text.
int DefaultTonePeriod(const QString& name);

// The text of the standard information box for a standard name, 21 lines each ending in CR LF:
// the name, the heading of the tone list (OPTION 60085 with "(Hz)"), one line per digit "0".."F"
// with its tone, the period line (OPTION 60086, "(ms) ", the period), and the notes on "A" and
// "E" (OPTION 60087 and 60088). A name that is not exactly one of the fifteen shows the
// user-defined tones under that name, with the period 70. The labels are read from the current
// language file at every call.
QString StandardInfoText(const QString& name, const std::array<int16_t, 16>& userStandard);

// ---- The user-defined standard: tones typed in Hz, kept in 0.1 Hz --------------------------

inline constexpr int16_t kUserToneLowest = 2885;    // 288.5 Hz
inline constexpr int16_t kUserToneHighest = 31060;  // 3106.0 Hz

// A stored tone (0.1 Hz) as shown: Hz with one decimal and no digit before the point when the
// whole part is 0 (24000 -> "2400.0", 5 -> ".5", -5 -> "-.5").
QString UserToneText(int16_t tenths);

// A typed tone box on leaving it: a text that is not a number (digits with at most one ".", at
// least one digit) or lies below 288.5 becomes "288.5", one above 3106 becomes "3106.0", any
// other text stays as typed.
QString ClampUserToneText(const QString& text);

// The value OK stores for a box: the number times 10, a half to the even neighbour (999.25 ->
// 9992, 999.75 -> 9998); nothing for a text that is not a number or does not fit.
std::optional<int16_t> UserToneFromText(const QString& text);
