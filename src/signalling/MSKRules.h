#pragma once

// The MSK settings' rules without a window: the ID texts, the hop frequency held to the band plan,
// the call type's ID boxes, and the conversions between the MSK records and what the MSK dialog's
// controls show.

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

#include "datamodel/ModDataDefine.h"
#include "signalling/ListPick.h"

inline constexpr int kMSKEntries = 32;
inline constexpr int kMSKIDLength = 4;  // the size of an ID field

// An MSK ID as stored: "0000" for an empty text or one holding anything but hexadecimal digits;
// otherwise the text, filled with "0" on the left to four characters ("7" -> "0007"). A longer
// text comes back unchanged.
QString GetMSKIDText(const QString& text);

// The hop frequency in whole MHz for a text, held to the current band plan (BandFreLow,
// BandFreHigh): 145 when the text is no number; below the VHF band its low edge, above the UHF
// band its high edge; between the bands 300 and more the UHF low edge, less the VHF high edge.
// Any number is read without overflow before it is held.
int16_t GetHopFreValue(const QString& text);

// Which ID boxes (individual, group) call type t enables; nothing for a type that leaves them.
std::optional<std::pair<bool, bool>> IDBoxesForCallType(int t);

// ---- What the dialog shows ------------------------------------------------------------------

struct MSKHeadShown {
    QString selfId;           // Text2(0)
    QString groupId;          // Text2(1)
    QString hopFre;           // Text2(2)
    int preSendDelay = 0;     // Combo2(0): 0..249 = 0.01..2.50
    ListPick pttIdMode;       // Combo2(1)
    ListPick decodeResponse;  // Combo2(2)
    int autoResetTime = 0;    // Combo2(3): 0..240 = 1.0..25.0
    int sideTone = 0;         // Check1

    bool operator==(const MSKHeadShown&) const = default;
};

struct MSKEntryShown {
    int valid = 0;         // Check2
    ListPick callType;     // Combo1(1)
    QString individualId;  // Text1(0)
    QString groupId;       // Text1(1)
    QString infoCode;      // Text1(2), in the system's code page (RecordTextAtNull)
    QString name;          // Text1(3), in the system's code page (RecordText)

    bool operator==(const MSKEntryShown&) const = default;
};

MSKHeadShown ShowMSKHead(const MSKHead& head);
// The header from the controls; the reserved words stay.
void SaveMSKHead(const MSKHeadShown& shown, MSKHead& head);
MSKEntryShown ShowMSKEntry(const MSKEntry& entry);
// The entry from the controls; the reserved word stays. The info code and the name are stored in
// the system's code page, and one that comes back untouched keeps its bytes (KeepsRecordBytes).
void SaveMSKEntry(const MSKEntryShown& shown, MSKEntry& entry);
