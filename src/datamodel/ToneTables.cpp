/*
 * Turns stored CTCSS indexes and DCS codes into display text, giving an empty string for numbers
 * outside their range.
 */
#include "datamodel/ToneTables.h"

#include "datamodel/ModShowFreFun.h"

// Built once, on the first call. Position is the stored index, so inserting a tone would rename
// later ones.
const std::array<QString, 51>& CTCSSToneTexts() {
    static const std::array<QString, 51> tones{
        "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
        "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
        "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3", "173.8",
        "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7",
        "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    return tones;
}

QString CTCSSToneText(int index) {
    const auto& tones = CTCSSToneTexts();
    return index >= 0 && index < static_cast<int>(tones.size()) ? tones[static_cast<std::size_t>(index)]
                                                                : QString();
}

QString DCSToneText(int code, bool inverted) {
    // Tested before the narrowing cast, which could otherwise fold a large value into range; 511
    // is octal 777.
    if (code < 0 || code > 511) return QString();
    return GetDCSShowText(static_cast<int16_t>(code), inverted);
}
