// Function-option area: 0x0220..0x024F and the power-on text at 0x03E0. Its fields come from
// the option record, single settings of the whole-data record and two fields of the DTMF record.

#include <string>

#include "datamodel/ModDataDefine.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"

namespace {

using namespace image;

// The text takes 0x03E0..0x03EB. The write pads it and the read limits it with the same length.
constexpr int kPowerOnText = 0x03E0;
constexpr int kPowerOnTextLen = 12;

// One switch of a bit byte: the field's bit 0 at its place.
uint8_t Flag(int value, int bit) { return static_cast<uint8_t>((value & 1) << bit); }
// The inverse of Flag: for b = 0x28 and bit 3, 0x28 >> 3 is 5, whose lowest bit gives 1.
int16_t BitOf(uint8_t b, int bit) { return static_cast<int16_t>((b >> bit) & 1); }
// A byte read back with a limit: above it the field reads as 0.
uint8_t Limited(int addr, int highest) {
    // With a limit of 15, a byte of 15 is kept and 16 becomes 0; the value is not cut down to the
    // limit.
    const uint8_t b = ReadByte(addr);
    return b > highest ? 0 : b;
}

}  // namespace

// Reads the master without changing it. ToByte stops the body at the first value outside 0..255,
// and bytes written before that point stay in the image.
void SetCommDataByOption() {
    RunWriteConverter("SetCommDataByOption", [] {
        const OptionData& o = CurData.SetData.Option;
        const DTMFData& d = CurData.SetData.DTMF;
        Byte(0x0220) = ToByte(o.DisplayMode);
        Byte(0x0221) = ToByte(o.DisplayMode1);
        Byte(0x0222) = ToByte(o.DisplayMode2);
        Byte(0x0223) = ToByte(o.RadioDisplayMode);
        Byte(0x0224) = ToByte(o.MemoryCH1);
        Byte(0x0225) = ToByte(o.MemoryCH2);
        Byte(0x0226) = ToByte(o.RadioMemoryCH);
        // Address 0x0227 is skipped and keeps its content. ScanQuick is written as a whole byte,
        // although the read takes only its bit 0.
        Byte(0x0228) = ToByte(CurData.ScanQuick);
        Byte(0x0229) = ToByte(o.ScanTime);
        Byte(0x022A) = ToByte(o.FunctionKeyTime);
        Byte(0x022B) = ToByte(o.Backlight);
        Byte(0x022C) = ToByte(o.BacklightColor);
        Byte(0x022D) = ToByte(o.SubDisplayMode);
        // Always written as 0; GetCommDataByOption does not read this address.
        Byte(0x022E) = 0x00;
        // Byte-sized fields such as this one need no ToByte. Their limits apply only on reading,
        // so a PF1Function of 6 is written as 6 and comes back as 0.
        Byte(0x022F) = CurData.PF1Function;
        // Flag looks at bit 0 alone, so a field value of 2 counts as off and nothing here can
        // fail. With only TailElimination and Ani on, the byte is 0x02 | 0x08 = 0x0A.
        Byte(0x0230) = Flag(o.SqlKeyFunction, 0) | Flag(o.TailElimination, 1) | Flag(o.FullBand, 2) |
                       Flag(d.Ani, 3) | Flag(CurData.RadioEnabled, 4) | Flag(o.MainSelect, 5) |
                       Flag(o.Alarm, 6) | Flag(o.VoicePrompt, 7);
        // Bits 5 to 7 have no field and are written as 0.
        Byte(0x0231) = Flag(o.DisplayModeSub, 0) | Flag(CurData.AMEnabled, 1) | Flag(CurData.FMEnabled, 2) |
                       Flag(CurData.SWEnabled, 3) | Flag(CurData.LWEnabled, 4);
        Byte(0x0232) = ToByte(o.Tot);
        Byte(0x0233) = CurData.AMDisplayMode;
        Byte(0x0234) = ToByte(o.AutoPowerOff);
        Byte(0x0235) = ToByte(o.KeyLock);
        // Comes from the DTMF record, as Ani does above; SetCommDataByDTMF does not write either
        // of them.
        Byte(0x0236) = ToByte(d.SendTime);
        Byte(0x0237) = ToByte(o.PowerSave);
        Byte(0x0238) = ToByte(o.ToneBurst);
        Byte(0x0239) = ToByte(o.VoxLevel);
        Byte(0x023A) = ToByte(o.VoxDelay);
        Byte(0x023B) = ToByte(o.TailEliminationMode);
        // Bit 2 is left out, so all three switches on give 0x0B. The read must skip the same bit.
        Byte(0x023C) =
            Flag(o.FunctionOperation, 0) | Flag(o.InternalFunctionOperation, 1) | Flag(o.InitKey, 3);
        Byte(0x023D) = CurData.AMMemoryCH;
        Byte(0x023E) = CurData.SubVolume;
        Byte(0x023F) = CurData.RadioBand;
        Byte(0x0240) = ToByte(o.MemoryGroup1);
        Byte(0x0241) = ToByte(o.WorkMode1);
        Byte(0x0242) = ToByte(o.GroupSelect1);
        Byte(0x0243) = ToByte(o.MemoryGroup2);
        Byte(0x0244) = ToByte(o.WorkMode2);
        Byte(0x0245) = ToByte(o.GroupSelect2);
        // Each link takes a full byte of its own, 0x0246..0x024F, not one bit in a shared byte.
        for (int i = 0; i < 10; ++i) Byte(0x0246 + i) = Flag(o.BankLink[static_cast<std::size_t>(i)], 0);
        // A text shorter than twelve characters is filled with 0x00, which also marks its end for
        // the read; a longer one is cut.
        PutText(kPowerOnText, Clean(o.PowerOnText), kPowerOnTextLen, 0x00);
    });
}

// Fills the master field by field. ReadByte and the limits do not throw, so this direction runs
// without RunWriteConverter and shows no message.
void GetCommDataByOption() {
    OptionData& o = CurData.SetData.Option;
    DTMFData& d = CurData.SetData.DTMF;
    o.DisplayMode = ReadByte(0x0220);
    o.DisplayMode1 = ReadByte(0x0221);
    o.DisplayMode2 = ReadByte(0x0222);
    o.RadioDisplayMode = ReadByte(0x0223);
    o.MemoryCH1 = ReadByte(0x0224);
    o.MemoryCH2 = ReadByte(0x0225);
    o.RadioMemoryCH = ReadByte(0x0226);
    // Only bit 0 counts: 0x03 reads as 1 and 0x02 as 0.
    CurData.ScanQuick = BitOf(ReadByte(0x0228), 0);
    o.ScanTime = ReadByte(0x0229);
    o.FunctionKeyTime = ReadByte(0x022A);
    o.Backlight = ReadByte(0x022B);
    o.BacklightColor = ReadByte(0x022C);
    o.SubDisplayMode = ReadByte(0x022D);
    // A byte above 5 reads as 0, so an image area filled with 0xFF gives 0 here and not 255.
    CurData.PF1Function = Limited(0x022F, 5);
    // Bit numbers here must match those used for 0x0230 in SetCommDataByOption; a change on one
    // side alone would swap settings on a round trip.
    const uint8_t f0 = ReadByte(0x0230);
    o.SqlKeyFunction = BitOf(f0, 0);
    o.TailElimination = BitOf(f0, 1);
    o.FullBand = BitOf(f0, 2);
    // This is the place where Ani is read back, because GetCommDataByDTMF leaves it, and SendTime,
    // as they are.
    d.Ani = BitOf(f0, 3);
    CurData.RadioEnabled = static_cast<uint8_t>(BitOf(f0, 4));
    o.MainSelect = BitOf(f0, 5);
    o.Alarm = BitOf(f0, 6);
    o.VoicePrompt = BitOf(f0, 7);
    const uint8_t f1 = ReadByte(0x0231);
    o.DisplayModeSub = BitOf(f1, 0);
    CurData.AMEnabled = static_cast<uint8_t>(BitOf(f1, 1));
    CurData.FMEnabled = static_cast<uint8_t>(BitOf(f1, 2));
    CurData.SWEnabled = static_cast<uint8_t>(BitOf(f1, 3));
    CurData.LWEnabled = static_cast<uint8_t>(BitOf(f1, 4));
    o.Tot = ReadByte(0x0232);
    CurData.AMDisplayMode = Limited(0x0233, 1);
    o.AutoPowerOff = ReadByte(0x0234);
    // Reduced to a switch, while the write puts out the whole value; a KeyLock of 2 would
    // therefore come back as 0.
    o.KeyLock = BitOf(ReadByte(0x0235), 0);
    d.SendTime = ReadByte(0x0236);
    o.PowerSave = ReadByte(0x0237);
    o.ToneBurst = ReadByte(0x0238);
    o.VoxLevel = ReadByte(0x0239);
    o.VoxDelay = ReadByte(0x023A);
    o.TailEliminationMode = ReadByte(0x023B);
    const uint8_t f2 = ReadByte(0x023C);
    o.FunctionOperation = BitOf(f2, 0);
    o.InternalFunctionOperation = BitOf(f2, 1);
    o.InitKey = BitOf(f2, 3);
    // These three have their own highest values, 99, 15 and 1; anything above reads as 0.
    CurData.AMMemoryCH = Limited(0x023D, 99);
    CurData.SubVolume = Limited(0x023E, 15);
    CurData.RadioBand = Limited(0x023F, 1);
    o.MemoryGroup1 = ReadByte(0x0240);
    // Work mode and group select are taken as switches from bit 0, whereas the memory group beside
    // them keeps its full byte.
    o.WorkMode1 = BitOf(ReadByte(0x0241), 0);
    o.GroupSelect1 = BitOf(ReadByte(0x0242), 0);
    o.MemoryGroup2 = ReadByte(0x0243);
    o.WorkMode2 = BitOf(ReadByte(0x0244), 0);
    o.GroupSelect2 = BitOf(ReadByte(0x0245), 0);
    for (int i = 0; i < 10; ++i) o.BankLink[static_cast<std::size_t>(i)] = BitOf(ReadByte(0x0246 + i), 0);

    bool ended = false;
    // Both 0x00 and 0xFF end the text, so an area filled with 0xFF reads as an empty power-on
    // text.
    const std::string text = TakeText(
        kPowerOnText, kPowerOnTextLen, [](uint8_t b) { return b == 0x00 || b == 0xFF; }, &ended);
    // Twelve characters without an end byte are stored without a NUL; a shorter text gets one to
    // mark its end.
    o.PowerOnText = ended ? text + '\0' : text;
}
