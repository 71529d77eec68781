#include "platform/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <optional>
#include <vector>

#include "platform/FileHead.h"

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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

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
};

// The next logical line from pos on, comments and blank lines skipped; false at the end.
bool NextIniLine(const QByteArray& data, qsizetype& pos, IniLine& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < size && IsSpace(data[start])) ++start;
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
            if (i < size) {
                const char escaped = data[i++];
                // "\" with a line end of two characters takes both.
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < size && IsSpace(data[i])) ++i;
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
    return line.end > line.start;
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

// What a section line stands for: the start of the keys below it ("" for the top level, else the
// name followed by "/").
QString SectionPrefix(QByteArrayView line) {
    const qsizetype close = line.indexOf(']');
    const QByteArray name = (close < 0 ? line.sliced(1) : line.sliced(1, close - 1)).toByteArray().trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0) return QString::fromLatin1(name.sliced(1)) + u'/';
    return UnescapedKey(name) + u'/';
}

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
            for (const char* typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("})
                if (text.startsWith(QLatin1String(typed))) return std::nullopt;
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

// The entries and sections of a store, by their place in its bytes.
struct IniEntry {
    QString key;  // the whole key: the section's name, "/", the key
    qsizetype start = 0;
    qsizetype valueStart = 0;  // past the "=" and the blanks after it
    qsizetype valueEnd = 0;    // before the blanks at the end of the line
    qsizetype end = 0;
};

struct IniSection {
    QString prefix;     // the start of its keys: "" for the top level, else its name and "/"
    qsizetype end = 0;  // the end of its header line, later of its last entry
};

struct IniStore {
    std::vector<IniEntry> entries;
    std::vector<IniSection> sections;  // the first one holds the lines before any header
};

qsizetype TextStart(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; }

IniStore ParseIni(const QByteArray& bytes) {
    IniStore store;
    const qsizetype begin = TextStart(bytes);
    store.sections.push_back({QString(), begin});
    qsizetype pos = begin;
    IniLine line;
    while (NextIniLine(bytes, pos, line)) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(line.start, line.end - line.start);
        if (text.startsWith('[')) {
            store.sections.push_back({SectionPrefix(text), line.end});
            continue;
        }
        // A line without "=" holds no value; it stays in the file as it is.
        if (line.equals < 0) continue;
        IniEntry entry;
        entry.key = store.sections.back().prefix +
                    UnescapedKey(text.first(line.equals - line.start).toByteArray().trimmed());
        entry.start = line.start;
        entry.valueStart = line.equals + 1;
        while (entry.valueStart < line.end &&
               (bytes[entry.valueStart] == ' ' || bytes[entry.valueStart] == '\t'))
            ++entry.valueStart;
        entry.end = line.end;
        entry.valueEnd = line.end;
        while (entry.valueEnd > entry.valueStart &&
               (bytes[entry.valueEnd - 1] == ' ' || bytes[entry.valueEnd - 1] == '\t'))
            --entry.valueEnd;
        store.entries.push_back(entry);
        store.sections.back().end = line.end;
    }
    return store;
}

// The value of the key: the last entry of that key counts.
std::optional<QString> IniValue(const QByteArray& bytes, const IniStore& store, const QString& key) {
    for (auto it = store.entries.crbegin(); it != store.entries.crend(); ++it)
        if (it->key == key)
            return UnescapedValue(QByteArrayView(bytes).sliced(it->valueStart, it->end - it->valueStart));
    return std::nullopt;
}

// The store's bytes with the key set to value, or without the key when value is nothing. The
// other lines stay as they are, comments included; a new key goes at the end of its section, a new
// section at the end of the store.
QByteArray WithIniValue(const QByteArray& bytes, const QString& key, const std::optional<QString>& value) {
    const IniStore store = ParseIni(bytes);
    const QByteArray eol = bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    std::vector<const IniEntry*> matches;
    for (const IniEntry& e : store.entries)
        if (e.key == key) matches.push_back(&e);

    QByteArray out = bytes;
    // Removes an entry's line with its line end, from the back, so the places before it hold.
    const auto removeLine = [&out](const IniEntry& e) {
        qsizetype end = e.end;
        if (end < out.size() && out[end] == '\r') ++end;
        if (end < out.size() && out[end] == '\n') ++end;
        out.remove(e.start, end - e.start);
    };
    if (!matches.empty()) {
        std::size_t keep = matches.size();
        if (value) {
            keep = matches.size() - 1;
            const IniEntry& last = *matches[keep];
            out.replace(last.valueStart, last.valueEnd - last.valueStart, EscapedValue(*value));
        }
        for (std::size_t n = keep; n-- > 0;) removeLine(*matches[n]);
        return out;
    }
    if (!value) return out;

    const qsizetype slash = key.indexOf(u'/');
    const QString section = slash < 0 ? QString() : key.first(slash);
    const QString prefix = slash < 0 ? QString() : section + u'/';
    const QByteArray entryLine =
        EscapedKey(slash < 0 ? key : key.sliced(slash + 1)) + '=' + EscapedValue(*value);
    for (auto it = store.sections.crbegin(); it != store.sections.crend(); ++it) {
        if (it->prefix != prefix) continue;
        qsizetype at = it->end;
        if (at == TextStart(out)) {
            out.insert(at, entryLine + eol);
        } else {
            // After the rest of the text line (a comment may follow the last entry).
            while (at < out.size() && out[at] != '\n' && out[at] != '\r') ++at;
            out.insert(at, eol + entryLine);
        }
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r')) out += eol;
    if (out.size() > TextStart(out) && !out.endsWith(eol + eol)) out += eol;  // a blank line between sections
    out += SectionHeader(section) + eol + entryLine + eol;
    return out;
}

// ---------------------------------------------------------------------------------------------

// The store's bytes; nothing when something that is no regular file stands in its place or it
// cannot be read (such a store is never written over).
std::optional<QByteArray> StoreBytes(const StoreFile& file) {
    FileContents contents = ReadRegularFile(file.path);
    if (contents.status == FileReadStatus::Read) return std::move(contents.bytes);
    if (contents.status == FileReadStatus::Missing) return QByteArray();
    return std::nullopt;
}

void ChangeStore(const QString& appName, const QString& section,
                 const QList<std::pair<QString, std::optional<QString>>>& changes) {
    const StoreFile file = FileOf(appName);
    if (file.path.isEmpty()) return;
    const std::optional<QByteArray> old = StoreBytes(file);
    if (!old) return;
    QByteArray bytes = *old;
    for (const auto& [key, value] : changes) bytes = WithIniValue(bytes, FullKey(file, section, key), value);
    if (bytes == *old) return;
    QDir().mkpath(QFileInfo(file.path).absolutePath());
    ReplaceFile(file.path, bytes);
}

}  // namespace

QString ProgramSettingsName() { return QStringLiteral("Travune"); }

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& def) {
    const StoreFile file = FileOf(appName);
    const std::optional<QByteArray> bytes = StoreBytes(file);
    if (!bytes) return def;
    return IniValue(*bytes, ParseIni(*bytes), FullKey(file, section, key)).value_or(def);
}

SettingValues GetAllSettings(const QString& appName, const QString& section) {
    const StoreFile file = FileOf(appName);
    const std::optional<QByteArray> bytes = StoreBytes(file);
    if (!bytes) return {};
    const IniStore store = ParseIni(*bytes);
    const QString group = FullKey(file, section, QString());
    SettingValues values;
    QStringList seen;
    for (const IniEntry& e : store.entries) {
        if (!e.key.startsWith(group) || e.key.indexOf(u'/', group.size()) >= 0 || seen.contains(e.key))
            continue;
        seen << e.key;
        if (const std::optional<QString> value = IniValue(*bytes, store, e.key))
            values.append({e.key.sliced(group.size()), *value});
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

void SetUserSettingsFile(const QString& iniPath) { SettingsFile() = iniPath; }
