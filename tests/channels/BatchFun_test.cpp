// The batch editor's edit-item flags and their file "BatchFun.ini" in the program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "channels/ModBatchFun.h"
#include "common/TestSupport.h"

namespace {

const QByteArray kDefaults = QByteArray::fromHex("010101010101010101010101010101000101010101");

QByteArray Flags() { return QByteArray(reinterpret_cast<const char*>(BatchFun.data()), 21); }

class FlagsFile : public ::testing::Test {
protected:
    void SetUp() override { BatchFun.fill(0); }
    void TearDown() override { BatchFun.fill(0); }
    TempProgramFolder folder;
};

TEST_F(FlagsFile, MissingFileIsCreatedWithTheDefaults) {
    LoadBatchFun();
    EXPECT_EQ(folder.Read("BatchFun.ini"), kDefaults);
    EXPECT_EQ(Flags(), kDefaults);
    EXPECT_EQ(BatchFunFile(), folder.File("BatchFun.ini"));
}

// Files found at start-up: what the flags become, and the file is never rewritten.
TEST_F(FlagsFile, ExistingFileIsReadAndLeftAsItIs) {
    const QByteArray tail("tail bytes that must survive\x00\xff", 31);
    const struct {
        const char* what;
        QByteArray file;
        QByteArray flags;
    } cases[] = {
        {"all off", QByteArray(21, '\0'), QByteArray(21, '\0')},
        {"compander on is forced off", QByteArray(21, '\1'),
         QByteArray(15, '\1') + '\0' + QByteArray(5, '\1')},
        {"any non-zero byte is kept as on", QByteArray::fromHex("02ff0000000000000000000000000000000000007f"),
         QByteArray::fromHex("02ff0000000000000000000000000000000000007f")},
        {"longer: the first 21 bytes", QByteArray(21, '\0') + tail, QByteArray(21, '\0')},
        {"shorter: missing items take their defaults", QByteArray(3, '\0'),
         QByteArray(3, '\0') + kDefaults.mid(3)},
        {"empty: every item at its default", QByteArray(), kDefaults},
    };
    for (const auto& c : cases) {
        BatchFun.fill(0x55);
        folder.Write("BatchFun.ini", c.file);
        LoadBatchFun();
        EXPECT_EQ(Flags(), c.flags) << c.what;
        EXPECT_EQ(folder.Read("BatchFun.ini"), c.file) << c.what;
    }
}

TEST_F(FlagsFile, EachChangeRewritesTheFirst21BytesAndKeepsTheRest) {
    const QByteArray tail("0123456789", 10);
    folder.Write("BatchFun.ini", QByteArray::fromHex("020202020202020202020202020202020202020202") + tail);
    LoadBatchFun();

    SetBatchFun(kItemName, 0);
    QByteArray expected = QByteArray::fromHex("020202020002020202020202020202000202020202") + tail;
    EXPECT_EQ(folder.Read("BatchFun.ini"), expected);

    // A ticked box stores 1, whatever byte the file held.
    SetBatchFun(kItemRxFre, 1);
    SetBatchFun(kItemSqlLevel, 2);
    expected[0] = 1;
    expected[20] = 1;
    EXPECT_EQ(folder.Read("BatchFun.ini"), expected);
    EXPECT_EQ(ByteToCheck(BatchFun[kItemSqlLevel]), 1);

    SetBatchFun(21, 1);
    SetBatchFun(-1, 1);
    EXPECT_EQ(folder.Read("BatchFun.ini"), expected);
}

TEST_F(FlagsFile, ShortFileGrowsToTheFullRecordOnTheFirstChange) {
    folder.Write("BatchFun.ini", QByteArray(2, '\0'));
    LoadBatchFun();
    SetBatchFun(kItemStep, 0);
    QByteArray expected = QByteArray(2, '\0') + kDefaults.mid(2);
    expected[kItemStep] = 0;
    EXPECT_EQ(folder.Read("BatchFun.ini"), expected);
}

TEST_F(FlagsFile, FailuresAreSilentAndChangeNoFile) {
    // The flags file's name is taken by a folder: it counts as missing, so the defaults hold, and
    // nothing can be written over it.
    QDir().mkpath(folder.File("BatchFun.ini"));
    BatchFun.fill(0);
    LoadBatchFun();
    EXPECT_EQ(Flags(), kDefaults);
    SetBatchFun(kItemPower, 1);
    EXPECT_EQ(BatchFun[kItemPower], 1);  // holds for the rest of the run
    EXPECT_TRUE(QFileInfo(folder.File("BatchFun.ini")).isDir());
    EXPECT_FALSE(SaveBatchFun());

    // A program folder that does not exist: the defaults hold, no file appears.
    TempProgramFolder other;
    QDir(other.Path()).removeRecursively();
    BatchFun.fill(0);
    LoadBatchFun();
    EXPECT_EQ(Flags(), kDefaults);
    EXPECT_FALSE(QFile::exists(other.File("BatchFun.ini")));
}

// Read-only for every user, the superuser too.
TEST_F(FlagsFile, ReadOnlyFileKeepsItsFlags) {
    folder.Write("BatchFun.ini", kDefaults);
    QFile::setPermissions(folder.File("BatchFun.ini"), QFileDevice::ReadOwner);
    LoadBatchFun();
    SetBatchFun(kItemRxFre, 0);
    EXPECT_EQ(BatchFun[kItemRxFre], 0);
    QFile::setPermissions(folder.File("BatchFun.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(folder.Read("BatchFun.ini"), kDefaults);
}

}  // namespace
