// Pictures of the five-tone windows in English and Chinese, for people to look at. Written only
// when TRAVUNE_SCREENSHOTS names a folder; otherwise the case is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "common/TestSupport.h"
#include "datamodel/ModDataDefine.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "platform/VbDialog.h"

namespace {

// Builds an entry marked as used (EmptyFlag 0). The length is taken from the text so the two
// agree: 67890A12345 gives 11. Nothing is checked or converted, so the code must already be in its
// stored form, with E for a repeated digit.
Tone5Code Code(const char* code, int standard, int period, const char* name) {
    Tone5Code c;
    c.EmptyFlag = 0;
    c.Code = code;
    c.CodeLen = static_cast<uint8_t>(std::string(code).size());
    c.StandardIndex = static_cast<uint8_t>(standard);
    c.TonePeriod = static_cast<uint8_t>(period);
    c.Name = TextWithNul<7>(name);
    return c;
}

// Writes straight into CurData, so it has to run after a reset and before the dialog is built. The
// entries vary in length, standard and period, and the fifth has no name, to show different rows
// in one picture.
void FillExample() {
    Tone5Data& t = CurData.SetData.Tone5;
    t.SelfID = TextWithNul<6>("12345");
    t.StandardIndex = 4;
    t.CodeList[0] = Code("67890", 0, 70, "BASE");
    t.CodeList[1] = Code("67890A12345", 6, 100, "ANI");
    t.CodeList[2] = Code("E1E2345E414231", 9, 40, "MSG");
    t.CodeList[3] = Code("E612345", 14, 33, "PTT");
    t.CodeList[4] = Code("1E1E1", 10, 100, "");
    t.PttIdBegin = Code("E612345", 4, 70, "");
    t.PttIdEnd = Code("67890A12345", 11, 70, "");
    t.InfoCodeList[0].DecodeFunction = 3;
    t.InfoCodeList[0].DecodeResponse = 2;
    t.InfoCodeList[0].Code = "99999";
    t.InfoCodeList[0].CodeLen = 5;
    t.InfoCodeList[0].Name = TextWithNul<7>("KILL");
}

// Creates the folder with its parents if needed. A picture of the same name is replaced, so names
// must differ by window, state and language.
void Save(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("TRAVUNE_SCREENSHOTS");
    QDir().mkpath(dir);
    w->grab().save(dir + "/" + name + ".png");
}

TEST(FiveToneScreens, BothLanguages) {
    // A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("TRAVUNE_SCREENSHOTS")) GTEST_SKIP() << "TRAVUNE_SCREENSHOTS not set";
    TempProgramFolder folder;
    for (int lang : {1, 2}) {
        const QString tag = lang == 1 ? "en" : "zh";
        // The reset comes first so that it cannot undo the language or the example data; both must
        // be in place when the windows are built.
        ResetProgramState();
        UseLanguage(lang);
        FillExample();
        Frm5Tone dialog;
        dialog.show();
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        Save(&dialog, "frm5tone-" + tag);

        // The grid while its code editor is open, and while its standard editor is open.
        dialog.MSHFlexGrid1->setFocus();  // as a click on the grid does first
        // Row 1, column 2 is the code cell, edited in Text3; column 3 further down opens the
        // standard's editor.
        dialog.MSHFlexGrid1->SetRow(1);
        dialog.MSHFlexGrid1->SetCol(2);
        QTest::keyClicks(dialog.Text3, "1122");
        QApplication::processEvents();
        Save(&dialog, "frm5tone-editing-" + tag);
        dialog.MSHFlexGrid1->SetCol(3);
        QApplication::processEvents();
        Save(&dialog, "frm5tone-standard-" + tag);

        for (int target : {0, 1}) {
            // The composer is told its target through this global, so it is set before the window
            // is constructed.
            SpecialCallTarget = static_cast<int16_t>(target);
            FrmSpecial special(&dialog);
            special.show();
            QApplication::processEvents();
            Save(&special, QString("frmspecial-%1-message-%2").arg(target).arg(tag));
            // The composer opens on the message type; item 1 switches it to the ANI layout for the
            // second picture.
            special.Combo1[1]->SetListIndex(1);
            QApplication::processEvents();
            Save(&special, QString("frmspecial-%1-ani-%2").arg(target).arg(tag));
            special.reject();
        }
        Frm5ToneDefTS user(&dialog);
        user.show();
        QApplication::processEvents();
        Save(&user, "frm5tonedefts-" + tag);
        user.reject();
        dialog.reject();
    }
}

}  // namespace
