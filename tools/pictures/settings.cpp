// The windows of the function options, scan, alarm and communication book.

#include "WindowPictures.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "settings/FrmAlert.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"
#include "settings/FrmScan.h"

namespace {

// A few entries in the book, one of them being edited.
QWidget* BookWithEntries() {
    // The book is filled before the dialog is made, so its constructor already finds both entries
    // in CurData.
    CurData.CommBook[0].CallID = TextWithNul<5>("12345");
    CurData.CommBook[0].Name = PictureName<6>("BASE", "\xBB\xF9\xD5\xBE");
    CurData.CommBook[1].CallID = TextWithNul<5>("201");
    CurData.CommBook[1].Name = PictureName<6>("CAR 7", "\xB3\xB5\xC6\xDF");
    return new FrmCommuBook;
}

// The entries write to the globals CurData and ModelCode. StartIn runs before each make, so an
// entry sets only what its picture needs beyond the start values.
const bool registered = RegisterWindowPictures({
    {"FrmOption-OrviUSA",
     [] {
         CurData.SetData.Option.PowerOnText = PictureName<12>("WELCOME", "\xBF\xAA\xBB\xFA\xBB\xB6\xD3\xAD");
         return new FrmOption;
     },
     {}},
    {"FrmOption-OrviUSC",
     [] {
         // Set ahead of the constructor, which can only see the model code in force when it runs.
         ModelCode = QStringLiteral("OrviUSC");
         return new FrmOption;
     },
     {}},
    {"FrmOption-OrviUSD",
     [] {
         ModelCode = QStringLiteral("OrviUSD");
         CurData.SetData.Option.DisplayMode = 1;
         return new FrmOption;
     },
     {}},
    {"FrmScan",
     [] {
         CurData.SetData.Scan.ScanMode = 1;
         CurData.SetData.Scan.PriorityMode = 3;
         return new FrmScan;
     },
     {}},
    {"FrmAlert", [] { return new FrmAlert; }, {}},
    {"FrmCommuBook", BookWithEntries,
     [](QWidget* w) {
         // Runs after the window is shown and its events are handled; main handles events again
         // before the grab, so the effect of choosing this cell is in the picture.
         auto* book = static_cast<FrmCommuBook*>(w);
         book->MSFlexGrid1->SetRow(2);
         book->MSFlexGrid1->SetCol(2);
     }},
});

}  // namespace
