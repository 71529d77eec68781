#pragma once

// The error guard of a procedure that catches its own errors: the body runs; should it throw, the
// message "<name>Error" is shown (OK only) and the program goes on. Every command that guards
// itself uses this one guard, so no error disappears without a word.

#include <QString>
#include <functional>

// True when the body ran to its end.
bool RunGuarded(const QString& name, const std::function<void()>& body);
