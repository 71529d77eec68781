#pragma once

// Texts kept as bytes (record texts, the radio's texts) in the system's code page, as the program
// shows and takes them: code page 936 under a Chinese locale, Windows-1252 under every other one.
// Each character takes one byte in 1252 and one or two in 936.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct KeyRule;
class VbTextBox;

bool IsSystemCodePageChinese();
QString DecodeSystemText(QByteArrayView bytes, bool chinese = IsSystemCodePageChinese());
QByteArray EncodeSystemText(const QString& text, bool chinese = IsSystemCodePageChinese());

// The text in the code page, character by character as far as maxBytes bytes hold whole
// characters; a character the code page does not have is left out (never written as "?").
QByteArray EncodeSystemTextWithin(const QString& text, int maxBytes,
                                  bool chinese = IsSystemCodePageChinese());
// True when every character of the text is in the code page and the text takes at most maxBytes
// bytes there.
bool FitsSystemCodePage(const QString& text, int maxBytes, bool chinese = IsSystemCodePageChinese());

// Makes the box one for a record text of fieldBytes bytes: it takes the printable characters its
// rule takes and the characters above 127 that the system's code page has (others are refused, or
// left out of pasted text), and never more bytes than the field has: a key that would go beyond is
// refused, and pasted or dropped text keeps the whole characters that fit, as typing keeps them.
void SetRecordTextBox(VbTextBox* box, int fieldBytes, const KeyRule& rule,
                      bool chinese = IsSystemCodePageChinese());
