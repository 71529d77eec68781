// Scan, alarm, bank, communication-book and identity areas, and the book's sort by call ID.

#include <QString>
#include <array>
#include <string>
#include <utility>

#include "datamodel/ModDataDefine.h"
#include "link/ImageHelpers.h"
#include "link/ModImage.h"
#include "platform/Numbers.h"
#include "platform/SystemCodePage.h"

namespace {

using namespace image;

// The alarm block takes 0x03A0..0x03AC and the scan block 0x03B0..0x03BD, so the two sit close
// together but do not overlap.
constexpr int kScan = 0x03B0;
constexpr int kAlert = 0x03A0;
constexpr int kBanks = 0x3900;
constexpr int kBookIDs = 0x1980;
constexpr int kBookNames = 0x1C00;
// Both directions use this limit: the writer turns a higher cell into 0, and the reader ends a
// bank at a higher byte.
constexpr int kHighestBankChannel = 200;

// The order of this list is the byte order in the image from 0x03B0, so moving an entry changes
// the layout for reading and writing alike. The pointers refer into s and are valid only while s
// lives.
std::array<uint8_t*, 14> ScanFields(ScanData& s) {
    return {&s.ScanMode,       &s.PriorityMode, &s.RevertCH,       &s.LookBackTimeA, &s.LookBackTimeB,
            &s.RxResumeTime,   &s.TxResumeTime, &s.ScanType,       &s.ScanEntryTone, &s.WaitTime,
            &s.PriorityGroup1, &s.PriorityCH1,  &s.PriorityGroup2, &s.PriorityCH2};
}

// The alarm's twelve bytes and their addresses (0x03A7 is not used).
std::array<uint8_t*, 12> AlertFields(AlertData& a) {
    return {&a.AlertMode, &a.IDCodeType, &a.IDCode, &a.AlertTime,    &a.TxTime,       &a.RxTime,
            &a.CHSelect,  &a.AlertCH,    &a.Cycle,  &a.LoneWorkAuto, &a.PreAlertTime, &a.LoneWorkTime};
}
// Steps over the gap: field 6 lies at 0x03A6, field 7 at 0x03A8 and the last, field 11, at 0x03AC.
int AlertAddress(int field) { return kAlert + (field < 7 ? field : field + 1); }

// The sort key of a call ID: blanks become "A", the text ends at its first NUL, and "B" fills
// it up to five characters. Its value is the key read as a hexadecimal number; a key that is
// not one cannot be sorted.
bool CallIDKeyValue(const FixedText<5>& id, long& value) {
    // An ID "12" ended by a NUL gives the key "12BBB" (0x12BBB = 76731), while "123" gives "123BB"
    // (0x123BB = 74683) and so sorts before it. An empty ID gives "BBBBB" and lands behind every
    // ID that starts with a decimal digit.
    std::string key = id.Str();
    for (char& c : key) {
        // Blanks must be replaced before the cut below, so that they count as digits of the key.
        if (c == ' ') c = 'A';
    }
    key = CutStrByNull(std::string_view(key));
    while (key.size() < 5) key.push_back('B');
    value = 0;
    for (char c : key) {
        const int d = HexDigitValue(c);
        // On this path value holds only the digits read so far, so a caller must not use it after
        // false.
        if (d < 0) return false;
        value = value * 16 + d;
    }
    return true;
}

// The bytes of a fixed-length field of the identity block: the bytes up to the first 0x00, at
// most count, decoded with the system's code page over exactly that span, cleaned and stored
// with a NUL after it.
template <std::size_t N>
void GetIdentityText(FixedText<N>& field, int addr, int count) {
    // Only 0x00 ends the text here; 0xFF is taken as a character, unlike in the area code read by
    // GetCommDataByRadioInfo.
    const std::string raw = TakeText(addr, count, [](uint8_t b) { return b == 0x00; });
    const QString text =
        CutStrByNull(DecodeSystemText(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size()))));
    const QByteArray bytes = EncodeSystemText(text);
    field.SetWithNul(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

// Works on a copy because ScanFields hands out writable pointers. The fields are bytes already, so
// no value can fail to convert.
void SetCommDataByScan() {
    ScanData s = CurData.SetData.Scan;
    const auto fields = ScanFields(s);
    for (int i = 0; i < 14; ++i) Byte(kScan + i) = *fields[static_cast<std::size_t>(i)];
}

// The pointers lead into the master record, so each byte read lands there directly, without a
// range check.
void GetCommDataByScan() {
    ScanData& s = CurData.SetData.Scan;
    const auto fields = ScanFields(s);
    for (int i = 0; i < 14; ++i) *fields[static_cast<std::size_t>(i)] = ReadByte(kScan + i);
}

void SetCommDataByAlert() {
    AlertData a = CurData.SetData.Alert;
    const auto fields = AlertFields(a);
    // The address comes from AlertAddress and not from kAlert + i, so 0x03A7 keeps whatever it
    // held.
    for (int i = 0; i < 12; ++i) Byte(AlertAddress(i)) = *fields[static_cast<std::size_t>(i)];
}

void GetCommDataByAlert() {
    AlertData& a = CurData.SetData.Alert;
    const auto fields = AlertFields(a);
    for (int i = 0; i < 12; ++i) *fields[static_cast<std::size_t>(i)] = ReadByte(AlertAddress(i));
}

// Cleans and closes up the bank table in the master itself, not in a copy, so the table in memory
// matches the image afterwards.
void SetCommDataByGroup() {
    BankTable& banks = CurData.BankData;
    // This pass must come before the closing up, since a cell set to 0 here becomes a gap that the
    // next loop has to fill.
    for (int16_t& cell : banks.cells) {
        // Neither above the last memory channel nor negative fits a bank byte.
        if (cell > kHighestBankChannel || cell < 0) cell = 0;
    }
    // Moves used slots forward until no gap is left, keeping their order: 5, 0, 7, 0, 9 becomes 5,
    // 7, 0, 0, 9 and then 5, 7, 9, 0, 0. GetCommDataByGroup stops at the first 0, so channels
    // behind a gap would be lost on reading back.
    for (int b = 1; b <= kBankCount; ++b) {
        for (int s = 1; s <= kBankSlots; ++s) {
            if (banks(s, b) != 0) continue;
            int later = s + 1;
            while (later <= kBankSlots && banks(later, b) <= 0) ++later;
            // No used slot follows, so the rest of the bank is already 0.
            if (later > kBankSlots) break;
            banks(s, b) = banks(later, b);
            banks(later, b) = 0;
        }
        // Empty slots are written too, which clears channels left in the image from before. Bank
        // 2, slot 3 goes to 0x3900 + 32 + 2 = 0x3922.
        for (int s = 1; s <= kBankSlots; ++s) {
            RadioImage[static_cast<std::size_t>(kBanks + 32 * (b - 1) + (s - 1))] =
                static_cast<uint8_t>(banks(s, b));
        }
    }
}

void GetCommDataByGroup() {
    BankTable& banks = CurData.BankData;
    // Needed because the loop below leaves a bank early; slots behind the end must not keep old
    // channels.
    banks.cells.fill(0);
    for (int b = 1; b <= kBankCount; ++b) {
        for (int s = 1; s <= kBankSlots; ++s) {
            const uint8_t ch = ReadByte(kBanks + 32 * (b - 1) + (s - 1));
            // Either 0 or a byte above 200, such as 0xFF, ends the bank, and later slots are not
            // looked at.
            if (ch == 0 || ch > kHighestBankChannel) break;
            banks(s, b) = ch;
        }
    }
}

// Sorts positions with their keys first and moves the entries afterwards. All keys are computed
// before the book is touched, so a false result leaves it unchanged.
bool SortCommuBook() {
    struct Entry {
        int position;  // where the entry stands in the book now
        long value;
    };
    std::array<Entry, kBookSize> copy{};
    for (int i = 0; i < kBookSize; ++i) {
        long value = 0;
        if (!CallIDKeyValue(CurData.CommBook[static_cast<std::size_t>(i)].CallID, value)) return false;
        copy[static_cast<std::size_t>(i)] = {i, value};
    }
    // After pass i, copy[i] holds the smallest remaining key. Entries with equal keys may change
    // their order: keys 5a, 5b, 3 become 3, 5b, 5a.
    for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
        for (std::size_t j = i + 1; j < copy.size(); ++j) {
            if (copy[j].value < copy[i].value) std::swap(copy[i], copy[j]);
        }
    }
    // A full copy is needed because the loop overwrites entries that later positions still have to
    // be filled from.
    const CommBookTable before = CurData.CommBook;
    for (int k = 0; k < kBookSize; ++k) {
        BookData& e = CurData.CommBook[static_cast<std::size_t>(k)];
        e = before[static_cast<std::size_t>(copy[static_cast<std::size_t>(k)].position)];
        // Must follow the assignment, which brings along the entry's old Index.
        e.Index = static_cast<int16_t>(k);
    }
    return true;
}

void SetCommDataByDTMFCommuBook() {
    RunWriteConverter("SetCommDataByDTMFCommuBook", [] {
        // Sorts the master's book before a byte is written, so one unsortable ID fails the whole
        // converter and leaves the book area as it was.
        if (!SortCommuBook()) Fail();
        for (int n = 0; n < kBookSize; ++n) {
            const BookData& e = CurData.CommBook[static_cast<std::size_t>(n)];
            const std::string id = Clean(e.CallID);
            const bool numeric =
                !id.empty() && IsNumeric(QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())));
            // An empty or non-numeric ID is written as five 0x00 bytes, but its entry keeps its
            // place and its name. IDs are packed without gaps: entry 3 starts at 0x1980 + 15 =
            // 0x198F.
            PutText(kBookIDs + 5 * n, numeric ? id : std::string(), 5, 0x00);
            // Names stand eight bytes apart, but only six are written; the last two of each slot
            // stay untouched.
            PutText(kBookNames + 8 * n, Clean(e.Name), 6, 0x20);
        }
    });
}

void GetCommDataByDTMFCommuBook() {
    for (int n = 0; n < kBookSize; ++n) {
        BookData& e = CurData.CommBook[static_cast<std::size_t>(n)];
        e.Index = static_cast<int16_t>(n);
        bool ended = false;
        // The first byte that is not a decimal digit ends the ID, which covers the writer's 0x00
        // padding.
        const std::string id = TakeText(
            kBookIDs + 5 * n, 5, [](uint8_t b) { return b < '0' || b > '9'; }, &ended);
        // The NUL is added only when the ID stopped early; five digits are stored without one.
        e.CallID = ended ? id + '\0' : id;
        const std::string raw = TakeText(kBookNames + 8 * n, 6, [](uint8_t b) { return b == 0xFF; });
        const std::string name = CutStrByNull(std::string_view(raw));
        // Same rule as for the ID: up to five characters get a closing NUL, six do not.
        e.Name = name.size() <= 5 ? name + '\0' : name;
    }
}

void GetCommDataByRadioInfo() {
    EMGInfo.FreBand = ReadByte(0x0017);
    // The area code ends at 0x00 or 0xFF, so an area filled with 0xFF reads as an empty code.
    const std::string area = TakeText(0x0019, 4, [](uint8_t b) { return b == 0x00 || b == 0xFF; });
    EMGInfo.AreaCode = area + '\0';
    GetIdentityText(EMGInfo.SerialNo, 0x0020, 16);
    GetIdentityText(EMGInfo.ProductDate, 0x0030, 16);
    GetIdentityText(EMGInfo.ManufactureCode, 0x0040, 8);
    // Only 0x0048..0x004B are read; the next field starts at 0x0050.
    GetIdentityText(EMGInfo.UserCode, 0x0048, 4);
    GetIdentityText(EMGInfo.MaintainDate, 0x0050, 16);
    GetIdentityText(EMGInfo.DealerCode, 0x0060, 16);
    GetIdentityText(EMGInfo.StockDate, 0x0070, 16);
    GetIdentityText(EMGInfo.SellDate, 0x0080, 16);
    GetIdentityText(EMGInfo.Seller, 0x0090, 16);
    GetIdentityText(EMGInfo.MaintainText, 0x00A0, 64);
}
