#pragma once

// The communication-book file and the rules of the book grid's cell editor.
//
// A book file holds exactly the 128 entries of a book in position order, 13 bytes each and
// nothing else (1,664 bytes): Index as a signed 16-bit little-endian number, then the five bytes
// of CallID and the six bytes of Name as the records keep them (a shorter text ends in one NUL and
// is padded with blanks). A file may be longer; the bytes past the book belong to nobody and are
// kept by an export.
//
// Import takes a file only when it is a book this program can keep and sort: at least 1,664
// bytes, every Index equal to its entry's position and every call ID made of digits, blanks and
// NULs. Anything else is refused whole, so a book is never half imported.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "datamodel/ModDataDefine.h"
#include "platform/VbTextBox.h"

inline constexpr int kBookFileSize = kBookSize * static_cast<int>(kBookDataSize);  // 1,664

// The grid's columns that have an editor.
inline constexpr int kBookCallIDCol = 1;
inline constexpr int kBookNameCol = 2;

// ---- File --------------------------------------------------------------------------------------

// The 1,664 bytes of the book.
QByteArray PackBookFile(const CommBookTable& book);
// The book held by the first 1,664 bytes; false, with book unchanged, when there are fewer bytes
// or the book is not one that can be imported (see above).
bool UnpackBookFile(QByteArrayView bytes, CommBookTable& book);
// True for a call ID of digits, blanks and NULs only.
bool IsBookCallIDStorable(const FixedText<5>& id);

// Reads the file into book; false, with book unchanged, when the file is missing, unreadable or
// refused. Never creates a file.
bool ReadBookFile(const QString& path, CommBookTable& book);
// Writes the book over the first 1,664 bytes of the file, creating a missing file and keeping the
// rest of a longer one. False on failure, the file then being as it was.
bool WriteBookFile(const QString& path, const CommBookTable& book);

// ---- Cell editor -------------------------------------------------------------------------------

// The editor's longest text: 5 characters for a call ID, 6 for a name (0 for any other column).
int BookCellMaxLength(int col);
// The characters the editor of a column takes: digits for a call ID, capitals (a small letter is
// taken as its capital), digits and blanks for a name.
const KeyRule& BookCellRule(int col);
// A text as the column may hold it: a call ID keeps its digits, a name its capitals (small letters
// become capitals), digits and blanks; every other character is dropped and the text is cut to
// the column's length.
QString BookCellAllowed(int col, const QString& text);
// Stores the editor's text into the entry: the text without its trailing blanks and cut before a
// NUL, then re-checked (BookCellAllowed); a shorter text is stored with a NUL after it, padded
// with blanks (an empty call ID as two NULs, an empty name as one). A name the editor still shows
// as the grid showed it keeps its bytes (KeepsRecordBytes). Returns the cell's new text (the stored
// value as the grid shows it). Any other column stores nothing and returns "".
QString StoreBookCell(BookData& entry, int col, const QString& editorText);
// The grid text of an entry's call ID (col 1) or name (col 2): the value cut at its end, a name
// decoded from the system's code page (RecordText).
QString BookCellText(const BookData& entry, int col);
