#pragma once

// The bank dialog's work on the bank working copy EditBankData: the channels listed in and out of
// a bank, and the moves of one channel into and out of it. A bank's members are its slots holding
// a number above 0, in slot order; empty slots may lie between them and stay where they are.
// Banks b are 1..9; any other bank holds nothing and takes nothing.

#include <QString>
#include <cstdint>
#include <vector>

// "Channel " followed by n - 1: the channel's text in the bank lists ("Channel 0" for channel 1).
QString GetChannelText(int16_t n);
// The reverse: the text after the first blank read as a whole number, plus 1; 0 for a text without
// a blank or whose rest is not a number.
int16_t GetChannelNo(const QString& text);

// The numbers in the slots of bank b holding a number above 0, in slot order, whether or not such
// a channel exists.
std::vector<int16_t> GetChannelsInBankEdit(int16_t b);
// The memory channels of the channel table, in table order, that bank b does not hold.
std::vector<int16_t> GetChannelsOutOfBankEdit(int16_t b);
// Puts n into the first slot of bank b that holds no channel (a value below 1). False, and nothing
// changed, when all 32 slots hold one.
bool MoveIntoBankEdit(int16_t n, int16_t b);
// Empties the first slot of bank b that holds n; the other members keep their slots. False when
// no slot holds n.
bool MoveOutOfBankEdit(int16_t n, int16_t b);
