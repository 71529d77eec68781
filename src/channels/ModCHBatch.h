#pragma once

// The batch generator: writes the chosen channel fields over a range of memory channels in one
// step, straight into the master channel table.
//
// BatchPanel holds what the batch window's controls hold; the window copies its controls into
// one, calls ApplyBatch, copies the value boxes back (Apply brings them into their normal form)
// and has the main window redraw its channel list. The edit items written are those switched on
// in BatchFun (ModBatchFun.h).

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "channels/ModBatch.h"
#include "datamodel/ModShowFreFun.h"

// What the transmit-frequency item writes.
enum BatchTxMode : int {
    kTxDefault = 0,    // no offset
    kTxOffset = 1,     // the receive frequency plus or minus the offset box
    kTxOwnSeries = 2,  // a series of its own
};

struct BatchPanel {
    // Range: all memory channels, or from/to by display number (0..199).
    bool allChannels = true;
    QString rangeFrom = QStringLiteral("0");
    QString rangeTo = QStringLiteral("199");
    // Delete the memory channels outside the range first.
    bool clearOutside = false;

    // The value boxes (see BatchBox) and the custom-tone box (Hz).
    BatchBoxes boxes;
    QString customTone;

    // Receive series: upward, or downward when set.
    bool rxDown = false;
    // Transmit frequency.
    int txMode = kTxDefault;
    int16_t offsetSign = 2;  // 2 plus, 1 minus, 0 neither option chosen
    bool txDown = false;     // the transmit series runs downward

    // Tones: positions in BatchToneList, the series direction, random and "same as decode".
    int decodeTone = 0;
    int encodeTone = 0;
    bool decodeDown = false;
    bool encodeDown = false;
    bool decodeRandom = false;
    bool encodeRandom = false;
    bool encodeSameAsDecode = true;

    // Name: fixed (the name box) or the name box as prefix of a numeric ID series.
    bool nameNumeric = false;
    bool nameDown = false;

    // Lists stored by position.
    int step = 0;
    int spacing = 0;  // 0 "25KHz", 1 "20KHz", 2 "12.5KHz"
    int power = 0;
    int sqlMode = 0;
    int dtmfPttID = 0;
    int tone5PttID = 0;
    int scramble = 0;
    int busyLock = 0;
    int sqlLevel = 3;

    // Lists read by their chosen text ("" when a list has no entry).
    QString signalType;   // the no-signalling entry, "DTMF", "2Tone", "5Tone" or "MSK"
    QString dtmfEntry;    // "M1".."M16"
    QString tone2Entry;   // "0".."31"
    QString tone5Entry;   // "0".."99"
    QString mskEntry;     // "0".."31"
    QString tone2Decode;  // "1".."16"

    // Switch boxes: 0 clear, 1 ticked.
    int16_t txForbid = 0;
    int16_t compander = 0;
    int16_t scanSkip = 0;
    int16_t reverse = 0;
    int16_t talkAround = 0;
};

// The values the window opens with: the boxes at their opening texts (the start frequencies at
// the UHF low edge of the plan), the first option of every group, "same as decode" ticked, the
// first entry of every list (the signalling entry lists read from the master records; "" for a
// list without entry) and squelch level 3.
BatchPanel OpeningBatchPanel();

// Which of the governed controls are enabled for the options, random and same-as-decode boxes
// and the signalling type chosen.
struct BatchEnabling {
    bool rangeBoxes = false;    // the from/to boxes
    bool offset = false;        // the offset box and its plus/minus options
    bool txSeries = false;      // the transmit start and step boxes and their up/down options
    bool nameId = false;        // the ID start and step boxes and their up/down options
    bool decodeSeries = false;  // the decode start tone, interval and up/down options
    bool encodeRandom = false;  // the random encode box
    bool encodeSeries = false;  // the encode start tone, interval and up/down options
    // The one signalling entry list enabled: DTMFCode, Tone2Code, Tone5Code or MSKEntry for the
    // signalling type chosen; none for no signalling.
    std::optional<SignalList> entryList;
};
BatchEnabling GetBatchEnabling(const BatchPanel& panel);

// A uniform number in [0, 1): the random tone draws. An empty function draws from a generator
// seeded from the clock once per Apply.
using BatchRandom = std::function<float()>;

// Apply: normalises the boxes the enabled items read, deletes the memory channels outside the
// range when asked (a channel whose deletion is refused is passed over; the refusal is shown
// once), then walks the range channel by channel applying the enabled items. Channels 201 to 206
// are never touched. After deletions the work channels of the options, scan and alarm records
// are re-validated. The caller redraws the channel list.
void ApplyBatch(BatchPanel& panel, const BatchRandom& random = {});
