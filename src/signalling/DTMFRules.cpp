/*
 * Converts a DTMF record to the values a dialog shows and back, and keeps the codes in it
 * consistent. ShowDTMFByData turns stored values into list positions and replaces those without a
 * position by a default; StoreDTMFShown applies the opposite offsets, then runs
 * SetKillStunCodeDiffer on the codes it has just stored. The remaining functions work on plain
 * texts and touch no record. An offset changed in one direction must be changed in the other too.
 */
#include "signalling/DTMFRules.h"

#include "platform/Numbers.h"

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A list position for a stored value that the showing resets to 0 when it lies outside 0..max.
int IndexUpTo(int16_t value, int max) { return value < 0 || value > max ? 0 : value; }

}  // namespace

// Text of three or more characters comes back whole, it is not cut; "12" becomes "120", not "012".
QString CompleteToThree(const QString& text) {
    QString s = text;
    while (s.size() < 3) s.append(u'0');
    return s;
}

QString ShowDTMFSelfID(const FixedText<3>& selfId) {
    const QString id = CutStrByNull(selfId);
    return IsNumeric(id) ? CompleteToThree(id) : QStringLiteral("000");
}

// Only the last character changes, so the length stays: "12F" becomes "120" and "12a" becomes
// "12B". With "*" or "#" at the end d stays -1 and the text is left alone.
bool ChangeSameCode(const QString& first, QString& second) {
    if (first.isEmpty() || second.isEmpty() || first != second) return false;
    const QChar last = second.back();
    int d = -1;
    if (IsDigit(last))
        d = last.unicode() - u'0';
    else if (last >= u'A' && last <= u'F')
        d = last.unicode() - u'A' + 10;
    else if (last >= u'a' && last <= u'f')
        d = last.unicode() - u'a' + 10;
    if (d < 0) return false;
    second.back() = QString::number((d + 1) % 16, 16).toUpper().front();
    return true;
}

// The order matters, since stun is compared with the kill code as already changed. With 123 for
// all three, kill becomes 124, stun becomes 124 and then, being equal to kill, 125.
void SetKillStunCodeDiffer(const QString& ownId, QString& kill, QString& stun) {
    const QString id = CutStrByNull(ownId);
    kill = CutStrByNull(kill);
    stun = CutStrByNull(stun);
    ChangeSameCode(id, kill);
    ChangeSameCode(id, stun);
    ChangeSameCode(kill, stun);
}

bool IsDTMFNumber(const QString& piece) {
    // The size is tested first, which keeps the three index accesses in range.
    if (piece.size() != 3 || !IsDigit(piece[0]) || !IsDigit(piece[2])) return false;
    return IsDigit(piece[1]) || piece[1] == u'D';
}

// With m "B" and own ID "456", "123A456" becomes "123B456" and "A456" becomes "B456". A digit in
// the middle marks a plain digit string, so "1237456" stays.
QString RewriteMiddleChar(const QString& code, const QString& m, const QString& ownId) {
    if (code.size() == 7 && IsDTMFNumber(code.left(3)) && IsDTMFNumber(code.right(3)) &&
        code.right(3) == ownId && !IsDigit(code[3]))
        return code.left(3) + m + code.right(3);
    if (code.size() == 4 && IsDTMFNumber(code.right(3)) && code.right(3) == ownId && !IsDigit(code[0]))
        return m + code.right(3);
    return code;
}

QString RewriteOwnID(const QString& code, const QString& m, const QString& oldId, const QString& newId) {
    // Unlike RewriteMiddleChar, this asks for exactly m in the middle: with m "A", "123A456"
    // changes from 456 to 789 as "123A789", while "123B456" stays.
    if (code.size() == 7 && IsDTMFNumber(code.left(3)) && IsDTMFNumber(code.right(3)) &&
        code.mid(3, 1) == m && code.right(3) == oldId)
        return code.left(4) + newId;
    if (code.size() == 4 && IsDTMFNumber(code.right(3)) && code.left(1) == m && code.right(3) == oldId)
        return code.left(1) + newId;
    return code;
}

QString ComposeDTMFSpecialCall(const QString& party, const QString& m, const QString& ownId) {
    return CompleteToThree(party) + m + ownId;
}

DTMFShown ShowDTMFByData(const DTMFData& record) {
    DTMFShown s;
    s.ani = IndexUpTo(record.Ani, 1);
    s.sendTime = IndexUpTo(record.SendTime, 4);
    s.pttIdMode = IndexUpTo(record.PttIdMode, 3);
    s.selfId = ShowDTMFSelfID(record.SelfID);
    // A separator outside 10..15 counts as 14, which is position 4, "*"; a stored 12 gives
    // position 2, "C".
    const int separator = record.SeparatorCode < 10 || record.SeparatorCode > 15 ? 14 : record.SeparatorCode;
    s.separator = separator - 10;
    // Any group outside 10..15, the stored 255 for "off" included, becomes 9 and so position 0; 10
    // gives position 1.
    const int group = record.GroupCode < 10 || record.GroupCode > 15 ? 9 : record.GroupCode;
    s.group = group - 9;
    s.codes[kDTMFPttIdBegin] = ShowDTMFCode(record.PttIdBegin.Code, record.PttIdBegin.CodeLen);
    s.codes[kDTMFPttIdEnd] = ShowDTMFCode(record.PttIdEnd.Code, record.PttIdEnd.CodeLen);
    s.codes[kDTMFKill] = ShowDTMFCode(record.KillCode.Code, record.KillCode.CodeLen);
    s.codes[kDTMFStun] = ShowDTMFCode(record.StunCode.Code, record.StunCode.CodeLen);
    // The list index is also the box index, so the list must end before box kDTMFPttIdBegin.
    for (std::size_t i = 0; i < record.CodeList.size(); ++i)
        s.codes[i] = ShowDTMFCode(record.CodeList[i].Code, record.CodeList[i].CodeLen);
    s.decodeResponse = IndexUpTo(record.DecodeResponse, 2);
    s.firstDigitDelay = IndexUpTo(record.FirstDigitDelay, 250);
    // The delays' lists hold 10..2500 ms: a value without an item shows the first one.
    const auto delayIndex = [](int16_t v) { return v >= 1 && v <= 250 ? v - 1 : 0; };
    s.preSendDelay = delayIndex(record.PreSendDelay);
    s.resetTime = IndexUpTo(record.ResetTime, 250);
    s.postSendDelay = delayIndex(record.PostSendDelay);
    // 5 gives position 1 and 75 gives 71; anything else shows as off.
    s.suspendTime = record.SuspendTime >= 5 && record.SuspendTime <= 75 ? record.SuspendTime - 4 : 0;
    s.sideTone = record.SideTone == 1 ? 1 : 0;
    return s;
}

// The shown values are taken as they come, without a range check, so the caller must pass
// positions that exist in the lists. A field that was repaired for the showing is stored repaired:
// a separator of 200 shows as position 4 and goes back as 14.
void StoreDTMFShown(const DTMFShown& shown, DTMFData& record) {
    record.Ani = static_cast<int16_t>(shown.ani);
    record.SendTime = static_cast<int16_t>(shown.sendTime);
    record.PttIdMode = static_cast<int16_t>(shown.pttIdMode);
    SetFixedText(record.SelfID, CompleteToThree(shown.selfId));
    record.SeparatorCode = static_cast<int16_t>(shown.separator + 10);
    record.GroupCode = static_cast<int16_t>(shown.group == 0 ? 255 : shown.group + 9);
    record.DecodeResponse = static_cast<int16_t>(shown.decodeResponse);
    record.FirstDigitDelay = static_cast<int16_t>(shown.firstDigitDelay);
    record.PreSendDelay = static_cast<int16_t>(shown.preSendDelay + 1);
    record.ResetTime = static_cast<int16_t>(shown.resetTime);
    record.PostSendDelay = static_cast<int16_t>(shown.postSendDelay + 1);
    record.SuspendTime = static_cast<int16_t>(shown.suspendTime == 0 ? 0 : shown.suspendTime + 4);
    record.SideTone = static_cast<int16_t>(shown.sideTone);

    StoreDTMFCode(record.PttIdBegin.Code, record.PttIdBegin.CodeLen, shown.codes[kDTMFPttIdBegin]);
    StoreDTMFCode(record.PttIdEnd.Code, record.PttIdEnd.CodeLen, shown.codes[kDTMFPttIdEnd]);
    StoreDTMFCode(record.KillCode.Code, record.KillCode.CodeLen, shown.codes[kDTMFKill]);
    StoreDTMFCode(record.StunCode.Code, record.StunCode.CodeLen, shown.codes[kDTMFStun]);
    // The changed codes keep their lengths: only a last character changes.
    QString kill = FixedToText(record.KillCode.Code);
    // Both codes are read back in stored form, where "*" is "E" and "#" is "F", so those endings
    // count as hexadecimal digits here: a kill code equal to the own ID apart from nothing moves
    // on by one digit.
    QString stun = FixedToText(record.StunCode.Code);
    SetKillStunCodeDiffer(FixedToText(record.SelfID), kill, stun);
    SetFixedText(record.KillCode.Code, kill);
    SetFixedText(record.StunCode.Code, stun);

    for (std::size_t i = 0; i < record.CodeList.size(); ++i)
        StoreDTMFCode(record.CodeList[i].Code, record.CodeList[i].CodeLen, shown.codes[i]);
}
