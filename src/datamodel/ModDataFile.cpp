/*
 * Moves one data set between disk, a saved copy (FileData, FileFreData, FileTestData) and the
 * working copy the program edits (CurData, UFreData, TestData). On disk a set is a data file plus
 * a channel file named after it, joined by a test-data file in test-data mode. Opening reads and
 * checks into local variables, fills the saved copy and lets SetDataByFileData carry it to the
 * working copy; saving writes the files first and then lets SetFileDataByData refresh the saved
 * copy. Template loads share the reading path but keep the program's own band and model codes.
 * IsDataSame compares the two copies, so its answer depends on loads and saves leaving them in
 * step.
 */
#include "datamodel/ModDataFile.h"

#include <QFileInfo>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <string_view>

#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModTestData.h"
#include "datamodel/ModelNames.h"
#include "platform/FileHead.h"
#include "platform/MsgBox.h"
#include "platform/ProgramFolder.h"

namespace {

// Upper bound of a channel's CHNo, which starts at 1. It also sizes the duplicate check in
// LoadFreFile, and is separate from kChannelSlots, which limits how many records there are.
constexpr int kHighestChannelNo = 206;
constexpr int kBandCodes = 8;               // band plans 0..7
// Low byte first, so bytes 05 01 give 5 + 256 = 261, and FF FF give -1 through the int16_t cast in
// ReadDataSet. It must follow any change to the packed layout in front of CHCount.
constexpr qsizetype kCHCountOffset = 7286;  // CHCount inside the packed AllData
constexpr qint64 kDataFileSize = static_cast<qint64>(kAllDataSize);
constexpr qint64 kFreRecordSize = static_cast<qint64>(kFreDataSize);

// Keeps the copies and loops over the channel tables inside their bounds even if a stored count is
// off: -3 becomes 0, and anything above kChannelSlots becomes kChannelSlots.
int ClampCount(int count) { return std::clamp(count, 0, kChannelSlots); }

// ---- The test-data file beside a data file ----------------------------------------------------
// In factory test-data mode the 16 test-data bytes travel with the data file in a file of their
// own ("site.dat" -> "site.ted", datamodel/ModTestData.h).

// Reads the test-data file beside the data file into bytes; a missing file leaves them as they are,
// and so does a damaged one (which shows "file error." itself).
void LoadTestDataBeside(const QString& dataFilePath, TestDataBlock& bytes) {
    LoadTestDataByDataFile(dataFilePath, bytes);
}

// ---- Reading ----------------------------------------------------------------------------------

enum class ReadResult { Ok, FileError, ModelRefused };

// Reads and checks a data file and its channel file into data and channels (entries 0..count - 1;
// the rest of channels is left as it is). checkIdentity: the model code must be known and the
// band code a band plan (an opened file); the template loads force both and skip the checks.
// Nothing but data and channels is written, and those only in part on a failure.
ReadResult ReadDataSet(const QString& path, bool checkIdentity, AllData& data, ChannelTable& channels) {
    // An empty path, or one that is itself named like a channel file, has no companion and is
    // turned away before anything is read.
    if (GetFreFileName(path).isEmpty()) return ReadResult::FileError;

    // The limit lies one byte past the expected size so that a longer file shows up as a size
    // mismatch; with a limit of exactly kDataFileSize it would look right.
    const FileContents file = ReadRegularFile(path, kDataFileSize + 1);
    if (file.status != FileReadStatus::Read || file.bytes.size() != kDataFileSize)
        return ReadResult::FileError;
    const QByteArray& bytes = file.bytes;

    // The stored count before Unpack, which keeps it inside the table.
    const int count = static_cast<int16_t>(static_cast<uint8_t>(bytes[kCHCountOffset]) |
                                           (static_cast<uint8_t>(bytes[kCHCountOffset + 1]) << 8));
    UnpackAllData(data, bytes);

    // Comes before the count and band checks, so a file of an unknown model is reported as
    // ModelRefused even when its other values are bad too. By now data is already overwritten,
    // which is why callers pass a local.
    if (checkIdentity && !IsKnownModelCode(CutStrByNull(data.ModelCode))) return ReadResult::ModelRefused;
    // Tests the raw count, because data.CHCount has already been brought into range and would hide
    // a damaged value.
    if (count < 0 || count > kChannelSlots) return ReadResult::FileError;
    if (checkIdentity && (data.BandCode < 0 || data.BandCode >= kBandCodes)) return ReadResult::FileError;
    if (!LoadFreFile(path, count, channels)) return ReadResult::FileError;
    return ReadResult::Ok;
}

// ---- Writing ----------------------------------------------------------------------------------

// The new content of a channel file: records 0..count - 1 of the table, followed by whatever the
// old file held past them.
std::optional<QByteArray> ChannelFileBytes(const QString& freFile, int count, const ChannelTable& table) {
    // The count must already lie within 0..kChannelSlots, as it indexes the table directly:
    // WriteDataSet clamps it and SaveFreFile refuses anything else.
    QByteArray bytes;
    bytes.reserve(count * kFreRecordSize);
    for (int i = 0; i < count; ++i) bytes += PackFreData(table[static_cast<std::size_t>(i)]);
    return FileBytesWithHead(freFile, bytes);
}

// The data file exactly as SetFileDataByData would store it.
AllData DataToSave() {
    // Works on a copy so that a failed write leaves CurData as it was. The two fields set here
    // must match those set in SetFileDataByData, or the file and the saved copy would differ after
    // a save.
    AllData data = CurData;
    data.BandCode = BandCode;
    SetFixedText(data.ModelCode, CutStrByNull(ModelCode));
    return data;
}

// Builds the bytes of all files before the first replacement, so a failure while preparing them
// leaves the disk unchanged. It does not touch the saved copy; SaveDataFile does that after
// success.
bool WriteDataSet(const QString& path) {
    const QString freFile = GetFreFileName(path);
    if (freFile.isEmpty()) return false;
    const int count = ClampCount(CurData.CHCount);
    const std::optional<QByteArray> freBytes = ChannelFileBytes(freFile, count, UFreData);
    if (!freBytes) return false;

    // In factory test-data mode the test-data file belongs to the set as well.
    const QString tedFile = IsTestDataMode ? GetTestDataFileByDataFile(path) : QString();
    // Stays empty outside test-data mode, and also when no test-data file name results; the set
    // then consists of two files.
    std::optional<QByteArray> tedBytes;
    if (!tedFile.isEmpty()) {
        tedBytes = TestDataFileBytes(tedFile, TestData);
        if (!tedBytes) return false;
    }

    // Every file is complete on the disk before any replaces its old one, and the data file comes
    // last: it stands for the set only once its companions are in place.
    const QByteArray dataBytes = PackAllData(DataToSave());
    if (!tedBytes) return ReplaceFiles({{freFile, *freBytes}, {path, dataBytes}});
    if (!ReplaceFiles({{freFile, *freBytes}, {tedFile, *tedBytes}, {path, dataBytes}})) return false;
    // Set only after the replacement succeeded, so a failed save keeps the previous name.
    TestDataFileName = tedFile;
    return true;
}

// ---- Comparing --------------------------------------------------------------------------------

template <std::size_t N>
std::string_view View(const FixedText<N>& t) {
    // Covers all N bytes, including those behind a null; cutting the text is left to CutStrByNull.
    return {reinterpret_cast<const char*>(t.bytes.data()), N};
}

// Both texts cleaned by CutStrByNull, then compared exactly.
template <std::size_t N>
bool SameCleaned(const FixedText<N>& a, const FixedText<N>& b) {
    // Identical bytes settle the question without building strings. Otherwise the cleaned texts
    // decide, so a difference in bytes that cleaning drops is not a change.
    return a == b || CutStrByNull(View(a)) == CutStrByNull(View(b));
}

// The lengths must be equal; a length within lo..hi also compares that many characters.
template <std::size_t N>
bool SameByLength(const FixedText<N>& a, int lenA, const FixedText<N>& b, int lenB, int lo, int hi) {
    if (lenA != lenB) return false;
    // Equal lengths outside the bounds count as the same whatever the characters are: with bounds
    // 1..14, two codes of length 0, or two of length 15, match.
    if (lenA < lo || lenA > hi) return true;
    // Capped at N because hi may be larger than the array, so the comparison cannot run past its
    // end. The cast relies on lo being at least 1, which rules out a negative length here.
    const auto n = static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(lenA), N));
    return std::equal(a.bytes.begin(), a.bytes.begin() + n, b.bytes.begin());
}

// NaN never equals itself, so without the second test a NaN held in both copies would show up as
// an unsaved change for good.
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Step 5: the texts cleaned, every integer field but En_CDCSS_High, De_CDCSS_High, PttID, Spare5.
bool SameChannel(const FreData& cur, const FreData& saved) {
    // Fields that are cleaned or ignored are first overwritten with the saved values, so the final
    // == on the whole record judges only the remaining ones.
    FreData numbers = cur;
    numbers.FreRx = saved.FreRx;
    numbers.FreOffset = saved.FreOffset;
    numbers.CHName = saved.CHName;
    numbers.PttIDCode = saved.PttIDCode;
    // Unlike the four texts above, these four are not looked at again below, so a change in them
    // alone does not count.
    numbers.En_CDCSS_High = saved.En_CDCSS_High;
    numbers.De_CDCSS_High = saved.De_CDCSS_High;
    numbers.PttID = saved.PttID;
    numbers.Spare5 = saved.Spare5;
    return SameCleaned(cur.CHName, saved.CHName) && SameCleaned(cur.FreRx, saved.FreRx) &&
           SameCleaned(cur.PttIDCode, saved.PttIDCode) && SameCleaned(cur.FreOffset, saved.FreOffset) &&
           numbers == saved;
}

// Walks the saved channels and finds each partner by channel number, so a mere change of order is
// not a modification. With 1, 2, 5 saved and 2, 1, 5 in the working table, saved channel 1 meets 2
// in its own slot and is then looked up by number.
bool SameChannels() {
    const int count = ClampCount(FileData.CHCount);
    for (int w = 0; w < count; ++w) {
        const FreData& saved = FileFreData[static_cast<std::size_t>(w)];
        const FreData* cur = &UFreData[static_cast<std::size_t>(w)];
        if (cur->CHNo != saved.CHNo) {
            const int at = GetCHIndexByNum(saved.CHNo);
            // A saved number with no partner means the data differs; the check also guards the
            // index used next.
            if (at < 0 || at >= kChannelSlots) return false;
            cur = &UFreData[static_cast<std::size_t>(at)];
        }
        if (!SameChannel(*cur, saved)) return false;
    }
    return true;
}

bool SameDTMFCode(const DTMFCode& a, const DTMFCode& b) {
    return SameByLength(a.Code, a.CodeLen, b.Code, b.CodeLen, 1, 24);
}

bool SameDTMF(const DTMFData& a, const DTMFData& b) {
    if (!(a.SelfID == b.SelfID && a.PttIdMode == b.PttIdMode && a.PreSendDelay == b.PreSendDelay &&
          a.SuspendTime == b.SuspendTime && a.PostSendDelay == b.PostSendDelay &&
          a.ResetTime == b.ResetTime && a.FirstDigitDelay == b.FirstDigitDelay &&
          a.SeparatorCode == b.SeparatorCode && a.GroupCode == b.GroupCode && a.SendTime == b.SendTime &&
          a.SideTone == b.SideTone && a.Ani == b.Ani))
        return false;
    // These two codes are compared up to 14 characters, the PTT-ID and list codes below up to 24.
    if (!SameByLength(a.KillCode.Code, a.KillCode.CodeLen, b.KillCode.Code, b.KillCode.CodeLen, 1, 14) ||
        !SameByLength(a.StunCode.Code, a.StunCode.CodeLen, b.StunCode.Code, b.StunCode.CodeLen, 1, 14))
        return false;
    if (!SameDTMFCode(a.PttIdBegin, b.PttIdBegin) || !SameDTMFCode(a.PttIdEnd, b.PttIdEnd)) return false;
    for (std::size_t i = 0; i < a.CodeList.size(); ++i)
        if (!SameDTMFCode(a.CodeList[i], b.CodeList[i])) return false;
    return true;
}

bool SameTone2(const Tone2Data& a, const Tone2Data& b) {
    if (!(a.DecodeResponse == b.DecodeResponse && a.ResetTime == b.ResetTime && a.SideTone == b.SideTone &&
          a.FirstToneDiv == b.FirstToneDiv && a.SecondToneDiv == b.SecondToneDiv &&
          a.EncodeSeq == b.EncodeSeq && a.Time1 == b.Time1 && a.Time2 == b.Time2 && a.Time3 == b.Time3 &&
          a.Time4 == b.Time4))
        return false;
    for (std::size_t i = 0; i < a.CodeList.size(); ++i) {
        const Tone2Code& x = a.CodeList[i];
        const Tone2Code& y = b.CodeList[i];
        // Only these two values decide for an entry of CodeList; the DecodeList entries below also
        // count their cleaned name and flags.
        if (x.FirstToneDiv != y.FirstToneDiv || x.SecondToneDiv != y.SecondToneDiv) return false;
    }
    for (std::size_t i = 0; i < a.DecodeList.size(); ++i) {
        const Tone2Decode& x = a.DecodeList[i];
        const Tone2Decode& y = b.DecodeList[i];
        if (!SameCleaned(x.Name, y.Name) || !SameDouble(x.FirstToneFre, y.FirstToneFre) ||
            !SameDouble(x.SecondToneFre, y.SecondToneFre) || x.DecodeResponse != y.DecodeResponse ||
            x.Valid != y.Valid)
            return false;
    }
    return true;
}

// A five-tone code without its empty flag and name; the code as far as its length (bounds 1..hi).
bool SameTone5Code(const Tone5Code& x, const Tone5Code& y, int hi) {
    return x.Reserved == y.Reserved && x.CodeLen == y.CodeLen && x.TonePeriod == y.TonePeriod &&
           x.StandardIndex == y.StandardIndex && SameByLength(x.Code, x.CodeLen, y.Code, y.CodeLen, 1, hi);
}

bool SameTone5(const Tone5Data& a, const Tone5Data& b) {
    if (a.UserStandard != b.UserStandard) return false;
    if (!(a.Reserved == b.Reserved && a.DecodeResponse == b.DecodeResponse &&
          a.StandardIndex == b.StandardIndex && a.SelfIDLen == b.SelfIDLen && a.TonePeriod == b.TonePeriod &&
          a.ResetTime == b.ResetTime && a.PreSendDelay == b.PreSendDelay &&
          a.PostSendDelay == b.PostSendDelay && a.SuspendTime == b.SuspendTime &&
          a.FirstDigitDelay == b.FirstDigitDelay && a.PauseTime == b.PauseTime &&
          a.PauseCode == b.PauseCode && a.FirstCodeDelayAfterPause == b.FirstCodeDelayAfterPause &&
          a.SideTone == b.SideTone && a.AniSeparator == b.AniSeparator))
        return false;
    // SelfIDLen was already found equal above, so this only adds the characters of an ID of length
    // 1 to 5.
    if (!SameByLength(a.SelfID, a.SelfIDLen, b.SelfID, b.SelfIDLen, 1, 5)) return false;
    if (!SameTone5Code(a.PttIdBegin, b.PttIdBegin, 22) || !SameTone5Code(a.PttIdEnd, b.PttIdEnd, 22))
        return false;
    for (std::size_t i = 0; i < a.InfoCodeList.size(); ++i) {
        const Tone5InfoCode& x = a.InfoCodeList[i];
        const Tone5InfoCode& y = b.InfoCodeList[i];
        // The name counts here, unlike in SameTone5Code: renaming an entry of InfoCodeList is a
        // change, renaming one of CodeList is not.
        if (x.DecodeFunction != y.DecodeFunction || x.CodeLen != y.CodeLen ||
            x.DecodeResponse != y.DecodeResponse ||
            !SameByLength(x.Code, x.CodeLen, y.Code, y.CodeLen, 1, 12) || !SameCleaned(x.Name, y.Name))
            return false;
    }
    for (std::size_t i = 0; i < a.CodeList.size(); ++i)
        if (!SameTone5Code(a.CodeList[i], b.CodeList[i], 40)) return false;
    return true;
}

bool SameMSK(const MSKData& a, const MSKData& b) {
    const MSKHead& h = a.Head;
    const MSKHead& g = b.Head;
    // The head is compared by the fields named here, so a field added to MSKHead needs a line of
    // its own to be noticed.
    if (!(h.GroupID == g.GroupID && h.SelfID == g.SelfID && h.PreSendDelay == g.PreSendDelay &&
          h.HopFre == g.HopFre && h.AutoResetTime == g.AutoResetTime && h.PttIdMode == g.PttIdMode &&
          h.SideTone == g.SideTone && h.DecodeResponse == g.DecodeResponse))
        return false;
    for (std::size_t i = 0; i < a.EntryList.size(); ++i) {
        const MSKEntry& x = a.EntryList[i];
        const MSKEntry& y = b.EntryList[i];
        if (!SameCleaned(x.InfoCode, y.InfoCode) || !SameCleaned(x.Name, y.Name) || x.GroupID != y.GroupID ||
            x.IndividualID != y.IndividualID || x.CallType != y.CallType || x.Valid != y.Valid ||
            x.Reserved != y.Reserved)
            return false;
    }
    return true;
}

// The power-on text cleaned and all 47 integers.
bool SameOption(const OptionData& a, const OptionData& b) {
    // Same method as in SameChannel: the text is made equal in the copy so that == sees only the
    // numbers.
    OptionData numbers = a;
    numbers.PowerOnText = b.PowerOnText;
    return SameCleaned(a.PowerOnText, b.PowerOnText) && numbers == b;
}

}  // namespace

// ---- File names ---------------------------------------------------------------------------------

QString GetCompanionFileName(const QString& dataFilePath, const QString& ext) {
    // Keeps the dot and swaps the last three letters, so ext is passed without a dot: "site.dat"
    // with "fre" gives "site.fre". Any other name gets a suffix, "site.bak" becoming
    // "site.bak_fre".
    if (dataFilePath.isEmpty()) return QString();
    if (dataFilePath.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return dataFilePath.left(dataFilePath.size() - 3) + ext;
    return dataFilePath + u'_' + ext;
}

QString GetFreFileName(const QString& dataFilePath) {
    // Such a name can be the channel file of another data file, "site_fre" being the one of
    // "site". Saving data under it would overwrite those channels.
    if (dataFilePath.endsWith(QLatin1String(".fre"), Qt::CaseInsensitive) ||
        dataFilePath.endsWith(QLatin1String("_fre"), Qt::CaseInsensitive))
        return QString();
    return GetCompanionFileName(dataFilePath, QStringLiteral("fre"));
}

// ---- Saved copies ---------------------------------------------------------------------------------

bool IsKnownModelCode(const QString& code) {
    // A model of the program has a display name that leads back to the same code (the short code
    // "OrviUS" leads to "OrviUSA"; any other text has no display name of its own).
    const QString clean = CutStrByNull(code);
    const QString name = GetModelShowName(clean);
    // The first test drops texts that have no display name, the second drops short forms whose
    // display name leads to a different code.
    return name != clean && GetModelCode(name) == clean;
}

// Makes the working copy the saved one. The band and model live in variables of their own, so they
// are written into CurData first and both copies then agree. Entries of FileFreData past the count
// keep old content, which does no harm because readers stop at the count.
void SetFileDataByData() {
    if (IsTestDataMode) FileTestData = TestData;
    CurData.BandCode = BandCode;
    SetFixedText(CurData.ModelCode, CutStrByNull(ModelCode));
    FileData = CurData;
    const int count = ClampCount(CurData.CHCount);
    std::copy_n(UFreData.begin(), count, FileFreData.begin());
}

// The reverse of SetFileDataByData; FileData, FileFreData and, in test-data mode, FileTestData
// must be filled before the call.
void SetDataByFileData() {
    if (IsTestDataMode) TestData = FileTestData;
    CurData = FileData;
    const QString code = CutStrByNull(CurData.ModelCode);
    // An unknown code leaves the program's ModelCode as it is, although CurData then carries the
    // other text.
    if (IsKnownModelCode(code)) ModelCode = code;
    // Assigned before the next line, which derives the band text from it.
    BandCode = CurData.BandCode;
    BandText = GetFreRangeText(BandCode);
    SetFreRangeByBand();
    const int count = ClampCount(CurData.CHCount);
    std::copy_n(FileFreData.begin(), count, UFreData.begin());
}

// ---- Save and open --------------------------------------------------------------------------------

void ShowFileError() { MsgBox(LangMsg(MsgFileError), vbOKOnly); }

// With an empty CurFileName the save fails, because no channel file name results, and the file
// error is shown.
bool SaveDataFile() { return SaveDataFile(CurFileName); }

bool SaveDataFile(const QString& path) {
    if (!WriteDataSet(path)) {
        ShowFileError();
        return false;
    }
    // Done only after the files are in place: a failed save leaves the saved copy alone, so
    // IsDataSame still reports the changes.
    SetFileDataByData();
    // path may refer to CurFileName itself, as in the overload above; the assignment then changes
    // nothing.
    CurFileName = path;
    IsNewFile = false;
    return true;
}

OpenDataResult OpenDataFile(const QString& path) {
    // Everything is read into locals first, so a refused or damaged file leaves the open data, its
    // saved copy and its name untouched.
    AllData data;
    ChannelTable channels = FileFreData;
    switch (ReadDataSet(path, true, data, channels)) {
        case ReadResult::FileError:
            ShowFileError();
            return OpenDataResult::FileError;
        case ReadResult::ModelRefused:
            MsgBox(LangMsg(MsgModelWrong), vbOKOnly);
            return OpenDataResult::ModelRefused;
        case ReadResult::Ok:
            break;
    }
    // Starts from the current saved bytes because the load leaves them alone when the test-data
    // file is missing or damaged; the open still goes on in that case.
    TestDataBlock testData = FileTestData;
    if (IsTestDataMode) LoadTestDataBeside(path, testData);

    // No step can refuse the file from here on. The saved copy has to be complete before
    // SetDataByFileData, which takes the working copy from it.
    FileData = data;
    std::copy_n(channels.begin(), ClampCount(data.CHCount), FileFreData.begin());
    if (IsTestDataMode) FileTestData = testData;
    SetDataByFileData();
    // ReadDataSet accepted only a known model code, so ModelCode now holds the one from the file
    // and the display name follows it.
    ModelShowName = GetModelShowName(ModelCode);
    CurFileName = path;
    IsNewFile = false;
    return OpenDataResult::Opened;
}

// ---- Channel file ---------------------------------------------------------------------------------

bool SaveFreFile(const QString& dataFilePath, int count, const ChannelTable& table) {
    const QString freFile = GetFreFileName(dataFilePath);
    // A count out of range is refused here, not clamped as in WriteDataSet.
    if (freFile.isEmpty() || count < 0 || count > kChannelSlots) return false;
    const std::optional<QByteArray> bytes = ChannelFileBytes(freFile, count, table);
    return bytes && ReplaceFile(freFile, *bytes);
}

bool LoadFreFile(const QString& dataFilePath, int count, ChannelTable& table) {
    const QString freFile = GetFreFileName(dataFilePath);
    if (freFile.isEmpty() || count < 0 || count > kChannelSlots) return false;
    // Records past the count, which a save carries over from the old file, are not read; a file
    // shorter than this fails. A count of 0 still requires a file that can be read.
    const qint64 need = count * kFreRecordSize;
    const FileContents file = ReadRegularFile(freFile, need);
    if (file.status != FileReadStatus::Read || file.bytes.size() != need) return false;
    const QByteArray& bytes = file.bytes;

    // Filled in place of table so that a bad record halfway through leaves the caller's table
    // unchanged.
    ChannelTable read;
    std::bitset<kHighestChannelNo + 1> seen;
    for (int i = 0; i < count; ++i) {
        FreData& r = read[static_cast<std::size_t>(i)];
        UnpackFreData(r, QByteArrayView(bytes).sliced(i * kFreRecordSize, kFreRecordSize));
        // The range is tested first because bitset::test throws on an index outside its size.
        // Duplicates are refused since channels are looked up by number, as in SameChannels.
        if (r.CHNo < 1 || r.CHNo > kHighestChannelNo || seen.test(static_cast<std::size_t>(r.CHNo)))
            return false;
        seen.set(static_cast<std::size_t>(r.CHNo));
    }
    std::copy_n(read.begin(), count, table.begin());
    return true;
}

// ---- Templates --------------------------------------------------------------------------------

void LoadInitDataFile() {
    const QString folder = AppPath() + QStringLiteral("/Init/");
    const QString bandTemplate = folder + CutStrByNull(ModelCode) + QStringLiteral("_") +
                                 QString::number(BandCode) + QStringLiteral(".dat");
    // The name joins model code and band, so band 3 looks for a file ending in "_3.dat". Without
    // it one general template serves whatever the model and band are, and LoadDefaultFile does not
    // keep its channels.
    if (QFileInfo::exists(bandTemplate))
        LoadBandDefaultFile(bandTemplate);
    else
        LoadDefaultFile(folder + QStringLiteral("OrviUSA_0.dat"));
}

namespace {

// Steps shared by both template loads: the data with the program's band and model codes, the
// channels (filtered for a band template), the test data, then the masters. False, with nothing
// changed, when the template cannot be read.
bool LoadTemplate(const QString& path, bool filterChannels) {
    AllData data;
    ChannelTable channels = FileFreData;
    if (ReadDataSet(path, false, data, channels) != ReadResult::Ok) return false;
    // Replaces the template's own codes; otherwise SetDataByFileData would switch the program to
    // the template's band and model.
    data.BandCode = BandCode;
    SetFixedText(data.ModelCode, CutStrByNull(ModelCode));

    int count = ClampCount(data.CHCount);
    if (filterChannels && FactoryFres == 0 && !IsSetInit) {
        // Keeps channels 1, 2 and 201 upwards. The stable partition moves them to the front in
        // their old order, and the distance to its result is the new count: 1, 2, 3, 50, 201
        // becomes 1, 2, 201 with count 3.
        const auto keep = [](const FreData& r) { return r.CHNo <= 2 || r.CHNo >= 201; };
        count = static_cast<int>(std::stable_partition(channels.begin(), channels.begin() + count, keep) -
                                 channels.begin());
        // Has to follow the filter, because SetDataByFileData copies as many channels as this
        // field says.
        data.CHCount = static_cast<int16_t>(count);
    }

    FileData = data;
    std::copy_n(channels.begin(), count, FileFreData.begin());
    // Must come before SetDataByFileData, which copies FileTestData to TestData. If the template
    // has no test-data file, the previous bytes stay.
    if (IsTestDataMode) LoadTestDataBeside(path, FileTestData);
    SetDataByFileData();
    return true;
}

}  // namespace

bool LoadBandDefaultFile(const QString& path) {
    if (!LoadTemplate(path, true)) {
        // The failed load changed nothing, so the working data stays and becomes the saved copy as
        // well; IsDataSame then finds no difference.
        SetFileDataByData();
        return false;
    }
    return true;
}

bool LoadDefaultFile(const QString& path) {
    const bool loaded = LoadTemplate(path, false);
    if (loaded) {
        // Only the settings of the template are kept: its channels are dropped by setting the
        // count to 0 before InitDefaultChannels runs.
        CurData.CHCount = 0;
        InitDefaultChannels();
    }
    // Needed after a successful load too, since the working channels were changed after
    // LoadTemplate had made both copies equal.
    SetFileDataByData();
    return loaded;
}

// ---- Unsaved-changes test ---------------------------------------------------------------------

bool IsDataSame() {
    const AllData& cur = CurData;
    const AllData& saved = FileData;

    // Uses the program's BandCode, not cur.BandCode, which is brought up to date only by a save or
    // load.
    if (BandCode != saved.BandCode) return false;             // 1
    for (std::size_t i = 0; i < cur.RadioList.size(); ++i) {  // 2
        if (!SameCleaned(cur.RadioList[i].Fre, saved.RadioList[i].Fre) ||
            cur.RadioList[i].UseFlag != saved.RadioList[i].UseFlag)
            return false;
    }
    // Must precede step 5, which walks only the saved count: with 5 channels saved and 6 in the
    // working table, the sixth would go unnoticed there.
    if (cur.CHCount != saved.CHCount) return false;                                                   // 3
    if (cur.Tone5DecodeTime != saved.Tone5DecodeTime) return false;                                   // 4
    if (!SameChannels()) return false;                                                                // 5
    if (!SameDTMF(cur.SetData.DTMF, saved.SetData.DTMF)) return false;                                // 6
    if (!SameTone2(cur.SetData.Tone2, saved.SetData.Tone2)) return false;                             // 7
    if (!SameTone5(cur.SetData.Tone5, saved.SetData.Tone5)) return false;                             // 8
    if (!SameMSK(cur.MSKData, saved.MSKData)) return false;                                           // 9
    if (!SameOption(cur.SetData.Option, saved.SetData.Option) || cur.ScanQuick != saved.ScanQuick ||  // 10
        cur.RadioEnabled != saved.RadioEnabled)
        return false;
    if (!SameCleaned(cur.SWFre, saved.SWFre) || !SameCleaned(cur.LWFre, saved.LWFre) ||  // 11
        cur.AMEnabled != saved.AMEnabled || cur.PF1Function != saved.PF1Function ||
        cur.SubVolume != saved.SubVolume || cur.AMMemoryCH != saved.AMMemoryCH ||
        cur.AMDisplayMode != saved.AMDisplayMode || cur.RadioBand != saved.RadioBand ||
        cur.LWEnabled != saved.LWEnabled || cur.SWEnabled != saved.SWEnabled ||
        cur.FMEnabled != saved.FMEnabled)
        return false;
    for (std::size_t i = 0; i < cur.AMList.size(); ++i)  // 12
        if (!SameCleaned(cur.AMList[i], saved.AMList[i])) return false;
    for (std::size_t i = 0; i < cur.CommBook.size(); ++i) {  // 13
        if (!SameCleaned(cur.CommBook[i].Name, saved.CommBook[i].Name) ||
            !SameCleaned(cur.CommBook[i].CallID, saved.CommBook[i].CallID))
            return false;
    }
    if (cur.SetData.Scan != saved.SetData.Scan) return false;      // 14
    if (cur.SetData.Alert != saved.SetData.Alert) return false;    // 15
    // Outside test-data mode the two blocks are not kept in step, so a difference between them
    // would mean nothing.
    if (IsTestDataMode && TestData != FileTestData) return false;  // 16
    return true;
}

bool IsDataModified() { return !IsDataSame(); }
