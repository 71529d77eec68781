// The channel sheets: the channel table as cards, five to a page, in the order of the channel
// numbers. The captions and value texts are the channel dialog's own, read off the dialog loaded
// without being shown.

#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "channels/FrmCHEdit.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ToneTables.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "report/HiddenForm.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"

namespace {
constexpr int kCardsPerPage = 5;
constexpr int kCardLines = 11;  // the heading and ten rows
const QString kMHz = QStringLiteral(" MHz");

// The card's name of a channel: the special channels 204, 205 and 206 are "PA", "PB" and "VFO",
// every other channel its number minus one.
QString CardName(int chNo) {
    switch (chNo) {
        case kChannelSlots - 2:
            return QStringLiteral("PA");
        case kChannelSlots - 1:
            return QStringLiteral("PB");
        case kChannelSlots:
            return QStringLiteral("VFO");
        default:
            return QString::number(chNo - 1);
    }
}

// A decode or encode tone: the CTCSS tone, the DCS code ("D023N", "D023I"), or "Off".
QString ToneText(int type, int ctcss, int dcs, int inverted) {
    if (type == 1) {
        // The custom tone (51) and any index outside the 51 tones print nothing.
        return CTCSSToneText(ctcss);
    }
    // A DCS code outside 0..511 prints nothing.
    if (type == 2) return DCSToneText(dcs, inverted >= 1);
    return GetLangText(1206);
}

QString SignallingText(const FreData& r) {
    switch (r.OptSig) {
        case 1:
            return QStringLiteral("DTMF M%1").arg(r.DTMFNo + 1);
        case 2:
            return QStringLiteral("2tone %1").arg(r.Tone2No);
        case 3:
            return QStringLiteral("5tone %1").arg(r.Tone5No);
        case 4:
            return QStringLiteral("MSK %1").arg(r.MSKNo);
        default:
            return GetLangText(1206);
    }
}

QString Item(const VbComboBox* list, int value) { return list->List(value); }

void PrintCard(ReportPrinter& prn, const FrmCHEdit& form, const FreData& r) {
    prn.PrintAt(5, GetLangText(1751) + QStringLiteral(" ") + CardName(r.CHNo));
    const auto& c = form.Combo1;
    prn.Row({{10, GetLangText(1101)},
             {30, GetFreShowByData(r.FreRx) + kMHz},
             {55, GetLangText(1102)},
             {75, Item(form.Combo2, r.OffsetDir) + QStringLiteral(" ") + GetOffsetShowByData(r.FreOffset) +
                      kMHz}});
    prn.Row({{10, form.Label1[2]->text()},
             {30, RecordText(r.CHName)},
             {55, GetLangText(1104)},
             {75, Item(c[0], r.Step)}});
    prn.Row({{10, GetLangText(1106)},
             {30, Item(c[1], r.WN)},
             {55, GetLangText(1109)},
             {75, Item(c[2], r.Power)}});
    prn.Row({{10, form.Label2[5]->text()},
             {30, ToneText(r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_CDCSS_Inv)},
             {55, form.Label2[10]->text()},
             {75, ToneText(r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_CDCSS_Inv)}});
    prn.Row({{10, form.Label2[4]->text()},
             {30, SignallingText(r)},
             {55, form.Label2[9]->text()},
             {75, Item(c[11], r.SqlMode)}});
    prn.Row({{10, form.Label2[7]->text()},
             {30, Item(c[7], r.DTMFPttID)},
             {55, form.Label2[8]->text()},
             {75, Item(c[8], r.Tone5PttID)}});
    prn.Row({{10, form.Label2[13]->text()},
             {30, Item(c[13], r.BusyLock)},
             {55, form.Label2[6]->text()},
             {75, Item(c[6], r.Scramble)}});
    prn.Row({{10, form.Check1->text()},
             {30, PrtOnOffText(r.TxForbid)},
             {55, form.Check5->text()},
             {75, PrtOnOffText(r.Compander)}});
    prn.Row({{10, form.Check4[0]->text()},
             {30, PrtOnOffText(r.Reverse)},
             {55, form.Check4[1]->text()},
             {75, PrtOnOffText(r.TalkAround)}});
    prn.Row({{10, form.Check6->text()}, {30, PrtOnOffText(r.ScanSkip)}});
}

// The cards of one page (1-based) of the sorted records.
void Prt_UHFChannelPage(ReportPrinter& prn, const FrmCHEdit& form, const std::vector<int>& records,
                        int page) {
    for (int i = 0; i < kCardsPerPage; ++i) {
        const std::size_t k = static_cast<std::size_t>(kCardsPerPage * (page - 1) + i);
        if (k >= records.size()) return;
        const FreData record = UFreData[static_cast<std::size_t>(records[k])];
        PrintCard(prn, form, record);
    }
}
}  // namespace

void Prt_UHFChannel(ReportPrinter& prn) {
    // The records of the table in the order of their numbers; records with the same number (a
    // damaged table) each print once, in table order.
    const int count = std::clamp<int>(CurData.CHCount, 0, kChannelSlots);
    std::vector<int> records(static_cast<std::size_t>(count));
    std::iota(records.begin(), records.end(), 0);
    std::stable_sort(records.begin(), records.end(), [](int a, int b) {
        return UFreData[static_cast<std::size_t>(a)].CHNo < UFreData[static_cast<std::size_t>(b)].CHNo;
    });
    const int pages = (count + kCardsPerPage - 1) / kCardsPerPage;
    const QString heading = GetLangText(3009);

    if (pages == 0) {
        prn.FitLines(2);
        prn.PrintTitle();
        prn.PrintAt(5, heading + QStringLiteral("\r\n"));
        prn.EndPage();
        return;
    }
    ReadHiddenForm<FrmCHEdit>([&](FrmCHEdit& form) {
        for (int page = 1; page <= pages; ++page) {
            const int cards = std::min(kCardsPerPage, count - kCardsPerPage * (page - 1));
            prn.FitLines(3 + cards * kCardLines);
            prn.PrintTitle();
            prn.Heading(heading);
            Prt_UHFChannelPage(prn, form, records, page);
            prn.EndPage();
        }
    });
}
