// The five-tone sheet: the five-tone dialog's settings as it shows them, the eight decode entries,
// the PTT-ID codes and every encode entry that holds a code, over as many pages as the list needs.
// Words come from the dialog loaded without being shown; the decode entries and the encode list
// from a copy of the master record, turned into names by the dialog's lists.

#include <QLabel>
#include <cstddef>
#include <vector>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModPubFun.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Tone5Form.h"
#include "report/HiddenForm.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"

namespace {
constexpr int kMaxCodeLength = 40;
constexpr double kPageEnd = 95;  // % of the height: no further entry starts below it

// The encode-list header: the grid's header texts of columns 0, 2, 3, 4 and 5.
void PrintListHeader(ReportPrinter& prn, const FlexGrid& grid) {
    prn.Row({{10, grid.TextMatrix(0, 0)},
             {15, grid.TextMatrix(0, 2)},
             {55, grid.TextMatrix(0, 3)},
             {70, grid.TextMatrix(0, 4)},
             {92, grid.TextMatrix(0, 5)}});
}

// A stored text without what follows a NUL.
template <std::size_t N>
QString Stored(const FixedText<N>& t) {
    return CutStrAtNull(FixedToText(t));
}
}  // namespace

void Prt_5Tone(ReportPrinter& prn) {
    ReadHiddenForm<Frm5Tone>([&](Frm5Tone& form) {
        const Tone5Data record = CurData.SetData.Tone5;
        const FlexGrid& grid = *form.MSHFlexGrid1;
        // Every decode entry's response is named from the whole list (the dialog shortens its own
        // list for the entry on screen).
        const QStringList responses = DecodeResponseItems();

        prn.PrintTitle();
        prn.Heading(form.windowTitle());
        prn.Row({{10, form.Label1[0]->text()},
                 {35, form.Text2->text()},
                 {55, form.Label1[kListStandard]->text()},
                 {75, form.Combo1[kListStandard]->Text()}});
        for (int i = kListDecodeResponse; i <= kListFirstDigitDelay; i += 2) {
            prn.Row({{10, form.Label1[i]->text()},
                     {35, form.Combo1[i]->Text()},
                     {55, form.Label1[i + 1]->text()},
                     {75, form.Combo1[i + 1]->Text()}});
        }
        // The box's three states: a grey box (a stored value other than 0 and 1) prints nothing.
        prn.Row({{10, form.Check1->text()}, {35, PrtOnOffText(record.SideTone)}});

        prn.Row({{10, form.Label3->text()},
                 {25, form.Label4[0]->text()},
                 {40, form.Label4[1]->text()},
                 {60, form.Label4[2]->text()},
                 {80, form.Label4[3]->text()}});
        for (std::size_t i = 0; i < record.InfoCodeList.size(); ++i) {
            const Tone5InfoCode& entry = record.InfoCodeList[i];
            prn.Row({{10, QString::number(i + 1)},
                     {25, form.Combo7[0]->List(entry.DecodeFunction)},
                     {40, responses.value(entry.DecodeResponse)},
                     {60, entry.CodeLen != 0 ? Stored(entry.Code).left(entry.CodeLen) : QString()},
                     {80, RecordText(entry.Name)}});
        }

        prn.Row({{35, grid.TextMatrix(0, 2)}, {65, grid.TextMatrix(0, 3)}, {80, grid.TextMatrix(0, 4)}});
        for (std::size_t k = 0; k < 2; ++k) {
            prn.BeginRow();
            prn.Cell(10, form.Frame1[k]->title());
            prn.FittedCell(35, 65, form.Text4[k]->text());
            prn.Cell(65, form.Combo4[k]->Text());
            prn.Cell(80, form.Combo5[k]->Text());
        }

        // The entries that hold a code, in their order.
        std::vector<int> entries;
        for (int n = 1; n <= kEncodeEntries; ++n) {
            const int length = record.CodeList[static_cast<std::size_t>(n - 1)].CodeLen;
            if (length >= 1 && length <= kMaxCodeLength) entries.push_back(n);
        }

        prn.Print(QStringLiteral("\r\n"));
        PrintListHeader(prn, grid);
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const int n = entries[j];
            const Tone5Code& entry = record.CodeList[static_cast<std::size_t>(n - 1)];
            const int period =
                entry.TonePeriod >= 30 && entry.TonePeriod <= 100 ? entry.TonePeriod : kTonePeriodDefault;
            prn.BeginRow();
            prn.Cell(10, QString::number(n - 1));
            prn.FittedCell(15, 55, Stored(entry.Code).trimmed());  // up to 40 digits
            prn.Cell(55, form.Combo2->List(entry.StandardIndex));
            prn.Cell(70, QString::number(period));
            prn.Cell(92, RecordText(entry.Name));
            // The next entry on a new page when this one reached the page end (or the next line
            // would reach into the footer).
            const VbPrinter& p = prn.Printer();
            const bool pageFull = p.CurrentY() >= p.ScaleHeight() - prn.Y(5) || prn.NextLineHitsFooter();
            if (pageFull && j + 1 < entries.size()) {
                prn.EndPage();
                prn.PrintTitle();
                prn.Heading(LangMsg(PrtItem5Tone));
                prn.Print(QStringLiteral("\r\n"));
                PrintListHeader(prn, grid);
            }
        }
        prn.EndPage();
    });
}
