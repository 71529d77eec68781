/*
 * Holds the fixed list of band-plan texts and turns the current plan into numeric frequency
 * limits. A code picks a text by its position in the list. SetFreRangeByBand parses BandText
 * itself and not a code, so BandText must be set before the call. Each limit variable is a pair
 * with UHF first and VHF second.
 */
#include "datamodel/BandPlans.h"

#include "datamodel/ModGlobeV.h"
#include "platform/Numbers.h"

const std::array<QString, 8>& BandPlanTexts() {
    static const std::array<QString, 8> texts = {
        QStringLiteral("UHF(400 - 480 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(400 - 480 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(430 - 440 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(430 - 440 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(400 - 520 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(400 - 520 MHz) VHF(144 - 146 MHz)"),
        QStringLiteral("UHF(446 - 447 MHz) VHF(136 - 174 MHz)"),
        QStringLiteral("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"),
    };
    return texts;
}

QString GetFreRangeText(int16_t code) {
    if (code < 0 || code > 7) return QString();
    return BandPlanTexts()[code];
}

namespace {
// "400 - 480 MHz" of "UHF(400 - 480 MHz)": the low edge in front of the first blank, the high
// edge between the second and third blanks.
bool ParseRange(const QString& text, const QString& head, double* low, double* high) {
    const qsizetype at = text.indexOf(head);
    if (at < 0) return false;
    const qsizetype from = at + head.size();
    const qsizetype close = text.indexOf(u')', from);
    if (close < 0) return false;
    const QString range = text.mid(from, close - from);
    const qsizetype b1 = range.indexOf(u' ');
    if (b1 < 0) return false;
    const qsizetype b2 = range.indexOf(u' ', b1 + 1);
    if (b2 < 0) return false;
    const qsizetype b3 = range.indexOf(u' ', b2 + 1);
    if (b3 < 0) return false;
    const auto lo = NumericValue(range.left(b1));
    // In "400 - 480 MHz" the blanks are at 3, 5 and 9, so this takes 9 - 5 - 1 = 3 characters from
    // index 6: "480".
    const auto hi = NumericValue(range.mid(b2 + 1, b3 - b2 - 1));
    // The outputs are written only when both edges are numbers.
    if (!lo || !hi) return false;
    *low = *lo;
    *high = *hi;
    return true;
}
}  // namespace

bool SetFreRangeByBand() {
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    // Both ranges go to locals first, so a bad VHF part cannot leave new UHF limits beside old VHF
    // ones.
    if (!ParseRange(BandText, QStringLiteral("UHF("), &uLow, &uHigh) ||
        !ParseRange(BandText, QStringLiteral("VHF("), &vLow, &vHigh))
        return false;
    BandFreLow = {uLow, vLow};
    BandFreHigh = {uHigh, vHigh};
    BandFreLowCur = BandFreLow;
    BandFreHighCur = BandFreHigh;
    return true;
}
