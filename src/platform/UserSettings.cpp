#include "platform/UserSettings.h"

#include <unistd.h>

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/FileHead.h"
#include "platform/FileStamp.h"

namespace {

QString& SettingsFile() {
    static QString file;
    return file;
}

// Where an application's values are kept: the file, and what every key of the application starts
// with in it.
struct StoreFile {
    QString path;    // empty when the user has no configuration folder
    QString prefix;  // "" in the application's own file, "APP/" in the file the tests give
};

StoreFile FileOf(const QString& appName) {
    if (!SettingsFile().isEmpty()) return {SettingsFile(), appName + u'/'};
    const QString folder = UserConfigFolder();
    if (folder.isEmpty() || appName.isEmpty()) return {};
    return {folder + u'/' + appName + u'/' + appName + QStringLiteral(".conf"), QString()};
}

QString FullKey(const StoreFile& file, const QString& section, const QString& key) {
    return file.prefix + (section.isEmpty() ? key : section + u'/' + key);
}

// ---------------------------------------------------------------------------------------------
// The ini format of QSettings.
//
// A logical line is a section header "[name]" or an entry "key=value"; a line starting with ";" is
// a comment, and a ";" outside quotes ends a line. Inside quotes, and after a backslash, a line
// goes on past the end of its text line. Section names and keys are escaped alike: letters,
// digits, "_", "-" and "." as they are, "/" as "\", any other character as %XX or %UXXXX. The
// keys of the top level sit in the section [General]; a section of that name is written
// [%General]. A value holds C-like backslash escapes, is quoted when it holds ";", "," or "=" or
// starts or ends with a blank, and is UTF-8. An unquoted "," makes the value a list; a value
// starting with "@" is one of Qt's typed values ("@@" stands for a text starting with "@").
//
// Only " ", "\t" and the line ends are blanks between lines: a line that starts with a vertical tab
// or a form feed is no section header, whatever follows. Keys are trimmed of every blank.

bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The character of a one-letter escape ("\n" and the like), 0 for any other letter.
char SimpleEscape(char code) {
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto& c : codes)
        if (code == c[0]) return c[1];
    return 0;
}

struct IniLine {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;  // the first "=" outside quotes, -1 when there is none
    // A line running to the end of the bytes may still be open there: inside quotes, or inside an
    // escape that the next byte would go on (a backslash as the last byte, or a backslash and one
    // line-end character, which the other one would join).
    bool inQuotes = false;
    char openEscape = 0;  // '\\', '\n' or '\r'; 0 when no escape is open
};

// The next logical line from pos on, comments and blank lines skipped; false at the end.
bool NextIniLine(const QByteArray& data, qsizetype& pos, IniLine& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.openEscape = 0;
    qsizetype start = pos;
    while (start < size && IsLineBlank(data[start])) ++start;
    qsizetype i = start;
    while (i < size) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i == size) {
                line.openEscape = '\\';
            } else {
                const char escaped = data[i++];
                // "\" with a line end of two characters takes both.
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
                else if (i == size && (escaped == '\n' || escaped == '\r'))
                    line.openEscape = escaped;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < size && IsLineBlank(data[i])) ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.end = i;
    line.inQuotes = inQuotes;
    return line.end > line.start;
}

// What ends a line left open at the end of a store (see IniLine), so that a line end after it
// starts a line of its own and the open line reads as before: the line end an open backslash
// escapes (a line going on, which adds nothing to its value, and ends at the next line end), the
// other half of a line end that an escape would join, and the closing quote.
QByteArray LineCloser(const IniLine& line, const QByteArray& eol) {
    QByteArray closer;
    if (line.openEscape == '\\') closer += eol;
    if (line.openEscape == '\r' && eol == "\n") closer += '\n';
    if (line.inQuotes) closer += '"';
    return closer;
}

QString UnescapedKey(QByteArrayView escaped) {
    const QString text = QString::fromUtf8(escaped);
    QString key;
    key.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == text.size() - 1) {
            key += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (text[first] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits <= text.size() ? text.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

QByteArray EscapedKey(const QString& key) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray escaped;
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        if (ch == u'/') {
            escaped += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                   ch == u'_' || ch == u'-' || ch == u'.') {
            escaped += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            escaped += '%';
            escaped += hex[ch >> 4];
            escaped += hex[ch & 0xF];
        } else {
            escaped += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) escaped += hex[(ch >> shift) & 0xF];
        }
    }
    return escaped;
}

// The section line for the keys below name ("" for the top level).
QByteArray SectionHeader(const QString& name) {
    if (name.isEmpty()) return "[General]";
    const QByteArray escaped = EscapedKey(name);
    if (escaped.compare("general", Qt::CaseInsensitive) == 0) return "[%" + escaped + ']';
    return '[' + escaped + ']';
}

// A section of a store, from its header line: what the line stands for is the start of the keys
// below it ("" for the top level, else the name followed by "/"). Most names hold nothing to
// unescape (letters, digits, "_", "-", "."), and a store may hold millions of sections: such a name
// is compared as it is written, and the start of its keys is built only when asked for.
class IniSection {
public:
    IniSection() : prefix_(QString()) {}  // the lines before the first header: the top level
    explicit IniSection(QByteArrayView line) {
        const qsizetype close = line.indexOf(']');
        name_ = (close < 0 ? line.sliced(1) : line.sliced(1, close - 1)).trimmed();
        plain_ = !(name_.size() == 7 && qstrnicmp(name_.data(), "general", 7) == 0);
        for (const char c : name_)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.'))
                plain_ = false;
    }

    const QString& Prefix() const {
        if (!prefix_) {
            if (plain_) {
                prefix_ = QString::fromLatin1(name_) + u'/';
            } else if (name_.size() == 7 && qstrnicmp(name_.data(), "general", 7) == 0) {
                prefix_ = QString();
            } else if (name_.size() == 8 && qstrnicmp(name_.data(), "%general", 8) == 0) {
                prefix_ = QString::fromLatin1(name_.sliced(1)) + u'/';
            } else {
                prefix_ = UnescapedKey(name_) + u'/';
            }
        }
        return *prefix_;
    }
    bool Is(QStringView prefix) const {
        if (!plain_ || prefix_) return Prefix() == prefix;
        return prefix.size() == name_.size() + 1 && prefix.back() == u'/' &&
               prefix.startsWith(QLatin1String(name_));
    }
    // Whether the key lies below this section.
    bool Holds(QStringView key) const {
        if (!plain_ || prefix_) return key.startsWith(Prefix());
        return key.size() > name_.size() && key[name_.size()] == u'/' && key.startsWith(QLatin1String(name_));
    }

private:
    QByteArrayView name_;
    bool plain_ = false;
    mutable std::optional<QString> prefix_;
};

// A value as written after "=": its text, or nothing when it is no text (a list, or a typed value
// other than a text or bytes).
std::optional<QString> UnescapedValue(QByteArrayView raw) {
    QString text;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool chopAtEnd = true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    const auto chopBlanks = [&](qsizetype limit) {
        while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    };
    skipBlanks();
    // Blanks before this point (quoted or escaped ones) stay.
    qsizetype chopLimit = 0;
    while (i < raw.size()) {
        const char ch = raw[i];
        if (ch == '\\') {
            ++i;
            if (i >= raw.size()) {
                chopAtEnd = false;
                break;
            }
            const char code = raw[i++];
            if (const char c = SimpleEscape(code)) {
                text += QLatin1Char(c);
            } else if (code == 'x' || IsOctal(code)) {
                const int base = code == 'x' ? 16 : 8;
                const auto digit = [base](char c) {
                    return base == 16 ? HexValue(c) : (IsOctal(c) ? c - '0' : -1);
                };
                char16_t value = code == 'x' ? 0 : static_cast<char16_t>(code - '0');
                bool any = code != 'x';
                while (i < raw.size() && digit(raw[i]) >= 0) {
                    value = static_cast<char16_t>(value * base + digit(raw[i++]));
                    any = true;
                }
                if (any) text += QChar(value);
                if (i >= raw.size()) {
                    chopAtEnd = !any && code != 'x';
                    break;
                }
            } else if (code == '\n' || code == '\r') {
                // A line continued: the line end is no part of the value.
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != code) ++i;
            }
            // Any other escaped character is dropped with its backslash.
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted) chopBlanks(chopLimit);
            isList = true;
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
            text += utf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (chopAtEnd && !quoted) chopBlanks(chopLimit);
    if (isList) return std::nullopt;

    if (text.startsWith(u'@')) {
        if (text.endsWith(u')')) {
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QString::fromUtf8(text.sliced(11).chopped(1).toLatin1());
            if (text.startsWith(QLatin1String("@String("))) return text.sliced(8).chopped(1);
            if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime(")) ||
                text == QLatin1String("@Invalid()"))
                return std::nullopt;
            // A rectangle, a size or a point only with the right number of parts (split at every
            // blank and every ")"): any other such value is a text.
            const auto parts = [&text](qsizetype open) {
                return text.sliced(open + 1).count(u' ') + text.sliced(open + 1).count(u')');
            };
            if ((text.startsWith(QLatin1String("@Rect(")) && parts(5) == 4) ||
                (text.startsWith(QLatin1String("@Size(")) && parts(5) == 2) ||
                (text.startsWith(QLatin1String("@Point(")) && parts(6) == 2))
                return std::nullopt;
        }
        if (text.startsWith(QLatin1String("@@"))) return text.sliced(1);
    }
    return text;
}

QByteArray EscapedValue(QString text) {
    if (text.contains(QChar::Null)) {
        text = QStringLiteral("@String(") + text + u')';
    } else if (text.startsWith(u'@')) {
        text.prepend(u'@');
    }
    QByteArray escaped;
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    // Characters written as they are, in UTF-8 (kept together so that a pair of surrogates is one).
    QString plain;
    const auto flush = [&] {
        escaped += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
        if (ch > 0x1F && ch != u'"' && ch != u'\\') {
            // A hexadecimal digit right after a numeric escape would be read as part of it.
            if (escapeNextIfHexDigit && ch < 0x80 && HexValue(static_cast<char>(ch)) >= 0) {
                escaped += "\\x" + QByteArray::number(ch, 16);
                continue;
            }
            escapeNextIfHexDigit = false;
            plain += qc;
            continue;
        }
        flush();
        escapeNextIfHexDigit = false;
        switch (ch) {
            case u'\0':
                escaped += "\\0";
                escapeNextIfHexDigit = true;
                break;
            case u'\a':
                escaped += "\\a";
                break;
            case u'\b':
                escaped += "\\b";
                break;
            case u'\f':
                escaped += "\\f";
                break;
            case u'\n':
                escaped += "\\n";
                break;
            case u'\r':
                escaped += "\\r";
                break;
            case u'\t':
                escaped += "\\t";
                break;
            case u'\v':
                escaped += "\\v";
                break;
            case u'"':
            case u'\\':
                escaped += '\\';
                escaped += static_cast<char>(ch);
                break;
            default:
                escaped += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHexDigit = true;
        }
    }
    flush();
    if (needsQuotes || escaped.startsWith(' ') || escaped.endsWith(' ')) escaped = '"' + escaped + '"';
    return escaped;
}

qsizetype TextStart(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; }

// An entry of a store, by its place in the store's bytes.
struct IniEntry {
    qsizetype start = 0;
    qsizetype valueStart = 0;  // past the "=" and the blanks after it
    qsizetype valueEnd = 0;    // before the blanks at the end of the line
    qsizetype end = 0;
};

IniEntry EntryOf(const QByteArray& bytes, const IniLine& line) {
    IniEntry entry;
    entry.start = line.start;
    entry.valueStart = line.equals + 1;
    while (entry.valueStart < line.end && (bytes[entry.valueStart] == ' ' || bytes[entry.valueStart] == '\t'))
        ++entry.valueStart;
    entry.end = line.end;
    entry.valueEnd = line.end;
    while (entry.valueEnd > entry.valueStart &&
           (bytes[entry.valueEnd - 1] == ' ' || bytes[entry.valueEnd - 1] == '\t'))
        --entry.valueEnd;
    return entry;
}

// The whole key of an entry line: its section's prefix and its key.
QString KeyOf(const QByteArray& bytes, const IniLine& line, const IniSection& section) {
    return section.Prefix() +
           UnescapedKey(QByteArrayView(bytes).sliced(line.start, line.equals - line.start).trimmed());
}

// What a reader needs of a store: every key once, in the order of its first entry, with the place
// of its value in the store's bytes (the last entry of a key counts). Nothing is kept of the
// sections, of the lines without a value or of the comments.
struct IniIndex {
    struct Key {
        QString key;  // the whole key: the section's prefix, the key
        qsizetype valueStart = 0;
        qsizetype valueEnd = 0;  // the end of the entry's line
    };
    std::vector<Key> keys;
    QHash<QString, std::size_t> places;  // a key's place in keys
    IniLine last;                        // the store's last logical line
};

IniIndex IndexOf(const QByteArray& bytes) {
    IniIndex index;
    IniSection section;
    qsizetype pos = TextStart(bytes);
    IniLine line;
    while (NextIniLine(bytes, pos, line)) {
        index.last = line;
        const QByteArrayView text = QByteArrayView(bytes).sliced(line.start, line.end - line.start);
        if (text.startsWith('[')) {
            section = IniSection(text);
            continue;
        }
        // A line without "=" holds no value; it stays in the file as it is.
        if (line.equals < 0) continue;
        const IniEntry entry = EntryOf(bytes, line);
        QString key = KeyOf(bytes, line, section);
        const auto found = index.places.constFind(key);
        if (found != index.places.cend()) {
            index.keys[*found].valueStart = entry.valueStart;
            index.keys[*found].valueEnd = entry.end;
            continue;
        }
        index.places.insert(key, index.keys.size());
        index.keys.push_back({std::move(key), entry.valueStart, entry.end});
    }
    return index;
}

std::optional<QString> ValueOf(const QByteArray& bytes, const IniIndex::Key& key) {
    return UnescapedValue(QByteArrayView(bytes).sliced(key.valueStart, key.valueEnd - key.valueStart));
}

// The value of the key; nothing when the store has no text for it.
std::optional<QString> IniValue(const QByteArray& bytes, const IniIndex& index, const QString& key) {
    const auto found = index.places.constFind(key);
    if (found == index.places.cend()) return std::nullopt;
    return ValueOf(bytes, index.keys[*found]);
}

// ---------------------------------------------------------------------------------------------
// Writing: a write changes only the lines of its own keys. Where that would not give every key the
// value it should have (the store ends in a line left open, or any damage not thought of), the
// store is written anew as QSettings writes it, every key with the value it read.

using IniChanges = QList<std::pair<QString, std::optional<QString>>>;  // whole key, value or none

QByteArray LineEndOf(const QByteArray& bytes) {
    return bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

// Where a whole key goes: the section ("" for the top level, else the key's first part), and the
// key in it.
struct SectionAndKey {
    QString section;
    QString prefix;  // what the section's keys start with: "" for the top level, else section and "/"
    QString key;
};

SectionAndKey SplitKey(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0) return {QString(), QString(), key};
    return {key.first(slash), key.first(slash + 1), key.sliced(slash + 1)};
}

// Where a store holds a key: every entry of it, in the order of the store, and the end of the last
// section the key would go in (of its header line or its last entry; -1 when there is no such
// section). The lines before the first header are a section of the top level.
struct KeyPlaces {
    std::vector<IniEntry> entries;
    qsizetype sectionEnd = -1;
};

KeyPlaces PlacesOf(const QByteArray& bytes, const QString& key, const QString& sectionPrefix) {
    KeyPlaces places;
    IniSection section;
    bool inTarget = sectionPrefix.isEmpty();
    bool mayHold = true;
    qsizetype pos = TextStart(bytes);
    if (inTarget) places.sectionEnd = pos;
    IniLine line;
    while (NextIniLine(bytes, pos, line)) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(line.start, line.end - line.start);
        if (text.startsWith('[')) {
            section = IniSection(text);
            inTarget = section.Is(sectionPrefix);
            mayHold = section.Holds(key);
            if (inTarget) places.sectionEnd = line.end;
            continue;
        }
        if (line.equals < 0) continue;
        if (inTarget) places.sectionEnd = line.end;
        if (mayHold && KeyOf(bytes, line, section) == key) places.entries.push_back(EntryOf(bytes, line));
    }
    return places;
}

// The store's bytes with the key set to value, or without the key when value is nothing. The
// other lines stay as they are, comments included; a new key goes at the end of its section, a new
// section at the end of the store.
QByteArray WithIniValue(const QByteArray& bytes, const QString& key, const std::optional<QString>& value,
                        const QByteArray& eol) {
    const SectionAndKey split = SplitKey(key);
    const KeyPlaces places = PlacesOf(bytes, key, split.prefix);

    QByteArray out = bytes;
    // Removes an entry's line with its line end, from the back, so the places before it hold.
    const auto removeLine = [&out](const IniEntry& e) {
        qsizetype end = e.end;
        if (end < out.size() && out[end] == '\r') ++end;
        if (end < out.size() && out[end] == '\n') ++end;
        out.remove(e.start, end - e.start);
    };
    if (!places.entries.empty()) {
        std::size_t keep = places.entries.size();
        if (value) {
            keep = places.entries.size() - 1;
            const IniEntry& last = places.entries[keep];
            out.replace(last.valueStart, last.valueEnd - last.valueStart, EscapedValue(*value));
        }
        for (std::size_t n = keep; n-- > 0;) removeLine(places.entries[n]);
        return out;
    }
    if (!value) return out;

    const QByteArray entryLine = EscapedKey(split.key) + '=' + EscapedValue(*value);
    if (places.sectionEnd >= 0) {
        qsizetype at = places.sectionEnd;
        if (at == TextStart(out)) {
            out.insert(at, entryLine + eol);
            return out;
        }
        // After the rest of the text line (a comment may follow the last entry) and its line end:
        // before it, a line end could make one with a line end escaped at the end of the line.
        while (at < out.size() && out[at] != '\n' && out[at] != '\r') ++at;
        if (at == out.size()) {
            out += eol + entryLine;
            return out;
        }
        at += out[at] == '\r' && at + 1 < out.size() && out[at + 1] == '\n' ? 2 : 1;
        out.insert(at, entryLine + eol);
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r')) out += eol;
    if (out.size() > TextStart(out) && !out.endsWith(eol + eol)) out += eol;  // a blank line between sections
    out += SectionHeader(split.section) + eol + entryLine + eol;
    return out;
}

// Whether the store reads as the old one with the changes made: every key changed has its new
// value or is gone, every other key reads as before, and no key comes up that was not there.
bool ReadsAsChanged(const QByteArray& bytes, IniIndex& now, const QByteArray& oldBytes, const IniIndex& old,
                    const IniChanges& changes) {
    now = IndexOf(bytes);
    QHash<QString, const std::optional<QString>*> changed;
    for (const auto& [key, value] : changes) changed.insert(key, &value);
    std::size_t expected = 0;
    for (const IniIndex::Key& k : old.keys) {
        if (changed.contains(k.key)) continue;
        ++expected;
        const auto found = now.places.constFind(k.key);
        if (found == now.places.cend()) return false;
        const IniIndex::Key& n = now.keys[*found];
        const QByteArrayView was = QByteArrayView(oldBytes).sliced(k.valueStart, k.valueEnd - k.valueStart);
        const QByteArrayView is = QByteArrayView(bytes).sliced(n.valueStart, n.valueEnd - n.valueStart);
        if (was != is && ValueOf(oldBytes, k) != ValueOf(bytes, n)) return false;
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const std::optional<QString>& value = *it.value();
        const std::optional<QString> read = IniValue(bytes, now, it.key());
        if (value) {
            if (read != value) return false;
            ++expected;
        } else if (now.places.contains(it.key())) {
            return false;
        }
    }
    return now.keys.size() == expected;
}

// The store written anew as QSettings writes it, with the changes made: a header for each section
// and a line for each key, in the order they first come, each key with the value it reads (a value
// that is no text as it is written, its line ended when it was left open).
QByteArray RewrittenIni(const QByteArray& bytes, const IniIndex& index, const IniChanges& changes,
                        const QByteArray& eol) {
    struct Section {
        QString name;
        QByteArray lines;
    };
    std::vector<Section> sections;
    QHash<QString, std::size_t> sectionPlaces;
    const auto add = [&](const QString& key, const QByteArray& value) {
        const SectionAndKey split = SplitKey(key);
        auto found = sectionPlaces.constFind(split.section);
        if (found == sectionPlaces.cend()) {
            found = sectionPlaces.insert(split.section, sections.size());
            sections.push_back({split.section, QByteArray()});
        }
        sections[*found].lines += EscapedKey(split.key) + '=' + value + eol;
    };
    QHash<QString, std::optional<QString>> changed;
    for (const auto& [key, value] : changes) changed.insert(key, value);
    for (const IniIndex::Key& k : index.keys) {
        const auto change = changed.constFind(k.key);
        if (change != changed.cend()) {
            if (*change) add(k.key, EscapedValue(**change));
            continue;
        }
        if (const std::optional<QString> text = ValueOf(bytes, k)) {
            add(k.key, EscapedValue(*text));
            continue;
        }
        QByteArray raw = bytes.sliced(k.valueStart, k.valueEnd - k.valueStart).trimmed();
        const QByteArray probe = "k=" + raw;
        qsizetype pos = 0;
        IniLine line;
        NextIniLine(probe, pos, line);
        add(k.key, raw + LineCloser(line, eol));
    }
    for (const auto& [key, value] : changes) {
        const auto change = changed.find(key);
        if (change == changed.end() || index.places.contains(key)) continue;
        if (*change) add(key, EscapedValue(**change));
        changed.erase(change);  // added once
    }
    QByteArray out;
    for (const Section& section : sections) {
        if (!out.isEmpty()) out += eol;
        out += SectionHeader(section.name) + eol + section.lines;
    }
    return out;
}

// The store's bytes with the changes made, with their index; nothing when no bytes were found that
// read so.
std::optional<std::pair<QByteArray, IniIndex>> ChangedIni(const QByteArray& bytes, const IniIndex& index,
                                                          const IniChanges& changes) {
    const QByteArray eol = LineEndOf(bytes);
    QByteArray edited = bytes;
    // A line left open at the end would run on into whatever is added after it.
    if (index.last.end == bytes.size()) edited += LineCloser(index.last, eol);
    for (const auto& [key, value] : changes) edited = WithIniValue(edited, key, value, eol);
    IniIndex now;
    if (ReadsAsChanged(edited, now, bytes, index, changes))
        return std::pair{std::move(edited), std::move(now)};
    QByteArray rewritten = RewrittenIni(bytes, index, changes, eol);
    if (ReadsAsChanged(rewritten, now, bytes, index, changes))
        return std::pair{std::move(rewritten), std::move(now)};
    return std::nullopt;
}

// Whether the store holds every change already.
bool HoldsChanges(const QByteArray& bytes, const IniIndex& index, const IniChanges& changes) {
    for (const auto& [key, value] : changes) {
        if (value ? IniValue(bytes, index, key) != value : index.places.contains(key)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The stores as last read, parsed once per change of their file.

struct CachedStore {
    FileSnapshot file;
    IniIndex index;
};

std::mutex& StoreMutex() {
    static std::mutex m;
    return m;
}

QHash<QString, CachedStore>& Stores() {
    static QHash<QString, CachedStore> stores;
    return stores;
}

// The store as it is now; nullptr when something that is no regular file stands in its place or
// it cannot be read (such a store is never written over), an empty store when there is no file.
// With compare, the file's content is compared even when its stamp tells no change. The caller
// holds the store lock.
const CachedStore* CurrentStore(const QString& path, bool compare = false) {
    static const CachedStore empty;
    if (path.isEmpty()) return &empty;
    auto& stores = Stores();
    CachedStore& store = stores[path];
    if (compare) store.file.racy = true;
    const SnapshotRefresh refresh = RefreshSnapshot(path, store.file);
    if (refresh.status != FileReadStatus::Read) {
        stores.remove(path);
        return refresh.status == FileReadStatus::Missing ? &empty : nullptr;
    }
    if (refresh.changed) store.index = IndexOf(store.file.bytes);
    return &store;
}

void ChangeStore(const QString& appName, const QString& section,
                 const QList<std::pair<QString, std::optional<QString>>>& changes) {
    std::lock_guard lock(StoreMutex());
    const StoreFile file = FileOf(appName);
    if (file.path.isEmpty()) return;
    // What the file holds now, whatever its stamp tells, so that no change made beside the program
    // is written over.
    const CachedStore* old = CurrentStore(file.path, true);
    if (!old) return;
    IniChanges wholeKeys;
    for (const auto& [key, value] : changes) wholeKeys.append({FullKey(file, section, key), value});
    if (HoldsChanges(old->file.bytes, old->index, wholeKeys)) return;
    std::optional<std::pair<QByteArray, IniIndex>> changed =
        ChangedIni(old->file.bytes, old->index, wholeKeys);
    if (!changed || changed->first == old->file.bytes) return;
    MakeFolders(QFileInfo(file.path).absolutePath());
    if (!ReplaceFile(file.path, changed->first)) {
        Stores().remove(file.path);
        return;
    }
    // The store as written, compared by its content at the next read (anything may have come in
    // its place since).
    CachedStore written;
    written.file.stamp = StampOf(file.path);
    written.file.bytes = std::move(changed->first);
    written.file.racy = true;
    written.index = std::move(changed->second);
    Stores()[file.path] = std::move(written);
}

}  // namespace

QString ProgramSettingsName() { return QStringLiteral("Travune"); }

QString UserConfigFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

void MakeUserConfigFolder() {
    if (::geteuid() != 0) return;
    const QString folder = UserConfigFolder();
    if (!folder.isEmpty()) MakeFolders(folder);
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& def) {
    std::lock_guard lock(StoreMutex());
    const StoreFile file = FileOf(appName);
    const CachedStore* store = CurrentStore(file.path);
    if (!store) return def;
    return IniValue(store->file.bytes, store->index, FullKey(file, section, key)).value_or(def);
}

SettingValues GetAllSettings(const QString& appName, const QString& section) {
    std::lock_guard lock(StoreMutex());
    const StoreFile file = FileOf(appName);
    const CachedStore* store = CurrentStore(file.path);
    if (!store) return {};
    const QString group = FullKey(file, section, QString());
    SettingValues values;
    for (const IniIndex::Key& k : store->index.keys) {
        if (!k.key.startsWith(group) || k.key.indexOf(u'/', group.size()) >= 0) continue;
        if (std::optional<QString> value = ValueOf(store->file.bytes, k))
            values.append({k.key.sliced(group.size()), std::move(*value)});
    }
    return values;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    SaveSettings(appName, section, {{key, value}});
}

void SaveSettings(const QString& appName, const QString& section, const SettingValues& values) {
    QList<std::pair<QString, std::optional<QString>>> changes;
    for (const auto& [key, value] : values) changes.append({key, value});
    ChangeStore(appName, section, changes);
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    ChangeStore(appName, section, {{key, std::nullopt}});
}

void SetUserSettingsFile(const QString& iniPath) {
    std::lock_guard lock(StoreMutex());
    SettingsFile() = iniPath;
}
