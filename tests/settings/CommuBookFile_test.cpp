// The communication-book file and the rules of the book grid's cell editor.

#include "settings/CommuBookFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/TestSupport.h"

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The book every New starts with: Index equal to the position, both texts a NUL and blanks.
CommBookTable DefaultBook() {
    CommBookTable book;
    for (int n = 0; n < kBookSize; ++n) {
        book[static_cast<std::size_t>(n)] = {static_cast<int16_t>(n), TextWithNul<5>(), TextWithNul<6>()};
    }
    return book;
}

// An entry is 13 bytes: two of index, five of call ID and six of name. Entry 3 starts at byte 39,
// and within an entry the call ID starts at byte 2 and the name at byte 7.
QByteArray Entry(const QByteArray& file, int n) { return file.mid(13 * n, 13); }

class BookFile : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder.File(name); }
    TempProgramFolder folder;
};

// The index is stored low byte first, so 127 is 7F 00. A text shorter than its field is followed
// by one NUL and then blanks: "12" becomes 31 32 00 20 20. A text as long as its field takes all
// of it and has no NUL.
TEST_F(BookFile, EntriesAreLaidOutByteForByte) {
    CommBookTable book = DefaultBook();
    book[3].CallID = TextWithNul<5>("12");
    book[3].Name = TextWithNul<6>("AB");
    book[4].CallID = TextWithNul<5>("12345");  // full width: no NUL
    book[4].Name = TextWithNul<6>("ABCDEF");
    book[127].Index = 127;

    const QByteArray file = PackBookFile(book);
    // 128 entries of 13 bytes, with no header before them or trailer after them.
    ASSERT_EQ(file.size(), 1664);
    EXPECT_EQ(Entry(file, 3), Hex("03 00 31 32 00 20 20 41 42 00 20 20 20"));
    EXPECT_EQ(Entry(file, 4), Hex("04 00 31 32 33 34 35 41 42 43 44 45 46"));
    EXPECT_EQ(Entry(file, 0), Hex("00 00 00 20 20 20 20 00 20 20 20 20 20"));
    EXPECT_EQ(Entry(file, 127), Hex("7F 00 00 20 20 20 20 00 20 20 20 20 20"));

    // Entry 0 starts out different from the packed book, so the comparison passes only if
    // unpacking overwrites what the table held.
    CommBookTable back = DefaultBook();
    back[0].Name = TextWithNul<6>("OLD");
    ASSERT_TRUE(UnpackBookFile(file, back));
    EXPECT_EQ(back, book);
}

TEST_F(BookFile, ExportCreatesTheFileOrKeepsTheTailOfALongerOne) {
    CommBookTable book = DefaultBook();
    book[0].CallID = TextWithNul<5>("777");
    const QByteArray packed = PackBookFile(book);

    ASSERT_TRUE(WriteBookFile(Path("new.cb"), book));
    EXPECT_EQ(folder.Read("new.cb"), packed);

    static const char kTail[] = "tail\x00\xff of somebody else's file";
    // The length is passed explicitly because the text contains a NUL; without it the array would
    // end there. The subtracted byte is the literal's own terminating NUL.
    const QByteArray tail(kTail, sizeof kTail - 1);
    // Just the first 1664 bytes are replaced on export. Truncating the file on opening would lose
    // the tail and fail the comparison below.
    folder.Write("long.cb", QByteArray(1664, 'x') + tail);
    ASSERT_TRUE(WriteBookFile(Path("long.cb"), book));
    EXPECT_EQ(folder.Read("long.cb"), packed + tail);

    // A shorter file is written over whole.
    folder.Write("short.cb", QByteArray(100, 'y'));
    ASSERT_TRUE(WriteBookFile(Path("short.cb"), book));
    EXPECT_EQ(folder.Read("short.cb"), packed);

    // A name that is a folder, or a folder that does not exist: nothing is written.
    QDir(folder.Path()).mkdir("folder.cb");
    EXPECT_FALSE(WriteBookFile(Path("folder.cb"), book));
    EXPECT_FALSE(WriteBookFile(Path("missing/new.cb"), book));
    EXPECT_FALSE(QFile::exists(Path("missing/new.cb")));
}

TEST_F(BookFile, ImportTakesAGoodFileAsStored) {
    CommBookTable stored = DefaultBook();
    // The view gets an explicit length so that the NUL inside the literal, and what follows it,
    // are kept. A call ID may hold digits, blanks and NULs in any order here, and the comparison
    // at the end expects the bytes back unchanged, not tidied as the cell editor would do.
    stored[5].CallID = FixedText<5>(std::string_view("1 2\0 ", 5));  // digits, blank, NUL
    stored[5].Name = FixedText<6>(std::string_view("ab\0xyz", 6));   // names are taken as they are
    stored[6].CallID = FixedText<5>(std::string_view("\0\0\0\0\0", 5));
    folder.Write("good.cb", PackBookFile(stored) + QByteArray("extra bytes are ignored"));

    CommBookTable book = DefaultBook();
    ASSERT_TRUE(ReadBookFile(Path("good.cb"), book));
    EXPECT_EQ(book, stored);
}

TEST_F(BookFile, ImportRefusesWhatCannotBeKeptAndChangesNothing) {
    const QByteArray good = PackBookFile(DefaultBook());
    // Overwrites as many bytes as it is given, so the file keeps its 1664 bytes and a refusal is
    // due to the content, not the length. The offsets are 13 times the entry plus the place within
    // it: 13 * 127 + 6 is the last call ID byte of the last entry.
    const auto with = [&](int offset, const QByteArray& bytes) {
        return QByteArray(good).replace(offset, bytes.size(), bytes);
    };
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"empty file", QByteArray()},
        {"one byte short", good.left(1663)},
        {"an index that is not its position", with(13 * 9, Hex("0A 00"))},
        {"a negative index", with(13 * 127, Hex("FF FF"))},
        {"a letter in a call ID", with(13 * 2 + 2, "12A")},
        {"a hexadecimal letter in the last call ID", with(13 * 127 + 6, "F")},
        {"a byte above 127 in a call ID", with(13 * 50 + 4, Hex("B1"))},
        {"a control character in a call ID", with(13 * 1 + 2, Hex("09"))},
    };
    CommBookTable before = DefaultBook();
    // The refused files are built from the default book, whose entry 1 has an empty name. If
    // entries were copied before a later one failed the check, "KEEP" would be gone, so the
    // comparison shows that the table is changed only after the whole file has passed.
    before[1].Name = TextWithNul<6>("KEEP");
    for (const auto& c : cases) {
        folder.Write("bad.cb", c.file);
        CommBookTable book = before;
        EXPECT_FALSE(ReadBookFile(Path("bad.cb"), book)) << c.what;
        EXPECT_EQ(book, before) << c.what;
    }
    CommBookTable book = before;
    EXPECT_FALSE(ReadBookFile(Path("missing.cb"), book));
    // A failed import must not leave an empty file behind, as opening it for writing as well
    // would.
    EXPECT_FALSE(QFile::exists(Path("missing.cb")));
    EXPECT_FALSE(ReadBookFile(folder.Path(), book));
    EXPECT_EQ(book, before);
}

// What reaches the editor by a paste or a drop is held to the same rules when it is stored.
TEST(BookCell, StoreRechecksAndKeepsTheTextForm) {
    // Typed text ends at a NUL, loses the characters its column does not take, and only then is
    // cut to the field: "1a2 3-4" gives "1234", where cutting to five first would give "123".
    // Names are turned to upper case and keep leading blanks but not trailing ones, including a
    // blank left at the end by a dropped character, as in "AB !". An empty call ID is stored with
    // two NULs, an empty name with one.
    const struct {
        int col;
        QString typed;
        QByteArray stored;
        QString shown;
    } cases[] = {
        {kBookCallIDCol, "12", QByteArray("12\0  ", 5), "12"},
        {kBookCallIDCol, "12345", QByteArray("12345", 5), "12345"},
        {kBookCallIDCol, "", QByteArray("\0\0   ", 5), ""},
        {kBookCallIDCol, "1a2 3-4", QByteArray("1234\0", 5), "1234"},
        {kBookCallIDCol, "1234567", QByteArray("12345", 5), "12345"},
        {kBookCallIDCol,
         QString::fromLatin1("12\0"
                             "34",
                             5),
         QByteArray("12\0  ", 5), "12"},
        {kBookCallIDCol, QString::fromUtf8("１２3"), QByteArray("3\0   ", 5), "3"},
        {kBookNameCol, "ab", QByteArray("AB\0   ", 6), "AB"},
        {kBookNameCol, "  AB  ", QByteArray("  AB\0 ", 6), "  AB"},
        {kBookNameCol, "", QByteArray("\0     ", 6), ""},
        {kBookNameCol, "A.B-C!", QByteArray("ABC\0  ", 6), "ABC"},
        {kBookNameCol, "AB !", QByteArray("AB\0   ", 6), "AB"},
        {kBookNameCol, "ABCDEFGH", QByteArray("ABCDEF", 6), "ABCDEF"},
        {kBookNameCol, QString::fromUtf8("Zé9"), QByteArray("Z9\0   ", 6), "Z9"},
    };
    for (const auto& c : cases) {
        // Both fields start filled, so a store that left old characters behind the new text, or
        // touched the other column, would be noticed.
        BookData e{7, TextWithNul<5>("999"), TextWithNul<6>("OLD")};
        const BookData before = e;
        EXPECT_EQ(StoreBookCell(e, c.col, c.typed), c.shown) << c.typed.toStdString();
        if (c.col == kBookCallIDCol) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.CallID.bytes.data()), 5), c.stored)
                << c.typed.toStdString();
            EXPECT_EQ(e.Name, before.Name);
        } else {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e.Name.bytes.data()), 6), c.stored)
                << c.typed.toStdString();
            EXPECT_EQ(e.CallID, before.CallID);
        }
        EXPECT_EQ(e.Index, 7);
    }
    BookData e{7, TextWithNul<5>("999"), TextWithNul<6>("OLD")};
    const BookData before = e;
    // Columns 0 and 3 are neither the call ID nor the name: the result is an empty text and the
    // entry stays as it was, even for a digit that a call ID would take.
    EXPECT_EQ(StoreBookCell(e, 0, "5"), "");
    EXPECT_EQ(StoreBookCell(e, 3, "5"), "");
    EXPECT_EQ(e, before);
}

}  // namespace
