/*
 * Turns one stored decode entry into the values its controls show and back, and checks the entries
 * together before they are committed. The rule for the chosen function comes first, because it
 * limits which stored responses can be shown. A function or response that no list item stands for
 * travels through the view as -1 and is left alone on saving, so showing and saving an entry does
 * not lose it.
 */
#include "fivetone/Tone5Decode.h"

#include <algorithm>

#include "datamodel/ModPubFun.h"

namespace {

bool IsRemoteFunction(int f) { return f == kRemoteKill || f == kRemoteStun || f == kWakeUp; }

// Must agree with nameEnabled in DecodeFunctionRuleFor, where functions 0 and 6 also have the name
// box off.
bool ShowsName(int function) { return function != kDecodeUnused && function != 6; }

// The name as its box shows it: decoded from the system's code page, trimmed.
QString NameText(const Tone5InfoCode& entry) { return RecordText(entry.Name).trimmed(); }

}  // namespace

DecodeFunctionRule DecodeFunctionRuleFor(int function) {
    switch (function) {
        case kDecodeUnused:
            return {kDecodeResponses, -1, true, false};
        case 1:
            return {2, 0, true, true};
        case 2:
            return {kDecodeResponses, 0, false, true};
        case kRemoteKill:
        case kRemoteStun:
        case kWakeUp:
            return {kDecodeResponses, 2, false, true};
        case 6:
            return {kDecodeResponses, 0, false, false};
        default:
            return {kDecodeResponses, -1, true, true};
    }
}

QString DecodeEntryCode(const Tone5InfoCode& entry) {
    return CutStrAtNull(FixedToText(entry.Code)).left(std::min<int>(entry.CodeLen, kDecodeCodeMax));
}

DecodeEntryView ShowDecodeEntry(const Tone5InfoCode& entry) {
    DecodeEntryView v;
    v.function = entry.DecodeFunction < kDecodeFunctions ? entry.DecodeFunction : -1;
    // Function 1 has two responses, so a stored response of 2 gives -1 there, while under function
    // 7 it shows as position 2.
    const int responses = DecodeFunctionRuleFor(v.function).responseCount;
    v.response = entry.DecodeResponse < responses ? entry.DecodeResponse : -1;
    v.code = DecodeEntryCode(entry);
    if (ShowsName(v.function)) v.name = NameText(entry);
    return v;
}

void SaveDecodeEntry(const DecodeEntryView& view, Tone5InfoCode& entry) {
    if (view.function >= 0) entry.DecodeFunction = static_cast<uint8_t>(view.function);
    if (view.response >= 0) entry.DecodeResponse = static_cast<uint8_t>(view.response);
    const QString code = view.code.left(kDecodeCodeMax);
    SetFixedText(entry.Code, code);
    entry.CodeLen = static_cast<uint8_t>(code.size());
    // An untouched name keeps its bytes; any other is stored in the system's code page.
    const QString name = CutStrByNull(view.name).trimmed();
    if (!KeepsRecordBytes(entry.Name, NameText(entry), name)) SetRecordText(entry.Name, name);
}

std::vector<int> DecodeEntryProblems(const Tone5Data& record) {
    const QString own = CutStrByNull(record.SelfID).trimmed();
    const auto& list = record.InfoCodeList;
    bool killOrStun = false;
    bool wakeUp = false;
    bool shared = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int f = list[i].DecodeFunction;
        // Noted before the code is looked at, so a kill or stun entry with an empty code still
        // calls for a wake-up entry.
        if (f == kRemoteKill || f == kRemoteStun) killOrStun = true;
        if (f == kWakeUp) wakeUp = true;
        if (!IsRemoteFunction(f)) continue;
        const QString c = DecodeEntryCode(list[i]);
        if (c.isEmpty()) continue;
        if (c == own) return {60350};
        for (std::size_t j = 0; j < list.size(); ++j) {
            const int g = list[j].DecodeFunction;
            // Entries of the same function may share a code; a kill and a stun entry that both use
            // 123 set shared.
            if (j == i || g == kDecodeUnused || g == f) continue;
            // The scan goes on after a hit, because a later entry may still match the own ID and
            // replace the whole result with 60350.
            if (DecodeEntryCode(list[j]) == c) shared = true;
        }
    }
    std::vector<int> keys;
    if (killOrStun && !wakeUp) keys.push_back(60300);
    if (shared) keys.push_back(60301);
    return keys;
}
