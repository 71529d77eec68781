#include "platform/PageFont.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/FileHead.h"

namespace {
// The tag of a font table, given by its four letters.
quint32 TableTag(const char* tag) { return qFromBigEndian<quint32>(tag); }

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

// ---- Font files ------------------------------------------------------------------------------

// The tables a copy takes from its font as they are; the glyphs' outlines are the bulk of them.
constexpr const char* kTakenTables[] = {"head", "hhea", "OS/2", "hmtx", "post", "CFF ", "glyf",
                                        "loca", "cvt ", "fpgm", "prep", "gasp", "GDEF", "GPOS"};
// The tables that tell which font and which version of it a font is: its names, its measures, and
// the head table, whose check sum adjustment stands for the whole font file.
constexpr const char* kIdentifying[] = {"head", "name", "OS/2", "hhea", "maxp", "post"};

// The table of a copy that records what the copy was made of (see PageFont.h).
const quint32 kRecordTag = TableTag("TRVN");

// A table's size rounded up to whole 32-bit words, as it lies in a font file.
qint64 Padded(qint64 size) { return (size + 3) / 4 * 4; }

// The check sum of font data given in pieces of any size: the sum of its big-endian 32-bit words,
// the last one filled up with zeros.
class WordSum {
public:
    void Add(const char* data, qint64 size) {
        while (size > 0 && filled_ > 0) {
            part_[filled_++] = *data++;
            --size;
            if (filled_ == 4) {
                sum_ += qFromBigEndian<quint32>(part_);
                filled_ = 0;
            }
        }
        const qint64 whole = size / 4 * 4;
        for (qint64 i = 0; i < whole; i += 4) sum_ += qFromBigEndian<quint32>(data + i);
        for (qint64 i = whole; i < size; ++i) part_[filled_++] = data[i];
    }
    quint32 Sum() const {
        char last[4] = {};
        std::memcpy(last, part_, std::size_t(filled_));
        return sum_ + (filled_ > 0 ? qFromBigEndian<quint32>(last) : 0);
    }

private:
    quint32 sum_ = 0;
    char part_[4] = {};
    int filled_ = 0;
};

// Takes the bytes of a table piece by piece, in order; false stops the reading.
using Take = std::function<bool(const char* data, qint64 size)>;

// The pieces in which a font file is read and written. Small pieces keep the memory a copy takes
// small, and so do the pieces the system keeps of the file: the font engine maps a file, and a
// read of one glyph brings in the piece of the file that holds it, whole.
constexpr qint64 kPiece = 64 * 1024;

// Reads `size` bytes at `at` of the file `fd`.
bool ReadAt(int fd, qint64 at, char* to, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, to, std::size_t(size), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        at += n;
        size -= n;
    }
    return true;
}

// Gives `take` the `size` bytes at `at` of the file `fd` in pieces, read into `buffer`.
bool ReadPieces(int fd, qint64 at, qint64 size, QByteArray& buffer, const Take& take) {
    buffer.resize(kPiece);
    for (qint64 done = 0; done < size; done += kPiece) {
        const qint64 n = std::min(kPiece, size - done);
        if (!ReadAt(fd, at + done, buffer.data(), n) || !take(buffer.constData(), n)) return false;
    }
    return true;
}

// The tables of a font, by tag: each one whole, or in pieces.
class FontTables {
public:
    virtual ~FontTables() = default;
    virtual qint64 Size(quint32 tag) = 0;  // 0 where the font has no such table
    virtual QByteArray Table(quint32 tag) = 0;
    virtual bool Read(quint32 tag, const Take& take) = 0;  // Size(tag) bytes in all
};

// The tables as the font engine gives them: copies of its own, kept until they are read.
class EngineTables : public FontTables {
public:
    explicit EngineTables(const QRawFont& font) : font_(font) {}
    qint64 Size(quint32 tag) override { return Table(tag).size(); }
    QByteArray Table(quint32 tag) override {
        auto known = tables_.find(tag);
        if (known == tables_.end()) {
            char name[5] = {};
            qToBigEndian(tag, name);
            known = tables_.emplace(tag, font_.fontTable(name)).first;
        }
        return known->second;
    }
    bool Read(quint32 tag, const Take& take) override {
        const QByteArray table = Table(tag);
        tables_.erase(tag);
        return take(table.constData(), table.size());
    }

private:
    const QRawFont& font_;
    std::map<quint32, QByteArray> tables_;
};

// The tables of one face of a font file (the file's font, or a font of a collection), read from
// the file where they lie, opened as every file the program reads (OpenRegularFile).
class FileTables : public FontTables {
public:
    FileTables(const QString& path, int face) {
        FileReadStatus status = FileReadStatus::Failed;
        fd_ = OpenRegularFile(path, status, state_);
        if (fd_ < 0) return;
        // Read in pieces, which the system keeps as they were read: see kPiece.
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
        char header[12];
        if (!ReadAt(fd_, 0, header, 12)) return;
        qint64 at = 0;
        if (qFromBigEndian<quint32>(header) == TableTag("ttcf")) {
            char offset[4];
            if (face < 0 || quint32(face) >= qFromBigEndian<quint32>(header + 8) ||
                !ReadAt(fd_, 12 + 4 * face, offset, 4))
                return;
            at = qFromBigEndian<quint32>(offset);
            if (!ReadAt(fd_, at, header, 12)) return;
        } else if (face != 0) {
            return;
        }
        const quint32 version = qFromBigEndian<quint32>(header);
        if (version != 0x00010000 && version != TableTag("OTTO") && version != TableTag("true")) return;
        const int count = qFromBigEndian<quint16>(header + 4);
        QByteArray directory(16 * count, Qt::Uninitialized);
        if (!ReadAt(fd_, at + 12, directory.data(), directory.size())) return;
        for (int i = 0; i < count; ++i) {
            const qint64 offset = Get32(directory, 16 * i + 8);
            const qint64 length = Get32(directory, 16 * i + 12);
            if (offset + length > state_.st_size) return;
            tables_.emplace(Get32(directory, 16 * i), std::pair{offset, length});
        }
        open_ = true;
    }
    ~FileTables() override {
        if (fd_ >= 0) ::close(fd_);
    }
    FileTables(const FileTables&) = delete;
    FileTables& operator=(const FileTables&) = delete;

    // The face was found and its tables lie within the file.
    bool IsOpen() const { return open_; }
    const struct stat& State() const { return state_; }

    qint64 Size(quint32 tag) override {
        const auto t = tables_.find(tag);
        return t == tables_.end() ? 0 : t->second.second;
    }
    QByteArray Table(quint32 tag) override {
        auto known = read_.find(tag);
        if (known == read_.end()) {
            const auto t = tables_.find(tag);
            QByteArray table(Size(tag), Qt::Uninitialized);
            if (!table.isEmpty() && !ReadAt(fd_, t->second.first, table.data(), table.size())) table.clear();
            known = read_.emplace(tag, table).first;
        }
        return known->second;
    }
    bool Read(quint32 tag, const Take& take) override {
        const auto t = tables_.find(tag);
        return t != tables_.end() && ReadPieces(fd_, t->second.first, t->second.second, buffer_, take);
    }

private:
    int fd_ = -1;
    struct stat state_ {};
    bool open_ = false;
    std::map<quint32, std::pair<qint64, qint64>> tables_;  // tag -> offset and length
    std::map<quint32, QByteArray> read_;
    QByteArray buffer_;
};

// A table of a font file being made: its size, and how its bytes are given.
struct Piece {
    qint64 size = 0;
    std::function<bool(const Take&)> read;
};

Piece Bytes(QByteArray data) {
    const qint64 size = data.size();
    return {size, [data = std::move(data)](const Take& take) { return take(data.constData(), data.size()); }};
}

// The font file a copy is: its tables (one a head table, its check sum adjustment 0) by tag.
struct FontPlan {
    std::map<quint32, Piece> tables;
    bool cff = false;

    qint64 DirectoryEnd() const { return 12 + 16 * qint64(tables.size()); }
    qint64 Size() const {
        qint64 size = DirectoryEnd();
        for (const auto& [tag, table] : tables) size += Padded(table.size);
        return size;
    }
};

// Where the bytes of a font file being made go, each piece at its place in the file.
class FontOut {
public:
    virtual ~FontOut() = default;
    virtual bool Put(qint64 at, const char* data, qint64 size) = 0;
};

// Into a buffer of the file's size.
class BufferOut : public FontOut {
public:
    explicit BufferOut(qint64 size) : file_(size, Qt::Uninitialized) {}
    bool Put(qint64 at, const char* data, qint64 size) override {
        if (at < 0 || at + size > file_.size()) return false;
        std::memcpy(file_.data() + at, data, std::size_t(size));
        return true;
    }
    QByteArray& File() { return file_; }

private:
    QByteArray file_;
};

// Into a file, in pieces of kPiece bytes at most.
class FileOut : public FontOut {
public:
    explicit FileOut(int fd) : fd_(fd) {}
    bool Put(qint64 at, const char* data, qint64 size) override {
        while (size > 0) {
            const ssize_t n = ::pwrite(fd_, data, std::size_t(std::min(size, kPiece)), off_t(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            at += n;
            size -= n;
        }
        return true;
    }

private:
    int fd_;
};

// Writes the font file of `plan`: the tables in the order of their tags, each with its check sum,
// and the file's check sum adjustment in the head table set. False when a table cannot be read or
// written whole.
bool WriteFontFile(const FontPlan& plan, FontOut& out) {
    const quint16 n = quint16(plan.tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray directory(plan.DirectoryEnd(), Qt::Uninitialized);
    char* const d = directory.data();
    qToBigEndian<quint32>(plan.cff ? TableTag("OTTO") : 0x00010000, d);
    const quint16 fields[] = {n, quint16(power * 16), log, quint16(n * 16 - power * 16)};
    for (int i = 0; i < 4; ++i) qToBigEndian(fields[i], d + 4 + 2 * i);
    quint32 sum = 0;
    qint64 at = plan.DirectoryEnd();
    qint64 head = -1;
    char* entry = d + 12;
    for (const auto& [tag, table] : plan.tables) {
        WordSum tableSum;
        qint64 written = 0;
        const bool read = table.read([&](const char* data, qint64 size) {
            if (written + size > table.size || !out.Put(at + written, data, size)) return false;
            tableSum.Add(data, size);
            written += size;
            return true;
        });
        static constexpr char kZeros[4] = {};
        const qint64 padding = Padded(table.size) - table.size;
        if (!read || written != table.size || !out.Put(at + written, kZeros, padding)) return false;
        if (tag == TableTag("head")) head = at;
        for (const quint32 v : {tag, tableSum.Sum(), quint32(at), quint32(table.size)}) {
            qToBigEndian(v, entry);
            entry += 4;
        }
        sum += tableSum.Sum();
        at += Padded(table.size);
    }
    WordSum directorySum;
    directorySum.Add(d, directory.size());
    char adjustment[4];
    qToBigEndian<quint32>(0xB1B0AFBA - sum - directorySum.Sum(), adjustment);
    return head >= 0 && out.Put(0, d, directory.size()) && out.Put(head + 8, adjustment, 4);
}

// The file of the copy of the font of `font`'s tables under `family` and `style`, with `record` as
// its record table where one is given; none when the font's character map is damaged or missing,
// or the font lacks the tables of its glyphs. Its tables are read from `font` as the file is
// written.
std::optional<FontPlan> PlanCopy(FontTables& font, const QString& family, const QString& style,
                                 const QByteArray& record) {
    const QByteArray maxp = font.Table(TableTag("maxp"));
    const CharMap map = ReadCharMap(font.Table(TableTag("cmap")), Get16(maxp, 4));
    if (map.empty()) return std::nullopt;
    FontPlan plan;
    for (const char* name : kTakenTables) {
        const quint32 tag = TableTag(name);
        if (const qint64 size = font.Size(tag); size > 0)
            plan.tables[tag] = {size, [&font, tag](const Take& take) { return font.Read(tag, take); }};
    }
    plan.cff = plan.tables.count(TableTag("CFF ")) != 0;
    QByteArray head = font.Table(TableTag("head"));
    if (head.size() < 54 || !(plan.cff || plan.tables.count(TableTag("glyf")))) return std::nullopt;
    std::memset(head.data() + 8, 0, 4);  // the file's check sum adjustment, set as the file is written
    plan.tables[TableTag("head")] = Bytes(head);
    plan.tables[TableTag("maxp")] = Bytes(maxp);
    plan.tables[TableTag("cmap")] = Bytes(WriteCharMap(map));
    plan.tables[TableTag("name")] =
        Bytes(NameTable(family, style, PostScriptName(font.Table(TableTag("name")))));
    if (!record.isEmpty()) plan.tables[kRecordTag] = Bytes(record);
    return plan;
}

// The file of `plan` made in one buffer of its size; empty when a table cannot be read.
QByteArray InMemory(const FontPlan& plan) {
    BufferOut out(plan.Size());
    return WriteFontFile(plan, out) ? std::move(out.File()) : QByteArray();
}

// The copy of the font of `font`'s tables (see PlanCopy), made in memory; empty when it gets none.
QByteArray MakeCopy(FontTables& font, const QString& family, const QString& style, const QByteArray& record) {
    const std::optional<FontPlan> plan = PlanCopy(font, family, style, record);
    return plan ? InMemory(*plan) : QByteArray();
}

// Compares what the writer of a font file puts with what the file `fd` holds at the same places, in
// pieces. The writer puts the file's check sum adjustment last, over the zeros it put in the head
// table before: the few bytes that differ are noted, and must be put again as the file holds them.
class CompareOut : public FontOut {
public:
    explicit CompareOut(int fd) : fd_(fd) {}
    bool Put(qint64 at, const char* data, qint64 size) override {
        buffer_.resize(std::min(size, kPiece));
        for (qint64 done = 0; done < size; done += kPiece) {
            const qint64 n = std::min(kPiece, size - done);
            const qint64 place = at + done;
            if (!ReadAt(fd_, place, buffer_.data(), n)) return false;
            differing_.erase(differing_.lower_bound(place), differing_.lower_bound(place + n));
            if (std::memcmp(buffer_.constData(), data + done, std::size_t(n)) == 0) continue;
            for (qint64 i = 0; i < n; ++i)
                if (buffer_[i] != data[done + i]) differing_.insert(place + i);
            if (differing_.size() > kAdjustmentSize) return false;
        }
        return true;
    }
    // Every byte put was the file's.
    bool Same() const { return differing_.empty(); }

private:
    static constexpr std::size_t kAdjustmentSize = 4;
    int fd_;
    QByteArray buffer_;
    std::set<qint64> differing_;
};

// Whether the file `fd` of `size` bytes is the font file of `plan`, byte for byte: the file the copy
// builder writes, and nothing else (damage that keeps every check sum is seen too). Both are read
// in pieces.
bool IsFileOf(const FontPlan& plan, int fd, qint64 size) {
    if (size != plan.Size()) return false;
    CompareOut out(fd);
    return WriteFontFile(plan, out) && out.Same();
}

// ---- The cache folder --------------------------------------------------------------------------

// The program's folder in the user's cache folder, made where it is missing, and its owner: a
// folder of the user's itself that only the user may write, so that every name in it is the
// program's own. None where there is no such folder (nothing can be made, a link or a folder of
// another user's stands in its place).
struct OwnFolder {
    QString path;
    uid_t owner = 0;
};
std::optional<OwnFolder> CacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) return std::nullopt;
    const QString folder = base + QStringLiteral("/Travune");
    struct stat s {};
    if (!MakePrivateFolder(folder) || ::lstat(QFile::encodeName(folder).constData(), &s) != 0 ||
        !S_ISDIR(s.st_mode))
        return std::nullopt;
    return OwnFolder{folder, s.st_uid};
}

// A file of the program's in the cache folder opened for reading: the regular file at the name
// itself (never what a link there leads to), the folder owner's. -1 for anything else.
int OpenOwnFile(const QString& path, const OwnFolder& folder, struct stat& opened) {
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != folder.owner)
        return -1;
    FileReadStatus status = FileReadStatus::Failed;
    const int fd = OpenRegularFile(path, status, opened);
    if (fd >= 0 && (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The first `max` bytes of such a file; empty for anything else.
QByteArray ReadOwnFile(const QString& path, const OwnFolder& folder, qint64 max) {
    struct stat opened {};
    const int fd = OpenOwnFile(path, folder, opened);
    if (fd < 0) return {};
    QByteArray bytes(std::min<qint64>(max, opened.st_size), Qt::Uninitialized);
    if (!ReadAt(fd, 0, bytes.data(), bytes.size())) bytes.clear();
    ::close(fd);
    return bytes;
}

// The face of a font file a font comes from, and the file as it stood when its tables were found
// to be the font's.
struct Source {
    QString path;
    int index = 0;  // as fontconfig gives it: the face, and a variable font's instance above it
    std::unique_ptr<FileTables> tables;
};

// The file of a font of the family `family` whose face has the tables that identify the font the
// font engine gives for `font`. Fontconfig, which the font database is made from, names the files.
// None for a font that comes from memory, or whose file changed since the engine read it.
std::optional<Source> SourceOf(const QString& family, EngineTables& font) {
    std::optional<Source> found;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSetAdd(objects, FC_FILE);
    FcObjectSetAdd(objects, FC_INDEX);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && !found && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
            continue;
        const QString path = QFile::decodeName(reinterpret_cast<const char*>(file));
        if (!path.startsWith(u'/')) continue;  // a font from memory
        auto tables = std::make_unique<FileTables>(path, index & 0xFFFF);
        if (!tables->IsOpen()) continue;
        bool same = true;
        for (const char* table : kIdentifying) {
            const quint32 tag = TableTag(table);
            same = tables->Size(tag) == font.Size(tag) && tables->Table(tag) == font.Table(tag);
            if (!same) break;
        }
        if (same) found = Source{path, index, std::move(tables)};
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The lines of a copy's record that tell which file its font file was: its size, time and node.
QByteArray FileIdentity(const struct stat& s) {
    return QStringLiteral("size %1\nmodified %2.%3\nnode %4:%5\n")
        .arg(qint64(s.st_size))
        .arg(qint64(s.st_mtim.tv_sec))
        .arg(qint64(s.st_mtim.tv_nsec), 9, 10, QChar(u'0'))
        .arg(quint64(s.st_dev))
        .arg(quint64(s.st_ino))
        .toLatin1();
}

// The record of a copy starts with its kind and version; the first line of this version's.
constexpr char kRecordKind[] = "Travune print copy ";
constexpr char kRecordFirstLine[] = "Travune print copy 1\n";

// What a copy of `source` under `family` and `style` records of it.
QByteArray RecordOf(const Source& source, const QString& family, const QString& style) {
    return QByteArray(kRecordFirstLine) + "file " + QFile::encodeName(source.path) + "\nface " +
           QByteArray::number(source.index) + '\n' + FileIdentity(source.tables->State()) +
           QStringLiteral("family %1\nstyle %2\n").arg(family, style).toUtf8();
}

// The name in the cache folder of a copy of `source` under `family` and `style`.
QString CacheName(const Source& source, const QString& family, const QString& style) {
    const QByteArray key =
        (source.path + u'\n' + QString::number(source.index) + u'\n' + family + u'\n' + style).toUtf8();
    const bool cff = source.tables->Size(TableTag("CFF ")) != 0;
    return QFileInfo(source.path).completeBaseName() + u'-' + QString::number(source.index) + u'-' +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)) +
           (cff ? QStringLiteral(".otf") : QStringLiteral(".ttf"));
}

// Whether `name` is a name CacheName gives.
bool IsCopyName(const QString& name) {
    static const QRegularExpression copyName(QStringLiteral("^.+-\\d+-[0-9a-f]{16}\\.(otf|ttf)$"));
    return copyName.match(name).hasMatch();
}

// Gives the free blocks of the heap back to the system.
void GiveBackHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int copiesMade = 0;  // in this run of the program

// A line that tells the state of a file as `s` gives it: a file changed in any way (its bytes, its
// times, its mode, or another file put in its place) has another.
QByteArray StateOf(const struct stat& s) {
    return QStringLiteral("copy %1:%2 %3 %4.%5 %6.%7\n")
        .arg(quint64(s.st_dev))
        .arg(quint64(s.st_ino))
        .arg(qint64(s.st_size))
        .arg(qint64(s.st_mtim.tv_sec))
        .arg(qint64(s.st_mtim.tv_nsec), 9, 10, QChar(u'0'))
        .arg(qint64(s.st_ctim.tv_sec))
        .arg(qint64(s.st_ctim.tv_nsec), 9, 10, QChar(u'0'))
        .toLatin1();
}

// The state of the regular file of the program's own at `path`; empty where none stands there.
QByteArray StateOf(const QString& path, const OwnFolder& folder) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0 || !S_ISREG(s.st_mode) ||
        s.st_uid != folder.owner)
        return {};
    return StateOf(s);
}

// The file beside a copy in the cache folder that tells that the copy was found sound: its record,
// and the copy's state then.
QString CheckedFile(const QString& copy) { return copy + QStringLiteral(".checked"); }

// The copy a kept copy must be, once planned.
using Planned = std::function<const std::optional<FontPlan>&()>;

// Whether the file at `path` in the cache folder is a copy of the program's own that is `plan`'s
// file, byte for byte. It is read and compared whole unless the file beside it tells that it was
// found so and has not changed since; once compared, that file is written.
bool HoldsCopy(const QString& path, const OwnFolder& folder, const QByteArray& record, const Planned& plan) {
    struct stat opened {};
    const int fd = OpenOwnFile(path, folder, opened);
    if (fd < 0) return false;
    const QByteArray checked = record + StateOf(opened);
    bool sound = ReadOwnFile(CheckedFile(path), folder, checked.size() + 1) == checked;
    if (!sound) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);  // read in pieces, kept as read: see kPiece
        sound = plan() && IsFileOf(*plan(), fd, opened.st_size) && StateOf(path, folder) == StateOf(opened);
        if (sound) ReplaceFile(CheckedFile(path), checked, LinkAtName::Replaced);
    }
    ::close(fd);
    return sound;
}

// The font file that the record of a copy names, where the record is one this program writes, and
// the file's identity as recorded. None for a record of another kind.
struct RecordedFile {
    QByteArray path;
    QByteArray identity;  // as FileIdentity gives it
};
std::optional<RecordedFile> RecordedFileOf(const QByteArray& record) {
    static const QRegularExpression fields(
        QStringLiteral("^file (.+)\nface \\d+\n(size \\d+\nmodified \\d+\\.\\d{9}\nnode \\d+:\\d+\n)family "),
        QRegularExpression::DotMatchesEverythingOption);
    if (!record.startsWith(kRecordFirstLine)) return std::nullopt;
    // The file's name as bytes, one for one: the text of Latin-1 stands for them.
    const QRegularExpressionMatch m =
        fields.match(QString::fromLatin1(record.sliced(qsizetype(std::strlen(kRecordFirstLine)))));
    if (!m.hasMatch()) return std::nullopt;
    return RecordedFile{m.captured(1).toLatin1(), m.captured(2).toLatin1()};
}

// The record table of the copy in the file `fd` of `size` bytes; empty where it has none, or is no
// font file. The file may hold anything: every count, place and length its directory gives is
// checked against its size before anything of that size is made or read.
QByteArray RecordTableOf(int fd, qint64 size) {
    char header[12];
    if (size < 12 || !ReadAt(fd, 0, header, 12)) return {};
    const qint64 n = qFromBigEndian<quint16>(header + 4);
    if (12 + 16 * n > size) return {};
    QByteArray directory(16 * n, Qt::Uninitialized);
    if (!ReadAt(fd, 12, directory.data(), directory.size())) return {};
    for (qint64 i = 0; i < n; ++i) {
        if (Get32(directory, 16 * i) != kRecordTag) continue;
        const qint64 at = Get32(directory, 16 * i + 8);
        const qint64 length = Get32(directory, 16 * i + 12);
        // A record names a file: a few KB at most.
        if (length > 64 * 1024 || at + length > size) return {};
        QByteArray table(length, Qt::Uninitialized);
        if (!ReadAt(fd, at, table.data(), length)) return {};
        return table;
    }
    return {};
}

// Whether the copy at `path` in the cache folder is stale: a copy of the program's own whose font
// file is gone or is no longer the one it was made of, or that has no record (no copy the builder
// wrote, damaged). A copy another version of the program made (a record of another version) is
// not; nor is anything that is no regular file of the program's.
bool IsStaleCopy(const QString& path, const OwnFolder& folder) {
    struct stat opened {};
    const int fd = OpenOwnFile(path, folder, opened);
    if (fd < 0) return false;
    const QByteArray record = RecordTableOf(fd, opened.st_size);
    ::close(fd);
    if (record.startsWith(kRecordKind) && !record.startsWith(kRecordFirstLine)) return false;
    const std::optional<RecordedFile> font = RecordedFileOf(record);
    if (!font) return true;
    struct stat s {};
    return ::stat(font->path.constData(), &s) != 0 || !S_ISREG(s.st_mode) ||
           FileIdentity(s) != font->identity;
}

// Removes the stale copies in the cache folder (see IsStaleCopy), then each file that tells a copy
// was found sound where no copy stands beside it; but for those at the name `made`, whose copy is
// being made. Nothing else in the folder is touched.
void RemoveStaleCopies(const OwnFolder& folder, const QString& made) {
    const QStringList names =
        QDir(folder.path)
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    const QString madeName = QFileInfo(made).fileName();
    for (const QString& name : names) {
        if (name == madeName || !IsCopyName(name)) continue;
        const QString copy = folder.path + u'/' + name;
        if (IsStaleCopy(copy, folder)) RemoveFile(copy);
    }
    const QString checkedEnd = CheckedFile({});
    for (const QString& name : names) {
        if (!name.endsWith(checkedEnd)) continue;
        const QString copyName = name.chopped(checkedEnd.size());
        if (copyName == madeName || !IsCopyName(copyName)) continue;
        const QString copy = folder.path + u'/' + copyName;
        struct stat s {};
        if (::lstat(QFile::encodeName(copy).constData(), &s) != 0 && errno == ENOENT)
            RemoveFile(CheckedFile(copy));
    }
}

// A copy made in memory, counted.
QByteArray Counted(QByteArray copy) {
    if (!copy.isEmpty()) ++copiesMade;
    return copy;
}

// A copy made of the font of `font`'s tables (see MakeCopy), counted.
QByteArray Made(FontTables& font, const QString& family, const QString& style, const QByteArray& record) {
    return Counted(MakeCopy(font, family, style, record));
}

// A copy of a font for the font database: the file that holds it, or the copy itself.
struct Copied {
    QString path;
    QByteArray bytes;
    bool kept = false;  // the file was there before, and was taken as the copy
};

// Whether a copy kept in the cache folder may be taken as it is.
enum class Kept { Taken, MadeAnew };

// The copy of a font in `style` (its tables as `tables` gives them, its font file `source`) under
// `family`: the file in the cache folder that holds it, where the font comes from a file and the
// folder holds the copy (unless it is to be made anew) or takes it; else the copy itself. Neither
// when the font gets no copy. The print that makes a copy in the cache folder removes the stale
// copies there.
Copied CopyOf(EngineTables& tables, const std::optional<Source>& source, const QString& family,
              const QString& style, Kept kept) {
    if (!source) return {{}, Made(tables, family, style, {})};
    const QByteArray record = RecordOf(*source, family, style);
    const std::optional<OwnFolder> folder = CacheFolder();
    const QString path = folder ? folder->path + u'/' + CacheName(*source, family, style) : QString();
    std::optional<std::optional<FontPlan>> planned;
    const Planned plan = [&]() -> const std::optional<FontPlan>& {
        if (!planned) planned = PlanCopy(*source->tables, family, style, record);
        return *planned;
    };
    if (!path.isEmpty() && kept == Kept::Taken && HoldsCopy(path, *folder, record, plan))
        return {path, {}, true};
    // No copy of the file's font: its character map is damaged, or the file changed meanwhile. The
    // font as the engine has it decides.
    if (!plan()) return {{}, Made(tables, family, style, {})};
    if (!path.isEmpty()) {
        // Before the new copy is written, so that the room the stale ones took is there for it.
        RemoveStaleCopies(*folder, path);
        // Written in pieces as the font file is read: no copy of it is held in memory. Whatever
        // stands at the name goes, a link as a name: the names in the folder are the program's own.
        const bool written = ReplaceFileWith(
            path,
            [&plan](int fd) {
                FileOut out(fd);
                return WriteFontFile(*plan(), out);
            },
            LinkAtName::Replaced);
        if (written) {
            ++copiesMade;
            const QByteArray state = StateOf(path, *folder);
            if (!state.isEmpty()) ReplaceFile(CheckedFile(path), record + state, LinkAtName::Replaced);
            return {path, {}};
        }
    }
    return {{}, Counted(InMemory(*plan()))};  // the folder cannot take it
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
    EngineTables tables(font);
    return MakeCopy(tables, family, font.styleName(), {});
}

int PageFont::CopiesMade() { return copiesMade; }

QString PageFont::Copy(const QRawFont& font) {
    const QString key = font.familyName() + u'\n' + font.styleName();
    if (const auto known = copies_.constFind(key); known != copies_.cend()) return *known;
    QString& copy = copies_[key];
    const QString family = font.familyName() + QStringLiteral(" Print");
    const QString style = font.styleName();
    EngineTables tables(font);
    // Looked up once: the font database, which fontconfig lists, is made anew after a copy is taken
    // out of it.
    const std::optional<Source> source = SourceOf(font.familyName(), tables);
    // The copy registered with the font database, from its file where it has one (which the font
    // engine maps: no copy of it in the program's own memory): its id, where the database takes it
    // under the copy's family.
    const auto add = [&family](const Copied& copied) {
        if (copied.path.isEmpty() && copied.bytes.isEmpty()) return -1;
        int id = copied.path.isEmpty() ? QFontDatabase::addApplicationFontFromData(copied.bytes)
                                       : QFontDatabase::addApplicationFont(copied.path);
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).contains(family)) {
            QFontDatabase::removeApplicationFont(id);
            id = -1;
        }
        return id;
    };
    Copied copied = CopyOf(tables, source, family, style, Kept::Taken);
    int id = add(copied);
    // A kept copy that the database refuses, or reads under another family, is not the one the
    // program wrote: it is made anew, once. Where the database refuses the file made, the copy is
    // made from the font as the engine has it and held in memory.
    if (id < 0 && copied.kept) id = add(copied = CopyOf(tables, source, family, style, Kept::MadeAnew));
    if (id < 0 && !copied.path.isEmpty()) id = add(copied = {{}, Made(tables, family, style, {})});
    // A copy the font database holds in memory takes some 16 MB of the heap, in blocks the allocator
    // keeps for later use once they are freed: they go back to the system when it is released.
    if (!copied.bytes.isEmpty()) trim_ = true;
    if (id < 0) return copy;
    registered_.push_back(id);
    copy = family;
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
    // A line with a character the font does not have takes the copy of the CJK font for it.
    bool han = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line.at(i).unicode();
        if (QChar::isSurrogate(c)) {
            const bool pair =
                line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate();
            c = pair ? QChar::surrogateToUcs4(line.at(i), line.at(i + 1))
                     : char32_t(QChar::ReplacementCharacter);
            if (pair) ++i;
        }
        if (faces.latin.supportsCharacter(c)) continue;
        if (!faces.hanKnown) {
            faces.hanKnown = true;
            // The CJK font Qt takes for the font does not change with its size: it is looked up
            // once for all sizes.
            QFont sized(font);
            sized.setPointSize(12);
            const QString key = sized.key();
            if (const auto known = hans_.constFind(key); known != hans_.cend()) {
                faces.han = *known;
            } else {
                const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
                if (raw.isValid() && IsCjkFont(raw)) faces.han = Copy(raw);
                hans_.insert(key, faces.han);
            }
        }
        han = !faces.han.isEmpty();
        break;
    }
    // The font for the line, made once for the font: its own face (or copy), and the copy of the
    // CJK font where the line needs one.
    if (!faces.cjk && !han) return font;  // Latin text in a Latin font, as it is
    std::optional<QFont>& page = han ? faces.withHan : faces.own;
    if (!page) {
        QStringList families{faces.family};
        if (han && faces.han != faces.family) families << faces.han;
        page = font;
        page->setFamilies(families);
    }
    return *page;
}

void PageFont::Release() {
    faces_.clear();
    hans_.clear();
    copies_.clear();
    for (const int id : registered_) QFontDatabase::removeApplicationFont(id);
    // A copy held in memory leaves the heap with its 16 MB of free blocks, which the allocator would
    // keep: they go back to the system. The few MB a print drawn from copies in files leaves free
    // are kept for the next print, which takes them again: giving them back would make it fault
    // them in anew.
    if (trim_) GiveBackHeap();
    registered_.clear();
    trim_ = false;
}
