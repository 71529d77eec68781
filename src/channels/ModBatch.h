#pragma once

// The batch editor's arithmetic and parsers, free of any window: the tone list of 1,077
// entries, the parsers that turn a list entry back into channel fields, the snapping of
// frequencies and steps onto the channel raster, and the rules of the value boxes (what each
// accepts while typing and the normal form it takes when it loses the focus).
//
// Grid arithmetic works in whole units of 10 Hz (2.5 kHz = 250 units, 6.25 kHz = 625 units);
// conversions to whole units take the nearest whole number, a half going to the even one. A
// value lies on the raster when its units are a multiple of 250 or of 625; any other value is
// moved by its signed remainder modulo 250.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// ---- Tone list ------------------------------------------------------------------------------

// Positions in the tone list: 0 no tone (language text 4070); 1 + k CTCSS tone k ("62.5" ..
// "254.1"); 52 the custom tone (language text 4030); 53 + c DCS code c normal ("D000N" ..
// "D777N"); 565 + c code c inverted ("D000I" .. "D777I").
inline constexpr int kToneListSize = 1077;
inline constexpr int kToneNone = 0;
inline constexpr int kToneCTCSSFirst = 1;
inline constexpr int kToneCustom = 52;
inline constexpr int kToneDCSFirst = 53;
inline constexpr int kToneDCSInvertedFirst = 565;

// The 1,077 entries of the decode and encode tone lists. Built on the first call and kept; the
// two language entries (0 and 52) are brought to the current language at each call.
const QStringList& BatchToneList();
// Entry p of the list; "" for a position outside it.
QString BatchToneText(int p);

// ---- Parsers --------------------------------------------------------------------------------

// Turns the tone-list entry text found at position into a tone type (0 none, 1 CTCSS, 2 DCS) and
// its value, in this order:
// - position 0: type 0;
// - a numeric text (a CTCSS tone): type 1, ctcss = position - 1;
// - the custom-tone text (language text 4030, compared after CutStrByNull): type 1,
//   ctcss = position - 1;
// - "D", three octal digits and "N" or "I": type 2, dcs = the code, inverted 0 or 1;
// - anything else: type 0.
// Only the fields named for the case are written; the others keep their values (the no-tone
// entry writes only the type, a CTCSS entry leaves dcs and inverted, a DCS entry leaves ctcss).
void GetCTCDataByText(const QString& text, int position, int16_t& type, int16_t& ctcss, int16_t& dcs,
                      int16_t& inverted);
// The same with the custom-tone text given (a caller parsing many entries looks it up once).
void GetCTCDataByText(const QString& text, int position, const QString& customText, int16_t& type,
                      int16_t& ctcss, int16_t& dcs, int16_t& inverted);

// An entry number from a list text: def for "", otherwise the text with every occurrence of each
// of characters removed, read as a whole number (a half to the even neighbour); def when that
// rest is not a number or does not fit 16 bits. GetNumByText("M12", 1, "M") = 12.
int16_t GetNumByText(const QString& text, int16_t def, const QString& characters);

// ---- Snapping --------------------------------------------------------------------------------

// The text when it is a number, otherwise def.
QString DefaultData(const QString& data, const QString& def);
// A frequency in MHz on the channel raster of its band: counted from the lower edge of the band
// that holds it (the receive limits BandFreLow/BandFreHigh when isRx is not 0, else the working
// limits; when both bands hold it the VHF band counts; in no band, the UHF band), a value on the
// 2.5 kHz or 6.25 kHz raster stays and any other is moved by its signed remainder onto the 2.5 kHz
// raster.
double StepDataFre(double fre, int16_t isRx);
// An offset in MHz on the raster counted from 0, written "#0.00000"; a text that is not a number,
// or whose units do not fit 32 bits, gives "0.00000".
QString StepDataFree(const QString& data);
// A step in kHz on the raster, as the shortest decimal text ("7" gives "5", "6.25" stays); a text
// that is not a number, or whose units do not fit 32 bits, gives "0".
QString StepData(const QString& data);

// The squelch modes a channel may hold: mode 0 always, 1 with a tone, 2 with optional
// signalling, 3 and 4 only with both; no other mode.
bool SqlModeAllowed(int mode, bool tone, bool signalling);

// ---- Value boxes --------------------------------------------------------------------------------

// The value boxes of the value panel, by index.
enum BatchBox : int {
    kBoxRxStart = 0,         // receive start frequency (MHz)
    kBoxRxStep = 1,          // receive step (kHz)
    kBoxOffset = 2,          // transmit offset (MHz)
    kBoxTxStart = 3,         // transmit start frequency (MHz)
    kBoxTxStep = 4,          // transmit step (kHz)
    kBoxDecodeInterval = 5,  // decode tone interval (list entries)
    kBoxEncodeInterval = 6,  // encode tone interval
    kBoxName = 7,            // fixed name or name prefix
    kBoxIdStart = 8,         // name ID start
    kBoxIdStep = 9,          // name ID step
    kBoxId2Start = 10,       // second ID start (no item reads it)
    kBoxId2Step = 11,        // second ID step (no item reads it)
};
inline constexpr int kBatchBoxCount = 12;
using BatchBoxes = std::array<QString, kBatchBoxCount>;

// The printable characters a box takes while typing; control characters always pass.
enum class BoxChars { Digits, DigitsAndPoint, LettersAndDigits };
struct BoxRule {
    int maxLength;
    BoxChars chars;
};
// The rule of value box index (0..11).
BoxRule BatchBoxRule(int index);
// The range boxes (display numbers 0..199) and the custom-tone box (Hz).
inline constexpr BoxRule kRangeBoxRule{3, BoxChars::Digits};
inline constexpr BoxRule kCustomToneBoxRule{5, BoxChars::DigitsAndPoint};
// True when a box of that kind takes the character: any character below 32 or equal to 127; of the
// printable ones (32..126) those of the kind; nothing above 127, nor the copy, paste and cut keys
// (3, 22, 24).
bool BoxAcceptsChar(BoxChars chars, QChar c);

// Brings value box index into its normal form, as when it loses the focus. Box 9 is also cut to
// the length of box 8, box 11 to that of box 10, so the other boxes are passed in too.
void NormaliseBatchBox(BatchBoxes& boxes, int index);
// The normal form of a range box, kept on every change: a whole number 0 to 199 ("" and any text
// that is not a number give "0", "250" gives "199", "07" gives "7").
QString RangeBoxText(const QString& text);
// A receive or transmit step box while typing: a number above 1000 becomes "1000"; any other text
// is returned unchanged.
QString StepBoxWhileTyping(const QString& text);
