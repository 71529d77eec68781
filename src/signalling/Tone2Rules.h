#pragma once

// The two-tone settings' rules without a window: the encode sequences and their tone boxes, the
// tone checks and clamps, the dividers and byte values, and the conversions between a Tone2Data
// record and what the two-tone dialog's controls show.
//
// Tones typed by the user are in Hz. The settings block keeps tones in 0.1 Hz with a divider of
// 6500000 / (2 x f); the call list the same with 6500000 / (16 x f).

#include <QString>
#include <array>
#include <cstdint>

#include "datamodel/ModDataDefine.h"
#include "signalling/ListPick.h"

inline constexpr int kTone2Calls = 32;
inline constexpr int kTone2Decodes = 16;
inline constexpr int kTone2Sequences = 15;
inline constexpr double kToneMax = 3116.0;
inline constexpr double kToneMin = 288.0;      // what the boxes and cells hold the user to
inline constexpr double kToneSaveMin = 280.0;  // what the settings block is stored with

// The sequence texts "A-B" .. "Long C", index = stored EncodeSeq.
const std::array<QString, kTone2Sequences>& Tone2SequenceTexts();

// The tone boxes (0 = A .. 3 = D) that sequence seq takes its tones from; second is -1 for a long
// tone; both -1 for a value that is no sequence.
struct Tone2SeqBoxes {
    int first = -1;
    int second = -1;
};
Tone2SeqBoxes SeqToneBoxes(int seq);
// Which of the four tone boxes the sequence enables.
std::array<bool, 4> EnabledToneBoxes(int seq);

// A tone in Hz as tenths, rounded half to even.
uint16_t ToneTenths(double hz);
// The dividers: Fix(6500000 / (2 x f)) for the settings block, Fix(6500000 / (16 x f)) for a
// call entry.
uint16_t HeaderToneDivider(double hz);
uint16_t CallToneDivider(double hz);

// A tone box A..D checked before its store: a text that is not a number becomes "2000"; a number
// is held to 280..3116 and written in its shortest form.
QString CheckToneValue(const QString& text);
// A tone box left by the user: empty (or not a number) counts as 0; held to 288..3116; the tone
// boxes A..D show the shortest form ("288", "321.7"), the decode tone boxes one decimal ("288.0").
QString ToneBoxLeft(const QString& text);
QString DecodeToneBoxLeft(const QString& text);
// A decode tone box's text as a tone: 0 when it is not a number, else held to 288..3116.
double GetDecodeToneFre(const QString& text);

// ---- What the dialog shows ------------------------------------------------------------------

// The settings block: list positions, side tone and the four tone boxes.
struct Tone2EncodeShown {
    ListPick encodeSeq;            // Combo2(0)
    ListPick decodeResponse;       // Combo2(1)
    ListPick time1;                // Combo1(0): 0.5..10.0 s
    ListPick time2;                // Combo1(1)
    ListPick time3;                // Combo1(2)
    ListPick time4;                // Combo1(3): 0..2000 ms
    ListPick resetTime;            // Combo1(4): 0.0..25.0
    int sideTone = 0;              // Check1
    std::array<QString, 4> tones;  // Text2(0..3), Hz

    bool operator==(const Tone2EncodeShown&) const = default;
};

// One row of the call-list grid: both tones and the name ("" for an entry not defined). Names are
// shown in the system's code page (RecordText); one that comes back untouched keeps its bytes
// (KeepsRecordBytes), any other is stored in that code page.
struct Tone2CallRow {
    QString first;
    QString second;
    QString name;

    bool operator==(const Tone2CallRow&) const = default;
};

// One decode tab.
struct Tone2DecodeShown {
    QString first;      // Text4(i)
    QString second;     // Text5(i)
    ListPick response;  // Combo3(i)
    QString name;       // Text6(i)
    int valid = 0;      // Check2(i)

    bool operator==(const Tone2DecodeShown&) const = default;
};

struct Tone2Shown {
    Tone2EncodeShown encode;
    std::array<Tone2CallRow, kTone2Calls> calls;
    std::array<Tone2DecodeShown, kTone2Decodes> decodes;
};

// What the controls show for the working copy, which is repaired on the way (a side tone above 1
// becomes 0, a tone A..D whose high byte is 0 or 0xFF its default).
Tone2Shown ShowToneByData(Tone2Data& work);

// The settings block from the controls. The tone boxes are checked first (CheckToneValue; the
// checked texts are written back into shown.tones); the sequence's tones and dividers follow from
// them. A sequence kept from the record that is no sequence leaves the block's tones and dividers
// as they are.
void SaveEncodeData(Tone2EncodeShown& shown, Tone2Data& work);

// One decode tab into its entry: tones by GetDecodeToneFre, the name with a NUL (see Tone2CallRow
// for names), Valid 0 when a tone is 0.
void SaveDecodeEntry(const Tone2DecodeShown& shown, Tone2Decode& entry);

// The call-list grid's cells committed into an entry. A tone cell (col 1 first tone, 2 second)
// with a number is held to 288..3116 and gives the entry its tone and divider; one without a
// number empties the cell and, in column 1, clears the whole entry (*clearsRow is then true: the
// row's other cells are emptied too). Each returns the text the cell shows.
QString SaveToneCell(Tone2Code& entry, int col, const QString& text, bool* clearsRow);
QString SaveNameCell(Tone2Code& entry, const QString& text);
