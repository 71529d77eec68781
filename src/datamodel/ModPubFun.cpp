/*
 * Converts texts between their stored and displayed forms, reads numbers from them, encodes
 * five-tone codes and matches texts against list entries. For five-tone codes Get5ToneDataCode is
 * the entry point: it classifies the code and then picks one of two encoders, both of which
 * replace a repeated tone by E. Nothing is remembered between calls; the functions work on their
 * arguments, and the button captions come from the current language file.
 */
#include "datamodel/ModPubFun.h"

#include <QAbstractButton>
#include <algorithm>
#include <limits>

#include "datamodel/ModFunLang.h"
#include "platform/Numbers.h"
#include "platform/VbTextBox.h"

// ---- Fixed-length texts ---------------------------------------------------------------------

QString CutStrByNull(const QString& text) {
    // Trailing blanks go first, then everything from the first NUL. Blanks in front of the NUL
    // therefore stay: "AB", a blank, a NUL and more blanks give "AB" with one blank.
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == u' ') --e;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0 && nul < e) e = nul;
    return text.left(e);
}

std::string CutStrByNull(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && text[e - 1] == ' ') --e;
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos && nul < e) e = nul;
    return std::string(text.substr(0, e));
}

QString CutStrAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Latin-1 gives each byte the character of the same value, so TextToBytes restores the bytes
// exactly, NULs included.
QString BytesToText(const uint8_t* bytes, std::size_t count) {
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
}

std::string TextToBytes(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // One byte per QChar, so the length is kept; a character above 0xFF becomes a question mark.
    for (QChar c : text) out.push_back(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
    return out;
}

// Passing the largest int lifts the limit, so the size is that of the whole encoded text and not
// of a shortened one.
int RecordTextBytes(const QString& text) {
    return static_cast<int>(EncodeSystemTextWithin(text, std::numeric_limits<int>::max()).size());
}

bool KeepsRecordBytes(QByteArrayView field, const QString& shown, const QString& text) {
    // True only for an unedited text whose field has a byte above 0x7F, where encoding the shown
    // text again might give different bytes.
    return text == shown && std::any_of(field.begin(), field.end(), [](char b) { return (b & 0x80) != 0; });
}

void HoldToRecordField(VbTextBox* box, int fieldBytes) {
    // The limit counts encoded bytes, not characters. It is captured by value because the check
    // outlives this call.
    box->SetStoreCheck([fieldBytes](const QString& text) { return RecordTextBytes(text) <= fieldBytes; });
}

// ---- Numbers from texts ---------------------------------------------------------------------

double GetDoubleByText(const QString& text, double def) { return CDblOr(CutStrByNull(text), def); }

int32_t GetLongByText(const QString& text, int32_t def) {
    if (text.isEmpty()) return def;
    return TextToInt32(text).value_or(def);
}

int16_t IsBigZero(int16_t n) { return n > 0 ? 1 : 0; }

QString GetHexText(uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper(); }

QString GetOctText(int16_t n, int16_t width) {
    // The unsigned cast gives negative numbers their 16-bit pattern: -1 becomes "177777". With
    // width 3, 8 becomes "010"; longer results are not cut.
    QString s = QString::number(static_cast<uint16_t>(n), 8);
    if (s.size() < width) s.prepend(QString(width - s.size(), u'0'));
    return s;
}

QString GetFileNameByPath(const QString& path) {
    // The later of the two separators counts, so mixed paths work; a path ending in a separator
    // gives "".
    const qsizetype p = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return p < 0 ? path : path.mid(p + 1);
}

// ---- Code texts ----------------------------------------------------------------------------

QString DTMFDataToShow(const QString& code) {
    QString s = code;
    for (QChar& c : s) {
        if (c == u'E')
            c = u'*';
        else if (c == u'F')
            c = u'#';
    }
    return s;
}

QString DTMFShowToData(const QString& code) {
    QString s = code;
    for (QChar& c : s) {
        if (c == u'*')
            c = u'E';
        else if (c == u'#')
            c = u'F';
    }
    return s;
}

// Compares each character with the last one written, not with the last one read, so a run
// alternates: "11123" becomes "1E123".
QString Get5ToneRepeatCode(const QString& code) {
    QString r = code.left(1);
    const qsizetype n = code.size();
    for (qsizetype i = 2; i <= n; ++i) {  // 1-based positions
        const QChar c = code[i - 1];
        // In an 11-character code the 6th and 7th characters are copied as they are, even when
        // they repeat the one before.
        if (n == 11 && (i == 6 || i == 7))
            r.append(c);
        else
            r.append(c == r[i - 2] ? QChar(u'E') : c);
    }
    return r;
}

// The prefix is encoded in front of the code and then removed, so that a first digit equal to it
// becomes E: "12234" after "1" gives "E2E34". Prefix "X" means none and gives "12E34". Any other
// prefix must be one character long, since one is removed at the end.
QString Get5ToneCodeWithPrefix(const QString& code, const QString& prefix) {
    if (code.isEmpty()) return QString();
    const bool noPrefix = prefix == QLatin1String("X");
    const QString work = noPrefix ? CutStrByNull(code) : prefix + CutStrByNull(code);
    QString r = work.left(1);
    const bool e1 = work.startsWith(QLatin1String("E1"));
    for (qsizetype i = 2; i <= work.size(); ++i) {
        const QChar c = work[i - 1];
        // In a text starting with "E1", prefix included, characters from the 9th on are copied
        // unmarked.
        if (e1 && i > 8)
            r.append(c);
        else
            r.append(c == r[i - 2] ? QChar(u'E') : c);
    }
    if (!noPrefix) r.remove(0, 1);
    return r;
}

namespace {
// The 6th character (1-based) is a hexadecimal letter A to F.
bool SixthIsHexLetter(const QString& code) {
    if (code.size() < 6) return false;
    // The "&H" prefix makes NumericValue read the character as a hexadecimal digit: B gives 11 and
    // passes, 7 does not.
    const auto v = NumericValue(QStringLiteral("&H") + code[5]);
    return v && *v >= 10 && *v <= 15;
}
}  // namespace

bool Is5ToneSpecialCode(const QString& code, const QString& ownId) {
    const qsizetype n = code.size();
    if (n < 10) return false;
    // "SelfID" takes six characters where an ID takes five, so lengths 11 and 12 here match 10 and
    // 11 below.
    if (code.endsWith(QLatin1String("SelfID"))) {
        if (n == 11) return true;
        if (n == 12) return SixthIsHexLetter(code);
        return false;
    }
    if (ownId.size() != 5) return false;
    const QString tail = code.right(5);
    const QString before = code.mid(n - 6, 1);
    // The ID may appear plain, with its own repeats marked, or marked against the character before
    // it. For ID "12234", the code "98761E2E34" matches in the third way.
    const bool matched = tail == ownId || tail == Get5ToneCodeWithPrefix(ownId, QStringLiteral("X")) ||
                         tail == Get5ToneCodeWithPrefix(ownId, before);
    if (!matched) return false;
    if (n == 10) return true;
    if (n == 11) return SixthIsHexLetter(code);
    return false;
}

// The choice matters for the characters left unmarked: the 6th and 7th of an 11-character special
// code, but those from the 9th on in other codes starting with "E1".
QString Get5ToneDataCode(const QString& code, const QString& ownId) {
    if (Is5ToneSpecialCode(code, ownId)) return Get5ToneRepeatCode(code);
    return Get5ToneCodeWithPrefix(code, QStringLiteral("X"));
}

// ---- Lists ---------------------------------------------------------------------------------

QString GetComboListByIndex(const VbList& list, int i) {
    const int n = list.ListCount();
    if (n == 0) return QString();
    return list.List(i >= 0 && i < n ? i : 0);
}

QString GetComboListByIndexDef(int i, const VbList& list, int fallback) {
    const int n = list.ListCount();
    return list.List(i >= 0 && i < n ? i : fallback);
}

QString GetComboListByText(const VbList& list, const QString& text) {
    const int n = list.ListCount();
    if (n == 0) return QString();
    for (int i = 0; i < n; ++i)
        if (list.List(i) == text) return text;
    return list.List(0);
}

// A text not in the list selects the first entry's text; an empty list has its selection cleared
// instead.
void SetComboTextByList(VbList& list, const QString& text) {
    if (list.ListCount() > 0)
        list.SetText(GetComboListByText(list, text));
    else
        list.SetListIndex(-1);
}

// The two kinds of miss differ: an empty list or empty text gives def, while a text that is not
// found gives 0, the first entry.
int16_t GetComboIndexByText(const VbList& list, const QString& text, int16_t def) {
    const int n = list.ListCount();
    if (n == 0 || text.isEmpty()) return def;
    for (int i = 0; i < n; ++i)
        if (list.List(i) == text) return static_cast<int16_t>(i);
    return 0;
}

void AddComboItemOnce(VbList& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return;
    list.AddItem(text);
}

// Either button may be absent and is then skipped. The captions are texts 101 and 102 of the
// current language, so a later language change needs another call.
void SetOKCancelCaption(QWidget* window) {
    if (!window) return;
    if (auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("CommandOK")))
        ok->setText(GetLangText(101));
    if (auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(GetLangText(102));
}
