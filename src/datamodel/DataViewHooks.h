#pragma once

// Redraws the data model asks of the window that shows it. The main window fills the hook when it
// is built and empties it when it goes; without a window the hook is empty and nothing is redrawn.

#include <functional>

// The caption and every row of the channel list (the main window's ReShowListByData).
inline std::function<void()> ReShowChannelList;
