#pragma once

// The serial control's failures worded in the program's language: the reason the port gave, as
// the second line of the message that reports it (a transfer's port-failure message, the
// first-run link test's).

#include <QString>

#include "platform/MSComm.h"

// The reason in the program's language (LangIndex; English unless Chinese); empty for none.
QString PortReasonText(const PortFailure& failure);
// The message followed, on a line of its own, by the reason of the port's last failure when it
// has one.
QString WithPortReason(const QString& message, const MSComm& port);
