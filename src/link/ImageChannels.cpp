// Channel area: the 206 channels with their occupancy and scan-skip bitmaps, and the broadcast
// receiver's 100 channels and VFO with their bitmap.

#include <array>
#include <string>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"

namespace {

using namespace image;

constexpr int kOccupancyBitmap = 0x0100;
constexpr int kScanSkipBitmap = 0x0120;
constexpr int kBroadcastVfo = 0x0600;
constexpr int kBroadcastList = 0x0610;
constexpr int kBroadcastEntries = 100;  // entries 0..99 have a bit; entry 100 is the VFO
constexpr int kHighestChannel = 206;

// Address of channel n's 32 bytes, or -1 for a number that is not a channel.
int ChannelAddress(int n) {
    if (n >= 1 && n <= kMemoryChannels) return 0x2000 + 32 * (n - 1);
    switch (n) {
        case 201:
            return 0x0180;  // PL1
        case 202:
            return 0x01A0;  // PU1
        case 203:
            return 0x0280;  // PL2
        case 204:
            return 0x02A0;  // PU2
        case 205:
            return 0x01C0;  // VFO1
        case 206:
            return 0x01E0;  // VFO2
        default:
            return -1;
    }
}

int BroadcastBitmap() { return ModelHasAMAndMSK(ModelCode) ? 0x0140 : 0x0260; }

// The optional-signalling code as the radio holds it: every model but OrviUSD has two-tone and
// five-tone (2 and 3) the other way round. The same exchange turns it back.
int SwapOptSig(int value) {
    if (ModelHasAMAndMSK(ModelCode)) return value;
    if (value == 2) return 3;
    if (value == 3) return 2;
    return value;
}

// Writes a stored frequency text as four packed BCD bytes, its first eight digits. An empty
// receive or broadcast frequency is FF FF FF FF; an empty offset is zero.
void PutBCDFre(int addr, std::string t, bool emptyIsNone) {
    if (emptyIsNone && t.empty()) t = "FFFFFFFF";
    while (t.size() < 8) t.push_back('0');
    for (int k = 0; k < 4; ++k) {
        Byte(addr + k) =
            HexPairByte(t[static_cast<std::size_t>(2 * k)], t[static_cast<std::size_t>(2 * k + 1)]);
    }
}

// The eight digits at addr, or nothing when any of them is not a decimal digit (FF FF FF FF,
// a blank slot or damaged bytes).
bool GetBCDFre(int addr, std::string& digits) {
    digits.clear();
    for (int k = 0; k < 4; ++k) digits += HexText(ReadByte(addr + k));
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The ninth digit (10 Hz) that the radio does not store, chosen by the eighth.
char NinthDigit(const std::string& eight) {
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

// Bits of a field at their place. A value that does not fit its bits (a memory-code number past
// M16, a flag that is neither 0 nor 1) would spill into its neighbours: the write fails instead.
uint8_t Bits(int value, int width, int shift) {
    if (value < 0 || value >= (1 << width)) Fail();
    return static_cast<uint8_t>(value << shift);
}

// DCS code 0..511: its low eight bits and bit 8. Any other code does not fit.
uint8_t DcsLow(int code) {
    if (code < 0 || code > 511) Fail();
    return static_cast<uint8_t>(code & 0xFF);
}
int DcsHigh(int code) { return (code >> 8) & 1; }

void PutChannel(const FreData& ch, int addr) {
    PutBCDFre(addr + 0, Clean(ch.FreRx), true);
    PutBCDFre(addr + 4, Clean(ch.FreOffset), false);
    Byte(addr + 8) = ToByte(ch.Step);
    Byte(addr + 9) = Bits(ch.TxForbid, 1, 0) | Bits(ch.Reverse, 1, 1) | Bits(ch.WN, 2, 2) |
                     Bits(ch.En_CDCSS_Inv, 1, 4) | Bits(DcsHigh(ch.En_CDCSS), 1, 5);
    int dirCode = 0;
    if (ch.OffsetDir == 1) dirCode = 2;
    if (ch.OffsetDir == 2) dirCode = 3;
    Byte(addr + 10) = Bits(dirCode, 2, 0) | Bits(ch.Power, 1, 2) | Bits(ch.TalkAround, 1, 3) |
                      Bits(ch.De_CDCSS_Inv, 1, 4) | Bits(DcsHigh(ch.De_CDCSS), 1, 5) |
                      Bits(ch.Compander, 1, 6);
    Byte(addr + 11) = Bits(ch.En_CTC_Type, 2, 0) | Bits(ch.De_CTC_Type, 2, 2) | Bits(ch.DTMFNo, 4, 4);
    Byte(addr + 12) = ToByte(ch.En_CTCSS);
    Byte(addr + 13) = ToByte(ch.De_CTCSS);
    Byte(addr + 14) = DcsLow(ch.En_CDCSS);
    Byte(addr + 15) = DcsLow(ch.De_CDCSS);
    Byte(addr + 16) = ToByte(SwapOptSig(ch.OptSig));
    Byte(addr + 17) = ToByte(ch.Tone2No);
    Byte(addr + 18) = ToByte(ch.Tone5No);
    const std::string name = Clean(ch.CHName);
    PutText(addr + 19, name, 6, name.empty() ? 0x00 : 0x20);
    Byte(addr + 25) = ToByte(ch.BusyLock);
    Byte(addr + 26) = Bits(ch.DTMFPttID, 4, 0) | Bits(ch.Tone5PttID, 4, 4);
    Byte(addr + 27) = ToByte(ch.SqlMode);
    if (ch.CustomCTCSS < 0) Fail();
    Byte(addr + 28) = static_cast<uint8_t>(ch.CustomCTCSS % 256);
    Byte(addr + 29) = static_cast<uint8_t>(ch.CustomCTCSS / 256);
    Byte(addr + 30) = ToByte(ch.SqlLevel);
    Byte(addr + 31) = ToByte(ch.Tone2DecNo);
}

void WriteChannels() {
    if (CurData.CHCount > kChannelSlots) Fail();
    std::array<bool, kHighestChannel + 1> seen{};
    for (int p = 0; p < CurData.CHCount; ++p) {
        const FreData ch = UFreData[static_cast<std::size_t>(p)];
        const int n = ch.CHNo;
        const int addr = ChannelAddress(n);
        // A number that is no channel, or the same number twice, would write over another
        // channel's bytes or bits: the write does not start.
        if (addr < 0 || seen[static_cast<std::size_t>(n)]) Fail();
        seen[static_cast<std::size_t>(n)] = true;
        if (n <= 204) {
            const int k = n - 1;
            if (ch.UseFlag == 1) ClearBit(kOccupancyBitmap, k);
            if (ch.ScanSkip == 0) ClearBit(kScanSkipBitmap, k);
        }
        PutChannel(ch, addr);
    }
}

void WriteBroadcastList() {
    const int bitmap = BroadcastBitmap();
    for (int i = 0; i <= kBroadcastEntries; ++i) {
        const RadioCH& e = CurData.RadioList[static_cast<std::size_t>(i)];
        if (i < kBroadcastEntries && e.UseFlag == 1) ClearBit(bitmap, i);
        const int addr = i < kBroadcastEntries ? kBroadcastList + 4 * i : kBroadcastVfo;
        PutBCDFre(addr, Clean(e.Fre), true);
    }
}

// Channel n from its bytes at addr, on a fresh record: fields the image does not hold keep
// the defaults of a new channel, never another channel's values.
FreData ReadChannel(int n, int addr, const std::string& rx) {
    FreData ch = NewFreDataRecord(static_cast<int16_t>(n));
    ch.CHNo = static_cast<int16_t>(n);
    ch.UseFlag = 1;
    if (n <= 205) ch.ScanSkip = IsBitSet(kScanSkipBitmap, n - 1) ? 1 : 0;
    ch.FreRx = rx + NinthDigit(rx);
    std::string offset;
    if (!GetBCDFre(addr + 4, offset)) offset = "00000000";
    ch.FreOffset = offset + NinthDigit(offset);

    const uint8_t b9 = ReadByte(addr + 9);
    const uint8_t b10 = ReadByte(addr + 10);
    const uint8_t b11 = ReadByte(addr + 11);
    ch.Step = ReadByte(addr + 8);
    ch.TxForbid = b9 & 1;
    ch.Reverse = (b9 >> 1) & 1;
    ch.WN = (b9 >> 2) & 3;
    ch.En_CDCSS_Inv = (b9 >> 4) & 1;
    ch.En_CDCSS_High = (b9 >> 5) & 1;
    const int dirCode = b10 & 3;
    ch.OffsetDir = static_cast<int16_t>(dirCode <= 1 ? 0 : dirCode - 1);
    ch.Power = (b10 >> 2) & 1;
    ch.TalkAround = (b10 >> 3) & 1;
    ch.De_CDCSS_Inv = (b10 >> 4) & 1;
    ch.De_CDCSS_High = (b10 >> 5) & 1;
    ch.Compander = (b10 >> 6) & 1;
    ch.En_CTC_Type = b11 & 3;
    ch.De_CTC_Type = (b11 >> 2) & 3;
    ch.DTMFNo = b11 >> 4;
    ch.En_CTCSS = ReadByte(addr + 12);
    ch.De_CTCSS = ReadByte(addr + 13);
    ch.En_CDCSS = static_cast<int16_t>(256 * ch.En_CDCSS_High + ReadByte(addr + 14));
    ch.De_CDCSS = static_cast<int16_t>(256 * ch.De_CDCSS_High + ReadByte(addr + 15));
    ch.OptSig = static_cast<int16_t>(SwapOptSig(ReadByte(addr + 16)));
    ch.Tone2No = ReadByte(addr + 17);
    ch.Tone5No = ReadByte(addr + 18);
    std::string name;
    for (int i = 0; i < 6; ++i) name.push_back(static_cast<char>(ReadByte(addr + 19 + i)));
    ch.CHName.SetWithNul(CutStrByNull(std::string_view(name)));
    ch.BusyLock = ReadByte(addr + 25);
    ch.DTMFPttID = ReadByte(addr + 26) % 16;
    ch.Tone5PttID = ReadByte(addr + 26) / 16;
    ch.SqlMode = ReadByte(addr + 27);
    // A tone above 3276.7 Hz cannot be held: the channel keeps the default tone.
    const int custom = 256 * ReadByte(addr + 29) + ReadByte(addr + 28);
    if (custom <= 32767) ch.CustomCTCSS = static_cast<int16_t>(custom);
    ch.SqlLevel = ReadByte(addr + 30);
    ch.Tone2DecNo = ReadByte(addr + 31);
    return ch;
}

}  // namespace

void SetCommDataByFrequency() {
    RunWriteConverter("SetCommDataByFrequency", [] {
        WriteChannels();
        WriteBroadcastList();
    });
}

void GetCommDataByFrequency() {
    CurData.CHCount = 0;
    for (int n = 1; n <= kHighestChannel; ++n) {
        const int addr = ChannelAddress(n);
        if (n <= 204 && IsBitSet(kOccupancyBitmap, n - 1)) continue;
        std::string rx;
        if (!GetBCDFre(addr, rx)) continue;
        UFreData[static_cast<std::size_t>(CurData.CHCount)] = ReadChannel(n, addr, rx);
        ++CurData.CHCount;
    }

    const int bitmap = BroadcastBitmap();
    for (int i = 0; i <= kBroadcastEntries; ++i) {
        RadioCH& e = CurData.RadioList[static_cast<std::size_t>(i)];
        const int addr = i < kBroadcastEntries ? kBroadcastList + 4 * i : kBroadcastVfo;
        e.CHNo = static_cast<int16_t>(i + 1);
        std::string fre;
        const bool valid = GetBCDFre(addr, fre);
        e.Fre = valid ? fre : std::string("FFFFFFFF");
        const bool used = valid && (i == kBroadcastEntries || !IsBitSet(bitmap, i));
        e.UseFlag = used ? 1 : 0;
    }
}
