#pragma once

// Factory test-data mode and the test-data files.
//
// The radio keeps 16 bytes of factory test data at address 0x0000. The program handles them only
// in factory test-data mode (IsTestDataMode, ModGlobeV.h), which the marker file "TestData.ini" in
// the program folder switches on at start-up. The bytes are TestData, with the saved copy
// FileTestData (ModDataDefine.h).
//
// A test-data file ("*.ted") holds one 16-byte record: the 16 bytes in index order. The file
// beside a data file is named as its channel file is, with "ted" ("site.dat" -> "site.ted",
// "site" -> "site_ted"; GetCompanionFileName). A longer file keeps everything after its first 16
// bytes when it is written.

#include <QByteArray>
#include <QString>
#include <optional>

#include "datamodel/ModDataDefine.h"

// The text the marker file must hold (cleaned: trailing blanks dropped, then cut at the first NUL).
inline constexpr char kTestDataMarker[] = "6042KT_1873_Workshop_AlignConfig";
// The bytes of the marker file that count.
inline constexpr int kTestDataMarkerRecord = 128;

// The test-data file last loaded or saved (by the editor or beside a data file); the editor
// proposes it when saving.
inline QString TestDataFileName;

// Run once by the start-up after the splash is shown: TestData and FileTestData become zero, and
// IsTestDataMode is set when the program folder holds "TestData.ini" as an ordinary file whose
// first 128 bytes, cleaned, are exactly kTestDataMarker. Any other content, a missing file or a
// read error leaves the mode off, silently.
void CheckTestDataMode();

enum class TestDataLoad {
    Loaded,   // the first 16 bytes are in the buffer; TestDataFileName is the file
    Missing,  // no such file: nothing changed
    Failed,   // the file exists but could not be read: nothing changed, nothing shown
    TooShort  // the file holds fewer than 16 bytes: nothing changed, "file error." was shown
};

// Reads record 1 of a test-data file into bytes (see TestDataLoad for what each outcome changes).
TestDataLoad LoadTestDataFile(const QString& file, TestDataBlock& bytes);

// Writes bytes as record 1 of the file, creating it when needed and keeping whatever a longer file
// holds after its first 16 bytes; TestDataFileName becomes the file. False, with nothing shown and
// TestDataFileName unchanged, when the file cannot be written.
bool SaveTestDataFile(const QString& file, const TestDataBlock& bytes);
// What SaveTestDataFile would write into the file; nothing when it could not write it (no name,
// or something in the file's place that cannot be read as a regular file).
std::optional<QByteArray> TestDataFileBytes(const QString& file, const TestDataBlock& bytes);

// The test-data file beside a data file; "" for an empty name.
QString GetTestDataFileByDataFile(const QString& dataFile);

// The test-data file beside the data file, read into bytes (default: FileTestData). Nothing is
// done for an empty name.
TestDataLoad LoadTestDataByDataFile(const QString& dataFile, TestDataBlock& bytes = FileTestData);
// bytes (default: FileTestData) written as the test-data file beside the data file. True when
// written, or when the name is empty.
bool SaveTestDataByDataFile(const QString& dataFile, const TestDataBlock& bytes = FileTestData);
