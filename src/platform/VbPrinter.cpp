#include "platform/VbPrinter.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace {
constexpr double kTwipsPerInch = 1440;

QStringList Lines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}
}  // namespace

// ---- VbPrinter -------------------------------------------------------------------------------

VbPrinter::VbPrinter(PrinterBackend& backend)
    : backend_(backend), font_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

double VbPrinter::TextWidth(const QString& text) const {
    double width = 0;
    for (const QString& line : Lines(text)) width = std::max(width, backend_.Measure(font_, line).width());
    return width;
}

double VbPrinter::TextHeight(const QString& text) const {
    return backend_.Measure(font_, QString()).height() * Lines(text).size();
}

void VbPrinter::Print(const QString& text) {
    const double lineHeight = backend_.Measure(font_, QString()).height();
    for (const QString& line : Lines(text)) {
        if (!line.isEmpty()) {
            // The pages up to this one are begun when output first reaches them.
            if (printedPages_ == 0) {
                backend_.Begin();
                printedPages_ = 1;
            }
            for (; printedPages_ < page_; ++printedPages_) backend_.NewPage();
            backend_.DrawText(x_, y_, font_, line);
        }
        x_ = 0;
        y_ += lineHeight;
    }
}

void VbPrinter::NewPage() {
    ++page_;
    x_ = 0;
    y_ = 0;
}

void VbPrinter::Restart() {
    page_ = 1;
    printedPages_ = 0;
    x_ = 0;
    y_ = 0;
}

void VbPrinter::EndDoc() {
    backend_.End();
    Restart();
}

void VbPrinter::KillDoc() {
    backend_.Abort();
    Restart();
}

// ---- Fonts for the page --------------------------------------------------------------------------
//
// Qt's PDF writer (also the way to a printer: the print system takes PDF) is not told which text a
// glyph stands for. It finds out from the font's character map alone, taking for each glyph the
// lowest code point that maps to it. That fails with the CJK fonts in two ways:
// - Their shaping swaps Latin glyphs (digits among them) for alternates that no code point maps
//   to, so Latin text drawn in a CJK font has no text at all.
// - They map the Kangxi radicals (U+2F00...) and the CJK radicals (U+2E80...) to the glyphs of
//   the ideographs they look like, and those code points are the lower, so "文" reads back as "⽂".
// So no text is drawn on a page in a CJK font itself. A CJK font is replaced by a copy made from
// its tables and registered with the font database: the same glyphs and metrics, its character map
// without the radicals, and no glyph substitution, so every glyph drawn is the one its character
// maps to and reads back as that character. Latin text stays in the printer's font unless that is
// a CJK font, and the characters that font does not have come from the copy of the CJK font that
// Qt would take for them. Drawing and measuring use the same font, so the layout follows what is
// drawn, and a line that needs no CJK font is drawn exactly as before.

namespace {
quint32 Tag(const char (&tag)[5]) { return qFromBigEndian<quint32>(tag); }

quint16 Get16(const QByteArray& b, qsizetype at) {
    return at >= 0 && at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
quint32 Get32(const QByteArray& b, qsizetype at) {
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
CharMap ReadCharMap(const QByteArray& cmap) {
    qsizetype format12 = -1;
    qsizetype format4 = -1;
    for (quint16 i = 0, n = Get16(cmap, 2); i < n; ++i) {
        const quint16 platform = Get16(cmap, 4 + 8 * i);
        const quint16 encoding = Get16(cmap, 6 + 8 * i);
        const qsizetype at = Get32(cmap, 8 + 8 * i);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        const quint16 format = Get16(cmap, at);
        if (format == 12 && format12 < 0) format12 = at;
        if (format == 4 && format4 < 0) format4 = at;
    }
    CharMap map;
    if (format12 >= 0) {
        for (quint32 g = 0, n = Get32(cmap, format12 + 12); g < n; ++g) {
            const qsizetype at = format12 + 16 + 12 * qsizetype(g);
            if (at + 12 > cmap.size()) break;
            const char32_t first = Get32(cmap, at);
            const char32_t last = Get32(cmap, at + 4);
            if (last < first || last > 0x10FFFF) continue;
            for (char32_t c = first; c <= last; ++c) map[c] = Get32(cmap, at + 8) + (c - first);
        }
    } else if (format4 >= 0) {
        const quint16 segments = Get16(cmap, format4 + 6) / 2;
        const qsizetype ends = format4 + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype offsets = deltas + 2 * segments;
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
    const qsizetype strings = Get16(name, 4);
    for (quint16 i = 0, n = Get16(name, 2); i < n; ++i) {
        const qsizetype at = 6 + 12 * i;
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

quint32 CheckSum(const QByteArray& data) {
    quint32 sum = 0;
    const qsizetype whole = data.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) sum += Get32(data, i);
    if (whole < data.size()) sum += Get32(data.mid(whole) + QByteArray(3, '\0'), 0);
    return sum;
}

// A font file of the given tables.
QByteArray FontFile(const std::map<quint32, QByteArray>& tables, bool cff) {
    const quint16 n = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Put32(file, cff ? Tag("OTTO") : 0x00010000);
    for (const quint16 v : {n, quint16(power * 16), log, quint16(n * 16 - power * 16)}) Put16(file, v);
    QByteArray body;
    qsizetype head = -1;
    for (const auto& [tag, data] : tables) {
        if (tag == Tag("head")) head = 12 + 16 * n + body.size();
        Put32(file, tag);
        Put32(file, CheckSum(data));
        Put32(file, quint32(12 + 16 * n + body.size()));
        Put32(file, quint32(data.size()));
        body += data;
        while (body.size() % 4 != 0) body.append('\0');
    }
    file += body;
    const quint32 adjustment = 0xB1B0AFBA - CheckSum(file);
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

// The family of the copy of a CJK font described above; empty when no copy can be made.
QString PrintCopy(const QRawFont& font) {
    static QHash<QString, QString> copies;  // family and style of the font -> family of its copy
    const QString key = font.familyName() + u'\n' + font.styleName();
    if (const auto known = copies.constFind(key); known != copies.cend()) return *known;
    QString& copy = copies[key];

    std::map<quint32, QByteArray> tables;
    for (const char* tag : {"head", "hhea", "maxp", "OS/2", "hmtx", "post", "CFF ", "glyf", "loca", "cvt ",
                            "fpgm", "prep", "gasp", "GDEF", "GPOS"}) {
        QByteArray data = font.fontTable(tag);
        if (!data.isEmpty()) tables[qFromBigEndian<quint32>(tag)] = std::move(data);
    }
    const bool cff = tables.count(Tag("CFF ")) != 0;
    const CharMap map = ReadCharMap(font.fontTable("cmap"));
    if (tables[Tag("head")].size() < 54 || map.empty() || !(cff || tables.count(Tag("glyf")))) return copy;
    const QString family = font.familyName() + QStringLiteral(" Print");
    tables[Tag("cmap")] = WriteCharMap(map);
    tables[Tag("name")] = NameTable(family, font.styleName(), PostScriptName(font.fontTable("name")));
    tables[Tag("head")].replace(8, 4, QByteArray(4, '\0'));  // the file's check sum, set anew
    const int id = QFontDatabase::addApplicationFontFromData(FontFile(tables, cff));
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family)) copy = family;
    return copy;
}

// The font in which a page shows `line` in `font`: see above.
QFont PageFont(const QFont& font, const QString& line) {
    struct Faces {
        QRawFont latin;    // the face Qt takes for Latin text in the font
        QString family;    // the family to draw Latin text in
        bool cjk = false;  // the face is a CJK font: `family` is its copy
        bool hanKnown = false;
        QString han;  // the copy of the CJK font Qt takes for Chinese text, if any
    };
    static QHash<QString, Faces> known;
    Faces& faces = known[font.key()];
    if (!faces.latin.isValid()) {
        faces.latin = QRawFont::fromFont(font);
        faces.family = QFontInfo(font).family();
        faces.cjk = IsCjkFont(faces.latin);
        if (faces.cjk) {
            const QString copy = PrintCopy(faces.latin);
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
            if (han.isValid() && IsCjkFont(han)) faces.han = PrintCopy(han);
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
}  // namespace

// ---- QPrinterBackend -------------------------------------------------------------------------

QPrinterBackend::QPrinterBackend(QPrinter& printer) : printer_(printer) {}

QPrinterBackend::~QPrinterBackend() { delete painter_; }

double QPrinterBackend::ToDevice(double twips) const { return twips * printer_.resolution() / kTwipsPerInch; }

QSizeF QPrinterBackend::PageSize() const {
    const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Inch);
    return area.size() * kTwipsPerInch;
}

QSizeF QPrinterBackend::Measure(const QFont& font, const QString& line) const {
    const QFontMetricsF metrics(PageFont(font, line), &printer_);
    const double scale = kTwipsPerInch / printer_.resolution();
    return QSizeF(metrics.horizontalAdvance(line) * scale, metrics.lineSpacing() * scale);
}

void QPrinterBackend::Begin() {
    delete painter_;
    painter_ = new QPainter;
    if (!painter_->begin(&printer_)) {
        delete painter_;
        painter_ = nullptr;
        throw PrinterError("the printer cannot begin the document");
    }
}

void QPrinterBackend::NewPage() {
    if (!painter_ || !printer_.newPage()) throw PrinterError("the printer cannot begin a page");
}

void QPrinterBackend::DrawText(double x, double y, const QFont& font, const QString& line) {
    if (!painter_) throw PrinterError("no document");
    painter_->setFont(QFont(PageFont(font, line), &printer_));
    const QFontMetricsF metrics(painter_->font(), &printer_);
    painter_->drawText(QPointF(ToDevice(x), ToDevice(y) + metrics.ascent()), line);
}

void QPrinterBackend::End() {
    if (!painter_) return;  // nothing was printed: there is no document to send
    const bool ended = painter_->end();
    delete painter_;
    painter_ = nullptr;
    if (!ended) throw PrinterError("the printer cannot end the document");
}

void QPrinterBackend::Abort() {
    if (!painter_) return;
    printer_.abort();
    painter_->end();
    delete painter_;
    painter_ = nullptr;
    if (!printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

// ---- RecordingPrinter ------------------------------------------------------------------------

RecordingPrinter::RecordingPrinter(double widthTwips, double heightTwips)
    : size_(widthTwips, heightTwips), device_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMeter = static_cast<int>(kTwipsPerInch / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

QSizeF RecordingPrinter::Measure(const QFont& font, const QString& line) const {
    const QFontMetricsF metrics(font, &device_);
    return QSizeF(metrics.horizontalAdvance(line), metrics.lineSpacing());
}

void RecordingPrinter::Begin() {
    texts.clear();
    pages = 1;
}

void RecordingPrinter::DrawText(double x, double y, const QFont& font, const QString& line) {
    texts.push_back(PrintedText{pages, x, y, font.family(), font.pointSizeF(), font.bold(), line});
}
