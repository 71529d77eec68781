#pragma once

// The eight band plans of the radios.
//
// The current band plan is BandText / BandCode with the limits BandFreLow, BandFreHigh,
// BandFreLowCur, BandFreHighCur, RadioFreLow, RadioFreHigh, AMFreLow, AMFreHigh (ModGlobeV.h).

#include <QString>
#include <array>
#include <cstdint>

// The band-plan text of code 0..7, "" for any other code. Code 0:
// "UHF(400 - 480 MHz) VHF(136 - 174 MHz)".
QString GetFreRangeText(int16_t code);
// The eight band-plan texts in code order (a list index is a band code).
const std::array<QString, 8>& BandPlanTexts();

// Sets BandFreLow, BandFreHigh, BandFreLowCur and BandFreHighCur from BandText. A text not of the
// form "UHF(low - high MHz) VHF(low - high MHz)" (either order) leaves every limit as it was and
// gives false.
bool SetFreRangeByBand();
