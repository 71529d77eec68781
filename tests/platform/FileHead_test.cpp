// The one reader every file of the program goes through: it reads regular files only and never
// waits on whatever else stands in a file's place.

#include "platform/FileHead.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/FifoInPlace.h"

namespace {

TEST(ReadRegularFile, ReadsRegularFilesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("file"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ASSERT_TRUE(QFile::link(dir.filePath("file"), dir.filePath("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    FifoInPlace fifo(dir.filePath("fifo"));
    ASSERT_TRUE(fifo.Made());

    struct Case {
        QString path;
        qint64 maxBytes;
        FileReadStatus status;
        QByteArray bytes;
    };
    const Case cases[] = {
        {dir.filePath("file"), -1, FileReadStatus::Read, "0123456789"},
        {dir.filePath("file"), 4, FileReadStatus::Read, "0123"},
        {dir.filePath("file"), 0, FileReadStatus::Read, ""},
        {dir.filePath("file"), 99, FileReadStatus::Read, "0123456789"},
        {dir.filePath("link"), -1, FileReadStatus::Read, "0123456789"},
        {dir.filePath("missing"), -1, FileReadStatus::Missing, ""},
        {dir.filePath("dangling"), -1, FileReadStatus::Missing, ""},
        {dir.filePath("file/below"), -1, FileReadStatus::Missing, ""},
        {"", -1, FileReadStatus::Missing, ""},
        {dir.filePath("folder"), -1, FileReadStatus::NotRegular, ""},
        {dir.filePath("fifo"), -1, FileReadStatus::NotRegular, ""},
        {"/dev/null", -1, FileReadStatus::NotRegular, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileContents read = ReadRegularFile(c.path, c.maxBytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
    EXPECT_FALSE(fifo.Rescued()) << "the reader waited on a FIFO";
}

}  // namespace
