#include "platform/Profile.h"

#include <iconv.h>

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/FileHead.h"
#include "platform/FileStamp.h"

namespace {

// ---- Code pages ----------------------------------------------------------------------------

// Windows-1252: 0x80..0x9F differ from Latin-1; five positions are unassigned and map to the
// C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Decode1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray Encode1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kCp1252High[k] == c) b = static_cast<char>(0x80 + k);
        }
        out[i] = b;
    }
    return out;
}

// Code page 936 through iconv, which glibc always provides (Qt's own converters depend on how Qt
// was built).
QByteArray Iconv(const QByteArray& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return QByteArray();
    QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
    char* src = const_cast<char*>(in.constData());
    std::size_t srcLeft = static_cast<std::size_t>(in.size());
    char* dst = out.data();
    std::size_t dstLeft = static_cast<std::size_t>(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            const auto used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<std::size_t>(out.size() - used);
            continue;
        }
        // A byte (sequence) that does not convert: put a replacement in and go on.
        const bool toUtf16 = std::string_view(to).starts_with("UTF-16");
        const char* rep = toUtf16 ? "\xFD\xFF" : "?";
        const std::size_t repLen = toUtf16 ? 2 : 1;
        if (dstLeft < repLen) {
            const auto used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<std::size_t>(out.size() - used);
        }
        std::memcpy(dst, rep, repLen);
        dst += repLen;
        dstLeft -= repLen;
        ++src;
        --srcLeft;
        if (!toUtf16) {
            // Skip the rest of the UTF-16 unit (two bytes per unit).
            if (srcLeft > 0) {
                ++src;
                --srcLeft;
            }
        }
    }
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(dst - out.data());
    return out;
}

QString DecodeCp936(const QByteArray& bytes) {
    // Stateless: bytes that end inside a double-byte character end in a replacement character
    // instead of being held back and lost.
    QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
    if (dec.isValid()) return dec.decode(bytes);
    const QByteArray u16 = Iconv(bytes, "UTF-16LE", "CP936");
    return QString(reinterpret_cast<const QChar*>(u16.constData()), u16.size() / 2);
}

QByteArray EncodeCp936(const QString& text) {
    QStringEncoder enc("GBK");
    if (enc.isValid()) return enc.encode(text);
    const QByteArray u16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return Iconv(u16, "CP936", "UTF-16LE");
}

// ---- Parsing -------------------------------------------------------------------------------

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

QStringView Trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

QStringView Unquoted(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// One line of a profile file, as the writer and the reader see it.
struct Line {
    enum Kind { Other, SectionHead, KeyLine } kind = Other;
    QString name;  // section name or key, trimmed
    bool hasValue = false;
    QString value;  // trimmed and unquoted
};

Line ParseLine(QStringView raw) {
    Line l;
    const QStringView t = Trimmed(raw);
    if (t.isEmpty()) return l;
    if (t.front() == u'[') {
        const qsizetype close = t.indexOf(u']');
        l.kind = Line::SectionHead;
        l.name = Trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1)).toString();
        return l;
    }
    l.kind = Line::KeyLine;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) {
        l.name = t.toString();
        return l;
    }
    l.name = Trimmed(t.left(eq)).toString();
    l.hasValue = true;
    l.value = Unquoted(Trimmed(t.mid(eq + 1))).toString();
    return l;
}

// section (lower case) -> key (lower case) -> value; the first key of the first section holding it
// wins. A key without "=" is recorded without a value, so it hides later values as the first match.
using Parsed = QHash<QString, QHash<QString, std::optional<QString>>>;

Parsed Parse(const QString& text) {
    Parsed p;
    QHash<QString, std::optional<QString>>* cur = nullptr;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = n;
        const Line l = ParseLine(QStringView(text).mid(start, end - start));
        if (l.kind == Line::SectionHead) {
            cur = &p[l.name.toLower()];
        } else if (l.kind == Line::KeyLine && cur) {
            const QString k = l.name.toLower();
            if (!cur->contains(k))
                cur->insert(k, l.hasValue ? std::optional<QString>(l.value) : std::nullopt);
        }
        start = end + 1;
    }
    return p;
}

// ---- Cache ---------------------------------------------------------------------------------

// A parsed profile file, parsed again at each change of the file (FileStamp.h). Only regular files
// are profile files: a FIFO, a device or a folder in a file's place counts as missing (reading a
// FIFO would wait for a writer for ever).
struct CacheEntry {
    FileSnapshot file;
    ProfileCodec codec = ProfileCodec::Windows1252;
    Parsed parsed;
};

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
QHash<QString, CacheEntry>& Cache() {
    static QHash<QString, CacheEntry> c;
    return c;
}

// The parsed file, or nullptr when it cannot be read. The caller holds the cache lock.
const Parsed* Lookup(const QString& path, ProfileCodec codec) {
    auto& cache = Cache();
    CacheEntry& e = cache[path];
    if (e.codec != codec) {
        e.file = FileSnapshot{};  // read again in the other code page
        e.codec = codec;
    }
    const SnapshotRefresh refresh = RefreshSnapshot(path, e.file);
    if (refresh.status != FileReadStatus::Read) {
        cache.remove(path);
        return nullptr;
    }
    if (refresh.changed) e.parsed = Parse(DecodeCodePage(e.file.bytes, codec));
    return &e.parsed;
}

QString CutToSize(const QString& s, int size) {
    if (size <= 0) return QString();
    return s.size() > size - 1 ? s.left(size - 1) : s;
}

ProfileCodec Resolve(ProfileCodec codec, const QString& file) {
    return codec == ProfileCodec::ByName ? ProfileCodecForFile(file) : codec;
}

}  // namespace

QString DecodeCodePage(const QByteArray& bytes, ProfileCodec codec) {
    return codec == ProfileCodec::Cp936 ? DecodeCp936(bytes) : Decode1252(bytes);
}

QByteArray EncodeCodePage(const QString& text, ProfileCodec codec) {
    return codec == ProfileCodec::Cp936 ? EncodeCp936(text) : Encode1252(text);
}

ProfileCodec ProfileCodecForFile(const QString& file) {
    return QFileInfo(file).fileName().startsWith(QLatin1String("chinese"), Qt::CaseInsensitive)
               ? ProfileCodec::Cp936
               : ProfileCodec::Windows1252;
}

void ClearProfileCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int size,
                                const QString& file, ProfileCodec codec) {
    QString fallback = def;
    while (!fallback.isEmpty() && IsBlank(fallback.back())) fallback.chop(1);
    fallback = CutToSize(fallback, size);
    std::lock_guard lock(CacheMutex());
    const Parsed* p = Lookup(file, Resolve(codec, file));
    if (!p) return fallback;
    const auto sec = p->constFind(Trimmed(section).toString().toLower());
    if (sec == p->cend()) return fallback;
    const auto k = sec->constFind(Trimmed(key).toString().toLower());
    if (k == sec->cend() || !k->has_value()) return fallback;
    return CutToSize(**k, size);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file, ProfileCodec codec) {
    codec = Resolve(codec, file);
    std::lock_guard lock(CacheMutex());
    Cache().remove(file);

    // The file is rewritten from what it holds: when it is there but cannot be read (no right to
    // read it, or no regular file), nothing is written at all.
    QString text;
    QString eol = QStringLiteral("\r\n");
    const FileContents old = ReadRegularFile(file);
    if (old.status != FileReadStatus::Read && old.status != FileReadStatus::Missing) return false;
    if (old.status == FileReadStatus::Read) {
        text = DecodeCodePage(old.bytes, codec);
        if (!text.isEmpty() && !text.contains(QLatin1String("\r\n")) && text.contains(u'\n')) eol = "\n";
    }
    // Split keeping every line as it is; a last line without an end of line stays so.
    QStringList lines;
    if (!text.isEmpty()) {
        lines = text.split(u'\n');
        if (lines.back().isEmpty()) lines.removeLast();
        if (eol == QLatin1String("\r\n"))
            for (QString& l : lines)
                if (l.endsWith(u'\r')) l.chop(1);
    }

    const QString wantSection = Trimmed(section).toString();
    const QString wantKey = Trimmed(key).toString();
    const QString newLine = wantKey + u'=' + value;
    qsizetype secLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = ParseLine(lines[i]);
        if (l.kind == Line::SectionHead && l.name.compare(wantSection, Qt::CaseInsensitive) == 0) {
            secLine = i;
            break;
        }
    }
    if (secLine < 0) {
        if (!lines.isEmpty() && !Trimmed(lines.back()).isEmpty()) lines.append(QString());
        lines.append(u'[' + wantSection + u']');
        lines.append(newLine);
    } else {
        qsizetype lastContent = secLine;
        qsizetype found = -1;
        for (qsizetype i = secLine + 1; i < lines.size(); ++i) {
            const Line l = ParseLine(lines[i]);
            if (l.kind == Line::SectionHead) break;
            if (l.kind == Line::KeyLine) {
                lastContent = i;
                if (l.name.compare(wantKey, Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            }
        }
        if (found >= 0)
            lines[found] = newLine;
        else
            lines.insert(lastContent + 1, newLine);
    }

    QString out = lines.join(eol);
    out += eol;
    return ReplaceFile(file, EncodeCodePage(out, codec));
}
