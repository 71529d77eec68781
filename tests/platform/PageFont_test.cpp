// The copy of a CJK font that printed pages draw in: made from small fonts built here, read back by
// the font engine (its character map, its names) and checked against the font file format (its
// check sums); damaged character maps get no copy; the copies leave the font database again.

#include "platform/PageFont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>
#include <map>
#include <vector>

namespace {

// ---- A small font ------------------------------------------------------------------------------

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
quint16 Get16(const QByteArray& b, qsizetype at) {
    return at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
quint32 Get32(const QByteArray& b, qsizetype at) {
    return at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}

// Code points first...last to glyphs glyph, glyph + 1, ...
struct Group {
    quint32 first;
    quint32 last;
    quint32 glyph;
};

// A format 12 table of the groups, `count` the number it gives (the groups' own unless set).
QByteArray Format12(const std::vector<Group>& groups, qint64 count = -1) {
    QByteArray t;
    Put16(t, 12);
    Put16(t, 0);
    Put32(t, 16 + 12 * quint32(groups.size()));
    Put32(t, 0);
    Put32(t, quint32(count < 0 ? qint64(groups.size()) : count));
    for (const Group& g : groups)
        for (const quint32 v : {g.first, g.last, g.glyph}) Put32(t, v);
    return t;
}

// A segment of a format 4 table: its glyphs are code point + delta, or, where `glyphs` is given,
// those glyphs (+ delta unless 0). `rangeOffset` set puts that offset in place of the one to the
// glyphs.
struct Segment {
    quint16 first;
    quint16 last;
    quint16 delta = 0;
    std::vector<quint16> glyphs = {};
    int rangeOffset = -1;
};

// A format 4 table of the segments and the closing one (0xFFFF) after them.
QByteArray Format4(std::vector<Segment> segments) {
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const int n = int(segments.size());
    QByteArray ends, starts, deltas, offsets, glyphs;
    for (int s = 0; s < n; ++s) {
        const Segment& seg = segments[s];
        Put16(ends, seg.last);
        Put16(starts, seg.first);
        Put16(deltas, seg.delta);
        // From this segment's offset field to its first glyph in the array after the offsets.
        const int offset = seg.glyphs.empty() ? 0 : 2 * (n - s) + int(glyphs.size());
        Put16(offsets, quint16(seg.rangeOffset >= 0 ? seg.rangeOffset : offset));
        for (const quint16 g : seg.glyphs) Put16(glyphs, g);
    }
    QByteArray t;
    Put16(t, 4);
    Put16(t, quint16(14 + 2 + 8 * n + glyphs.size()));
    Put16(t, 0);
    Put16(t, quint16(2 * n));
    for (int i = 0; i < 3; ++i) Put16(t, 0);  // search hints, unused
    return t + ends + QByteArray(2, '\0') + starts + deltas + offsets + glyphs;
}

// A character map of the given tables as the Windows Unicode (3, 10) and (3, 1) tables.
QByteArray CharacterMap(const std::vector<QByteArray>& tables) {
    QByteArray t;
    Put16(t, 0);
    Put16(t, quint16(tables.size()));
    QByteArray body;
    for (const QByteArray& table : tables) {
        Put16(t, 3);
        Put16(t, Get16(table, 0) == 12 ? 10 : 1);
        Put32(t, quint32(4 + 8 * tables.size() + body.size()));
        body += table;
    }
    return t + body;
}

QByteArray NameTable(const std::map<quint16, QString>& names) {
    QByteArray t, strings;
    Put16(t, 0);
    Put16(t, quint16(names.size()));
    Put16(t, quint16(6 + 12 * names.size()));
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

// The text of name `id` in a name table.
QString NameOf(const QByteArray& name, quint16 id) {
    for (int i = 0, n = Get16(name, 2); i < n; ++i) {
        const qsizetype at = 6 + 12 * i;
        if (Get16(name, at + 6) != id) continue;
        const QByteArray text = name.mid(Get16(name, 4) + Get16(name, at + 10), Get16(name, at + 8));
        QString s;
        for (qsizetype k = 0; k + 1 < text.size(); k += 2) s += QChar(Get16(text, k));
        return s;
    }
    return {};
}

constexpr quint16 kGlyphs = 1000;

// A TrueType font of kGlyphs empty glyphs, glyph g advancing 500 + g units, with the character map
// `cmap`, marked as a font for Simplified Chinese.
QByteArray SmallFont(const QByteArray& cmap, const QString& family = QStringLiteral("Travune Small"),
                     const QString& style = QStringLiteral("Regular")) {
    std::map<QByteArray, QByteArray> tables;
    QByteArray& head = tables["head"];
    for (const quint32 v : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) Put32(head, v);
    Put16(head, 0);     // flags
    Put16(head, 1000);  // units to the em
    head += QByteArray(16, '\0');
    for (const int v : {0, -200, 1500, 800}) Put16(head, quint16(v));
    for (const int v : {0, 8, 2, 0, 0}) Put16(head, quint16(v));  // short glyph locations
    QByteArray& hhea = tables["hhea"];
    Put32(hhea, 0x00010000);
    for (const int v : {800, -200, 0, 1500, 0, 0, 1500, 1, 0, 0, 0, 0, 0, 0, 0}) Put16(hhea, quint16(v));
    Put16(hhea, kGlyphs);
    QByteArray& maxp = tables["maxp"];
    Put32(maxp, 0x00010000);
    Put16(maxp, kGlyphs);
    for (int i = 0; i < 13; ++i) Put16(maxp, i == 2 ? 2 : 0);  // two zones
    QByteArray& hmtx = tables["hmtx"];
    for (quint16 g = 0; g < kGlyphs; ++g) {
        Put16(hmtx, 500 + g);
        Put16(hmtx, 0);
    }
    tables["loca"] = QByteArray(2 * (kGlyphs + 1), '\0');
    tables["glyf"] = QByteArray(4, '\0');
    QByteArray& post = tables["post"];
    for (const quint32 v : {0x00030000u, 0u, 0xFF9C0032u, 0u, 0u, 0u, 0u, 0u}) Put32(post, v);
    QByteArray& os2 = tables["OS/2"];
    Put16(os2, 4);
    os2 += QByteArray(40, '\0');
    for (const quint32 v : {0u, 0u, 0u, 0u}) Put32(os2, v);  // Unicode ranges
    os2 += QByteArray(20, '\0');
    Put32(os2, 1u << 18);  // code page 936
    Put32(os2, 0);
    os2 += QByteArray(96 - os2.size(), '\0');
    tables["name"] = NameTable({{1, family},
                                {2, style},
                                {4, family + u' ' + style},
                                {6, QString(family).remove(u' ') + u'-' + style}});
    tables["cmap"] = cmap;

    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, quint16(tables.size()));
    for (int i = 0; i < 3; ++i) Put16(file, 0);  // search hints, unused
    QByteArray body;
    const qsizetype start = 12 + 16 * qsizetype(tables.size());
    for (const auto& [tag, data] : tables) {
        file += tag;
        Put32(file, 0);
        Put32(file, quint32(start + body.size()));
        Put32(file, quint32(data.size()));
        body += data;
        while (body.size() % 4 != 0) body += '\0';
    }
    return file + body;
}

// The sum of the big-endian 32-bit words of `data`, the last one padded with zeros.
quint32 Sum(QByteArray data) {
    while (data.size() % 4 != 0) data += '\0';
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) sum += Get32(data, i);
    return sum;
}

// ---- The copy ----------------------------------------------------------------------------------

bool Radical(char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; }

// Every code point up to U+2FFFF but the surrogates.
std::vector<char32_t> AllCodePoints() {
    std::vector<char32_t> all;
    for (char32_t c = 1; c < 0x30000; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
    return all;
}

// The copy maps every code point to the glyph the font maps it to, the radicals excepted, which it
// does not map; the glyphs keep their metrics.
TEST(PageFontCopy, MapsEveryCharacterOfTheFontButTheRadicals) {
    struct Case {
        const char* what;
        QByteArray cmap;
    };
    const Case cases[] = {
        {"ranges before, across, within and after the radicals",
         CharacterMap({Format12({{0x20, 0x7E, 1},
                                 {0x2E70, 0x2E9F, 100},
                                 {0x2F00, 0x2F0F, 150},
                                 {0x2FD0, 0x3010, 170},
                                 {0x4E00, 0x4E0F, 240},
                                 {0x20000, 0x20009, 260}})})},
        {"one range over all the radicals", CharacterMap({Format12({{0x2E00, 0x3000, 300}})})},
        {"a range that starts at glyph 0", CharacterMap({Format12({{0x41, 0x43, 0}, {0x2F00, 0x2F01, 5}})})},
        {"format 4: deltas and glyph arrays", CharacterMap({Format4({{0x20, 0x7E, quint16(1 - 0x20)},
                                                                     {0x2E7E, 0x2E82, 0, {5, 0, 7, 8, 9}},
                                                                     {0x2F00, 0x2F05, quint16(20 - 0x2F00)},
                                                                     {0x4E00, 0x4E03, 100, {1, 2, 0, 4}}})})},
        {"a damaged format 12 table beside a sound format 4 one, which the copy takes",
         CharacterMap({Format12({{0x41, 0x5A, 1}, {0x50, 0x60, 30}}),
                       Format4({{0x41, 0x5A, quint16(1 - 0x41)}, {0x2F00, 0x2F05, quint16(40 - 0x2F00)}})})},
    };
    const std::vector<char32_t> codes = AllCodePoints();
    const QString text = QString::fromUcs4(codes.data(), qsizetype(codes.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRawFont font(SmallFont(c.cmap), 12);
        ASSERT_TRUE(font.isValid());
        const QByteArray file = PageFont::CopyFile(font, QStringLiteral("Travune Small Print"));
        ASSERT_FALSE(file.isEmpty());
        const QRawFont copy(file, 12);
        ASSERT_TRUE(copy.isValid());

        const QList<quint32> original = font.glyphIndexesForString(text);
        const QList<quint32> copied = copy.glyphIndexesForString(text);
        ASSERT_EQ(original.size(), copied.size());
        int mapped = 0;
        int radicals = 0;
        for (qsizetype i = 0; i < original.size(); ++i) {
            const char32_t ch = codes[std::size_t(i)];
            if (original[i] != 0) ++(Radical(ch) ? radicals : mapped);
            const quint32 expected = Radical(ch) ? 0 : original[i];
            if (copied[i] != expected)
                ADD_FAILURE() << std::hex << "U+" << quint32(ch) << ": glyph " << copied[i];
        }
        EXPECT_GT(mapped, 0);
        EXPECT_GT(radicals, 0) << "the font maps radicals, which the copy leaves out";
        EXPECT_EQ(copy.advancesForGlyphIndexes(original), font.advancesForGlyphIndexes(original));
    }
}

// The copy is a sound font file under its own family name: every table's check sum and the file's
// check sum adjustment hold, the tables are in order of their tags, and the names read back, the
// style and the PostScript name the font's own.
TEST(PageFontCopy, IsASoundFileUnderItsOwnName) {
    struct Case {
        QString family;
        QString style;
        QString copyFamily;
    };
    const Case cases[] = {
        {"Travune Small", "Regular", "Travune Small Print"},
        {"Travune Small", "Bold", "Travune Small Print"},
        {QString::fromUtf8("小字体"), "Regular", QString::fromUtf8("小字体 Print")},
    };
    const QByteArray cmap =
        CharacterMap({Format12({{0x20, 0x7E, 1}, {0x2F00, 0x2F0F, 150}, {0x4E00, 0x4E0F, 240}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyFamily.toStdString() + " " + c.style.toStdString());
        const QRawFont font(SmallFont(cmap, c.family, c.style), 12);
        ASSERT_TRUE(font.isValid());
        const QByteArray file = PageFont::CopyFile(font, c.copyFamily);
        ASSERT_FALSE(file.isEmpty());

        EXPECT_EQ(Sum(file), 0xB1B0AFBAu) << "the check sum adjustment";
        const int tables = Get16(file, 4);
        EXPECT_GT(tables, 0);
        QByteArray previous;
        for (int i = 0; i < tables; ++i) {
            const qsizetype entry = 12 + 16 * i;
            const QByteArray tag = file.mid(entry, 4);
            const quint32 offset = Get32(file, entry + 8);
            QByteArray data = file.mid(offset, Get32(file, entry + 12));
            SCOPED_TRACE(tag.toStdString());
            EXPECT_LT(previous, tag);
            previous = tag;
            EXPECT_EQ(offset % 4, 0u);
            ASSERT_EQ(qsizetype(offset + Get32(file, entry + 12)) <= file.size(), true);
            if (tag == "head") data.replace(8, 4, QByteArray(4, '\0'));  // the adjustment is not summed
            EXPECT_EQ(Sum(data), Get32(file, entry + 4)) << "the table's check sum";
        }

        // The names as the font database reads them (the font engine gives only their ASCII).
        const int id = QFontDatabase::addApplicationFontFromData(file);
        ASSERT_GE(id, 0);
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{c.copyFamily});
        EXPECT_TRUE(QFontDatabase::styles(c.copyFamily).contains(c.style));
        QFontDatabase::removeApplicationFont(id);
        const QByteArray names = QRawFont(file, 12).fontTable("name");
        EXPECT_EQ(NameOf(names, 4), c.copyFamily + u' ' + c.style);
        EXPECT_EQ(NameOf(names, 6), QString(c.family).remove(u' ') + u'-' + c.style) << "the font's own";
    }
}

// A character map without a sound Unicode table (ranges out of order or overlapping, mapping to
// glyphs the font does not have, running past its table) gets no copy. Each is refused at once,
// however many code points it claims to map.
TEST(PageFontCopy, RefusesADamagedCharacterMap) {
    std::vector<Group> overlapping(256, Group{0, 0x10FFFF, 1});
    struct Case {
        const char* what;
        QByteArray cmap;
    };
    const Case cases[] = {
        {"no character map", QByteArray()},
        {"no Unicode table", CharacterMap({})},
        {"overlapping ranges", CharacterMap({Format12({{0x41, 0x5A, 1}, {0x50, 0x60, 30}})})},
        {"ranges out of order", CharacterMap({Format12({{0x100, 0x110, 40}, {0x41, 0x5A, 1}})})},
        {"a range ending before it starts", CharacterMap({Format12({{0x5A, 0x41, 1}})})},
        {"a range over every code point", CharacterMap({Format12({{0, 0x10FFFF, 1}})})},
        {"256 ranges, each over every code point", CharacterMap({Format12(overlapping)})},
        {"glyphs past the font's", CharacterMap({Format12({{0x41, 0x5A, kGlyphs - 10}})})},
        {"a glyph far past the font's", CharacterMap({Format12({{0x41, 0x41, 0xFFFFFFF0u}})})},
        {"code points past Unicode's", CharacterMap({Format12({{0x110000, 0x110005, 1}})})},
        {"more ranges than the table holds", CharacterMap({Format12({{0x41, 0x5A, 1}}, 1000)})},
        {"format 4: overlapping segments",
         CharacterMap({Format4({{0x41, 0x5A, quint16(1 - 0x41)}, {0x50, 0x60, quint16(30 - 0x50)}})})},
        {"format 4: segments out of order",
         CharacterMap({Format4({{0x100, 0x110, 0}, {0x41, 0x5A, quint16(1 - 0x41)}})})},
        {"format 4: a segment ending before it starts", CharacterMap({Format4({{0x5A, 0x41, 0}})})},
        {"format 4: glyphs past the font's",
         CharacterMap({Format4({{0x41, 0x5A, quint16(kGlyphs - 0x41)}})})},
        {"format 4: a glyph of its array past the font's",
         CharacterMap({Format4({{0x41, 0x42, 0, {1, kGlyphs}}})})},
        {"format 4: glyphs past the table's end", CharacterMap({Format4({{0x41, 0x42, 0, {}, 0x4000}})})},
        {"format 4: glyphs before the glyph array", CharacterMap({Format4({{0x41, 0x42, 0, {}, 2}})})},
        {"format 4: glyphs at offset 0xFFFF", CharacterMap({Format4({{0x41, 0x42, 0, {}, 0xFFFF}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRawFont font(SmallFont(c.cmap), 12);
        ASSERT_TRUE(font.isValid());
        EXPECT_TRUE(PageFont::CopyFile(font, QStringLiteral("Travune Small Print")).isEmpty());
    }
}

// ---- Fonts for the page ------------------------------------------------------------------------

class PageFontFor : public ::testing::Test {
protected:
    // Registers a font for Simplified Chinese of the family with the character map.
    void Register(const QString& family, const QByteArray& cmap) {
        const int id = QFontDatabase::addApplicationFontFromData(SmallFont(cmap, family));
        ASSERT_GE(id, 0);
        ids_.push_back(id);
    }
    ~PageFontFor() override {
        for (const int id : ids_) QFontDatabase::removeApplicationFont(id);
    }

private:
    std::vector<int> ids_;
};

// The family names of the font database, as text.
std::string Families() { return QFontDatabase::families().join(u',').toStdString(); }

// Text in a CJK font is drawn in its copy, which is registered until the copies are released; a
// CJK font whose character map is damaged (the engine takes the map, but it names glyphs the font
// does not have) gets no copy, and its text is drawn in the font itself.
TEST_F(PageFontFor, ACjkFontIsDrawnInItsCopyUntilReleasedAndADamagedOneAsItIs) {
    Register("Travune Sound", CharacterMap({Format12({{0x20, 0x7E, 1}, {0x2F00, 0x2F0F, 150}})}));
    Register("Travune Damaged", CharacterMap({Format12({{0x20, 0x7E, 1}, {0x4E00, 0x4E0F, kGlyphs - 5}})}));
    const std::string before = Families();
    ASSERT_TRUE(QFontDatabase::families().contains("Travune Sound"));
    ASSERT_TRUE(QFontDatabase::families().contains("Travune Damaged"));

    PageFont page;
    EXPECT_EQ(page.For(QFont("Travune Damaged"), "Text").families(), QStringList{"Travune Damaged"});
    EXPECT_EQ(Families(), before) << "no copy";

    EXPECT_EQ(page.For(QFont("Travune Sound"), "Text").families(), QStringList{"Travune Sound Print"});
    EXPECT_TRUE(QFontDatabase::families().contains("Travune Sound Print"));
    page.Release();
    EXPECT_EQ(Families(), before);

    // Made anew when needed again, and released when the fonts go.
    {
        PageFont again;
        EXPECT_EQ(again.For(QFont("Travune Sound"), "Text").families(), QStringList{"Travune Sound Print"});
        EXPECT_TRUE(QFontDatabase::families().contains("Travune Sound Print"));
    }
    EXPECT_EQ(Families(), before);
}

}  // namespace
