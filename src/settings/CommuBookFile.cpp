/*
 * Converts the communication book to and from its file form and applies the rules for editing a
 * cell. Reading goes through UnpackBookFile, which checks each entry in a table of its own before
 * the caller's book is touched; writing packs the entries in table order. An edited cell is
 * filtered, stored as fixed-length text and read back from the entry, so the grid shows what was
 * really kept.
 */
#include "settings/CommuBookFile.h"

#include <algorithm>

#include "datamodel/ModPubFun.h"
#include "platform/FileHead.h"
#include "platform/VbTextBox.h"

// ---- File --------------------------------------------------------------------------------------

QByteArray PackBookFile(const CommBookTable& book) {
    QByteArray out;
    out.reserve(kBookFileSize);
    for (const BookData& e : book) out += PackRecord(e);
    return out;
}

bool IsBookCallIDStorable(const FixedText<5>& id) {
    return std::all_of(id.bytes.begin(), id.bytes.end(),
                       [](uint8_t b) { return IsDigitChar(b) || b == ' ' || b == 0; });
}

bool UnpackBookFile(QByteArrayView bytes, CommBookTable& book) {
    if (bytes.size() < kBookFileSize) return false;
    CommBookTable read;
    for (int n = 0; n < kBookSize; ++n) {
        BookData& e = read[static_cast<std::size_t>(n)];
        // Entries lie end to end without a header, so entry 2 starts at byte 26.
        UnpackRecord(e, bytes.sliced(n * static_cast<qsizetype>(kBookDataSize), kBookDataSize));
        if (e.Index != n || !IsBookCallIDStorable(e.CallID)) return false;
    }
    book = read;
    return true;
}

bool ReadBookFile(const QString& path, CommBookTable& book) {
    const std::optional<QByteArray> bytes = ReadFileHead(path, kBookFileSize);
    return bytes && UnpackBookFile(*bytes, book);
}

bool WriteBookFile(const QString& path, const CommBookTable& book) {
    return WriteFileHead(path, PackBookFile(book));
}

// ---- Cell editor -------------------------------------------------------------------------------

int BookCellMaxLength(int col) {
    if (col == kBookCallIDCol) return 5;
    if (col == kBookNameCol) return 6;
    return 0;
}

// Other columns get the digit rule too, but their length limit of 0 leaves no text.
const KeyRule& BookCellRule(int col) { return col == kBookNameCol ? kUpperName : kDigits; }

QString BookCellAllowed(int col, const QString& text) {
    QString out;
    for (char32_t c : text.toUcs4()) {
        // The range test comes first, so the key rule sees printable ASCII only.
        if (c >= 32 && c <= 126 && KeyRuleTakes(BookCellRule(col), c)) out += QChar(static_cast<char16_t>(c));
    }
    // Cutting after filtering lets valid characters move up: the call ID "12-345" becomes "12345",
    // not "1234".
    return out.left(BookCellMaxLength(col));
}

QString StoreBookCell(BookData& entry, int col, const QString& editorText) {
    // A name the editor still shows as loaded keeps its bytes (the rules below would drop its
    // characters above ASCII).
    if (col == kBookNameCol &&
        KeepsRecordBytes(entry.Name, BookCellText(entry, col), CutStrByNull(editorText)))
        return BookCellText(entry, col);
    // The end is cut twice, on the raw text and again on the filtered one, because the
    // six-character limit can leave a blank at the end of a name.
    const QString t = CutStrByNull(BookCellAllowed(col, CutStrByNull(editorText)));
    if (col == kBookCallIDCol) {
        // An emptied call ID is a NUL with its end NUL after it, as the book has always stored it.
        SetFixedTextWithNull(entry.CallID, t.isEmpty() ? QString(QChar(u'\0')) : t);
    } else if (col == kBookNameCol) {
        SetFixedTextWithNull(entry.Name, t);
    } else {
        return QString();
    }
    return BookCellText(entry, col);
}

QString BookCellText(const BookData& entry, int col) {
    if (col == kBookCallIDCol) return CutStrByNull(entry.CallID);
    if (col == kBookNameCol) return RecordText(entry.Name);
    return QString();
}
