#include "platform/PageFont.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFontDatabase>
#include <QFontInfo>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {
quint32 TableTag(const char (&tag)[5]) { return qFromBigEndian<quint32>(tag); }

quint16 Get16(const QByteArray& b, qint64 at) {
    return at >= 0 && at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
quint32 Get32(const QByteArray& b, qint64 at) {
    return at >= 0 && at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}
void Put16(QByteArray& b, quint16 v) {
    char c[2];
    qToBigEndian(v, c);
    b.append(c, 2);
}
void Put32(QByteArray& b, quint32 v) {
    char c[4];
    qToBigEndian(v, c);
    b.append(c, 4);
}

// Code points first...last mapped to the glyphs glyph, glyph + 1, ...
struct Range {
    char32_t first;
    char32_t last;
    quint32 glyph;
};
using CharMap = std::vector<Range>;  // in the order of the code points, none overlapping

// Adds first...last -> glyph... after the ranges in `map`, joined to the last one where it goes on
// from it.
void Append(CharMap& map, char32_t first, char32_t last, quint32 glyph) {
    if (!map.empty()) {
        Range& back = map.back();
        if (back.last + 1 == first && back.glyph + (first - back.first) == glyph) {
            back.last = last;
            return;
        }
    }
    map.push_back({first, last, glyph});
}

// A table of a character map is taken only when it is sound: its ranges in order without
// overlapping, every glyph it maps one of the font's `glyphs`, all of it within the table. A damaged
// table has no one reading to copy (a code point in two ranges has two glyphs, a glyph past the
// font's has nothing to draw). The checks also bound the work by the table's size: a format 12 range
// is taken whole (and, its glyphs being the font's, spans no more code points than the font has
// glyphs), and the segments of a format 4 table cover each of its 65536 code points once at most.

// A format 12 table at `at` in the character map `cmap`.
std::optional<CharMap> ReadFormat12(const QByteArray& cmap, qint64 at, quint32 glyphs) {
    const qint64 length = Get32(cmap, at + 4);
    const qint64 count = Get32(cmap, at + 12);
    if (length < 16 || at + length > cmap.size() || count > (length - 16) / 12) return std::nullopt;
    CharMap map;
    for (qint64 g = 0; g < count; ++g) {
        const qint64 p = at + 16 + 12 * g;
        const char32_t first = Get32(cmap, p);
        const char32_t last = Get32(cmap, p + 4);
        const quint32 glyph = Get32(cmap, p + 8);
        if (first > last || last > 0x10FFFF) return std::nullopt;
        if (g > 0 && first <= Get32(cmap, p - 8)) return std::nullopt;  // not after the range before
        if (quint64(glyph) + (last - first) >= glyphs) return std::nullopt;
        if (glyph != 0)
            Append(map, first, last, glyph);
        else if (first < last)  // glyph 0 is no glyph: the range starts at the next code point
            Append(map, first + 1, last, 1);
    }
    return map;
}

// A format 4 table at `at` in the character map `cmap`.
std::optional<CharMap> ReadFormat4(const QByteArray& cmap, qint64 at, quint32 glyphs) {
    // Some fonts give a length short of their table; it ends at the character map's end at most.
    const qint64 end = std::min<qint64>(at + Get16(cmap, at + 2), cmap.size());
    const int segments = Get16(cmap, at + 6) / 2;
    const qint64 ends = at + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 offsets = deltas + 2 * segments;
    const qint64 glyphIds = offsets + 2 * segments;
    if (glyphIds > end) return std::nullopt;
    CharMap map;
    for (int s = 0; s < segments; ++s) {
        const char32_t first = Get16(cmap, starts + 2 * s);
        const char32_t last = Get16(cmap, ends + 2 * s);
        const quint16 delta = Get16(cmap, deltas + 2 * s);
        const quint16 offset = Get16(cmap, offsets + 2 * s);
        if (first > last) return std::nullopt;
        if (s > 0 && first <= Get16(cmap, ends + 2 * s - 2)) return std::nullopt;
        if (first == 0xFFFF) continue;  // the closing segment, which maps nothing
        const char32_t stop = std::min<char32_t>(last, 0xFFFE);
        const qint64 array = offsets + 2 * s + offset;  // where offset is not 0: the segment's glyphs
        if (offset != 0 && (offset == 0xFFFF || array < glyphIds || array + 2 * (stop - first + 1) > end))
            return std::nullopt;
        for (char32_t c = first; c <= stop; ++c) {
            quint16 glyph = quint16(c + delta);
            if (offset != 0) {
                const quint16 g = Get16(cmap, array + 2 * (c - first));
                glyph = g != 0 ? quint16(g + delta) : 0;
            }
            if (glyph >= glyphs) return std::nullopt;
            if (glyph != 0) Append(map, c, c, glyph);
        }
    }
    return map;
}

// The font's Unicode character map: its first sound format 12 table, else its first sound format
// 4 table; empty when it has neither.
CharMap ReadCharMap(const QByteArray& cmap, quint32 glyphs) {
    std::vector<qint64> format12;
    std::vector<qint64> format4;
    for (quint16 i = 0, n = Get16(cmap, 2); i < n; ++i) {
        const quint16 platform = Get16(cmap, 4 + 8 * i);
        const quint16 encoding = Get16(cmap, 6 + 8 * i);
        const qint64 at = Get32(cmap, 8 + 8 * i);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        const quint16 format = Get16(cmap, at);
        if (format != 12 && format != 4) continue;
        std::vector<qint64>& tables = format == 12 ? format12 : format4;
        if (std::find(tables.begin(), tables.end(), at) == tables.end()) tables.push_back(at);
    }
    for (const qint64 at : format12)
        if (auto map = ReadFormat12(cmap, at, glyphs)) return std::move(*map);
    for (const qint64 at : format4)
        if (auto map = ReadFormat4(cmap, at, glyphs)) return std::move(*map);
    return {};
}

// The code points left out of the copy's character map: the CJK and the Kangxi radicals.
constexpr char32_t kLeftOutFirst = 0x2E80;
constexpr char32_t kLeftOutLast = 0x2FDF;

// A format 12 character map of `map` less the radicals, as both the Unicode (0, 4) and the Windows
// (3, 10) table.
QByteArray WriteCharMap(const CharMap& map) {
    CharMap kept;
    for (const Range& r : map) {
        if (r.last < kLeftOutFirst || r.first > kLeftOutLast) {
            kept.push_back(r);
            continue;
        }
        if (r.first < kLeftOutFirst) kept.push_back({r.first, kLeftOutFirst - 1, r.glyph});
        if (r.last > kLeftOutLast)
            kept.push_back({kLeftOutLast + 1, r.last, r.glyph + (kLeftOutLast + 1 - r.first)});
    }
    QByteArray t;
    Put16(t, 0);  // version
    Put16(t, 2);
    for (const auto& [platform, encoding] : {std::pair<quint16, quint16>{0, 4}, {3, 10}}) {
        Put16(t, platform);
        Put16(t, encoding);
        Put32(t, 4 + 2 * 8);
    }
    Put16(t, 12);
    Put16(t, 0);
    Put32(t, 16 + 12 * quint32(kept.size()));
    Put32(t, 0);  // language
    Put32(t, quint32(kept.size()));
    for (const Range& r : kept)
        for (const quint32 v : {quint32(r.first), quint32(r.last), r.glyph}) Put32(t, v);
    return t;
}

// The PostScript name in a name table (ID 6).
QString PostScriptName(const QByteArray& name) {
    const qint64 strings = Get16(name, 4);
    for (quint16 i = 0, n = Get16(name, 2); i < n; ++i) {
        const qint64 at = 6 + 12 * i;
        if (Get16(name, at + 6) != 6) continue;
        const QByteArray text = name.mid(strings + Get16(name, at + 10), Get16(name, at + 8));
        if (Get16(name, at) == 1) return QString::fromLatin1(text);
        QString s;
        for (qsizetype k = 0; k + 1 < text.size(); k += 2) s += QChar(Get16(text, k));
        return s;
    }
    return {};
}

QByteArray NameTable(const QString& family, const QString& style, const QString& postScript) {
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, style}, {4, family + u' ' + style}, {6, postScript}};
    QByteArray t;
    QByteArray strings;
    Put16(t, 0);
    Put16(t, std::size(names));
    Put16(t, 6 + 12 * std::size(names));
    for (const auto& [id, text] : names) {
        QByteArray s;
        for (const QChar c : text) Put16(s, c.unicode());
        for (const quint16 v :
             {quint16(3), quint16(1), quint16(0x409), id, quint16(s.size()), quint16(strings.size())})
            Put16(t, v);
        strings += s;
    }
    return t + strings;
}

// The sum of the big-endian 32-bit words of `data`, the last one padded with zeros.
quint32 TableSum(const QByteArray& data) {
    quint32 sum = 0;
    const qsizetype whole = data.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) sum += Get32(data, i);
    if (whole < data.size()) sum += Get32(data.mid(whole) + QByteArray(3, '\0'), 0);
    return sum;
}

// A font file of the given tables; the check sum adjustment in the head table is set.
QByteArray FontFile(const std::map<quint32, QByteArray>& tables, bool cff) {
    const quint16 n = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Put32(file, cff ? TableTag("OTTO") : 0x00010000);
    for (const quint16 v : {n, quint16(power * 16), log, quint16(n * 16 - power * 16)}) Put16(file, v);
    QByteArray body;
    qsizetype head = -1;
    for (const auto& [tag, data] : tables) {
        if (tag == TableTag("head")) head = 12 + 16 * n + body.size();
        Put32(file, tag);
        Put32(file, TableSum(data));
        Put32(file, quint32(12 + 16 * n + body.size()));
        Put32(file, quint32(data.size()));
        body += data;
        while (body.size() % 4 != 0) body.append('\0');
    }
    file += body;
    const quint32 adjustment = 0xB1B0AFBA - TableSum(file);
    char c[4];
    qToBigEndian(adjustment, c);
    file.replace(head + 8, 4, c, 4);
    return file;
}

bool IsCjkFont(const QRawFont& font) {
    const QList<QFontDatabase::WritingSystem> systems = font.supportedWritingSystems();
    return std::any_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem w) {
        return w == QFontDatabase::SimplifiedChinese || w == QFontDatabase::TraditionalChinese ||
               w == QFontDatabase::Japanese || w == QFontDatabase::Korean;
    });
}
}  // namespace

QByteArray PageFont::CopyFile(const QRawFont& font, const QString& family) {
    const QByteArray maxp = font.fontTable("maxp");
    const CharMap map = ReadCharMap(font.fontTable("cmap"), Get16(maxp, 4));
    if (map.empty()) return {};
    std::map<quint32, QByteArray> tables;
    for (const char* tag : {"head", "hhea", "OS/2", "hmtx", "post", "CFF ", "glyf", "loca", "cvt ", "fpgm",
                            "prep", "gasp", "GDEF", "GPOS"}) {
        QByteArray data = font.fontTable(tag);
        if (!data.isEmpty()) tables[qFromBigEndian<quint32>(tag)] = std::move(data);
    }
    const bool cff = tables.count(TableTag("CFF ")) != 0;
    if (tables[TableTag("head")].size() < 54 || !(cff || tables.count(TableTag("glyf")))) return {};
    tables[TableTag("maxp")] = maxp;
    tables[TableTag("cmap")] = WriteCharMap(map);
    tables[TableTag("name")] = NameTable(family, font.styleName(), PostScriptName(font.fontTable("name")));
    tables[TableTag("head")].replace(8, 4, QByteArray(4, '\0'));  // the file's check sum, set anew
    return FontFile(tables, cff);
}

QString PageFont::Copy(const QRawFont& font) {
    const QString key = font.familyName() + u'\n' + font.styleName();
    if (const auto known = copies_.constFind(key); known != copies_.cend()) return *known;
    QString& copy = copies_[key];
    const QString family = font.familyName() + QStringLiteral(" Print");
    const QByteArray file = CopyFile(font, family);
    if (file.isEmpty()) return copy;
    const int id = QFontDatabase::addApplicationFontFromData(file);
    if (id < 0) return copy;
    registered_.push_back(id);
    if (QFontDatabase::applicationFontFamilies(id).contains(family)) copy = family;
    return copy;
}

QFont PageFont::For(const QFont& font, const QString& line) {
    Faces& faces = faces_[font.key()];
    if (!faces.latin.isValid()) {
        faces.latin = QRawFont::fromFont(font);
        faces.family = QFontInfo(font).family();
        faces.cjk = IsCjkFont(faces.latin);
        if (faces.cjk) {
            const QString copy = Copy(faces.latin);
            if (!copy.isEmpty()) faces.family = copy;
        }
    }
    QStringList families;
    if (faces.cjk) families << faces.family;
    for (const char32_t c : line.toUcs4()) {
        if (faces.latin.supportsCharacter(c)) continue;
        if (!faces.hanKnown) {
            faces.hanKnown = true;
            const QRawFont han = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
            if (han.isValid() && IsCjkFont(han)) faces.han = Copy(han);
        }
        if (!faces.han.isEmpty()) {
            if (families.isEmpty()) families << faces.family;
            if (!families.contains(faces.han)) families << faces.han;
        }
        break;
    }
    if (families.isEmpty()) return font;  // Latin text in a Latin font, as it is
    QFont page(font);
    page.setFamilies(families);
    return page;
}

void PageFont::Release() {
    faces_.clear();
    copies_.clear();
    if (registered_.empty()) return;
    for (const int id : registered_) QFontDatabase::removeApplicationFont(id);
    registered_.clear();
#ifdef __GLIBC__
    // A copy takes tens of MB of the heap, in blocks the allocator keeps for later use once they are
    // freed (it raises its limit for blocks of their own after the first such block goes): give
    // them back to the system, or the print would cost the rest of the session that much.
    malloc_trim(0);
#endif
}
