#pragma once

// What the radio link uses of the window that runs it. The main window fills CommHost when it is
// built and empties it when it goes; tests fill it with a small host of their own. With an empty
// host no transfer can open (InitComm gives false).
//
// The host wires its own events to the link: the serial control's receive event hands the bytes
// waiting to CommReceive, the reply timer's time-out calls CommTimeOut (link/ModComm.h).

#include <functional>

class MSComm;
class QTimer;
class QWidget;

struct LinkHost {
    // The window the link's dialogs open over; closing it ends a running transfer.
    QWidget* window = nullptr;
    // The serial control, opened on comPort for each transfer and closed when it ends.
    MSComm* port = nullptr;
    // The reply timer: started with every frame sent (CommReplyTime), stopped by every reply and
    // time-out handled.
    QTimer* replyTimer = nullptr;
    // The host's link commands go off (true) when a transfer opens and on again (false) when it ends.
    std::function<void(bool busy)> SetLinkBusy;
    // A read has taken the radio's model, band plan and data into the data model: show them.
    std::function<void()> ReShowAfterRead;
};

inline LinkHost CommHost;
