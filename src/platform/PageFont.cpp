#include "platform/PageFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <map>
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

using CharMap = std::map<char32_t, quint32>;  // code point -> glyph

// The font's Unicode character map: its format 12 table, else its format 4 table.
CharMap ReadCharMap(const QByteArray& cmap, quint32) {
    qint64 format12 = -1;
    qint64 format4 = -1;
    for (quint16 i = 0, n = Get16(cmap, 2); i < n; ++i) {
        const quint16 platform = Get16(cmap, 4 + 8 * i);
        const quint16 encoding = Get16(cmap, 6 + 8 * i);
        const qint64 at = Get32(cmap, 8 + 8 * i);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        const quint16 format = Get16(cmap, at);
        if (format == 12 && format12 < 0) format12 = at;
        if (format == 4 && format4 < 0) format4 = at;
    }
    CharMap map;
    if (format12 >= 0) {
        for (quint32 g = 0, n = Get32(cmap, format12 + 12); g < n; ++g) {
            const qint64 at = format12 + 16 + 12 * qint64(g);
            if (at + 12 > cmap.size()) break;
            const char32_t first = Get32(cmap, at);
            const char32_t last = Get32(cmap, at + 4);
            if (last < first || last > 0x10FFFF) continue;
            for (char32_t c = first; c <= last; ++c) map[c] = Get32(cmap, at + 8) + (c - first);
        }
    } else if (format4 >= 0) {
        const quint16 segments = Get16(cmap, format4 + 6) / 2;
        const qint64 ends = format4 + 14;
        const qint64 starts = ends + 2 * segments + 2;
        const qint64 deltas = starts + 2 * segments;
        const qint64 offsets = deltas + 2 * segments;
        for (quint16 s = 0; s < segments; ++s) {
            const quint16 delta = Get16(cmap, deltas + 2 * s);
            const quint16 offset = Get16(cmap, offsets + 2 * s);
            for (char32_t c = Get16(cmap, starts + 2 * s); c <= Get16(cmap, ends + 2 * s) && c < 0xFFFF;
                 ++c) {
                quint16 glyph = quint16(c + delta);
                if (offset != 0) {
                    const quint16 g =
                        Get16(cmap, offsets + 2 * s + offset + 2 * (c - Get16(cmap, starts + 2 * s)));
                    glyph = g != 0 ? quint16(g + delta) : 0;
                }
                if (glyph != 0) map[c] = glyph;
            }
        }
    }
    return map;
}

// Code points left out of the copy's character map: the CJK and the Kangxi radicals.
bool LeftOut(char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; }

// A format 12 character map, as both the Unicode (0, 4) and the Windows (3, 10) table.
QByteArray WriteCharMap(const CharMap& map) {
    std::vector<std::array<quint32, 3>> groups;  // first, last code point, first glyph
    for (const auto& [c, glyph] : map) {
        if (LeftOut(c) || glyph == 0) continue;
        if (!groups.empty() && groups.back()[1] + 1 == c &&
            groups.back()[2] + (c - groups.back()[0]) == glyph)
            groups.back()[1] = c;
        else
            groups.push_back({c, c, glyph});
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
    Put32(t, 16 + 12 * quint32(groups.size()));
    Put32(t, 0);  // language
    Put32(t, quint32(groups.size()));
    for (const auto& group : groups)
        for (const quint32 v : group) Put32(t, v);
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
    for (const int id : registered_) QFontDatabase::removeApplicationFont(id);
    registered_.clear();
}
