// The function-options and emergency-alarm sheets on the recording printer: the dialogs' captions
// beside what they show for the master records, the display mode with its side, the power-on text,
// and the items the models differ in.

#include "ReportFixture.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "report/PrintSheets.h"
#include "settings/FrmAlert.h"
#include "settings/FrmOption.h"

namespace {

using SettingsSheets = FilledSheetTest;

// The expected rows come from the record FilledSheetTest fills in SetUp, and the loop changes just
// the model's code and name. A row that began to depend on the model would therefore fail for that
// model, which SCOPED_TRACE names.
TEST_F(SettingsSheets, TheOptionSheetPrintsItsTwentyTwoRowsOnEveryModel) {
    const std::vector<QStringList> expected{
        {"Power-on Text", "HELLO RADIO!"},
        {"Display Mode", "SingleLower"},
        {"Side 1 Display", "Frequency"},
        {"Side 2 Display", "Frequency"},
        {"Radio Display", "Channel"},
        {"Side 2 Channel", "0"},
        {"Side 2 Bank", "1"},
        {"Scan Time", "SCP2s"},
        {"Function Key Time", "Always"},
        {"Backlight", "Auto"},
        {"Backlight Colour", "Blue"},
        {"SQL Key Function", "Squelch Off"},
        {"Time-out Timer", "27min"},
        {"Auto Power Off", "Off"},
        {"Busy Lockout", "Off"},
        {"Power Save", "Off"},
        {"Tone Burst", "Off"},
        {"VOX Level", "10"},
        {"VOX Delay[s]", "1.6"},
        {"Internal Function Operation", "OFF"},
        {"Initialisation Key", "ON"},
        {"Tail Elimination", "OFF"},
    };
    // The models differ in the receiver, AM, sub-unit and PF1 items of the dialog, none of which
    // is on the sheet.
    for (const char* model : {"OrviUSA", "OrviUSB", "OrviUSC", "OrviUSD"}) {
        SCOPED_TRACE(model);
        ModelCode = model;
        ModelShowName = GetModelShowName(ModelCode);
        // BodyOf groups the recorded texts by page and height, so texts left from the model before
        // would fall into the same lines and double their cells.
        paper.texts.clear();
        Prt_Option(prn);
        printer.EndDoc();
        EXPECT_EQ(paper.pages, 1);
        EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{"Function Options"});
        EXPECT_EQ(RowsBelowHeading(), expected);
    }
    const std::vector<PrintedLine> body = BodyOf(1);
    EXPECT_DOUBLE_EQ(body[1].cells[1].x, X(35));
    EXPECT_DOUBLE_EQ(body[2].cells[1].x, X(50));
    EXPECT_DOUBLE_EQ(body.back().cells[1].x, X(55));
    // The count goes over the application's existing widgets, hidden ones included, so 0 means
    // that no option dialog outlives the sheet that needed it.
    EXPECT_EQ(LiveWidgets<FrmOption>(), 0);
}

// The side stays as the filled record has it in all three cases. Mode 1 joins it to the mode
// without a blank, giving "SingleLower", while modes 0 and 2 print the mode's name alone.
TEST_F(SettingsSheets, TheDisplayModeShowsItsSideOnlyInTheSingleMode) {
    const struct {
        int16_t mode;
        const char* shown;
    } cases[] = {{0, "Dual"}, {1, "SingleLower"}, {2, "Dual + Sub"}};
    for (const auto& c : cases) {
        CurData.SetData.Option.DisplayMode = c.mode;
        paper.texts.clear();
        Prt_Option(prn);
        printer.EndDoc();
        EXPECT_EQ(RowsBelowHeading().at(1), (QStringList{"Display Mode", c.shown})) << c.mode;
    }
}

// The row holds one character for each of twelve boxes: "AB" prints with ten blanks after it, and
// an empty text prints as twelve blanks. The value cell is thus still there when no text is set,
// and the row keeps its two cells.
TEST_F(SettingsSheets, ThePowerOnTextFillsItsTwelveBoxesWithBlanks) {
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {{"HELLO RADIO!", "HELLO RADIO!"}, {"AB", "AB          "}, {"", "            "}};
    for (const auto& c : cases) {
        SetFixedTextWithNull(CurData.SetData.Option.PowerOnText, c.stored);
        paper.texts.clear();
        Prt_Option(prn);
        printer.EndDoc();
        EXPECT_EQ(RowsBelowHeading().at(0), (QStringList{"Power-on Text", c.printed})) << c.stored;
    }
}

TEST_F(SettingsSheets, TheAlarmSheetPrintsItsListsAndTheLoneWorkingBlock) {
    for (const int language : {1, 2}) {
        UseLanguage(language);
        paper.texts.clear();
        Prt_Alert(prn);
        printer.EndDoc();
        EXPECT_EQ(BodyOf(1).at(0).Texts(), QStringList{language == 1 ? "Emergency Alarm" : "紧急报警"});
    }
    // The loop ends in Chinese, and the captions expected below are English.
    UseLanguage(1);
    paper.texts.clear();
    Prt_Alert(prn);
    const std::vector<QStringList> expected{
        {"Alarm Mode", "Call + Alarm"},
        {"ID Code Type", "5Tone"},
        {"ID Code", "99"},
        {"Alarm Time[s]", "9"},
        {"TX Time[s]", "8"},
        {"RX Time[s]", "7"},
        {"Channel Select", "Current Channel"},
        {"Emergency Channel", "0"},
        {"Cycle", "3"},
        {"Lone Working"},
        {"Automatic Detection", "ON"},
        {"Pre-alert Time[s]", "254"},
        {"Lone Working Time[s]", "255"},
    };
    EXPECT_EQ(RowsBelowHeading(), expected);
    const std::vector<PrintedLine> body = BodyOf(1);
    EXPECT_DOUBLE_EQ(body[1].cells[1].x, X(45));
    EXPECT_DOUBLE_EQ(body[10].cells[0].x, X(10));
    EXPECT_DOUBLE_EQ(body[11].cells[0].x, X(15));
    EXPECT_DOUBLE_EQ(body[11].cells[1].x, X(50));
    EXPECT_EQ(LiveWidgets<FrmAlert>(), 0);
}

}  // namespace
