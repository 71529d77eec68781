// Start-up defaults of every record.

#include "datamodel/ModDataDefine.h"

#include <QDate>
#include <QLocale>

#include "datamodel/ModBank.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModGlobeV.h"

// The default constructor has already cleared the record, so only the fields whose default is not
// 0 need a value; CHNo and UseFlag are set explicitly as well. CustomCTCSS 1511 means 151.1 Hz.
FreData NewFreDataRecord(int16_t chNo) {
    FreData r;
    r.CHNo = chNo;
    r.UseFlag = 0;
    r.FreRx = "FFFFFFFFF";
    r.FreOffset = "000000000";
    r.CHName = "      ";
    r.PttIDCode = "00000";
    r.CustomCTCSS = 1511;
    r.SqlLevel = 3;
    return r;
}

void InitDTMFData() {
    DTMFData& d = CurData.SetData.DTMF;
    // CodeLen 0 is what marks a code as absent, so the same empty value serves the sixteen
    // memories and both PTT-ID codes.
    const DTMFCode emptyCode{FixedText<24>(""), 0};
    const DTMFRemoteCode emptyRemote{FixedText<14>(""), 0};
    d.CodeList.fill(emptyCode);
    d.PttIdBegin = emptyCode;
    d.PttIdEnd = emptyCode;
    d.KillCode = emptyRemote;
    d.StunCode = emptyRemote;
    d.Ani = 0;
    d.SendTime = 1;
    d.PttIdMode = 3;
    d.SelfID = "000";
    d.SeparatorCode = 14;
    d.GroupCode = 10;
    d.DecodeResponse = 0;
    d.FirstDigitDelay = 20;
    d.PreSendDelay = 20;
    d.ResetTime = 0;
    d.PostSendDelay = 20;
    d.SuspendTime = 10;
    d.SideTone = 0;
}

// The two-tone header only; the call and decode lists are set by Init5ToneData.
void Init2ToneData() {
    Tone2Data& t = CurData.SetData.Tone2;
    // Header tones are in 0.1 Hz, so 3217 is 321.7 Hz. Init5ToneData gives the first call-list
    // entry the same tones and dividers; change both places together.
    t.FirstToneFre = 3217;
    t.SecondToneFre = 9281;
    t.EncodeSeq = 0;
    t.FirstToneDiv = 14920;
    t.SecondToneDiv = 5172;
    t.ResetTime = 0;
    t.DecodeResponse = 0;
    t.SideTone = 0;
    t.ToneFre = {3217, 9281, 6265, 20438};
    t.Time1 = 5;
    t.Time2 = 5;
    t.Time3 = 10;
    t.Time4 = 0;
}

// Resets the five-tone settings and also the two-tone call and decode lists, so a full two-tone
// reset needs this function as well as Init2ToneData. Fields are assigned one by one and the
// record is not replaced, because the names and PTT-ID codes must survive.
void Init5ToneData() {
    Tone5Data& f = CurData.SetData.Tone5;
    f.Reserved = 0;
    f.DecodeResponse = 0;
    f.StandardIndex = 0;
    f.SelfIDLen = 0;
    f.TonePeriod = 70;
    f.SelfID = TextWithNul<6>();
    f.ResetTime = 0;
    f.PreSendDelay = 20;
    f.PostSendDelay = 20;
    f.SuspendTime = 10;
    f.FirstDigitDelay = 20;
    f.PauseTime = 20;
    f.PauseCode = 0;
    f.FirstCodeDelayAfterPause = 20;
    f.SideTone = 0;
    f.AniSeparator = 13;
    for (Tone5InfoCode& c : f.InfoCodeList) {  // names kept
        c.DecodeFunction = 0;
        c.DecodeResponse = 0;
        c.CodeLen = 0;
        c.Code = TextWithNul<12>();
    }
    for (Tone5Code& c : f.CodeList) {  // names kept
        c.EmptyFlag = 1;
        c.Reserved = 0;
        c.StandardIndex = 0;
        c.CodeLen = 0;
        c.TonePeriod = 70;
        c.Code = "";
    }
    // Index is the digit: digit 0 is 2400.0 Hz and digit F is 930.0 Hz. The entries are int16_t,
    // so a tone above 3276.7 Hz would not fit.
    f.UserStandard = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                      20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
    // The PTT-ID codes PttIdBegin and PttIdEnd are kept.

    CurData.Tone5DecodeTime = 2;

    Tone2Data& t = CurData.SetData.Tone2;
    for (Tone2Code& c : t.CodeList) {  // names kept
        c.EmptyFlag = 1;
        c.FirstToneDiv = 0;
        c.SecondToneDiv = 0;
        c.FirstToneFre = 0;
        c.SecondToneFre = 0;
    }
    // Must follow the loop, which marks every entry empty; entry 1 then becomes the only one in
    // use.
    t.CodeList[0].EmptyFlag = 0;
    t.CodeList[0].FirstToneDiv = 14920;
    t.CodeList[0].SecondToneDiv = 5172;
    t.CodeList[0].FirstToneFre = 3217;
    t.CodeList[0].SecondToneFre = 9281;
    for (Tone2Decode& d : t.DecodeList) {
        d.Valid = 0;
        // Decode tones are doubles in Hz, while the call list above holds 0.1 Hz integers: 321.7
        // here is 3217 there.
        d.FirstToneFre = 321.7;
        d.SecondToneFre = 2043.8;
        d.DecodeResponse = 0;
        d.Name = TextWithNul<6>();
    }
}

void InitMSKData() {
    MSKData& m = CurData.MSKData;
    m.Head.SelfID = "0000";
    m.Head.GroupID = "0000";
    m.Head.PreSendDelay = 40;
    m.Head.SideTone = 0;
    m.Head.PttIdMode = 0;
    m.Head.DecodeResponse = 0;
    m.Head.AutoResetTime = 20;
    m.Head.HopFre = 145;  // Reserved words kept
    // Unlike the five-tone lists, the names are cleared here too.
    for (MSKEntry& e : m.EntryList) {
        e.Valid = 0;
        e.CallType = 0;
        e.IndividualID = "0000";
        e.GroupID = "0000";
        e.Reserved = 0;
        e.InfoCode = TextWithNul<18>();
        e.Name = TextWithNul<8>();
    }
}

void InitOptionData() {
    // A fresh record replaces the old one whole, so a field added to OptionData is reset here
    // without further code.
    OptionData o;  // every integer 0
    o.GroupSelect1 = 1;
    o.GroupSelect2 = 1;
    o.BankLink.fill(1);
    o.PowerOnText = TextWithNul<12>();
    CurData.SetData.Option = o;
    // These two belong to AllData, not to the option record, so the assignment above does not
    // reach them.
    CurData.RadioEnabled = 0;
    CurData.ScanQuick = 0;
}

void InitScanData() {
    ScanData s;
    s.LookBackTimeA = 5;
    s.LookBackTimeB = 5;
    CurData.SetData.Scan = s;
}

void InitAlertData() {
    AlertData a;
    a.PreAlertTime = 1;
    a.LoneWorkTime = 5;
    CurData.SetData.Alert = a;
}

void InitCommBookData() {
    for (int i = 0; i < kBookSize; ++i) {
        BookData& b = CurData.CommBook[i];
        // Each entry carries its own position, 0..127, so array order and Index agree after a
        // reset.
        b.Index = static_cast<int16_t>(i);
        b.CallID = TextWithNul<5>();
        b.Name = TextWithNul<6>();
    }
}

void InitAMListData() {
    CurData.AMDisplayMode = 0;
    CurData.AMMemoryCH = 0;
    CurData.SubVolume = 0;
    CurData.RadioBand = 0;
    CurData.PF1Function = 0;
    CurData.AMEnabled = 0;
    CurData.FMEnabled = 0;
    CurData.SWEnabled = 0;
    CurData.LWEnabled = 0;
    CurData.SWFre = TextWithNul<8>("18");
    CurData.LWFre = TextWithNul<8>("1.2");
    CurData.AMList.fill(TextWithNul<8>());
    // Index 100 is the AM VFO. The fill above covers it too, so its own value has to come
    // afterwards.
    CurData.AMList[kAMListSize - 1] = TextWithNul<8>("122");
}

// The radio list, banks, channels and identity block are not reset here; InitAllData deals with
// the first three and InitEmbedInfo with the last.
void InitAllSetData() {
    InitDTMFData();
    Init2ToneData();
    Init5ToneData();
    InitOptionData();
    InitScanData();
    InitAlertData();
    InitCommBookData();
    InitAMListData();
    InitMSKData();
}

void InitRadioListData() {
    for (int i = 0; i < kRadioListSize; ++i) {
        RadioCH& e = CurData.RadioList[i];
        // Numbers run from 1, so the VFO at index 100 gets CHNo 101.
        e.CHNo = static_cast<int16_t>(i + 1);
        e.UseFlag = 0;
        e.Fre = "00000000";
    }
    // The first entry and the receiver VFO start in use at 108.0 MHz; the others stay unused.
    for (int i : {0, kRadioListSize - 1}) {
        CurData.RadioList[i].UseFlag = 1;
        CurData.RadioList[i].Fre = "01080000";
    }
}

namespace {

// Today's date in the system's short-date form, as bytes.
std::string TodayText() {
    // The form and length follow the system's locale settings; the callers' TextWithNul<16> cuts
    // anything longer than 16 bytes.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toLocal8Bit().toStdString();
}

}  // namespace

void InitEmbedInfo() {
    EMGData& e = EMGInfo;
    e.FreBand = 0;
    // Eight date digits and an eight-digit number fill the 16 bytes exactly, as in
    // "2024013100000001", so neither part can grow.
    e.SerialNo = QDate::currentDate().toString("yyyyMMdd").toStdString() + "00000001";
    e.ProductDate = TextWithNul<16>(TodayText());
    e.MaintainDate = TextWithNul<16>(TodayText());
    e.MaintainText = TextWithNul<96>();
    e.Version = "V1.00";
    e.RadioType = "OrviUSA";
    e.AreaCode = "0595";
    // The two-digit month and the six fixed characters fill the 8 bytes exactly: "01-1-E-1" in
    // January.
    e.ManufactureCode = QDate::currentDate().toString("MM").toStdString() + "-1-E-1";
    e.UserCode = "001A";
    e.DealerCode = TextWithNul<16>();
    e.StockDate = TextWithNul<16>(TodayText());
    e.SellDate = TextWithNul<16>(TodayText());
    e.Seller = TextWithNul<16>();
}

void InitAllData() {
    RadioKilled = false;
    RadioStunned = false;
    CanPaste.fill(0);
    IsNewFile = true;
    CurFileName = "new.dat";
    CurBookFileName = "new.cb";
    InitAllSetData();
    ClearAllBank();
    // A count of 0 puts every record of the channel table out of use before InitDefaultChannels
    // runs.
    CurData.CHCount = 0;
    InitRadioListData();
    InitDefaultChannels();
    // The template of the model and band plan replaces the masters and the saved copies.
    if (!SkipInitFile) LoadInitDataFile();
}
