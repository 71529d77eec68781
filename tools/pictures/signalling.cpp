// The signalling windows: the DTMF dialog with codes filled in and its special-call composer, the
// two-tone dialog on each of its tabs and with the call list's editor open, the MSK dialog on both
// tabs.

#include <QTest>

#include "WindowPictures.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "signalling/DTMFRules.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFCallComposer.h"
#include "signalling/FrmMSK.h"

namespace {

FrmDTMF* DTMF() {
    auto* dialog = new FrmDTMF;
    dialog->Load();
    dialog->Text2[0]->setText("123*456");
    dialog->Text2[kDTMFPttIdBegin]->setText("*123#ABCD0123456789*#*#");
    return dialog;
}

// A call entry and a decode entry in use.
Frm2Tone* TwoTone() {
    CurData.SetData.Tone2.CodeList[1] =
        Tone2Code{0, 1015, 1410, 4000, 2880, PictureName<7>("BASE", "\xBB\xF9\xD5\xBE")};
    CurData.SetData.Tone2.DecodeList[0] =
        Tone2Decode{1, 321.7, 928.1, 1, PictureName<6>("DEC1", "\xBD\xE2\xC2\xEB\xD2\xBB")};
    return new Frm2Tone;
}

std::function<void(QWidget*)> TwoToneTab(int tab) {
    return [tab](QWidget* w) { static_cast<Frm2Tone*>(w)->SSTab1->SetTab(tab); };
}

FrmMSK* MSK() {
    ModelCode = "OrviUSD";
    MSKEntry& e = CurData.MSKData.EntryList[0];
    e.Valid = 1;
    e.CallType = 1;
    e.IndividualID = "0012";
    e.InfoCode = PictureName<18>("HELLO 123456", "\xC4\xE3\xBA\xC3 123456");
    e.Name = PictureName<8>("BASE", "\xBB\xF9\xD5\xBE");
    return new FrmMSK;
}

const bool registered = RegisterWindowPictures({
    {"FrmDTMF", [] { return DTMF(); }, {}},
    {"FrmDTMFSpecial", [] { return new FrmDTMFSpecial(DTMF()); }, {}},
    {"Frm2Tone-tab2", [] { return TwoTone(); }, {}},
    {"Frm2Tone-tab2-decode10", [] { return TwoTone(); },
     [](QWidget* w) { static_cast<Frm2Tone*>(w)->SSTab2->SetTab(9); }},
    {"Frm2Tone-tab0", [] { return TwoTone(); }, TwoToneTab(0)},
    // The editor open over the first tone of an empty row, after a click on its second tone.
    {"Frm2Tone-tab0-editing", [] { return TwoTone(); },
     [](QWidget* w) {
         auto* dialog = static_cast<Frm2Tone*>(w);
         dialog->SSTab1->SetTab(0);
         FlexGrid* g = dialog->MSHFlexGrid1;
         QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                           g->viewport()->mapFrom(g, g->CellRectPixels(3, 2).center()));
         QTest::keyClicks(dialog->Text1, "400");
     }},
    // The user cannot bring this tab to the front; code can.
    {"Frm2Tone-tab1", [] { return TwoTone(); }, TwoToneTab(1)},
    {"FrmMSK-tab0", [] { return MSK(); }, {}},
    {"FrmMSK-tab1", [] { return MSK(); }, [](QWidget* w) { static_cast<FrmMSK*>(w)->SSTab1->SetTab(1); }},
});

}  // namespace
