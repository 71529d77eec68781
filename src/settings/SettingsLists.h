#pragma once

// Pieces of the settings windows' lists: items built from numbers and language texts, the
// position a stored value selects, and the channels of the channel table (its first CHCount
// records; a record numbered outside 1..206 is no channel).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// The language texts of the numbers, in order.
QStringList LangTexts(std::initializer_list<int> numbers);
// The decimal texts of from..to, each followed by suffix.
QStringList NumberRange(int from, int to, const QString& suffix = QString());
// The position a stored value selects in a list of count items: the value, or the first item (0)
// when it lies outside the list.
int PositionOrFirst(int value, int count);

// The channel numbers of the table for which offered is true, each once, ascending.
std::vector<int16_t> GetTableChannels(const std::function<bool(int16_t)>& offered);
// The memory channels (1..200) of the table, ascending.
std::vector<int16_t> GetMemoryChannels();
// The numbers as decimal texts ("1" for channel 1).
QStringList ChannelNumberTexts(const std::vector<int16_t>& channels);
// The numbers by their display names (GetCHNameByNum: "0" for channel 1, "PL1" for 201).
QStringList ChannelNameTexts(const std::vector<int16_t>& channels);
