#pragma once

// Tone tables every window and the report share.

#include <QString>
#include <array>

// The 51 CTCSS tone texts "62.5" .. "254.1" in index order (a stored CTCSS index is an index here).
const std::array<QString, 51>& CTCSSToneTexts();
