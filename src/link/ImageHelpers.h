#pragma once

// Helpers shared by the radio-image converters (internal to src/link).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "datamodel/ModPubFun.h"
#include "link/ModImage.h"
#include "platform/FixedText.h"
#include "platform/MsgBox.h"

namespace image {

// Thrown inside a write converter when a value cannot be converted; the converter catches it,
// shows its own name followed by "Error" and clears CommDataOK.
struct ConvertError {};

[[noreturn]] inline void Fail() { throw ConvertError{}; }

// Runs the body of a write converter; on a conversion failure shows "<name>Error" and clears
// CommDataOK. Returns true when the body ran through.
template <class Body>
bool RunWriteConverter(const char* name, Body&& body);

// A value that must fit a byte.
inline uint8_t ToByte(int value) {
    if (value < 0 || value > 255) Fail();
    return static_cast<uint8_t>(value);
}

// The value of one hexadecimal digit (either case), or -1.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two characters read as a two-digit hexadecimal number; anything else fails the conversion.
inline uint8_t HexPairByte(char high, char low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    if (h < 0 || l < 0) Fail();
    return static_cast<uint8_t>(h * 16 + l);
}

// Two upper-case hexadecimal digits of a byte (GetHexText as bytes).
inline std::string HexText(uint8_t b) { return GetHexText(b).toStdString(); }

// Image bytes. Every address a converter uses is a constant of the memory map or derived from
// a bounded index, so it always lies inside the image; the check guards against a slip.
inline uint8_t& Byte(int addr) {
    if (addr < 0 || addr >= kRadioImageSize) Fail();
    return RadioImage[static_cast<std::size_t>(addr)];
}
inline uint8_t ReadByte(int addr) {
    return (addr >= 0 && addr < kRadioImageSize) ? RadioImage[static_cast<std::size_t>(addr)] : 0;
}

// Occupancy bitmaps: true when entry k's bit is set (entry empty).
inline bool IsBitSet(int base, int k) { return (ReadByte(base + k / 8) >> (k % 8)) & 1; }
// Clears entry k's bit (marks it used).
inline void ClearBit(int base, int k) { Byte(base + k / 8) &= static_cast<uint8_t>(~(1u << (k % 8))); }

// A fixed-length text cleaned of its padding and end (CutStrByNull on its bytes).
template <std::size_t N>
std::string Clean(const FixedText<N>& t) {
    return CutStrByNull(std::string_view(reinterpret_cast<const char*>(t.bytes.data()), N));
}

// The bytes from addr taken as characters up to (not including) the first byte for which stop
// is true, at most max bytes. ended tells whether a stop byte ended the text before max.
template <class Stop>
std::string TakeText(int addr, int max, Stop stop, bool* ended = nullptr) {
    std::string s;
    if (ended) *ended = false;
    for (int i = 0; i < max; ++i) {
        const uint8_t b = ReadByte(addr + i);
        if (stop(b)) {
            if (ended) *ended = true;
            break;
        }
        s.push_back(static_cast<char>(b));
    }
    return s;
}

// Writes the characters of s from addr, padded with pad up to width bytes (s cut to width).
inline void PutText(int addr, const std::string& s, int width, uint8_t pad) {
    for (int i = 0; i < width; ++i) {
        Byte(addr + i) =
            i < static_cast<int>(s.size()) ? static_cast<uint8_t>(s[static_cast<std::size_t>(i)]) : pad;
    }
}

}  // namespace image

template <class Body>
bool image::RunWriteConverter(const char* name, Body&& body) {
    try {
        body();
        return true;
    } catch (const ConvertError&) {
    } catch (const std::exception&) {
    }
    CommDataOK = false;
    MsgBox(QString::fromLatin1(name) + QStringLiteral("Error"), vbOKOnly);
    return false;
}
