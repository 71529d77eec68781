/*
 * Generates a batch of channels: takes the settings of a BatchPanel and writes the fields whose
 * items are on in BatchFun into the records of UFreData. ApplyBatch works out the range, brings
 * the boxes it will read into normal form, deletes channels outside the range if asked, then sends
 * each channel number through one Walk object. Series values depend on the distance from the first
 * channel number of the range, so a gap in the table still uses up its place in the series. The
 * panel is both input and output, since the normalised texts stay in it for the caller.
 */
#include "channels/ModCHBatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "channels/ModBatchFun.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"

namespace {

// The no-tone text also serves as the no-signalling entry, which is how OpeningBatchPanel uses it.
constexpr int kNoToneText = 4070;
constexpr int kNameWidth = 6;  // the width of CHName and the longest ID start

bool On(int item) { return BatchFun[item] != 0; }

// A negative list position, such as -1, is stored as 0.
int16_t Position(int p) { return static_cast<int16_t>(std::max(p, 0)); }

// x modulo m, in 0..m - 1.
int64_t Wrap(int64_t x, int64_t m) { return ((x % m) + m) % m; }

// The first and last channel number of the range, the first never above the last.
std::pair<int, int> Range(const BatchPanel& p) {
    // The boxes hold display numbers, one below the channel number: from "20" to "5" gives
    // channels 21 and 6, swapped to 6..21. RangeBoxText turns an empty or unreadable text into
    // "0", so toInt has a number to read.
    if (p.allChannels) return {1, kMemoryChannels};
    int first = RangeBoxText(p.rangeFrom).toInt() + 1;
    int last = RangeBoxText(p.rangeTo).toInt() + 1;
    if (last < first) std::swap(first, last);
    return {first, last};
}

// Touches just the boxes that the enabled items and chosen modes will read; the others keep their
// text as typed. The ID start must come before the ID step, because the step is cut to the length
// of the start.
void Normalise(BatchPanel& p) {
    const auto norm = [&p](int box) { NormaliseBatchBox(p.boxes, box); };
    if (On(kItemRxFre)) {
        norm(kBoxRxStart);
        norm(kBoxRxStep);
    }
    if (On(kItemTxFre)) {
        if (p.txMode == kTxOffset) {
            norm(kBoxOffset);
        } else if (p.txMode == kTxOwnSeries) {
            norm(kBoxTxStart);
            norm(kBoxTxStep);
        }
    }
    if (On(kItemDecodeTone)) norm(kBoxDecodeInterval);
    if (On(kItemEncodeTone)) norm(kBoxEncodeInterval);
    if (On(kItemName)) {
        norm(kBoxName);
        if (p.nameNumeric) {
            norm(kBoxIdStart);
            norm(kBoxIdStep);
        }
    }
}

// Deletes the memory channels outside first..last. A record whose deletion changes nothing (the
// last memory channel, refused with a message) is passed over, and nothing more is asked of
// DeleteCHData after a refusal, so its message comes at most once. True when something went.
bool ClearOutside(int first, int last) {
    bool deleted = false;
    bool refused = false;
    int i = 0;
    while (i < CurData.CHCount && !refused) {
        // The number is copied before the deletion, since the slot may hold another record
        // afterwards. Records numbered above kMemoryChannels fail the test below and are kept.
        const int16_t no = UFreData[i].CHNo;
        if (no >= 1 && no <= kMemoryChannels && (no < first || no > last)) {
            // Comparing the count before and after shows whether the deletion took place. The loop
            // condition reads CHCount afresh for the same reason: it shrinks as records go.
            const int16_t before = CurData.CHCount;
            DeleteCHData(no);
            if (CurData.CHCount < before) {
                deleted = true;
                continue;  // the next record has moved into this slot
            }
            refused = true;
        }
        ++i;
    }
    return deleted;
}

// One series value: start + or - step x n, the step given in kHz.
double Series(const QString& start, const QString& stepKHz, bool down, int n) {
    // The step is multiplied by n, not added up channel by channel, so rounding errors do not pile
    // up along the range. The factor 0.001 turns kHz into MHz: "430.00000" with "12.5" upward at n
    // = 2 gives 430.025.
    const double s = CDblOr(start, 0);
    const double d = CDblOr(stepKHz, 0) * n * 0.001;
    return down ? s - d : s + d;
}

// Carries what stays the same from channel to channel during one Apply; Channel is called once for
// each number of the range.
class Walk {
public:
    Walk(BatchPanel& panel, int first, const BatchRandom& random)
        : p_(panel), first_(first), random_(random), tones_(BatchToneList()), custom_(tones_[kToneCustom]) {
        // The clock-seeded generator is set up just when a tone item is on and the caller gave no
        // function. The lambda holds this object's address, so a Walk must not be copied or moved
        // and then used through the copy.
        if ((On(kItemDecodeTone) || On(kItemEncodeTone)) && !random_) {
            engine_.seed(static_cast<std::mt19937::result_type>(
                std::chrono::system_clock::now().time_since_epoch().count()));
            random_ = [this] { return std::generate_canonical<float, 24>(engine_); };
        }
    }

    // The order of the items matters. The receive frequency comes first because it can create the
    // channel and the transmit offset is measured from it; the decode tone precedes the encode
    // tone, which may copy it; signalling and reverse precede the squelch mode, which depends on
    // both.
    void Channel(int ch) {
        const int n = ch - first_;
        int slot = GetCHIndexByNum(static_cast<int16_t>(ch));
        if (On(kItemRxFre)) slot = RxFrequency(ch, n, slot);
        // A missing channel is created by the receive item alone; without that item, or when
        // creation fails, the number is skipped.
        if (slot < 0) return;
        FreData& r = UFreData[slot];
        if (On(kItemTxFre)) TxFrequency(r, n);
        if (On(kItemDecodeTone))
            Tone(DecodePosition(n), r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_CDCSS_Inv);
        if (On(kItemEncodeTone)) EncodeTone(r, n);
        if (On(kItemName)) Name(r, n);
        if (On(kItemStep)) r.Step = Position(p_.step);
        if (On(kItemSpacing)) r.WN = Position(p_.spacing);
        if (On(kItemPower)) r.Power = Position(p_.power);
        if (On(kItemSignal)) Signal(r);
        if (On(kItemReverse)) {
            r.Reverse = p_.reverse;
            // Reverse and talk-around exclude each other, and the one written last wins: with both
            // items on and both ticked, the talk-around step further down clears reverse again.
            if (r.Reverse > 0 && r.TalkAround > 0) r.TalkAround = 0;
        }
        if (On(kItemSqlMode)) {
            // With reverse on, the encode tone decides whether a tone is present. A mode that
            // SqlModeAllowed rejects becomes 0, for example mode 1 on a channel without a tone.
            const int16_t tone = r.Reverse > 0 ? r.En_CTC_Type : r.De_CTC_Type;
            r.SqlMode =
                SqlModeAllowed(p_.sqlMode, tone != 0, r.OptSig != 0) ? Position(p_.sqlMode) : int16_t{0};
        }
        if (On(kItemDTMFPttID)) {
            r.DTMFPttID = Position(p_.dtmfPttID);
            // The two PTT IDs exclude each other in the same way: if both items are on with
            // positions above 0, the 5-tone one remains.
            if (r.DTMFPttID > 0 && r.Tone5PttID > 0) r.Tone5PttID = 0;
        }
        if (On(kItemTone5PttID)) {
            r.Tone5PttID = Position(p_.tone5PttID);
            if (r.DTMFPttID > 0 && r.Tone5PttID > 0) r.DTMFPttID = 0;
        }
        if (On(kItemScramble)) r.Scramble = Position(p_.scramble);
        if (On(kItemBusyLock)) r.BusyLock = Position(p_.busyLock);
        if (On(kItemTxForbid)) r.TxForbid = p_.txForbid;
        if (On(kItemCompander)) r.Compander = p_.compander;
        if (On(kItemScanSkip)) r.ScanSkip = p_.scanSkip;
        if (On(kItemTalkAround)) {
            r.TalkAround = p_.talkAround;
            if (r.TalkAround > 0 && r.Reverse > 0) r.Reverse = 0;
        }
        if (On(kItemCustomTone)) {
            p_.customTone = GetCTCSSShowText(p_.customTone);
            // Stored in tenths of a hertz, so "151.1" becomes 1511. Rounding to six places removes
            // the binary residue of the multiplication, and 1511 is also the value used when
            // ToInt16 yields none.
            r.CustomCTCSS = ToInt16(RoundDecimal(CDblOr(p_.customTone, 0) * 10, 6)).value_or(1511);
        }
        if (On(kItemSqlLevel)) r.SqlLevel = Position(p_.sqlLevel);
    }

private:
    // Returns the slot of the channel, which a channel missing so far gets here.
    int RxFrequency(int ch, int n, int slot) {
        const double f = Series(p_.boxes[kBoxRxStart], p_.boxes[kBoxRxStep], p_.rxDown, n);
        const QString t = CheckFreText(f, 0, 0);
        if (slot < 0) {
            if (!AddDefaultChannel(static_cast<int16_t>(ch), t)) return -1;
            // Relies on AddDefaultChannel placing the new record at the end of the table.
            slot = CurData.CHCount - 1;
        }
        // A created channel gets the same frequency as an existing one, not one cut to 100 Hz.
        SetFixedText(UFreData[slot].FreRx, GetFreData(t));
        return slot;
    }

    void TxFrequency(FreData& r, int n) {
        if (p_.txMode != kTxOffset && p_.txMode != kTxOwnSeries) {
            r.OffsetDir = 0;
            SetFixedText(r.FreOffset, QStringLiteral("000000000"));
            return;
        }
        const QString rx = GetFreShowByData(r.FreRx);
        const double rv = CDblOr(rx, 0);
        double t = 0;
        if (p_.txMode == kTxOffset) {
            const double o = CDblOr(p_.boxes[kBoxOffset], 0);
            t = p_.offsetSign == 2 ? rv + o : p_.offsetSign == 1 ? rv - o : rv;
            // Formatting to five decimals and reading the text back drops the floating-point
            // residue of the sum before the frequency is checked against the step.
            t = CDblOr(FormatNumber(t, "#0.00000"), 0);
        } else {
            t = Series(p_.boxes[kBoxTxStart], p_.boxes[kBoxTxStep], p_.txDown, n);
        }
        // The direction comes from the checked transmit frequency, not from the chosen sign. With
        // receive 430, offset 5 and sign 1, t is 425; if the check leaves it there, d is -5, the
        // direction is 1 and the size passed on is "5.00000".
        const double d = CDblOr(CheckFreTextBy(t, r.Step, 0, 0), 0) - rv;
        r.OffsetDir = d > 0 ? 2 : d < 0 ? 1 : 0;
        SetFixedText(r.FreOffset, GetFreData(GetOffsetByTxFre(FormatNumber(std::fabs(d), "#0.00000"), rx,
                                                              r.OffsetDir, r.Step, 0)));
    }

    int Draw() {
        const double r = static_cast<double>(random_());
        const int p = static_cast<int>(std::floor(r * kToneListSize));
        // The clamp keeps the index inside the list even if the function returns 1.0: that would
        // give 1077, one past the end, and becomes 1076.
        return std::clamp(p, 0, kToneListSize - 1);
    }

    // The series runs round the whole list, across no tone, CTCSS, custom and DCS entries alike.
    // From 1070 with interval 5 upward, n = 3 gives 1085, which wraps to 8; from 2 downward, n = 1
    // gives -3, which wraps to 1074.
    int SeriesPosition(int chosen, const QString& interval, bool down, int n) const {
        const int64_t k = GetLongByText(interval, 0);
        const int64_t p = down ? chosen - k * n : chosen + k * n;
        return static_cast<int>(Wrap(p, kToneListSize));
    }

    int DecodePosition(int n) {
        if (p_.decodeRandom) return Draw();
        return SeriesPosition(p_.decodeTone, p_.boxes[kBoxDecodeInterval], p_.decodeDown, n);
    }

    void Tone(int p, int16_t& type, int16_t& ctcss, int16_t& dcs, int16_t& inverted) {
        GetCTCDataByText(tones_[p], p, custom_, type, ctcss, dcs, inverted);
    }

    void EncodeTone(FreData& r, int n) {
        // Copies what the channel holds now, so it also works with the decode item off, and a
        // random decode tone is repeated instead of drawn anew.
        if (p_.encodeSameAsDecode) {
            r.En_CTC_Type = r.De_CTC_Type;
            r.En_CTCSS = r.De_CTCSS;
            r.En_CDCSS = r.De_CDCSS;
            r.En_CDCSS_Inv = r.De_CDCSS_Inv;
            return;
        }
        const int p = p_.encodeRandom
                          ? Draw()
                          : SeriesPosition(p_.encodeTone, p_.boxes[kBoxEncodeInterval], p_.encodeDown, n);
        Tone(p, r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_CDCSS_Inv);
    }

    // The digits take precedence over the prefix, and the length of the ID start sets their
    // number. Prefix "ABCD", start "098", step "001" upward at n = 5: w is 3, the prefix is cut to
    // "ABC", v is 103 and the name "ABC103". Counting wraps within the width, so "001" downward by
    // 1 at n = 3 gives 998. An empty ID start adds no digits.
    void Name(FreData& r, int n) const {
        QString name = p_.boxes[kBoxName];
        if (p_.nameNumeric) {
            const QString idStart = p_.boxes[kBoxIdStart];
            const int w = static_cast<int>(idStart.size());
            if (w >= kNameWidth)
                name.clear();
            else if (name.size() > kNameWidth - w)
                name.truncate(kNameWidth - w);
            // Beyond nine digits the name's six characters are long decided: keep the count
            // inside 64 bits.
            int64_t m = 1;
            for (int i = 0; i < std::min(w, 9); ++i) m *= 10;
            const int64_t a = Wrap(GetLongByText(idStart, 0), m);
            const int64_t b = Wrap(GetLongByText(p_.boxes[kBoxIdStep], 0), m);
            const int64_t v = Wrap(p_.nameDown ? a - b * n : a + b * n, m);
            if (w > 0) name += ZeroFill(v, w);
        }
        SetFixedText(r.CHName, name.left(kNameWidth));
    }

    void Signal(FreData& r) const {
        r.OptSig = GetSignalTypeByName(p_.signalType);
        // The DTMF entries and the 2-tone decode entries are numbered from 1 but stored from 0, so
        // "M12" is stored as 11. The other lists already start at 0. An empty entry text ends up
        // as 0 in all five fields, and all are written whatever signalling type is chosen.
        r.DTMFNo = static_cast<int16_t>(GetNumByText(p_.dtmfEntry, 1, QStringLiteral("M")) - 1);
        r.Tone2No = GetNumByText(p_.tone2Entry, 0, QString());
        r.Tone5No = GetNumByText(p_.tone5Entry, 0, QString());
        r.MSKNo = GetNumByText(p_.mskEntry, 0, QString());
        r.Tone2DecNo = static_cast<int16_t>(GetNumByText(p_.tone2Decode, 1, QString()) - 1);
    }

    // A reference, so the custom-tone text normalised in Channel reaches the caller's panel.
    BatchPanel& p_;
    const int first_;
    BatchRandom random_;
    std::mt19937 engine_;
    const QStringList& tones_;  // looked up once: its language entries do not change during Apply
    const QString custom_;
};

}  // namespace

BatchPanel OpeningBatchPanel() {
    BatchPanel p;
    p.boxes[kBoxRxStart] = FormatNumber(BandFreLow[0], "#0.00000");
    p.boxes[kBoxRxStep] = QStringLiteral("0");
    p.boxes[kBoxOffset] = QStringLiteral("0.00000");
    p.boxes[kBoxTxStart] = FormatNumber(BandFreLowCur[0], "#0.00000");
    for (int box : {kBoxTxStep, kBoxDecodeInterval, kBoxEncodeInterval, kBoxIdStart, kBoxIdStep, kBoxId2Step})
        p.boxes[box] = QStringLiteral("0");
    p.boxes[kBoxId2Start] = QStringLiteral("000");
    p.signalType = GetLangText(kNoToneText);
    // The emptiness test is needed because first() must not be called on an empty list.
    const auto first = [](SignalList list) {
        const QStringList texts = GetSignalEntryTexts(list);
        return texts.isEmpty() ? QString() : texts.first();
    };
    p.dtmfEntry = first(SignalList::DTMFCode);
    p.tone2Entry = first(SignalList::Tone2Code);
    p.tone5Entry = first(SignalList::Tone5Code);
    p.mskEntry = first(SignalList::MSKEntry);
    p.tone2Decode = first(SignalList::Tone2Decode);
    return p;
}

// Derived from the panel alone. "Same as decode" outranks random on the encode side: it disables
// the random box and the series controls together. A signalling type outside 1 to 4 leaves
// entryList empty.
BatchEnabling GetBatchEnabling(const BatchPanel& panel) {
    BatchEnabling e;
    e.rangeBoxes = !panel.allChannels;
    e.offset = panel.txMode == kTxOffset;
    e.txSeries = panel.txMode == kTxOwnSeries;
    e.nameId = panel.nameNumeric;
    e.decodeSeries = !panel.decodeRandom;
    e.encodeRandom = !panel.encodeSameAsDecode;
    e.encodeSeries = !panel.encodeSameAsDecode && !panel.encodeRandom;
    switch (GetSignalTypeByName(panel.signalType)) {
        case 1:
            e.entryList = SignalList::DTMFCode;
            break;
        case 2:
            e.entryList = SignalList::Tone2Code;
            break;
        case 3:
            e.entryList = SignalList::Tone5Code;
            break;
        case 4:
            e.entryList = SignalList::MSKEntry;
            break;
        default:
            break;
    }
    return e;
}

void ApplyBatch(BatchPanel& panel, const BatchRandom& random) {
    const auto [first, last] = Range(panel);
    Normalise(panel);
    // Deletion shifts records to other slots, so it is finished before the walk, which looks up
    // each channel's slot by number.
    const bool deleted = panel.clearOutside && ClearOutside(first, last);
    Walk walk(panel, first, random);
    for (int ch = first; ch <= last; ++ch) walk.Channel(ch);
    // A deleted channel must not stay a memory, priority or emergency channel.
    if (deleted) ReCheckWorkCHNum();
}
