#pragma once

// Every program-wide variable back to its start value, in one place, so that a new global is
// reset everywhere at once: the start-up (Main) runs it first, and every test fixture before its
// case.

// The data model's start values (SetDataModelStartValues, datamodel/StartValues.h), then the
// link's: no transfer (CommMode and CommStep 0, every counter and flag cleared), a zero radio image
// with CommDataOK on, an empty skip list and progress count, no password entered, and the seams
// ShowIdentityViewer, PortSearchReceive and PortSearchTimeOut empty. The host a window fills
// (CommHost) is left as it is.
void SetStartValues();
