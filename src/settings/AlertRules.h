#pragma once

// The emergency-alarm window's lists and the corrections its showing makes to an alarm record.
// Lists are numbered as the window's list array (list i is Combo1(i)); the lone-working lists are
// Combo2(0) and Combo2(1).

#include <QString>
#include <QStringList>
#include <cstdint>

#include "datamodel/ModDataDefine.h"

// The ID code types (positions of list 1).
enum AlertIDCodeType : int { kAlertIDNone = 0, kAlertIDDTMF = 1, kAlertID5Tone = 2 };

// The items of a list whose items do not depend on the data: alarm mode (0), ID code type (1),
// alarm, transmit and receive times (3, 4, 5), channel select (6) and cycle (9); an empty list for
// any other number.
QStringList GetAlertListItems(int list);
// The pre-alert times "1".."254" and the lone-working times "5".."255".
QStringList GetAlertPreAlertItems();
QStringList GetAlertLoneWorkItems();
// The emergency channel list: the memory channels of the table by display name ("0" for
// channel 1), in channel order.
QStringList GetAlertCHItems();

// The ID code list of a type position, from the master signalling records: DTMF the memory codes
// set, "M1".."M16"; five-tone the code entries in use, "0".."99", or "0" alone when none is; any
// other position nothing.
QStringList GetAlertIDCodeItems(int typePos);
// The item that stands for an IDCode under a type position: "M" and IDCode + 1 for DTMF, the
// number for five-tone, "" otherwise.
QString AlertIDCodeText(int typePos, int idCode);
// The IDCode an item stands for: the number after the "M" minus 1 for DTMF, the number for
// five-tone; 0 for an empty item and for any other type.
uint8_t AlertIDCodeOf(int typePos, const QString& item);

// The record as the window shows it, which OK stores when nothing is touched: a list value outside
// its list becomes its first item (alarm mode, ID code type and channel select 0; alarm, transmit
// and receive times outside 1..255 become 1, a pre-alert time outside 1..254 becomes 1, a
// lone-working time outside 5..255 becomes 5), LoneWorkAuto above 1 becomes 0, an IDCode not
// listed for its type becomes the first listed one (0 when none is), and an AlertCH that is not
// among chItems becomes the first of them (1 when there is none). Cycle takes every byte value.
AlertData AlertShownCorrected(const AlertData& alert, const QStringList& chItems);
