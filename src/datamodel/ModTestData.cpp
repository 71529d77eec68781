/*
 * Reads and writes the 16-byte test-data record and decides at start-up whether the mode that uses
 * it is on. The two functions that start from a data file only derive the companion name and hand
 * over to the single-file functions. A load fills the caller's buffer after its checks have
 * passed, and TestDataFileName changes only when a load or save succeeded, so a failure leaves
 * both as they were.
 */
#include "datamodel/ModTestData.h"

#include <QFileInfo>
#include <algorithm>
#include <string_view>

#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/FileHead.h"
#include "platform/MsgBox.h"
#include "platform/ProgramFolder.h"

namespace {

constexpr qint64 kRecordSize = kTestDataSize;

QString MarkerFile() { return AppPath() + QStringLiteral("/TestData.ini"); }

}  // namespace

void CheckTestDataMode() {
    TestData.fill(0);
    FileTestData = TestData;
    // The mode is off before the marker is looked at, so each early return below leaves it off.
    IsTestDataMode = false;

    const QString path = MarkerFile();
    // A marker with the hidden attribute does not count, even when its text is right.
    if (QFileInfo(path).isHidden()) return;
    const FileContents file = ReadRegularFile(path, kTestDataMarkerRecord);
    if (file.status != FileReadStatus::Read) return;
    const QByteArray& record = file.bytes;

    const std::string text = CutStrByNull(std::string_view(record.constData(), record.size()));
    IsTestDataMode = text == kTestDataMarker;
}

TestDataLoad LoadTestDataFile(const QString& file, TestDataBlock& bytes) {
    const FileContents read = ReadRegularFile(file, kRecordSize);
    if (read.status == FileReadStatus::Missing) return TestDataLoad::Missing;
    if (read.status != FileReadStatus::Read) return TestDataLoad::Failed;
    const QByteArray& record = read.bytes;
    if (record.size() < kRecordSize) {
        // A part of a record would leave the other bytes to chance: keep what is there.
        ShowFileError();
        return TestDataLoad::TooShort;
    }
    std::transform(record.cbegin(), record.cend(), bytes.begin(),
                   [](char c) { return static_cast<uint8_t>(c); });
    TestDataFileName = file;
    return TestDataLoad::Loaded;
}

std::optional<QByteArray> TestDataFileBytes(const QString& file, const TestDataBlock& bytes) {
    if (file.isEmpty()) return std::nullopt;
    return FileBytesWithHead(file, QByteArray(reinterpret_cast<const char*>(bytes.data()), kRecordSize));
}

bool SaveTestDataFile(const QString& file, const TestDataBlock& bytes) {
    const std::optional<QByteArray> content = TestDataFileBytes(file, bytes);
    if (!content || !ReplaceFile(file, *content)) return false;
    TestDataFileName = file;
    return true;
}

QString GetTestDataFileByDataFile(const QString& dataFile) {
    return GetCompanionFileName(dataFile, QStringLiteral("ted"));
}

TestDataLoad LoadTestDataByDataFile(const QString& dataFile, TestDataBlock& bytes) {
    const QString file = GetTestDataFileByDataFile(dataFile);
    if (file.isEmpty()) return TestDataLoad::Missing;
    return LoadTestDataFile(file, bytes);
}

bool SaveTestDataByDataFile(const QString& dataFile, const TestDataBlock& bytes) {
    const QString file = GetTestDataFileByDataFile(dataFile);
    // An empty name counts as success here, while the load answers Missing: without a data file
    // there is nothing to save beside it, and the caller should not report an error.
    if (file.isEmpty()) return true;
    return SaveTestDataFile(file, bytes);
}
