#pragma once

// The position a drop-down list shows for a stored index. A stored index that has no item shows a
// fallback item; that value is given back untouched when the dialog stores, unless the user has
// picked an item of the list in the meantime (the dialog then drops `kept`).

#include <optional>

struct ListPick {
    int index = 0;            // the list position shown
    std::optional<int> kept;  // the stored value, when no item stands for it

    bool operator==(const ListPick&) const = default;
};

// The pick for a stored value whose item is value - offset in a list of count items; fallback is
// shown for a value without an item.
inline ListPick PickForValue(int value, int offset, int count, int fallback) {
    const int i = value - offset;
    if (i >= 0 && i < count) return ListPick{i, std::nullopt};
    return ListPick{fallback, value};
}

// The value to store: the kept value, or the shown position plus offset.
inline int ValueOfPick(const ListPick& pick, int offset) {
    return pick.kept ? *pick.kept : pick.index + offset;
}
