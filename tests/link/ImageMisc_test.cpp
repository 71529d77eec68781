// Scan, alarm, bank, communication-book and identity areas, and the book's sort.

#include <QByteArray>
#include <algorithm>
#include <string>

#include "datamodel/ModPubFun.h"
#include "link/ImageFixture.h"
#include "platform/SystemCodePage.h"

namespace {

using MiscAreaTest = ImageTest;

TEST_F(MiscAreaTest, ScanBytesInFieldOrder) {
    ScanData& s = CurData.SetData.Scan;
    // Fourteen different values make an exchange of two fields visible; the last two bytes of the
    // block belong to no field and stay zero.
    s = ScanData{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    SetCommDataByScan();
    EXPECT_EQ(Bytes(0x03B0, 16), Hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 00 00"));
    const ScanData written = s;
    // Clearing the record first ensures that the values compared come from the image and not from
    // the assignment above.
    s = ScanData{};
    GetCommDataByScan();
    EXPECT_EQ(s, written);
}

TEST_F(MiscAreaTest, AlarmBytesSkipTheUnusedByte) {
    AlertData& a = CurData.SetData.Alert;
    // The eighth field, with value 4, lands at 0x03A8, because 0x03A7 is left out and written as
    // zero.
    a = AlertData{1, 2, 3, 4, 5, 6, 7, 4, 9, 1, 11, 12};
    SetCommDataByAlert();
    EXPECT_EQ(Bytes(0x03A0, 14), Hex("01 02 03 04 05 06 07 00 04 09 01 0B 0C 00"));
    const AlertData written = a;
    a = AlertData{};
    // A stray value in the gap must not shift or alter the fields around it.
    RadioImage[0x03A7] = 0x55;  // not part of the alarm
    GetCommDataByAlert();
    EXPECT_EQ(a, written);
}

TEST_F(MiscAreaTest, BanksAreCleanedAndCompactedInTheMaster) {
    BankTable& banks = CurData.BankData;
    // Zero and 250 are no channel numbers, so 5 and 7 close up to slots 1 and 2 in their old
    // order. The value 200 used below is still accepted.
    const int values[] = {5, 0, 0, 7, 250};
    for (int s = 1; s <= 5; ++s) banks(s, 2) = static_cast<int16_t>(values[s - 1]);
    banks(1, 9) = 0;
    // The last slot has to move all the way to the first.
    banks(32, 9) = 200;
    banks(3, 4) = -3;  // a negative slot is no channel either
    banks(4, 4) = 17;
    SetCommDataByGroup();
    EXPECT_EQ(banks(1, 2), 5);
    EXPECT_EQ(banks(2, 2), 7);
    for (int s = 3; s <= 32; ++s) EXPECT_EQ(banks(s, 2), 0) << s;
    EXPECT_EQ(banks(1, 9), 200);
    EXPECT_EQ(banks(32, 9), 0);
    EXPECT_EQ(banks(1, 4), 17);
    EXPECT_EQ(banks(3, 4), 0);
    // Each bank takes 32 bytes from 0x3900 on, one per slot: bank 2 starts at 0x3920, bank 4 at
    // 0x3960 and bank 9 at 0x3A00.
    EXPECT_EQ(Bytes(0x3920, 6), Hex("05 07 00 00 00 00"));
    EXPECT_EQ(Bytes(0x3A00, 2), Hex("C8 00"));
    EXPECT_EQ(Bytes(0x3960, 2), Hex("11 00"));

    banks = BankTable{};
    GetCommDataByGroup();
    EXPECT_EQ(banks(1, 2), 5);
    EXPECT_EQ(banks(2, 2), 7);
    EXPECT_EQ(banks(3, 2), 0);
    EXPECT_EQ(banks(1, 9), 200);
}

TEST_F(MiscAreaTest, ABankEndsAtItsFirstByteThatIsNoChannel) {
    // The 9 behind the zero is dropped, since the read stops at the gap and does not compact as
    // the write does.
    Put(0x3900, "03 00 09");
    // 0xC9 is 201, one above the highest channel number a bank accepts.
    Put(0x3920, "04 C9 05");
    for (int s = 0; s < 32; ++s)
        RadioImage[static_cast<std::size_t>(0x3940 + s)] = static_cast<uint8_t>(s + 1);
    // An old entry behind the end of the bank must be cleared by the read, not left standing.
    CurData.BankData(5, 1) = 44;
    GetCommDataByGroup();
    const BankTable& banks = CurData.BankData;
    EXPECT_EQ(banks(1, 1), 3);
    EXPECT_EQ(banks(2, 1), 0);
    EXPECT_EQ(banks(3, 1), 0);
    EXPECT_EQ(banks(5, 1), 0);
    EXPECT_EQ(banks(1, 2), 4);
    EXPECT_EQ(banks(2, 2), 0);
    // A full bank has no end byte; the read has to stop by itself after slot 32.
    EXPECT_EQ(banks(32, 3), 32);
    EXPECT_EQ(banks(1, 4), 0);
}

// The entry number counts from 0. Index is left alone because the sort assigns it.
void SetBookEntry(int n, const std::string& id, const std::string& name) {
    BookData& e = CurData.CommBook[static_cast<std::size_t>(n)];
    e.CallID = TextWithNul<5>(id);
    e.Name = TextWithNul<6>(name);
}

// The length 5 is passed explicitly because an ID of five digits fills the field and has no NUL
// behind it.
std::string IdOf(int n) {
    return CutStrByNull(std::string_view(
        reinterpret_cast<const char*>(CurData.CommBook[static_cast<std::size_t>(n)].CallID.bytes.data()), 5));
}

// IDs are ordered as text, not by value: 12345 comes before 12 because a further digit ranks
// before the end of the ID, and 5 follows both. Empty IDs go last.
TEST_F(MiscAreaTest, BookSortsByCallId) {
    SetBookEntry(3, "12", "TWELVE");
    SetBookEntry(40, "12345", "LONG");
    SetBookEntry(127, "5", "FIVE");
    ASSERT_TRUE(SortCommuBook());
    EXPECT_EQ(IdOf(0), "12345");
    EXPECT_EQ(IdOf(1), "12");
    EXPECT_EQ(IdOf(2), "5");
    EXPECT_EQ(Text(CurData.CommBook[1].Name), std::string("TWELVE"));
    for (int k = 3; k < 128; ++k) EXPECT_EQ(IdOf(k), "") << k;
    for (int k = 0; k < 128; ++k) EXPECT_EQ(CurData.CommBook[static_cast<std::size_t>(k)].Index, k);
}

TEST_F(MiscAreaTest, BookSortKeepsEveryEntryWhateverTheStoredIndex) {
    // The IDs fall from 90000 to 89111, all with five digits, so sorting exactly reverses the
    // book.
    for (int n = 0; n < 128; ++n) SetBookEntry(n, std::to_string(90000 - 7 * n), "N" + std::to_string(n));
    for (BookData& e : CurData.CommBook) e.Index = 0;  // damaged: every entry claims position 0
    // An index outside 0 to 127 must not be used as a position.
    CurData.CommBook[9].Index = 500;
    const CommBookTable before = CurData.CommBook;
    ASSERT_TRUE(SortCommuBook());
    for (int k = 0; k < 128; ++k) {
        const BookData& e = CurData.CommBook[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.Index, k);
        // Entry k is the one that stood at position 127 - k, with its own ID and name.
        const BookData& original = before[static_cast<std::size_t>(127 - k)];
        EXPECT_EQ(e.CallID, original.CallID) << k;
        EXPECT_EQ(e.Name, original.Name) << k;
    }
}

TEST_F(MiscAreaTest, BookSortOrderOfKeys) {
    // Digits first, then a blank, then the end of the ID, then the letters after "B".
    SetBookEntry(0, "1", "");
    CurData.CommBook[1].CallID = "1 2";
    SetBookEntry(2, "1C", "");
    SetBookEntry(3, "10", "");
    SetBookEntry(4, "1A", "");
    ASSERT_TRUE(SortCommuBook());
    EXPECT_EQ(IdOf(0), "10");
    EXPECT_EQ(IdOf(1), "1 2");
    // The letter A still ranks before the end of the ID, so "1A" precedes "1", while "1C" follows
    // it.
    EXPECT_EQ(IdOf(2), "1A");
    EXPECT_EQ(IdOf(3), "1");
    EXPECT_EQ(IdOf(4), "1C");
}

TEST_F(MiscAreaTest, BookThatCannotBeSortedStopsTheWriteAndKeepsItsOrder) {
    SetBookEntry(0, "5", "A");
    // The G cannot be sorted. The entries around it, 5 and 3, are in the wrong order, so a sort
    // that stopped halfway would change the table.
    SetBookEntry(1, "1G", "B");
    SetBookEntry(2, "3", "C");
    const CommBookTable before = CurData.CommBook;
    EXPECT_FALSE(SortCommuBook());
    EXPECT_EQ(CurData.CommBook, before);
    // The converter sorts first, so the same entry makes the whole write fail with a message.
    SetCommDataByDTMFCommuBook();
    EXPECT_FALSE(CommDataOK);
    EXPECT_EQ(Shown(), "SetCommDataByDTMFCommuBookError");
    EXPECT_EQ(CurData.CommBook, before);
}

TEST_F(MiscAreaTest, BookEntriesInTheImage) {
    SetBookEntry(0, "1234", "AB");
    SetBookEntry(1, "ABC", "ABCDEF");
    SetCommDataByDTMFCommuBook();
    ASSERT_TRUE(CommDataOK);
    // Sorted: 1234 first, ABC (not a number) after it, the empty IDs last.
    EXPECT_EQ(Bytes(0x1980, 10), Hex("31 32 33 34 00 00 00 00 00 00"));
    EXPECT_EQ(Bytes(0x1C00, 16), Hex("41 42 20 20 20 20 00 00 41 42 43 44 45 46 00 00"));
    EXPECT_EQ(Bytes(0x1C10, 6), Hex("20 20 20 20 20 20"));

    for (BookData& e : CurData.CommBook) e = BookData{};
    GetCommDataByDTMFCommuBook();
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), std::string("1234\0", 5));
    // The padding blanks are cut off on the read and a NUL marks the end of the name.
    EXPECT_EQ(Text(CurData.CommBook[0].Name), std::string("AB\0   ", 6));
    EXPECT_EQ(Text(CurData.CommBook[1].CallID), std::string("\0    ", 5));
    EXPECT_EQ(Text(CurData.CommBook[1].Name), "ABCDEF");
    EXPECT_EQ(Text(CurData.CommBook[2].Name), std::string("\0     ", 6));
    for (int n = 0; n < 128; ++n) EXPECT_EQ(CurData.CommBook[static_cast<std::size_t>(n)].Index, n);

    Put(0x1980, "39 38 37 36 35");
    // 0xFF ends a name just as zero ends an ID, so the three characters behind it are ignored.
    Put(0x1C00, "58 59 FF 5A 5A 5A");
    GetCommDataByDTMFCommuBook();
    EXPECT_EQ(Text(CurData.CommBook[0].CallID), "98765");
    EXPECT_EQ(Text(CurData.CommBook[0].Name), std::string("XY\0   ", 6));
}

TEST_F(MiscAreaTest, IdentityBlock) {
    // The band code is at 0x0017 and the area code starts at 0x0019.
    Put(0x0017, "05 00 30 35 39 35");
    Put(0x0020, "32 30 32 34 30 33 30 35 30 30 30 30 30 30 30 31");
    Put(0x0030, "32 30 32 34 2F 33 2F 35");
    // Two fields lie side by side without a separator: eight characters of manufacture code, then
    // the user code from 0x0048.
    Put(0x0040, "30 33 2D 31 2D 45 2D 31 30 30 31 41");
    Put(0x0090, "53 45 4C 4C 45 52 20 20");
    for (int i = 0; i < 64; ++i) RadioImage[static_cast<std::size_t>(0x00A0 + i)] = 'M';
    GetCommDataByRadioInfo();
    EXPECT_EQ(EMGInfo.FreBand, 5);
    EXPECT_EQ(EMGInfo.AreaCode, std::string("0595\0", 5));
    EXPECT_EQ(Text(EMGInfo.SerialNo), "2024030500000001");
    EXPECT_EQ(Text(EMGInfo.ProductDate), std::string("2024/3/5\0       ", 16));
    EXPECT_EQ(Text(EMGInfo.ManufactureCode), "03-1-E-1");
    EXPECT_EQ(Text(EMGInfo.UserCode), "001A");
    EXPECT_EQ(Text(EMGInfo.Seller), std::string("SELLER\0         ", 16));
    EXPECT_EQ(Text(EMGInfo.DealerCode), std::string("\0               ", 16));
    // The field is longer than the 64 bytes in the image, so the text is closed with a NUL and
    // filled with 31 blanks.
    EXPECT_EQ(Text(EMGInfo.MaintainText), std::string(64, 'M') + '\0' + std::string(31, ' '));

    // Both 0x00 and 0xFF end a text. The serial number is cut after five characters and the area
    // code after two.
    RadioImage[0x0025] = 0x00;
    RadioImage[0x001B] = 0xFF;
    GetCommDataByRadioInfo();
    EXPECT_EQ(Text(EMGInfo.SerialNo), std::string("20240\0          ", 16));
    EXPECT_EQ(EMGInfo.AreaCode, std::string("05\0", 3));
}

TEST_F(MiscAreaTest, RadioTextsAreDecodedWithTheSystemCodePage) {
    const QByteArray gbk("\xD6\xD0\xCE\xC4", 4);
    // With true, two bytes form one Chinese character; with false, as in the next check, each byte
    // is a character of its own.
    EXPECT_EQ(DecodeSystemText(gbk, true), QString::fromUtf8("中文"));
    EXPECT_EQ(DecodeSystemText(QByteArray("\xE9\x80", 2), false), QString::fromUtf8("é€"));
    EXPECT_EQ(EncodeSystemText(QString::fromUtf8("中文"), true), gbk);
    // A span that ends inside a double-byte character keeps its whole characters and takes
    // nothing from beyond its end.
    const QString cut = DecodeSystemText(QByteArray("\xD6\xD0\xCE", 3), true);
    EXPECT_TRUE(cut.startsWith(QString::fromUtf8("中"))) << cut.toStdString();
    // The leftover lead byte 0xCE may add one substitute character at most.
    EXPECT_LE(cut.size(), 2);
}

}  // namespace
