// The five-tone windows: the dialog with an example list, its grid with the code editor and with
// the standard editor open, the special-call composer for each target with a message and an ANI
// call, and the user-defined tone standard.

#include <QTest>
#include <string>

#include "WindowPictures.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneCallComposer.h"
#include "fivetone/Frm5ToneDefTS.h"

namespace {

Tone5Code Code(const char* code, int standard, int period, const FixedText<7>& name) {
    Tone5Code c;
    c.EmptyFlag = 0;
    c.Code = code;
    c.CodeLen = static_cast<uint8_t>(std::string(code).size());
    c.StandardIndex = static_cast<uint8_t>(standard);
    c.TonePeriod = static_cast<uint8_t>(period);
    c.Name = name;
    return c;
}

Frm5Tone* Example() {
    Tone5Data& t = CurData.SetData.Tone5;
    t.SelfID = TextWithNul<6>("12345");
    t.StandardIndex = 4;
    t.CodeList[0] = Code("67890", 0, 70, PictureName<7>("BASE", "\xBB\xF9\xD5\xBE"));
    t.CodeList[1] = Code("67890A12345", 6, 100, TextWithNul<7>("ANI"));
    t.CodeList[2] = Code("E1E2345E414231", 9, 40, TextWithNul<7>("MSG"));
    t.CodeList[3] = Code("E612345", 14, 33, TextWithNul<7>("PTT"));
    t.CodeList[4] = Code("1E1E1", 10, 100, TextWithNul<7>(""));
    t.PttIdBegin = Code("E612345", 4, 70, TextWithNul<7>(""));
    t.PttIdEnd = Code("67890A12345", 11, 70, TextWithNul<7>(""));
    t.InfoCodeList[0].DecodeFunction = 3;
    t.InfoCodeList[0].DecodeResponse = 2;
    t.InfoCodeList[0].Code = "99999";
    t.InfoCodeList[0].CodeLen = 5;
    t.InfoCodeList[0].Name = PictureName<7>("KILL", "\xC9\xB1\xCB\xC0");
    return new Frm5Tone;
}

// The grid's editor of column col on the second row, as a click on the grid opens it.
std::function<void(QWidget*)> Editing(int col, const char* typed) {
    return [col, typed](QWidget* w) {
        auto* dialog = static_cast<Frm5Tone*>(w);
        dialog->MSHFlexGrid1->setFocus();
        dialog->MSHFlexGrid1->SetRow(1);
        dialog->MSHFlexGrid1->SetCol(col);
        if (*typed) QTest::keyClicks(dialog->Text3, typed);
    };
}

FrmSpecial* Special(int target) {
    SpecialCallTarget = static_cast<int16_t>(target);
    return new FrmSpecial(Example());
}

std::function<void(QWidget*)> AniCall() {
    return [](QWidget* w) { static_cast<FrmSpecial*>(w)->Combo1[1]->SetListIndex(1); };
}

const bool registered = RegisterWindowPictures({
    {"Frm5Tone", [] { return Example(); }, {}},
    {"Frm5Tone-editing", [] { return Example(); }, Editing(2, "1122")},
    {"Frm5Tone-standard", [] { return Example(); }, Editing(3, "")},
    {"FrmSpecial-0-message", [] { return Special(0); }, {}},
    {"FrmSpecial-0-ani", [] { return Special(0); }, AniCall()},
    {"FrmSpecial-1-message", [] { return Special(1); }, {}},
    {"FrmSpecial-1-ani", [] { return Special(1); }, AniCall()},
    {"Frm5ToneDefTS", [] { return new Frm5ToneDefTS(Example()); }, {}},
});

}  // namespace
