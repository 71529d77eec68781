#pragma once

#include <chrono>

// How long a test waits for the program's own timers, windows, threads or the simulated radio before it
// takes them for hung. The one limit of the whole suite: a wait only guards against a hang, and the
// verdict comes from what happened, however slowly the machine ran it (a busy machine may leave the
// process without a CPU for seconds at a time). It stays under the time CTest gives a whole case.
inline constexpr std::chrono::milliseconds kHangLimit = std::chrono::minutes(4);
inline constexpr int kHangLimitMs = static_cast<int>(kHangLimit.count());
