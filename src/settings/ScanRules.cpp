/*
 * Supplies the texts of the scan lists and decides which stored values they can display. The
 * corrections come in two levels: ScanOpenCorrected settles the tone switch and the revert choice,
 * and ScanShownCorrected starts from its result and brings the list values into range. The counts
 * used there repeat the lengths GetScanListItems produces, and the positions in
 * GetScanRevertOffered index GetScanRevertMasterItems, so each pair has to change together.
 */
#include "settings/ScanRules.h"

#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/Numbers.h"
#include "settings/SettingsLists.h"

namespace {

constexpr int kRevertItems = 8;
constexpr int kLowestWaitTime = 2;

// Both limits are tenths and included: 5 to 50 gives 46 items, "0.5" to "5.0".
QStringList TimeItems(int from, int to) {
    QStringList items;
    for (int i = from; i <= to; ++i) items.append(FormatNumber(i * 0.1, "0.0"));
    return items;
}

// A priority channel as the window shows it: channel ch + 1 when its number is listed, else the
// first listed channel, else channel 1.
uint8_t PriorityChannel(uint8_t ch, const QStringList& items) {
    // The sum is an int, so 255 looks for "256" and does not wrap to "0".
    const QString text = QString::number(ch + 1);
    if (items.contains(text)) return ch;
    if (items.isEmpty()) return 0;
    return static_cast<uint8_t>(GetLongByText(items.front(), 1) - 1);
}

}  // namespace

QStringList GetScanListItems(int list) {
    const QString priority = GetLangText(2403);
    switch (list) {
        case 0:
            return LangTexts({2430, 2431});
        case 1:
            return {GetLangText(2430), priority + "1", priority + "2", priority + "1 + " + priority + "2"};
        case 7:
        case 8:
            return TimeItems(5, 50);
        case 9:
        case 10:
            return TimeItems(1, 50);
        case 11:
            return LangTexts({2436, 2437, 2438, 2439});
        case 12: {
            QStringList items;
            // Makes 254 items, "50" to "6375"; position p stands for WaitTime p + 2.
            for (int i = kLowestWaitTime; i <= 255; ++i) items.append(QString::number(i * 25));
            return items;
        }
        default:
            return {};
    }
}

QStringList GetScanRevertMasterItems() {
    const QString selected = GetLangText(2432);
    const QString talkback = QStringLiteral(" + ") + GetLangText(2433);
    const QString priority = GetLangText(2403);
    return {selected,
            selected + talkback,
            priority + "1",
            priority + "2",
            GetLangText(2434),
            GetLangText(2435),
            priority + "1" + talkback,
            priority + "2" + talkback};
}

// Master items 2 and 6 belong to priority channel 1 and items 3 and 7 to channel 2, so each is
// offered only in the modes that use its channel.
std::vector<int> GetScanRevertOffered(int priorityPos) {
    switch (priorityPos) {
        case 0:
            return {0, 1, 4, 5};
        case 1:
            return {0, 1, 2, 4, 5, 6};
        case 2:
            return {0, 1, 3, 4, 5, 7};
        case 3:
            return {0, 1, 2, 3, 4, 5, 6, 7};
        default:
            return {};
    }
}

int ScanRevertChosen(int revertCH, int priorityPos) {
    const std::vector<int> offered = GetScanRevertOffered(priorityPos);
    if (offered.empty()) return -1;
    // A value outside 0..7 becomes 0 first; then one the mode does not offer gives way to the
    // first offered, as 3 does at priority position 1.
    const int wanted = revertCH >= 0 && revertCH < kRevertItems ? revertCH : 0;
    return std::find(offered.begin(), offered.end(), wanted) != offered.end() ? wanted : offered.front();
}

QStringList GetScanPriorityCHItems() { return ChannelNumberTexts(GetMemoryChannels()); }

ScanData ScanOpenCorrected(const ScanData& scan) {
    ScanData s = scan;
    if (s.ScanEntryTone > 1) s.ScanEntryTone = 0;
    // The priority mode is brought into 0..3 for this lookup alone and stays as stored in s. This
    // also rules out the result -1, which the byte would hold as 255.
    s.RevertCH = static_cast<uint8_t>(ScanRevertChosen(s.RevertCH, PositionOrFirst(s.PriorityMode, 4)));
    return s;
}

ScanData ScanShownCorrected(const ScanData& scan, const QStringList& priorityItems) {
    ScanData s = ScanOpenCorrected(scan);
    const auto position = [](int value, int count) {
        return static_cast<uint8_t>(PositionOrFirst(value, count));
    };
    s.ScanMode = position(s.ScanMode, 2);
    s.PriorityMode = position(s.PriorityMode, 4);
    s.PriorityCH1 = PriorityChannel(s.PriorityCH1, priorityItems);
    s.PriorityCH2 = PriorityChannel(s.PriorityCH2, priorityItems);
    s.LookBackTimeA = position(s.LookBackTimeA, 46);
    s.LookBackTimeB = position(s.LookBackTimeB, 46);
    s.RxResumeTime = position(s.RxResumeTime, 50);
    s.TxResumeTime = position(s.TxResumeTime, 50);
    s.ScanType = position(s.ScanType, 4);
    // Checked as a position, then shifted back: 0 gives -2, which becomes position 0 and WaitTime
    // 2, while 255 gives 253 and stays 255.
    s.WaitTime = static_cast<uint8_t>(position(s.WaitTime - kLowestWaitTime, 254) + kLowestWaitTime);
    return s;
}
