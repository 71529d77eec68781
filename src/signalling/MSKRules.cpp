/*
 * Converts MSK header and call-entry records into the values the controls show and back again. The
 * show functions read a record without changing it; the save functions write into a record that
 * already holds data, so fields without a control survive. An index without a list item travels
 * through a ListPick as a kept value and returns unchanged. Typed IDs and the hop frequency are
 * normalised only on the way back, the latter against the band plan in force at that moment.
 */
#include "signalling/MSKRules.h"

#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"

namespace {

// ASCII only; QChar::isDigit would also accept the digits of other scripts.
bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// An ID field's stored characters as the box shows them (a NUL ends them).
template <std::size_t N>
QString IDText(const FixedText<N>& t) {
    return CutStrAtNull(FixedToText(t));
}

}  // namespace

QString GetMSKIDText(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("0000");
    for (QChar c : text)
        if (!IsHexDigit(c)) return QStringLiteral("0000");
    if (text.size() >= kMSKIDLength) return text;
    // The letters keep their case: "1a" becomes "001a".
    return QString(kMSKIDLength - text.size(), u'0') + text;
}

int16_t GetHopFreValue(const QString& text) {
    const auto v = NumericValue(CutStrByNull(text));
    if (!v) return 145;
    // Text and band edges are both rounded before comparing, so the result is a whole number of
    // MHz. With VHF 136..174 and UHF 400..480, "299.5" rounds to 300 and gives 400, while "250"
    // gives 174.
    const double n = RoundHalfEven(*v);
    const double vhfLow = RoundHalfEven(BandFreLow[1]);
    const double vhfHigh = RoundHalfEven(BandFreHigh[1]);
    const double uhfLow = RoundHalfEven(BandFreLow[0]);
    const double uhfHigh = RoundHalfEven(BandFreHigh[0]);
    double r = n;
    if (n < vhfLow)
        r = vhfLow;
    else if (n > uhfHigh)
        r = uhfHigh;
    else if ((n >= vhfLow && n <= vhfHigh) || (n >= uhfLow && n <= uhfHigh))
        r = n;
    else
        r = n >= 300 ? uhfLow : vhfHigh;
    // Narrowed only after holding, so a huge typed number has already become a band edge.
    return static_cast<int16_t>(r);
}

std::optional<std::pair<bool, bool>> IDBoxesForCallType(int t) {
    switch (t) {
        case 0:
            return std::pair{true, true};
        case 1:
            return std::pair{false, true};
        case 2:
            return std::pair{false, false};
        // Type 3 has an item in the call type list but lands here too: the caller gets no
        // instruction for the boxes.
        default:
            return std::nullopt;
    }
}

MSKHeadShown ShowMSKHead(const MSKHead& head) {
    MSKHeadShown s;
    s.selfId = IDText(head.SelfID);
    s.groupId = IDText(head.GroupID);
    s.hopFre = QString::number(head.HopFre);
    // 0.01 .. 2.50 s and 1.0 .. 25.0 s: a value without an item shows the first one.
    s.preSendDelay = head.PreSendDelay >= 1 && head.PreSendDelay <= 250 ? head.PreSendDelay - 1 : 0;
    // A stored 7 shows item 0 with 7 kept, and saving writes 7 again.
    s.pttIdMode = PickForValue(head.PttIdMode, 0, 4, 0);
    s.decodeResponse = PickForValue(head.DecodeResponse, 0, 3, 0);
    s.autoResetTime = head.AutoResetTime >= 10 && head.AutoResetTime <= 250 ? head.AutoResetTime - 10 : 0;
    s.sideTone = IsBigZero(head.SideTone);
    return s;
}

void SaveMSKHead(const MSKHeadShown& shown, MSKHead& head) {
    SetFixedText(head.SelfID, GetMSKIDText(shown.selfId));
    SetFixedText(head.GroupID, GetMSKIDText(shown.groupId));
    head.HopFre = GetHopFreValue(shown.hopFre);
    // Position 0 is stored as 1 and position 249 as 250. No value is kept here, unlike the
    // ListPick fields: a delay outside 1..250 was shown as position 0 and is stored as 1.
    head.PreSendDelay = static_cast<int16_t>(shown.preSendDelay + 1);
    head.PttIdMode = static_cast<int16_t>(ValueOfPick(shown.pttIdMode, 0));
    head.DecodeResponse = static_cast<int16_t>(ValueOfPick(shown.decodeResponse, 0));
    head.AutoResetTime = static_cast<int16_t>(shown.autoResetTime + 10);
    head.SideTone = static_cast<int16_t>(shown.sideTone);
}

MSKEntryShown ShowMSKEntry(const MSKEntry& entry) {
    MSKEntryShown s;
    s.valid = IsBigZero(entry.Valid);
    s.callType = PickForValue(entry.CallType, 0, 4, 0);
    s.individualId = IDText(entry.IndividualID);
    s.groupId = IDText(entry.GroupID);
    s.infoCode = RecordTextAtNull(entry.InfoCode);
    s.name = RecordText(entry.Name);
    return s;
}

// The entry must still hold the texts that were shown, because the old info code and name are
// compared with the new ones before anything is written over them.
void SaveMSKEntry(const MSKEntryShown& shown, MSKEntry& entry) {
    entry.Valid = static_cast<int16_t>(shown.valid);
    entry.CallType = static_cast<int16_t>(ValueOfPick(shown.callType, 0));
    SetFixedText(entry.IndividualID, GetMSKIDText(shown.individualId));
    SetFixedText(entry.GroupID, GetMSKIDText(shown.groupId));
    // Texts in the system's code page; an untouched one keeps its bytes.
    const QString infoCode = CutStrAtNull(shown.infoCode);
    if (!KeepsRecordBytes(entry.InfoCode, RecordTextAtNull(entry.InfoCode), infoCode))
        SetRecordTextWithNull(entry.InfoCode, infoCode);
    const QString name = CutStrByNull(shown.name);
    if (!KeepsRecordBytes(entry.Name, RecordText(entry.Name), name)) SetRecordTextWithNull(entry.Name, name);
}
