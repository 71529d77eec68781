// The communication-book sheet.

#include <array>
#include <cstddef>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "report/ModPrint.h"
#include "report/PrintSheets.h"
#include "report/ReportFrame.h"

namespace {
// The 128 book entries fill three groups of 50 lines: 0 to 49, 50 to 99 and 100 to 127.
constexpr int kLines = 50;
// Number, call ID and name of the left, middle and right group (x in % of the width).
constexpr std::array<std::array<double, 3>, 3> kGroups{{{10, 18, 28}, {38, 46, 56}, {66, 74, 84}}};
}  // namespace

void Prt_CommBook(ReportPrinter& prn) {
    // The heading takes three lines with its two empty ones and the captions one, so 54 body lines
    // are announced.
    prn.FitLines(3 + 1 + kLines);
    prn.PrintTitle();
    prn.Heading(LangMsg(PrtItemCommBook));

    const QString number = GetLangText(3007);
    prn.BeginRow();
    for (const auto& g : kGroups) {
        prn.Cell(g[0], number);
        prn.Cell(g[1], QStringLiteral("Call ID"));
        prn.Cell(g[2], QStringLiteral("Name"));
    }

    for (int i = 0; i < kLines; ++i) {
        prn.BeginRow();
        for (std::size_t group = 0; group < kGroups.size(); ++group) {
            const int position = i + kLines * static_cast<int>(group);
            if (position >= kBookSize) break;
            const BookData entry = CurData.CommBook[static_cast<std::size_t>(position)];
            prn.Cell(kGroups[group][0], QString::number(position));
            prn.Cell(kGroups[group][1], CutStrByNull(entry.CallID));
            prn.Cell(kGroups[group][2], RecordText(entry.Name));
        }
    }
    prn.EndPage();
}
