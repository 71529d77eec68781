#pragma once

// Small helpers every window and converter calls: cleaning of fixed-length texts, numbers from
// texts, hexadecimal and octal texts, the stored forms of DTMF and five-tone codes, and lookups on
// lists. They keep no state and show no message; absent items, empty lists and empty texts give
// the results written beside each one.

#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FixedText.h"
#include "platform/SystemCodePage.h"
#include "platform/VbList.h"

// ---- Fixed-length texts ---------------------------------------------------------------------

// The text with its trailing blanks removed first, then cut before its first NUL (all of it when
// there is none). Blanks that stand before the NUL stay: "AB  \0  " gives "AB  ".
QString CutStrByNull(const QString& text);
std::string CutStrByNull(std::string_view text);
// The text cut before its first NUL; nothing trimmed.
QString CutStrAtNull(const QString& text);

// The bytes of a fixed-length text as a text, one character per byte (NULs and padding included).
QString BytesToText(const uint8_t* bytes, std::size_t count);
template <std::size_t N>
QString FixedToText(const FixedText<N>& t) {
    return BytesToText(t.bytes.data(), N);
}
template <std::size_t N>
QString CutStrByNull(const FixedText<N>& t) {
    return CutStrByNull(FixedToText(t));
}
// A text as single bytes (characters above 255 become "?").
std::string TextToBytes(const QString& text);
// Stores a text into a fixed-length field: the text, blank padded and cut to N bytes.
template <std::size_t N>
void SetFixedText(FixedText<N>& t, const QString& text) {
    t.Set(TextToBytes(text));
}
// Stores a text the way the records keep texts: the text followed by one NUL, blank padded to N
// bytes (a text of N characters or more is cut to N and so has no NUL).
template <std::size_t N>
void SetFixedTextWithNull(FixedText<N>& t, const QString& text) {
    t.SetWithNul(TextToBytes(text));
}

// Record texts that people read and type (channel names and the other texts of one byte a
// character) are kept in the system's code page (platform/SystemCodePage.h), so a name in code
// page 936 shows as Chinese under a Chinese locale. RecordText is the stored text, cleaned
// (CutStrByNull) and decoded. SetRecordText stores a text cleaned by CutStrByNull the way
// SetFixedText does (blank padded), with as many whole characters as the field holds; a character
// the code page does not have is left out. A text box for such a field: SetRecordTextBox.
template <std::size_t N>
QString RecordText(const FixedText<N>& t) {
    const std::string bytes =
        CutStrByNull(std::string_view(reinterpret_cast<const char*>(t.bytes.data()), N));
    return DecodeSystemText(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
template <std::size_t N>
void SetRecordText(FixedText<N>& t, const QString& text) {
    const QByteArray bytes = EncodeSystemTextWithin(CutStrByNull(text), static_cast<int>(N));
    t.Set(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
// The stored text cut before its first NUL, nothing trimmed, and decoded (for a text whose
// trailing blanks belong to it, as CutStrAtNull reads it).
template <std::size_t N>
QString RecordTextAtNull(const FixedText<N>& t) {
    const auto* bytes = reinterpret_cast<const char*>(t.bytes.data());
    const std::size_t end = std::string_view(bytes, N).find('\0');
    return DecodeSystemText(
        QByteArrayView(bytes, static_cast<qsizetype>(end == std::string_view::npos ? N : end)));
}
// Stores a text the way SetFixedTextWithNull does (the text, then one NUL when there is room, blank
// padded), in the system's code page: as many whole characters as the field holds; a character the
// code page does not have is left out. The text is stored as given (nothing cleaned).
template <std::size_t N>
void SetRecordTextWithNull(FixedText<N>& t, const QString& text) {
    const QByteArray bytes = EncodeSystemTextWithin(text, static_cast<int>(N));
    t.SetWithNul(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
// The bytes a text takes as a record text; a character the code page does not have takes none.
int RecordTextBytes(const QString& text);
// True when a box still shows the record text it was given (text equal to shown) and its field
// holds a byte above ASCII: the field then keeps its own bytes rather than take the text again. A
// field of plain ASCII bytes is stored back to the same characters by the dialog's own rule; one
// with a byte above it might not be (a byte the code page has no character for, the first byte of
// a two-byte character cut by the end of the field, a NUL or a blank, which the text shown drops),
// so an untouched name of another code page survives an OK.
bool KeepsRecordBytes(QByteArrayView field, const QString& shown, const QString& text);
template <std::size_t N>
bool KeepsRecordBytes(const FixedText<N>& field, const QString& shown, const QString& text) {
    return KeepsRecordBytes(QByteArrayView(field.bytes.data(), static_cast<qsizetype>(N)), shown, text);
}
// Holds a box that may show a record text with characters above ASCII to its field: an edit that
// would leave more bytes than the field holds is refused (the box's maximum length counts
// characters, and such a character takes two bytes in code page 936).
void HoldToRecordField(VbTextBox* box, int fieldBytes);

// ---- Numbers from texts ---------------------------------------------------------------------

// CutStrByNull of the text; when that is numeric, its value, otherwise def.
double GetDoubleByText(const QString& text, double def);
// def when the text is empty or not numeric (or its value lies outside 32 bits); otherwise its
// value rounded to the nearest whole number, a half to the even neighbour.
int32_t GetLongByText(const QString& text, int32_t def);
// 1 when n > 0, else 0.
int16_t IsBigZero(int16_t n);
// Two upper-case hexadecimal digits: 10 -> "0A".
QString GetHexText(uint8_t b);
// The octal digits of n (a negative n as its 16-bit pattern), left-padded with "0" to at least
// width characters; a longer result is not cut: GetOctText(512, 3) = "1000".
QString GetOctText(int16_t n, int16_t width);
// The text after the last folder separator ("\" or "/"); the whole text when it holds none.
QString GetFileNameByPath(const QString& path);

// ---- Code texts ----------------------------------------------------------------------------

// Stored DTMF code -> shown: "E" -> "*", "F" -> "#", all else unchanged.
QString DTMFDataToShow(const QString& code);
// Shown DTMF code -> stored: "*" -> "E", "#" -> "F".
QString DTMFShowToData(const QString& code);
// A five-tone code with every digit equal to the one sent before it replaced by "E"; in an
// 11-character code the 6th and 7th characters stay as they are.
QString Get5ToneRepeatCode(const QString& code);
// The repeat form with the first digit compared against the prefix ("X" = no prefix); "" for "".
QString Get5ToneCodeWithPrefix(const QString& code, const QString& prefix);
// True when the code is a special call addressed with the own ID or the word "SelfID".
bool Is5ToneSpecialCode(const QString& code, const QString& ownId);
// The stored form of a five-tone code.
QString Get5ToneDataCode(const QString& code, const QString& ownId);

// ---- Lists ---------------------------------------------------------------------------------

// "" for an empty list; item i when 0 <= i < count; otherwise item 0.
QString GetComboListByIndex(const VbList& list, int i);
// Item i when 0 <= i < count, otherwise the item at fallback ("" when that is out of range too).
QString GetComboListByIndexDef(int i, const VbList& list, int fallback);
// "" for an empty list; the first item equal to the text; otherwise item 0.
QString GetComboListByText(const VbList& list, const QString& text);
// A list with items: selects GetComboListByText of the text; an empty list: no selection.
void SetComboTextByList(VbList& list, const QString& text);
// def when the list is empty or the text is ""; else the index of the first equal item; 0 when no
// item is equal.
int16_t GetComboIndexByText(const VbList& list, const QString& text, int16_t def);
// Appends the text unless an equal item is there.
void AddComboItemOnce(VbList& list, const QString& text);
// The window's buttons named "CommandOK" and "CommandCancel" (object names) get language texts
// 101 and 102.
void SetOKCancelCaption(QWidget* window);
