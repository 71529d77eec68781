/*
 * Lists the channels inside and outside a bank and moves a channel between the two by writing one
 * slot of EditBankData. FirstSlot does the searching for both moves and also refuses a bank out of
 * range, so its result 0 means that nothing is written. The lists are copies and have to be
 * fetched again after a move.
 */
#include "channels/BankMoves.h"

#include "datamodel/ModBank.h"
#include "datamodel/ModDataDefine.h"
#include "platform/Numbers.h"

namespace {

bool IsBank(int b) { return b >= 1 && b <= kBankCount; }

// The first slot of bank b whose value passes the test; 0 when none.
template <class Test>
int FirstSlot(int b, Test test) {
    if (!IsBank(b)) return 0;
    for (int s = 1; s <= kBankSlots; ++s)
        if (test(EditBankData(s, b))) return s;
    return 0;
}

}  // namespace

QString GetChannelText(int16_t n) { return QStringLiteral("Channel %1").arg(n - 1); }

int16_t GetChannelNo(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0) return 0;
    const auto v = TextToInt16(text.mid(blank + 1));
    // 32767 is refused because adding 1 would not fit int16_t; "Channel 4" gives 5.
    if (!v || *v == 32767) return 0;
    return static_cast<int16_t>(*v + 1);
}

std::vector<int16_t> GetChannelsInBankEdit(int16_t b) {
    std::vector<int16_t> in;
    if (!IsBank(b)) return in;
    for (int s = 1; s <= kBankSlots; ++s)
        if (EditBankData(s, b) > 0) in.push_back(EditBankData(s, b));
    return in;
}

std::vector<int16_t> GetChannelsOutOfBankEdit(int16_t b) {
    std::vector<int16_t> out;
    if (!IsBank(b)) return out;
    for (int i = 0; i < CurData.CHCount && i < kChannelSlots; ++i) {
        const int16_t n = UFreData[i].CHNo;
        if (n >= 1 && n <= kMemoryChannels && !IsInBankEdit(n, b)) out.push_back(n);
    }
    return out;
}

bool MoveIntoBankEdit(int16_t n, int16_t b) {
    // n must not be in the bank yet: it is not searched for and would take a second slot.
    const int s = FirstSlot(b, [](int16_t v) { return v < 1; });
    if (s == 0) return false;
    EditBankData(s, b) = n;
    return true;
}

bool MoveOutOfBankEdit(int16_t n, int16_t b) {
    const int s = FirstSlot(b, [n](int16_t v) { return v == n; });
    if (s == 0) return false;
    EditBankData(s, b) = 0;
    return true;
}
