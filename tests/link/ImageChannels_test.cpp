// Channel area: channel records, their bitmaps, frequencies, the broadcast list.

#include <string>

#include "link/ImageFixture.h"

namespace {

using ChannelAreaTest = ImageTest;

TEST_F(ChannelAreaTest, ChannelOneWritesItsFrequencyAndClearsItsBits) {
    // Record n starts at 0x2000 + 32 * (n - 1) and holds the first eight digits, two to a byte:
    // "043512500" becomes 04 35 12 50, and channel 2 starts at 0x2020.
    AddChannel(1, "043512500").ScanSkip = 0;
    AddChannel(2, "014500000").ScanSkip = 1;
    SetCommDataByFrequency();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x2000, 4), Hex("04 35 12 50"));
    EXPECT_EQ(Bytes(0x2020, 4), Hex("01 45 00 00"));
    // In both bitmaps a clear bit means yes. Bits 0 and 1 clear give FC here; in the scan bitmap
    // channel 2 keeps its bit set because its ScanSkip is 1.
    EXPECT_EQ(RadioImage[0x0100], 0xFC);  // channels 1 and 2 used
    EXPECT_EQ(RadioImage[0x0120], 0xFE);  // only channel 1 scanned
}

TEST_F(ChannelAreaTest, EveryFieldHasItsPlaceInTheRecord) {
    // The values differ from field to field where their ranges allow, so that swapped fields show
    // up in the bytes.
    FreData& ch = AddChannel(7, "043500625");
    ch.FreOffset = "000500000";
    ch.Step = 4;
    ch.TxForbid = 1;
    ch.WN = 1;
    ch.En_CDCSS_Inv = 1;
    ch.En_CDCSS = 0x1A5;  // bit 8 set
    ch.OffsetDir = 2;
    ch.Power = 1;
    ch.De_CDCSS_Inv = 0;
    ch.De_CDCSS = 0x023;
    ch.Compander = 1;
    ch.En_CTC_Type = 2;
    ch.De_CTC_Type = 1;
    ch.DTMFNo = 9;
    ch.En_CTCSS = 12;
    ch.De_CTCSS = 51;
    ch.OptSig = 1;
    ch.Tone2No = 31;
    ch.Tone5No = 99;
    ch.CHName = "AB";
    ch.BusyLock = 2;
    ch.DTMFPttID = 3;
    ch.Tone5PttID = 2;
    ch.SqlMode = 1;
    ch.CustomCTCSS = 1511;
    ch.SqlLevel = 9;
    ch.Tone2DecNo = 15;
    SetCommDataByFrequency();
    ASSERT_TRUE(CommDataOK);
    // Channel 7 starts at 0x20C0. The low byte A5 of the DCS code stands at offset 14, while its
    // bit 8 is packed elsewhere. OffsetDir 2 is stored as 3, the low two bits of the 47 at offset
    // 10. The tone 1511 is 0x05E7, written low byte first as E7 05.
    EXPECT_EQ(Bytes(0x2000 + 32 * 6, 32), Hex("04 35 00 62 00 05 00 00 04 35 47 96 0C 33 A5 23 "
                                              "01 1F 63 41 42 20 20 20 20 02 23 01 E7 05 09 0F"));

    // Read back into a fresh table: every field the image holds comes back.
    NoVfos();
    GetCommDataByFrequency();
    ASSERT_EQ(CurData.CHCount, 1);
    const FreData& r = UFreData[0];
    EXPECT_EQ(r.CHNo, 7);
    // The image holds only 04350062; the final 5 is worked out from the 2 before it.
    EXPECT_EQ(Text(r.FreRx), "043500625");
    EXPECT_EQ(Text(r.FreOffset), "000500000");
    EXPECT_EQ(r.En_CDCSS, 0x1A5);
    // The high part is kept as a field of its own as well: 0x1A5 has bit 8 set, 0x023 does not.
    EXPECT_EQ(r.En_CDCSS_High, 1);
    EXPECT_EQ(r.De_CDCSS, 0x023);
    EXPECT_EQ(r.De_CDCSS_High, 0);
    EXPECT_EQ(r.OffsetDir, 2);
    EXPECT_EQ(r.WN, 1);
    EXPECT_EQ(r.DTMFNo, 9);
    EXPECT_EQ(r.Tone5No, 99);
    // The name was written as AB and four blanks. Reading puts a NUL behind the text, so the
    // record differs from what was assigned although the length stays 6.
    EXPECT_EQ(Text(r.CHName), std::string("AB\0   ", 6));
    EXPECT_EQ(r.DTMFPttID, 3);
    EXPECT_EQ(r.Tone5PttID, 2);
    EXPECT_EQ(r.CustomCTCSS, 1511);
    EXPECT_EQ(r.Tone2DecNo, 15);
}

TEST_F(ChannelAreaTest, SpecialChannelsHaveTheirAddressesAndBits) {
    struct Case {
        int n;
        int addr;
        int bit;  // -1: no occupancy bit
    };
    // Up to channel 200 the records are contiguous: 0x2000 + 32 * 199 = 0x38E0. Channels 201 to
    // 206 lie at addresses of their own, and 205 and 206, the VFOs, have no occupancy bit.
    const Case cases[] = {{1, 0x2000, 0},     {200, 0x38E0, 199}, {201, 0x0180, 200}, {202, 0x01A0, 201},
                          {203, 0x0280, 202}, {204, 0x02A0, 203}, {205, 0x01C0, -1},  {206, 0x01E0, -1}};
    for (const Case& c : cases) {
        // Starts over for each case, so that bits cleared by the case before do not count.
        SetUp();
        AddChannel(c.n, "014500000");
        SetCommDataByFrequency();
        ASSERT_TRUE(CommDataOK) << c.n;
        EXPECT_EQ(Bytes(c.addr, 4), Hex("01 45 00 00")) << c.n;
        // Exactly the channel's own bit may be clear. With -1 no k matches, so all 208 bits have
        // to be set.
        for (int k = 0; k < 208; ++k) EXPECT_EQ(BitSet(0x0100, k), k != c.bit) << c.n << " bit " << k;
    }
}

TEST_F(ChannelAreaTest, WriteWithoutChannelsLeavesBothBitmapsBlank) {
    SetCommDataByFrequency();
    ASSERT_TRUE(CommDataOK);
    // 0x3A bytes reach from 0x0100 to 0x0139, the byte that holds the scan bit of VFO1.
    EXPECT_EQ(Bytes(0x0100, 0x3A), std::vector<uint8_t>(0x3A, 0xFF));
}

TEST_F(ChannelAreaTest, OffsetDirectionCodes) {
    // Indexed by OffsetDir: 0, 1 and 2 are stored as 0, 2 and 3, so code 1 is not written.
    const int written[] = {0, 2, 3};
    for (int dir = 0; dir <= 2; ++dir) {
        SetUp();
        AddChannel(1).OffsetDir = static_cast<int16_t>(dir);
        SetCommDataByFrequency();
        // Only the low two bits are the direction; the byte holds other fields too.
        EXPECT_EQ(RadioImage[0x200A] & 3, written[dir]);
    }
    // Indexed by the stored code. 2 and 3 go back to 1 and 2, and the unwritten code 1 reads as 0,
    // no offset direction.
    const int read[] = {0, 0, 1, 2};
    for (int code = 0; code <= 3; ++code) {
        SetUp();
        Put(0x2000, "04 35 12 50");
        // Clears bit 0, without which the bytes of channel 1 would be ignored.
        RadioImage[0x0100] = 0xFE;
        RadioImage[0x200A] = static_cast<uint8_t>(code);
        NoVfos();
        GetCommDataByFrequency();
        ASSERT_EQ(CurData.CHCount, 1);
        EXPECT_EQ(UFreData[0].OffsetDir, read[code]) << code;
    }
}

TEST_F(ChannelAreaTest, TwoToneAndFiveToneCodesAreExchangedExceptForModelD) {
    struct Case {
        const char* model;
        int optSig;
        int image;
    };
    // Only 2 and 3 change places; 1 and 4 pass through. OrviUSD stores 2 and 3 as they are.
    const Case cases[] = {{"OrviUSA", 2, 3}, {"OrviUSA", 3, 2}, {"OrviUSA", 1, 1},
                          {"OrviUSA", 4, 4}, {"OrviUSD", 2, 2}, {"OrviUSD", 3, 3}};
    for (const Case& c : cases) {
        SetUp();
        ModelCode = c.model;
        AddChannel(1).OptSig = static_cast<int16_t>(c.optSig);
        SetCommDataByFrequency();
        EXPECT_EQ(RadioImage[0x2010], c.image) << c.model << " " << c.optSig;
        NoVfos();
        GetCommDataByFrequency();
        // Reading has to make the same exchange, so the record shows the original code again.
        EXPECT_EQ(UFreData[0].OptSig, c.optSig) << c.model << " " << c.optSig;
    }
}

TEST_F(ChannelAreaTest, TheNinthDigitIsRebuiltFromTheEighth) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // Only eight digits are stored. An eighth digit 2 or 7 gives a ninth of 5, 3 gives 3, 6 gives
    // 6, and 0 or 1 gives 0. So "043512515" comes back as "043512510", while "043500625" is
    // unchanged.
    const Case cases[] = {{"043500625", "043500625"}, {"043512515", "043512510"}, {"043500330", "043500333"},
                          {"043500660", "043500666"}, {"043500675", "043500675"}, {"043512500", "043512500"}};
    for (const Case& c : cases) {
        SetUp();
        AddChannel(1, c.stored);
        SetCommDataByFrequency();
        NoVfos();
        GetCommDataByFrequency();
        ASSERT_EQ(CurData.CHCount, 1);
        EXPECT_EQ(Text(UFreData[0].FreRx), c.read) << c.stored;
    }
}

TEST_F(ChannelAreaTest, AFrequencyCountsOnlyWithEightDecimalDigits) {
    struct Case {
        const char* rx;
        bool present;
    };
    // 04 35 1E 50 would pass a number parser as "04351E50" (an exponent): it is no frequency.
    const Case cases[] = {{"04 35 12 50", true},
                          {"FF FF FF FF", false},
                          {"04 35 1E 50", false},
                          {"04 3A 12 50", false},
                          {"00 00 00 00", true}};
    for (const Case& c : cases) {
        SetUp();
        Put(0x2000, c.rx);
        // The channel is marked as used in all cases, so the digits alone decide. All zeros are
        // decimal and do count.
        RadioImage[0x0100] = 0xFE;
        NoVfos();
        GetCommDataByFrequency();
        EXPECT_EQ(CurData.CHCount, c.present ? 1 : 0) << c.rx;
    }
}

TEST_F(ChannelAreaTest, AnOffsetThatIsNotDecimalReadsAsZero) {
    // The second offset byte holds an A. The receive frequency is good, so the channel stays and
    // only its offset is reset, to nine zeros.
    Put(0x2000, "04 35 12 50 00 0A 00 00");
    RadioImage[0x0100] = 0xFE;
    NoVfos();
    GetCommDataByFrequency();
    ASSERT_EQ(CurData.CHCount, 1);
    EXPECT_EQ(Text(UFreData[0].FreOffset), "000000000");
}

TEST_F(ChannelAreaTest, EmptinessComesFromTheOccupancyBitmap) {
    // Channel 3's bit is set: its bytes are ignored even though they hold a frequency.
    Put(0x2040, "04 35 12 50");
    NoVfos();
    GetCommDataByFrequency();
    EXPECT_EQ(CurData.CHCount, 0);
    // VFO1 and VFO2 have no bit and are read whenever their bytes hold a frequency.
    Put(0x01C0, "04 40 00 00");
    Put(0x01E0, "01 55 00 00");
    // Entry 204 is bit 4 of byte 25: 0x0120 + 25 = 0x0139, and FF without 0x10 is EF.
    RadioImage[0x0139] = 0xEF;  // scan-skip entry 204 (VFO1) clear: scanned
    GetCommDataByFrequency();
    ASSERT_EQ(CurData.CHCount, 2);
    // Channels are packed from position 0, so VFO1 comes first in the table when no numbered
    // channel is present.
    EXPECT_EQ(UFreData[0].CHNo, 205);
    EXPECT_EQ(UFreData[0].ScanSkip, 0);
    EXPECT_EQ(UFreData[1].CHNo, 206);
}

TEST_F(ChannelAreaTest, ChannelsAreReadInNumberOrderOnFreshRecords) {
    // Added out of order on purpose: the write goes by channel number, and the read then returns
    // them in rising order whatever their position was.
    for (int n : {206, 3, 201, 150}) AddChannel(n);
    SetCommDataByFrequency();
    // The positions now hold records with values the image does not carry.
    for (FreData& old : UFreData) {
        // If the read reused the old record instead of starting from a new one, these leftovers
        // would survive and the comparison below would fail.
        old.Scramble = 5;
        old.MSKNo = 3;
        old.PttID = 1;
        old.AddDisplay = 2;
        old.PttIDDecode = 1;
        old.PttIDCode = "12345";
        old.Spare3 = 7;
        old.ScanSkip = 1;
    }
    // Channel 205 was not added, and it has no occupancy bit to say so. Bytes that are not decimal
    // digits are what marks it as absent.
    Put(0x01C0, "FF FF FF FF");  // no VFO1
    GetCommDataByFrequency();
    ASSERT_EQ(CurData.CHCount, 4);
    const int order[] = {3, 150, 201, 206};
    for (int p = 0; p < 4; ++p) {
        const FreData& r = UFreData[static_cast<std::size_t>(p)];
        EXPECT_EQ(r.CHNo, order[p]);
        // Everything but what the image holds is a new channel's default.
        FreData expected = NewFreDataRecord(r.CHNo);
        expected.UseFlag = 1;
        expected.FreRx = "043512500";
        expected.CHName = TextWithNul<6>();
        // Compares whole records, so a leftover in a field not named here is found as well.
        EXPECT_EQ(r, expected) << r.CHNo;
    }
}

TEST_F(ChannelAreaTest, ChannelNames) {
    AddChannel(1).CHName = TextWithNul<6>();
    AddChannel(2).CHName = "AB";
    AddChannel(3).CHName = "ABCDEF";
    SetCommDataByFrequency();
    // A name that starts with NUL is written as zeros, while a short text is filled up with
    // blanks.
    EXPECT_EQ(Bytes(0x2013, 6), Hex("00 00 00 00 00 00"));
    EXPECT_EQ(Bytes(0x2033, 6), Hex("41 42 20 20 20 20"));
    EXPECT_EQ(Bytes(0x2053, 6), Hex("41 42 43 44 45 46"));
    NoVfos();
    GetCommDataByFrequency();
    // The empty name comes back as a NUL and five blanks. A full name of six characters leaves no
    // room for a NUL and has none.
    EXPECT_EQ(Text(UFreData[0].CHName), std::string("\0     ", 6));
    EXPECT_EQ(Text(UFreData[1].CHName), std::string("AB\0   ", 6));
    EXPECT_EQ(Text(UFreData[2].CHName), "ABCDEF");
}

TEST_F(ChannelAreaTest, OwnToneBytes) {
    AddChannel(1).CustomCTCSS = 1511;
    SetCommDataByFrequency();
    EXPECT_EQ(Bytes(0x201C, 2), Hex("E7 05"));
    // A tone that does not fit the 16-bit field keeps a new channel's tone.
    Put(0x201C, "00 80");
    NoVfos();
    GetCommDataByFrequency();
    // 00 80 is 0x8000 = 32768, one more than the field can hold; FF 7F is 32767, the largest value
    // accepted.
    EXPECT_EQ(UFreData[0].CustomCTCSS, 1511);
    Put(0x201C, "FF 7F");
    NoVfos();
    GetCommDataByFrequency();
    EXPECT_EQ(UFreData[0].CustomCTCSS, 32767);
}

TEST_F(ChannelAreaTest, ChannelsThatCannotBeWrittenStopTheWrite) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and work on the global tables
        // alone.
        void (*setup)();
    };
    const Case cases[] = {
        {"same number twice",
         [] {
             AddChannel(5);
             AddChannel(5);
         }},
        {"VFO twice",
         [] {
             AddChannel(205);
             AddChannel(205);
         }},
        {"unused record with a taken number",
         [] {
             AddChannel(5);
             // A record that is not in use still claims its number, so it clashes with the first
             // one.
             AddChannel(5).UseFlag = 0;
         }},
        {"number 0", [] { AddChannel(0); }},
        {"negative number", [] { AddChannel(-3); }},
        {"number 207", [] { AddChannel(207); }},
        {"count past the table",
         [] {
             AddChannel(1);
             // The table has 206 places, one for each channel number, so 207 is refused before it
             // can be written.
             CurData.CHCount = 207;
         }},
        {"frequency not hexadecimal", [] { AddChannel(1, "04G512500"); }},
        {"step not a byte", [] { AddChannel(1).Step = 256; }},
        {"negative tone", [] { AddChannel(1).CustomCTCSS = -1; }},
        {"negative DCS code", [] { AddChannel(1).En_CDCSS = -1; }},
        {"DCS code past 511", [] { AddChannel(1).De_CDCSS = 512; }},
        {"memory code past M16", [] { AddChannel(1).DTMFNo = 16; }},
        {"flag neither 0 nor 1", [] { AddChannel(1).TxForbid = 2; }},
        {"PTT-ID mode past its bits", [] { AddChannel(1).Tone5PttID = -1; }},
        {"broadcast frequency not hexadecimal", [] { CurData.RadioList[3].Fre = "0108X000"; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        SetCommDataByFrequency();
        EXPECT_FALSE(CommDataOK) << c.what;
        // A refused write has to do both: clear CommDataOK and tell the user.
        EXPECT_EQ(Shown(), "SetCommDataByFrequencyError") << c.what;
    }
    // A failing channel leaves the broadcast list unwritten.
    SetUp();
    AddChannel(5);
    AddChannel(5);
    SetCommDataByFrequency();
    // Channels are written before the broadcast list, so after the failure the broadcast VFO at
    // 0x0600 is still zero.
    EXPECT_EQ(Bytes(0x0600, 4), Hex("00 00 00 00"));
}

TEST_F(ChannelAreaTest, BroadcastListWrite) {
    // Entry 100 is the broadcast VFO with its own place at 0x0600. Entries of the list lie at
    // 0x0610 + 4 * index, so entry 9 is at + 36 and entry 10 at + 40.
    CurData.RadioList[100].UseFlag = 0;  // the VFO is written anyway
    CurData.RadioList[100].Fre = "00880000";
    CurData.RadioList[9].UseFlag = 1;
    CurData.RadioList[9].Fre = "00981000";
    CurData.RadioList[10].Fre = TextWithNul<8>();  // an empty frequency is no frequency
    SetCommDataByFrequency();
    ASSERT_TRUE(CommDataOK);
    EXPECT_EQ(Bytes(0x0600, 4), Hex("00 88 00 00"));
    EXPECT_EQ(Bytes(0x0610, 4), Hex("01 08 00 00"));
    EXPECT_EQ(Bytes(0x0610 + 36, 4), Hex("00 98 10 00"));
    EXPECT_EQ(Bytes(0x0610 + 40, 4), Hex("FF FF FF FF"));
    EXPECT_EQ(Bytes(0x0614, 4), Hex("00 00 00 00"));  // unused entries are written too
    // Used entries have their bit cleared: entry 0 turns the first byte into FE, and entry 9, bit
    // 1 of the second byte, turns that into FD.
    EXPECT_EQ(Bytes(0x0260, 2), Hex("FE FD"));        // entries 0 and 9
    EXPECT_EQ(Bytes(0x0140, 2), Hex("FF FF"));

    SetUp();
    ModelCode = "OrviUSD";
    SetCommDataByFrequency();
    // OrviUSD keeps its broadcast bitmap at 0x0140 and leaves the one at 0x0260 blank.
    EXPECT_EQ(RadioImage[0x0140], 0xFE);
    EXPECT_EQ(RadioImage[0x0260], 0xFF);
}

TEST_F(ChannelAreaTest, BroadcastListRead) {
    Put(0x0610, "01 08 00 00 00 98 10 00 00 98 10 00 01 0A 00 00");
    Put(0x0600, "00 88 00 00");
    // F2 is 1111 0010, and a clear bit means used.
    RadioImage[0x0260] = 0xF2;  // entries 0, 2 and 3 used; 1 empty
    NoVfos();
    GetCommDataByFrequency();
    const auto& list = CurData.RadioList;
    EXPECT_EQ(list[0].UseFlag, 1);
    EXPECT_EQ(list[1].UseFlag, 0);
    EXPECT_EQ(Text(list[1].Fre), "00981000");  // kept although not in use
    EXPECT_EQ(list[2].UseFlag, 1);
    EXPECT_EQ(list[3].UseFlag, 0);  // not a decimal frequency
    // The bit says used, but 01 0A 00 00 holds an A. The flag is dropped and the text becomes
    // FFFFFFFF, so a clear bit alone is not enough.
    EXPECT_EQ(Text(list[3].Fre), "FFFFFFFF");
    EXPECT_EQ(list[4].UseFlag, 0);
    EXPECT_EQ(list[100].UseFlag, 1);
    EXPECT_EQ(Text(list[100].Fre), "00880000");
    // The read numbers all 101 entries from 1, those not in use included.
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].CHNo, i + 1);
}

}  // namespace
