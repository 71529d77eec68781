// The copy of a CJK font that printed pages draw in: made from small fonts built here, read back by
// the font engine (its character map, its names) and checked against the font file format (its
// check sums); damaged character maps get no copy; the copies leave the font database again; a
// copy is kept in the cache folder and made again only when it is not the file the builder writes
// (damaged, or its font changed); the folder's names are the program's own (a link there is never
// followed); a print that makes a copy removes the stale ones.

#include "platform/PageFont.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <map>
#include <vector>

#include "common/CacheHome.h"
#include "common/FifoInPlace.h"
#include "common/FontFileDamage.h"
#include "common/LoweredLimit.h"
#include "common/UnprivilegedUser.h"
#include "platform/FileHead.h"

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

// ---- The copies in the cache folder -----------------------------------------------------------

// A font of the test's own in a file (as an installed font is), registered with the font database,
// and a cache folder of the test's own. Each print run is a PageFont of its own, as each printed
// document has.
class PageFontCache : public ::testing::Test {
protected:
    static inline const QString kFamily = QStringLiteral("Travune Cached");
    // Maps Latin text to glyphs from `latin` on, and a few radicals.
    static QByteArray Font(quint32 latin) {
        return SmallFont(CharacterMap({Format12({{0x20, 0x7E, latin}, {0x2F00, 0x2F0F, 150}})}), kFamily);
    }

    PageFontCache() : cache_(dir_.filePath("cache")) {}
    ~PageFontCache() override {
        if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
    }

    // Puts `font` in the place of the font file (or of `file`), a new file as an update of the font
    // brings, and registers it with the font database in place of the one before.
    void Install(const QByteArray& font, const QString& file = {}) {
        if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
        const QString path = file.isEmpty() ? FontFile() : file;
        ASSERT_TRUE(ReplaceFile(path, font));
        id_ = QFontDatabase::addApplicationFont(path);
        ASSERT_GE(id_, 0);
    }
    QString FontFile() const { return dir_.filePath("font.ttf"); }

    // What one print run met: the copies it made, the families it drew text of the font in, and
    // the glyphs its copy gives "A" and a radical, which the font maps.
    struct Run {
        int made = 0;
        QStringList families;
        QList<quint32> glyphs;
    };
    static Run PrintRun() {
        const int before = PageFont::CopiesMade();
        PageFont page;
        Run run;
        run.families = page.For(QFont(kFamily), "A").families();
        if (run.families == QStringList{kFamily + " Print"})
            run.glyphs = QRawFont::fromFont(QFont(kFamily + " Print"))
                             .glyphIndexesForString(QStringLiteral("A") + QChar(0x2F00));
        run.made = PageFont::CopiesMade() - before;
        return run;
    }
    // The run drew in a copy of the font whose first glyph of Latin text is `latin`.
    static void ExpectCopyOf(const Run& run, quint32 latin) {
        EXPECT_EQ(run.families, QStringList{kFamily + " Print"});
        EXPECT_EQ(run.glyphs, (QList<quint32>{latin + 'A' - 0x20, 0}));
    }

    // The path of the only copy in the cache folder, which has the file beside it that tells it was
    // found sound.
    QString OnlyCopy() const {
        const QStringList files = cache_.Entries();
        EXPECT_EQ(files.size(), 2) << files.join(u',').toStdString();
        const QString copy = files.isEmpty() ? QString() : cache_.Folder() + u'/' + files.first();
        EXPECT_EQ(files.value(1), files.value(0) + ".checked");
        return copy;
    }

    // Makes the file beside the copy tell that the copy, as it stands now, was found sound: its
    // record (as the file told it before) and the copy's state.
    static void Vouch(const QString& copy, const QByteArray& record) {
        struct stat s {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &s), 0);
        const QByteArray state = QStringLiteral("copy %1:%2 %3 %4.%5 %6.%7\n")
                                     .arg(quint64(s.st_dev))
                                     .arg(quint64(s.st_ino))
                                     .arg(qint64(s.st_size))
                                     .arg(qint64(s.st_mtim.tv_sec))
                                     .arg(qint64(s.st_mtim.tv_nsec), 9, 10, QChar(u'0'))
                                     .arg(qint64(s.st_ctim.tv_sec))
                                     .arg(qint64(s.st_ctim.tv_nsec), 9, 10, QChar(u'0'))
                                     .toLatin1();
        ASSERT_TRUE(ReplaceFile(copy + ".checked", record + state));
    }
    // The record the file beside a copy tells.
    static QByteArray RecordTold(const QString& copy) {
        const QByteArray checked = ReadRegularFile(copy + ".checked").bytes;
        return checked.left(checked.lastIndexOf("\ncopy ") + 1);
    }

    QTemporaryDir dir_;
    CacheHome cache_;
    int id_ = -1;
};

// What stands at a name of the file layer: a regular file, a symbolic link, or anything else.
enum class Kind { Missing, File, Link, Other };
Kind KindAt(const QString& path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0) return Kind::Missing;
    return S_ISREG(s.st_mode) ? Kind::File : S_ISLNK(s.st_mode) ? Kind::Link : Kind::Other;
}

// The first print run makes the copy and keeps it in the cache folder; the next runs take it from
// there and make none, the file left as it is. Without the file that tells that the copy was found
// sound (or with one that tells otherwise), the copy is checked whole and taken.
TEST_F(PageFontCache, APrintRunTakesTheCopyTheFirstOneKept) {
    Install(Font(1));
    const Run first = PrintRun();
    ExpectCopyOf(first, 1);
    EXPECT_EQ(first.made, 1);
    const QString copy = OnlyCopy();
    const QByteArray kept = ReadRegularFile(copy).bytes;
    const QByteArray checked = ReadRegularFile(copy + ".checked").bytes;
    const QFileInfo before(copy);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the second run", [] {}},
        {"the third run", [] {}},
        {"the file telling it was found sound removed",
         [&] { ASSERT_TRUE(QFile::remove(copy + ".checked")); }},
        {"that file of other contents", [&] { ASSERT_TRUE(ReplaceFile(copy + ".checked", "checked")); }},
        {"that file cut short", [&] { ASSERT_TRUE(ReplaceFile(copy + ".checked", checked.chopped(1))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const Run next = PrintRun();
        ExpectCopyOf(next, 1);
        EXPECT_EQ(next.made, 0);
        EXPECT_EQ(OnlyCopy(), copy);
        EXPECT_EQ(QFileInfo(copy).lastModified(), before.lastModified());
        EXPECT_EQ(ReadRegularFile(copy).bytes, kept);
        EXPECT_EQ(ReadRegularFile(copy + ".checked").bytes, checked);
    }
}

// A copy damaged in the cache folder is not trusted: the next print run makes it anew in its place
// and draws in the new one, and the run after takes that one.
TEST_F(PageFontCache, ADamagedCopyIsMadeAnew) {
    struct Case {
        const char* what;
        std::function<void(QFile&)> damage;
    };
    const auto changeMiddleByte = [](QFile& f) {
        f.seek(f.size() / 2);
        char c = 0;
        f.getChar(&c);
        f.seek(f.size() / 2);
        f.putChar(char(c ^ 0x5A));
    };
    const Case cases[] = {
        {"cut to half its size", [](QFile& f) { f.resize(f.size() / 2); }},
        {"emptied", [](QFile& f) { f.resize(0); }},
        {"its last byte cut off", [](QFile& f) { f.resize(f.size() - 1); }},
        {"a byte added",
         [](QFile& f) {
             f.seek(f.size());
             f.putChar('\0');
         }},
        {"a byte in its middle changed", changeMiddleByte},
        {"a byte in its middle changed and its time put back",
         [&](QFile& f) {
             const QByteArray name = QFile::encodeName(f.fileName());
             struct stat st {};
             ASSERT_EQ(::stat(name.constData(), &st), 0);
             changeMiddleByte(f);
             f.flush();
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
         }},
        {"the bytes of another file of its size",
         [](QFile& f) {
             const qint64 size = f.size();
             f.seek(0);
             f.write(QByteArray(size, 'x'));
         }},
        // Damage that keeps every check sum: the copy's character map or its family name would no
        // longer be the font's.
        {"the ends of a range of its character map swapped",
         [](QFile& f) { ASSERT_TRUE(SwapTableWords(f, "cmap", 4 + 2 * 8 + 16)); }},
        {"two words of its names swapped",
         [](QFile& f) { ASSERT_TRUE(SwapTableWords(f, "name", 6 + 12 * 4)); }},
    };
    Install(Font(1));
    ASSERT_EQ(PrintRun().made, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = OnlyCopy();
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        const Run damaged = PrintRun();
        ExpectCopyOf(damaged, 1);
        EXPECT_EQ(damaged.made, 1);
        EXPECT_EQ(OnlyCopy(), copy);
        EXPECT_EQ(PrintRun().made, 0) << "the copy made anew is kept";
    }
}

// A copy of a font that has changed since (a font file of other contents in its place) is made
// anew from the font as it is, in the place of the old copy.
TEST_F(PageFontCache, TheCopyOfAChangedFontIsMadeAnew) {
    Install(Font(1));
    ExpectCopyOf(PrintRun(), 1);
    const QString copy = OnlyCopy();

    Install(Font(101));
    ASSERT_EQ(QRawFont::fromFont(QFont(kFamily)).glyphIndexesForString("A"), QList<quint32>{101 + 'A' - 0x20})
        << "the font database has the new font";
    const Run changed = PrintRun();
    ExpectCopyOf(changed, 101);
    EXPECT_EQ(changed.made, 1);
    EXPECT_EQ(OnlyCopy(), copy);
    EXPECT_EQ(PrintRun().made, 0);
}

// A kept copy that the font database refuses, or takes under a family other than the copy's (where
// the file beside it tells that it was found sound all the same), is made anew once, and the print
// draws in the copy made; the runs after take that one.
TEST_F(PageFontCache, AKeptCopyTheFontDatabaseRefusesIsMadeAnewOnce) {
    struct Case {
        const char* what;
        std::function<void(QFile&)> damage;
    };
    const Case cases[] = {
        {"bytes of no font",
         [](QFile& f) { ASSERT_TRUE(f.resize(0) && f.write(QByteArray(4096, 'x')) == 4096); }},
        {"another family name", [](QFile& f) { ASSERT_TRUE(SwapTableWords(f, "name", 6 + 12 * 4)); }},
    };
    Install(Font(1));
    ASSERT_EQ(PrintRun().made, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = OnlyCopy();
        const QByteArray record = RecordTold(copy);
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        Vouch(copy, record);
        const Run refused = PrintRun();
        ExpectCopyOf(refused, 1);
        EXPECT_EQ(refused.made, 1);
        EXPECT_EQ(OnlyCopy(), copy);
        const Run next = PrintRun();
        ExpectCopyOf(next, 1);
        EXPECT_EQ(next.made, 0) << "the copy made anew is kept";
    }
}

// The names in the cache folder are the program's own: a symbolic link at a copy's name or at the
// name of the file beside it is no copy and no record, and is replaced as a name, never followed.
// The file it leads to stays as it is; the print draws in the copy made, which the runs after take.
TEST_F(PageFontCache, ALinkAtACopysNameIsReplacedAndWhatItLeadsToStays) {
    Install(Font(1));
    ASSERT_EQ(PrintRun().made, 1);
    const QString copy = OnlyCopy();
    const QString checked = copy + ".checked";
    const QByteArray soundCopy = ReadRegularFile(copy).bytes;
    const QByteArray record = RecordTold(copy);
    const QString users = dir_.filePath("users.txt");
    const QString missing = dir_.filePath("missing");
    const QString elsewhere = dir_.filePath("elsewhere.ttf");
    const auto link = [](const QString& name, const QString& to) {
        ASSERT_TRUE(QFile::remove(name));
        ASSERT_TRUE(QFile::link(to, name));
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int made;
    };
    const Case cases[] = {
        {"a link at the copy's name to a file of the user's", [&] { link(copy, users); }, 1},
        {"a link at the copy's name to a missing file", [&] { link(copy, missing); }, 1},
        {"a link at the copy's name to a sound copy elsewhere",
         [&] {
             ASSERT_TRUE(ReplaceFile(elsewhere, soundCopy));
             link(copy, elsewhere);
         },
         1},
        {"a link at the record's name to a file of the user's", [&] { link(checked, users); }, 0},
        {"a link at the record's name to a missing file", [&] { link(checked, missing); }, 0},
        {"a link at the record's name to a record that tells a damaged copy was found sound",
         [&] {
             {
                 QFile file(copy);
                 ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(file.size() / 2));
                 ASSERT_TRUE(file.write("damage") == 6);
             }
             Vouch(copy, record);
             ASSERT_TRUE(QFile::rename(checked, elsewhere));
             ASSERT_TRUE(QFile::link(elsewhere, checked));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ReplaceFile(users, "the user's own"));
        QFile::remove(elsewhere);
        c.prepare();
        const QByteArray before = ReadRegularFile(elsewhere).bytes;

        const Run run = PrintRun();
        ExpectCopyOf(run, 1);
        EXPECT_EQ(run.made, c.made);
        EXPECT_EQ(ReadRegularFile(users).bytes, "the user's own");
        EXPECT_EQ(KindAt(missing), Kind::Missing);
        EXPECT_EQ(ReadRegularFile(elsewhere).bytes, before);
        EXPECT_EQ(OnlyCopy(), copy);
        EXPECT_EQ(KindAt(copy), Kind::File);
        EXPECT_EQ(KindAt(checked), Kind::File);
        EXPECT_EQ(ReadRegularFile(copy).bytes, soundCopy);
        EXPECT_EQ(PrintRun().made, 0);
    }
}

// A cache folder that others may write is the user's alone before a copy is kept in it.
TEST_F(PageFontCache, ACacheFolderOthersMayWriteIsTheUsersAloneBeforeACopyIsKept) {
    Install(Font(1));
    ASSERT_TRUE(QDir().mkpath(cache_.Folder()));
    ASSERT_TRUE(QFile::setPermissions(cache_.Folder(), QFileDevice::Permissions(0x7777)));
    const Run run = PrintRun();
    ExpectCopyOf(run, 1);
    EXPECT_EQ(run.made, 1);
    OnlyCopy();
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(cache_.Folder()).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0755u);
}

// A print that makes a copy removes the copies whose font file is gone or is no longer the one they
// were made of, and the files beside them; also such a file that has no copy beside it, and a file
// under a copy's name that is no copy. The copies of font files as they stand, and whatever else
// the cache folder holds, stay.
TEST_F(PageFontCache, APrintThatMakesACopyRemovesTheStaleOnes) {
    // A second font, in a file that stays: its copy stays with it.
    const QString keptFamily = QStringLiteral("Travune Kept");
    const QString keptFile = dir_.filePath("kept.ttf");
    ASSERT_TRUE(ReplaceFile(keptFile, SmallFont(CharacterMap({Format12({{0x20, 0x7E, 1}})}), keptFamily)));
    const int keptId = QFontDatabase::addApplicationFont(keptFile);
    ASSERT_GE(keptId, 0);
    const QString folder = cache_.Folder();
    const QStringList others = {"notes.txt", "font-0-0123456789abcdef.ttf.old", "font-0-0123456789abcdef"};
    const QString moved = dir_.filePath("moved.ttf");

    struct Case {
        const char* what;
        std::function<void()> change;  // what becomes of the font file the copy was made of
    };
    const Case cases[] = {
        {"the font file moved to another name", [&] { ASSERT_TRUE(QFile::rename(FontFile(), moved)); }},
        {"the font file changed after it moved",
         [&] {
             ASSERT_TRUE(QFile::copy(FontFile(), moved));
             ASSERT_TRUE(ReplaceFile(FontFile(), Font(101)));
         }},
        {"the font file moved, a record without its copy and a file under a copy's name that is no copy",
         [&] {
             ASSERT_TRUE(QFile::rename(FontFile(), moved));
             ASSERT_TRUE(ReplaceFile(folder + "/font-0-00112233445566ff.ttf.checked", "a record"));
             ASSERT_TRUE(ReplaceFile(folder + "/font-0-8899aabbccddeeff.otf", "no copy"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QFile::remove(moved);
        Install(Font(1));
        ASSERT_EQ(PrintRun().made, 1);
        const QString stale = QFileInfo(OnlyCopy()).fileName();
        {
            PageFont page;
            ASSERT_EQ(page.For(QFont(keptFamily), "A").families(), QStringList{keptFamily + " Print"});
        }
        for (const QString& name : others) ASSERT_TRUE(ReplaceFile(folder + u'/' + name, "the user's"));
        const QStringList before = cache_.Entries();
        ASSERT_EQ(before.size(), 4 + others.size());

        c.change();
        Install(Font(1), moved);
        const Run run = PrintRun();
        ExpectCopyOf(run, 1);
        EXPECT_EQ(run.made, 1);
        const QStringList after = cache_.Entries();
        QStringList added;
        for (const QString& name : after)
            if (!before.contains(name)) added << name;
        ASSERT_EQ(added.size(), 2) << after.join(u',').toStdString();
        EXPECT_TRUE(added[0].startsWith("moved-")) << added[0].toStdString();
        EXPECT_EQ(added[1], added[0] + ".checked");
        QStringList expected = before + added;
        expected.removeAll(stale);
        expected.removeAll(stale + ".checked");
        expected.sort();
        EXPECT_EQ(after, expected);
        EXPECT_EQ(ReadRegularFile(folder + "/notes.txt").bytes, "the user's");
        EXPECT_EQ(PrintRun().made, 0);
        EXPECT_EQ(cache_.Entries(), after);
    }
    QFontDatabase::removeApplicationFont(keptId);
}

// While the object lives the process may map no more than `room` bytes beyond what it maps now, as
// on a machine with little memory left that does not overcommit: a larger allocation fails.
class AddressSpaceRoom {
public:
    explicit AddressSpaceRoom(qint64 room) : mapped_(Mapped()), limit_(RLIMIT_AS, rlim_t(mapped_ + room)) {}

    bool Set() const { return mapped_ > 0 && limit_.Set(); }

private:
    static qint64 Mapped() {
        QFile status("/proc/self/status");
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }

    qint64 mapped_;  // what the process maps now
    LoweredLimit limit_;
};

// A file under a copy's name whose directory gives counts, places or lengths past the file's end is
// no copy the builder wrote: the print that makes a copy removes it as a stale one, and allocates
// nothing of the sizes it gives (here, with a gigabyte of memory left, a record table of 4 GB would
// stop the print with every later one).
TEST_F(PageFontCache, AFileUnderACopysNameWhoseDirectoryGivesSizesPastItsEndGoesAsAStaleOne) {
    // A font file's header and directory: its table count, and one entry of the record table.
    const auto file = [](quint16 tables, quint32 at, quint32 length) {
        QByteArray f;
        Put32(f, 0x00010000);
        Put16(f, tables);
        for (int i = 0; i < 3; ++i) Put16(f, 0);
        f += "TRVN";
        Put32(f, 0);
        Put32(f, at);
        Put32(f, length);
        return f + "Travune print copy 1\nfile /usr/share/fonts/font.ttf\n";
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a record table of some 4 GB", file(1, 28, 0xFFFFFFF0)},
        {"a record table that starts past the end", file(1, 0xFFFFFF00, 60)},
        {"a record table that runs past the end", file(1, 28, 4096)},
        {"more tables than the file has room for", file(0xFFFF, 28, 60)},
    };
    const QString damaged = cache_.Folder() + "/old-0-0123456789abcdef.ttf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(cache_.Folder()).removeRecursively();
        Install(Font(1));
        ASSERT_TRUE(MakePrivateFolder(cache_.Folder()));
        ASSERT_TRUE(ReplaceFile(damaged, c.bytes));
        Run run;
        {
            AddressSpaceRoom room(qint64(1) << 30);
            ASSERT_TRUE(room.Set());
            run = PrintRun();
        }
        ExpectCopyOf(run, 1);
        EXPECT_EQ(run.made, 1);
        EXPECT_EQ(KindAt(damaged), Kind::Missing);
        OnlyCopy();
    }
}

// Where the cache folder takes no copy, every print run makes the copy for itself and draws in it
// all the same; what stands in the folder's or the copy's place is left as it is.
TEST_F(PageFontCache, WithoutACacheFolderThatTakesTheCopyEachRunMakesItsOwn) {
    Install(Font(1));
    const QString folder = cache_.Folder();
    // The name the copy has in the cache folder.
    ASSERT_EQ(PrintRun().made, 1);
    const QString copy = OnlyCopy();
    ASSERT_TRUE(QFile::remove(copy));

    const QString elsewhere = dir_.filePath("elsewhere");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool ordinaryUser = false;
        bool superuser = false;  // only the superuser can give the test's folders to another user
    };
    const Case cases[] = {
        {"a file in the cache folder's place",
         [&] { ASSERT_TRUE(QDir(folder).removeRecursively() && ReplaceFile(folder, "not a folder")); }},
        {"a link in the cache folder's place, to a folder of the user's",
         [&] { ASSERT_TRUE(QDir().mkpath(elsewhere) && QFile::link(elsewhere, folder)); }},
        {"a cache folder of another user's",
         [&] {
             ASSERT_TRUE(QDir().mkpath(folder));
             ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), AsUnprivilegedUser::kUser,
                               AsUnprivilegedUser::kGroup),
                       0);
         },
         false, true},
        {"a folder in the copy's place", [&] { ASSERT_TRUE(QDir().mkpath(copy + "/inside")); }},
        {"a cache folder the user may not write in",
         [&] {
             ASSERT_TRUE(QDir().mkpath(folder));
             ASSERT_TRUE(QFile::setPermissions(
                 folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.superuser && !AsUnprivilegedUser::Superuser()) continue;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        c.prepare();
        const QStringList before = cache_.Entries();
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            Run r;
            if (c.ordinaryUser) {
                AsUnprivilegedUser user({dir_.path()});
                ASSERT_TRUE(user.Ok());
                r = PrintRun();
            } else {
                r = PrintRun();
            }
            ExpectCopyOf(r, 1);
            EXPECT_EQ(r.made, 1);
            EXPECT_EQ(cache_.Entries(), before);
        }
    }
    // A FIFO in the copy's place is neither read (which would wait for a writer) nor replaced.
    QFile::remove(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FifoInPlace fifo(copy);
    ASSERT_TRUE(fifo.Made());
    const Run r = PrintRun();
    ExpectCopyOf(r, 1);
    EXPECT_EQ(r.made, 1);
    EXPECT_FALSE(fifo.Rescued());
    EXPECT_TRUE(fifo.StillThere());
}

// A font file whose character map is damaged gets no copy, kept or not: its text is drawn in the
// font as it is, and the cache folder keeps nothing of it.
TEST_F(PageFontCache, AFontFileWithADamagedCharacterMapGetsNoCopy) {
    Install(SmallFont(CharacterMap({Format12({{0x20, 0x7E, 1}, {0x4E00, 0x4E0F, kGlyphs - 5}})}), kFamily));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Run r = PrintRun();
        EXPECT_EQ(r.families, QStringList{kFamily});
        EXPECT_EQ(r.made, 0);
        EXPECT_EQ(cache_.Entries(), QStringList());
    }
}

// A font the program gave the font database from memory has no file to name a kept copy by: each
// print run makes its own, and the cache folder keeps none.
TEST_F(PageFontCache, AFontFromMemoryHasACopyOfEachRunsOwn) {
    const int id = QFontDatabase::addApplicationFontFromData(Font(1));
    ASSERT_GE(id, 0);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Run r = PrintRun();
        ExpectCopyOf(r, 1);
        EXPECT_EQ(r.made, 1);
        EXPECT_EQ(cache_.Entries(), QStringList());
    }
    QFontDatabase::removeApplicationFont(id);
}

}  // namespace
