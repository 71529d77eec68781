/*
 * Converts text to and from one of two code pages, chosen by a flag, and limits it by bytes
 * instead of characters. A round trip of each single character decides whether the code page has
 * it; cutting, the fit test and the text box's checks build on that.
 */
#include "platform/SystemCodePage.h"

#include <QLocale>

#include "platform/Profile.h"
#include "platform/VbTextBox.h"

bool IsSystemCodePageChinese() { return QLocale::system().language() == QLocale::Chinese; }

QString DecodeSystemText(QByteArrayView bytes, bool chinese) {
    return DecodeCodePage(bytes.toByteArray(), chinese ? ProfileCodec::Cp936 : ProfileCodec::Windows1252);
}

QByteArray EncodeSystemText(const QString& text, bool chinese) {
    return EncodeCodePage(text, chinese ? ProfileCodec::Cp936 : ProfileCodec::Windows1252);
}

namespace {
// The bytes of one character, empty when the code page does not have it.
QByteArray CharacterBytes(char32_t c, bool chinese) {
    const QString one = QString::fromUcs4(&c, 1);
    const QByteArray bytes = EncodeSystemText(one, chinese);
    // A character replaced by a substitute does not decode to itself, so it yields no bytes.
    return DecodeSystemText(bytes, chinese) == one ? bytes : QByteArray();
}
}  // namespace

QByteArray EncodeSystemTextWithin(const QString& text, int maxBytes, bool chinese) {
    QByteArray out;
    for (char32_t c : text.toUcs4()) {
        const QByteArray bytes = CharacterBytes(c, chinese);
        // Stops at the first character that does not fit: with maxBytes 3, two two-byte characters
        // and an "A" give 2 bytes, without the "A".
        if (out.size() + bytes.size() > maxBytes) break;
        out += bytes;
    }
    return out;
}

bool FitsSystemCodePage(const QString& text, int maxBytes, bool chinese) {
    qsizetype size = 0;
    for (char32_t c : text.toUcs4()) {
        const QByteArray bytes = CharacterBytes(c, chinese);
        if (bytes.isEmpty()) return false;
        size += bytes.size();
    }
    return size <= maxBytes;
}

void SetRecordTextBox(VbTextBox* box, int fieldBytes, const KeyRule& rule, bool chinese) {
    box->SetKeyRule(rule);
    box->SetAsciiOnly(false);
    // A character takes at least one byte, so this is only an upper bound; the store check counts
    // bytes.
    box->SetMaxLength(fieldBytes);
    box->SetCharacterCheck(
        [chinese](char32_t c) { return c < 128 || !CharacterBytes(c, chinese).isEmpty(); });
    box->SetStoreCheck(
        [fieldBytes, chinese](const QString& text) { return FitsSystemCodePage(text, fieldBytes, chinese); });
}
