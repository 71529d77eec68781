#include "datamodel/ModTestData.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    IsTestDataMode = false;

    const QString path = MarkerFile();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray record = file.read(kTestDataMarkerRecord);
    const bool readError = file.error() != QFileDevice::NoError;
    file.close();
    if (readError) return;

    const std::string text = CutStrByNull(std::string_view(record.constData(), record.size()));
    IsTestDataMode = text == kTestDataMarker;
}

TestDataLoad LoadTestDataFile(const QString& file, TestDataBlock& bytes) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists()) return TestDataLoad::Missing;
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return TestDataLoad::Failed;
    const QByteArray record = f.read(kRecordSize);
    const bool readError = f.error() != QFileDevice::NoError;
    f.close();
    if (readError) return TestDataLoad::Failed;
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
    if (!content) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(*content) != content->size() || !out.commit())
        return false;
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
    if (file.isEmpty()) return true;
    return SaveTestDataFile(file, bytes);
}
