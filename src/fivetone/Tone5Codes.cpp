/*
 * Translates five-tone codes between the form kept in the record, the text shown in the grid and
 * the parts entered in the composer. ComposeSpecialCall builds codes, Show5ToneCode takes them
 * apart for display, and SaveCodeWithOwnId and UpdateSelfIDCode exchange the own ID inside them.
 * All of them recognise a code by its text alone, so a change to a prefix, a position or a length
 * in one has to be made in the others too.
 */
#include "fivetone/Tone5Codes.h"

#include <algorithm>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"

namespace {

const QString kSelfIdWord = QStringLiteral("SelfID");
constexpr int kCodeField = 40;  // characters of a Tone5Code's Code
constexpr int kPttIdBox = 24;   // characters a PTT-ID code box holds

// The called ID of an ANI code with its separator when it has one: the first five characters
// with their repeat digits expanded, then the 6th character of an 11-character code that ends in
// the own ID (a code ending in "SelfID" keeps its separator within the word's count).
QString AniCalledPart(const QString& s) {
    QString part = Mid5ToneNoE(s, 1, 5);
    // "12345A67890" gives "12345A". "12345SelfID" also has 11 characters, but its 6th is the "S"
    // of the word, hence the second test.
    if (s.size() == 11 && !s.endsWith(kSelfIdWord)) part += s[5];
    return part;
}

// The code text s (cut at its NUL and right-trimmed) starts an own-ID form: "E2" or "E6".
bool IsOwnIdForm(const QString& s) {
    return s.startsWith(QLatin1String("E2")) || s.startsWith(QLatin1String("E6"));
}

}  // namespace

QString IdLengthMessage() { return GetLangFileText(QStringLiteral("MSG"), QStringLiteral("900C"), 512); }

QString Mid5ToneNoE(const QString& text, int start, int len) {
    QString out;
    if (start < 1 || len <= 0) return out;
    // Widening before the addition keeps a large start and length from overflowing int.
    const qsizetype end = std::min<qsizetype>(text.size(), static_cast<qsizetype>(start) + len - 1);
    for (qsizetype i = start; i <= end; ++i) {  // 1-based positions
        QChar c = text[i - 1];
        // The look back uses the source text, not the output, and may reach before start: "12E4"
        // from position 3 for two characters gives "24".
        if (c == u'E' && i > 1) c = text[i - 2];
        out += c;
    }
    return out;
}

int Tone5CodeLength(const Tone5Code& entry) {
    if (entry.CodeLen <= kCodeField) return entry.CodeLen;
    return static_cast<int>(CutStrByNull(CutStrAtNull(FixedToText(entry.Code))).size());
}

Tone5CodeDisplay Show5ToneCode(const Tone5Code& entry, const QString& ownId) {
    const QString s = CutStrByNull(entry.Code);
    const QString t = s.trimmed();
    Tone5CodeDisplay d;
    bool special = false;
    if (t.size() >= 2) {
        if (t.startsWith(QLatin1String("E1")) && t.size() >= 8) {
            special = true;
            d.kind = GetOptionText(60073);
            d.code = Mid5ToneNoE(s, 3, 5) + QString(8, u' ') + GetOptionText(60084);
            // The pairs begin after the eight characters of "E1", ID and "E". For "E112345E4142"
            // the count is (12 - 8) / 2 = 2, read at offsets 8 and 10 as "A" and "B". A pair that
            // is not hexadecimal, or is 00, is skipped.
            for (qsizetype k = 1; k <= (t.size() - 8) / 2; ++k) {
                bool ok = false;
                const int v = s.mid(2 * k + 6, 2).toInt(&ok, 16);
                if (ok && v > 0) d.code += QChar(v);
            }
        } else if (t.startsWith(QLatin1String("E6")) && t.size() >= 6) {
            special = true;
            d.kind = QStringLiteral("PTTID");
        }
        // Tested last, so an ANI match replaces the kind and code set above. A PTT-ID code that
        // does not match keeps an empty code column.
        if (Is5ToneSpecialCode(s, ownId)) {
            special = true;
            d.kind = QStringLiteral("ANI");
            d.code = AniCalledPart(s);
        }
    }
    if (!special) {
        const int len = Tone5CodeLength(entry);
        // A text shorter than the entry's length is filled up with "E": length 5 and "123" show as
        // "123EE".
        d.code = s.left(len);
        if (d.code.size() < len) d.code += QString(len - d.code.size(), u'E');
    }
    return d;
}

QString SaveCodeWithOwnId(const QString& code, const QString& selfIdField, const QString& ownId) {
    QString s = CutStrByNull(code);
    if (s.size() <= 2) return code;
    if (IsOwnIdForm(s)) s = CutStrByNull(s.left(2) + selfIdField);
    // The tail to drop is six characters for the word and five for an ID in digits: "12345ASelfID"
    // and "12345A67890" both leave "12345A", to which the field is added.
    if (Is5ToneSpecialCode(s, ownId))
        s = CutStrByNull(s.left(s.size() - (s.endsWith(kSelfIdWord) ? 6 : 5)) + selfIdField);
    s.replace(kSelfIdWord, ownId);
    return Get5ToneDataCode(s.trimmed(), ownId);
}

QString NormalisePttIdCode(const QString& text, const QString& ownId) {
    QString s = text;
    s.replace(kSelfIdWord, ownId);
    return Get5ToneDataCode(s, ownId);
}

// Codes still hold the former ID at this point, so ANI codes can be found only through oldId.
// Repeat digits in the called part are written out: "1E345A" before the own ID becomes "11345A".
// Codes that match no form are not rewritten.
void UpdateSelfIDCode(Tone5Data& record, const QString& oldId, const QString& newId) {
    const auto update = [&](Tone5Code& c) {
        QString s = CutStrByNull(c.Code);
        if (s.trimmed().size() < 2) return;
        bool changed = false;
        if (IsOwnIdForm(s.trimmed())) {
            s = CutStrByNull(s.trimmed().left(2) + newId);
            changed = true;
        }
        if (Is5ToneSpecialCode(s, oldId)) {
            s = AniCalledPart(s) + newId;
            changed = true;
        }
        if (changed) SetFixedText(c.Code, s);
    };
    for (Tone5Code& c : record.CodeList) update(c);
    update(record.PttIdBegin);
    update(record.PttIdEnd);
}

QString MessageHexText(const QString& message) {
    QString h;
    // Padding to two digits keeps the pairs aligned for the reader; this holds for character codes
    // up to FF.
    for (QChar c : message) h += QStringLiteral("%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
    return h;
}

std::optional<ComposedCall> ComposeSpecialCall(SpecialCallType type, int target, const QString& calledId,
                                               const QString& separator, const QString& message,
                                               const QString& ownId) {
    const bool toEntry = target == kTargetEncodeEntry;
    // With a five-digit ID the head takes 8 characters, so 16 message characters fill 8 + 32 = 40
    // and 8 fill 8 + 16 = 24.
    if (type == SpecialCallType::Message && message.size() > (toEntry ? kEntryMessageMax : kPttIdMessageMax))
        return std::nullopt;
    const QString head = QStringLiteral("E1") + calledId + u'E';
    const QString hex = MessageHexText(message);
    ComposedCall call;
    if (!toEntry) {
        QString box;
        switch (type) {
            case SpecialCallType::Message:
                box = head + hex;
                break;
            case SpecialCallType::Ani:
                box = calledId + separator + ownId;
                break;
            case SpecialCallType::PttId:
                box = QStringLiteral("E6") + ownId;
                break;
        }
        // A PTT-ID box gets the real own ID, not the word, and the grid texts stay empty.
        call.storedCode = NormalisePttIdCode(box.left(kPttIdBox), ownId);
        return call;
    }
    switch (type) {
        case SpecialCallType::Message:
            // Only the head is brought into stored form. The message digits must stay literal,
            // because Show5ToneCode reads them in pairs: "D" is "44", and a repeat mark would make
            // it "4E", which reads as "N".
            call.storedCode = Get5ToneCodeWithPrefix(head, QStringLiteral("X")) + hex;
            call.gridCode = calledId + u' ' + GetOptionText(60084) + message;
            call.gridKind = GetOptionText(60073);
            break;
        case SpecialCallType::Ani:
            call.storedCode = Get5ToneDataCode(calledId + separator + kSelfIdWord, ownId);
            call.gridCode = calledId + separator;
            call.gridKind = QStringLiteral("ANI");
            break;
        case SpecialCallType::PttId:
            // gridCode stays empty, as Show5ToneCode leaves it for such a code.
            call.storedCode = Get5ToneDataCode(QStringLiteral("E6") + kSelfIdWord, ownId);
            call.gridKind = QStringLiteral("PTTID");
            break;
    }
    call.storedCode = call.storedCode.left(kCodeField);
    return call;
}
