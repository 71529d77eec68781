// Packing and unpacking of the records of ModDataDefine.h, member by member.
//
// Each record's layout is written once, as a Fields() function over an "archive" that either
// writes the members (ByteWriter) or reads them (ByteReader); so pack and unpack cannot drift
// apart. Both archives stop at the end of their buffer: a layout that ran over would leave the
// remaining members unwritten (pack) or zero (unpack) rather than touch other memory, and the
// size test catches it.

#include <QtGlobal>
#include <bit>
#include <concepts>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "datamodel/ModDataDefine.h"

namespace {

// The archive used for packing. Its method names match those of ByteReader, so one Fields() body
// compiles against either; a new kind of member needs a method in both classes, with the same
// width and byte order.
class ByteWriter {
public:
    ByteWriter(uint8_t* out, std::size_t size) : p_(out), size_(size) {}

    // Signed words go out as their two's complement bits, low byte first: -2 is 0xFFFE and becomes
    // FE FF.
    void I16(int16_t v) { PairLo(static_cast<uint16_t>(v)); }
    void U8(uint8_t v) { Put(v); }
    void PairLo(uint16_t v) {
        Put(static_cast<uint8_t>(v & 0xFF));
        Put(static_cast<uint8_t>(v >> 8));
    }
    // The opposite byte order to PairLo: 0x1234 becomes 12 34 here and 34 12 there. Swapping the
    // two calls in a layout keeps the size, so CheckLayout would not notice.
    void PairHi(uint16_t v) {
        Put(static_cast<uint8_t>(v >> 8));
        Put(static_cast<uint8_t>(v & 0xFF));
    }
    // Takes the bit pattern apart by shifting, so the bytes come out low first whatever the byte
    // order of the machine: 1.0 is 0x3FF0000000000000 and gives six 00 bytes, then F0 3F.
    void F64(double v) {
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int i = 0; i < 8; ++i) Put(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // The whole fixed width goes out, padding included, with no length or terminator added. That
    // keeps the members after a text at a constant offset.
    template <std::size_t N>
    void Text(const FixedText<N>& t) {
        for (uint8_t b : t.bytes) Put(b);
    }
    std::size_t Pos() const { return pos_; }

private:
    // The position moves on even when the byte is dropped at the end of the buffer. Pos()
    // therefore tells how long the layout really is, and CheckLayout can see one that is too long
    // as well as one that is too short.
    void Put(uint8_t b) {
        if (pos_ < size_) p_[pos_] = b;
        ++pos_;
    }
    uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The archive used for unpacking. It fills members through references, in the order and with the
// widths ByteWriter uses.
class ByteReader {
public:
    ByteReader(const uint8_t* in, std::size_t size) : p_(in), size_(size) {}

    void I16(int16_t& v) {
        uint16_t u = 0;
        PairLo(u);
        // Turns the bits back into a signed value: FE FF is read as 0xFFFE and becomes -2.
        v = static_cast<int16_t>(u);
    }
    void U8(uint8_t& v) { v = Get(); }
    void PairLo(uint16_t& v) {
        // The two reads are separate statements because C++ does not fix the order in which the
        // operands of | are evaluated; with both Get() calls in one expression the bytes could
        // change places.
        const uint16_t lo = Get();
        const uint16_t hi = Get();
        v = static_cast<uint16_t>(lo | (hi << 8));
    }
    void PairHi(uint16_t& v) {
        const uint16_t hi = Get();
        const uint16_t lo = Get();
        v = static_cast<uint16_t>(lo | (hi << 8));
    }
    void F64(double& v) {
        uint64_t bits = 0;
        // The byte is widened to 64 bits before the shift; an int cannot be shifted by up to 56
        // places.
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Get()) << (8 * i);
        v = std::bit_cast<double>(bits);
    }
    template <std::size_t N>
    void Text(FixedText<N>& t) {
        for (uint8_t& b : t.bytes) b = Get();
    }
    std::size_t Pos() const { return pos_; }

private:
    // Past the end this gives 0 but still counts, for the same reason as ByteWriter::Put.
    uint8_t Get() {
        const uint8_t b = pos_ < size_ ? p_[pos_] : 0;
        ++pos_;
        return b;
    }
    const uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// R is the record type, const when packing.
template <class R, class T>
concept Rec = std::same_as<std::remove_const_t<R>, T>;

// The constraint strips const and so picks exactly one Fields() per record type, for packing and
// unpacking alike. The order of the lines is the order of the bytes: moving, adding or removing
// one shifts what follows it and makes data packed earlier unreadable. Numbers here take two bytes
// each, flags included.
template <class Ar, class R>
requires Rec<R, FreData>
void Fields(Ar& ar, R& r) {
    ar.I16(r.CHNo);
    ar.I16(r.UseFlag);
    ar.I16(r.ScanSkip);
    ar.Text(r.FreRx);
    ar.Text(r.FreOffset);
    ar.Text(r.CHName);
    ar.I16(r.Step);
    ar.I16(r.TxForbid);
    ar.I16(r.Reverse);
    ar.I16(r.WN);
    ar.I16(r.En_CDCSS_Inv);
    ar.I16(r.En_CDCSS_High);
    // The spare members are carried like the others, so that the ones behind them keep their
    // offsets and a record read and packed again keeps these values.
    ar.I16(r.Spare1);
    ar.I16(r.OffsetDir);
    ar.I16(r.Power);
    ar.I16(r.TalkAround);
    ar.I16(r.De_CDCSS_Inv);
    ar.I16(r.De_CDCSS_High);
    ar.I16(r.Compander);
    ar.I16(r.En_CTC_Type);
    ar.I16(r.De_CTC_Type);
    ar.I16(r.Spare2);
    ar.I16(r.En_CTCSS);
    ar.I16(r.De_CTCSS);
    ar.I16(r.En_CDCSS);
    ar.I16(r.De_CDCSS);
    ar.I16(r.OptSig);
    ar.I16(r.Tone2No);
    ar.I16(r.Tone5No);
    ar.I16(r.Scramble);
    ar.I16(r.DTMFPttID);
    ar.I16(r.Tone5PttID);
    ar.I16(r.SqlMode);
    ar.I16(r.CustomCTCSS);
    ar.I16(r.MSKNo);
    ar.I16(r.Spare3);
    ar.I16(r.Spare4);
    ar.I16(r.PttID);
    ar.I16(r.DTMFNo);
    ar.I16(r.AddDisplay);
    ar.I16(r.BusyLock);
    ar.I16(r.Spare5);
    ar.I16(r.PttIDDecode);
    ar.Text(r.PttIDCode);
    ar.I16(r.SqlLevel);
    ar.I16(r.Tone2DecNo);
}

template <class Ar, class R>
requires Rec<R, DTMFCode>
void Fields(Ar& ar, R& r) {
    ar.Text(r.Code);
    ar.I16(r.CodeLen);
}

// Same steps as for DTMFCode, but written out again because Rec accepts only the exact type.
template <class Ar, class R>
requires Rec<R, DTMFRemoteCode>
void Fields(Ar& ar, R& r) {
    ar.Text(r.Code);
    ar.I16(r.CodeLen);
}

template <class Ar, class R>
requires Rec<R, DTMFData>
void Fields(Ar& ar, R& r) {
    // An array is laid out element after element with no count in front; its length comes from the
    // record type alone.
    for (auto& c : r.CodeList) Fields(ar, c);
    Fields(ar, r.PttIdBegin);
    Fields(ar, r.PttIdEnd);
    Fields(ar, r.KillCode);
    Fields(ar, r.StunCode);
    ar.I16(r.Ani);
    ar.I16(r.SendTime);
    ar.I16(r.PttIdMode);
    ar.Text(r.SelfID);
    ar.I16(r.SeparatorCode);
    ar.I16(r.GroupCode);
    ar.I16(r.DecodeResponse);
    ar.I16(r.FirstDigitDelay);
    ar.I16(r.PreSendDelay);
    ar.I16(r.ResetTime);
    ar.I16(r.PostSendDelay);
    ar.I16(r.SuspendTime);
    ar.I16(r.SideTone);
}

// Byte orders are mixed within this record: the flag is low byte first, the four tone members high
// byte first.
template <class Ar, class R>
requires Rec<R, Tone2Code>
void Fields(Ar& ar, R& r) {
    ar.I16(r.EmptyFlag);
    ar.PairHi(r.FirstToneDiv);
    ar.PairHi(r.SecondToneDiv);
    ar.PairHi(r.FirstToneFre);
    ar.PairHi(r.SecondToneFre);
    ar.Text(r.Name);
}

// The tones are doubles of eight bytes each here, unlike the 16-bit ones of Tone2Code, so the name
// starts at offset 2 + 8 + 8 + 2 = 20.
template <class Ar, class R>
requires Rec<R, Tone2Decode>
void Fields(Ar& ar, R& r) {
    ar.I16(r.Valid);
    ar.F64(r.FirstToneFre);
    ar.F64(r.SecondToneFre);
    ar.I16(r.DecodeResponse);
    ar.Text(r.Name);
}

template <class Ar, class R>
requires Rec<R, Tone2Data>
void Fields(Ar& ar, R& r) {
    ar.PairHi(r.FirstToneFre);
    ar.PairHi(r.SecondToneFre);
    // This single byte sits at offset 4 and puts FirstToneDiv at the odd offset 5. Nothing is
    // padded for alignment, so the record cannot be copied as a memory block instead.
    ar.U8(r.EncodeSeq);
    ar.PairHi(r.FirstToneDiv);
    ar.PairHi(r.SecondToneDiv);
    ar.U8(r.ResetTime);
    ar.U8(r.DecodeResponse);
    ar.U8(r.SideTone);
    // Low byte first, although the other 16-bit tones of this record are high byte first.
    for (auto& t : r.ToneFre) ar.PairLo(t);
    ar.U8(r.Time1);
    ar.U8(r.Time2);
    ar.U8(r.Time3);
    ar.U8(r.Time4);
    for (auto& c : r.CodeList) Fields(ar, c);
    for (auto& d : r.DecodeList) Fields(ar, d);
}

template <class Ar, class R>
requires Rec<R, Tone5InfoCode>
void Fields(Ar& ar, R& r) {
    ar.U8(r.DecodeFunction);
    ar.U8(r.DecodeResponse);
    ar.U8(r.CodeLen);
    ar.Text(r.Code);
    ar.Text(r.Name);
}

// CodeLen is at offset 4 and the code starts at 6, while in Tone5InfoCode they are at 2 and 3; the
// two layouts are not interchangeable.
template <class Ar, class R>
requires Rec<R, Tone5Code>
void Fields(Ar& ar, R& r) {
    ar.I16(r.EmptyFlag);
    ar.U8(r.Reserved);
    ar.U8(r.StandardIndex);
    ar.U8(r.CodeLen);
    ar.U8(r.TonePeriod);
    ar.Text(r.Code);
    ar.Text(r.Name);
}

template <class Ar, class R>
requires Rec<R, Tone5Data>
void Fields(Ar& ar, R& r) {
    ar.U8(r.Reserved);
    ar.U8(r.DecodeResponse);
    ar.U8(r.StandardIndex);
    ar.U8(r.SelfIDLen);
    ar.U8(r.TonePeriod);
    ar.Text(r.SelfID);
    ar.U8(r.ResetTime);
    ar.U8(r.PreSendDelay);
    ar.U8(r.PostSendDelay);
    ar.U8(r.SuspendTime);
    // From here to AniSeparator the members are words, after the single bytes above; I16 and U8
    // must follow the member's type, since the reader binds to it by reference.
    ar.I16(r.FirstDigitDelay);
    ar.I16(r.PauseTime);
    ar.I16(r.PauseCode);
    ar.I16(r.FirstCodeDelayAfterPause);
    ar.I16(r.SideTone);
    ar.I16(r.AniSeparator);
    for (auto& c : r.InfoCodeList) Fields(ar, c);
    Fields(ar, r.PttIdBegin);
    Fields(ar, r.PttIdEnd);
    for (auto& c : r.CodeList) Fields(ar, c);
    for (auto& t : r.UserStandard) ar.I16(t);
}

template <class Ar, class R>
requires Rec<R, MSKHead>
void Fields(Ar& ar, R& r) {
    ar.Text(r.SelfID);
    ar.Text(r.GroupID);
    ar.I16(r.PreSendDelay);
    ar.I16(r.SideTone);
    ar.I16(r.PttIdMode);
    ar.I16(r.DecodeResponse);
    ar.I16(r.AutoResetTime);
    // Reserved words are kept as read, and HopFre behind them depends on their number.
    for (auto& w : r.Reserved) ar.I16(w);
    ar.I16(r.HopFre);
}

template <class Ar, class R>
requires Rec<R, MSKEntry>
void Fields(Ar& ar, R& r) {
    ar.I16(r.Valid);
    ar.I16(r.CallType);
    ar.Text(r.IndividualID);
    ar.Text(r.GroupID);
    ar.I16(r.Reserved);
    ar.Text(r.InfoCode);
    ar.Text(r.Name);
}

template <class Ar, class R>
requires Rec<R, MSKData>
void Fields(Ar& ar, R& r) {
    Fields(ar, r.Head);
    for (auto& e : r.EntryList) Fields(ar, e);
}

template <class Ar, class R>
requires Rec<R, OptionData>
void Fields(Ar& ar, R& r) {
    ar.I16(r.DisplayMode);
    ar.I16(r.DisplayMode1);
    ar.I16(r.DisplayMode2);
    ar.I16(r.RadioDisplayMode);
    ar.I16(r.MemoryCH1);
    ar.I16(r.MemoryCH2);
    ar.I16(r.RadioMemoryCH);
    ar.I16(r.ScanTime);
    ar.I16(r.FunctionKeyTime);
    ar.I16(r.Backlight);
    ar.I16(r.BacklightColor);
    ar.I16(r.SubDisplayMode);
    ar.I16(r.SqlKeyFunction);
    ar.I16(r.TailElimination);
    ar.I16(r.FullBand);
    ar.I16(r.MainSelect);
    ar.I16(r.Alarm);
    ar.I16(r.VoicePrompt);
    ar.I16(r.DisplayModeSub);
    ar.I16(r.Tot);
    ar.I16(r.AutoPowerOff);
    ar.I16(r.BusyLockout);
    ar.I16(r.PowerSave);
    ar.I16(r.ToneBurst);
    ar.I16(r.VoxLevel);
    ar.I16(r.VoxDelay);
    ar.I16(r.TailEliminationMode);
    ar.I16(r.FunctionOperation);
    ar.I16(r.InternalFunctionOperation);
    ar.I16(r.InitKey);
    ar.I16(r.KeyLock);
    ar.I16(r.WorkMode1);
    ar.I16(r.WorkMode2);
    ar.I16(r.MemoryGroup1);
    ar.I16(r.MemoryGroup2);
    ar.I16(r.GroupSelect1);
    ar.I16(r.GroupSelect2);
    // 37 words come before the bank links, so these start at offset 74 and the power-on text
    // follows the last of them.
    for (auto& b : r.BankLink) ar.I16(b);
    ar.Text(r.PowerOnText);
}

template <class Ar, class R>
requires Rec<R, ScanData>
void Fields(Ar& ar, R& r) {
    ar.U8(r.ScanMode);
    ar.U8(r.PriorityMode);
    ar.U8(r.RevertCH);
    ar.U8(r.LookBackTimeA);
    ar.U8(r.LookBackTimeB);
    ar.U8(r.RxResumeTime);
    ar.U8(r.TxResumeTime);
    ar.U8(r.ScanType);
    ar.U8(r.ScanEntryTone);
    ar.U8(r.WaitTime);
    ar.U8(r.PriorityGroup1);
    // Holds the channel number minus one. The highest number a reference may name is 203, stored
    // as 202, so one byte is enough.
    ar.U8(r.PriorityCH1);
    ar.U8(r.PriorityGroup2);
    ar.U8(r.PriorityCH2);
}

// Twelve members of one byte each, so a member's place in the list is its offset: AlertCH, the
// eighth, is at 7.
template <class Ar, class R>
requires Rec<R, AlertData>
void Fields(Ar& ar, R& r) {
    ar.U8(r.AlertMode);
    ar.U8(r.IDCodeType);
    ar.U8(r.IDCode);
    ar.U8(r.AlertTime);
    ar.U8(r.TxTime);
    ar.U8(r.RxTime);
    ar.U8(r.CHSelect);
    ar.U8(r.AlertCH);
    ar.U8(r.Cycle);
    ar.U8(r.LoneWorkAuto);
    ar.U8(r.PreAlertTime);
    ar.U8(r.LoneWorkTime);
}

template <class Ar, class R>
requires Rec<R, BookData>
void Fields(Ar& ar, R& r) {
    ar.I16(r.Index);
    ar.Text(r.CallID);
    ar.Text(r.Name);
}

template <class Ar, class R>
requires Rec<R, RadioCH>
void Fields(Ar& ar, R& r) {
    ar.I16(r.CHNo);
    ar.I16(r.UseFlag);
    ar.Text(r.Fre);
}

// The nested records follow each other without gaps, so a change of size in one moves those after
// it, here and in AllData.
template <class Ar, class R>
requires Rec<R, SetData>
void Fields(Ar& ar, R& r) {
    Fields(ar, r.DTMF);
    Fields(ar, r.Tone2);
    Fields(ar, r.Tone5);
    Fields(ar, r.Option);
    Fields(ar, r.Scan);
    Fields(ar, r.Alert);
}

template <class Ar, class R>
requires Rec<R, AllData>
void Fields(Ar& ar, R& r) {
    ar.I16(r.BandCode);
    Fields(ar, r.SetData);
    ar.I16(r.CHCount);
    for (auto& e : r.RadioList) Fields(ar, e);
    for (auto& e : r.CommBook) Fields(ar, e);
    ar.U8(r.Tone5DecodeTime);
    ar.U8(r.RadioEnabled);
    ar.U8(r.AMDisplayMode);
    ar.U8(r.AMMemoryCH);
    ar.U8(r.SubVolume);
    ar.U8(r.RadioBand);
    for (auto& t : r.AMList) ar.Text(t);
    ar.U8(r.PF1Function);
    ar.U8(r.AMEnabled);
    ar.U8(r.FMEnabled);
    ar.U8(r.SWEnabled);
    ar.U8(r.LWEnabled);
    // The MSK settings are packed here, outside SetData; packing a SetData alone leaves them out.
    Fields(ar, r.MSKData);
    ar.Text(r.ModelCode);
    ar.Text(r.SWFre);
    ar.Text(r.LWFre);
    for (auto& s : r.BankData.cells) ar.I16(s);  // bank 1 slots 1..32 first, slot fastest
    ar.I16(r.ScanQuick);
}

// A layout that does not fill its record exactly is a fault of this file; every pack and
// unpack of that record would be wrong, so it stops the program at the first use.
void CheckLayout(std::size_t walked, std::size_t size, const char* what) {
    // Example: a forgotten I16 line leaves the walk two bytes short, and qFatal ends the program
    // with both sizes in the message.
    if (walked != size) qFatal("Packed layout of %s is %zu bytes, not %zu", what, walked, size);
}

// The caller must supply PackedSize<T> writable bytes; only a pointer arrives, so this cannot be
// checked. Since r is const, Fields() sees a const record and can only read it.
template <class T>
void PackImpl(const T& r, uint8_t* out) {
    ByteWriter w(out, PackedSize<T>);
    Fields(w, r);
    CheckLayout(w.Pos(), PackedSize<T>, typeid(T).name());
}

// Needs PackedSize<T> readable bytes at in. Every member named in the layout is overwritten, so r
// needs no clearing first.
template <class T>
void UnpackImpl(T& r, const uint8_t* in) {
    ByteReader rd(in, PackedSize<T>);
    Fields(rd, r);
    CheckLayout(rd.Pos(), PackedSize<T>, typeid(T).name());
}

}  // namespace

// These overloads are the way in from outside, as the templates above are local to this file. A
// new record type needs its Fields() and a line in both this list and the next.
void Pack(const FreData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const AllData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const SetData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const DTMFCode& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const DTMFRemoteCode& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const DTMFData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone2Code& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone2Decode& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone2Data& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone5InfoCode& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone5Code& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const Tone5Data& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const MSKHead& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const MSKEntry& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const MSKData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const OptionData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const ScanData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const AlertData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const BookData& r, uint8_t* out) { PackImpl(r, out); }
void Pack(const RadioCH& r, uint8_t* out) { PackImpl(r, out); }

// Nested records are read through Fields(), not through these overloads, so a correction added to
// one of them has no effect when that record is part of a larger one.
void Unpack(FreData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(AllData& r, const uint8_t* in) {
    UnpackImpl(r, in);
    // The count comes from outside and may be anything: FF FF reads as -1 and becomes 0, and a
    // value above kChannelSlots becomes kChannelSlots. The other members stay as read, so their
    // ranges are still to be checked by whoever uses them.
    r.CHCount = std::clamp<int16_t>(r.CHCount, 0, kChannelSlots);
}
void Unpack(SetData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(DTMFCode& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(DTMFRemoteCode& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(DTMFData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone2Code& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone2Decode& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone2Data& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone5InfoCode& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone5Code& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(Tone5Data& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(MSKHead& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(MSKEntry& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(MSKData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(OptionData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(ScanData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(AlertData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(BookData& r, const uint8_t* in) { UnpackImpl(r, in); }
void Unpack(RadioCH& r, const uint8_t* in) { UnpackImpl(r, in); }

QByteArray PackFreData(const FreData& r) { return PackRecord(r); }
// Takes a view that carries its own length, unlike the pointer overloads above. The answer of
// UnpackRecord is passed on unchanged, so check it before using r.
bool UnpackFreData(FreData& r, QByteArrayView in) { return UnpackRecord(r, in); }
QByteArray PackAllData(const AllData& r) { return PackRecord(r); }
bool UnpackAllData(AllData& r, QByteArrayView in) { return UnpackRecord(r, in); }
