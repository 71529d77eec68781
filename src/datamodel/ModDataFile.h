#pragma once

// Data files and templates, and the unsaved-changes test.
//
// A data set is kept in two files: the data file ("*.dat", one packed AllData of 12,894 bytes)
// and its channel file ("site.dat" -> "site.fre", see GetFreFileName), whose 113-byte records
// 1..CHCount hold the channel table in table order. The channel file is written over from its
// first record and never shortened. The folder Init/ of the program folder holds templates named
// <model code>_<band code>.dat (with their channel files); "OrviUSA_0.dat" is also the fallback
// template.
//
// Files are read into and written from the saved copies (FileData, FileFreData, FileTestData);
// SetFileDataByData and SetDataByFileData move data between the saved copies and the masters.
//
// Every file is read whole and checked before anything the program holds changes, and every
// file is written through a temporary file that replaces the old one only when complete: a
// damaged file, or a failed write, leaves the data, the current file name and the saved copies
// as they were. Readers never create files.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "datamodel/ModDataDefine.h"

// ---- File names ----------------------------------------------------------------------------

// A file that travels beside a data file, named by the extension ext ("fre", "ted"): for a data
// file ending in ".dat" (any letter case) the path with "dat" replaced by ext ("site.dat" ->
// "site.fre"); any other path followed by "_" and ext ("site" -> "site_fre"), a name that no
// other data file gives. "" for an empty path.
QString GetCompanionFileName(const QString& dataFilePath, const QString& ext);

// The channel file of a data file (GetCompanionFileName with "fre"). "" for an empty path and for
// a path that is itself the channel file of another data file (it ends in ".fre" or "_fre", any
// letter case); such a data file is neither saved nor opened.
QString GetFreFileName(const QString& dataFilePath);

// ---- Saved copies --------------------------------------------------------------------------

// Takes the saved copies from the masters: in factory test-data mode FileTestData = TestData;
// CurData's band code and model code become the program's (BandCode, ModelCode cleaned);
// FileData = CurData; FileFreData records 0..CHCount - 1 = those of UFreData.
void SetFileDataByData();

// The reverse: in factory test-data mode TestData = FileTestData; CurData = FileData; when the
// data's model code is one of the four model codes the program adopts it as ModelCode (any other
// code leaves ModelCode unchanged); BandCode = the data's band code, BandText its band-plan text,
// and the band limits follow (SetFreRangeByBand); UFreData records 0..CHCount - 1 = those of
// FileFreData.
void SetDataByFileData();

// True for the model codes a data file may carry: "OrviUSA", "OrviUSB", "OrviUSC", "OrviUSD"
// (compared after CutStrByNull).
bool IsKnownModelCode(const QString& code);

// The message "file error." of the current language, OK only.
void ShowFileError();

// ---- Save and open -------------------------------------------------------------------------

// Writes the current data to CurFileName: the data file, the channel file (records 1..CHCount
// over the old file's first records, the rest of an older, longer file kept) and, in factory
// test-data mode, the test-data file beside it (TestDataFileName becomes that file). Every file
// is complete in a temporary file before any replaces its old one, so a failure of one (a
// test-data file that cannot be written, say) replaces none. Only when every file is written are
// the saved copies taken and IsNewFile cleared, so the data counts as saved. Any failure shows
// "file error." (MsgFileError) with an OK button, changes nothing and gives false.
bool SaveDataFile();
// The same for another path (Save As); CurFileName becomes the path only when the save succeeds.
bool SaveDataFile(const QString& path);

enum class OpenDataResult {
    Opened,        // loaded: the caller rebuilds the model-dependent window (LoadShowByModel) and
                   // redraws the three lists, as after a radio read
    ModelRefused,  // the file's model code is not a model of the program: "Model type is wrong.
                   // Overwrite?" (MsgModelWrong) was shown; nothing changed
    FileError,     // missing, unreadable or damaged data or channel file: "file error."
                   // (MsgFileError) was shown; nothing changed
};

// Opens a data file. The data file and its channel file are read whole and checked (data file of
// exactly 12,894 bytes, a known model code, channel count 0..206, band code 0..7, a channel file
// holding at least that many records, channel numbers 1..206 with none repeated) before
// anything changes. On success the saved copies and then the masters take the file's data, the
// program takes its model and band plan (ModelShowName follows), CurFileName becomes the path
// and IsNewFile false. Otherwise the message is shown and the masters, the saved copies,
// CurFileName and IsNewFile keep their values.
OpenDataResult OpenDataFile(const QString& path);

// ---- Channel file --------------------------------------------------------------------------

// Writes records 0..count - 1 of the table as records 1..count of the channel file of the data
// file, keeping any longer rest of the old file; the file is replaced only when complete. False
// on any failure (nothing is shown).
bool SaveFreFile(const QString& dataFilePath, int count, const ChannelTable& table = FileFreData);
// Reads records 1..count of the channel file into entries 0..count - 1 of the table. False, with
// the table unchanged, when the file is missing, holds fewer than count records, or a record's
// channel number lies outside 1..206 or repeats an earlier one (nothing is shown).
bool LoadFreFile(const QString& dataFilePath, int count, ChannelTable& table = FileFreData);

// ---- Templates -----------------------------------------------------------------------------

// The template load that ends InitAllData: Init/<ModelCode>_<BandCode>.dat of the program folder
// when that file exists (LoadBandDefaultFile), otherwise Init/OrviUSA_0.dat (LoadDefaultFile).
// Afterwards the masters and the saved copies agree, so the new data set counts as unchanged.
void LoadInitDataFile();

// A model- and band-specific template: its data with the program's band code and model code
// forced in, and its channels; unless FactoryFres or IsSetInit is set only the channels numbered
// 1, 2 and 201..206 are kept, in their order. The template's banks are taken as stored.
// A missing or damaged template changes nothing but the saved copies, which are taken from the
// masters (so the data built by InitAllData stands), and gives false.
bool LoadBandDefaultFile(const QString& path);
// The fallback template: as above, but its channels are dropped for the eight default channels
// of the current band plan (InitDefaultChannels).
bool LoadDefaultFile(const QString& path);

// ---- Unsaved-changes test ------------------------------------------------------------------

// True when the masters equal the saved copies in every compared field. Not compared: the data's
// model code, the banks, the identity block, the channel fields PttID, En_CDCSS_High,
// De_CDCSS_High and Spare5, the DTMF decode response, the two-tone header tones and tones A..D,
// the two-tone call entries' empty flags, tones and names, the five-tone codes' empty flags and
// names, the MSK header's reserved words, the book's index numbers, the broadcast entries'
// numbers, and the test data outside factory test-data mode. Texts are compared cleaned
// (CutStrByNull), exactly, or as far as their stored length, field by field; a channel is matched
// by its number, so the same channels in another table order count as unchanged.
bool IsDataSame();
// !IsDataSame().
bool IsDataModified();
