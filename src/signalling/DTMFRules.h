#pragma once

// The DTMF settings' rules without a window: the codes' stored and shown forms, the own ID, the
// values the DTMF dialog shows for a record and what its store writes back, the kill and stun
// codes kept apart from each other and from the own ID, the rewriting of codes that carry the own
// ID, and the special-call code.
//
// Codes are shown with "*" and "#" and stored with "E" and "F" (DTMFShowToData, DTMFDataToShow).

#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModPubFun.h"

inline constexpr int kDTMFCodeBoxes = 20;  // M1..M16, PTT-ID begin and end, kill, stun
inline constexpr int kDTMFPttIdBegin = 16;
inline constexpr int kDTMFPttIdEnd = 17;
inline constexpr int kDTMFKill = 18;
inline constexpr int kDTMFStun = 19;
inline constexpr int kDTMFRewrittenBoxes = 18;  // boxes 0..17 follow the own ID

// The stored length of a code held to its field: a negative length gives 0, a longer one N.
template <std::size_t N>
int DTMFCodeLength(int16_t codeLen) {
    return std::clamp<int>(codeLen, 0, static_cast<int>(N));
}

// The shown form of a stored code: its first CodeLen characters with "*" and "#", held to the
// code characters there. A code holds no blanks: the blank padding of the field (and anything
// after a NUL) is never shown as part of a code, so a length beyond the code shows the code alone
// and a length over blank bytes shows no code.
template <std::size_t N>
QString ShowDTMFCode(const FixedText<N>& code, int16_t codeLen) {
    return DTMFDataToShow(CutStrByNull(CutStrAtNull(FixedToText(code)).left(DTMFCodeLength<N>(codeLen))));
}

// Stores a shown code (cut to the field): its stored form, blank padded, and its length.
template <std::size_t N>
void StoreDTMFCode(FixedText<N>& code, int16_t& codeLen, const QString& shown) {
    const QString text = shown.left(static_cast<qsizetype>(N));
    codeLen = static_cast<int16_t>(text.size());
    SetFixedText(code, DTMFShowToData(text));
}

// "0" appended on the right until the text has three characters ("5" -> "500", "" -> "000").
QString CompleteToThree(const QString& text);

// The own ID as the dialog shows it: the stored text, cleaned; completed to three characters when
// it reads as a number, else "000".
QString ShowDTMFSelfID(const FixedText<3>& selfId);

// When neither text is empty and both are equal, the last character of second, read as a
// hexadecimal digit, becomes the next one ("9" -> "A", "F" -> "0"). A last character that is not
// a hexadecimal digit leaves second as it is. Returns whether second changed.
bool ChangeSameCode(const QString& first, QString& second);

// Keeps the kill and the stun code apart from the own ID and from each other, in one pass: kill
// against the own ID, stun against the own ID, stun against the (changed) kill. The three texts
// are cleaned first (CutStrByNull); kill and stun come back cleaned and possibly changed.
void SetKillStunCodeDiffer(const QString& ownId, QString& kill, QString& stun);

// Three characters that read as a number within the code alphabet: three decimal digits, or a
// digit, "D" and a digit.
bool IsDTMFNumber(const QString& piece);

// A new middle character m: an individual call "ppp?nnn" or a short form "?nnn" whose last three
// characters are the own ID and whose middle character is not a digit gets m in the middle.
QString RewriteMiddleChar(const QString& code, const QString& m, const QString& ownId);

// The own ID changed from oldId to newId: an individual call or short form with the middle
// character m that ends in oldId ends in newId instead. Other codes stay.
QString RewriteOwnID(const QString& code, const QString& m, const QString& oldId, const QString& newId);

// The special call "party, middle character, own ID" with the party code completed to three.
QString ComposeDTMFSpecialCall(const QString& party, const QString& m, const QString& ownId);

// The middle characters of the list, index 0..5 = stored value 10..15.
inline const std::array<QString, 6>& DTMFMiddleChars() {
    static const std::array<QString, 6> chars = {"A", "B", "C", "D", "*", "#"};
    return chars;
}

// What the DTMF dialog's controls show for a record: list positions, texts and the tick.
struct DTMFShown {
    int ani = 0;                                // Combo1(1)
    int sendTime = 0;                           // Combo1(2)
    int pttIdMode = 0;                          // Combo1(3)
    QString selfId;                             // Text3
    int separator = 0;                          // Combo1(5): 0..5 = "A".."#"
    int group = 0;                              // Combo1(6): 0 off, 1..6 = "A".."#"
    int decodeResponse = 0;                     // Combo1(7)
    int firstDigitDelay = 0;                    // Combo1(8): 0..250 = 0..2500 ms
    int preSendDelay = 0;                       // Combo1(9): 0..249 = 10..2500 ms
    int resetTime = 0;                          // Combo1(10): 0..250 = 0.0..25.0
    int postSendDelay = 0;                      // Combo1(11): as Combo1(9)
    int suspendTime = 0;                        // Combo1(12): 0 off, 1..71 = 5..75
    int sideTone = 0;                           // Check1
    std::array<QString, kDTMFCodeBoxes> codes;  // Text2(0..19) in shown form

    bool operator==(const DTMFShown&) const = default;
};

// The controls' contents for a record, with its out-of-range fields repaired for the showing
// only: the record itself is not changed.
DTMFShown ShowDTMFByData(const DTMFData& record);

// The dialog's store: writes the shown values into the record (a group of "off" as 255, the own
// ID completed to three), then keeps the kill and stun codes distinct.
void StoreDTMFShown(const DTMFShown& shown, DTMFData& record);
