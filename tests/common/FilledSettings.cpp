/*
 * Writes one fixed pattern of values into the global CurData, record by record: signalling
 * settings, options, scan and alert, then the communication book and the banks. Nothing is read
 * back first, so a second call leaves the same values. The loops derive their values from the
 * index, and the last entry of several lists gets a longer text of its own. HexDigits supplies
 * most of the code texts, and the length stored beside a code has to equal its number of digits.
 */
#include "common/FilledSettings.h"

#include <string>

#include "datamodel/ModDataDefine.h"

namespace {

// count hexadecimal digits, a different sequence for every seed.
std::string HexDigits(int count, int seed) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    // Steps of 5 pass through all 16 digits before one repeats: seed 3 gives 38D27C and so on, and
    // starts over after 16 characters. Only the seed's remainder by 16 counts, and the seed must
    // not be negative.
    for (int i = 0; i < count; ++i) s.push_back(kHex[(seed + 5 * i) % 16]);
    return s;
}

}  // namespace

void FillEverySettingsRecord() {
    DTMFData& d = CurData.SetData.DTMF;
    for (int m = 0; m < 16; ++m) {
        // The lengths run 1, 6, 11, 16, 21, 2, ... and differ for m = 0 to 14 without reaching 24,
        // so the last entry is given the full 24 digits explicitly.
        const int len = m == 15 ? 24 : 1 + (m * 5) % 24;
        d.CodeList[static_cast<std::size_t>(m)] = {TextWithNul<24>(HexDigits(len, m)),
                                                   static_cast<int16_t>(len)};
    }
    d.PttIdBegin = {TextWithNul<24>(HexDigits(24, 3)), 24};
    d.PttIdEnd = {TextWithNul<24>(HexDigits(7, 11)), 7};
    d.KillCode = {TextWithNul<14>(HexDigits(14, 1)), 14};
    d.StunCode = {TextWithNul<14>(HexDigits(5, 14)), 5};
    d.Ani = 1;
    d.SendTime = 4;
    d.SelfID = "987";
    d.SeparatorCode = 15;
    d.GroupCode = 13;
    d.DecodeResponse = 2;
    d.FirstDigitDelay = 250;
    d.PreSendDelay = 255;
    d.ResetTime = 200;
    d.PostSendDelay = 7;
    d.SuspendTime = 75;
    d.SideTone = 1;

    Tone2Data& t2 = CurData.SetData.Tone2;
    t2.FirstToneFre = 4011;
    t2.SecondToneFre = 5022;
    t2.EncodeSeq = 14;
    t2.FirstToneDiv = 60033;
    t2.SecondToneDiv = 7044;
    t2.ResetTime = 250;
    t2.DecodeResponse = 2;
    t2.SideTone = 1;
    t2.ToneFre = {1000, 2000, 30000, 65535};
    t2.Time1 = 100;
    t2.Time2 = 5;
    t2.Time3 = 55;
    t2.Time4 = 20;
    for (int j = 0; j < 32; ++j) {
        Tone2Code& c = t2.CodeList[static_cast<std::size_t>(j)];
        c.EmptyFlag = 0;
        c.FirstToneDiv = static_cast<uint16_t>(1000 + 17 * j);
        // Counts down from the highest 16-bit value, 65535 to 65504.
        c.SecondToneDiv = static_cast<uint16_t>(65535 - j);
        c.FirstToneFre = static_cast<uint16_t>(3000 + j);
        // Steps of 256 change only the high byte, while the 3000 + j above changes only the low
        // one. The last value, 40000 + 256 * 31 = 47936, still fits 16 bits.
        c.SecondToneFre = static_cast<uint16_t>(40000 + 256 * j);
        c.Name = j == 31 ? "SEVENCH" : "CALL" + std::to_string(j);
    }
    for (int k = 0; k < 16; ++k) {
        Tone2Decode& e = t2.DecodeList[static_cast<std::size_t>(k)];
        e.Valid = 1;
        e.FirstToneFre = (500 + 3700 * k) / 10.0;     // 50.0 .. 5600.0 Hz
        // Dividing by 10.0 keeps the tenths: k = 1 gives 6453.5, where an integer division would
        // drop the half.
        e.SecondToneFre = (65535 - 1000 * k) / 10.0;  // up to 6553.5 Hz, the highest that fits
        e.DecodeResponse = static_cast<int16_t>(k % 3);
        e.Name = TextWithNul<6>(k == 15 ? "SIXCHR" : "DEC" + std::to_string(k));
    }

    Tone5Data& t5 = CurData.SetData.Tone5;
    t5.Reserved = 3;
    t5.DecodeResponse = 2;
    t5.StandardIndex = 14;
    t5.SelfIDLen = 5;
    t5.TonePeriod = 100;
    t5.SelfID = TextWithNul<6>("54321");
    t5.ResetTime = 250;
    t5.PreSendDelay = 1;
    t5.PostSendDelay = 255;
    t5.SuspendTime = 75;
    t5.FirstDigitDelay = 200;
    t5.PauseTime = 99;
    t5.PauseCode = 15;
    t5.FirstCodeDelayAfterPause = 30;
    t5.SideTone = 1;
    t5.AniSeparator = 15;
    for (int i = 0; i < 8; ++i) {
        Tone5InfoCode& c = t5.InfoCodeList[static_cast<std::size_t>(i)];
        c.DecodeFunction = static_cast<uint8_t>(i);
        c.DecodeResponse = static_cast<uint8_t>(i % 3);
        // Lengths 1 to 7, then 12 for the last entry. CodeLen is set before Code because the next
        // line takes its digit count from it.
        c.CodeLen = static_cast<uint8_t>(i == 7 ? 12 : i + 1);
        c.Code = HexDigits(c.CodeLen, 2 * i);
        c.Name = i == 7 ? "SEVENCH" : i == 0 ? "ALERT" : "INFO" + std::to_string(i);
    }
    t5.PttIdBegin.StandardIndex = 7;
    t5.PttIdBegin.CodeLen = 24;
    t5.PttIdBegin.TonePeriod = 30;
    t5.PttIdBegin.Code = HexDigits(24, 9);
    t5.PttIdEnd.StandardIndex = 0;
    t5.PttIdEnd.CodeLen = 3;
    t5.PttIdEnd.TonePeriod = 100;
    t5.PttIdEnd.Code = "1A2";
    for (int j = 0; j < 100; ++j) {
        Tone5Code& c = t5.CodeList[static_cast<std::size_t>(j)];
        c.EmptyFlag = 0;
        c.Reserved = static_cast<uint8_t>(j % 5);
        c.StandardIndex = static_cast<uint8_t>(j % 15);
        // Lengths run from 1 to 40 and start again at j = 40, while the period below runs from 30
        // to 100 and starts again at j = 71. Entries 0 and 80 therefore both hold the code "0",
        // but differ in standard index, period and name.
        c.CodeLen = static_cast<uint8_t>(1 + j % 40);
        c.TonePeriod = static_cast<uint8_t>(30 + j % 71);
        c.Code = HexDigits(c.CodeLen, j);
        c.Name = j == 99 ? "SEVENCH" : "FT" + std::to_string(j);
    }
    CurData.Tone5DecodeTime = 4;

    OptionData& o = CurData.SetData.Option;
    o.DisplayMode = 1;
    o.DisplayMode1 = 2;
    o.DisplayMode2 = 3;
    o.RadioDisplayMode = 1;
    o.MemoryCH1 = 199;
    o.MemoryCH2 = 205;
    o.RadioMemoryCH = 99;
    o.ScanTime = 3;
    o.FunctionKeyTime = 4;
    o.Backlight = 2;
    o.BacklightColor = 5;
    o.SubDisplayMode = 6;
    o.Tot = 27;
    o.AutoPowerOff = 7;
    o.PowerSave = 8;
    o.ToneBurst = 9;
    o.VoxLevel = 10;
    o.VoxDelay = 11;
    o.TailEliminationMode = 12;
    o.MemoryGroup1 = 9;
    o.MemoryGroup2 = 255;
    o.SqlKeyFunction = 1;
    o.TailElimination = 0;
    o.FullBand = 1;
    o.MainSelect = 0;
    o.Alarm = 1;
    o.VoicePrompt = 1;
    o.DisplayModeSub = 1;
    o.FunctionOperation = 1;
    o.InternalFunctionOperation = 0;
    o.InitKey = 1;
    o.KeyLock = 1;
    o.WorkMode1 = 1;
    o.WorkMode2 = 0;
    o.GroupSelect1 = 0;
    o.GroupSelect2 = 1;
    o.BankLink = {0, 1, 0, 1, 1, 0, 0, 1, 1, 0};
    o.PowerOnText = "HELLO RADIO!";
    CurData.ScanQuick = 1;
    CurData.PF1Function = 5;
    CurData.RadioEnabled = 1;
    CurData.AMDisplayMode = 1;
    CurData.AMMemoryCH = 99;
    CurData.SubVolume = 15;
    CurData.RadioBand = 1;
    CurData.AMEnabled = 1;
    CurData.FMEnabled = 0;
    CurData.SWEnabled = 1;
    CurData.LWEnabled = 0;

    // Both lists are positional: each number goes to the member at that place in the struct's
    // declaration, so reordering or inserting members there shifts the values without an error as
    // long as the types still fit.
    CurData.SetData.Scan = ScanData{2, 3, 7, 9, 10, 4, 5, 1, 1, 12, 8, 199, 9, 255};
    CurData.SetData.Alert = AlertData{1, 2, 99, 9, 8, 7, 1, 199, 3, 1, 254, 255};

    // IDs of one to five digits in no order; the names travel with them.
    for (int n = 0; n < kBookSize; ++n) {
        BookData& e = CurData.CommBook[static_cast<std::size_t>(n)];
        // Adding 100000 and dropping the first character keeps leading zeros, and the next line
        // cuts the five digits to 1 + n % 5. For n = 1 that is 107919, "07919", then "07"; for n =
        // 2 it is "158".
        const std::string digits = std::to_string(100000 + (n * 7919) % 100000).substr(1);
        e.CallID = TextWithNul<5>(digits.substr(0, static_cast<std::size_t>(1 + n % 5)));
        e.Name = TextWithNul<6>(n % 10 == 0 ? "BOOK" + std::to_string(10 + n % 90) : "B" + std::to_string(n));
    }

    // Full banks, bank 3 with holes and a number above the memory channels.
    for (int b = 1; b <= 9; ++b) {
        // The remainder plus 1 stays within 1 to 200: bank 5 reaches 200 at slot 14 and goes on
        // with 1 at slot 15. Slot and bank both count from 1, the slot first.
        for (int s = 1; s <= 32; ++s) CurData.BankData(s, b) = static_cast<int16_t>((b * 37 + s) % 200 + 1);
    }
    // These have to follow the loop, which would otherwise overwrite them with 113, 117 and 118.
    CurData.BankData(1, 3) = 0;
    CurData.BankData(5, 3) = 0;
    CurData.BankData(6, 3) = 250;
}
