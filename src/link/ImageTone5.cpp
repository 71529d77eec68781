// Five-tone area: the header at 0x0320, the PTT-ID codes at 0x0360 and 0x0370, the decode
// (info) codes at 0x0500, the code list at 0x0D00 and its bitmap at 0x0390.

#include <string>

#include "datamodel/ModDataDefine.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"

namespace {

using namespace image;

constexpr int kHeader = 0x0320;
constexpr int kSelfID = 0x0325;
constexpr int kSelfIDMax = 6;  // 0x0325..0x032A: the width of the own-ID field
constexpr int kPttIdBegin = 0x0360;
constexpr int kPttIdEnd = 0x0370;
constexpr int kInfoCodes = 0x0500;
constexpr int kCodeList = 0x0D00;
constexpr int kCodeBitmap = 0x0390;
constexpr int kInfoCount = 8;
constexpr int kCodeCount = 100;

// Digits a slot holds: a code-list entry has 20 digit bytes (offsets 4..23), a PTT-ID code 12
// (offsets 4..15 of its 16 bytes), a decode code one digit per byte at offsets 3..14.
constexpr int kListDigits = 40;
constexpr int kPttIdDigits = 24;
constexpr int kInfoDigits = 12;

uint8_t TonePeriodOrDefault(int period) {
    return (period < 30 || period > 100) ? 70 : static_cast<uint8_t>(period);
}

// A code and, for a code-list entry, its name. A code longer than its slot would run into the
// name or the next slot: the write fails instead.
void SetCommData5ToneCode(const Tone5Code& c, int addr, bool withName, int maxDigits) {
    const int len = c.CodeLen;
    if (len > maxDigits) Fail();
    Byte(addr + 1) = c.StandardIndex;
    Byte(addr + 2) = c.CodeLen;
    Byte(addr + 3) = TonePeriodOrDefault(c.TonePeriod);
    std::string t = Clean(c.Code);
    while (static_cast<int>(t.size()) < len) t.push_back('E');
    t.resize(static_cast<std::size_t>(len));
    if (len % 2 == 1) t.push_back('E');
    for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
        Byte(addr + 4 + static_cast<int>(i / 2)) = HexPairByte(t[i], t[i + 1]);
    }
    if (withName) {
        const std::string name = Clean(c.Name);
        PutText(addr + 24, name, 7, name.empty() ? 0x00 : 0x20);
    }
}

void GetCommData5ToneCode(Tone5Code& c, int addr, bool withName, int maxDigits) {
    c.StandardIndex = ReadByte(addr + 1);
    int len = ReadByte(addr + 2);
    if (len > maxDigits) len = maxDigits;  // never past the slot's digit bytes
    c.CodeLen = static_cast<uint8_t>(len);
    c.TonePeriod = TonePeriodOrDefault(ReadByte(addr + 3));
    std::string t;
    for (int i = 0; i < (len + 1) / 2; ++i) t += HexText(ReadByte(addr + 4 + i));
    t.resize(static_cast<std::size_t>(len));
    c.Code = t;
    if (withName) {
        bool ended = false;
        const std::string name = TakeText(
            addr + 24, 7, [](uint8_t b) { return b == 0x00 || b == 0xFF; }, &ended);
        c.Name = ended ? name + '\0' : name;
    }
}

void SetCommData5ToneSys(const Tone5InfoCode& c, int addr) {
    const int len = c.CodeLen;
    if (len > kInfoDigits) Fail();
    Byte(addr + 0) = c.DecodeFunction;
    Byte(addr + 1) = c.DecodeResponse;
    Byte(addr + 2) = c.CodeLen;
    std::string t = Clean(c.Code);
    while (static_cast<int>(t.size()) < len) t.push_back('E');
    t.resize(static_cast<std::size_t>(len));
    for (int i = 0; i < len; ++i) {
        const int v = HexDigitValue(t[static_cast<std::size_t>(i)]);
        if (v < 0) Fail();
        Byte(addr + 3 + i) = static_cast<uint8_t>(v);
    }
    PutText(addr + 16, Clean(c.Name), 7, 0x00);
}

void GetCommData5ToneSys(Tone5InfoCode& c, int addr) {
    const auto orZero = [](uint8_t b) { return b == 0xFF ? uint8_t{0} : b; };
    c.DecodeFunction = orZero(ReadByte(addr + 0));
    c.DecodeResponse = orZero(ReadByte(addr + 1));
    int len = orZero(ReadByte(addr + 2));
    if (len > kInfoDigits) len = kInfoDigits;  // never past the slot's digit bytes
    c.CodeLen = static_cast<uint8_t>(len);
    std::string t;
    for (int i = 0; i < len; ++i) {
        const uint8_t b = ReadByte(addr + 3 + i);
        std::string hex = HexText(b);
        t += b < 16 ? hex.substr(1) : hex;
    }
    t.resize(static_cast<std::size_t>(len));
    c.Code = t;
    const std::string name = TakeText(addr + 16, 7, [](uint8_t b) { return b == 0x00 || b == 0xFF; });
    c.Name = name.empty() ? std::string(1, '\0') : name;
}

}  // namespace

void SetCommDataBy5Tone() {
    RunWriteConverter("SetCommDataBy5Tone", [] {
        const Tone5Data t = CurData.SetData.Tone5;  // the master is not changed
        Byte(kHeader + 0x00) = t.Reserved;
        Byte(kHeader + 0x01) = t.DecodeResponse;
        Byte(kHeader + 0x02) = t.StandardIndex;
        Byte(kHeader + 0x03) = t.SelfIDLen;
        Byte(kHeader + 0x04) = t.TonePeriod;
        for (int i = 0; i < 5; ++i) {
            uint8_t digit = 0;
            if (i < t.SelfIDLen) {
                const uint8_t c = t.SelfID[static_cast<std::size_t>(i)];
                if (c < '0' || c > '9') Fail();
                digit = static_cast<uint8_t>(c - '0');
            }
            Byte(kSelfID + i) = digit;
        }
        Byte(kHeader + 0x0B) = t.PreSendDelay;
        Byte(kHeader + 0x0C) = t.PostSendDelay;
        Byte(kHeader + 0x0D) = t.SuspendTime;
        Byte(kHeader + 0x0E) = t.ResetTime;
        Byte(kHeader + 0x0F) = ToByte(t.FirstDigitDelay);
        Byte(kHeader + 0x10) = ToByte(t.SideTone);
        Byte(kHeader + 0x11) = ToByte(t.AniSeparator);
        Byte(kHeader + 0x12) = ToByte(t.PauseCode);
        Byte(kHeader + 0x13) = ToByte(t.PauseTime);
        Byte(kHeader + 0x14) = CurData.Tone5DecodeTime;
        Byte(kHeader + 0x15) = ToByte(t.FirstCodeDelayAfterPause);

        SetCommData5ToneCode(t.PttIdBegin, kPttIdBegin, false, kPttIdDigits);
        SetCommData5ToneCode(t.PttIdEnd, kPttIdEnd, false, kPttIdDigits);
        for (int i = 0; i < kInfoCount; ++i)
            SetCommData5ToneSys(t.InfoCodeList[static_cast<std::size_t>(i)], kInfoCodes + 32 * i);
        for (int j = 0; j < kCodeCount; ++j) {
            const Tone5Code& c = t.CodeList[static_cast<std::size_t>(j)];
            if (c.EmptyFlag == 0) ClearBit(kCodeBitmap, j);
            SetCommData5ToneCode(c, kCodeList + 32 * j, true, kListDigits);
        }
    });
}

void GetCommDataBy5Tone() {
    // UserStandard, every code's Reserved and the PTT-ID codes' EmptyFlag and Name keep their
    // values: the image does not hold them.
    Tone5Data t = CurData.SetData.Tone5;
    t.Reserved = ReadByte(kHeader + 0x00);
    t.DecodeResponse = ReadByte(kHeader + 0x01);
    t.StandardIndex = ReadByte(kHeader + 0x02);
    t.SelfIDLen = ReadByte(kHeader + 0x03);
    t.TonePeriod = ReadByte(kHeader + 0x04);
    // One decimal text per byte for SelfIDLen bytes, never past the own ID's six places.
    std::string id;
    const int count = t.SelfIDLen < kSelfIDMax ? t.SelfIDLen : kSelfIDMax;
    for (int i = 0; i < count; ++i) id += std::to_string(ReadByte(kSelfID + i));
    id.push_back('\0');
    t.SelfID = id;
    t.PreSendDelay = ReadByte(kHeader + 0x0B);
    t.PostSendDelay = ReadByte(kHeader + 0x0C);
    t.SuspendTime = ReadByte(kHeader + 0x0D);
    t.ResetTime = ReadByte(kHeader + 0x0E);
    t.FirstDigitDelay = ReadByte(kHeader + 0x0F);
    t.SideTone = ReadByte(kHeader + 0x10);
    t.AniSeparator = ReadByte(kHeader + 0x11);
    t.PauseCode = ReadByte(kHeader + 0x12);
    t.PauseTime = ReadByte(kHeader + 0x13);
    CurData.Tone5DecodeTime = ReadByte(kHeader + 0x14);
    t.FirstCodeDelayAfterPause = ReadByte(kHeader + 0x15);

    GetCommData5ToneCode(t.PttIdBegin, kPttIdBegin, false, kPttIdDigits);
    GetCommData5ToneCode(t.PttIdEnd, kPttIdEnd, false, kPttIdDigits);
    for (int i = 0; i < kInfoCount; ++i)
        GetCommData5ToneSys(t.InfoCodeList[static_cast<std::size_t>(i)], kInfoCodes + 32 * i);
    for (int j = 0; j < kCodeCount; ++j) {
        Tone5Code& c = t.CodeList[static_cast<std::size_t>(j)];
        c.EmptyFlag = IsBitSet(kCodeBitmap, j) ? 1 : 0;
        GetCommData5ToneCode(c, kCodeList + 32 * j, true, kListDigits);
    }
    CurData.SetData.Tone5 = t;
}
