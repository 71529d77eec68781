/*
 * Fills choice lists with texts and collects channel numbers from the channel table.
 * GetTableChannels scans the table, GetMemoryChannels narrows that scan with a filter, and the two
 * channel text functions keep the order they are given, so an item's position is also its index in
 * the channel vector.
 */
#include "settings/SettingsLists.h"

#include <algorithm>
#include <bitset>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModShowFreFun.h"

QStringList LangTexts(std::initializer_list<int> numbers) {
    QStringList items;
    for (int n : numbers) items.append(GetLangText(n));
    return items;
}

// Both ends are included; a from above to gives an empty list.
QStringList NumberRange(int from, int to, const QString& suffix) {
    QStringList items;
    for (int n = from; n <= to; ++n) items.append(QString::number(n) + suffix);
    return items;
}

int PositionOrFirst(int value, int count) { return value >= 0 && value < count ? value : 0; }

std::vector<int16_t> GetTableChannels(const std::function<bool(int16_t)>& offered) {
    // Indexed by channel number, so bit 0 stays unused. Marking bits drops duplicates and sorts:
    // records numbered 5, 2, 5 come out as 2, 5.
    std::bitset<kChannelSlots + 1> seen;
    const int count = std::clamp<int>(CurData.CHCount, 0, kChannelSlots);
    for (int i = 0; i < count; ++i) {
        const int16_t n = UFreData[static_cast<std::size_t>(i)].CHNo;
        if (n >= 1 && n <= kChannelSlots && offered(n)) seen.set(static_cast<std::size_t>(n));
    }
    std::vector<int16_t> channels;
    for (int16_t n = 1; n <= kChannelSlots; ++n) {
        if (seen.test(static_cast<std::size_t>(n))) channels.push_back(n);
    }
    return channels;
}

std::vector<int16_t> GetMemoryChannels() {
    return GetTableChannels([](int16_t n) { return n <= kMemoryChannels; });
}

QStringList ChannelNumberTexts(const std::vector<int16_t>& channels) {
    QStringList texts;
    for (int16_t n : channels) texts.append(QString::number(n));
    return texts;
}

QStringList ChannelNameTexts(const std::vector<int16_t>& channels) {
    QStringList texts;
    for (int16_t n : channels) texts.append(GetCHNameByNum(n));
    return texts;
}
