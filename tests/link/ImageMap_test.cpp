// The image as a whole: blank pattern, the order of the converters and their failures, the
// adoption of the radio's model and band plan, and a full round trip of the data model.

#include <cstdio>
#include <string>

#include "datamodel/BandPlans.h"
#include "link/ImageFixture.h"

namespace {

using ImageMapTest = ImageTest;

std::string Digits(int count, int seed) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(kHex[(seed + 7 * i) % 16]);
    return s;
}

std::string Zeros(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// The ninth digit a read rebuilds from the eighth.
char Ninth(const std::string& eight) {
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

// A data set with every list of the image filled, every value in the form a read gives back.
void FillEveryList() {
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
        ch.Step = static_cast<int16_t>(n % 9);
        ch.TxForbid = static_cast<int16_t>(n % 2);
        ch.Reverse = static_cast<int16_t>((n / 2) % 2);
        ch.WN = static_cast<int16_t>(n % 4);
        ch.En_CDCSS_Inv = static_cast<int16_t>((n / 3) % 2);
        ch.En_CDCSS = static_cast<int16_t>((n * 5) % 512);
        ch.En_CDCSS_High = static_cast<int16_t>(ch.En_CDCSS >> 8);
        ch.OffsetDir = static_cast<int16_t>(n % 3);
        ch.Power = static_cast<int16_t>((n / 4) % 2);
        ch.TalkAround = static_cast<int16_t>((n / 5) % 2);
        ch.De_CDCSS_Inv = static_cast<int16_t>((n / 6) % 2);
        ch.De_CDCSS = static_cast<int16_t>((n * 3 + 100) % 512);
        ch.De_CDCSS_High = static_cast<int16_t>(ch.De_CDCSS >> 8);
        ch.Compander = static_cast<int16_t>((n / 7) % 2);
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
        ch.CustomCTCSS = static_cast<int16_t>(600 + 11 * n);
        ch.DTMFNo = static_cast<int16_t>(n % 16);
        ch.BusyLock = static_cast<int16_t>(n % 3);
        ch.SqlLevel = static_cast<int16_t>(n % 10);
        ch.Tone2DecNo = static_cast<int16_t>(n % 16);
    }

    for (int i = 0; i <= 100; ++i) {
        RadioCH& e = CurData.RadioList[static_cast<std::size_t>(i)];
        e.UseFlag = 1;
        e.Fre = Zeros(760000 + 3210 * i, 8);
    }

    for (int n = 0; n < 128; ++n) {
        BookData& e = CurData.CommBook[static_cast<std::size_t>(n)];
        e.CallID = Zeros(10000 + 613 * n, 5);
        e.Name = TextWithNul<6>("N" + std::to_string(n));
    }

    for (int b = 1; b <= 9; ++b) {
        for (int s = 1; s <= (b == 9 ? 10 : 32); ++s)
            CurData.BankData(s, b) = static_cast<int16_t>((b * 37 + s) % 200 + 1);
    }

    DTMFData& d = CurData.SetData.DTMF;
    for (int m = 0; m < 16; ++m) {
        const int len = m + 1 + (m > 10 ? 8 : 0);
        d.CodeList[static_cast<std::size_t>(m)] = {TextWithNul<24>(Digits(len, m)),
                                                   static_cast<int16_t>(len)};
    }
    d.PttIdBegin = {TextWithNul<24>(Digits(24, 3)), 24};
    d.PttIdEnd = {TextWithNul<24>(Digits(7, 5)), 7};
    d.KillCode = {TextWithNul<14>(Digits(14, 1)), 14};
    d.StunCode = {TextWithNul<14>(Digits(5, 2)), 5};
    d.Ani = 1;
    d.SendTime = 3;
    d.PttIdMode = 2;
    d.SelfID = "123";
    d.SeparatorCode = 11;
    d.GroupCode = 255;
    d.DecodeResponse = 2;
    d.FirstDigitDelay = 250;
    d.PreSendDelay = 33;
    d.ResetTime = 44;
    d.PostSendDelay = 55;
    d.SuspendTime = 75;
    d.SideTone = 1;

    Tone2Data& t2 = CurData.SetData.Tone2;
    t2.FirstToneFre = 4011;
    t2.SecondToneFre = 5022;
    t2.EncodeSeq = 7;
    t2.FirstToneDiv = 60033;
    t2.SecondToneDiv = 7044;
    t2.ResetTime = 250;
    t2.DecodeResponse = 1;
    t2.SideTone = 1;
    t2.ToneFre = {1000, 2000, 30000, 65535};
    t2.Time1 = 10;
    t2.Time2 = 20;
    t2.Time3 = 100;
    t2.Time4 = 20;
    for (int j = 0; j < 32; ++j) {
        Tone2Code& c = t2.CodeList[static_cast<std::size_t>(j)];
        c.EmptyFlag = 0;
        c.FirstToneDiv = static_cast<uint16_t>(1000 + j);
        c.SecondToneDiv = static_cast<uint16_t>(2000 + j);
        c.FirstToneFre = static_cast<uint16_t>(3000 + j);
        c.SecondToneFre = static_cast<uint16_t>(40000 + j);
        c.Name = FixedText<7>(j == 31 ? "SEVENCH" : "T" + std::to_string(j));
    }
    for (int k = 0; k < 16; ++k) {
        Tone2Decode& e = t2.DecodeList[static_cast<std::size_t>(k)];
        e.Valid = 1;
        e.FirstToneFre = (3000 + 105 * k) / 10.0;
        e.SecondToneFre = (20000 + 333 * k) / 10.0;
        e.DecodeResponse = static_cast<int16_t>(k % 3);
        e.Name = TextWithNul<6>("D" + std::to_string(k));
    }

    Tone5Data& t5 = CurData.SetData.Tone5;
    t5.Reserved = 3;
    t5.DecodeResponse = 1;
    t5.StandardIndex = 4;
    t5.SelfIDLen = 5;
    t5.TonePeriod = 80;
    t5.SelfID = TextWithNul<6>("12345");
    t5.ResetTime = 9;
    t5.PreSendDelay = 21;
    t5.PostSendDelay = 22;
    t5.SuspendTime = 23;
    t5.FirstDigitDelay = 24;
    t5.PauseTime = 25;
    t5.PauseCode = 11;
    t5.FirstCodeDelayAfterPause = 26;
    t5.SideTone = 1;
    t5.AniSeparator = 14;
    for (int i = 0; i < 8; ++i) {
        Tone5InfoCode& c = t5.InfoCodeList[static_cast<std::size_t>(i)];
        c.DecodeFunction = static_cast<uint8_t>(i);
        c.DecodeResponse = static_cast<uint8_t>(i % 3);
        c.CodeLen = static_cast<uint8_t>(i + 5);
        c.Code = Digits(i + 5, i);
        c.Name = FixedText<7>("I" + std::to_string(i));
    }
    t5.PttIdBegin.StandardIndex = 2;
    t5.PttIdBegin.CodeLen = 24;
    t5.PttIdBegin.TonePeriod = 50;
    t5.PttIdBegin.Code = Digits(24, 9);
    t5.PttIdBegin.Name = "PB";
    t5.PttIdEnd.StandardIndex = 14;
    t5.PttIdEnd.CodeLen = 3;
    t5.PttIdEnd.TonePeriod = 100;
    t5.PttIdEnd.Code = "ABC";
    for (int j = 0; j < 100; ++j) {
        Tone5Code& c = t5.CodeList[static_cast<std::size_t>(j)];
        c.EmptyFlag = 0;
        c.Reserved = static_cast<uint8_t>(j % 5);
        c.StandardIndex = static_cast<uint8_t>(j % 15);
        c.CodeLen = static_cast<uint8_t>(j % 40 + 1);
        c.TonePeriod = static_cast<uint8_t>(30 + j % 71);
        c.Code = Digits(j % 40 + 1, j);
        c.Name = FixedText<7>("F" + std::to_string(j));
    }
    t5.UserStandard[5] = 12345;
    CurData.Tone5DecodeTime = 3;

    OptionData& o = CurData.SetData.Option;
    int16_t v = 1;
    for (int16_t* f :
         {&o.DisplayMode,    &o.DisplayMode1,   &o.DisplayMode2, &o.RadioDisplayMode,    &o.MemoryCH1,
          &o.MemoryCH2,      &o.RadioMemoryCH,  &o.ScanTime,     &o.FunctionKeyTime,     &o.Backlight,
          &o.BacklightColor, &o.SubDisplayMode, &o.Tot,          &o.AutoPowerOff,        &o.PowerSave,
          &o.ToneBurst,      &o.VoxLevel,       &o.VoxDelay,     &o.TailEliminationMode, &o.MemoryGroup1,
          &o.MemoryGroup2}) {
        *f = v;
        v = static_cast<int16_t>(v * 3 % 251 + 2);
    }
    for (int16_t* f : {&o.SqlKeyFunction, &o.FullBand, &o.Alarm, &o.DisplayModeSub,
                       &o.InternalFunctionOperation, &o.KeyLock, &o.WorkMode2, &o.GroupSelect1}) {
        *f = 1;
    }
    for (int16_t* f : {&o.TailElimination, &o.MainSelect, &o.VoicePrompt, &o.FunctionOperation, &o.InitKey,
                       &o.WorkMode1, &o.GroupSelect2}) {
        *f = 0;
    }
    o.VoicePrompt = 1;
    o.BusyLockout = 2;
    o.BankLink = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1};
    o.PowerOnText = TextWithNul<12>("WELCOME");
    CurData.ScanQuick = 1;
    CurData.PF1Function = 5;
    CurData.RadioEnabled = 1;
    CurData.AMDisplayMode = 1;
    CurData.AMMemoryCH = 99;
    CurData.SubVolume = 7;
    CurData.RadioBand = 1;
    CurData.AMEnabled = 1;
    CurData.FMEnabled = 0;
    CurData.SWEnabled = 1;
    CurData.LWEnabled = 1;

    CurData.SetData.Scan = ScanData{1, 3, 7, 2, 4, 6, 8, 1, 1, 9, 5, 199, 8, 0};
    CurData.SetData.Alert = AlertData{1, 2, 15, 4, 5, 6, 1, 204, 3, 1, 254, 255};
}

TEST_F(ImageMapTest, BlankPattern) {
    RadioImage.fill(0x5A);
    InitCommBuffer();
    struct Range {
        int first;
        int last;
        uint8_t value;
    };
    const Range ranges[] = {{0x0000, 0x000F, 0x5A}, {0x0010, 0x00FF, 0x00}, {0x0100, 0x015F, 0xFF},
                            {0x0160, 0x025F, 0x00}, {0x0260, 0x026F, 0xFF}, {0x0270, 0x037F, 0x00},
                            {0x0380, 0x039F, 0xFF}, {0x03A0, 0x3FFF, 0x00}};
    for (const Range& r : ranges) {
        for (int a = r.first; a <= r.last; ++a)
            ASSERT_EQ(RadioImage[static_cast<std::size_t>(a)], r.value) << std::hex << a;
    }
}

TEST_F(ImageMapTest, WriteChangesThreeMastersAndSucceeds) {
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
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
    EXPECT_EQ(RadioImage[0x2000], 0x04);  // channel 1
    EXPECT_EQ(RadioImage[0x0242], 1);     // options
    EXPECT_EQ(RadioImage[0x0324], 70);    // five-tone
    EXPECT_EQ(RadioImage[0x0300], 0x91);  // two-tone
    EXPECT_EQ(RadioImage[0x02E0], 14);    // DTMF
    EXPECT_EQ(RadioImage[0x1980], '3');   // book
    EXPECT_EQ(RadioImage[0x3900], 12);    // banks
}

TEST_F(ImageMapTest, FailingOptionsStopTheOthersButNotTheBanks) {
    CurData.SetData.Option.Tot = 300;
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
    CurData.BankData(2, 1) = 12;
    CurData.SetData.DTMF.SelfID = TextWithNul<3>("7");
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataByOptionError");
    EXPECT_EQ(RadioImage[0x0324], 0);  // five-tone not converted
    EXPECT_EQ(RadioImage[0x0300], 0);  // two-tone not converted
    EXPECT_EQ(RadioImage[0x02E0], 0);  // DTMF not converted
    EXPECT_EQ(Text(CurData.SetData.DTMF.SelfID), std::string("7\0 ", 3));
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), std::string("5    "));
    EXPECT_EQ(RadioImage[0x3900], 12);  // banks converted and compacted
    EXPECT_EQ(CurData.BankData(1, 1), 12);
}

TEST_F(ImageMapTest, FailingTwoToneStopsDTMFAndBook) {
    CurData.SetData.Tone2.DecodeList[0].FirstToneFre = 10.0;
    CurData.CommBook[0].CallID = "5";
    CurData.CommBook[1].CallID = "3";
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataBy2ToneError");
    EXPECT_EQ(RadioImage[0x0324], 70);  // five-tone ran before
    EXPECT_EQ(RadioImage[0x02E0], 0);
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), std::string("5    "));
}

TEST_F(ImageMapTest, FailingChannelsStopEverythingAfterThem) {
    AddChannel(3);
    AddChannel(3);
    CurData.BankData(2, 1) = 12;
    SetCommDataAll();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataByFrequencyError");
    EXPECT_EQ(RadioImage[0x03B3], 5);  // scan and alarm ran before
    EXPECT_EQ(RadioImage[0x0242], 0);  // no options
    EXPECT_EQ(RadioImage[0x3900], 0);  // no banks
    EXPECT_EQ(CurData.BankData(1, 1), 0);
}

TEST_F(ImageMapTest, ReadTakesTheOptionAreaBeforeTheDTMFArea) {
    RadioImage[0x0230] = 0x08;  // Ani
    RadioImage[0x0236] = 4;     // SendTime
    GetCommDataAll();
    EXPECT_EQ(CurData.SetData.DTMF.Ani, 1);
    EXPECT_EQ(CurData.SetData.DTMF.SendTime, 4);
}

TEST_F(ImageMapTest, RadioModelAndBandPlanAreAdopted) {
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
    SetFreRangeByBand();
}

TEST_F(ImageMapTest, EveryListSurvivesTheRoundTrip) {
    for (const char* model : {"OrviUSA", "OrviUSD"}) {
        SetUp();
        ModelCode = model;
        FillEveryList();
        SetCommDataAll();
        ASSERT_TRUE(CommDataOK) << Shown();
        const AllData expected = CurData;
        const ChannelTable expectedChannels = UFreData;

        // Start the read from other data that keeps only what the image does not hold.
        CurData = AllData{};
        InitAllSetData();
        InitRadioListData();
        UFreData = ChannelTable{};
        CurData.BandCode = expected.BandCode;
        CurData.MSKData = expected.MSKData;
        CurData.AMList = expected.AMList;
        CurData.SWFre = expected.SWFre;
        CurData.LWFre = expected.LWFre;
        CurData.ModelCode = expected.ModelCode;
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
        ASSERT_EQ(CurData.CHCount, 206) << model;
        for (int p = 0; p < 206; ++p) {
            EXPECT_EQ(UFreData[static_cast<std::size_t>(p)], expectedChannels[static_cast<std::size_t>(p)])
                << model << " " << p;
        }
    }
}

}  // namespace
