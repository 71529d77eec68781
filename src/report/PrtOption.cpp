// The function-options and emergency-alarm sheets: each prints its dialog's captions beside what
// the dialog shows for the master record, read off the dialog loaded without being shown.

#include <QLabel>
#include <array>

#include "report/HiddenForm.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"
#include "settings/FrmAlert.h"
#include "settings/FrmOption.h"

namespace {
// The option lists on the sheet after the display mode, in order.
constexpr std::array<int, 17> kOptionLists{1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23};
constexpr int kDisplayMode = 0;
constexpr int kDisplaySide = 18;  // the side shown in the single display mode
// The alarm lists on the sheet, in order.
constexpr std::array<int, 9> kAlertLists{0, 1, 2, 3, 4, 5, 6, 8, 9};
}  // namespace

void Prt_Option(ReportPrinter& prn) {
    ReadHiddenForm<FrmOption>([&](FrmOption& form) {
        prn.FitLines(3 + 2 + static_cast<int>(kOptionLists.size()) + 3);
        prn.PrintTitle();
        prn.Heading(form.windowTitle());

        // The power-on text as its twelve boxes show it, an empty box as a blank.
        QString powerOn;
        for (const VbTextBox* box : form.Text1)
            powerOn += box->text().isEmpty() ? QStringLiteral(" ") : box->text();
        prn.Row({{10, form.Label2->text()}, {35, powerOn}});

        QString display = form.Combo1[kDisplayMode]->Text();
        if (form.Combo1[kDisplayMode]->ListIndex() == 1) display += form.Combo1[kDisplaySide]->Text();
        prn.Row({{10, form.Label1[kDisplayMode]->text()}, {50, display}});
        for (const int i : kOptionLists)
            prn.Row({{10, form.Label1[i]->text()}, {50, form.Combo1[i]->Text()}});
        for (int i = 1; i <= 3; ++i)
            prn.Row({{10, form.Check1[i]->text()}, {55, PrtOnOffText(form.Check1[i]->Value())}});
        prn.EndPage();
    });
}

void Prt_Alert(ReportPrinter& prn) {
    ReadHiddenForm<FrmAlert>([&](FrmAlert& form) {
        prn.FitLines(3 + static_cast<int>(kAlertLists.size()) + 4);
        prn.PrintTitle();
        prn.Heading(form.windowTitle());
        for (const int i : kAlertLists) prn.Row({{10, form.Label1[i]->text()}, {45, form.Combo1[i]->Text()}});
        prn.PrintAt(10, form.Frame1->title());
        prn.Row({{15, form.Check1->text()}, {50, PrtOnOffText(form.Check1->Value())}});
        for (int k = 0; k < 2; ++k) prn.Row({{15, form.Label2[k]->text()}, {50, form.Combo2[k]->Text()}});
        prn.EndPage();
    });
}
