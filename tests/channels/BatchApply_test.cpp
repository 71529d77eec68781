// The batch generator on a small channel table.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "BatchFixture.h"
#include "channels/ModCHBatch.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"

namespace channeltest {
namespace {

// Runs the batch generator over a table of five memory and six special channels and checks the
// rows it leaves. A test switches on edit items through Only, fills the panel, usually narrows the
// channels with Range and calls ApplyBatch, then reads the result back through Ch, Rx and Name.
// The item flags, UFreData and CurData are globals that outlive a single ApplyBatch call, so cases
// that loop set up again whatever they depend on. Display numbers start at 0 and channel numbers
// at 1: display number 3 is channel 4.
class BatchApply : public BatchTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it gives a clean data model and switches every item
        // off, and channels put in before it would not be part of that clean state.
        BatchTest::SetUp();
        // Memory channels 1 to 5 on 145 MHz, the six special channels on 440 MHz.
        for (int16_t n = 1; n <= 5; ++n) Put(n, "014500000");
        for (int16_t n = 201; n <= 206; ++n) Put(n, "044000000");
        // Taken once the model is ready, because some opening values are read from CurData. The
        // panel opens with all channels as its range, so a test that wants fewer has to call
        // Range.
        panel = OpeningBatchPanel();
    }
    // The range from/to in display numbers.
    void Range(const char* from, const char* to) {
        // The two bounds count only while this is off; with it on, the run covers all memory
        // channels whatever the boxes hold.
        panel.allChannels = false;
        panel.rangeFrom = from;
        panel.rangeTo = to;
    }
    // Finds the row by channel number, since created channels go to the end of the table and rows
    // are then out of number order. A missing channel fails the test but does not stop it: the
    // ASSERT macros need a void function, so EXPECT_GE is used and the clamp to 0 keeps the index
    // from being negative. The reference points into the live table and shows later changes to
    // that row.
    static const FreData& Ch(int16_t n) {
        const int16_t i = GetCHIndexByNum(n);
        EXPECT_GE(i, 0) << "channel " << n;
        return UFreData[std::max<int16_t>(i, 0)];
    }
    // The text is nine digits in units of 10 Hz, so 145 MHz reads "014500000".
    static std::string Rx(int16_t n) { return Ch(n).FreRx.Str(); }
    static QString Name(int16_t n) { return CutStrByNull(Ch(n).CHName); }
    // A random source giving the numbers in turn.
    static BatchRandom Draws(std::vector<float> draws) {
        // Held by a shared pointer so that copies of the returned callable go on taking from one
        // sequence instead of each starting again at the first number.
        auto queue = std::make_shared<std::deque<float>>(draws.begin(), draws.end());
        return [queue] {
            // Calling front on an empty deque is undefined, so a test must list at least as many
            // numbers as its run draws.
            const float r = queue->front();
            queue->pop_front();
            return r;
        };
    }

    BatchPanel panel;
};

// The bounds are put in order first, so 3 to 1 covers display numbers 1 to 3, which are channels 2
// to 4. Both ends belong to the range; the neighbours 1 and 5 and the special channels keep step
// 0.
TEST_F(BatchApply, ExactlyTheRangeGivenBackwards) {
    Only({kItemStep});
    panel.step = 3;
    Range("3", "1");
    ApplyBatch(panel);
    for (int16_t n : {1, 5, 201, 206}) EXPECT_EQ(Ch(n).Step, 0) << n;
    for (int16_t n : {2, 3, 4}) EXPECT_EQ(Ch(n).Step, 3) << n;

    Range("4", "4");  // one channel
    panel.step = 8;
    ApplyBatch(panel);
    EXPECT_EQ(Ch(5).Step, 8);
    // Channel 4 still has the 3 of the first run: a second run leaves rows outside its own range
    // alone.
    EXPECT_EQ(Ch(4).Step, 3);
}

// Channel n of the range gets the start plus or minus n steps, counting from 0, and a series that
// reaches the edge of its band stays there. From 173.99 MHz in steps of 5 kHz that gives 173.99,
// 173.995, 174 and again 174; downwards from 400.005 in steps of 2.5 kHz it gives 400.005,
// 400.0025, 400 and 400.
TEST_F(BatchApply, ReceiveSeriesAcrossABandEdge) {
    Only({kItemRxFre});
    const struct {
        const char* start;
        const char* step;
        bool down;
        std::vector<std::string> rx;  // channels 1 to 4
    } cases[] = {
        {"173.99", "5", false, {"017399000", "017399500", "017400000", "017400000"}},
        {"400.005", "2.5", true, {"040000500", "040000250", "040000000", "040000000"}},
        {"145", "6.25", false, {"014500000", "014500625", "014501250", "014501875"}},
        {"145", "0", true, {"014500000", "014500000", "014500000", "014500000"}},
    };
    // Display numbers 0 to 3 are channels 1 to 4, so an entry of rx belongs to channel index + 1.
    Range("0", "3");
    for (const auto& c : cases) {
        panel.boxes[kBoxRxStart] = c.start;
        panel.boxes[kBoxRxStep] = c.step;
        panel.rxDown = c.down;
        ApplyBatch(panel);
        for (int16_t n = 1; n <= 4; ++n) EXPECT_EQ(Rx(n), c.rx[n - 1]) << c.start << " channel " << n;
    }
    EXPECT_TRUE(boxes.empty());  // no warning
    // The first channel past the range still has the frequency from SetUp.
    EXPECT_EQ(Rx(5), "014500000");
}

// With the receive item on, a number in the range that has no row gets one. The new rows are
// appended, so 2 and 4 come after the special channels while their frequencies still follow their
// place in the range.
TEST_F(BatchApply, ReceiveSeriesCreatesMissingChannels) {
    Only({kItemRxFre});
    DeleteCHData(2);
    DeleteCHData(4);
    Range("0", "3");
    panel.boxes[kBoxRxStart] = "145";
    panel.boxes[kBoxRxStep] = "6.25";
    ApplyBatch(panel);
    // Created with the default-channel fields and the default bank, on the same frequency an
    // existing channel gets there (not cut to 100 Hz).
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 5, 201, 202, 203, 204, 205, 206, 2, 4}));
    // One step of 6.25 kHz is 625 units of 10 Hz. A cut to 100 Hz would drop the final 5 and give
    // 014500620.
    EXPECT_EQ(Rx(2), "014500625");
    EXPECT_EQ(Rx(3), "014501250");
    EXPECT_EQ(Rx(4), "014501875");
    // None of the items for these fields is switched on, so the values can only come from the
    // creation of the channel.
    EXPECT_EQ(Ch(2).ScanSkip, 1);
    EXPECT_EQ(Ch(2).De_CTCSS, 20);
    EXPECT_EQ(Ch(2).SqlLevel, 3);
    EXPECT_EQ(GetBankString(2), "1");
    EXPECT_EQ(GetBankString(4), "1");
}

// Without the receive item no row is created for a gap in the range, but the gap still uses up its
// place in the series. Channel 3 is therefore CH3 and not CH2.
TEST_F(BatchApply, MissingChannelWithoutTheReceiveItemStaysMissing) {
    Only({kItemName});
    DeleteCHData(2);
    Range("0", "2");
    panel.nameNumeric = true;
    panel.boxes[kBoxName] = "CH";
    panel.boxes[kBoxIdStart] = "1";
    panel.boxes[kBoxIdStep] = "1";
    ApplyBatch(panel);
    EXPECT_FALSE(IsCHNumExist(2));
    EXPECT_EQ(Name(1), "CH1");
    EXPECT_EQ(Name(3), "CH3");  // its own step, n = 2
}

// The transmit side is stored as a direction and a distance from the receive frequency: 0 none, 1
// below, 2 above. Both channels receive on 145 MHz. An offset of 30 MHz would end at 175, so it is
// shortened to the 29 MHz that reach the band edge at 174. In an own series the distance is worked
// out per channel: 145.6 and 145.6125 MHz give 0.6 and 0.6125.
TEST_F(BatchApply, TransmitFrequency) {
    Only({kItemTxFre});
    Range("0", "1");
    const struct {
        const char* what;
        int mode;
        const char* offset;
        int16_t sign;
        const char* start;
        const char* step;
        bool down;
        int16_t dir1, dir2;
        const char* off1;
        const char* off2;
    } cases[] = {
        {"default", kTxDefault, "0.6", 2, "", "", false, 0, 0, "000000000", "000000000"},
        {"offset minus", kTxOffset, "0.6", 1, "", "", false, 1, 1, "000060000", "000060000"},
        {"offset plus", kTxOffset, "0.6", 2, "", "", false, 2, 2, "000060000", "000060000"},
        {"offset, no sign", kTxOffset, "0.6", 0, "", "", false, 0, 0, "000000000", "000000000"},
        {"offset snapped", kTxOffset, "0.0012", 2, "", "", false, 0, 0, "000000000", "000000000"},
        {"offset past the band edge", kTxOffset, "30", 2, "", "", false, 2, 2, "002900000", "002900000"},
        {"own series up", kTxOwnSeries, "", 2, "145.6", "12.5", false, 2, 2, "000060000", "000061250"},
        {"own series down", kTxOwnSeries, "", 2, "144.4", "12.5", true, 1, 1, "000060000", "000061250"},
        {"own series through the receive frequency", kTxOwnSeries, "", 2, "145", "5", true, 0, 1, "000000000",
         "000000500"},
    };
    for (const auto& c : cases) {
        // Stale values that the item must overwrite.
        for (int16_t n : {1, 2}) {
            // Written straight into the table, so the stale state does not depend on what the case
            // before left behind. A zero distance then has to be stored explicitly in both fields.
            FreData& r = UFreData[GetCHIndexByNum(n)];
            r.OffsetDir = 1;
            r.FreOffset = FixedText<9>("000123400");
        }
        panel.txMode = c.mode;
        panel.boxes[kBoxOffset] = c.offset;
        panel.offsetSign = c.sign;
        panel.boxes[kBoxTxStart] = c.start;
        panel.boxes[kBoxTxStep] = c.step;
        panel.txDown = c.down;
        ApplyBatch(panel);
        EXPECT_EQ(Ch(1).OffsetDir, c.dir1) << c.what;
        EXPECT_EQ(Ch(2).OffsetDir, c.dir2) << c.what;
        EXPECT_EQ(Ch(1).FreOffset.Str(), c.off1) << c.what;
        EXPECT_EQ(Ch(2).FreOffset.Str(), c.off2) << c.what;
    }
    // Neither the shortened offset nor the one snapped to zero brings up a message.
    EXPECT_TRUE(boxes.empty());
}

// The series runs over positions in the tone list, which has 1077 entries, and wraps at both ends.
// Upwards from 1070 by 5 the third position is 1080 - 1077 = 3, which stores index 2; downwards
// from 2 the second is 2 - 5 + 1077 = 1074, which is inverted code 1074 - 565 = 509. Storing one
// kind of tone leaves the fields of the other kind as they were.
TEST_F(BatchApply, ToneSeriesWrapOverTheWholeList) {
    Only({kItemDecodeTone, kItemEncodeTone});
    Range("0", "2");
    // Off, so that the encode side runs its own series; with the same inputs it has to end in the
    // same fields as the decode side.
    panel.encodeSameAsDecode = false;
    // {type, ctcss, dcs, inv} of channels 1 to 3, which start each case at {0, 20, 300, 0}.
    using Tone = std::tuple<int, int, int, int>;
    const struct {
        int start;
        const char* interval;
        bool down;
        std::vector<Tone> tones;
    } cases[] = {
        {1070, "5", false, {{2, 20, 505, 1}, {2, 20, 510, 1}, {1, 2, 300, 0}}},  // 1070, 1075, 3
        {2, "5", true, {{1, 1, 300, 0}, {2, 20, 509, 1}, {2, 20, 504, 1}}},      // 2, 1074, 1069
        {14, "0", false, {{1, 13, 300, 0}, {1, 13, 300, 0}, {1, 13, 300, 0}}},
        {0, "99", false, {{0, 20, 300, 0}, {2, 20, 46, 0}, {2, 20, 145, 0}}},
        {52, "1", false, {{1, 51, 300, 0}, {2, 20, 0, 0}, {2, 20, 1, 0}}},
    };
    for (const auto& c : cases) {
        for (int16_t n = 1; n <= 3; ++n) {
            FreData& r = UFreData[GetCHIndexByNum(n)];
            // Start values that differ from the results expected of a written field, so that a
            // field the tone should not touch shows up as unchanged.
            r.De_CTC_Type = r.En_CTC_Type = 0;
            r.De_CTCSS = r.En_CTCSS = 20;
            r.De_CDCSS = r.En_CDCSS = 300;
            r.De_CDCSS_Inv = r.En_CDCSS_Inv = 0;
        }
        panel.decodeTone = panel.encodeTone = c.start;
        panel.boxes[kBoxDecodeInterval] = panel.boxes[kBoxEncodeInterval] = c.interval;
        panel.decodeDown = panel.encodeDown = c.down;
        ApplyBatch(panel);
        for (int16_t n = 1; n <= 3; ++n) {
            const FreData& r = Ch(n);
            EXPECT_EQ(Tone(r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_CDCSS_Inv), c.tones[n - 1])
                << c.start << " channel " << n;
            EXPECT_EQ(Tone(r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_CDCSS_Inv), c.tones[n - 1])
                << c.start << " channel " << n;
        }
    }
}

// With "same as decode" ticked, as the panel opens, the encode item copies the four decode fields.
// The copy reads them after the decode item has run, if that item is on, and otherwise takes what
// the channel already holds.
TEST_F(BatchApply, EncodeSameAsDecode) {
    FreData& r1 = UFreData[GetCHIndexByNum(1)];
    r1.De_CTC_Type = 2;
    r1.De_CDCSS = 100;
    r1.De_CDCSS_Inv = 1;
    r1.De_CTCSS = 7;

    // Without the decode item each channel's own decode tone is copied.
    Only({kItemEncodeTone});
    Range("0", "1");
    ApplyBatch(panel);
    // The CTCSS index 7 comes across too, although type 2 uses the DCS code.
    EXPECT_EQ(std::tuple(Ch(1).En_CTC_Type, Ch(1).En_CTCSS, Ch(1).En_CDCSS, Ch(1).En_CDCSS_Inv),
              std::tuple(2, 7, 100, 1));
    EXPECT_EQ(std::tuple(Ch(2).En_CTC_Type, Ch(2).En_CDCSS), std::tuple(0, 0));

    // With it, the new decode tone.
    Only({kItemDecodeTone, kItemEncodeTone});
    // Position 72 is 19 places after the first normal code at 53, and 19 is octal 023.
    panel.decodeTone = 72;  // D023N
    ApplyBatch(panel);
    for (int16_t n : {1, 2}) {
        EXPECT_EQ(std::tuple(Ch(n).En_CTC_Type, Ch(n).En_CDCSS, Ch(n).En_CDCSS_Inv), std::tuple(2, 19, 0))
            << n;
    }
}

// A draw r picks the list position as the whole part of r * 1077, held at the last entry 1076. So
// 0.5 gives 538, which is normal code 538 - 53 = 485.
TEST_F(BatchApply, RandomTones) {
    Only({kItemDecodeTone, kItemEncodeTone});
    Range("0", "2");
    panel.decodeRandom = true;
    panel.encodeRandom = true;
    panel.encodeSameAsDecode = false;
    // The reference stays usable after ApplyBatch because this run neither creates nor deletes a
    // row.
    FreData& r1 = UFreData[GetCHIndexByNum(1)];
    r1.De_CTCSS = 30;
    r1.De_CDCSS = 300;
    // Per channel decode first, then encode; channels ascending. 0 draws no tone (only the type
    // changes), 52.5 / 1077 the custom tone, and a draw at (or rounding up to) 1 stays on the
    // list's last entry.
    ApplyBatch(panel, Draws({0.0f, 52.5f / 1077, 1.0f, 0.99999994f, 14.0f / 1077, 0.5f}));
    using Tone = std::tuple<int, int, int, int>;
    EXPECT_EQ(Tone(r1.De_CTC_Type, r1.De_CTCSS, r1.De_CDCSS, r1.De_CDCSS_Inv), Tone(0, 30, 300, 0));
    EXPECT_EQ(Tone(r1.En_CTC_Type, r1.En_CTCSS, r1.En_CDCSS, r1.En_CDCSS_Inv), Tone(1, 51, 0, 0));
    const FreData& r2 = Ch(2);
    EXPECT_EQ(Tone(r2.De_CTC_Type, r2.De_CTCSS, r2.De_CDCSS, r2.De_CDCSS_Inv), Tone(2, 0, 511, 1));
    EXPECT_EQ(Tone(r2.En_CTC_Type, r2.En_CTCSS, r2.En_CDCSS, r2.En_CDCSS_Inv), Tone(2, 0, 511, 1));
    const FreData& r3 = Ch(3);
    EXPECT_EQ(Tone(r3.De_CTC_Type, r3.De_CTCSS, r3.De_CDCSS, r3.De_CDCSS_Inv), Tone(1, 13, 0, 0));
    EXPECT_EQ(Tone(r3.En_CTC_Type, r3.En_CTCSS, r3.En_CDCSS, r3.En_CDCSS_Inv), Tone(2, 0, 485, 0));
}

// The number keeps the width of the start text and wraps within it: one digit runs 8, 9, 0, 1, and
// two digits going down run 02, 01, 00, 99. The name holds six characters and the number has
// precedence, so "ABCDE" with two digits becomes "ABCD00" and with six digits vanishes. For a step
// of 999999 the sum 1999998 keeps its last six digits, 999998.
TEST_F(BatchApply, NameSeries) {
    Only({kItemName});
    const struct {
        const char* prefix;
        bool numeric;
        const char* start;
        const char* step;
        bool down;
        std::vector<const char*> names;  // channels 1 to 4
    } cases[] = {
        {"CH", true, "01", "1", false, {"CH01", "CH02", "CH03", "CH04"}},
        {"CH", true, "8", "1", false, {"CH8", "CH9", "CH0", "CH1"}},
        {"ABCDE", true, "00", "1", false, {"ABCD00", "ABCD01", "ABCD02", "ABCD03"}},
        {"ABCDE", true, "123456", "1", false, {"123456", "123457", "123458", "123459"}},
        {"", true, "999999", "1", false, {"999999", "000000", "000001", "000002"}},
        {"", true, "999999", "999999", false, {"999999", "999998", "999997", "999996"}},
        {"CH", true, "02", "1", true, {"CH02", "CH01", "CH00", "CH99"}},
        {"", true, "998", "1", false, {"998", "999", "000", "001"}},
        {"X", true, "01", "100", false, {"X01", "X11", "X21", "X31"}},  // the step cut to two digits
        {"AB1", false, "5", "5", false, {"AB1", "AB1", "AB1", "AB1"}},
        {"", false, "5", "5", false, {"", "", "", ""}},
    };
    Range("0", "3");
    for (const auto& c : cases) {
        panel.boxes[kBoxName] = c.prefix;
        panel.nameNumeric = c.numeric;
        panel.boxes[kBoxIdStart] = c.start;
        panel.boxes[kBoxIdStep] = c.step;
        panel.nameDown = c.down;
        ApplyBatch(panel);
        for (int16_t n = 1; n <= 4; ++n)
            EXPECT_EQ(Name(n), c.names[n - 1]) << c.prefix << c.start << " " << n;
    }
    // A fixed empty name is six blanks.
    EXPECT_EQ(Ch(1).CHName.Str(), "      ");
}

// Mode 1 needs a tone, mode 2 signalling, modes 3 and 4 both; a mode the channel does not allow is
// stored as 0. The tone is looked for on the decode side, or on the encode side while Reverse is
// set: encode type 2 gives 0 without it and 1 with it.
TEST_F(BatchApply, SquelchModeOnlyWhereAllowed) {
    Only({kItemSqlMode});
    Range("0", "0");
    const struct {
        int mode;
        int16_t deType, enType, reverse, optSig;
        int16_t stored;
    } cases[] = {
        {0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 1}, {1, 0, 2, 0, 0, 0}, {1, 0, 2, 1, 0, 1},
        {1, 2, 0, 1, 0, 0}, {2, 0, 0, 0, 3, 2}, {2, 1, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0},
        {3, 1, 0, 0, 1, 3}, {4, 2, 0, 0, 4, 4}, {4, 0, 0, 0, 4, 0},
    };
    for (const auto& c : cases) {
        FreData& r = UFreData[GetCHIndexByNum(1)];
        r.De_CTC_Type = c.deType;
        r.En_CTC_Type = c.enType;
        r.Reverse = c.reverse;
        r.OptSig = c.optSig;
        // A value no case expects, so a stored 0 proves that the refused mode was written and not
        // just skipped.
        r.SqlMode = 9;
        panel.sqlMode = c.mode;
        ApplyBatch(panel);
        EXPECT_EQ(Ch(1).SqlMode, c.stored) << c.mode << " " << c.deType << c.enType << c.reverse << c.optSig;
    }
}

// The item numbers do not give the running order. Judged while Reverse is still 0, the channel
// would count as having no tone and mode 1 would turn into 0.
TEST_F(BatchApply, ReverseComesBeforeTheSquelchMode) {
    // The reverse item (17) runs before the squelch mode (9): with reverse ticked the encode tone
    // type counts.
    Only({kItemSqlMode, kItemReverse});
    Range("0", "0");
    FreData& r = UFreData[GetCHIndexByNum(1)];
    r.De_CTC_Type = 0;
    r.En_CTC_Type = 1;
    // Set so that the test also sees talk-around being cleared when reverse is switched on.
    r.TalkAround = 1;
    panel.reverse = 1;
    panel.sqlMode = 1;
    ApplyBatch(panel);
    EXPECT_EQ(Ch(1).Reverse, 1);
    EXPECT_EQ(Ch(1).TalkAround, 0);
    EXPECT_EQ(Ch(1).SqlMode, 1);
}

// Reverse and talk-around exclude each other, as do the DTMF and 5Tone PTT IDs. A choice other
// than 0 clears the partner field; choosing 0 clears just its own, so DTMF 1 with 5Tone 2 becomes
// 0 and 2.
TEST_F(BatchApply, ExclusivePairs) {
    Range("0", "0");
    FreData& r = UFreData[GetCHIndexByNum(1)];
    const struct {
        int item;
        int16_t reverse, talkAround, dtmf, five;  // before
        int16_t choice;
        int16_t reverse2, talkAround2, dtmf2, five2;  // after
    } cases[] = {
        {kItemTalkAround, 1, 0, 0, 0, 1, 0, 1, 0, 0}, {kItemTalkAround, 1, 1, 0, 0, 0, 1, 0, 0, 0},
        {kItemReverse, 0, 1, 0, 0, 1, 1, 0, 0, 0},    {kItemReverse, 0, 1, 0, 0, 0, 0, 1, 0, 0},
        {kItemDTMFPttID, 0, 0, 0, 2, 3, 0, 0, 3, 0},  {kItemDTMFPttID, 0, 0, 1, 2, 0, 0, 0, 0, 2},
        {kItemTone5PttID, 0, 0, 2, 0, 1, 0, 0, 0, 1}, {kItemTone5PttID, 0, 0, 2, 3, 0, 0, 0, 2, 0},
    };
    for (const auto& c : cases) {
        Only({c.item});
        r.Reverse = c.reverse;
        r.TalkAround = c.talkAround;
        r.DTMFPttID = c.dtmf;
        r.Tone5PttID = c.five;
        // Both fields of a pair get the same choice, so the item flag alone decides which one is
        // applied.
        panel.reverse = panel.talkAround = c.choice;
        panel.dtmfPttID = panel.tone5PttID = c.choice;
        ApplyBatch(panel);
        EXPECT_EQ(std::tuple(r.Reverse, r.TalkAround, r.DTMFPttID, r.Tone5PttID),
                  std::tuple(c.reverse2, c.talkAround2, c.dtmf2, c.five2))
            << c.item << " " << c.choice;
    }
}

// List texts become stored numbers with different bases: "M12" is stored as 11 and the 2Tone
// decode entry "16" as 15, while the 2Tone, 5Tone and MSK entries keep their number. The entry
// numbers of all kinds are stored, whichever signalling type is chosen. The custom tone is kept in
// tenths of a hertz, so 88.5 becomes 885.
TEST_F(BatchApply, ListsAndSwitches) {
    Only({kItemStep, kItemSpacing, kItemPower, kItemSignal, kItemScramble, kItemBusyLock, kItemTxForbid,
          kItemCompander, kItemScanSkip, kItemCustomTone, kItemSqlLevel});
    Range("0", "0");
    panel.step = 8;
    panel.spacing = 2;  // "12.5KHz"
    panel.power = 1;
    panel.signalType = "5Tone";
    panel.dtmfEntry = "M12";
    panel.tone2Entry = "31";
    panel.tone5Entry = "99";
    panel.mskEntry = "4";
    panel.tone2Decode = "16";
    panel.scramble = 1;
    panel.busyLock = 2;
    panel.txForbid = 1;
    panel.compander = 1;
    panel.scanSkip = 1;
    panel.customTone = "88.5";
    panel.sqlLevel = 9;
    ApplyBatch(panel);
    const FreData& r = Ch(1);
    EXPECT_EQ(std::tuple(r.Step, r.WN, r.Power, r.Scramble, r.BusyLock, r.SqlLevel),
              std::tuple(8, 2, 1, 1, 2, 9));
    EXPECT_EQ(std::tuple(r.OptSig, r.DTMFNo, r.Tone2No, r.Tone5No, r.MSKNo, r.Tone2DecNo),
              std::tuple(3, 11, 31, 99, 4, 15));
    EXPECT_EQ(std::tuple(r.TxForbid, r.Compander, r.ScanSkip), std::tuple(1, 1, 1));
    EXPECT_EQ(r.CustomCTCSS, 885);

    // Lists without entries give entry 0; "20KHz" stores 1; a tone outside the range is the
    // default and the box shows it.
    panel.spacing = 1;
    panel.signalType = "None";
    panel.dtmfEntry = panel.tone2Entry = panel.tone5Entry = panel.mskEntry = panel.tone2Decode = "";
    panel.customTone = "300";
    ApplyBatch(panel);
    EXPECT_EQ(std::tuple(r.WN, r.OptSig, r.DTMFNo, r.Tone2No, r.Tone5No, r.MSKNo, r.Tone2DecNo),
              std::tuple(1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(r.CustomCTCSS, 1511);
    EXPECT_EQ(panel.customTone, "151.1");
}

// ApplyBatch writes the tidied text back to the panel for items that are on. The ID start is put
// right before its step: the empty start becomes "0", and its single digit then cuts the step
// "123" to "1".
TEST_F(BatchApply, BoxesAreLeftInTheirNormalForm) {
    Only({kItemRxFre, kItemName});
    panel.boxes[kBoxRxStart] = "145.0012";
    panel.boxes[kBoxRxStep] = "7";
    panel.boxes[kBoxOffset] = "0.0012";  // its item is off: left as typed
    panel.nameNumeric = true;
    panel.boxes[kBoxIdStart] = "";
    panel.boxes[kBoxIdStep] = "123";
    Range("0", "0");
    ApplyBatch(panel);
    EXPECT_EQ(panel.boxes[kBoxRxStart], "145.00000");
    EXPECT_EQ(panel.boxes[kBoxRxStep], "5");
    EXPECT_EQ(panel.boxes[kBoxOffset], "0.0012");
    EXPECT_EQ(panel.boxes[kBoxIdStart], "0");
    EXPECT_EQ(panel.boxes[kBoxIdStep], "1");
}

// Every item is on and the range is all channels, which also leaves nothing outside it to clear.
// The count of 206 is 200 memory channels plus the six special ones.
TEST_F(BatchApply, SpecialChannelsAreNeverTouched) {
    BatchFun.fill(1);
    ChannelTable before = UFreData;
    panel.clearOutside = true;
    panel.txMode = kTxOffset;
    panel.boxes[kBoxOffset] = "5";
    panel.nameNumeric = true;
    ApplyBatch(panel);
    EXPECT_EQ(CurData.CHCount, 206);  // every memory channel created, none deleted
    // The old table can be read with the new index because new rows are appended and the special
    // ones do not move.
    for (int16_t n = 201; n <= 206; ++n) EXPECT_EQ(Ch(n), before[GetCHIndexByNum(n)]) << n;
}

// Both globals are compared whole, so a change to any field or list that their comparison covers
// would show, not just one to a channel in the range.
TEST_F(BatchApply, NoItemChangesNothing) {
    const ChannelTable before = UFreData;
    const AllData data = CurData;
    ApplyBatch(panel);
    EXPECT_EQ(UFreData, before);
    EXPECT_EQ(CurData, data);
}

// Display numbers 1 and 2 keep channels 2 and 3; the other memory channels go and the special ones
// stay. A deleted channel leaves its bank as well. Banks count from 0 inside and from 1 in the
// text, so bank 0 reads "1".
TEST_F(BatchApply, ClearingOutsideTheRange) {
    for (int16_t n = 1; n <= 5; ++n) AddToBank(n, 0);
    panel.clearOutside = true;
    Range("1", "2");
    ApplyBatch(panel);
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 3, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(GetBankString(1), "");
    EXPECT_EQ(GetBankString(2), "1");
    EXPECT_TRUE(boxes.empty());

    // All channels as the range: nothing to clear.
    panel.allChannels = true;
    ApplyBatch(panel);
    // Still two memory and six special channels: the numbers now missing are not created either,
    // as the receive item is off.
    EXPECT_EQ(CurData.CHCount, 8);
}

// The range holds channel 1 alone. Where it exists, everything else can go without a message;
// where it does not, the last memory row is refused and one message appears. Special channels do
// not count as memory channels, so row 201 does not make channel 5 deletable.
TEST_F(BatchApply, ClearingPassesOverTheLastMemoryChannel) {
    const struct {
        std::vector<int16_t> memory;
        std::vector<int> left;
    } cases[] = {
        {{5}, {5}},     // refused: the walk moves on
        {{5, 6}, {6}},  // 5 goes, then 6 is the last
        {{1, 5, 6}, {1}},
        {{5, 5}, {5, 5}},  // a damaged table: the refusal is still shown once
    };
    for (const auto& c : cases) {
        // Emptying the count is enough to start a fresh table, since Put fills the rows again from
        // the front.
        CurData.CHCount = 0;
        for (int16_t n : c.memory) Put(n);
        Put(201);
        boxes.clear();
        panel.clearOutside = true;
        Range("0", "0");
        ApplyBatch(panel);
        std::vector<int> left = Numbers();
        // Takes off the special channel 201, which was put in last.
        left.pop_back();
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(BoxesSaying("Must retain the one channels!"), c.left == std::vector<int>{1} ? 0 : 1);
    }
}

// The settings hold channel numbers counted from 0. They are checked again only when a run has
// deleted something: 150 outlives the first run and becomes 202 in the second, though that
// deletion had nothing to do with it. Settings whose channel still exists, such as 0, are kept.
TEST_F(BatchApply, WorkChannelsAreRevalidatedAfterDeletions) {
    CurData.SetData.Option.MemoryCH1 = 4;    // channel 5
    CurData.SetData.Scan.PriorityCH1 = 3;    // channel 4
    CurData.SetData.Alert.AlertCH = 0;       // channel 1
    CurData.SetData.Option.MemoryCH2 = 150;  // no such channel: left alone while nothing is deleted

    ApplyBatch(panel);
    EXPECT_EQ(CurData.SetData.Option.MemoryCH2, 150);

    panel.clearOutside = true;
    Range("0", "2");
    ApplyBatch(panel);
    EXPECT_EQ(CurData.SetData.Option.MemoryCH1, 202);  // the last candidate: PL2, channel 203
    EXPECT_EQ(CurData.SetData.Scan.PriorityCH1, 202);
    EXPECT_EQ(CurData.SetData.Alert.AlertCH, 0);
    EXPECT_EQ(CurData.SetData.Option.MemoryCH2, 202);
}

}  // namespace
}  // namespace channeltest
