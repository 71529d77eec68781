// DTMF area: settings, own ID and the remote kill and stun codes at 0x02E0, the PTT-ID codes at
// 0x0340 and the memory codes M1..M16 at 0x0400. Ani and SendTime travel in the option area.

#include <string>

#include "datamodel/ModDataDefine.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"
#include "platform/Numbers.h"

namespace {

using namespace image;

constexpr int kSettings = 0x02E0;
constexpr int kSelfIDCount = 0x02E6;
constexpr int kSelfID = 0x02E7;
constexpr int kKillCode = 0x02F0;  // 7 digit bytes, length at +7
constexpr int kStunCode = 0x02F8;
constexpr int kPttIdBegin = 0x0340;  // 12 digit bytes, length at +12
constexpr int kPttIdEnd = 0x0350;
constexpr int kMemoryCodes = 0x0400;  // 16 bytes each
constexpr int kRemoteMax = 14;
constexpr int kCodeMax = 24;

// Writes a code's digits from addr, two per byte, and its own length at lengthAddr. A code
// longer than its slot is written as no code. PTT-ID and memory codes are completed with "0"
// up to their length; a kill or stun code whose text is shorter than its length fails.
void PutCode(const std::string& text, int codeLen, int max, bool lengthen, int addr, int lengthAddr) {
    int n = codeLen > max ? 0 : codeLen;
    std::string t = text;
    if (lengthen) {
        while (static_cast<int>(t.size()) < n) t.push_back('0');
    }
    if (t.size() % 2 == 1) t.push_back('0');
    Byte(lengthAddr) = ToByte(n);
    if (n % 2 == 1) ++n;
    for (int j = 0; j < n; j += 2) {
        if (j + 1 >= static_cast<int>(t.size())) Fail();
        Byte(addr + j / 2) = HexPairByte(t[static_cast<std::size_t>(j)], t[static_cast<std::size_t>(j + 1)]);
    }
}

// A code read back: its length (0 when above the slot's maximum) and the hexadecimal digits.
template <std::size_t N>
void GetCode(FixedText<N>& code, int16_t& codeLen, int max, int addr, int lengthAddr) {
    int n = ReadByte(lengthAddr);
    if (n > max) n = 0;
    codeLen = static_cast<int16_t>(n);
    std::string t;
    for (int i = 0; i < (n + 1) / 2; ++i) t += HexText(ReadByte(addr + i));
    t.resize(static_cast<std::size_t>(n));
    if (t.size() < N) t.push_back('\0');
    code = t;
}

std::string RightTrimmed(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    return s.substr(0, end);
}

// Own ID: normalised to at least three digits in the master (a text that is not a number
// becomes "000"), then written one digit per byte after its digit count.
void PutSelfID() {
    DTMFData& master = CurData.SetData.DTMF;
    std::string t = master.SelfID.Str();
    t = t.substr(0, t.find('\0'));
    // Blank padding of a short ID is not part of it (an ID "12" kept as "12 " becomes "120").
    t = RightTrimmed(t);
    if (IsNumeric(QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())))) {
        while (t.size() < 3) t.push_back('0');
    } else {
        t = "000";
    }
    Byte(kSelfIDCount) = ToByte(static_cast<int>(t.size()));
    master.SelfID = t;
    for (std::size_t i = 0; i < t.size(); ++i) {  // at most three characters
        if (t[i] < '0' || t[i] > '9') Fail();
        Byte(kSelfID + static_cast<int>(i)) = static_cast<uint8_t>(t[i] - '0');
    }
}

void GetSelfID(DTMFData& d) {
    int count = ReadByte(kSelfIDCount);
    if (count < 3) count = 3;
    if (count > 5) count = 5;
    std::string id;
    for (int i = 0; i < count; ++i) {
        const uint8_t b = ReadByte(kSelfID + i);
        if (b > 9) {
            id = "000";
            break;
        }
        id += std::to_string(b);
    }
    d.SelfID = id;  // digits beyond the third are dropped
}

}  // namespace

void SetCommDataByDTMF() {
    RunWriteConverter("SetCommDataByDTMF", [] {
        // The radio's corrections go on a copy; only the own ID is put back into the master.
        DTMFData d = CurData.SetData.DTMF;
        if (d.SeparatorCode < 10 || d.SeparatorCode > 15) d.SeparatorCode = 14;
        if (d.GroupCode < 10 || d.GroupCode > 15) d.GroupCode = 255;
        if (d.DecodeResponse > 2) d.DecodeResponse = 0;
        if (d.FirstDigitDelay > 250) d.FirstDigitDelay = 0;
        Byte(kSettings + 0) = ToByte(d.SeparatorCode);
        Byte(kSettings + 1) = ToByte(d.GroupCode);
        Byte(kSettings + 2) = ToByte(d.DecodeResponse);
        Byte(kSettings + 3) = ToByte(d.PreSendDelay);
        Byte(kSettings + 4) = ToByte(d.FirstDigitDelay);
        Byte(kSettings + 5) = ToByte(d.ResetTime);
        PutSelfID();
        Byte(0x02ED) = ToByte(d.SideTone);
        Byte(0x02EE) = ToByte(d.PostSendDelay);
        Byte(0x02EF) = ToByte(d.SuspendTime);

        PutCode(Clean(d.PttIdBegin.Code), d.PttIdBegin.CodeLen, kCodeMax, true, kPttIdBegin,
                kPttIdBegin + 12);
        PutCode(Clean(d.PttIdEnd.Code), d.PttIdEnd.CodeLen, kCodeMax, true, kPttIdEnd, kPttIdEnd + 12);
        PutCode(Clean(d.KillCode.Code), d.KillCode.CodeLen, kRemoteMax, false, kKillCode, kKillCode + 7);
        PutCode(Clean(d.StunCode.Code), d.StunCode.CodeLen, kRemoteMax, false, kStunCode, kStunCode + 7);
        for (int m = 0; m < 16; ++m) {
            const DTMFCode& c = d.CodeList[static_cast<std::size_t>(m)];
            const int addr = kMemoryCodes + 16 * m;
            PutCode(Clean(c.Code), c.CodeLen, kCodeMax, true, addr, addr + 12);
        }
    });
}

void GetCommDataByDTMF() {
    DTMFData& d = CurData.SetData.DTMF;  // Ani, SendTime and PttIdMode keep their values
    const uint8_t separator = ReadByte(kSettings + 0);
    d.SeparatorCode = (separator >= 10 && separator <= 15) ? separator : 14;
    const uint8_t group = ReadByte(kSettings + 1);
    d.GroupCode = (group >= 10 && group <= 15) || group == 255 ? group : 10;
    const uint8_t response = ReadByte(kSettings + 2);
    d.DecodeResponse = response > 2 ? 0 : response;
    d.PreSendDelay = ReadByte(kSettings + 3);
    const uint8_t firstDigit = ReadByte(kSettings + 4);
    d.FirstDigitDelay = firstDigit > 250 ? 0 : firstDigit;
    d.ResetTime = ReadByte(kSettings + 5);
    GetSelfID(d);
    d.SideTone = ReadByte(0x02ED);
    d.PostSendDelay = ReadByte(0x02EE);
    d.SuspendTime = ReadByte(0x02EF);

    GetCode(d.PttIdBegin.Code, d.PttIdBegin.CodeLen, kCodeMax, kPttIdBegin, kPttIdBegin + 12);
    GetCode(d.PttIdEnd.Code, d.PttIdEnd.CodeLen, kCodeMax, kPttIdEnd, kPttIdEnd + 12);
    GetCode(d.KillCode.Code, d.KillCode.CodeLen, kRemoteMax, kKillCode, kKillCode + 7);
    GetCode(d.StunCode.Code, d.StunCode.CodeLen, kRemoteMax, kStunCode, kStunCode + 7);
    for (int m = 0; m < 16; ++m) {
        DTMFCode& c = d.CodeList[static_cast<std::size_t>(m)];
        const int addr = kMemoryCodes + 16 * m;
        GetCode(c.Code, c.CodeLen, kCodeMax, addr, addr + 12);
    }
}
