#pragma once

// A small host for the radio link (link/LinkHost.h) in place of the main window: a window of its
// own (never shown), a serial control and a reply timer wired to the link as the main window wires
// its own, and a record of what the link asked of it. It fills CommHost while it lives.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/MSComm.h"

class TestLinkHost {
public:
    TestLinkHost();
    ~TestLinkHost();
    TestLinkHost(const TestLinkHost&) = delete;
    TestLinkHost& operator=(const TestLinkHost&) = delete;

    // True while the link has the host's commands off.
    bool Busy() const { return !busyCalls.empty() && busyCalls.back(); }

    QWidget window;
    MSComm* port;
    QTimer* replyTimer;
    std::vector<bool> busyCalls;  // every SetLinkBusy, in order
    int reShownAfterRead = 0;     // ReShowAfterRead calls
    // Called at each time-out of the reply timer before the link handles it.
    std::function<void()> beforeTimeOut;
};
