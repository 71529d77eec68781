/*
 * Connects a serial control and a reply timer to the link's own handlers and fills the global
 * CommHost with them, so received bytes and time-outs run the link's code without the main window.
 */
#include "common/TestLinkHost.h"

#include "link/LinkHost.h"
#include "link/ModComm.h"

TestLinkHost::TestLinkHost() : port(new MSComm(&window)), replyTimer(new QTimer(&window)) {
    window.setObjectName(QStringLiteral("TestLinkHost"));
    // As the main window's WaitTimer.
    replyTimer->setInterval(CommReplyTime);
    QObject::connect(port, &MSComm::OnComm, &window, [this] {
        if (port->CommEvent() == MSComm::comEvReceive) CommReceive(port->Input());
    });
    QObject::connect(replyTimer, &QTimer::timeout, &window, [this] {
        if (beforeTimeOut) beforeTimeOut();
        CommTimeOut();
    });
    CommHost.window = &window;
    CommHost.port = port;
    CommHost.replyTimer = replyTimer;
    CommHost.SetLinkBusy = [this](bool busy) { busyCalls.push_back(busy); };
    CommHost.ReShowAfterRead = [this] { ++reShownAfterRead; };
}

TestLinkHost::~TestLinkHost() {
    // CommHost is cleared only while it still points to this window, so the entries of another
    // host stay.
    if (CommHost.window == &window) CommHost = LinkHost{};
}
