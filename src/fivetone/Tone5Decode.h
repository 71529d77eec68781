#pragma once

// The eight five-tone decode entries: what the dialog shows of one entry, how the chosen decode
// function governs the response list and the name box, and the rules for the remote functions
// (kill, stun, wake-up) checked before the settings are committed.

#include <QString>
#include <vector>

#include "datamodel/ModDataDefine.h"

inline constexpr int kDecodeEntries = 8;
inline constexpr int kDecodeFunctions = 8;  // positions of the function list
inline constexpr int kDecodeResponses = 3;  // positions of the full response list
inline constexpr int kDecodeCodeMax = 12;   // characters of a decode code

enum DecodeFunctionCode { kDecodeUnused = 0, kRemoteKill = 3, kRemoteStun = 4, kWakeUp = 5 };

// What choosing a decode function does to the other controls of the entry.
struct DecodeFunctionRule {
    int responseCount;     // items of the response list: 2 for function 1, else 3
    int responseIndex;     // the response the choice selects; -1 keeps the one selected
    bool responseEnabled;  // the response list can be changed
    bool nameEnabled;      // the name box can be used; when false it is also emptied
};
// A function outside the list (-1 or above 7) behaves as function 7.
DecodeFunctionRule DecodeFunctionRuleFor(int function);

// One decode entry as its controls show it. Positions count from 0; -1 = no item selected, shown
// for a stored value that no item of the list names and storing that value back unchanged.
struct DecodeEntryView {
    int function = 0;  // function list
    int response = 0;  // response list
    QString code;      // code box: the first CodeLen characters (at most 12)
    QString name;      // name box: in the system's code page, trimmed; empty for functions 0 and 6
};
DecodeEntryView ShowDecodeEntry(const Tone5InfoCode& entry);
// Stores the controls into the entry: function, response, the code with its length, the name (in
// the system's code page; an untouched one keeps its bytes, KeepsRecordBytes).
void SaveDecodeEntry(const DecodeEntryView& view, Tone5InfoCode& entry);

// The code of an entry as the rules compare it: its first CodeLen characters, at most 12.
QString DecodeEntryCode(const Tone5InfoCode& entry);

// The remote-function rules over the eight entries of the record, giving the OPTION keys of the
// messages to show, in their order (none when the entries pass):
// - a kill, stun or wake-up code equal to the own ID: 60350 alone, nothing else is looked at;
// - a kill or stun entry without a wake-up entry: 60300;
// - a kill, stun or wake-up code that an entry of another function also uses: 60301.
// Entries not in use (function 0) and empty codes take part in no comparison.
std::vector<int> DecodeEntryProblems(const Tone5Data& record);
