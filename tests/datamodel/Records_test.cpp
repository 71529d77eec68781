// Packed layouts of the records: sizes, field offsets, byte orders, round trips and damaged input.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/ModDataDefine.h"

namespace {

// The offset of the first byte that changes in the packed record when set() is applied to a
// cleared record; -1 when nothing changes.
template <class T>
int ChangedOffset(const std::function<void(T&)>& set) {
    // Both the record before the change and the one after it start cleared, so the first differing
    // byte belongs to the field that set() touched.
    T r{};
    const QByteArray before = PackRecord(r);
    set(r);
    const QByteArray after = PackRecord(r);
    // The two packed forms have the same length, since a record's packed size is fixed; one index
    // therefore serves both.
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) return i;
    // No offset is ever negative, so a setter that reaches no packed byte fails its case instead
    // of passing by accident.
    return -1;
}

// The offset is worked out only when actual is called, so building the table packs nothing.
struct OffsetCase {
    std::string field;
    int expected;
    std::function<int()> actual;
};

template <class T>
OffsetCase At(std::string field, int expected, std::function<void(T&)> set) {
    // Wrapping the typed setter in a function without parameters hides the record type. Cases for
    // FreData and AllData can then share one vector.
    return {std::move(field), expected, [set] { return ChangedOffset<T>(set); }};
}

// Setters that make the first packed byte of a field differ from a cleared record.
void Mark(int16_t& v) { v = 0x0101; }
// Both bytes are non-zero, so the first one changes in either byte order. A plain 1 stored high
// byte first would change only the second byte and give an offset one too high.
void Mark(uint16_t& v) { v = 0x0101; }
void Mark(uint8_t& v) { v = 1; }
// All eight bytes become 1, for the same reason as with the integers: the first byte differs
// whichever end is stored first.
void Mark(double& v) { v = std::bit_cast<double>(uint64_t{0x0101010101010101}); }
template <std::size_t N>
void Mark(FixedText<N>& t) {
    // A cleared text holds NULs, so any visible letter differs from it.
    t.bytes[0] = 'X';
}

// The member name is used twice: as text for the failure message and as the member the setter
// marks.
#define FRE(f, off) At<FreData>(#f, off, [](FreData& r) { Mark(r.f); })
// The same macro for paths inside AllData. BankData(1, 1) passes as one argument because its comma
// stands within parentheses.
#define ALL(f, off) At<AllData>(#f, off, [](AllData& r) { Mark(r.f); })

}  // namespace

TEST(RecordLayout, PackedSizes) {
    struct Size {
        const char* record;
        std::size_t size;
        std::size_t expected;
        qsizetype packedLength;
    };
    // Each size is checked twice, as the constant PackedSize and as the length PackRecord really
    // produces, since one could be changed without the other. The sizes also add up: SetData is
    // 527 + 984 + 5641 + 106 + 14 + 12 = 7284, with no padding between its parts.
    const std::vector<Size> sizes = {
        {"FreData", PackedSize<FreData>, 113, PackRecord(FreData{}).size()},
        {"AllData", PackedSize<AllData>, 12894, PackRecord(AllData{}).size()},
        {"SetData", PackedSize<SetData>, 7284, PackRecord(SetData{}).size()},
        {"DTMFCode", PackedSize<DTMFCode>, 26, PackRecord(DTMFCode{}).size()},
        {"DTMFRemoteCode", PackedSize<DTMFRemoteCode>, 16, PackRecord(DTMFRemoteCode{}).size()},
        {"DTMFData", PackedSize<DTMFData>, 527, PackRecord(DTMFData{}).size()},
        {"Tone2Code", PackedSize<Tone2Code>, 17, PackRecord(Tone2Code{}).size()},
        {"Tone2Decode", PackedSize<Tone2Decode>, 26, PackRecord(Tone2Decode{}).size()},
        {"Tone2Data", PackedSize<Tone2Data>, 984, PackRecord(Tone2Data{}).size()},
        {"Tone5InfoCode", PackedSize<Tone5InfoCode>, 22, PackRecord(Tone5InfoCode{}).size()},
        {"Tone5Code", PackedSize<Tone5Code>, 53, PackRecord(Tone5Code{}).size()},
        {"Tone5Data", PackedSize<Tone5Data>, 5641, PackRecord(Tone5Data{}).size()},
        {"MSKHead", PackedSize<MSKHead>, 30, PackRecord(MSKHead{}).size()},
        {"MSKEntry", PackedSize<MSKEntry>, 40, PackRecord(MSKEntry{}).size()},
        {"MSKData", PackedSize<MSKData>, 1310, PackRecord(MSKData{}).size()},
        {"OptionData", PackedSize<OptionData>, 106, PackRecord(OptionData{}).size()},
        {"ScanData", PackedSize<ScanData>, 14, PackRecord(ScanData{}).size()},
        {"AlertData", PackedSize<AlertData>, 12, PackRecord(AlertData{}).size()},
        {"BookData", PackedSize<BookData>, 13, PackRecord(BookData{}).size()},
        {"RadioCH", PackedSize<RadioCH>, 12, PackRecord(RadioCH{}).size()},
    };
    for (const Size& s : sizes) {
        EXPECT_EQ(s.size, s.expected) << s.record;
        EXPECT_EQ(static_cast<std::size_t>(s.packedLength), s.expected) << s.record;
    }
}

TEST(RecordLayout, FieldOffsets) {
    // The bases follow from the sizes. SetData starts at 2, after the band code, so two-tone
    // begins at 2 + 527 = 529, five-tone at 529 + 984 = 1513 and the options at 1513 + 5641 =
    // 7154. List entries add index times entry size: RadioList[7].Fre is 7288 + 12 * 7 + 4 = 7376.
    // In the bank table the first index runs fastest, so (32, 1) lies 62 bytes in and (1, 2)
    // follows at 64. A field that grows or moves shifts every offset behind it.
    const std::vector<OffsetCase> cases = {
        // Channel record.
        FRE(CHNo, 0),
        FRE(UseFlag, 2),
        FRE(ScanSkip, 4),
        FRE(FreRx, 6),
        FRE(FreOffset, 15),
        FRE(CHName, 24),
        FRE(Step, 30),
        FRE(TxForbid, 32),
        FRE(Reverse, 34),
        FRE(WN, 36),
        FRE(En_CDCSS_Inv, 38),
        FRE(En_CDCSS_High, 40),
        FRE(Spare1, 42),
        FRE(OffsetDir, 44),
        FRE(Power, 46),
        FRE(TalkAround, 48),
        FRE(De_CDCSS_Inv, 50),
        FRE(De_CDCSS_High, 52),
        FRE(Compander, 54),
        FRE(En_CTC_Type, 56),
        FRE(De_CTC_Type, 58),
        FRE(Spare2, 60),
        FRE(En_CTCSS, 62),
        FRE(De_CTCSS, 64),
        FRE(En_CDCSS, 66),
        FRE(De_CDCSS, 68),
        FRE(OptSig, 70),
        FRE(Tone2No, 72),
        FRE(Tone5No, 74),
        FRE(Scramble, 76),
        FRE(DTMFPttID, 78),
        FRE(Tone5PttID, 80),
        FRE(SqlMode, 82),
        FRE(CustomCTCSS, 84),
        FRE(MSKNo, 86),
        FRE(Spare3, 88),
        FRE(Spare4, 90),
        FRE(PttID, 92),
        FRE(DTMFNo, 94),
        FRE(AddDisplay, 96),
        FRE(BusyLock, 98),
        FRE(Spare5, 100),
        FRE(PttIDDecode, 102),
        FRE(PttIDCode, 104),
        FRE(SqlLevel, 109),
        FRE(Tone2DecNo, 111),
        // Whole-data record, members and nested records.
        ALL(BandCode, 0),
        ALL(SetData.DTMF.CodeList[0].Code, 2),
        ALL(SetData.Tone2.FirstToneFre, 529),
        ALL(SetData.Tone5.Reserved, 1513),
        ALL(SetData.Option.DisplayMode, 7154),
        ALL(SetData.Scan.ScanMode, 7260),
        ALL(SetData.Alert.AlertMode, 7274),
        ALL(CHCount, 7286),
        ALL(RadioList[0].CHNo, 7288),
        ALL(RadioList[7].Fre, 7288 + 12 * 7 + 4),
        ALL(RadioList[100].CHNo, 8488),
        ALL(CommBook[0].Index, 8500),
        ALL(CommBook[127].Name, 8500 + 13 * 127 + 7),
        ALL(Tone5DecodeTime, 10164),
        ALL(RadioEnabled, 10165),
        ALL(AMDisplayMode, 10166),
        ALL(AMMemoryCH, 10167),
        ALL(SubVolume, 10168),
        ALL(RadioBand, 10169),
        ALL(AMList[0], 10170),
        ALL(AMList[100], 10170 + 800),
        ALL(PF1Function, 10978),
        ALL(AMEnabled, 10979),
        ALL(FMEnabled, 10980),
        ALL(SWEnabled, 10981),
        ALL(LWEnabled, 10982),
        ALL(MSKData.Head.SelfID, 10983),
        ALL(ModelCode, 12293),
        ALL(SWFre, 12300),
        ALL(LWFre, 12308),
        ALL(BankData(1, 1), 12316),
        ALL(BankData(32, 1), 12316 + 62),
        ALL(BankData(1, 2), 12316 + 64),
        ALL(BankData(5, 9), 12316 + 2 * (8 * 32 + 4)),
        ALL(ScanQuick, 12892),
        // DTMF.
        ALL(SetData.DTMF.CodeList[0].CodeLen, 2 + 24),
        ALL(SetData.DTMF.CodeList[15].Code, 2 + 390),
        ALL(SetData.DTMF.PttIdBegin.Code, 2 + 416),
        ALL(SetData.DTMF.PttIdEnd.Code, 2 + 442),
        ALL(SetData.DTMF.KillCode.Code, 2 + 468),
        ALL(SetData.DTMF.KillCode.CodeLen, 2 + 482),
        ALL(SetData.DTMF.StunCode.Code, 2 + 484),
        ALL(SetData.DTMF.Ani, 2 + 500),
        ALL(SetData.DTMF.SendTime, 2 + 502),
        ALL(SetData.DTMF.PttIdMode, 2 + 504),
        ALL(SetData.DTMF.SelfID, 2 + 506),
        ALL(SetData.DTMF.SeparatorCode, 2 + 509),
        ALL(SetData.DTMF.GroupCode, 2 + 511),
        ALL(SetData.DTMF.DecodeResponse, 2 + 513),
        ALL(SetData.DTMF.FirstDigitDelay, 2 + 515),
        ALL(SetData.DTMF.PreSendDelay, 2 + 517),
        ALL(SetData.DTMF.ResetTime, 2 + 519),
        ALL(SetData.DTMF.PostSendDelay, 2 + 521),
        ALL(SetData.DTMF.SuspendTime, 2 + 523),
        ALL(SetData.DTMF.SideTone, 2 + 525),
        // Two-tone.
        ALL(SetData.Tone2.SecondToneFre, 529 + 2),
        ALL(SetData.Tone2.EncodeSeq, 529 + 4),
        ALL(SetData.Tone2.FirstToneDiv, 529 + 5),
        ALL(SetData.Tone2.SecondToneDiv, 529 + 7),
        ALL(SetData.Tone2.ResetTime, 529 + 9),
        ALL(SetData.Tone2.DecodeResponse, 529 + 10),
        ALL(SetData.Tone2.SideTone, 529 + 11),
        ALL(SetData.Tone2.ToneFre[0], 529 + 12),
        ALL(SetData.Tone2.ToneFre[3], 529 + 18),
        ALL(SetData.Tone2.Time1, 529 + 20),
        ALL(SetData.Tone2.Time2, 529 + 21),
        ALL(SetData.Tone2.Time3, 529 + 22),
        ALL(SetData.Tone2.Time4, 529 + 23),
        ALL(SetData.Tone2.CodeList[0].EmptyFlag, 529 + 24),
        ALL(SetData.Tone2.CodeList[0].FirstToneDiv, 529 + 26),
        ALL(SetData.Tone2.CodeList[0].SecondToneDiv, 529 + 28),
        ALL(SetData.Tone2.CodeList[0].FirstToneFre, 529 + 30),
        ALL(SetData.Tone2.CodeList[0].SecondToneFre, 529 + 32),
        ALL(SetData.Tone2.CodeList[0].Name, 529 + 34),
        ALL(SetData.Tone2.CodeList[31].Name, 529 + 24 + 31 * 17 + 10),
        ALL(SetData.Tone2.DecodeList[0].Valid, 529 + 568),
        ALL(SetData.Tone2.DecodeList[0].SecondToneFre, 529 + 568 + 10),
        ALL(SetData.Tone2.DecodeList[0].DecodeResponse, 529 + 568 + 18),
        ALL(SetData.Tone2.DecodeList[15].Name, 529 + 568 + 15 * 26 + 20),
        // Five-tone.
        ALL(SetData.Tone5.DecodeResponse, 1513 + 1),
        ALL(SetData.Tone5.StandardIndex, 1513 + 2),
        ALL(SetData.Tone5.SelfIDLen, 1513 + 3),
        ALL(SetData.Tone5.TonePeriod, 1513 + 4),
        ALL(SetData.Tone5.SelfID, 1513 + 5),
        ALL(SetData.Tone5.ResetTime, 1513 + 11),
        ALL(SetData.Tone5.PreSendDelay, 1513 + 12),
        ALL(SetData.Tone5.PostSendDelay, 1513 + 13),
        ALL(SetData.Tone5.SuspendTime, 1513 + 14),
        ALL(SetData.Tone5.FirstDigitDelay, 1513 + 15),
        ALL(SetData.Tone5.PauseTime, 1513 + 17),
        ALL(SetData.Tone5.PauseCode, 1513 + 19),
        ALL(SetData.Tone5.FirstCodeDelayAfterPause, 1513 + 21),
        ALL(SetData.Tone5.SideTone, 1513 + 23),
        ALL(SetData.Tone5.AniSeparator, 1513 + 25),
        ALL(SetData.Tone5.InfoCodeList[0].DecodeFunction, 1513 + 27),
        ALL(SetData.Tone5.InfoCodeList[0].DecodeResponse, 1513 + 28),
        ALL(SetData.Tone5.InfoCodeList[0].CodeLen, 1513 + 29),
        ALL(SetData.Tone5.InfoCodeList[0].Code, 1513 + 30),
        ALL(SetData.Tone5.InfoCodeList[0].Name, 1513 + 42),
        ALL(SetData.Tone5.InfoCodeList[7].Name, 1513 + 196),
        ALL(SetData.Tone5.PttIdBegin.EmptyFlag, 1513 + 203),
        ALL(SetData.Tone5.PttIdEnd.EmptyFlag, 1513 + 256),
        ALL(SetData.Tone5.CodeList[0].EmptyFlag, 1513 + 309),
        ALL(SetData.Tone5.CodeList[0].Reserved, 1513 + 311),
        ALL(SetData.Tone5.CodeList[0].StandardIndex, 1513 + 312),
        ALL(SetData.Tone5.CodeList[0].CodeLen, 1513 + 313),
        ALL(SetData.Tone5.CodeList[0].TonePeriod, 1513 + 314),
        ALL(SetData.Tone5.CodeList[0].Code, 1513 + 315),
        ALL(SetData.Tone5.CodeList[0].Name, 1513 + 355),
        ALL(SetData.Tone5.CodeList[99].Name, 1513 + 309 + 99 * 53 + 46),
        ALL(SetData.Tone5.UserStandard[0], 1513 + 5609),
        ALL(SetData.Tone5.UserStandard[15], 1513 + 5639),
        // Options.
        ALL(SetData.Option.MemoryCH1, 7154 + 8),
        ALL(SetData.Option.ScanTime, 7154 + 14),
        ALL(SetData.Option.Tot, 7154 + 38),
        ALL(SetData.Option.BusyLockout, 7154 + 42),
        ALL(SetData.Option.KeyLock, 7154 + 60),
        ALL(SetData.Option.GroupSelect1, 7154 + 70),
        ALL(SetData.Option.GroupSelect2, 7154 + 72),
        ALL(SetData.Option.BankLink[0], 7154 + 74),
        ALL(SetData.Option.BankLink[9], 7154 + 92),
        ALL(SetData.Option.PowerOnText, 7154 + 94),
        // Scan and alarm, one byte each in field order.
        ALL(SetData.Scan.LookBackTimeA, 7260 + 3),
        ALL(SetData.Scan.WaitTime, 7260 + 9),
        ALL(SetData.Scan.PriorityCH2, 7260 + 13),
        ALL(SetData.Alert.AlertCH, 7274 + 7),
        ALL(SetData.Alert.PreAlertTime, 7274 + 10),
        ALL(SetData.Alert.LoneWorkTime, 7274 + 11),
        // Book and broadcast entries.
        ALL(CommBook[0].CallID, 8500 + 2),
        ALL(CommBook[0].Name, 8500 + 7),
        ALL(RadioList[0].UseFlag, 7288 + 2),
        // MSK.
        ALL(MSKData.Head.GroupID, 10983 + 4),
        ALL(MSKData.Head.PreSendDelay, 10983 + 8),
        ALL(MSKData.Head.SideTone, 10983 + 10),
        ALL(MSKData.Head.PttIdMode, 10983 + 12),
        ALL(MSKData.Head.DecodeResponse, 10983 + 14),
        ALL(MSKData.Head.AutoResetTime, 10983 + 16),
        ALL(MSKData.Head.Reserved[0], 10983 + 18),
        ALL(MSKData.Head.Reserved[4], 10983 + 26),
        ALL(MSKData.Head.HopFre, 10983 + 28),
        ALL(MSKData.EntryList[0].Valid, 10983 + 30),
        ALL(MSKData.EntryList[0].CallType, 10983 + 32),
        ALL(MSKData.EntryList[0].IndividualID, 10983 + 34),
        ALL(MSKData.EntryList[0].GroupID, 10983 + 38),
        ALL(MSKData.EntryList[0].Reserved, 10983 + 42),
        ALL(MSKData.EntryList[0].InfoCode, 10983 + 44),
        ALL(MSKData.EntryList[0].Name, 10983 + 62),
        ALL(MSKData.EntryList[31].Name, 10983 + 30 + 31 * 40 + 32),
    };
    // The field's path is printed on failure. When one record changes size, many later fields fail
    // together, and the first one listed is the place to look.
    for (const OffsetCase& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.field;
}

TEST(RecordLayout, ByteOrders) {
    Tone2Data t;
    // The same value, 3217, is stored here and in ToneFre below in opposite byte orders, so the
    // two expected texts begin with 0c 91 and 91 0c.
    t.FirstToneFre = 3217;  // 0x0C91, high byte first
    t.SecondToneFre = 9281;
    t.FirstToneDiv = 14920;
    t.SecondToneDiv = 5172;
    t.ToneFre = {3217, 9281, 6265, 20438};  // low byte first
    t.CodeList[0].FirstToneDiv = 0x1234;    // high byte first
    t.CodeList[0].SecondToneFre = 0xABCD;
    t.DecodeList[0].FirstToneFre = 321.7;
    // A negative value checks the sign as well as the order: -2 is FFFE in 16 bits and is stored
    // as fe ff.
    t.DecodeList[0].Valid = -2;
    const QByteArray b = PackRecord(t);
    EXPECT_EQ(b.mid(0, 4).toHex(' '), "0c 91 24 41");
    // Reading starts at 5 rather than 4 because the one-byte EncodeSeq lies between the tones and
    // the dividers. 14920 is 0x3A48 and 5172 is 0x1434.
    EXPECT_EQ(b.mid(5, 4).toHex(' '), "3a 48 14 34");
    EXPECT_EQ(b.mid(12, 8).toHex(' '), "91 0c 41 24 79 18 d6 4f");
    // The call entries begin at 24, and each opens with a two-byte EmptyFlag, hence the extra 2.
    EXPECT_EQ(b.mid(24 + 2, 2).toHex(' '), "12 34");
    // The flag, the two dividers and the first tone take 8 bytes ahead of this tone.
    EXPECT_EQ(b.mid(24 + 8, 2).toHex(' '), "ab cd");
    // The decode entries begin at 568, behind 24 bytes of header and 32 call entries of 17 bytes.
    EXPECT_EQ(b.mid(568, 2).toHex(' '), "fe ff");                    // integers little-endian
    EXPECT_EQ(b.mid(570, 8).toHex(' '), "33 33 33 33 33 1b 74 40");  // 321.7 as IEEE little-endian

    FreData f;
    f.CustomCTCSS = 1511;  // 0x05E7
    f.CHNo = -1;
    const QByteArray fb = PackFreData(f);
    EXPECT_EQ(fb.mid(84, 2).toHex(' '), "e7 05");
    // Both bytes of -1 are ff, so this line proves the sign is kept but says nothing about the
    // order; the check above does that.
    EXPECT_EQ(fb.mid(0, 2).toHex(' '), "ff ff");
}

// Every byte of every packed record belongs to exactly one field: any byte pattern unpacks and
// packs back unchanged, and the record read back from the packed form is the same record.
template <class T>
class RecordRoundTrip : public ::testing::Test {};
using AllRecords = ::testing::Types<FreData, AllData, SetData, DTMFCode, DTMFRemoteCode, DTMFData, Tone2Code,
                                    Tone2Decode, Tone2Data, Tone5InfoCode, Tone5Code, Tone5Data, MSKHead,
                                    MSKEntry, MSKData, OptionData, ScanData, AlertData, BookData, RadioCH>;
// The suite runs once per listed type, so a new record is covered by adding it to the list. These
// are the same records whose sizes are checked above.
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

TYPED_TEST(RecordRoundTrip, AnyBytesSurviveUnpackAndPack) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3; ++round) {
        // The buffer has exactly the packed size. A shorter one would make UnpackRecord report
        // failure.
        QByteArray bytes(static_cast<qsizetype>(PackedSize<TypeParam>), '\0');
        for (auto& c : bytes) c = static_cast<char>(rng());
        // Only AllData has a channel count at 7286, and most records are far too short for that
        // index. The check at compile time keeps the writes out of the other types.
        if constexpr (std::is_same_v<TypeParam, AllData>) {  // a count the loader accepts
            // Low byte first, 17 and 0 make a count of 17. A random count outside 0 to 206 would
            // be moved into range on reading, and the bytes would no longer match.
            bytes[7286] = 17;
            bytes[7287] = 0;
        }
        TypeParam r;
        ASSERT_TRUE(UnpackRecord(r, bytes));
        const QByteArray again = PackRecord(r);
        // Bytes are compared instead of records because random bytes can form a NaN in a double
        // field, and a NaN is not equal to itself.
        EXPECT_EQ(again, bytes);
        TypeParam r2;
        ASSERT_TRUE(UnpackRecord(r2, again));
        EXPECT_EQ(PackRecord(r2), bytes);
    }
}

TEST(RecordRoundTrip, EditedRecordsComeBackEqual) {
    // These calls fill the global CurData with its starting values. The edits below go to a copy,
    // so the global keeps them.
    InitAllSetData();
    InitRadioListData();
    AllData d = CurData;
    d.BandCode = 5;
    // 206 is the highest count accepted on reading, so it has to come back unchanged.
    d.CHCount = 206;
    d.SetData.DTMF.CodeList[3] = {FixedText<24>("12E4F"), 5};
    d.SetData.Tone2.DecodeList[2].FirstToneFre = 1234.5;
    d.SetData.Tone2.DecodeList[2].SecondToneFre = 3116.0;
    // The largest unsigned 16-bit value; if the field were read as signed it would come back as
    // -1.
    d.SetData.Tone2.ToneFre[3] = 65535;
    d.SetData.Tone5.CodeList[42].Code = "0123456789ABCDEF";
    // The lowest signed 16-bit value, placed in the last element so that the end of the array is
    // covered as well.
    d.SetData.Tone5.UserStandard[15] = -32768;
    d.SetData.Option.PowerOnText = "HELLO";
    // 255 fills the single byte of this field and must not turn negative on the way back.
    d.SetData.Scan.PriorityCH2 = 255;
    d.SetData.Alert.LoneWorkTime = 200;
    d.RadioList[50] = {51, 1, FixedText<8>("00880000")};
    d.CommBook[9].CallID = "12345";
    d.AMList[3] = "123.45";
    d.MSKData.EntryList[31].Name = TextWithNul<8>("TEAM");
    d.ModelCode = "OrviUSD";
    // The last cell of the bank table, directly before ScanQuick in the packed form. A mistake in
    // the table's size would disturb one of the two.
    d.BankData(32, 9) = 200;
    d.ScanQuick = 1;
    AllData back;
    ASSERT_TRUE(UnpackAllData(back, PackAllData(d)));
    // Comparing whole records also catches a field that was never edited but came back changed.
    EXPECT_TRUE(back == d);

    FreData f = NewFreDataRecord(206);
    f.FreRx = "043912500";
    f.CHName = TextWithNul<6>("AB");
    f.Tone2DecNo = 15;
    f.En_CDCSS_High = 1;
    FreData fback;
    ASSERT_TRUE(UnpackFreData(fback, PackFreData(f)));
    EXPECT_TRUE(fback == f);
}

TEST(RecordDamagedInput, ShortInputReadsZerosAndSaysSo) {
    FreData f = NewFreDataRecord(5);
    QByteArray b = PackFreData(f);
    // The name occupies bytes 24 to 29, so the cut falls exactly between two fields and every
    // field before it is complete.
    b.truncate(30);  // up to and including the name
    // The target starts as a different channel on purpose. Anything left over from number 9 would
    // show, so the checks below prove that missing fields are cleared rather than skipped.
    FreData back = NewFreDataRecord(9);
    EXPECT_FALSE(UnpackFreData(back, b));
    EXPECT_EQ(back.CHNo, 5);
    EXPECT_EQ(back.FreRx, f.FreRx);
    // This field sits at offset 84, well past the 30 bytes that remain.
    EXPECT_EQ(back.CustomCTCSS, 0);
    // A text beyond the end of the input reads as NULs, not as blanks.
    EXPECT_EQ(back.PttIDCode, NulText<5>());

    AllData d;
    // Empty input is the extreme case: the call returns false, and the record equals a cleared
    // one.
    EXPECT_FALSE(UnpackAllData(d, QByteArray()));
    EXPECT_TRUE(d == AllData{});

    // Bytes beyond the packed size are ignored. 113 + 50 bytes still unpack with success and give
    // the same channel.
    QByteArray longer = PackFreData(f) + QByteArray(50, 'x');
    EXPECT_TRUE(UnpackFreData(back, longer));
    EXPECT_TRUE(back == f);
}

TEST(RecordDamagedInput, ChannelCountIsKeptWithinTheTable) {
    struct Case {
        int16_t stored;
        int16_t read;
    };
    // The values lie on and around both limits: anything below 0 is read as 0 and anything above
    // 206 as 206, so the count can serve as a loop limit over the table.
    for (const Case c :
         {Case{-5, 0}, Case{0, 0}, Case{8, 8}, Case{206, 206}, Case{207, 206}, Case{32767, 206}}) {
        AllData d;
        d.CHCount = c.stored;
        QByteArray b = PackAllData(d);
        // Packing writes the count as it is, even -5 as fb ff; only reading corrects it. The casts
        // to an unsigned byte are needed because char may be signed, and a byte such as fb would
        // otherwise spread its sign over the upper bits.
        EXPECT_EQ(static_cast<uint8_t>(b[7286]) | (static_cast<uint8_t>(b[7287]) << 8),
                  static_cast<uint16_t>(c.stored));
        AllData back;
        UnpackAllData(back, b);
        EXPECT_EQ(back.CHCount, c.read) << c.stored;
    }
}

TEST(RecordDamagedInput, BankTableRefusesIndexesOutsideItsBanks) {
    BankTable t;
    // Indexes start at 1. (32, 9) is the last cell, at (9 - 1) * 32 + (32 - 1) = 287.
    t(32, 9) = 7;
    EXPECT_EQ(t.cells.back(), 7);
    // Each index is tried just below and just above its range. The checks have to be made
    // separately, because (33, 1) would otherwise land on the cell of (1, 2) without leaving the
    // table.
    EXPECT_THROW(t(0, 1), std::out_of_range);
    EXPECT_THROW(t(33, 1), std::out_of_range);
    EXPECT_THROW(t(1, 10), std::out_of_range);
    EXPECT_THROW(t(1, 0), std::out_of_range);
    // Of 288 cells only the one set above is non-zero, so the refused calls wrote nowhere.
    EXPECT_EQ(std::count(t.cells.begin(), t.cells.end(), 0), 287);
}

TEST(RecordTexts, ClearedRecordsHoldNulTextsAndTextWithNulPads) {
    // A cleared text is NULs throughout, whereas TextWithNul puts one NUL after the text and fills
    // up with blanks. The two forms differ byte for byte even when both are empty.
    EXPECT_EQ(FreData{}.CHName.Str(), std::string(6, '\0'));
    EXPECT_EQ(TextWithNul<6>().Str(), std::string("\0     ", 6));
    // Three digits, one NUL and four blanks make the width of 8. The length is given because the
    // literal would otherwise end at its NUL.
    EXPECT_EQ(TextWithNul<8>("122").Str(), std::string("122\0    ", 8));
    EXPECT_EQ(TextWithNul<3>("ABCD").Str(), "ABC");
    // A text that fills the width exactly gets no NUL, so readers of such a field must not count
    // on finding one.
    EXPECT_EQ(TextWithNul<3>("ABC").Str(), "ABC");
}
