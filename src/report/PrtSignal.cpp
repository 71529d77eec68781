// The DTMF and two-tone sheets: each prints its dialog's captions beside what the dialog shows for
// the master record, read off the dialog loaded without being shown.

#include <QLabel>
#include <array>
#include <vector>

#include "report/HiddenForm.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"

namespace {
// The DTMF setting lists on the sheet, in order (Combo1(4) is the own-ID box Text3).
constexpr std::array<int, 11> kDTMFLines{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kDTMFOwnID = 4;
}  // namespace

void Prt_DTMF(ReportPrinter& prn) {
    ReadHiddenForm<FrmDTMF>([&](FrmDTMF& form) {
        prn.FitLines(3 + static_cast<int>(kDTMFLines.size()) + 1 + kDTMFCodeBoxes);
        prn.PrintTitle();
        prn.Heading(form.windowTitle());
        for (const int i : kDTMFLines) {
            const QString shown = i == kDTMFOwnID ? form.Text3->text() : form.Combo1[i]->Text();
            prn.Row({{10, form.Label3[i]->text()}, {50, shown}});
        }
        prn.Row({{10, form.Check1->text()}, {50, PrtOnOffText(form.Check1->Value())}});
        for (int k = 0; k < kDTMFCodeBoxes; ++k)
            prn.Row({{10, form.Label1[k]->text()}, {35, form.Text2[k]->text()}});
        prn.EndPage();
    });
}

void Prt_2Tone(ReportPrinter& prn) {
    ReadHiddenForm<Frm2Tone>([&](Frm2Tone& form) {
        const FlexGrid& grid = *form.MSHFlexGrid1;
        // The call entries the grid shows: the rows with a first tone.
        std::vector<int> calls;
        for (int r = 1; r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, 1).isEmpty()) calls.push_back(r);

        prn.FitLines(3 + 1 + 1 + 2 + 2 + 1 + 2 + 1 + static_cast<int>(calls.size() + 1) / 2);
        prn.PrintTitle();
        prn.Heading(form.windowTitle());

        prn.PrintAt(5, form.SSTab1->TabCaption(1));
        prn.Row({{10, form.Label2[0]->text()},
                 {35, form.Combo2[0]->Text()},
                 {55, form.Label2[1]->text()},
                 {75, form.Combo2[1]->Text()}});
        for (int k = 0; k <= 2; k += 2) {
            prn.Row({{10, form.Label3[k]->text()},
                     {35, form.Text2[k]->text()},
                     {55, form.Label3[k + 1]->text()},
                     {75, form.Text2[k + 1]->text()}});
        }
        prn.Print(QStringLiteral("\r\n"));

        prn.PrintAt(5, form.SSTab1->TabCaption(0));
        for (int i = 0; i <= 2; i += 2) {
            prn.Row({{10, form.Label1[i]->text()},
                     {35, form.Combo1[i]->Text()},
                     {55, form.Label1[i + 1]->text()},
                     {75, form.Combo1[i + 1]->Text()}});
        }
        prn.Row({{10, form.Label1[4]->text()},
                 {35, form.Combo1[4]->Text()},
                 {55, form.Check1->text()},
                 {75, PrtOnOffText(form.Check1->Value())}});

        // The call list, two entries to a line.
        for (std::size_t slot = 0; slot < calls.size(); ++slot) {
            const int r = calls[slot];
            const double x = slot % 2 == 0 ? 0 : 45;
            if (slot % 2 == 0) prn.BeginRow();
            prn.Cell(10 + x, QString::number(r - 1));
            prn.Cell(13 + x, grid.TextMatrix(r, 1));
            prn.Cell(20 + x, grid.TextMatrix(r, 2));
            prn.Cell(27 + x, grid.TextMatrix(r, 3));
        }
        prn.EndPage();
    });
}
