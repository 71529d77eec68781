/*
 * Converts a two-tone record into what the dialog shows and writes the controls back.
 * ShowToneByData fills all three parts at once, whereas saving is split: the settings block, a
 * decode tab and a call-list cell each have their own function. Tone texts are parsed and clamped
 * before they become tenths of a hertz and dividers, which keeps the divisions away from zero and
 * the results within 16 bits. The sequence table links a stored sequence number to the tone boxes
 * it uses.
 */
#include "signalling/Tone2Rules.h"

#include <algorithm>
#include <cmath>

#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"

namespace {

// Indexed by the stored sequence number, in the same order as Tone2SequenceTexts; the two must
// change together. Index 4 is {1, 2}, "B-C"; index 12 is {0, -1}, "Long A".
constexpr std::array<Tone2SeqBoxes, kTone2Sequences> kSequences = {{
    {0, 1},
    {0, 2},
    {0, 3},
    {1, 0},
    {1, 2},
    {1, 3},
    {2, 0},
    {2, 1},
    {2, 3},
    {3, 0},
    {3, 1},
    {3, 2},
    {0, -1},
    {1, -1},
    {2, -1},
}};

// In tenths of a hertz, for boxes A to D: 3217 is 321.7 Hz.
constexpr std::array<uint16_t, 4> kDefaultTones = {3217, 9281, 6265, 20438};

double HeldTo(double v, double low) { return std::clamp(v, low, kToneMax); }

QString OneDecimal(double v) { return FormatNumber(v, "#0.0"); }

}  // namespace

const std::array<QString, kTone2Sequences>& Tone2SequenceTexts() {
    static const std::array<QString, kTone2Sequences> texts = {
        "A-B", "A-C", "A-D", "B-A", "B-C",    "B-D",    "C-A",    "C-B",
        "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C",
    };
    return texts;
}

Tone2SeqBoxes SeqToneBoxes(int seq) {
    // The default pair of -1 tells SaveEncodeData to leave the sequence's tones alone and
    // EnabledToneBoxes to enable nothing.
    if (seq < 0 || seq >= kTone2Sequences) return {};
    return kSequences[static_cast<std::size_t>(seq)];
}

std::array<bool, 4> EnabledToneBoxes(int seq) {
    std::array<bool, 4> on{};
    const Tone2SeqBoxes boxes = SeqToneBoxes(seq);
    if (boxes.first >= 0) on[static_cast<std::size_t>(boxes.first)] = true;
    if (boxes.second >= 0) on[static_cast<std::size_t>(boxes.second)] = true;
    return on;
}

uint16_t ToneTenths(double hz) { return static_cast<uint16_t>(RoundHalfEven(hz * 10.0)); }
// hz must not be 0 and must be large enough for 16 bits. The lowest saved tone, 280 Hz, gives
// 11607.1, cut to 11607; 3116 Hz gives 1043.
uint16_t HeaderToneDivider(double hz) { return static_cast<uint16_t>(std::trunc(6500000.0 / (2.0 * hz))); }
uint16_t CallToneDivider(double hz) { return static_cast<uint16_t>(std::trunc(6500000.0 / (16.0 * hz))); }

QString CheckToneValue(const QString& text) {
    const auto v = NumericValue(text);
    if (!v) return QStringLiteral("2000");
    return NumberText(HeldTo(*v, kToneSaveMin));
}

QString ToneBoxLeft(const QString& text) {
    return NumberText(HeldTo(NumericValue(text).value_or(0.0), kToneMin));
}

QString DecodeToneBoxLeft(const QString& text) {
    return OneDecimal(HeldTo(NumericValue(text).value_or(0.0), kToneMin));
}

double GetDecodeToneFre(const QString& text) {
    const auto v = NumericValue(CutStrByNull(text));
    // The 0 is deliberately not raised to 288: SaveDecodeEntry takes it as "no tone".
    return v ? HeldTo(*v, kToneMin) : 0.0;
}

Tone2Shown ShowToneByData(Tone2Data& work) {
    Tone2Shown s;
    for (std::size_t i = 0; i < work.DecodeList.size(); ++i) {
        const Tone2Decode& e = work.DecodeList[i];
        Tone2DecodeShown& d = s.decodes[i];
        d.first = OneDecimal(e.FirstToneFre);
        d.second = OneDecimal(e.SecondToneFre);
        d.response = PickForValue(e.DecodeResponse, 0, 3, 0);
        d.name = RecordText(e.Name);
        d.valid = IsBigZero(e.Valid);
    }
    for (std::size_t r = 0; r < work.CodeList.size(); ++r) {
        const Tone2Code& c = work.CodeList[r];
        // An entry counts as defined only with a clear EmptyFlag and a first divider; otherwise
        // the whole row stays blank, even if a name is stored.
        if (c.EmptyFlag != 0 || c.FirstToneDiv == 0) continue;
        Tone2CallRow& row = s.calls[r];
        row.first = OneDecimal(c.FirstToneFre / 10.0);
        if (c.SecondToneDiv != 0) row.second = OneDecimal(c.SecondToneFre / 10.0);
        row.name = RecordText(c.Name);
    }
    Tone2EncodeShown& e = s.encode;
    e.encodeSeq = PickForValue(work.EncodeSeq, 0, kTone2Sequences, 0);
    e.decodeResponse = PickForValue(work.DecodeResponse, 0, 3, 0);
    // The items stand for 5..100, so a stored 12 is position 7. A stored 3 has no item: position 0
    // is shown and 3 is kept.
    e.time1 = PickForValue(work.Time1, 5, 96, 0);
    e.time2 = PickForValue(work.Time2, 5, 96, 0);
    e.time3 = PickForValue(work.Time3, 5, 96, 5);
    // Has 21 items without an offset; a value above 20 shows position 10.
    e.time4 = PickForValue(work.Time4, 0, 21, 10);
    e.resetTime = PickForValue(work.ResetTime, 0, 251, 0);
    if (work.SideTone > 1) work.SideTone = 0;
    e.sideTone = work.SideTone;
    for (std::size_t i = 0; i < 4; ++i) {
        // A reference, so a default also replaces the tone in the working copy. Only values below
        // 256 or from 65280 up are caught: 300 passes, shows as "30.0" and is raised to 280 on
        // saving.
        uint16_t& tone = work.ToneFre[i];
        const int high = tone >> 8;
        if (high == 0 || high == 0xFF) tone = kDefaultTones[i];
        e.tones[i] = OneDecimal(tone * 0.1);
    }
    return s;
}

void SaveEncodeData(Tone2EncodeShown& shown, Tone2Data& work) {
    work.DecodeResponse = static_cast<uint8_t>(ValueOfPick(shown.decodeResponse, 0));
    work.Time4 = static_cast<uint8_t>(ValueOfPick(shown.time4, 0));
    work.Time3 = static_cast<uint8_t>(ValueOfPick(shown.time3, 5));
    work.Time1 = static_cast<uint8_t>(ValueOfPick(shown.time1, 5));
    work.Time2 = static_cast<uint8_t>(ValueOfPick(shown.time2, 5));
    work.ResetTime = static_cast<uint8_t>(ValueOfPick(shown.resetTime, 0));
    work.SideTone = static_cast<uint8_t>(shown.sideTone);
    std::array<double, 4> hz{};
    for (std::size_t i = 0; i < 4; ++i) {
        shown.tones[i] = CheckToneValue(shown.tones[i]);
        // Read back from the checked text, so the box, the tenths and the divider describe the
        // same tone.
        hz[i] = NumericValue(shown.tones[i]).value_or(0.0);
    }
    work.EncodeSeq = static_cast<uint8_t>(ValueOfPick(shown.encodeSeq, 0));
    const Tone2SeqBoxes boxes = SeqToneBoxes(work.EncodeSeq);
    if (boxes.first >= 0) {
        const double f1 = hz[static_cast<std::size_t>(boxes.first)];
        // A long tone has no second box; the 0 then stores both second fields as 0 and skips the
        // division. Sequence 12 with A at 321.7 stores 3217 and divider 10102.
        const double f2 = boxes.second >= 0 ? hz[static_cast<std::size_t>(boxes.second)] : 0.0;
        work.FirstToneFre = ToneTenths(f1);
        work.FirstToneDiv = HeaderToneDivider(f1);
        work.SecondToneFre = f2 > 0 ? ToneTenths(f2) : 0;
        work.SecondToneDiv = f2 > 0 ? HeaderToneDivider(f2) : 0;
    }
    // All four boxes are stored, including those the sequence does not use.
    for (std::size_t i = 0; i < 4; ++i) work.ToneFre[i] = ToneTenths(hz[i]);
}

void SaveDecodeEntry(const Tone2DecodeShown& shown, Tone2Decode& entry) {
    entry.FirstToneFre = GetDecodeToneFre(shown.first);
    entry.SecondToneFre = GetDecodeToneFre(shown.second);
    entry.DecodeResponse = static_cast<int16_t>(ValueOfPick(shown.response, 0));
    const QString name = CutStrByNull(shown.name);
    if (!KeepsRecordBytes(entry.Name, RecordText(entry.Name), name)) SetRecordTextWithNull(entry.Name, name);
    entry.Valid = static_cast<int16_t>(shown.valid);
    // Must come after Valid is taken from the check box, which it overrides. Comparing with 0 is
    // exact, as a tone is either 0 or at least 288.
    if (entry.FirstToneFre == 0 || entry.SecondToneFre == 0) entry.Valid = 0;
}

QString SaveToneCell(Tone2Code& entry, int col, const QString& text, bool* clearsRow) {
    // Reset first, so the caller's flag is true only when this call cleared the row; the pointer
    // may be null.
    if (clearsRow) *clearsRow = false;
    const auto v = NumericValue(text);
    if (!v) {
        if (col == 1) {
            entry.EmptyFlag = 1;
            entry.FirstToneDiv = entry.SecondToneDiv = 0;
            entry.FirstToneFre = entry.SecondToneFre = 0;
            SetFixedText(entry.Name, QString());
            if (clearsRow) *clearsRow = true;
        } else {
            entry.SecondToneDiv = 0;
            entry.SecondToneFre = 0;
        }
        return QString();
    }
    const double f = HeldTo(*v, kToneMin);
    // Only column 1 touches EmptyFlag, so the first tone decides whether the entry is defined.
    // "100" is held to 288 and stores 2880 with divider 1410.
    if (col == 1) {
        entry.EmptyFlag = 0;
        entry.FirstToneDiv = CallToneDivider(f);
        entry.FirstToneFre = ToneTenths(f);
    } else {
        entry.SecondToneDiv = CallToneDivider(f);
        entry.SecondToneFre = ToneTenths(f);
    }
    return OneDecimal(f);
}

QString SaveNameCell(Tone2Code& entry, const QString& text) {
    const QString name = CutStrByNull(text);
    if (!KeepsRecordBytes(entry.Name, RecordText(entry.Name), name)) SetRecordText(entry.Name, name);
    return name;
}
