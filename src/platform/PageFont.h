#pragma once

// The fonts in which a printed page draws its text.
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
//
// A copy is as large as the CJK font (some 16 MB for each face), so it is made once for a font
// file and kept in the user's cache folder ($XDG_CACHE_HOME/Travune, ~/.cache/Travune when unset),
// under a name of the font file, its face and the copy's names. It holds a record of the font file
// it was made of (its place, size, time and face) and is trusted only as the file the copy builder
// writes for the font file as it stands now, byte for byte. A copy that is not (damaged, also where
// its check sums hold, or its font file changed) is made anew and replaces it. A copy is read and
// compared whole once; a small file beside it then tells the runs after that it was found sound and
// has not changed since. A kept copy that the font database refuses, or takes under another family,
// is made anew once. A copy is written in pieces as the font file is read, never held whole in
// memory. The font database draws a copy from its file, which the system maps and may take back,
// not from a copy in the program's own memory. A font that comes from no file of its own (one the
// program gave from memory), or a cache folder that cannot take the copy, has it made for the print
// run and held in memory meanwhile.
//
// The program's folder in the cache folder is the user's alone (a folder of the user's itself, that
// others may not write; another is not used), so every name in it is the program's own: what stands
// at a copy's name, or at the name of the file beside it, is taken only where it is a regular file
// of the user's, and is replaced as a name (a symbolic link there goes, never what it leads to).
// The print that makes a copy removes the copies whose font file is gone or is no longer the one
// they were made of, so the folder holds the copies of the fonts as they are and little else.
//
// The copies belong to a print run: the printer registers them as its text needs them and takes
// them out of the font database again (Release) when the document ends. The copy's character map is
// made from the font's first sound Unicode table (format 12, else format 4). A font that has no
// sound one (its ranges out of order or overlapping, mapping to glyphs the font does not have, or
// running past the table) gets no copy, since such a table has no one reading to copy (a code point
// in two ranges has two glyphs, a glyph past the font's has nothing to draw): its text is drawn in
// the font as it is.

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <optional>
#include <vector>

class PageFont {
public:
    PageFont() = default;
    PageFont(const PageFont&) = delete;
    PageFont& operator=(const PageFont&) = delete;
    ~PageFont() { Release(); }

    // The font in which a page shows `line` in `font`, for drawing and for measuring alike.
    QFont For(const QFont& font, const QString& line);

    // Takes the copies made so far out of the font database and frees them. Fonts that For gave
    // before no longer draw in them: call it when no page is drawn any more. For makes the copies
    // anew when they are needed again.
    void Release();

    // The font file of the copy of `font` under the family name `family`; empty when the font's
    // character map is damaged or missing, or the font lacks the tables of its glyphs.
    static QByteArray CopyFile(const QRawFont& font, const QString& family);

    // How many copies For has made in this run of the program; a copy taken from the cache folder
    // is not made again.
    static int CopiesMade();

private:
    struct Faces {
        QRawFont latin;    // the face Qt takes for Latin text in the font
        QString family;    // the family to draw Latin text in
        bool cjk = false;  // the face is a CJK font: `family` is its copy
        bool hanKnown = false;
        QString han;                   // the copy of the CJK font Qt takes for Chinese text, if any
        std::optional<QFont> own;      // the font drawn in `family` alone, once made
        std::optional<QFont> withHan;  // the font drawn in `family` and `han`, once made
    };
    QString Copy(const QRawFont& font);

    QHash<QString, Faces> faces_;     // QFont::key() -> how a page draws that font
    QHash<QString, QString> hans_;    // QFont::key() at one size -> Faces::han of the font
    QHash<QString, QString> copies_;  // family and style of a CJK font -> family of its copy
    std::vector<int> registered_;     // the copies' ids in the font database
    bool trim_ = false;               // a copy was held in the heap
};
