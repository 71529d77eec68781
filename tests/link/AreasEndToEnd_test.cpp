// Every settings area through a real write into the simulated radio and a real read back: the
// radio's bytes after a write of the default data, a round trip of data with every list filled,
// the masters a write changes before its first frame, and the converter failures that keep a
// write from starting.

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/FilledSettings.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModPubFun.h"
#include "link/LinkFixture.h"

using namespace linktest;

namespace {

// ---- Comparing records ----------------------------------------------------------------------

// A text in one form whatever its padding: its content (up to a NUL, trailing blanks dropped),
// then a NUL when shorter than the field. Blank and NUL padding are both forms the areas give.
template <std::size_t N>
void Canon(FixedText<N>& t) {
    t = TextWithNul<N>(CutStrByNull(std::string_view(t.Str())));
}

DTMFData Canonical(DTMFData d) {
    for (DTMFCode& c : d.CodeList) Canon(c.Code);
    Canon(d.PttIdBegin.Code);
    Canon(d.PttIdEnd.Code);
    Canon(d.KillCode.Code);
    Canon(d.StunCode.Code);
    Canon(d.SelfID);
    return d;
}

Tone2Data Canonical(Tone2Data t) {
    for (Tone2Code& c : t.CodeList) Canon(c.Name);
    for (Tone2Decode& e : t.DecodeList) Canon(e.Name);
    return t;
}

Tone5Code Canonical(Tone5Code c) {
    Canon(c.Code);
    Canon(c.Name);
    return c;
}

Tone5Data Canonical(Tone5Data t) {
    Canon(t.SelfID);
    for (Tone5InfoCode& c : t.InfoCodeList) {
        Canon(c.Code);
        Canon(c.Name);
    }
    t.PttIdBegin = Canonical(t.PttIdBegin);
    t.PttIdEnd = Canonical(t.PttIdEnd);
    for (Tone5Code& c : t.CodeList) c = Canonical(c);
    return t;
}

OptionData Canonical(OptionData o) {
    Canon(o.PowerOnText);
    return o;
}

BookData Canonical(BookData e) {
    Canon(e.CallID);
    Canon(e.Name);
    return e;
}

AllData Canonical(AllData a) {
    a.SetData.DTMF = Canonical(a.SetData.DTMF);
    a.SetData.Tone2 = Canonical(a.SetData.Tone2);
    a.SetData.Tone5 = Canonical(a.SetData.Tone5);
    a.SetData.Option = Canonical(a.SetData.Option);
    for (BookData& e : a.CommBook) e = Canonical(e);
    return a;
}

// Compares two records in their packed form and names the first packed offset that differs
// (the record layouts give the field), instead of dumping kilobytes of bytes.
template <class T>
void ExpectSameRecord(const T& actual, const T& expected, const char* what) {
    const QByteArray a = PackRecord(actual);
    const QByteArray e = PackRecord(expected);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != e[i]) {
            const qsizetype from = i < 4 ? 0 : i - 4;
            ADD_FAILURE() << what << ": packed offset " << i
                          << " differs: " << a.mid(from, 16).toHex(' ').toStdString() << ", expected "
                          << e.mid(from, 16).toHex(' ').toStdString() << " (from offset " << from << ")";
            return;
        }
    }
}

// Every settings record and single setting the image holds, and the banks and the book.
void ExpectSameSettings(const AllData& actualData, const AllData& expectedData) {
    const AllData a = Canonical(actualData);
    const AllData e = Canonical(expectedData);
    ExpectSameRecord(a.SetData.DTMF, e.SetData.DTMF, "DTMF");
    ExpectSameRecord(a.SetData.Tone2, e.SetData.Tone2, "two-tone");
    ExpectSameRecord(a.SetData.Tone5, e.SetData.Tone5, "five-tone");
    ExpectSameRecord(a.SetData.Option, e.SetData.Option, "options");
    ExpectSameRecord(a.SetData.Scan, e.SetData.Scan, "scan");
    ExpectSameRecord(a.SetData.Alert, e.SetData.Alert, "alarm");
    for (int n = 0; n < kBookSize; ++n)
        ExpectSameRecord(a.CommBook[static_cast<std::size_t>(n)], e.CommBook[static_cast<std::size_t>(n)],
                         ("book entry " + std::to_string(n)).c_str());
    EXPECT_EQ(a.BankData, e.BankData);
    EXPECT_EQ(a.Tone5DecodeTime, e.Tone5DecodeTime);
    EXPECT_EQ(a.RadioEnabled, e.RadioEnabled);
    EXPECT_EQ(a.AMDisplayMode, e.AMDisplayMode);
    EXPECT_EQ(a.AMMemoryCH, e.AMMemoryCH);
    EXPECT_EQ(a.SubVolume, e.SubVolume);
    EXPECT_EQ(a.RadioBand, e.RadioBand);
    EXPECT_EQ(a.PF1Function, e.PF1Function);
    EXPECT_EQ(a.AMEnabled, e.AMEnabled);
    EXPECT_EQ(a.FMEnabled, e.FMEnabled);
    EXPECT_EQ(a.SWEnabled, e.SWEnabled);
    EXPECT_EQ(a.LWEnabled, e.LWEnabled);
    EXPECT_EQ(a.ScanQuick, e.ScanQuick);
}

// ---- Byte strings -----------------------------------------------------------------------------

// "0E 0A 14" as bytes, repeated `times` times.
QByteArray Hex(const char* text, int times = 1) {
    return QByteArray::fromHex(text).repeated(times);  // blanks are skipped
}
QByteArray Zeros(int count) { return QByteArray(count, '\0'); }

// ---- Data ------------------------------------------------------------------------------------

constexpr uint8_t kStale = 0xA5;  // what the radio held before a write

// Values the image does not hold; a read keeps them as they are before it.
void SetValuesOutsideTheImage(AllData& a) {
    a.AMList[7] = TextWithNul<8>("125.5");
    a.SWFre = TextWithNul<8>("9.5");
    a.LWFre = TextWithNul<8>("0.6");
    a.MSKData.Head.HopFre = 150;
    a.MSKData.EntryList[3].Valid = 1;
    a.MSKData.EntryList[3].Name = TextWithNul<8>("MSK3");
    a.SetData.DTMF.PttIdMode = 1;
    a.SetData.Option.BusyLockout = 2;
    Tone5Data& t5 = a.SetData.Tone5;
    t5.UserStandard[3] = 999;
    for (int j = 0; j < 100; ++j)
        t5.CodeList[static_cast<std::size_t>(j)].Reserved = static_cast<uint8_t>(1 + j % 4);
    t5.PttIdBegin.Name = "PB";
    t5.PttIdBegin.EmptyFlag = 1;
    t5.PttIdBegin.Reserved = 5;
    t5.PttIdEnd.Name = "PE";
    t5.PttIdEnd.EmptyFlag = 0;
    t5.PttIdEnd.Reserved = 6;
}

void CopyValuesOutsideTheImage(const AllData& from, AllData& to) {
    to.AMList = from.AMList;
    to.SWFre = from.SWFre;
    to.LWFre = from.LWFre;
    to.MSKData = from.MSKData;
    to.SetData.DTMF.PttIdMode = from.SetData.DTMF.PttIdMode;
    to.SetData.Option.BusyLockout = from.SetData.Option.BusyLockout;
    Tone5Data& t = to.SetData.Tone5;
    const Tone5Data& f = from.SetData.Tone5;
    t.UserStandard = f.UserStandard;
    for (int j = 0; j < 100; ++j)
        t.CodeList[static_cast<std::size_t>(j)].Reserved = f.CodeList[static_cast<std::size_t>(j)].Reserved;
    for (auto [tc, fc] : {std::pair{&t.PttIdBegin, &f.PttIdBegin}, std::pair{&t.PttIdEnd, &f.PttIdEnd}}) {
        tc->Name = fc->Name;
        tc->EmptyFlag = fc->EmptyFlag;
        tc->Reserved = fc->Reserved;
    }
}

// A book out of call-ID order, a bank with holes and a number above 200, and an own ID of two
// digits: the three masters a write puts in order.
void SetUnorderedMasters() {
    const char* ids[] = {"12", "5", "12345", "", "0042"};
    const char* names[] = {"TWELVE", "FIVE", "LONG", "", "ZERO"};
    for (int n = 0; n < 5; ++n) {
        CurData.CommBook[static_cast<std::size_t>(n)].CallID = TextWithNul<5>(ids[n]);
        CurData.CommBook[static_cast<std::size_t>(n)].Name = TextWithNul<6>(names[n]);
    }
    CurData.CommBook[6].CallID = TextWithNul<5>("7");
    CurData.CommBook[6].Name = TextWithNul<6>("SEVEN");
    // Bank 1 holds the default channels 1 and 2.
    const int16_t bank2[] = {5, 0, 0, 7, 250, 0, 9};
    for (int s = 1; s <= 7; ++s) CurData.BankData(s, 2) = bank2[s - 1];
    CurData.SetData.DTMF.SelfID = TextWithNul<3>("12");
}

// The book's IDs and names in order, cleaned, as "ID:NAME".
std::vector<std::string> BookOrder(const CommBookTable& book, int count) {
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) {
        const BookData& e = book[static_cast<std::size_t>(n)];
        out.push_back(CutStrByNull(std::string_view(e.CallID.Str())) + ":" +
                      CutStrByNull(std::string_view(e.Name.Str())));
    }
    return out;
}
const std::vector<std::string> kOrderedBook = {"0042:ZERO", "12345:LONG", "12:TWELVE", "5:FIVE", "7:SEVEN"};

bool BookIndexesArePositions() {
    for (int n = 0; n < kBookSize; ++n)
        if (CurData.CommBook[static_cast<std::size_t>(n)].Index != n) return false;
    return true;
}

std::vector<int16_t> BankSlots(int bank, int count) {
    std::vector<int16_t> out;
    for (int s = 1; s <= count; ++s) out.push_back(CurData.BankData(s, bank));
    return out;
}

// ---- Default data -------------------------------------------------------------------------

struct AreaBytes {
    const char* area;
    int address;
    QByteArray bytes;
};

// The radio's bytes after a write of the default data, from the memory map and each area's
// layout with the defaults of the records.
std::vector<AreaBytes> DefaultLayout() {
    std::vector<AreaBytes> rows = {
        {"options", 0x0220, Zeros(16)},
        // SendTime 1 at 0x0236.
        {"options", 0x0230, Hex("00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00")},
        // Group selects 1 at 0x0242 and 0x0245, the ten bank links on.
        {"options", 0x0240, Hex("00 00 01 00 00 01 01 01 01 01 01 01 01 01 01 01")},
        {"power-on text", 0x03E0, Zeros(16)},
        // Separator 14, group 10, delays 20, own ID 000 in three digits, suspend 10.
        {"DTMF settings", 0x02E0, Hex("0E 0A 00 14 14 00 03 00 00 00 00 00 00 00 14 0A")},
        {"DTMF kill and stun codes", 0x02F0, Zeros(16)},
        {"DTMF PTT-ID codes", 0x0340, Zeros(32)},
        {"DTMF memory codes", 0x0400, Zeros(256)},
        // Tones 3217 and 9281 and dividers 14920 and 5172 low byte first; times 5, 5, 10.
        {"two-tone header", 0x0300, Hex("91 0C 41 24 48 3A 34 14 00 05 05 0A 00 00 00 00")},
        // Tones A to D high byte first; 0x0318..0x031F left blank.
        {"two-tone tones A-D", 0x0310, Hex("0C 91 24 41 18 79 4F D6 00 00 00 00 00 00 00 00")},
        // Call code 1 in use; every decode entry invalid.
        {"two-tone bitmaps", 0x0380, Hex("FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF")},
        {"two-tone call code 1", 0x0B00, Hex("48 3A 34 14 91 0C 41 24 00 00 00 00 00 00 00 00")},
        // 321.7 and 2043.8 Hz in tenths and dividers, no name.
        {"two-tone decode entries", 0x3B00, Hex("91 0C D6 4F 76 27 36 06 00 00 00 00 00 00 00 00", 16)},
        // Tone period 70, delays 20, suspend 10, ANI separator 13, pause time 20, decode time 2.
        {"five-tone header", 0x0320, Hex("00 00 00 00 46 00 00 00 00 00 00 14 14 0A 00 14")},
        {"five-tone header", 0x0330, Hex("00 0D 00 14 02 14 00 00 00 00 00 00 00 00 00 00")},
        // A period outside 30..100 goes to the radio as 70.
        {"five-tone PTT-ID codes", 0x0360, Hex("00 00 00 46 00 00 00 00 00 00 00 00 00 00 00 00", 2)},
        {"five-tone code bitmap", 0x0390, Hex("FF", 16)},
        {"five-tone decode codes", 0x0500, Zeros(256)},
        // Pre-alert 1 s and lone-work 5 s at 0x03AB and 0x03AC; 0x03A7 left blank.
        {"alarm", 0x03A0, Hex("00 00 00 00 00 00 00 00 00 00 00 01 05 00 00 00")},
        // Look-back times 5 and 5.
        {"scan", 0x03B0, Hex("00 00 00 05 05 00 00 00 00 00 00 00 00 00 00 00")},
        {"book call IDs", 0x1980, Zeros(128 * 5)},
        {"book names", 0x1C00, Hex("20 20 20 20 20 20 00 00", 128)},
        // The default channels 1 and 2 in bank 1.
        {"banks", 0x3900, Hex("01 02") + Zeros(30) + Zeros(8 * 32)},
    };
    return rows;
}

// The radio's bytes after a write of FillEverySettingsRecord, worked out by hand from the areas'
// layouts: every header byte holds a value of its own, so a field at a wrong place shows.
std::vector<AreaBytes> FilledLayout() {
    return {
        // Display modes 1 2 3 1, channels 199 205 99, quick scan, scan and key times, backlight,
        // colour, sub display, PF1 5.
        {"options", 0x0220, Hex("01 02 03 01 C7 CD 63 00 01 03 04 02 05 06 00 05")},
        // Flags 11011101 and 01011, TOT 27, AM display 1, power-off 7, key lock, send time 4,
        // power save 8, tone burst 9, VOX 10 and 11, tail mode 12, flags 1001, AM channel 99,
        // volume 15, band 1.
        {"options", 0x0230, Hex("DD 0B 1B 01 07 01 04 08 09 0A 0B 0C 09 63 0F 01")},
        {"options", 0x0240, Hex("09 01 00 FF 00 01 00 01 00 01 01 00 00 01 01 00")},
        {"power-on text", 0x03E0, QByteArray("HELLO RADIO!") + Zeros(4)},
        {"DTMF settings", 0x02E0, Hex("0F 0D 02 FF FA C8 03 09 08 07 00 00 00 01 07 4B")},
        // Kill code 16B05AF49E38D2 (14 digits), stun code E38D2 completed with a 0.
        {"DTMF kill and stun codes", 0x02F0, Hex("16 B0 5A F4 9E 38 D2 0E E3 8D 20 00 00 00 00 05")},
        {"DTMF PTT-ID end", 0x0350, Hex("B0 5A F4 90 00 00 00 00 00 00 00 00 07 00 00 00")},
        {"DTMF M2", 0x0410, Hex("16 B0 5A 00 00 00 00 00 00 00 00 00 06 00 00 00")},
        {"DTMF M16", 0x04F0, Hex("F4 9E 38 D2 7C 16 B0 5A F4 9E 38 D2 18 00 00 00")},
        {"two-tone header", 0x0300, Hex("AB 0F 9E 13 81 EA 84 1B 02 64 05 37 14 FA 01 0E")},
        {"two-tone tones A-D", 0x0310, Hex("03 E8 07 D0 75 30 FF FF 00 00 00 00 00 00 00 00")},
        {"two-tone bitmaps", 0x0380, Hex("00 00 00 00 FF FF FF FF 00 00 FF FF FF FF FF FF")},
        {"two-tone call code 32", 0x0CF0, Hex("F7 05 E0 FF D7 0B 40 BB") + "SEVENCH" + Zeros(1)},
        // 50.0 and 6553.5 Hz; 5600.0 and 5053.5 Hz.
        {"two-tone decode 1", 0x3B00, Hex("F4 01 FF FF E8 FD EF 01 00") + "DEC0   "},
        {"two-tone decode 16", 0x3BF0, Hex("C0 DA 67 C5 44 02 83 02 00") + "SIXCHR "},
        {"five-tone header", 0x0320, Hex("03 02 0E 05 64 05 04 03 02 01 00 01 FF 4B FA C8")},
        {"five-tone header", 0x0330, Hex("01 0F 0F 63 04 1E 00 00 00 00 00 00 00 00 00 00")},
        {"five-tone PTT-ID end", 0x0370, Hex("00 00 03 64 1A 2E 00 00 00 00 00 00 00 00 00 00")},
        {"five-tone code bitmap", 0x0390, Zeros(12) + Hex("F0 FF FF FF")},
        {"five-tone decode 8", 0x05E0,
         Hex("07 01 0C 0E 03 08 0D 02 07 0C 01 06 0B 00 05 00") + "SEVENCH" + Zeros(9)},
        {"five-tone code 100", 0x1960,
         Hex("00 09 14 3A 38 D2 7C 16 B0 5A F4 9E 38 D2") + Zeros(10) + "SEVENCH" + Zeros(1)},
        {"alarm", 0x03A0, Hex("01 02 63 09 08 07 01 00 C7 03 01 FE FF 00 00 00")},
        {"scan", 0x03B0, Hex("02 03 07 09 0A 04 05 01 01 0C 08 C7 09 FF 00 00")},
    };
}

// The book and the banks as the radio holds them: IDs padded with 00 to 5 bytes, names with
// blanks to 6 (bytes 6 and 7 of each 8 blank), one byte per bank slot.
std::vector<AreaBytes> BookAndBankLayout(const AllData& data) {
    QByteArray ids, names, banks;
    for (const BookData& e : data.CommBook) {
        ids +=
            QByteArray::fromStdString(CutStrByNull(std::string_view(e.CallID.Str()))).leftJustified(5, '\0');
        names +=
            QByteArray::fromStdString(CutStrByNull(std::string_view(e.Name.Str()))).leftJustified(6, ' ') +
            Zeros(2);
    }
    for (int16_t slot : data.BankData.cells) banks += static_cast<char>(slot);
    return {{"book call IDs", 0x1980, ids}, {"book names", 0x1C00, names}, {"banks", 0x3900, banks}};
}

void ExpectRadioBytesOf(const RadioSim& sim, const std::vector<AreaBytes>& rows) {
    for (const AreaBytes& row : rows) {
        EXPECT_EQ(sim.MemoryAt(row.address, static_cast<int>(row.bytes.size())).toHex(' ').toStdString(),
                  row.bytes.toHex(' ').toStdString())
            << row.area << " at " << std::hex << row.address;
    }
}

class AreasEndToEndTest : public LinkTest {
protected:
    // The data a fresh start builds, whatever earlier cases left in the kept fields; a radio
    // that fits the data. The radio's memory is left as it is.
    void FreshDefaults() {
        CurData = AllData{};
        FileData = AllData{};
        UFreData = ChannelTable{};
        FreshStart();
        sim.SetBandByte(0);
        sim.ClearReceived();
        boxes.clear();
        answers.clear();
    }
    // The radio held other bytes everywhere a write may reach.
    void StaleRadio() { sim.SetMemory(0x0100, QByteArray(0x3F00, static_cast<char>(kStale))); }

    int WriteFrames() const { return sim.CountReceived(radiosim::Frame::Write); }
    void ExpectRadioBytes(const std::vector<AreaBytes>& rows) const { ExpectRadioBytesOf(sim, rows); }
};

TEST_F(AreasEndToEndTest, DefaultDataLandsInEachAreaAsMappedAndReadsBack) {
    FreshDefaults();
    sim.FillBlank();
    StaleRadio();
    const AllData written = CurData;

    Write();
    ASSERT_EQ(boxes, (std::vector<QString>{MsgWriteAsk[1], GetLangText(2005)}));

    ExpectRadioBytes(DefaultLayout());
    // Empty two-tone call codes and five-tone codes are not sent: the radio keeps its bytes.
    for (int j = 1; j < 32; ++j)
        EXPECT_EQ(sim.MemoryAt(0x0B00 + 16 * j, 16), QByteArray(16, static_cast<char>(kStale))) << j;
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(sim.MemoryAt(0x0D00 + 32 * j, 32), QByteArray(32, static_cast<char>(kStale))) << j;

    // Read back into other data: the empty entries come from the bitmaps, never from the stale
    // bytes of the blocks the read leaves out.
    FreshDefaults();
    FillEverySettingsRecord();
    SetFileDataByData();
    Read();
    ASSERT_EQ(boxes, (std::vector<QString>{MsgReadAsk[1], GetLangText(2004)}));
    AllData expected = written;
    // A five-tone PTT-ID code's period outside 30..100 went to the radio as 70.
    expected.SetData.Tone5.PttIdBegin.TonePeriod = 70;
    expected.SetData.Tone5.PttIdEnd.TonePeriod = 70;
    CopyValuesOutsideTheImage(CurData, expected);
    ExpectSameSettings(CurData, expected);
    const Tone5Code& empty5 = CurData.SetData.Tone5.CodeList[42];
    EXPECT_EQ(empty5.EmptyFlag, 1);
    EXPECT_EQ(empty5.CodeLen, 0);
    EXPECT_EQ(CutStrByNull(std::string_view(empty5.Name.Str())), "");
    const Tone2Code& empty2 = CurData.SetData.Tone2.CodeList[5];
    EXPECT_EQ(empty2.EmptyFlag, 1);
    EXPECT_EQ(empty2.FirstToneDiv, 0);
    EXPECT_EQ(CutStrByNull(std::string_view(empty2.Name.Str())), "");
}

// ---- Every list filled ----------------------------------------------------------------------

TEST_F(AreasEndToEndTest, EveryListSurvivesAWriteAndAReadThroughTheRadio) {
    FreshDefaults();
    sim.FillBlank();
    StaleRadio();
    FillEverySettingsRecord();

    Write();
    ASSERT_EQ(boxes, (std::vector<QString>{MsgWriteAsk[1], GetLangText(2005)}));
    // The masters as the write left them (book in order, banks compacted) are what the radio holds.
    const AllData written = CurData;
    EXPECT_EQ(BankSlots(3, 4), (std::vector<int16_t>{114, 115, 116, 119}));
    EXPECT_EQ(CurData.BankData(29, 3), 144);
    EXPECT_EQ(CurData.BankData(30, 3), 0);
    ExpectRadioBytes(FilledLayout());
    ExpectRadioBytes(BookAndBankLayout(written));
    // Every list of the areas was sent: no settings block is left out.
    for (int j = 0; j < 32; ++j)
        EXPECT_EQ(sim.CountReceived(radiosim::Frame::Write, 0x0B00 + 16 * j), 1) << j;
    for (int j = 0; j < 100; ++j)
        EXPECT_EQ(sim.CountReceived(radiosim::Frame::Write, 0x0D00 + 32 * j), 1) << j;

    // The radio's identity block, which no write touches.
    sim.SetMemory(0x0017, Hex("01"));
    sim.SetMemory(0x0019, QByteArray("0771"));
    sim.SetMemory(0x0020, QByteArray("2024030500000042"));
    sim.SetMemory(0x0090, QByteArray("SELLER ONE"));
    sim.SetMemory(0x00A0, QByteArray(64, 'M'));

    // A new data set, with values of its own where the image holds nothing.
    FreshDefaults();
    SetValuesOutsideTheImage(CurData);
    EMGInfo.Version = "V9.99";
    SetFileDataByData();
    const AllData before = CurData;
    const ChannelTable channelsBefore = UFreData;

    // A read that fails after the settings blocks have arrived changes nothing.
    sim.AddFault(radiosim::FaultRule(radiosim::Fault::Lose, radiosim::Frame::Read).At(0x3BF0).Forever());
    Read();
    sim.ClearFaults();
    EXPECT_TRUE(Shown(2006)) << Boxes().toStdString();
    EXPECT_GT(sim.CountReceived(radiosim::Frame::Read, 0x1C00), 0);
    EXPECT_EQ(CurData, before);
    EXPECT_EQ(UFreData, channelsBefore);
    EXPECT_FALSE(IsDataModified());
    boxes.clear();

    Read();
    ASSERT_EQ(boxes, (std::vector<QString>{MsgReadAsk[1], GetLangText(2004)}));
    AllData expected = written;
    CopyValuesOutsideTheImage(before, expected);
    ExpectSameSettings(CurData, expected);
    EXPECT_EQ(CurData.AMList, before.AMList);
    EXPECT_EQ(CurData.SWFre, before.SWFre);
    EXPECT_EQ(CurData.LWFre, before.LWFre);
    EXPECT_EQ(CurData.MSKData, before.MSKData);
    EXPECT_EQ(CurData.SetData.Tone5.UserStandard, before.SetData.Tone5.UserStandard);
    EXPECT_FALSE(IsDataModified());

    EXPECT_EQ(EMGInfo.FreBand, 1);
    EXPECT_EQ(CutStrByNull(std::string_view(EMGInfo.AreaCode)), "0771");
    EXPECT_EQ(CutStrByNull(std::string_view(EMGInfo.SerialNo.Str())), "2024030500000042");
    EXPECT_EQ(CutStrByNull(std::string_view(EMGInfo.Seller.Str())), "SELLER ONE");
    EXPECT_EQ(CutStrByNull(std::string_view(EMGInfo.MaintainText.Str())), std::string(64, 'M'));
    EXPECT_EQ(EMGInfo.Version, "V9.99");
}

// ---- The three masters a write changes -------------------------------------------------------

TEST_F(AreasEndToEndTest, WriteOrdersTheBookBanksAndOwnIDBeforeItsFirstFrame) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool unorderedBook;  // besides the banks, the book and the own ID need the write's order
        bool starts;         // the conversion runs and frames go out
        bool succeeds;
    };
    const Case cases[] = {
        {"write succeeds", {}, true, true, true},
        {"radio refuses the write", [this] { sim.SetBandByte(2); }, true, true, false},
        {"start question declined", [this] { answers = {vbCancel}; }, true, false, false},
        {"only the banks to compact", {}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDefaults();
        if (c.unorderedBook) {
            SetUnorderedMasters();
        } else {
            const int16_t bank2[] = {5, 0, 0, 7, 250, 0, 9};
            for (int s = 1; s <= 7; ++s) CurData.BankData(s, 2) = bank2[s - 1];
        }
        SetFileDataByData();
        const CommBookTable bookBefore = CurData.CommBook;
        const BankTable banksBefore = CurData.BankData;
        if (c.arrange) c.arrange();

        bool seen = false;
        CommBookTable bookAtFirstFrame{};
        BankTable banksAtFirstFrame;
        std::string selfIdAtFirstFrame;
        QObject::connect(&sim, &RadioSim::FrameReceived, &host.window, [&] {
            if (seen) return;
            seen = true;
            bookAtFirstFrame = CurData.CommBook;
            banksAtFirstFrame = CurData.BankData;
            selfIdAtFirstFrame = CurData.SetData.DTMF.SelfID.Str();
        });

        Write();
        QObject::disconnect(&sim, &RadioSim::FrameReceived, &host.window, nullptr);

        EXPECT_EQ(seen, c.starts);
        EXPECT_EQ(Shown(2005), c.succeeds) << Boxes().toStdString();
        EXPECT_EQ(Shown(2007), c.starts && !c.succeeds) << Boxes().toStdString();
        if (!c.starts) {
            EXPECT_EQ(CurData.CommBook, bookBefore);
            EXPECT_EQ(CurData.BankData, banksBefore);
            EXPECT_EQ(CurData.SetData.DTMF.SelfID.Str(), std::string("12\0", 3));
            EXPECT_FALSE(IsDataModified());
            continue;
        }
        // Bank 2 compacted, the number above 200 gone, at the first frame and afterwards.
        const std::vector<int16_t> bank2 = {5, 7, 9, 0, 0, 0, 0};
        EXPECT_EQ(banksAtFirstFrame, CurData.BankData);
        EXPECT_EQ(BankSlots(2, 7), bank2);
        EXPECT_EQ(BankSlots(1, 3), (std::vector<int16_t>{1, 2, 0}));
        if (c.unorderedBook) {
            EXPECT_EQ(bookAtFirstFrame, CurData.CommBook);
            EXPECT_EQ(BookOrder(CurData.CommBook, 5), kOrderedBook);
            EXPECT_EQ(CutStrByNull(std::string_view(CurData.CommBook[5].CallID.Str())), "");
            EXPECT_TRUE(BookIndexesArePositions());
            EXPECT_EQ(selfIdAtFirstFrame, "120");
            EXPECT_EQ(CurData.SetData.DTMF.SelfID.Str(), "120");
        }
        // The book's new order counts as a change; the banks are not compared.
        EXPECT_EQ(IsDataModified(), c.unorderedBook);
        if (c.succeeds) {
            EXPECT_EQ(sim.MemoryAt(0x3920, 8), Hex("05 07 09 00 00 00 00 00"));
            if (c.unorderedBook) {
                EXPECT_EQ(sim.MemoryAt(0x02E6, 4), Hex("03 01 02 00"));
                EXPECT_EQ(sim.MemoryAt(0x1980, 25), QByteArray("0042\00012345", 10) + Hex("31 32 00 00 00") +
                                                        Hex("35 00 00 00 00") + Hex("37 00 00 00 00"));
                EXPECT_EQ(sim.MemoryAt(0x1C00, 16), QByteArray("ZERO  \0\0LONG  \0\0", 16));
            }
        } else {
            EXPECT_EQ(WriteFrames(), 0);
        }
    }
}

// ---- Converter failures ------------------------------------------------------------------------

TEST_F(AreasEndToEndTest, FailingConverterStopsTheWriteBeforeAnyBlock) {
    struct Case {
        const char* converter;
        std::function<void()> spoil;
        bool banksCompacted;   // the bank conversion ran
        bool ownIdNormalised;  // the DTMF conversion got past the own ID
    };
    const Case cases[] = {
        {"SetCommDataByFrequency", [] { UFreData[0].Step = 300; }, false, false},
        {"SetCommDataByOption", [] { CurData.SetData.Option.Tot = 300; }, true, false},
        {"SetCommDataBy5Tone",
         [] {
             Tone5Code& c = CurData.SetData.Tone5.CodeList[0];
             c.EmptyFlag = 0;
             c.CodeLen = 3;
             c.Code = "12G";
         },
         true, false},
        {"SetCommDataBy2Tone", [] { CurData.SetData.Tone2.DecodeList[0].FirstToneFre = 10.0; }, true, false},
        // A kill code whose text is shorter than its length runs out of digits.
        {"SetCommDataByDTMF",
         [] {
             CurData.SetData.DTMF.KillCode = {TextWithNul<14>("12"), 5};
         },
         true, true},
        // An ID that cannot be sorted: the book keeps its order.
        {"SetCommDataByDTMFCommuBook", [] { CurData.CommBook[3].CallID = TextWithNul<5>("G1"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.converter);
        FreshDefaults();
        sim.FillBlank();
        StaleRadio();
        SetUnorderedMasters();
        c.spoil();
        const CommBookTable bookBefore = CurData.CommBook;
        const QByteArray radioBefore = sim.Memory();

        Write();

        EXPECT_EQ(boxes, (std::vector<QString>{MsgWriteAsk[1], QString::fromLatin1(c.converter) + "Error"}));
        EXPECT_TRUE(sim.Received().isEmpty()) << sim.Received().size() << " frames";
        EXPECT_EQ(WriteFrames(), 0);
        EXPECT_EQ(sim.Memory(), radioBefore);
        EXPECT_FALSE(host.port->PortOpen());
        EXPECT_EQ(ActiveProgressWindow(), nullptr);
        EXPECT_FALSE(host.Busy());

        // What the conversions before the failure did to the masters stays.
        EXPECT_EQ(CurData.CommBook, bookBefore) << "the book is sorted only by a conversion that succeeds";
        EXPECT_EQ(BankSlots(2, 3),
                  c.banksCompacted ? (std::vector<int16_t>{5, 7, 9}) : (std::vector<int16_t>{5, 0, 0}));
        EXPECT_EQ(CurData.SetData.DTMF.SelfID.Str(),
                  c.ownIdNormalised ? std::string("120") : std::string("12\0", 3));
    }
}

}  // namespace
