#pragma once

// The radio data held in memory: every record with its fields, the masters, the saved copies and
// the working copies of the dialogs, the packed layouts the data files use, and the start-up
// defaults.
//
// Conventions of every record here:
// - 16-bit fields are int16_t, bytes uint8_t, tone/divider "pairs" uint16_t (their byte order
//   in the packed form is fixed per field, see Tone2Data), doubles double.
// - Texts are FixedText<N>: N bytes, one byte per character. A record built by its default
//   constructor is cleared: every number 0 and every text N NUL bytes, the state all records
//   have at program start. Initialisers that "keep" a field leave it as it was.
// - Lists are 0-based std::arrays. Lists that the radio numbers from 1 (two-tone call list
//   1..32 and decode list 1..16, five-tone info codes 1..8 and code list 1..100) keep entry k
//   at index k - 1, so a channel's Tone2No, Tone2DecNo or Tone5No is the index itself.
// - The bank table is addressed as BankData(slot 1..32, bank 1..9), slot varying fastest.
//
// Files and the radio image never copy struct memory: Pack/Unpack below write and read each
// record member by member in its packed layout (16-bit little-endian integers, doubles as
// 8-byte IEEE little-endian, texts byte for byte, no gaps).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FixedText.h"

// ---------------------------------------------------------------------------------------------
// Text helpers for record defaults

// N NUL bytes: the text of a cleared record.
template <std::size_t N>
FixedText<N> NulText() {
    FixedText<N> t;
    t.bytes.fill(0);
    return t;
}

// The text s, then one NUL, then blanks up to N ("" gives a NUL followed by N - 1 blanks).
// A text of N or more characters is cut to N and gets no NUL.
template <std::size_t N>
FixedText<N> TextWithNul(std::string_view s = {}) {
    FixedText<N> t;
    t.SetWithNul(s);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Table sizes

inline constexpr int kChannelSlots = 206;    // UFreData, FileFreData: indexes 0..205
inline constexpr int kMemoryChannels = 200;  // channel numbers 1..200; 201..206 are special
inline constexpr int kRadioListSize = 101;   // RadioList 0..99 and the receiver VFO at 100
inline constexpr int kAMListSize = 101;      // AMList 0..99 and the AM VFO at 100
inline constexpr int kBookSize = 128;        // CommBook 0..127
inline constexpr int kBankSlots = 32;
inline constexpr int kBankCount = 9;
inline constexpr int kTestDataSize = 16;

// ---------------------------------------------------------------------------------------------
// Channel

// One channel (113 bytes packed, the record of the channel file).
struct FreData {
    int16_t CHNo = 0;  // 1..200 memory channels, 201..206 PL1, PU1, PL2, PU2, VFO1, VFO2
    int16_t UseFlag = 0;
    int16_t ScanSkip = 0;
    FixedText<9> FreRx = NulText<9>();      // 9 digits in 10 Hz units, "FFFFFFFFF" = none
    FixedText<9> FreOffset = NulText<9>();  // offset magnitude, same form
    FixedText<6> CHName = NulText<6>();
    int16_t Step = 0;
    int16_t TxForbid = 0;
    int16_t Reverse = 0;
    int16_t WN = 0;
    int16_t En_CDCSS_Inv = 0;
    int16_t En_CDCSS_High = 0;
    int16_t Spare1 = 0;
    int16_t OffsetDir = 0;  // 0 simplex, 1 rx - offset, 2 rx + offset
    int16_t Power = 0;
    int16_t TalkAround = 0;
    int16_t De_CDCSS_Inv = 0;
    int16_t De_CDCSS_High = 0;
    int16_t Compander = 0;
    int16_t En_CTC_Type = 0;  // 0 none, 1 CTCSS, 2 DCS
    int16_t De_CTC_Type = 0;
    int16_t Spare2 = 0;
    int16_t En_CTCSS = 0;  // 0..50 standard tones, 51 CustomCTCSS
    int16_t De_CTCSS = 0;
    int16_t En_CDCSS = 0;  // 0..511
    int16_t De_CDCSS = 0;
    int16_t OptSig = 0;  // 0 none, 1 DTMF, 2 two-tone, 3 five-tone, 4 MSK
    int16_t Tone2No = 0;
    int16_t Tone5No = 0;
    int16_t Scramble = 0;
    int16_t DTMFPttID = 0;
    int16_t Tone5PttID = 0;
    int16_t SqlMode = 0;
    int16_t CustomCTCSS = 0;  // 0.1 Hz
    int16_t MSKNo = 0;
    int16_t Spare3 = 0;
    int16_t Spare4 = 0;
    int16_t PttID = 0;
    int16_t DTMFNo = 0;
    int16_t AddDisplay = 0;
    int16_t BusyLock = 0;
    int16_t Spare5 = 0;
    int16_t PttIDDecode = 0;
    FixedText<5> PttIDCode = NulText<5>();
    int16_t SqlLevel = 0;
    int16_t Tone2DecNo = 0;

    bool operator==(const FreData&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Banks

// Nine banks of 32 slots of channel numbers (0 = empty slot). BankData(s, b) is slot s (1..32)
// of bank b (1..9); the slots of bank 1 come first, slot varying fastest, as in the files.
// An index outside those ranges throws std::out_of_range rather than touch other memory.
struct BankTable {
    std::array<int16_t, kBankSlots * kBankCount> cells{};

    int16_t& operator()(int slot, int bank) { return cells.at(Index(slot, bank)); }
    const int16_t& operator()(int slot, int bank) const { return cells.at(Index(slot, bank)); }

    static std::size_t Index(int slot, int bank) {
        if (slot < 1 || slot > kBankSlots || bank < 1 || bank > kBankCount) return kCellCount;
        return static_cast<std::size_t>((bank - 1) * kBankSlots + (slot - 1));
    }
    static constexpr std::size_t kCellCount = kBankSlots * kBankCount;

    bool operator==(const BankTable&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Signalling

// One DTMF memory or PTT-ID code (26 bytes): digits 0-9, A-D, E for "*", F for "#".
struct DTMFCode {
    FixedText<24> Code = NulText<24>();
    int16_t CodeLen = 0;  // valid characters, 0 = no code

    bool operator==(const DTMFCode&) const = default;
};

// A remote kill or stun code (16 bytes).
struct DTMFRemoteCode {
    FixedText<14> Code = NulText<14>();
    int16_t CodeLen = 0;

    bool operator==(const DTMFRemoteCode&) const = default;
};

// DTMF settings (527 bytes).
struct DTMFData {
    std::array<DTMFCode, 16> CodeList{};  // "M1".."M16"
    DTMFCode PttIdBegin;
    DTMFCode PttIdEnd;
    DTMFRemoteCode KillCode;
    DTMFRemoteCode StunCode;
    int16_t Ani = 0;
    int16_t SendTime = 0;
    int16_t PttIdMode = 0;
    FixedText<3> SelfID = NulText<3>();
    int16_t SeparatorCode = 0;
    int16_t GroupCode = 0;
    int16_t DecodeResponse = 0;
    int16_t FirstDigitDelay = 0;
    int16_t PreSendDelay = 0;
    int16_t ResetTime = 0;
    int16_t PostSendDelay = 0;
    int16_t SuspendTime = 0;
    int16_t SideTone = 0;

    bool operator==(const DTMFData&) const = default;
};

// One two-tone call-list entry (17 bytes). The four pairs are packed high byte first.
struct Tone2Code {
    int16_t EmptyFlag = 0;  // 1 = empty
    uint16_t FirstToneDiv = 0;
    uint16_t SecondToneDiv = 0;
    uint16_t FirstToneFre = 0;  // 0.1 Hz
    uint16_t SecondToneFre = 0;
    FixedText<7> Name = NulText<7>();

    bool operator==(const Tone2Code&) const = default;
};

// One two-tone decode entry (26 bytes).
struct Tone2Decode {
    int16_t Valid = 0;
    double FirstToneFre = 0.0;  // Hz
    double SecondToneFre = 0.0;
    int16_t DecodeResponse = 0;
    FixedText<6> Name = NulText<6>();

    bool operator==(const Tone2Decode&) const = default;
};

// Two-tone settings (984 bytes). Header pairs FirstToneFre, SecondToneFre, FirstToneDiv and
// SecondToneDiv are packed high byte first; the four ToneFre (tones A..D) low byte first.
struct Tone2Data {
    uint16_t FirstToneFre = 0;  // 0.1 Hz
    uint16_t SecondToneFre = 0;
    uint8_t EncodeSeq = 0;
    uint16_t FirstToneDiv = 0;
    uint16_t SecondToneDiv = 0;
    uint8_t ResetTime = 0;
    uint8_t DecodeResponse = 0;
    uint8_t SideTone = 0;
    std::array<uint16_t, 4> ToneFre{};  // tones A..D in 0.1 Hz
    uint8_t Time1 = 0;
    uint8_t Time2 = 0;
    uint8_t Time3 = 0;
    uint8_t Time4 = 0;
    std::array<Tone2Code, 32> CodeList{};      // entries 1..32 at indexes 0..31
    std::array<Tone2Decode, 16> DecodeList{};  // entries 1..16 at indexes 0..15

    bool operator==(const Tone2Data&) const = default;
};

// One five-tone decode (info) entry (22 bytes).
struct Tone5InfoCode {
    uint8_t DecodeFunction = 0;
    uint8_t DecodeResponse = 0;
    uint8_t CodeLen = 0;
    FixedText<12> Code = NulText<12>();
    FixedText<7> Name = NulText<7>();

    bool operator==(const Tone5InfoCode&) const = default;
};

// One five-tone code (53 bytes).
struct Tone5Code {
    int16_t EmptyFlag = 0;  // 1 = empty
    uint8_t Reserved = 0;
    uint8_t StandardIndex = 0;
    uint8_t CodeLen = 0;
    uint8_t TonePeriod = 0;
    FixedText<40> Code = NulText<40>();
    FixedText<7> Name = NulText<7>();

    bool operator==(const Tone5Code&) const = default;
};

// Five-tone settings (5,641 bytes).
struct Tone5Data {
    uint8_t Reserved = 0;
    uint8_t DecodeResponse = 0;
    uint8_t StandardIndex = 0;
    uint8_t SelfIDLen = 0;
    uint8_t TonePeriod = 0;
    FixedText<6> SelfID = NulText<6>();
    uint8_t ResetTime = 0;
    uint8_t PreSendDelay = 0;
    uint8_t PostSendDelay = 0;
    uint8_t SuspendTime = 0;
    int16_t FirstDigitDelay = 0;
    int16_t PauseTime = 0;
    int16_t PauseCode = 0;
    int16_t FirstCodeDelayAfterPause = 0;
    int16_t SideTone = 0;
    int16_t AniSeparator = 0;
    std::array<Tone5InfoCode, 8> InfoCodeList{};  // entries 1..8 at indexes 0..7
    Tone5Code PttIdBegin;
    Tone5Code PttIdEnd;
    std::array<Tone5Code, 100> CodeList{};   // entries 1..100 at indexes 0..99
    std::array<int16_t, 16> UserStandard{};  // tone of digits 0..F in 0.1 Hz

    bool operator==(const Tone5Data&) const = default;
};

// MSK header (30 bytes).
struct MSKHead {
    FixedText<4> SelfID = NulText<4>();
    FixedText<4> GroupID = NulText<4>();
    int16_t PreSendDelay = 0;
    int16_t SideTone = 0;
    int16_t PttIdMode = 0;
    int16_t DecodeResponse = 0;
    int16_t AutoResetTime = 0;
    std::array<int16_t, 5> Reserved{};
    int16_t HopFre = 0;

    bool operator==(const MSKHead&) const = default;
};

// One MSK entry (40 bytes).
struct MSKEntry {
    int16_t Valid = 0;
    int16_t CallType = 0;
    FixedText<4> IndividualID = NulText<4>();
    FixedText<4> GroupID = NulText<4>();
    int16_t Reserved = 0;
    FixedText<18> InfoCode = NulText<18>();
    FixedText<8> Name = NulText<8>();

    bool operator==(const MSKEntry&) const = default;
};

// MSK settings (1,310 bytes); data files only.
struct MSKData {
    MSKHead Head;
    std::array<MSKEntry, 32> EntryList{};

    bool operator==(const MSKData&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Options, scan, alarm, book, broadcast receiver

// General function options (106 bytes): 47 integers, then the power-on text.
struct OptionData {
    int16_t DisplayMode = 0;
    int16_t DisplayMode1 = 0;
    int16_t DisplayMode2 = 0;
    int16_t RadioDisplayMode = 0;
    int16_t MemoryCH1 = 0;  // channel number - 1
    int16_t MemoryCH2 = 0;
    int16_t RadioMemoryCH = 0;
    int16_t ScanTime = 0;
    int16_t FunctionKeyTime = 0;
    int16_t Backlight = 0;
    int16_t BacklightColor = 0;
    int16_t SubDisplayMode = 0;
    int16_t SqlKeyFunction = 0;
    int16_t TailElimination = 0;
    int16_t FullBand = 0;
    int16_t MainSelect = 0;
    int16_t Alarm = 0;
    int16_t VoicePrompt = 0;
    int16_t DisplayModeSub = 0;
    int16_t Tot = 0;
    int16_t AutoPowerOff = 0;
    int16_t BusyLockout = 0;
    int16_t PowerSave = 0;
    int16_t ToneBurst = 0;
    int16_t VoxLevel = 0;
    int16_t VoxDelay = 0;
    int16_t TailEliminationMode = 0;
    int16_t FunctionOperation = 0;
    int16_t InternalFunctionOperation = 0;
    int16_t InitKey = 0;
    int16_t KeyLock = 0;
    int16_t WorkMode1 = 0;
    int16_t WorkMode2 = 0;
    int16_t MemoryGroup1 = 0;
    int16_t MemoryGroup2 = 0;
    int16_t GroupSelect1 = 0;
    int16_t GroupSelect2 = 0;
    std::array<int16_t, 10> BankLink{};  // index 0..8 "Bank Link 1".."9", index 9 "Bank Link 0"
    FixedText<12> PowerOnText = NulText<12>();

    bool operator==(const OptionData&) const = default;
};

// Scan settings (14 bytes).
struct ScanData {
    uint8_t ScanMode = 0;
    uint8_t PriorityMode = 0;
    uint8_t RevertCH = 0;
    uint8_t LookBackTimeA = 0;
    uint8_t LookBackTimeB = 0;
    uint8_t RxResumeTime = 0;
    uint8_t TxResumeTime = 0;
    uint8_t ScanType = 0;
    uint8_t ScanEntryTone = 0;
    uint8_t WaitTime = 0;
    uint8_t PriorityGroup1 = 0;
    uint8_t PriorityCH1 = 0;  // channel number - 1
    uint8_t PriorityGroup2 = 0;
    uint8_t PriorityCH2 = 0;

    bool operator==(const ScanData&) const = default;
};

// Emergency alarm (12 bytes).
struct AlertData {
    uint8_t AlertMode = 0;
    uint8_t IDCodeType = 0;  // 0 none, 1 DTMF, 2 five-tone
    uint8_t IDCode = 0;
    uint8_t AlertTime = 0;
    uint8_t TxTime = 0;
    uint8_t RxTime = 0;
    uint8_t CHSelect = 0;
    uint8_t AlertCH = 0;  // channel number - 1
    uint8_t Cycle = 0;
    uint8_t LoneWorkAuto = 0;
    uint8_t PreAlertTime = 0;
    uint8_t LoneWorkTime = 0;

    bool operator==(const AlertData&) const = default;
};

// One communication-book entry (13 bytes; also the record of the book file).
struct BookData {
    int16_t Index = 0;
    FixedText<5> CallID = NulText<5>();
    FixedText<6> Name = NulText<6>();

    bool operator==(const BookData&) const = default;
};

// One broadcast-receiver entry (12 bytes).
struct RadioCH {
    int16_t CHNo = 0;  // index + 1
    int16_t UseFlag = 0;
    FixedText<8> Fre = NulText<8>();  // 8 digits in 100 Hz units, "01080000" = 108.0 MHz

    bool operator==(const RadioCH&) const = default;
};

// The combined settings record (7,284 bytes).
struct SetData {
    DTMFData DTMF;
    Tone2Data Tone2;
    Tone5Data Tone5;
    OptionData Option;
    ScanData Scan;
    AlertData Alert;

    bool operator==(const SetData&) const = default;
};

// Everything but the channel table (12,894 bytes, the record of the data file).
struct AllData {
    int16_t BandCode = 0;
    ::SetData SetData;
    int16_t CHCount = 0;  // channels in the channel table, 0..206
    std::array<RadioCH, kRadioListSize> RadioList{};
    std::array<BookData, kBookSize> CommBook{};
    uint8_t Tone5DecodeTime = 0;
    uint8_t RadioEnabled = 0;
    uint8_t AMDisplayMode = 0;
    uint8_t AMMemoryCH = 0;
    uint8_t SubVolume = 0;
    uint8_t RadioBand = 0;
    std::array<FixedText<8>, kAMListSize> AMList = [] {
        std::array<FixedText<8>, kAMListSize> a;
        a.fill(NulText<8>());
        return a;
    }();
    uint8_t PF1Function = 0;
    uint8_t AMEnabled = 0;
    uint8_t FMEnabled = 0;
    uint8_t SWEnabled = 0;
    uint8_t LWEnabled = 0;
    ::MSKData MSKData;
    FixedText<7> ModelCode = NulText<7>();
    FixedText<8> SWFre = NulText<8>();
    FixedText<8> LWFre = NulText<8>();
    BankTable BankData;
    int16_t ScanQuick = 0;

    bool operator==(const AllData&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Identity block (never packed: not in data files, filled from the radio image)

struct EMGData {
    int16_t FreBand = 0;
    FixedText<16> SerialNo = NulText<16>();
    FixedText<16> ProductDate = NulText<16>();
    FixedText<16> MaintainDate = NulText<16>();
    FixedText<96> MaintainText = NulText<96>();
    std::string Version;    // any length
    std::string RadioType;  // any length
    std::string AreaCode;   // any length
    FixedText<8> ManufactureCode = NulText<8>();
    FixedText<4> UserCode = NulText<4>();
    FixedText<16> DealerCode = NulText<16>();
    FixedText<16> StockDate = NulText<16>();
    FixedText<16> SellDate = NulText<16>();
    FixedText<16> Seller = NulText<16>();

    bool operator==(const EMGData&) const = default;
};

using ChannelTable = std::array<FreData, kChannelSlots>;
using CommBookTable = std::array<BookData, kBookSize>;
using TestDataBlock = std::array<uint8_t, kTestDataSize>;

// ---------------------------------------------------------------------------------------------
// Masters, saved copies and working copies

inline AllData CurData;          // master
inline AllData FileData;         // saved copy: as last loaded, saved or read
inline ChannelTable UFreData{};  // master channel table, CurData.CHCount records in use
inline ChannelTable FileFreData{};
inline FreData ClipFreData;  // channel clipboard; UseFlag 1 when it holds a channel
inline TestDataBlock TestData{};
inline TestDataBlock FileTestData{};
inline EMGData EMGInfo;

inline FreData EditFreData;     // channel dialog
inline BankTable EditBankData;  // channel and bank dialogs
inline SetData EditSetData;     // two-tone and five-tone dialogs
inline OptionData EditOptionData;
inline MSKData EditMSKData;
inline CommBookTable EditCommBook{};

inline QString CurBookFileName;

// ---------------------------------------------------------------------------------------------
// Packed layouts

inline constexpr std::size_t kFreDataSize = 113;
inline constexpr std::size_t kAllDataSize = 12894;
inline constexpr std::size_t kSetDataSize = 7284;
inline constexpr std::size_t kDTMFCodeSize = 26;
inline constexpr std::size_t kDTMFRemoteCodeSize = 16;
inline constexpr std::size_t kDTMFDataSize = 527;
inline constexpr std::size_t kTone2CodeSize = 17;
inline constexpr std::size_t kTone2DecodeSize = 26;
inline constexpr std::size_t kTone2DataSize = 984;
inline constexpr std::size_t kTone5InfoCodeSize = 22;
inline constexpr std::size_t kTone5CodeSize = 53;
inline constexpr std::size_t kTone5DataSize = 5641;
inline constexpr std::size_t kMSKHeadSize = 30;
inline constexpr std::size_t kMSKEntrySize = 40;
inline constexpr std::size_t kMSKDataSize = 1310;
inline constexpr std::size_t kOptionDataSize = 106;
inline constexpr std::size_t kScanDataSize = 14;
inline constexpr std::size_t kAlertDataSize = 12;
inline constexpr std::size_t kBookDataSize = 13;
inline constexpr std::size_t kRadioCHSize = 12;

template <class T>
struct PackedSizeOf;
template <>
struct PackedSizeOf<FreData> {
    static constexpr std::size_t value = kFreDataSize;
};
template <>
struct PackedSizeOf<AllData> {
    static constexpr std::size_t value = kAllDataSize;
};
template <>
struct PackedSizeOf<SetData> {
    static constexpr std::size_t value = kSetDataSize;
};
template <>
struct PackedSizeOf<DTMFCode> {
    static constexpr std::size_t value = kDTMFCodeSize;
};
template <>
struct PackedSizeOf<DTMFRemoteCode> {
    static constexpr std::size_t value = kDTMFRemoteCodeSize;
};
template <>
struct PackedSizeOf<DTMFData> {
    static constexpr std::size_t value = kDTMFDataSize;
};
template <>
struct PackedSizeOf<Tone2Code> {
    static constexpr std::size_t value = kTone2CodeSize;
};
template <>
struct PackedSizeOf<Tone2Decode> {
    static constexpr std::size_t value = kTone2DecodeSize;
};
template <>
struct PackedSizeOf<Tone2Data> {
    static constexpr std::size_t value = kTone2DataSize;
};
template <>
struct PackedSizeOf<Tone5InfoCode> {
    static constexpr std::size_t value = kTone5InfoCodeSize;
};
template <>
struct PackedSizeOf<Tone5Code> {
    static constexpr std::size_t value = kTone5CodeSize;
};
template <>
struct PackedSizeOf<Tone5Data> {
    static constexpr std::size_t value = kTone5DataSize;
};
template <>
struct PackedSizeOf<MSKHead> {
    static constexpr std::size_t value = kMSKHeadSize;
};
template <>
struct PackedSizeOf<MSKEntry> {
    static constexpr std::size_t value = kMSKEntrySize;
};
template <>
struct PackedSizeOf<MSKData> {
    static constexpr std::size_t value = kMSKDataSize;
};
template <>
struct PackedSizeOf<OptionData> {
    static constexpr std::size_t value = kOptionDataSize;
};
template <>
struct PackedSizeOf<ScanData> {
    static constexpr std::size_t value = kScanDataSize;
};
template <>
struct PackedSizeOf<AlertData> {
    static constexpr std::size_t value = kAlertDataSize;
};
template <>
struct PackedSizeOf<BookData> {
    static constexpr std::size_t value = kBookDataSize;
};
template <>
struct PackedSizeOf<RadioCH> {
    static constexpr std::size_t value = kRadioCHSize;
};

template <class T>
inline constexpr std::size_t PackedSize = PackedSizeOf<T>::value;

// Pack writes exactly PackedSize<T> bytes to out; Unpack reads exactly PackedSize<T> bytes from
// in and overwrites every field of the record. The caller provides buffers of that size.
// Unpack(AllData) clamps a CHCount outside 0..206 into that range, so a damaged file cannot make
// the channel table's users run past the 206 slots.
void Pack(const FreData& r, uint8_t* out);
void Pack(const AllData& r, uint8_t* out);
void Pack(const SetData& r, uint8_t* out);
void Pack(const DTMFCode& r, uint8_t* out);
void Pack(const DTMFRemoteCode& r, uint8_t* out);
void Pack(const DTMFData& r, uint8_t* out);
void Pack(const Tone2Code& r, uint8_t* out);
void Pack(const Tone2Decode& r, uint8_t* out);
void Pack(const Tone2Data& r, uint8_t* out);
void Pack(const Tone5InfoCode& r, uint8_t* out);
void Pack(const Tone5Code& r, uint8_t* out);
void Pack(const Tone5Data& r, uint8_t* out);
void Pack(const MSKHead& r, uint8_t* out);
void Pack(const MSKEntry& r, uint8_t* out);
void Pack(const MSKData& r, uint8_t* out);
void Pack(const OptionData& r, uint8_t* out);
void Pack(const ScanData& r, uint8_t* out);
void Pack(const AlertData& r, uint8_t* out);
void Pack(const BookData& r, uint8_t* out);
void Pack(const RadioCH& r, uint8_t* out);

void Unpack(FreData& r, const uint8_t* in);
void Unpack(AllData& r, const uint8_t* in);
void Unpack(SetData& r, const uint8_t* in);
void Unpack(DTMFCode& r, const uint8_t* in);
void Unpack(DTMFRemoteCode& r, const uint8_t* in);
void Unpack(DTMFData& r, const uint8_t* in);
void Unpack(Tone2Code& r, const uint8_t* in);
void Unpack(Tone2Decode& r, const uint8_t* in);
void Unpack(Tone2Data& r, const uint8_t* in);
void Unpack(Tone5InfoCode& r, const uint8_t* in);
void Unpack(Tone5Code& r, const uint8_t* in);
void Unpack(Tone5Data& r, const uint8_t* in);
void Unpack(MSKHead& r, const uint8_t* in);
void Unpack(MSKEntry& r, const uint8_t* in);
void Unpack(MSKData& r, const uint8_t* in);
void Unpack(OptionData& r, const uint8_t* in);
void Unpack(ScanData& r, const uint8_t* in);
void Unpack(AlertData& r, const uint8_t* in);
void Unpack(BookData& r, const uint8_t* in);
void Unpack(RadioCH& r, const uint8_t* in);

// The packed record as a byte array of exactly PackedSize<T> bytes.
template <class T>
QByteArray PackRecord(const T& r) {
    QByteArray out(static_cast<qsizetype>(PackedSize<T>), '\0');
    Pack(r, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// Reads a record from the start of in. When in holds fewer than PackedSize<T> bytes (a short
// file), the missing bytes read as 0 and the result is false; otherwise true. Bytes past the
// record are ignored.
template <class T>
bool UnpackRecord(T& r, QByteArrayView in) {
    std::array<uint8_t, PackedSize<T>> buf{};
    const std::size_t n = std::min<std::size_t>(PackedSize<T>, static_cast<std::size_t>(in.size()));
    for (std::size_t i = 0; i < n; ++i) buf[i] = static_cast<uint8_t>(in[static_cast<qsizetype>(i)]);
    Unpack(r, buf.data());
    return n == PackedSize<T>;
}

QByteArray PackFreData(const FreData& r);
bool UnpackFreData(FreData& r, QByteArrayView in);
QByteArray PackAllData(const AllData& r);
bool UnpackAllData(AllData& r, QByteArrayView in);

// ---------------------------------------------------------------------------------------------
// Defaults

// A new channel record for channel n with the defaults of a channel not yet in the table:
// UseFlag 0, FreRx "FFFFFFFFF", FreOffset "000000000", CHName six blanks, PttIDCode "00000",
// CustomCTCSS 1511, SqlLevel 3, everything else 0. Touches no table (GetNewCHData adds the
// default bank of the working copy on top of this).
FreData NewFreDataRecord(int16_t chNo);

// Builds a complete new data set: flags, file names, every settings record, empty banks and
// channel table, broadcast list, the eight default channels, then the template load.
void InitAllData();
void InitAllSetData();
void InitRadioListData();
void InitDTMFData();
void Init2ToneData();
void Init5ToneData();
void InitMSKData();
void InitOptionData();
void InitScanData();
void InitAlertData();
void InitCommBookData();
void InitAMListData();
void InitEmbedInfo();
