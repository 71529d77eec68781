#pragma once

// A fixed-length text inside a record: exactly N bytes, one byte per character. Assigning a
// shorter text pads it with blanks, a longer one is cut, as with the fixed-length strings the
// data files were laid out for. A text may end early in a NUL; readers cut it there.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
struct FixedText {
    std::array<uint8_t, N> bytes;

    FixedText() { bytes.fill(' '); }
    FixedText(std::string_view s) { Set(s); }  // NOLINT: implicit on purpose, like a VB assignment

    void Set(std::string_view s) {
        bytes.fill(' ');
        std::copy_n(s.begin(), std::min(s.size(), N), bytes.begin());
    }
    // The text, then one NUL, then blanks: the way the records keep a text shorter than its
    // field. A text of N or more characters is cut to N and has no NUL.
    void SetWithNul(std::string_view s) {
        Set(s);
        if (s.size() < N) bytes[s.size()] = 0;
    }
    FixedText& operator=(std::string_view s) {
        Set(s);
        return *this;
    }

    // All N bytes, NULs and padding included.
    std::string Str() const { return std::string(bytes.begin(), bytes.end()); }

    static constexpr std::size_t size() { return N; }
    uint8_t& operator[](std::size_t i) { return bytes[i]; }
    const uint8_t& operator[](std::size_t i) const { return bytes[i]; }

    bool operator==(const FixedText&) const = default;
};
