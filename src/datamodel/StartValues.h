#pragma once

// The data model's part of the program's start values (the whole: SetStartValues,
// link/StartValues.h). A program that stands on the data model alone (the template writer) runs it
// before anything else.

// Every variable of ModGlobeV.h to its start value (English, model "OrviUSA" with band plan 0 and
// its limits, no file, no password, nothing being edited); the masters, saved copies, working
// copies and clipboard cleared; the test data zero; the built-in message and caption tables empty
// until InitMsgText and InitFunLangText fill them. The redraw hook a window fills
// (DataViewHooks.h) is left as it is.
void SetDataModelStartValues();
