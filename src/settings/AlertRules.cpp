/*
 * Supplies the items of the alarm window's lists and translates between the bytes of an alarm
 * record and those items. AlertShownCorrected brings the two together: it turns a stored value
 * into a position or an item, falls back to the first when the list lacks it, and turns the result
 * back into a byte. The ID code functions depend on the type position, so the type has to be
 * settled before the code is read or looked up.
 */
#include "settings/AlertRules.h"

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "settings/SettingsLists.h"

namespace {

// The item a list shows for a text: the equal item, else the first ("" for an empty list).
QString ItemOrFirst(const QString& text, const QStringList& items) {
    return items.contains(text) ? text : items.value(0);
}

// The number in an item; an empty item counts as 1.
uint8_t NumberOf(const QString& item) { return static_cast<uint8_t>(GetLongByText(item, 1)); }

}  // namespace

QStringList GetAlertListItems(int list) {
    switch (list) {
        case 0:
            return LangTexts({2630, 2631, 2632, 2633});
        case 1:
            return {GetLangText(2436), QStringLiteral("DTMF"), QStringLiteral("5Tone")};
        case 3:
        case 4:
        case 5:
            return NumberRange(1, 255);
        case 6:
            return LangTexts({2634, 2635});
        case 9:
            // The extra first item makes 256 items, so each byte value of Cycle is a position in
            // this list.
            return QStringList{GetLangText(2636)} + NumberRange(1, 255);
        default:
            return {};
    }
}

QStringList GetAlertPreAlertItems() { return NumberRange(1, 254); }

QStringList GetAlertLoneWorkItems() { return NumberRange(5, 255); }

QStringList GetAlertCHItems() { return ChannelNameTexts(GetMemoryChannels()); }

QStringList GetAlertIDCodeItems(int typePos) {
    if (typePos == kAlertIDDTMF) return GetSignalEntryTexts(SignalList::DTMFCode);
    if (typePos == kAlertID5Tone) {
        QStringList items = GetSignalEntryTexts(SignalList::Tone5Code);
        if (items.isEmpty()) items.append(QStringLiteral("0"));
        return items;
    }
    return {};
}

QString AlertIDCodeText(int typePos, int idCode) {
    // Memory codes are counted from 0 in the record and from 1 in the list: IDCode 4 shows as
    // "M5", and AlertIDCodeOf turns "M5" back into 4.
    if (typePos == kAlertIDDTMF) return QStringLiteral("M%1").arg(idCode + 1);
    if (typePos == kAlertID5Tone) return QString::number(idCode);
    return QString();
}

uint8_t AlertIDCodeOf(int typePos, const QString& item) {
    // Without this return an empty DTMF item would give 0 - 1, stored in a byte as 255.
    if (item.isEmpty()) return 0;
    if (typePos == kAlertIDDTMF) return static_cast<uint8_t>(GetLongByText(item.mid(1), 0) - 1);
    if (typePos == kAlertID5Tone) return static_cast<uint8_t>(GetLongByText(item, 0));
    return 0;
}

AlertData AlertShownCorrected(const AlertData& alert, const QStringList& chItems) {
    const auto position = [](int value, int count) {
        return static_cast<uint8_t>(PositionOrFirst(value, count));
    };
    AlertData a = alert;
    a.AlertMode = position(a.AlertMode, 4);
    a.IDCodeType = position(a.IDCodeType, 3);
    // The type used here is the corrected one, so the code is checked against the list the window
    // will show.
    const QString idText = AlertIDCodeText(a.IDCodeType, a.IDCode);
    const QStringList idItems = GetAlertIDCodeItems(a.IDCodeType);
    a.IDCode = AlertIDCodeOf(a.IDCodeType, ItemOrFirst(idText, idItems));
    // Position 0 stands for time 1. A stored 0 gives position -1, falls back to 0 and becomes 1,
    // while 255 gives 254 and stays 255.
    a.AlertTime = static_cast<uint8_t>(position(a.AlertTime - 1, 255) + 1);
    a.TxTime = static_cast<uint8_t>(position(a.TxTime - 1, 255) + 1);
    a.RxTime = static_cast<uint8_t>(position(a.RxTime - 1, 255) + 1);
    a.CHSelect = position(a.CHSelect, 2);
    // AlertCH counts from 0 and the lookup from 1: AlertCH 0 asks for channel 1, whose name "0"
    // reads back as 0.
    a.AlertCH = NumberOf(ItemOrFirst(GetCHNameByNum(static_cast<int16_t>(a.AlertCH + 1)), chItems));
    if (a.LoneWorkAuto > 1) a.LoneWorkAuto = 0;
    a.PreAlertTime = NumberOf(ItemOrFirst(QString::number(a.PreAlertTime), GetAlertPreAlertItems()));
    a.LoneWorkTime = NumberOf(ItemOrFirst(QString::number(a.LoneWorkTime), GetAlertLoneWorkItems()));
    return a;
}
