// The windows of the printed report.

#include "WindowPictures.h"
#include "report/FrmPrintList.h"
#include "report/ModPrint.h"

namespace {
const bool registered = RegisterWindowPictures({
    {"FrmPrintList",
     [] {
         InitPrintLangText();
         return new FrmPrintList;
     },
     {}},
});
}  // namespace
