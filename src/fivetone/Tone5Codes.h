#pragma once

// The text forms of five-tone codes beyond their stored form (the data model's Get5ToneDataCode):
// how an encode-list code is shown in the grid, how codes that carry the own ID follow it when
// the dialog saves and when the own ID changes, and how the special-call composer builds its
// codes.
//
// Forms recognised by their text (stored form, "E" = the digit before it repeated):
//   message  "E1", called ID (5), "E", the message characters as pairs of hexadecimal digits
//   PTT-ID   "E6" and the own ID
//   own ID   "E2" and the own ID
//   ANI      called ID, an optional separator "A".."F", then the own ID or the word "SelfID"
//            (Is5ToneSpecialCode)
// "SelfID" stands for the own ID in codes the composer has just written; every save replaces it.

#include <QString>
#include <optional>

#include "datamodel/ModDataDefine.h"

// The message for an ID of fewer than five characters (key "900C" of section "MSG").
QString IdLengthMessage();

// len characters of text from the 1-based position start, every "E" replaced by the character
// before it in text. An "E" at the very start has nothing before it and stays "E". Positions
// beyond the text are left out; a start below 1 or a negative length gives "".
QString Mid5ToneNoE(const QString& text, int start, int len);

// The length a code is shown and saved with: its stored length up to the 40-character field; a
// stored length beyond the field is held to the code characters there (the text cut at its NUL,
// trailing blanks dropped), so the code shown from the first draw on is the code OK stores.
int Tone5CodeLength(const Tone5Code& entry);

// Columns 1 (kind) and 2 (code) of an encode-list grid row of an entry in use, for the own ID in
// the own-ID box. kind is "" for a plain code.
struct Tone5CodeDisplay {
    QString kind;
    QString code;
};
Tone5CodeDisplay Show5ToneCode(const Tone5Code& entry, const QString& ownId);

// The code of an encode-list entry as the dialog's save leaves it: codes of more than two
// characters that carry the own ID get the own-ID field selfIdField (the ID and its padding) in
// its place ("E2"/"E6" codes and ANI codes for ownId), any "SelfID" left is replaced by ownId,
// and the result is brought into its stored form. Codes of up to two characters stay as they are.
QString SaveCodeWithOwnId(const QString& code, const QString& selfIdField, const QString& ownId);

// A PTT-ID code typed or composed into its box, in its stored form for ownId ("SelfID" replaced
// by ownId).
QString NormalisePttIdCode(const QString& text, const QString& ownId);

// After the own ID changed from oldId to newId: every encode-list code and both PTT-ID codes of
// the record that carry the own ID ("E2"/"E6" codes and ANI codes for oldId) get newId in its
// place, as plain digits (the next save brings them into stored form). Lengths, standards,
// periods and names stay.
void UpdateSelfIDCode(Tone5Data& record, const QString& oldId, const QString& newId);

// ---- Special-call composer ------------------------------------------------------------------

enum class SpecialCallType { Message = 0, Ani = 1, PttId = 2 };

// The message characters as pairs of upper-case hexadecimal digits of their codes ("AB1" ->
// "414231").
QString MessageHexText(const QString& message);

// Where a composed code goes: 0 an encode-list entry, 1 the PTT-ID begin code, 2 the PTT-ID end
// code.
inline constexpr int kTargetEncodeEntry = 0;

// The longest message a PTT-ID code box (24 characters) can hold: "E1", the ID, "E" and two
// digits per character.
inline constexpr int kPttIdMessageMax = 8;
// The longest message of an encode-list entry (40 characters).
inline constexpr int kEntryMessageMax = 16;

struct ComposedCall {
    QString storedCode;  // target 0: the entry's code; targets 1 and 2: the box's text
    QString gridCode;    // target 0: grid column 2
    QString gridKind;    // target 0: grid column 1
};

// Composes a special call for a target. calledId is the called-ID box's text, separator the
// chosen separator ("" for none, else "A".."F"), message the message text and ownId the text of
// the five-tone dialog's own-ID box. Nothing for a message longer than its target holds
// (kEntryMessageMax, kPttIdMessageMax): it is refused, never cut.
std::optional<ComposedCall> ComposeSpecialCall(SpecialCallType type, int target, const QString& calledId,
                                               const QString& separator, const QString& message,
                                               const QString& ownId);
