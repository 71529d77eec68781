// The batch editor's arithmetic and parsers: the tone list, the entry parsers, frequency and
// step snapping, the value boxes' rules and the enabling of the value panel's controls.

#include <gtest/gtest.h>

#include <cmath>

#include "BatchFixture.h"
#include "channels/ModBatch.h"
#include "channels/ModCHBatch.h"
#include "datamodel/BandPlans.h"

namespace channeltest {
namespace {

using BatchInput = BatchTest;

// The list has no tone at 0, the standard tones at 1 to 51, the custom tone at 52, then 512 normal
// codes from 53 and 512 inverted ones from 565. Codes are written in octal: position 72 is 72 - 53
// = 19, octal 023. A position outside the list gives an empty text.
TEST_F(BatchInput, ToneListEntriesAndPositions) {
    const QStringList& list = BatchToneList();
    ASSERT_EQ(list.size(), kToneListSize);
    const struct {
        int p;
        const char* text;
    } cases[] = {
        {0, "None"},   {1, "62.5"},    {14, "100.0"},  {51, "254.1"},  {52, "Custom"},  {53, "D000N"},
        {72, "D023N"}, {564, "D777N"}, {565, "D000I"}, {584, "D023I"}, {1076, "D777I"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list[c.p], c.text) << c.p;
        EXPECT_EQ(BatchToneText(c.p), c.text) << c.p;
    }
    EXPECT_EQ(BatchToneText(-1), "");
    EXPECT_EQ(BatchToneText(kToneListSize), "");

    // The list is kept between calls; only its two language entries follow a language switch.
    const QStringList before = list;
    // The fixture's second language file has other words for the two language entries, so a stale
    // text would be noticed.
    UseLanguage(2);
    const QStringList& chinese = BatchToneList();
    // The same object has to come back, since callers may hold the reference across a language
    // switch. This is also why the comparison below needs its own copy.
    EXPECT_EQ(&chinese, &list);
    EXPECT_EQ(chinese[kToneNone], "Off");
    EXPECT_EQ(chinese[kToneCustom], "Own");
    for (int p = 0; p < kToneListSize; ++p)
        if (p != kToneNone && p != kToneCustom) {
            ASSERT_EQ(chinese[p], before[p]) << p;
        }
}

// Walks the whole list and turns text and position back into the four fields. The start values 9,
// 99, 999 and 7 show which ones were written: no tone sets just the type, a CTCSS entry adds its
// index p - 1, and a DCS entry adds code and inversion. Position 565 thus gives code 0 with
// inversion 1.
TEST_F(BatchInput, EveryToneEntryParsesBackToItsFields) {
    for (int p = 0; p < kToneListSize; ++p) {
        int16_t type = 9, ctcss = 99, dcs = 999, inv = 7;
        GetCTCDataByText(BatchToneText(p), p, type, ctcss, dcs, inv);
        if (p == kToneNone) {
            EXPECT_EQ(std::tuple(type, ctcss, dcs, inv), std::tuple(0, 99, 999, 7)) << p;
        } else if (p <= kToneCustom) {
            EXPECT_EQ(std::tuple(type, ctcss, dcs, inv), std::tuple(1, p - 1, 999, 7)) << p;
        } else {
            const bool inverted = p >= kToneDCSInvertedFirst;
            const int code = p - (inverted ? kToneDCSInvertedFirst : kToneDCSFirst);
            EXPECT_EQ(std::tuple(type, ctcss, dcs, inv), std::tuple(2, 99, code, inverted ? 1 : 0)) << p;
        }
    }
}

// A text that is no exact entry gives type 0 and leaves the other three fields alone, even if the
// position is that of a real tone. The length, both letters with their case and the octal digits
// all have to fit. Position 0 wins over a valid text.
TEST_F(BatchInput, ToneTextsThatAreNoEntry) {
    const struct {
        QString text;
        int p;
        int type, ctcss, dcs, inv;
    } cases[] = {
        // Only the fields of the case are written; the sentinels 99, 999 and 7 show the others.
        {"100.0", 14, 1, 13, 999, 7},
        {QString::fromLatin1("Custom\0  ", 9), 52, 1, 51, 999, 7},  // cut at its NUL
        {"D023X", 72, 0, 99, 999, 7},
        {"X023N", 72, 0, 99, 999, 7},
        {"D23N", 72, 0, 99, 999, 7},
        {"D023NN", 72, 0, 99, 999, 7},
        {"DABCN", 72, 0, 99, 999, 7},
        {"D089N", 72, 0, 99, 999, 7},  // not octal
        {"d023n", 72, 0, 99, 999, 7},
        {"", 52, 0, 99, 999, 7},
        {"D023N", 0, 0, 99, 999, 7},  // position 0 is always no tone
    };
    for (const auto& c : cases) {
        int16_t type = 9, ctcss = 99, dcs = 999, inv = 7;
        GetCTCDataByText(c.text, c.p, type, ctcss, dcs, inv);
        EXPECT_EQ(std::tuple(type, ctcss, dcs, inv), std::tuple(c.type, c.ctcss, c.dcs, c.inv))
            << c.text.toStdString();
    }
}

// The given characters are taken out wherever they stand and the rest is read as a number. Halves
// go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. If nothing readable is left, or the
// number does not fit 16 bits as with 99999, the default is returned.
TEST_F(BatchInput, NumberOfAListText) {
    const struct {
        const char* text;
        int16_t def;
        const char* chars;
        int16_t expected;
    } cases[] = {
        {"M12", 1, "M", 12}, {"", 1, "M", 1},     {"M", 1, "M", 1},    {"5", 0, "", 5},  {"M2.5", 0, "M", 2},
        {"M3.5", 0, "M", 4}, {"99999", 7, "", 7}, {"MM1M", 0, "M", 1}, {"AB", 3, "", 3}, {"A1B", 3, "AB", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetNumByText(c.text, c.def, c.chars), c.expected) << c.text;
}

// Frequencies are snapped relative to the low edge of their band, in steps of 2.5 kHz, while
// multiples of 6.25 kHz are kept. An offset of 1.23456 MHz holds 493 whole steps of 2.5 kHz and
// lands on 1.2325; 0.01875 is 3 times 6.25 kHz and stays.
TEST_F(BatchInput, StartFrequencyOnTheRasterOfEachBandPlan) {
    // Offsets from a band's low edge in MHz, and where the frequency lands.
    const struct {
        double offset;
        double expected;
    } cases[] = {
        {0, 0},       {0.0012, 0},       {0.00625, 0.00625}, {0.0075, 0.0075},
        {0.01, 0.01}, {0.0124, 0.01},    {0.0125, 0.0125},   {0.01875, 0.01875},
        {0.02, 0.02}, {1.23456, 1.2325}, {-0.0012, 0.0},  // below the lower edge: moved up to it
    };
    // BandText and the limits set from it are globals, so the loop has to set both before it reads
    // the edges of a plan.
    for (const QString& plan : BandPlanTexts()) {
        BandText = plan;
        ASSERT_TRUE(SetFreRangeByBand()) << plan.toStdString();
        for (int band = 0; band < 2; ++band) {
            for (const auto& c : cases) {
                const double low = BandFreLow[band];
                const double got = StepDataFre(low + c.offset, 1);
                // Below a band the frequency counts from the UHF edge; the VHF edge is not near it.
                if (c.offset < 0 && band == 1) continue;
                EXPECT_NEAR(got, low + c.expected, 1e-9)
                    << plan.toStdString() << " band " << band << " +" << c.offset;
            }
            // The upper edge belongs to the band and lies on the raster, so it comes back
            // unchanged.
            EXPECT_NEAR(StepDataFre(BandFreHigh[band], 1), BandFreHigh[band], 1e-9);
        }
    }
    // Puts the limits back to the first plan after the loop has left them at the last one.
    BandText = BandPlanTexts()[0];
    SetFreRangeByBand();
}

// The odd low edge of 100.001 shows which band was used. From there 150 is 49.999 MHz away, which
// snaps to 49.9975 and gives 149.9985; counted from 100.0 it would stay 150. For 50.0012, in no
// band, the remainder from 100.0 is -1.3 kHz, and taking it off moves the frequency up to 50.0025.
TEST_F(BatchInput, StartFrequencyBandChoice) {
    // Where both bands hold the frequency the later one counts.
    BandFreLow = {100.0, 100.001};
    BandFreHigh = {200.0, 200.0};
    EXPECT_NEAR(StepDataFre(150.0, 1), 149.9985, 1e-9);
    // The receive flag picks the plan's limits, otherwise the working limits.
    BandFreLowCur = {100.0, 300.0};
    BandFreHighCur = {200.0, 400.0};
    // With flag 0 the working limits apply, where the band starts at 100.0. The plan limits would
    // give 149.9985 again.
    EXPECT_NEAR(StepDataFre(150.0, 0), 150.0, 1e-9);
    // In no band: counted from the UHF edge, the signed remainder taken off.
    EXPECT_NEAR(StepDataFre(50.0012, 1), 50.0025, 1e-9);
}

// The same text is read as MHz for the offset and as kHz for the step, so "0.0125" is a valid
// offset but a step of 0. A multiple of 6.25 kHz is kept and anything else goes down to a multiple
// of 2.5 kHz: 7 becomes 5, not 6.25. The limit is a signed 32-bit count of 10 Hz units, which
// 21474.83647 MHz just reaches and the next value passes; both then count differently, the second
// as 0.
TEST_F(BatchInput, OffsetAndStepSnapping) {
    const struct {
        const char* text;
        const char* offset;
        const char* step;
    } cases[] = {
        {"0.0125", "0.01250", "0"},
        {"0.001", "0.00000", "0"},
        {"5", "5.00000", "5"},
        {"", "0.00000", "0"},
        {"abc", "0.00000", "0"},
        {"0.00625", "0.00625", "0"},
        {"0.0075", "0.00750", "0"},
        {"12.5", "12.50000", "12.5"},
        {"6.25", "6.25000", "6.25"},
        {"7", "7.00000", "5"},
        {"15", "15.00000", "15"},
        {"0.3", "0.30000", "0"},
        {"3.125", "3.12500", "2.5"},
        {"18.75", "18.75000", "18.75"},
        {"1000", "1000.00000", "1000"},
        {"21474.83647", "21474.83500", "21472.5"},
        // Units beyond 32 bits count as no number.
        {"21474.83648", "0.00000", "21472.5"},
        {"99999999", "0.00000", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepDataFree(c.text), c.offset) << c.text;
        EXPECT_EQ(StepData(c.text), c.step) << c.text;
    }
}

// Frequencies are held inside a band, so 500 becomes 480 and 174.5 becomes 174, and a start that
// cannot be read becomes 400. An ID step is cut to the length of its start: "100" against "01"
// gives "10". The second ID needs at least three characters, so "12" falls back to "000".
TEST_F(BatchInput, ValueBoxNormalForms) {
    const struct {
        int box;
        const char* text;
        const char* expected;
        const char* idStart = "0";  // box 8, which box 9 may not outgrow
        const char* id2Start = "000";
    } cases[] = {
        {kBoxRxStart, "145.0012", "145.00000"},
        {kBoxRxStart, "145.00625", "145.00625"},
        {kBoxRxStart, "145.0075", "145.00750"},
        {kBoxRxStart, "500", "480.00000"},
        {kBoxRxStart, "", "400.00000"},
        {kBoxRxStart, "1.2.3", "400.00000"},
        {kBoxTxStart, "174.5", "174.00000"},
        {kBoxTxStart, "145.0012", "145.00000"},
        {kBoxRxStep, "7", "5"},
        {kBoxTxStep, "6.25", "6.25"},
        {kBoxOffset, "0.0125", "0.01250"},
        {kBoxOffset, "", "0.00000"},
        {kBoxDecodeInterval, "", "0"},
        {kBoxEncodeInterval, "12", "12"},
        {kBoxIdStart, "x", "0"},
        {kBoxIdStart, "007", "007"},
        {kBoxName, "AB", "AB"},
        {kBoxName, "", ""},
        {kBoxIdStep, "100", "10", "01"},
        {kBoxIdStep, "", "0", "01"},
        {kBoxIdStep, "5", "5", "123"},
        {kBoxId2Start, "", "000"},
        {kBoxId2Start, "12", "000"},
        {kBoxId2Start, "1234", "1234"},
        {kBoxId2Step, "12345", "123", "0", "000"},
    };
    for (const auto& c : cases) {
        BatchBoxes values;
        // The two start boxes are filled first and the box under test last, so a case about a
        // start box is not overwritten by its default.
        values[kBoxIdStart] = c.idStart;
        values[kBoxId2Start] = c.id2Start;
        values[c.box] = c.text;
        NormaliseBatchBox(values, c.box);
        EXPECT_EQ(values[c.box], c.expected) << c.box << " " << c.text;
    }
    EXPECT_TRUE(boxes.empty());  // the band checks warn of nothing
}

// The range box is rewritten to a whole number from 0 to 199, with fractions and leading zeros
// dropped and unreadable or negative input turned into 0. The step box is corrected only above
// 1000; anything else stays as typed, because half-finished input must be left alone until it is
// complete.
TEST_F(BatchInput, RangeAndStepBoxesWhileTyping) {
    const struct {
        const char* text;
        const char* range;
        const char* step;
    } cases[] = {
        {"250", "199", "250"},      {"", "0", ""},           {"07", "7", "07"},
        {"abc", "0", "abc"},        {"-3", "0", "-3"},       {"12.7", "12", "12.7"},
        {"199", "199", "199"},      {"1500", "199", "1000"}, {"1000", "199", "1000"},
        {"1000.01", "199", "1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeBoxText(c.text), c.range) << c.text;
        EXPECT_EQ(StepBoxWhileTyping(c.text), c.step) << c.text;
    }
}

// The lengths stand in box order, so a box added or moved has to be entered here at the same
// place. Frequency and step boxes take digits and the point, intervals digits alone, and the name
// ASCII letters and digits.
TEST_F(BatchInput, CharactersEachBoxTakes) {
    const int lengths[] = {9, 6, 8, 9, 6, 2, 2, 6, 6, 6, 10, 10};
    for (int box = 0; box < kBatchBoxCount; ++box)
        EXPECT_EQ(BatchBoxRule(box).maxLength, lengths[box]) << box;
    EXPECT_EQ(kRangeBoxRule.maxLength, 3);
    EXPECT_EQ(kCustomToneBoxRule.maxLength, 5);

    const struct {
        BoxChars chars;
        const char* taken;
        const char* refused;
    } cases[] = {
        {BatchBoxRule(kBoxRxStart).chars, "0123456789.", "a-+ e,"},
        {BatchBoxRule(kBoxDecodeInterval).chars, "0123456789", ".a- "},
        {BatchBoxRule(kBoxName).chars, "azAZ09", " -_.\\~"},
        {kRangeBoxRule.chars, "09", ".-"},
        {kCustomToneBoxRule.chars, "09.", "a,"},
    };
    for (const auto& c : cases) {
        for (const char* p = c.taken; *p; ++p) EXPECT_TRUE(BoxAcceptsChar(c.chars, QChar(*p))) << *p;
        for (const char* p = c.refused; *p; ++p) EXPECT_FALSE(BoxAcceptsChar(c.chars, QChar(*p))) << *p;
        // Control characters pass; the copy, paste and cut keys and anything above 127 do not.
        for (char16_t k : {8, 13, 127}) EXPECT_TRUE(BoxAcceptsChar(c.chars, QChar(k))) << int(k);
        for (char16_t k : {3, 22, 24, 128, 0xE9, 0x4E2D})
            EXPECT_FALSE(BoxAcceptsChar(c.chars, QChar(k))) << int(k);
    }
}

// The column number is a pair of bits: 1 for a tone, 2 for signalling. Mode 1 needs the first,
// mode 2 the second, and modes 3 and 4 both.
TEST_F(BatchInput, SquelchModesAllowed) {
    // mode: allowed with neither, a tone, signalling, both
    const bool table[5][4] = {
        {true, true, true, true},    {false, true, false, true},  {false, false, true, true},
        {false, false, false, true}, {false, false, false, true},
    };
    for (int mode = 0; mode < 5; ++mode)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(SqlModeAllowed(mode, k & 1, k & 2), table[mode][k]) << mode << k;
    // Numbers outside 0 to 4 are refused even with both bits set, so the mode is checked before
    // the conditions.
    EXPECT_FALSE(SqlModeAllowed(5, true, true));
    EXPECT_FALSE(SqlModeAllowed(-1, true, true));
}

// The encode controls depend on two options in turn: "same as decode" must be off for the random
// box to be usable, and random must then be off as well for the series. The offset box and the
// transmit series belong to different transmit modes, so they are not enabled together.
TEST_F(BatchInput, EnablingFollowsTheOptions) {
    BatchPanel p = OpeningBatchPanel();
    BatchEnabling e = GetBatchEnabling(p);
    EXPECT_FALSE(e.rangeBoxes);
    EXPECT_FALSE(e.offset);
    EXPECT_FALSE(e.txSeries);
    EXPECT_FALSE(e.nameId);
    EXPECT_TRUE(e.decodeSeries);
    EXPECT_FALSE(e.encodeRandom);  // same as decode is ticked
    EXPECT_FALSE(e.encodeSeries);
    EXPECT_FALSE(e.entryList.has_value());

    p.allChannels = false;
    p.txMode = kTxOffset;
    p.nameNumeric = true;
    p.decodeRandom = true;
    p.encodeSameAsDecode = false;
    e = GetBatchEnabling(p);
    EXPECT_TRUE(e.rangeBoxes);
    EXPECT_TRUE(e.offset);
    EXPECT_FALSE(e.txSeries);
    EXPECT_TRUE(e.nameId);
    EXPECT_FALSE(e.decodeSeries);
    EXPECT_TRUE(e.encodeRandom);
    EXPECT_TRUE(e.encodeSeries);

    p.txMode = kTxOwnSeries;
    // Random switches off the series but not its own box, which must stay usable to be unticked.
    p.encodeRandom = true;
    e = GetBatchEnabling(p);
    EXPECT_FALSE(e.offset);
    EXPECT_TRUE(e.txSeries);
    EXPECT_TRUE(e.encodeRandom);
    EXPECT_FALSE(e.encodeSeries);

    const struct {
        const char* type;
        std::optional<SignalList> list;
    } lists[] = {
        {"DTMF", SignalList::DTMFCode}, {"2Tone", SignalList::Tone2Code}, {"5Tone", SignalList::Tone5Code},
        {"MSK", SignalList::MSKEntry},  {"None", std::nullopt},           {"dtmf", std::nullopt},
    };
    // The type text is matched exactly, so "dtmf" in small letters has no entry list.
    for (const auto& c : lists) {
        p.signalType = c.type;
        EXPECT_EQ(GetBatchEnabling(p).entryList, c.list) << c.type;
    }
}

// The entry boxes open on the first filled entry of their list, or empty if there is none. DTMF
// and 2Tone decode entries are shown counted from 1, so index 3 reads "M4" and index 1 reads "2";
// 5Tone entries keep their index, so 9 reads "9".
TEST_F(BatchInput, OpeningValues) {
    CurData.SetData.DTMF.CodeList[3].CodeLen = 2;
    CurData.SetData.Tone2.DecodeList[1].Valid = 1;
    // Marks all entries of both lists as empty, so that the one cleared afterwards is the only
    // candidate in the 5Tone list.
    for (auto& e : CurData.SetData.Tone2.CodeList) e.EmptyFlag = 1;
    for (auto& e : CurData.SetData.Tone5.CodeList) e.EmptyFlag = 1;
    CurData.SetData.Tone5.CodeList[9].EmptyFlag = 0;
    const BatchPanel p = OpeningBatchPanel();
    // The values stand in box order. This local hides the fixture's list of message boxes, which
    // has the same name, for the rest of the test.
    const BatchBoxes boxes{"400.00000", "0", "0.00000", "400.00000", "0", "0", "0", "", "0", "0", "000", "0"};
    EXPECT_EQ(p.boxes, boxes);
    EXPECT_TRUE(p.allChannels);
    EXPECT_EQ(p.rangeFrom, "0");
    EXPECT_EQ(p.rangeTo, "199");
    EXPECT_TRUE(p.encodeSameAsDecode);
    EXPECT_EQ(p.sqlLevel, 3);
    EXPECT_EQ(p.signalType, "None");
    EXPECT_EQ(p.dtmfEntry, "M4");
    EXPECT_EQ(p.tone2Entry, "");
    EXPECT_EQ(p.tone5Entry, "9");
    EXPECT_EQ(p.mskEntry, "");
    EXPECT_EQ(p.tone2Decode, "2");
}

}  // namespace
}  // namespace channeltest
