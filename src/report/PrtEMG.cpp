// The identity sheet: the identity viewer's captions and what it shows, read off the viewer loaded
// without being shown.

#include "link/FrmEMG.h"
#include "report/HiddenForm.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"

void Prt_EMG(ReportPrinter& prn) {
    ReadHiddenForm<FrmEMG>([&](FrmEMG& viewer) {
        prn.FitLines(3 + FrmEMG::kItems);
        prn.PrintTitle();
        prn.Heading(LangMsg(PrtItemEMG));
        // The viewer's items stand in the order of the sheet's lines.
        for (int item = 1; item <= FrmEMG::kItems; ++item) {
            QString caption = viewer.ItemCaption(item);
            if (item == FrmEMG::ItemMaintainText)
                caption += QStringLiteral(" ") + viewer.LabelDescription->text();
            prn.Row({{10, caption}, {35, viewer.ItemText(item)}});
        }
        prn.EndPage();
    });
}
