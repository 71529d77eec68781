// Two-tone area: the header at 0x0300, the call codes at 0x0B00, the decode entries at 0x3B00
// and their bitmaps at 0x0380 and 0x0388. The header mixes byte orders: the encode tones and
// their dividers are low byte first, the tones A..D high byte first.

#include <cmath>
#include <string>

#include "datamodel/ModDataDefine.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"
#include "platform/Numbers.h"

namespace {

using namespace image;

constexpr int kHeader = 0x0300;
// Call codes and decode entries both use 16-byte slots, so the calls reach up to 0x0CFF and the
// decodes up to 0x3BFF.
constexpr int kCallCodes = 0x0B00;
constexpr int kDecodes = 0x3B00;
// One bit per entry, lowest bit first, where a set bit means empty. The 32 calls need
// 0x0380..0x0383 and the 16 decodes 0x0388..0x0389; decode entry 10 is bit 2 of 0x0389.
constexpr int kCallBitmap = 0x0380;
constexpr int kDecodeBitmap = 0x0388;
constexpr int kCallCount = 32;
constexpr int kDecodeCount = 16;

// 0x1234 is stored as 0x34, 0x12; PutHighFirst stores it as 0x12, 0x34. Each needs the read
// function of the same order.
void PutLowFirst(int addr, uint16_t v) {
    Byte(addr) = static_cast<uint8_t>(v & 0xFF);
    Byte(addr + 1) = static_cast<uint8_t>(v >> 8);
}
void PutHighFirst(int addr, uint16_t v) {
    Byte(addr) = static_cast<uint8_t>(v >> 8);
    Byte(addr + 1) = static_cast<uint8_t>(v & 0xFF);
}
uint16_t GetLowFirst(int addr) { return static_cast<uint16_t>(ReadByte(addr) | (ReadByte(addr + 1) << 8)); }
uint16_t GetHighFirst(int addr) { return static_cast<uint16_t>((ReadByte(addr) << 8) | ReadByte(addr + 1)); }

// A decode tone in Hz as the radio holds it: tenths of a hertz and the divider value. A tone
// that rounds to nothing gives 0 for both; one that does not fit 16 bits fails.
void PutDecodeTone(int valueAddr, int dividerAddr, double hz) {
    // Must come first: a NaN makes every comparison below false and would reach the casts to 16
    // bits.
    if (!std::isfinite(hz)) Fail();
    // Halves go to the even neighbour: 1000.25 Hz gives 10002.5 and is stored as 10002.
    const double tenths = RoundHalfEven(hz * 10.0);
    // Zero and negative tones leave here too, so the division below never sees hz = 0.
    if (tenths <= 0) {
        PutLowFirst(valueAddr, 0);
        PutLowFirst(dividerAddr, 0);
        return;
    }
    // Uses the unrounded tone: 1000.5 Hz gives 10005 tenths and a divider of 3248, the fraction
    // being dropped.
    const double divider = std::floor(3250000.0 / hz);
    // The tenths limit the tone to about 6553.5 Hz at the top, and the divider limits it at the
    // bottom: 49.5 Hz would need 65656 and fails, while 49.6 Hz gives 65524 and fits.
    if (tenths > 65535 || divider > 65535 || divider < 0) Fail();
    PutLowFirst(valueAddr, static_cast<uint16_t>(tenths));
    PutLowFirst(dividerAddr, static_cast<uint16_t>(divider));
}

}  // namespace

void SetCommDataBy2Tone() {
    RunWriteConverter("SetCommDataBy2Tone", [] {
        const Tone2Data& t = CurData.SetData.Tone2;
        PutLowFirst(kHeader + 0x00, t.FirstToneFre);
        PutLowFirst(kHeader + 0x02, t.SecondToneFre);
        PutLowFirst(kHeader + 0x04, t.FirstToneDiv);
        PutLowFirst(kHeader + 0x06, t.SecondToneDiv);
        Byte(kHeader + 0x08) = t.DecodeResponse;
        Byte(kHeader + 0x09) = t.Time1;
        Byte(kHeader + 0x0A) = t.Time2;
        Byte(kHeader + 0x0B) = t.Time3;
        Byte(kHeader + 0x0C) = t.Time4;
        Byte(kHeader + 0x0D) = t.ResetTime;
        Byte(kHeader + 0x0E) = t.SideTone;
        Byte(kHeader + 0x0F) = t.EncodeSeq;
        for (int i = 0; i < 4; ++i)
            PutHighFirst(kHeader + 0x10 + 2 * i, t.ToneFre[static_cast<std::size_t>(i)]);

        for (int k = 0; k < kDecodeCount; ++k) {
            const Tone2Decode& e = t.DecodeList[static_cast<std::size_t>(k)];
            const int addr = kDecodes + 16 * k;
            // The bit is only ever cleared here. An entry that is not valid leaves it as it was,
            // so it reads as empty only if the bit was set before this converter ran.
            if (e.Valid == 1) ClearBit(kDecodeBitmap, k);
            // Both tone values come first, at +0 and +2, then both dividers, at +4 and +6. A tone
            // that fails ends the converter with the earlier entries already written.
            PutDecodeTone(addr + 0, addr + 4, e.FirstToneFre);
            PutDecodeTone(addr + 2, addr + 6, e.SecondToneFre);
            Byte(addr + 8) = ToByte(e.DecodeResponse);
            const std::string name = Clean(e.Name);
            // The padding depends on the name: an empty one becomes six 0x00 bytes and leaves +15
            // alone, any other is filled with blanks up to and including +15.
            if (name.empty()) {
                PutText(addr + 9, name, 6, 0x00);
            } else {
                PutText(addr + 9, name, 6, 0x20);
                Byte(addr + 15) = 0x20;
            }
        }

        for (int j = 0; j < kCallCount; ++j) {
            const Tone2Code& c = t.CodeList[static_cast<std::size_t>(j)];
            const int addr = kCallCodes + 16 * j;
            // As with the decode bitmap, a used entry clears its bit and an empty one does not set
            // it. The flag has the opposite sense to Valid: 0 means used.
            if (c.EmptyFlag == 0) ClearBit(kCallBitmap, j);
            // In a call code the dividers stand before the tones, the reverse of the header and
            // the decode entries.
            PutLowFirst(addr + 0, c.FirstToneDiv);
            PutLowFirst(addr + 2, c.SecondToneDiv);
            PutLowFirst(addr + 4, c.FirstToneFre);
            PutLowFirst(addr + 6, c.SecondToneFre);
            const std::string name = Clean(c.Name);
            // An empty name is stored as 0x00 so that it reads back as ended at once; the name
            // takes +8..+14 and +15 is not written.
            PutText(addr + 8, name, 7, name.empty() ? 0x00 : 0x20);
        }
    });
}

void GetCommDataBy2Tone() {
    // Everything is read into a fresh record and stored in one step at the end, so fields not read
    // here take their initial values and not those of the old record.
    Tone2Data t{};
    t.FirstToneFre = GetLowFirst(kHeader + 0x00);
    t.SecondToneFre = GetLowFirst(kHeader + 0x02);
    t.FirstToneDiv = GetLowFirst(kHeader + 0x04);
    t.SecondToneDiv = GetLowFirst(kHeader + 0x06);
    t.DecodeResponse = ReadByte(kHeader + 0x08);
    t.Time1 = ReadByte(kHeader + 0x09);
    t.Time2 = ReadByte(kHeader + 0x0A);
    t.Time3 = ReadByte(kHeader + 0x0B);
    t.Time4 = ReadByte(kHeader + 0x0C);
    t.ResetTime = ReadByte(kHeader + 0x0D);
    t.SideTone = ReadByte(kHeader + 0x0E);
    const uint8_t seq = ReadByte(kHeader + 0x0F);
    // A sequence above 14 reads as 0; the write puts out the byte unchecked.
    t.EncodeSeq = seq > 14 ? 0 : seq;
    for (int i = 0; i < 4; ++i) t.ToneFre[static_cast<std::size_t>(i)] = GetHighFirst(kHeader + 0x10 + 2 * i);

    const auto endsName = [](uint8_t b) { return b == 0x00 || b == 0xFF; };
    for (int k = 0; k < kDecodeCount; ++k) {
        Tone2Decode& e = t.DecodeList[static_cast<std::size_t>(k)];
        const int addr = kDecodes + 16 * k;
        // Valid is the inverse of the bitmap bit. The fields of an empty entry are still read
        // below, whatever they hold.
        e.Valid = IsBitSet(kDecodeBitmap, k) ? 0 : 1;
        // Turns tenths back into hertz, 10005 into 1000.5. The dividers at +4 and +6 are not read,
        // since PutDecodeTone works them out again from the tone.
        e.FirstToneFre = GetLowFirst(addr + 0) / 10.0;
        e.SecondToneFre = GetLowFirst(addr + 2) / 10.0;
        e.DecodeResponse = ReadByte(addr + 8);
        e.Name.SetWithNul(CutStrByNull(std::string_view(TakeText(addr + 9, 6, endsName))));
    }

    for (int j = 0; j < kCallCount; ++j) {
        Tone2Code& c = t.CodeList[static_cast<std::size_t>(j)];
        const int addr = kCallCodes + 16 * j;
        c.EmptyFlag = IsBitSet(kCallBitmap, j) ? 1 : 0;
        c.FirstToneDiv = GetLowFirst(addr + 0);
        c.SecondToneDiv = GetLowFirst(addr + 2);
        c.FirstToneFre = GetLowFirst(addr + 4);
        c.SecondToneFre = GetLowFirst(addr + 6);
        bool ended = false;
        // All seven bytes may be characters; only a name that met 0x00 or 0xFF gets a closing NUL.
        const std::string name = TakeText(addr + 8, 7, endsName, &ended);
        c.Name = ended ? name + '\0' : name;
    }

    CurData.SetData.Tone2 = t;
}
