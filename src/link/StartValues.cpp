/*
 * Resets the data model first and then the link's globals; BlockRetryCount is emptied, while
 * RetryCount is zeroed in place.
 */
#include "link/StartValues.h"

#include "datamodel/StartValues.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "link/ModSkip.h"

void SetStartValues() {
    SetDataModelStartValues();

    CommMode = 0;
    CommStep = 0;
    CommStartAddr = 0;
    CommEndAddr = 0;
    CommCurAddr = 0;
    RetryCount.fill(0);
    BlockRetryCount.clear();
    IsFactoryWrite = false;
    TestDataWritten = false;
    LastPercent = 0;
    PassWordEntered = false;
    ShowIdentityViewer = nullptr;
    PortSearchReceive = nullptr;
    PortSearchTimeOut = nullptr;

    RadioImage.fill(0);
    CommDataOK = true;

    // The entries are overwritten as well as the count, so none from an earlier run stays behind.
    SkipArea.fill(SkipAreaEntry{});
    SkipAreaCount = 0;
    ProgressCount = 0;
    ProgressTotal = 0;
}
