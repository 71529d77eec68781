// The image as a whole: blank pattern, the order of the converters and their failures, the
// adoption of the radio's model and band plan, and a full round trip of the data model.

#include <cstdio>
#include <string>

#include "common/FilledSettings.h"
#include "datamodel/BandPlans.h"
#include "link/ImageFixture.h"

namespace {

using ImageMapTest = ImageTest;

// The width is passed through the "*" of the format. The buffer leaves room for 15 characters; the
// callers here ask for 8.
std::string Zeros(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// The ninth digit a read rebuilds from the eighth.
char Ninth(const std::string& eight) {
    // The argument must have at least eight characters. For channel 1 the eight digits are
    // 04000137, the last one is 7, and the full frequency becomes 040001375. Data built with
    // another ninth digit would not compare equal after a read.
    switch (eight[7]) {
        case '2':
            return '5';
        case '3':
            return '3';
        case '6':
            return '6';
        case '7':
            return '5';
        default:
            return '0';
    }
}

// A data set with every list of the image filled: every channel and broadcast entry in the form a
// read gives back, and every settings record.
void FillEveryList() {
    // Starting from zero puts channel n at position n - 1, which the comparison by position at the
    // end of the round trip relies on.
    CurData.CHCount = 0;
    for (int n = 1; n <= 206; ++n) {
        FreData& ch = UFreData[static_cast<std::size_t>(CurData.CHCount++)];
        ch = NewFreDataRecord(static_cast<int16_t>(n));
        ch.UseFlag = 1;
        ch.ScanSkip = static_cast<int16_t>(n == 206 ? 0 : n % 2);
        const std::string rx = Zeros(4000000 + 137 * n, 8);
        ch.FreRx = rx + Ninth(rx);
        const std::string offset = Zeros(50000 + n, 8);
        ch.FreOffset = offset + Ninth(offset);
        ch.CHName = TextWithNul<6>("C" + std::to_string(n));
        // The divisors differ from field to field so that neighbouring fields seldom hold the same
        // pattern, and a converter that swaps two of them or shifts a bit shows up. Channel 6, for
        // example, has TxForbid 0 but Reverse 1.
        ch.Step = static_cast<int16_t>(n % 9);
        ch.TxForbid = static_cast<int16_t>(n % 2);
        ch.Reverse = static_cast<int16_t>((n / 2) % 2);
        ch.WN = static_cast<int16_t>(n % 4);
        ch.En_CDCSS_Inv = static_cast<int16_t>((n / 3) % 2);
        // Codes run through nine bits, so the bit above the low byte is exercised too. Channel 60
        // gets 5 * 60 = 300.
        ch.En_CDCSS = static_cast<int16_t>((n * 5) % 512);
        // This field repeats the ninth bit of the code and must agree with it: 300 >> 8 is 1,
        // while channel 50 with code 250 gives 0.
        ch.En_CDCSS_High = static_cast<int16_t>(ch.En_CDCSS >> 8);
        ch.OffsetDir = static_cast<int16_t>(n % 3);
        ch.Power = static_cast<int16_t>((n / 4) % 2);
        ch.TalkAround = static_cast<int16_t>((n / 5) % 2);
        ch.De_CDCSS_Inv = static_cast<int16_t>((n / 6) % 2);
        ch.De_CDCSS = static_cast<int16_t>((n * 3 + 100) % 512);
        ch.De_CDCSS_High = static_cast<int16_t>(ch.De_CDCSS >> 8);
        ch.Compander = static_cast<int16_t>((n / 7) % 2);
        // The two tone types are offset by one, so they differ on every channel and an exchange of
        // encode and decode is noticed.
        ch.En_CTC_Type = static_cast<int16_t>(n % 3);
        ch.De_CTC_Type = static_cast<int16_t>((n + 1) % 3);
        ch.En_CTCSS = static_cast<int16_t>(n % 52);
        ch.De_CTCSS = static_cast<int16_t>((n + 9) % 52);
        ch.OptSig = static_cast<int16_t>(n % 5);
        ch.Tone2No = static_cast<int16_t>(n % 32);
        ch.Tone5No = static_cast<int16_t>(n % 100);
        ch.DTMFPttID = static_cast<int16_t>(n % 4);
        ch.Tone5PttID = static_cast<int16_t>((n + 1) % 4);
        ch.SqlMode = static_cast<int16_t>(n % 3);
        // The values run from 611 to 2866, so they need more than one byte.
        ch.CustomCTCSS = static_cast<int16_t>(600 + 11 * n);
        ch.DTMFNo = static_cast<int16_t>(n % 16);
        ch.BusyLock = static_cast<int16_t>(n % 3);
        ch.SqlLevel = static_cast<int16_t>(n % 10);
        ch.Tone2DecNo = static_cast<int16_t>(n % 16);
    }

    // The list has 101 entries, index 0 included, with frequencies from 00760000 to 01081000.
    for (int i = 0; i <= 100; ++i) {
        RadioCH& e = CurData.RadioList[static_cast<std::size_t>(i)];
        e.UseFlag = 1;
        e.Fre = Zeros(760000 + 3210 * i, 8);
    }

    FillEverySettingsRecord();
}

TEST_F(ImageMapTest, BlankPattern) {
    // A value that is neither 0x00 nor 0xFF makes bytes visible that InitCommBuffer leaves alone;
    // the first sixteen must still hold it afterwards.
    RadioImage.fill(0x5A);
    InitCommBuffer();
    struct Range {
        int first;
        int last;
        uint8_t value;
    };
    // The ranges join without a gap, so every address from 0x0000 to 0x3FFF is checked.
    const Range ranges[] = {{0x0000, 0x000F, 0x5A}, {0x0010, 0x00FF, 0x00}, {0x0100, 0x015F, 0xFF},
                            {0x0160, 0x025F, 0x00}, {0x0260, 0x026F, 0xFF}, {0x0270, 0x037F, 0x00},
                            {0x0380, 0x039F, 0xFF}, {0x03A0, 0x3FFF, 0x00}};
    for (const Range& r : ranges) {
        for (int a = r.first; a <= r.last; ++a)
            ASSERT_EQ(RadioImage[static_cast<std::size_t>(a)], r.value) << std::hex << a;
    }
}

// The write is not read-only for the data model: it sorts the book, closes gaps in the banks and
// completes the own ID, and the user's data keeps these changes.
TEST_F(ImageMapTest, WriteChangesThreeMastersAndSucceeds) {
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
    // The first argument is the slot and the second the bank, both counted from 1. The empty slot
    // 1 makes channel 12 move up.
    CurData.BankData(1, 1) = 0;
    CurData.BankData(2, 1) = 12;
    CurData.SetData.DTMF.SelfID = TextWithNul<3>("7");
    AddChannel(1);
    SetCommDataAll();
    EXPECT_TRUE(CommDataOK);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), "3    ");
    EXPECT_EQ(CurData.BankData(1, 1), 12);
    EXPECT_EQ(Text(CurData.SetData.DTMF.SelfID), "700");
    // Every area was converted.
    EXPECT_EQ(RadioImage[0x03B3], 5);     // scan
    EXPECT_EQ(RadioImage[0x03AC], 5);     // alarm
    // The first byte packs the leading digits "04" of the default frequency 043512500.
    EXPECT_EQ(RadioImage[0x2000], 0x04);  // channel 1
    EXPECT_EQ(RadioImage[0x0242], 1);     // options
    EXPECT_EQ(RadioImage[0x0324], 70);    // five-tone
    EXPECT_EQ(RadioImage[0x0300], 0x91);  // two-tone
    EXPECT_EQ(RadioImage[0x02E0], 14);    // DTMF
    // The character is the ID that was second before the sort, so the book is sorted before its
    // bytes are written.
    EXPECT_EQ(RadioImage[0x1980], '3');   // book
    EXPECT_EQ(RadioImage[0x3900], 12);    // banks
}

// A failure in the options skips five-tone, two-tone, DTMF and book, but the banks do not depend
// on it. The image is therefore partly filled, and callers have to look at CommDataOK.
TEST_F(ImageMapTest, FailingOptionsStopTheOthersButNotTheBanks) {
    // 300 does not fit into a byte.
    CurData.SetData.Option.Tot = 300;
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
    CurData.BankData(2, 1) = 12;
    CurData.SetData.DTMF.SelfID = TextWithNul<3>("7");
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataByOptionError");
    // A converted five-tone area would hold 70 here, as in the successful write, so zero proves
    // that the converter did not run.
    EXPECT_EQ(RadioImage[0x0324], 0);  // five-tone not converted
    EXPECT_EQ(RadioImage[0x0300], 0);  // two-tone not converted
    EXPECT_EQ(RadioImage[0x02E0], 0);  // DTMF not converted
    // TextWithNul leaves a NUL after the text and blanks behind it. The explicit length is needed
    // because the string would otherwise end at the NUL.
    EXPECT_EQ(Text(CurData.SetData.DTMF.SelfID), std::string("7\0 ", 3));
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), std::string("5    "));
    EXPECT_EQ(RadioImage[0x3900], 12);  // banks converted and compacted
    EXPECT_EQ(CurData.BankData(1, 1), 12);
}

// The tone converters run in the order five-tone, two-tone, DTMF, book, and the first failure ends
// the chain.
TEST_F(ImageMapTest, FailingTwoToneStopsDTMFAndBook) {
    CurData.SetData.Tone2.DecodeList[0].FirstToneFre = 10.0;
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataBy2ToneError");
    EXPECT_EQ(RadioImage[0x0324], 70);  // five-tone ran before
    EXPECT_EQ(RadioImage[0x02E0], 0);
    // The book still starts with "5", so the sort did not run either.
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), std::string("5    "));
}

TEST_F(ImageMapTest, FailingChannelsStopEverythingAfterThem) {
    AddChannel(3);
    // Using channel number 3 twice is what makes the frequency converter fail.
    AddChannel(3);
    CurData.BankData(2, 1) = 12;
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataByFrequencyError");
    EXPECT_EQ(RadioImage[0x03B3], 5);  // scan and alarm ran before
    EXPECT_EQ(RadioImage[0x0242], 0);  // no options
    EXPECT_EQ(RadioImage[0x3900], 0);  // no banks
    // Slot 1 stays empty although slot 2 holds 12, so the bank master was not compacted, in
    // contrast to the failure in the options.
    EXPECT_EQ(CurData.BankData(1, 1), 0);
}

TEST_F(ImageMapTest, ReadTakesTheOptionAreaBeforeTheDTMFArea) {
    // Ani is a single bit of this byte, 0x08, but arrives in the model as 1.
    RadioImage[0x0230] = 0x08;  // Ani
    RadioImage[0x0236] = 4;     // SendTime
    GetCommDataAll();
    EXPECT_EQ(CurData.SetData.DTMF.Ani, 1);
    EXPECT_EQ(CurData.SetData.DTMF.SendTime, 4);
}

TEST_F(ImageMapTest, RadioModelAndBandPlanAreAdopted) {
    // Model and band are globals that outlive this test, so they are put back at the end for the
    // tests that follow.
    const QString savedModel = ModelCode, savedShow = ModelShowName, savedBand = BandText;
    const int16_t savedCode = BandCode;
    RadioModelCode = "OrviUSD";
    RadioBandCode = 6;
    RadioBandText = GetFreRangeText(6);
    ASSERT_TRUE(IsRadioBandKnown());
    EXPECT_TRUE(SetModelByRadio());
    EXPECT_EQ(ModelCode, "OrviUSD");
    EXPECT_EQ(ModelShowName, "OrviUV-D-USA");
    EXPECT_EQ(BandCode, 6);
    // The order in the text matches the limit arrays: index 0 is the UHF range and index 1 the VHF
    // range.
    EXPECT_EQ(BandText, "UHF(446 - 447 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(BandFreLow[0], 446.0);
    EXPECT_EQ(BandFreHigh[0], 447.0);
    EXPECT_EQ(BandFreLowCur[1], 136.0);

    // A band code outside the eight plans has no text: nothing is adopted.
    RadioModelCode = "OrviUSB";
    RadioBandCode = 0x30;
    RadioBandText = GetFreRangeText(0x30);
    EXPECT_FALSE(IsRadioBandKnown());
    EXPECT_FALSE(SetModelByRadio());
    // The offered model OrviUSB is refused together with its band; model and band are taken over
    // as a pair or not at all.
    EXPECT_EQ(ModelCode, "OrviUSD");
    EXPECT_EQ(BandCode, 6);
    EXPECT_EQ(BandFreLow[0], 446.0);

    RadioModelCode = "OrviUSA";
    RadioBandCode = 0;
    RadioBandText = GetFreRangeText(0);
    ModelCode = savedModel;
    ModelShowName = savedShow;
    BandText = savedBand;
    BandCode = savedCode;
    // The limits were not saved, so they are set again from the restored band, which has to be in
    // place by now.
    SetFreRangeByBand();
}

TEST_F(ImageMapTest, EveryListSurvivesTheRoundTrip) {
    for (const char* model : {"OrviUSA", "OrviUSD"}) {
        SetUp();
        ModelCode = model;
        FillEveryList();
        SetCommDataAll();
        ASSERT_TRUE(CommDataOK) << Shown();
        // The copy is taken after the write because the write itself may reorder or complete the
        // data; a copy from before could differ from what a read gives back.
        const AllData expected = CurData;
        const ChannelTable expectedChannels = UFreData;

        // Start the read from other data that keeps only what the image does not hold.
        CurData = AllData{};
        InitAllSetData();
        InitRadioListData();
        UFreData = ChannelTable{};
        // The fields copied from here on have no place in the image. Without them the comparison
        // of the whole record below would fail, and a new field that is not transferred has to be
        // added here.
        CurData.BandCode = expected.BandCode;
        CurData.MSKData = expected.MSKData;
        CurData.AMList = expected.AMList;
        CurData.SWFre = expected.SWFre;
        CurData.LWFre = expected.LWFre;
        CurData.ModelCode = expected.ModelCode;
        // The DTMF read keeps this field as it finds it, so it has to be supplied beforehand.
        CurData.SetData.DTMF.PttIdMode = expected.SetData.DTMF.PttIdMode;
        CurData.SetData.Option.BusyLockout = expected.SetData.Option.BusyLockout;
        Tone5Data& t5 = CurData.SetData.Tone5;
        const Tone5Data& e5 = expected.SetData.Tone5;
        t5.UserStandard = e5.UserStandard;
        t5.PttIdBegin.Name = e5.PttIdBegin.Name;
        t5.PttIdBegin.EmptyFlag = e5.PttIdBegin.EmptyFlag;
        t5.PttIdBegin.Reserved = e5.PttIdBegin.Reserved;
        t5.PttIdEnd.Name = e5.PttIdEnd.Name;
        t5.PttIdEnd.EmptyFlag = e5.PttIdEnd.EmptyFlag;
        t5.PttIdEnd.Reserved = e5.PttIdEnd.Reserved;
        for (int j = 0; j < 100; ++j)
            t5.CodeList[static_cast<std::size_t>(j)].Reserved =
                e5.CodeList[static_cast<std::size_t>(j)].Reserved;

        GetCommDataAll();
        // The areas are compared one by one before the whole record, so that a mismatch names its
        // area.
        EXPECT_EQ(CurData.SetData.DTMF, expected.SetData.DTMF) << model;
        EXPECT_EQ(CurData.SetData.Tone2, expected.SetData.Tone2) << model;
        EXPECT_EQ(CurData.SetData.Tone5, expected.SetData.Tone5) << model;
        EXPECT_EQ(CurData.SetData.Option, expected.SetData.Option) << model;
        EXPECT_EQ(CurData.SetData.Scan, expected.SetData.Scan) << model;
        EXPECT_EQ(CurData.SetData.Alert, expected.SetData.Alert) << model;
        EXPECT_EQ(CurData.RadioList, expected.RadioList) << model;
        EXPECT_EQ(CurData.CommBook, expected.CommBook) << model;
        EXPECT_EQ(CurData.BankData, expected.BankData) << model;
        EXPECT_EQ(CurData, expected) << model;
        // The loop below compares 206 positions, so a wrong count ends the test first.
        ASSERT_EQ(CurData.CHCount, 206) << model;
        for (int p = 0; p < 206; ++p) {
            EXPECT_EQ(UFreData[static_cast<std::size_t>(p)], expectedChannels[static_cast<std::size_t>(p)])
                << model << " " << p;
        }
    }
}

}  // namespace
