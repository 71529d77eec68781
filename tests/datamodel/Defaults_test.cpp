// Start-up defaults of the records.

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"

namespace {

// Builds the expected bytes of a fixed-width text field: the text, one NUL if there is room, then
// spaces. Nul("18", 8) gives "18", a NUL and five spaces. A head of exactly the width gets no NUL,
// and a longer one is cut to the width.
std::string Nul(std::string_view head, std::size_t width) {
    std::string s(head);
    if (s.size() < width) s.push_back('\0');
    s.resize(width, ' ');
    return s;
}

// Fills every master record with arbitrary bytes, so the tests see which fields the
// initialisers set and which they keep.
AllData Scrambled() {
    // The fixed seed, with a new engine in each call, gives the same bytes on each run, so a field
    // that fails once fails again with the same value.
    std::mt19937 rng(99);
    QByteArray bytes(static_cast<qsizetype>(kAllDataSize), '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    AllData d;
    // Going through the packed image lets the random bytes reach the fields of the record without
    // naming them here, so a field added to the packed layout is scrambled too.
    UnpackAllData(d, bytes);
    return d;
}

// One numeric check. The value is held as a function, so it is read when the loop calls it and not
// when the table is built. The field text only serves to name the culprit in the failure output.
struct Expect {
    std::string field;
    std::function<long long()> actual;
    long long expected;
};

// Same idea for text fields. std::string keeps embedded NULs and trailing spaces, so the padding
// of a field takes part in the comparison.
struct ExpectText {
    std::string field;
    std::function<std::string()> actual;
    std::string expected;
};

// Stringises the expression for the message and wraps it in a lambda that captures nothing. The
// expression may therefore name globals such as CurData, but not a local such as `before`. The
// cast to long long drops fractions, so fractional fields need a check of their own.
#define NUM(expr, value)                                          \
    Expect {                                                      \
#expr, [] { return static_cast<long long>(expr); }, value \
    }
// Usable for members that offer Str(). A plain literal as expected value stops at its first NUL,
// which is why expectations with an embedded NUL are built with Nul().
#define TXT(expr, value)                          \
    ExpectText {                                  \
#expr, [] { return (expr).Str(); }, value \
    }

}  // namespace

// Starts from scrambled records, so a field that an initialiser forgets keeps its random value and
// does not pass as 0 by accident. Three kinds of check follow: sampled fields against tables,
// members that must be unchanged, and whole records compared with a hand-built one.
TEST(Defaults, SettingsRecordsAfterInitAllSetData) {
    CurData = Scrambled();
    // Must be copied before the initialisers run. Taken later, it would equal CurData and the
    // checks for kept members could no longer fail.
    const AllData before = CurData;
    InitAllSetData();
    InitRadioListData();

    // Long lists are sampled, mostly at their first and last entries, to catch a loop that stops
    // early. Entry 0 of the two-tone CodeList is in use (EmptyFlag 0) and repeats the tone pair of
    // the header, while entries 1 and 31 are empty. CommBook numbers its entries from 0, so entry
    // 127 holds 127, but RadioList numbers from 1, so entry 99 holds 100. Entries 0 and 100 of
    // RadioList both have UseFlag 1.
    const std::vector<Expect> numbers = {
        // DTMF
        NUM(CurData.SetData.DTMF.CodeList[0].CodeLen, 0),
        NUM(CurData.SetData.DTMF.CodeList[15].CodeLen, 0),
        NUM(CurData.SetData.DTMF.PttIdBegin.CodeLen, 0),
        NUM(CurData.SetData.DTMF.PttIdEnd.CodeLen, 0),
        NUM(CurData.SetData.DTMF.KillCode.CodeLen, 0),
        NUM(CurData.SetData.DTMF.StunCode.CodeLen, 0),
        NUM(CurData.SetData.DTMF.Ani, 0),
        NUM(CurData.SetData.DTMF.SendTime, 1),
        NUM(CurData.SetData.DTMF.PttIdMode, 3),
        NUM(CurData.SetData.DTMF.SeparatorCode, 14),
        NUM(CurData.SetData.DTMF.GroupCode, 10),
        NUM(CurData.SetData.DTMF.DecodeResponse, 0),
        NUM(CurData.SetData.DTMF.FirstDigitDelay, 20),
        NUM(CurData.SetData.DTMF.PreSendDelay, 20),
        NUM(CurData.SetData.DTMF.ResetTime, 0),
        NUM(CurData.SetData.DTMF.PostSendDelay, 20),
        NUM(CurData.SetData.DTMF.SuspendTime, 10),
        NUM(CurData.SetData.DTMF.SideTone, 0),
        // Two-tone header and lists
        NUM(CurData.SetData.Tone2.FirstToneFre, 3217),
        NUM(CurData.SetData.Tone2.SecondToneFre, 9281),
        NUM(CurData.SetData.Tone2.EncodeSeq, 0),
        NUM(CurData.SetData.Tone2.FirstToneDiv, 14920),
        NUM(CurData.SetData.Tone2.SecondToneDiv, 5172),
        NUM(CurData.SetData.Tone2.ResetTime, 0),
        NUM(CurData.SetData.Tone2.DecodeResponse, 0),
        NUM(CurData.SetData.Tone2.SideTone, 0),
        NUM(CurData.SetData.Tone2.ToneFre[0], 3217),
        NUM(CurData.SetData.Tone2.ToneFre[1], 9281),
        NUM(CurData.SetData.Tone2.ToneFre[2], 6265),
        NUM(CurData.SetData.Tone2.ToneFre[3], 20438),
        NUM(CurData.SetData.Tone2.Time1, 5),
        NUM(CurData.SetData.Tone2.Time2, 5),
        NUM(CurData.SetData.Tone2.Time3, 10),
        NUM(CurData.SetData.Tone2.Time4, 0),
        NUM(CurData.SetData.Tone2.CodeList[0].EmptyFlag, 0),
        NUM(CurData.SetData.Tone2.CodeList[0].FirstToneDiv, 14920),
        NUM(CurData.SetData.Tone2.CodeList[0].SecondToneDiv, 5172),
        NUM(CurData.SetData.Tone2.CodeList[0].FirstToneFre, 3217),
        NUM(CurData.SetData.Tone2.CodeList[0].SecondToneFre, 9281),
        NUM(CurData.SetData.Tone2.CodeList[1].EmptyFlag, 1),
        NUM(CurData.SetData.Tone2.CodeList[31].EmptyFlag, 1),
        NUM(CurData.SetData.Tone2.CodeList[31].FirstToneDiv, 0),
        NUM(CurData.SetData.Tone2.CodeList[31].SecondToneFre, 0),
        NUM(CurData.SetData.Tone2.DecodeList[0].Valid, 0),
        NUM(CurData.SetData.Tone2.DecodeList[15].Valid, 0),
        NUM(CurData.SetData.Tone2.DecodeList[15].DecodeResponse, 0),
        // Five-tone
        NUM(CurData.SetData.Tone5.Reserved, 0),
        NUM(CurData.SetData.Tone5.DecodeResponse, 0),
        NUM(CurData.SetData.Tone5.StandardIndex, 0),
        NUM(CurData.SetData.Tone5.SelfIDLen, 0),
        NUM(CurData.SetData.Tone5.TonePeriod, 70),
        NUM(CurData.SetData.Tone5.ResetTime, 0),
        NUM(CurData.SetData.Tone5.PreSendDelay, 20),
        NUM(CurData.SetData.Tone5.PostSendDelay, 20),
        NUM(CurData.SetData.Tone5.SuspendTime, 10),
        NUM(CurData.SetData.Tone5.FirstDigitDelay, 20),
        NUM(CurData.SetData.Tone5.PauseTime, 20),
        NUM(CurData.SetData.Tone5.PauseCode, 0),
        NUM(CurData.SetData.Tone5.FirstCodeDelayAfterPause, 20),
        NUM(CurData.SetData.Tone5.SideTone, 0),
        NUM(CurData.SetData.Tone5.AniSeparator, 13),
        NUM(CurData.SetData.Tone5.InfoCodeList[7].DecodeFunction, 0),
        NUM(CurData.SetData.Tone5.InfoCodeList[7].DecodeResponse, 0),
        NUM(CurData.SetData.Tone5.InfoCodeList[7].CodeLen, 0),
        NUM(CurData.SetData.Tone5.CodeList[0].EmptyFlag, 1),
        NUM(CurData.SetData.Tone5.CodeList[99].EmptyFlag, 1),
        NUM(CurData.SetData.Tone5.CodeList[99].Reserved, 0),
        NUM(CurData.SetData.Tone5.CodeList[99].StandardIndex, 0),
        NUM(CurData.SetData.Tone5.CodeList[99].CodeLen, 0),
        NUM(CurData.SetData.Tone5.CodeList[99].TonePeriod, 70),
        NUM(CurData.SetData.Tone5.UserStandard[0], 24000),
        NUM(CurData.SetData.Tone5.UserStandard[10], 28000),
        NUM(CurData.SetData.Tone5.UserStandard[13], 8850),
        NUM(CurData.SetData.Tone5.UserStandard[15], 9300),
        NUM(CurData.Tone5DecodeTime, 2),
        // MSK
        NUM(CurData.MSKData.Head.PreSendDelay, 40),
        NUM(CurData.MSKData.Head.SideTone, 0),
        NUM(CurData.MSKData.Head.PttIdMode, 0),
        NUM(CurData.MSKData.Head.DecodeResponse, 0),
        NUM(CurData.MSKData.Head.AutoResetTime, 20),
        NUM(CurData.MSKData.Head.HopFre, 145),
        NUM(CurData.MSKData.EntryList[31].Valid, 0),
        NUM(CurData.MSKData.EntryList[31].CallType, 0),
        NUM(CurData.MSKData.EntryList[31].Reserved, 0),
        // Options and the side settings
        NUM(CurData.SetData.Option.DisplayMode, 0),
        NUM(CurData.SetData.Option.MemoryCH1, 0),
        NUM(CurData.SetData.Option.Tot, 0),
        NUM(CurData.SetData.Option.BusyLockout, 0),
        NUM(CurData.SetData.Option.MemoryGroup2, 0),
        NUM(CurData.SetData.Option.GroupSelect1, 1),
        NUM(CurData.SetData.Option.GroupSelect2, 1),
        NUM(CurData.SetData.Option.BankLink[0], 1),
        NUM(CurData.SetData.Option.BankLink[9], 1),
        NUM(CurData.RadioEnabled, 0),
        NUM(CurData.ScanQuick, 0),
        NUM(CurData.AMDisplayMode, 0),
        NUM(CurData.AMMemoryCH, 0),
        NUM(CurData.SubVolume, 0),
        NUM(CurData.RadioBand, 0),
        NUM(CurData.PF1Function, 0),
        NUM(CurData.AMEnabled, 0),
        NUM(CurData.FMEnabled, 0),
        NUM(CurData.SWEnabled, 0),
        NUM(CurData.LWEnabled, 0),
        // Scan and alarm
        NUM(CurData.SetData.Scan.ScanMode, 0),
        NUM(CurData.SetData.Scan.LookBackTimeA, 5),
        NUM(CurData.SetData.Scan.LookBackTimeB, 5),
        NUM(CurData.SetData.Scan.RxResumeTime, 0),
        NUM(CurData.SetData.Scan.PriorityCH2, 0),
        NUM(CurData.SetData.Alert.AlertMode, 0),
        NUM(CurData.SetData.Alert.AlertCH, 0),
        NUM(CurData.SetData.Alert.LoneWorkAuto, 0),
        NUM(CurData.SetData.Alert.PreAlertTime, 1),
        NUM(CurData.SetData.Alert.LoneWorkTime, 5),
        // Book and broadcast list
        NUM(CurData.CommBook[0].Index, 0),
        NUM(CurData.CommBook[127].Index, 127),
        NUM(CurData.RadioList[0].CHNo, 1),
        NUM(CurData.RadioList[0].UseFlag, 1),
        NUM(CurData.RadioList[1].UseFlag, 0),
        NUM(CurData.RadioList[99].CHNo, 100),
        NUM(CurData.RadioList[99].UseFlag, 0),
        NUM(CurData.RadioList[100].CHNo, 101),
        NUM(CurData.RadioList[100].UseFlag, 1),
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong field by its expression.
    for (const Expect& e : numbers) EXPECT_EQ(e.actual(), e.expected) << e.field;

    // Blank fields come in two forms that must not be mixed up: spaces throughout, as in the DTMF
    // codes, or a NUL followed by spaces, as in the names. Both may look empty on screen, yet they
    // differ in the stored bytes.
    const std::vector<ExpectText> texts = {
        TXT(CurData.SetData.DTMF.CodeList[7].Code, std::string(24, ' ')),
        TXT(CurData.SetData.DTMF.PttIdEnd.Code, std::string(24, ' ')),
        TXT(CurData.SetData.DTMF.KillCode.Code, std::string(14, ' ')),
        TXT(CurData.SetData.DTMF.StunCode.Code, std::string(14, ' ')),
        TXT(CurData.SetData.DTMF.SelfID, "000"),
        TXT(CurData.SetData.Tone2.DecodeList[9].Name, Nul("", 6)),
        TXT(CurData.SetData.Tone5.SelfID, Nul("", 6)),
        TXT(CurData.SetData.Tone5.InfoCodeList[3].Code, Nul("", 12)),
        TXT(CurData.SetData.Tone5.CodeList[50].Code, std::string(40, ' ')),
        TXT(CurData.MSKData.Head.SelfID, "0000"),
        TXT(CurData.MSKData.Head.GroupID, "0000"),
        TXT(CurData.MSKData.EntryList[5].IndividualID, "0000"),
        TXT(CurData.MSKData.EntryList[5].GroupID, "0000"),
        TXT(CurData.MSKData.EntryList[5].InfoCode, Nul("", 18)),
        TXT(CurData.MSKData.EntryList[5].Name, Nul("", 8)),
        TXT(CurData.SetData.Option.PowerOnText, Nul("", 12)),
        TXT(CurData.CommBook[64].CallID, Nul("", 5)),
        TXT(CurData.CommBook[64].Name, Nul("", 6)),
        TXT(CurData.SWFre, Nul("18", 8)),
        TXT(CurData.LWFre, Nul("1.2", 8)),
        TXT(CurData.AMList[0], Nul("", 8)),
        TXT(CurData.AMList[99], Nul("", 8)),
        TXT(CurData.AMList[100], Nul("122", 8)),
        TXT(CurData.RadioList[0].Fre, "01080000"),
        TXT(CurData.RadioList[50].Fre, "00000000"),
        TXT(CurData.RadioList[100].Fre, "01080000"),
    };
    for (const ExpectText& e : texts) EXPECT_EQ(e.actual(), e.expected) << e.field;

    // Checked outside the tables because the cast in NUM would cut 321.7 to 321. These fields hold
    // the fractional value, whereas ToneFre above holds ten times as much: 3217 and 20438 for the
    // same two tones.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CurData.SetData.Tone2.DecodeList[i].FirstToneFre, 321.7);
        EXPECT_EQ(CurData.SetData.Tone2.DecodeList[i].SecondToneFre, 2043.8);
    }

    // Kept: the names of the two-tone and five-tone lists, the five-tone PTT-ID codes, the MSK
    // header's reserved words; and the members outside the settings (banks, count, model code).
    const AllData& b = before;
    // The names were random before the initialisers ran, so equality here shows that they were
    // left alone and not merely blanked in the same way. Code that starts a new data set cannot
    // count on these names being cleared.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(CurData.SetData.Tone2.CodeList[i].Name, b.SetData.Tone2.CodeList[i].Name);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CurData.SetData.Tone5.InfoCodeList[i].Name, b.SetData.Tone5.InfoCodeList[i].Name);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(CurData.SetData.Tone5.CodeList[i].Name, b.SetData.Tone5.CodeList[i].Name);
    EXPECT_EQ(CurData.SetData.Tone5.PttIdBegin, b.SetData.Tone5.PttIdBegin);
    EXPECT_EQ(CurData.SetData.Tone5.PttIdEnd, b.SetData.Tone5.PttIdEnd);
    EXPECT_EQ(CurData.MSKData.Head.Reserved, b.MSKData.Head.Reserved);
    EXPECT_EQ(CurData.BankData, b.BankData);
    EXPECT_EQ(CurData.CHCount, b.CHCount);
    EXPECT_EQ(CurData.ModelCode, b.ModelCode);
    EXPECT_EQ(CurData.BandCode, b.BandCode);

    // Every other field of the option, scan and alarm records is 0 whatever was there before.
    OptionData o;
    // Only the fields with a default other than 0 are assigned. The rest come from default
    // construction, so the whole-record comparison also covers fields that the table above does
    // not list.
    o.GroupSelect1 = o.GroupSelect2 = 1;
    o.BankLink.fill(1);
    // PowerOnText has to be assigned too, since its default is the NUL form and not a run of zeros
    // or spaces. The table above expects the same bytes through Nul("", 12).
    o.PowerOnText = TextWithNul<12>();
    EXPECT_EQ(CurData.SetData.Option, o);
    ScanData sc;
    sc.LookBackTimeA = sc.LookBackTimeB = 5;
    EXPECT_EQ(CurData.SetData.Scan, sc);
    AlertData al;
    al.PreAlertTime = 1;
    al.LoneWorkTime = 5;
    EXPECT_EQ(CurData.SetData.Alert, al);
}

// A new record carries the number it is asked for but is not yet in use. Its receive frequency of
// nine F is not a number, and GetFreShowByData shows such a value as empty, while the offset is a
// valid zero.
TEST(Defaults, NewChannelRecord) {
    const FreData r = NewFreDataRecord(17);
    FreData expected;  // cleared: every number 0
    expected.CHNo = 17;
    expected.FreRx = "FFFFFFFFF";
    expected.FreOffset = "000000000";
    expected.CHName = "      ";
    expected.PttIDCode = "00000";
    expected.CustomCTCSS = 1511;
    expected.SqlLevel = 3;
    EXPECT_EQ(r, expected);
    EXPECT_EQ(r.UseFlag, 0);
}

TEST(Defaults, IdentityBlock) {
    EMGInfo = EMGData{};
    // A value other than 0 is planted first, so the later check for 0 proves that InitEmbedInfo
    // resets the field.
    EMGInfo.FreBand = 77;
    // The date is read before the call and again after it. If midnight passes in between, the
    // block may hold either day and no expectation would be reliable, so the test is skipped.
    const QDate today = QDate::currentDate();
    InitEmbedInfo();
    if (QDate::currentDate() != today) GTEST_SKIP() << "the date changed during the test";
    EXPECT_EQ(EMGInfo.FreBand, 0);
    // The serial number is the day followed by an eight-digit 1: on 5 March 2031 it would be
    // "2031030500000001", which is 16 characters. The manufacture code takes the two-digit month,
    // here "03-1-E-1".
    EXPECT_EQ(EMGInfo.SerialNo.Str(), today.toString("yyyyMMdd").toStdString() + "00000001");
    EXPECT_EQ(EMGInfo.ManufactureCode.Str(), today.toString("MM").toStdString() + "-1-E-1");
    EXPECT_EQ(EMGInfo.Version, "V1.00");
    EXPECT_EQ(EMGInfo.RadioType, "OrviUSA");
    EXPECT_EQ(EMGInfo.AreaCode, "0595");
    EXPECT_EQ(EMGInfo.UserCode.Str(), "001A");
    // The short date format depends on the system locale, so the expected text is computed the
    // same way and not written out. A date of eight bytes would be followed by a NUL and seven
    // spaces in the 16-byte fields.
    const std::string date =
        QLocale::system().toString(today, QLocale::ShortFormat).toLocal8Bit().toStdString();
    for (const auto* t : {&EMGInfo.ProductDate, &EMGInfo.MaintainDate, &EMGInfo.StockDate, &EMGInfo.SellDate})
        EXPECT_EQ(t->Str(), Nul(date, 16));
    EXPECT_EQ(EMGInfo.MaintainText.Str(), Nul("", 96));
    EXPECT_EQ(EMGInfo.DealerCode.Str(), Nul("", 16));
    EXPECT_EQ(EMGInfo.Seller.Str(), Nul("", 16));
}

// A new data set with no template in the program folder: the eight default channels at the
// centres of the current band plan, in their default banks, and everything else at its default.
TEST(Defaults, InitAllDataBuildsTheDefaultChannelsOfEveryBandPlan) {
    // One band plan: its code, the limits of both bands, and the centre of each as stored. Stored
    // frequencies are nine digits with five decimals implied, so (400 + 480) / 2 = 440 becomes
    // "044000000" and (446 + 447) / 2 = 446.5 becomes "044650000".
    struct Plan {
        int16_t code;
        double uLow, uHigh, vLow, vHigh;
        const char* uhf;  // stored centre frequencies
        const char* vhf;
    };
    const std::vector<Plan> plans = {
        {0, 400, 480, 136, 174, "044000000", "015500000"}, {1, 400, 480, 144, 146, "044000000", "014500000"},
        {2, 430, 440, 136, 174, "043500000", "015500000"}, {3, 430, 440, 144, 146, "043500000", "014500000"},
        {4, 400, 520, 136, 174, "046000000", "015500000"}, {5, 400, 520, 144, 146, "046000000", "014500000"},
        {6, 446, 447, 136, 174, "044650000", "015500000"}, {7, 446, 447, 144, 148, "044650000", "014600000"},
    };
    TempProgramFolder folder;  // no Init/ folder: no template
    // The loop overwrites the band globals for each plan, so they are saved here and put back
    // after the last one. Other tests in the same process rely on them.
    const auto savedLow = BandFreLow, savedHigh = BandFreHigh;
    const int16_t savedCode = BandCode;
    for (const Plan& p : plans) {
        SCOPED_TRACE(p.code);
        // Leftovers of a previous data set that InitAllData must clear.
        CurData = Scrambled();
        // A known count well above 8 replaces the random one, so a list that is appended to or
        // left at its old length is noticed.
        CurData.CHCount = 150;
        RadioKilled = RadioStunned = true;
        CanPaste = {1, 1, 1};
        IsNewFile = false;
        CurFileName = "old.dat";
        CurBookFileName = "old.cb";
        // The clipboard record is marked as used on purpose: unlike the other leftovers set here,
        // it must outlive the new data set. CanPaste, however, must return to 0.
        ClipFreData = NewFreDataRecord(9);
        ClipFreData.UseFlag = 1;

        // The band code and limits are inputs of InitAllData, so they must be set before the call.
        // Index 0 of the limits is the UHF band and index 1 the VHF band. The full and the working
        // limits get the same values.
        BandCode = p.code;
        BandFreLow = BandFreLowCur = {p.uLow, p.vLow};
        BandFreHigh = BandFreHighCur = {p.uHigh, p.vHigh};
        InitAllData();

        EXPECT_FALSE(RadioKilled);
        EXPECT_FALSE(RadioStunned);
        EXPECT_EQ(CanPaste, (std::array<int16_t, 3>{0, 0, 0}));
        EXPECT_TRUE(IsNewFile);
        EXPECT_EQ(CurFileName, "new.dat");
        EXPECT_EQ(CurBookFileName, "new.cb");
        EXPECT_EQ(ClipFreData.UseFlag, 1);  // the clipboard survives
        EXPECT_EQ(CurData.BandCode, p.code);
        EXPECT_EQ(CurData.ModelCode.Str(), "OrviUSA");

        // The checks below presume exactly eight channels, so a wrong count ends the test here
        // instead of causing a string of misleading mismatches.
        ASSERT_EQ(CurData.CHCount, 8);
        // UFreData is indexed by position, not by channel number: position 2 holds channel 201 and
        // position 7 holds channel 206.
        const int16_t numbers[8] = {1, 2, 201, 202, 203, 204, 205, 206};
        for (int i = 0; i < 8; ++i) {
            const FreData& c = UFreData[i];
            FreData expected;  // cleared
            expected.CHNo = numbers[i];
            expected.UseFlag = 1;
            expected.ScanSkip = 1;
            // Even positions get the UHF centre and odd ones the VHF centre. Channels 1, 201, 203
            // and 205 are therefore UHF, and 2, 202, 204 and 206 are VHF.
            expected.FreRx = i % 2 == 0 ? p.uhf : p.vhf;
            expected.FreOffset = "000000000";
            // Differs from a record fresh from NewFreDataRecord, whose name is six spaces: the
            // default channels have a name that starts with a NUL.
            expected.CHName = TextWithNul<6>();
            expected.En_CTCSS = expected.De_CTCSS = 20;
            expected.PttIDCode = "00000";
            expected.CustomCTCSS = 1511;
            expected.SqlLevel = 3;
            EXPECT_EQ(c, expected) << "channel " << numbers[i] << " rx " << c.FreRx.Str();
        }

        // Two cells are set, and comparing the whole table makes sure that the scrambled contents
        // are gone from the other cells as well.
        BankTable banks;
        banks(1, 1) = 1;
        banks(2, 1) = 2;
        EXPECT_EQ(CurData.BankData, banks);

        // Settings and lists at their defaults, and the saved copies taken from the result.
        EXPECT_EQ(CurData.SetData.Scan.LookBackTimeA, 5);
        EXPECT_EQ(CurData.RadioList[100].Fre.Str(), "01080000");
        EXPECT_EQ(CurData.AMList[100].Str(), Nul("122", 8));
        // The File copies must be taken after the defaults are complete. A copy made earlier in
        // InitAllData would still differ from CurData or UFreData.
        EXPECT_TRUE(FileData == CurData);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(FileFreData[i], UFreData[i]);
    }
    BandFreLow = BandFreLowCur = savedLow;
    BandFreHigh = BandFreHighCur = savedHigh;
    BandCode = savedCode;
}
