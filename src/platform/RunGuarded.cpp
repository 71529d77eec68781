/*
 * Turns any exception from a callable into a message box and a false result.
 */
#include "platform/RunGuarded.h"

#include "platform/MsgBox.h"

bool RunGuarded(const QString& name, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        MsgBox(name + QStringLiteral("Error"), vbOKOnly);
        return false;
    }
}
