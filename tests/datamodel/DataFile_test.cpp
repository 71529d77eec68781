// Data files, channel files and templates.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "common/FolderRenames.h"
#include "common/TestSupport.h"
#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModTestData.h"
#include "datamodel/ModelNames.h"
#include "platform/MsgBox.h"

namespace {

// The record size as a signed value, to match the positions and lengths of QByteArray.
constexpr qsizetype kRecord = static_cast<qsizetype>(kFreDataSize);

// Writes 16 bits, low byte first, as the data files hold them. Masking makes negative values work
// too: -1 becomes FF FF. Both bytes must already lie within the array.
void PutI16(QByteArray& b, qsizetype at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Everything a load or save may touch, to show that a refused one touched nothing.
struct Snapshot {
    // The records are kept in packed form, so one comparison of bytes covers all the fields that
    // go into a file.
    QByteArray cur, file;
    std::vector<QByteArray> channels, fileChannels;
    QString fileName, model;
    bool isNew;
    int16_t band;

    static Snapshot Take() {
        Snapshot s;
        s.cur = PackAllData(CurData);
        s.file = PackAllData(FileData);
        for (const FreData& r : UFreData) s.channels.push_back(PackFreData(r));
        for (const FreData& r : FileFreData) s.fileChannels.push_back(PackFreData(r));
        s.fileName = CurFileName;
        s.model = ModelCode;
        s.isNew = IsNewFile;
        s.band = BandCode;
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// Gives each test a program folder of its own, a fresh data set and a record of the message boxes.
// The data layer works on globals, so SetUp has to rebuild them before each test.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers each box with OK and keeps its text, so that tests can check both what was shown
        // and that nothing was.
        SetMsgBoxResponder([this](const MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            return static_cast<int>(vbOK);
        });
        InitMsgText();
        InitAllData();
        // Drops whatever was shown during the set-up, so a test sees only its own boxes.
        boxes.clear();
    }
    // The responder holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    void TearDown() override { SetMsgBoxResponder({}); }

    // Sets the program's model and band, not those inside CurData. The text comes before
    // SetFreRangeByBand, which derives the limits from it. Call it before InitAllData, which picks
    // the template by model and band.
    static void SetModel(const QString& model, int16_t band) {
        ModelCode = model;
        ModelShowName = GetModelShowName(model);
        BandCode = band;
        BandText = GetFreRangeText(band);
        SetFreRangeByBand();
    }

    // A data set of n channels (numbers shuffled over 1..206) with every record filled with
    // arbitrary bytes, in the masters.
    void MakeFullData(int n, unsigned seed = 7) {
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        std::mt19937 rng(seed);
        QByteArray bytes(static_cast<qsizetype>(kAllDataSize), '\0');
        for (auto& c : bytes) c = static_cast<char>(rng());
        UnpackAllData(CurData, bytes);
        // The random bytes also filled the count, and a load refuses a count outside the table, so
        // it is set last.
        CurData.CHCount = static_cast<int16_t>(n);
        // A load refuses repeated numbers and numbers outside 1 to 206. Dealing out a shuffled
        // list gives each slot a valid number of its own, whatever n is.
        std::vector<int16_t> numbers(206);
        std::iota(numbers.begin(), numbers.end(), int16_t{1});
        std::shuffle(numbers.begin(), numbers.end(), rng);
        for (int i = 0; i < kChannelSlots; ++i) {
            QByteArray rec(kRecord, '\0');
            for (auto& c : rec) c = static_cast<char>(rng());
            UnpackFreData(UFreData[static_cast<std::size_t>(i)], rec);
            UFreData[static_cast<std::size_t>(i)].CHNo = numbers[static_cast<std::size_t>(i)];
        }
    }

    QString Path(const QString& name) const { return folder.File(name); }

    TempProgramFolder folder;
    std::vector<QString> boxes;
};

// An empty result means that the name cannot be used for a data file; opening or saving under such
// a name ends in "file error.". The ending .dat is recognised in any case of letters, and only at
// the very end of the name.
TEST_F(DataFileTest, ChannelFileNames) {
    const struct {
        const char* data;
        const char* fre;
    } cases[] = {
        {"/d/site.dat", "/d/site.fre"},  // ".dat": the extension replaced
        {"/d/x.DAT", "/d/x.fre"},
        {"/d/x.Dat", "/d/x.fre"},
        {"/d/.dat", "/d/.fre"},
        {"/d/site", "/d/site_fre"},  // anything else: appended, so no other data file gives it
        {"/d/radio1", "/d/radio1_fre"},
        {"/d/radio2", "/d/radio2_fre"},
        {"/d/x", "/d/x_fre"},
        {"/d/x.txt", "/d/x.txt_fre"},
        {"/d/x.dat.bak", "/d/x.dat.bak_fre"},
        {"ab", "ab_fre"},
        {"/d/x.fre", ""},  // the channel file of another data file
        {"/d/x.FRE", ""},
        {"/d/x_fre", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFreFileName(c.data), c.fre) << c.data;
}

// Data files side by side in one folder each keep their own channels, whatever their names.
TEST_F(DataFileTest, DataFilesSideBySideKeepTheirOwnChannels) {
    // The names are chosen to collide under simpler rules: cutting off a fixed number of
    // characters would join radio1 with radio2 and abc with xyz, and replacing any extension would
    // join site.txt with site.tx.
    const QStringList names = {"radio1", "radio2", "x", "x.dat", "abc", "xyz", "site.txt", "site.tx"};
    for (int i = 0; i < names.size(); ++i) {
        InitAllData();
        // The channel name carries the index of its data file, so a channel file shared by two of
        // them would show up as the wrong name on reading back.
        SetFixedText(UFreData[0].CHName, QStringLiteral("CH%1").arg(i));
        ASSERT_TRUE(SaveDataFile(Path(names[i]))) << names[i].toStdString();
    }
    // Two files for each name, so no save has written over the files of another.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 2 * names.size());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        InitAllData();
        ASSERT_EQ(OpenDataFile(Path(names[i])), OpenDataResult::Opened);
        EXPECT_EQ(CutStrByNull(UFreData[0].CHName), QStringLiteral("CH%1").arg(i));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DataFileTest, SaveWritesThePackedRecordsAndCountsAsSaved) {
    // Makes the data differ from the saved copy, so that the later check for unmodified data
    // proves something.
    CurData.SetData.Option.Tot = 5;
    BandCode = 2;  // the program's band plan goes into the file
    ASSERT_TRUE(IsDataModified());
    ASSERT_TRUE(SaveDataFile(Path("site.dat")));

    const QByteArray data = folder.Read("site.dat");
    const QByteArray fre = folder.Read("site.fre");
    ASSERT_EQ(data.size(), 12894);
    EXPECT_EQ(data, PackAllData(FileData));
    // The file starts with the band code, low byte first: band 2 is 02 00. The model code is the
    // seven bytes at 12293, and the channel count is at 7286.
    EXPECT_EQ(data.mid(0, 2), QByteArray("\x02\x00", 2));
    EXPECT_EQ(data.mid(12293, 7), QByteArray("OrviUSA"));
    EXPECT_EQ(data.mid(7286, 2), QByteArray("\x08\x00", 2));
    // Only the counted channels are written, here the 8 defaults, not the whole table.
    ASSERT_EQ(fre.size(), 8 * kRecord);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fre.mid(i * kRecord, kRecord), PackFreData(UFreData[static_cast<std::size_t>(i)])) << i;

    EXPECT_EQ(CurFileName, Path("site.dat"));
    EXPECT_FALSE(IsNewFile);
    EXPECT_FALSE(IsDataModified());
    EXPECT_TRUE(boxes.empty());
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(folder.Path()).entryList({"site*"}, QDir::Files).size(), 2);
}

// Random bytes in each field show up any field that is packed and unpacked differently. Model and
// band come from the file and replace the program's own.
TEST_F(DataFileTest, RoundTripRestoresEveryFieldAndAdoptsTheFilesModelAndBand) {
    MakeFullData(206);
    SetModel("OrviUSC", 6);
    // Outside factory test-data mode the test data stay out of it.
    TestData.fill(1);
    FileTestData.fill(2);
    ASSERT_TRUE(SaveDataFile(Path("full.dat")));
    // Taken after the save, which puts the program's model and band into the data; before it,
    // these fields would still hold random bytes.
    const QByteArray savedData = PackAllData(CurData);
    std::vector<QByteArray> savedChannels;
    for (const FreData& r : UFreData) savedChannels.push_back(PackFreData(r));

    // A different model and band, so the checks below can pass only if the load takes both from
    // the file.
    SetModel("OrviUSA", 0);
    InitAllData();
    ASSERT_EQ(OpenDataFile(Path("full.dat")), OpenDataResult::Opened);

    EXPECT_EQ(PackAllData(CurData), savedData);
    // A load fills the working data and the saved copy alike, which is why the data count as
    // unmodified afterwards.
    EXPECT_EQ(PackAllData(FileData), savedData);
    for (int i = 0; i < 206; ++i) {
        EXPECT_EQ(PackFreData(UFreData[static_cast<std::size_t>(i)]),
                  savedChannels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(PackFreData(FileFreData[static_cast<std::size_t>(i)]),
                  savedChannels[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(ModelCode, "OrviUSC");
    EXPECT_EQ(ModelShowName, "OrviUV-C-USA");
    EXPECT_EQ(BandCode, 6);
    EXPECT_EQ(BandText, GetFreRangeText(6));
    // The limits are worked out again from the band code that was read: plan 6 covers 446 to 447
    // MHz in its first range.
    EXPECT_EQ(BandFreLow[0], 446.0);
    EXPECT_EQ(BandFreHighCur[0], 447.0);
    EXPECT_EQ(CurFileName, Path("full.dat"));
    EXPECT_FALSE(IsNewFile);
    EXPECT_FALSE(IsDataModified());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(std::all_of(TestData.begin(), TestData.end(), [](uint8_t b) { return b == 1; }));
    EXPECT_TRUE(std::all_of(FileTestData.begin(), FileTestData.end(), [](uint8_t b) { return b == 2; }));
}

// Saving fewer channels leaves the old records at the end of the channel file. They do no harm on
// loading, because the count in the data file decides how many records are read.
TEST_F(DataFileTest, ChannelFileIsWrittenOverAndNeverShortened) {
    MakeFullData(20);
    ASSERT_TRUE(SaveDataFile(Path("site.dat")));
    const QByteArray before = folder.Read("site.fre");
    ASSERT_EQ(before.size(), 20 * kRecord);

    CurData.CHCount = 8;
    // Changes the start of the table, so the comparison shows that the first 8 records were really
    // written again.
    std::swap(UFreData[0], UFreData[7]);
    // Without a name, the save goes to the current file, here site.dat.
    ASSERT_TRUE(SaveDataFile());
    const QByteArray after = folder.Read("site.fre");
    ASSERT_EQ(after.size(), 20 * kRecord);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(after.mid(i * kRecord, kRecord), PackFreData(UFreData[static_cast<std::size_t>(i)]));
    EXPECT_EQ(after.mid(8 * kRecord), before.mid(8 * kRecord));

    InitAllData();
    ASSERT_EQ(OpenDataFile(Path("site.dat")), OpenDataResult::Opened);
    EXPECT_EQ(CurData.CHCount, 8);
    EXPECT_FALSE(IsDataModified());
}

// Damaged files: "file error." and nothing changes; nothing is created either.
TEST_F(DataFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    MakeFullData(10);
    ASSERT_TRUE(SaveDataFile(Path("good.dat")));
    const QByteArray data = folder.Read("good.dat");
    const QByteArray fre = folder.Read("good.fre");

    // Each case writes its own files. The name to open is bad.dat unless the case gives another
    // one.
    struct Case {
        const char* name;
        std::function<void()> make;  // writes bad.dat / bad.fre
        QString open = "bad.dat";
    };
    auto write = [&](const QByteArray& d, const QByteArray& f) {
        folder.Write("bad.dat", d);
        folder.Write("bad.fre", f);
    };
    // Changes just the channel count at 7286 in a good file, so nothing else can be the cause of
    // the refusal.
    auto withCount = [&](int count) {
        QByteArray d = data;
        PutI16(d, 7286, count);
        return d;
    };
    // A channel's number is the first two bytes of its record, so record * kRecord is where it
    // starts.
    auto withChannelNo = [&](int record, int chNo) {
        QByteArray f = fre;
        PutI16(f, record * kRecord, chNo);
        return f;
    };
    // The good files hold 10 channels, so a count of 11 is within the table but needs one record
    // more than the file has. The last case puts valid data under a name ending in .fre: it is
    // refused for the name alone.
    const std::vector<Case> cases = {
        {"short data file", [&] { write(data.left(12893), fre); }},
        {"long data file", [&] { write(data + QByteArray(1, '\0'), fre); }},
        {"empty data file", [&] { write(QByteArray(), fre); }},
        {"count -1", [&] { write(withCount(-1), fre); }},
        {"count 207", [&] { write(withCount(207), fre); }},
        {"count beyond the channel file", [&] { write(withCount(11), fre); }},
        {"channel file one byte short", [&] { write(data, fre.left(fre.size() - 1)); }},
        {"missing channel file", [&] { folder.Write("bad.dat", data); }},
        {"repeated channel number",
         [&] {
             QByteArray f = fre;
             f.replace(4 * kRecord, 2, fre.mid(2 * kRecord, 2));
             write(data, f);
         }},
        {"channel number 0", [&] { write(data, withChannelNo(3, 0)); }},
        {"channel number 207", [&] { write(data, withChannelNo(9, 207)); }},
        {"band code 8",
         [&] {
             QByteArray d = data;
             PutI16(d, 0, 8);
             write(d, fre);
         }},
        {"missing data file", [] {}, "none.dat"},
        {"data file is a folder", [&] { QDir(folder.Path()).mkdir("dir.dat"); }, "dir.dat"},
        {"name ending in fre", [&] { folder.Write("bad.fre", data); }, "bad.fre"},
    };

    // The damaged files carry the model and band of the program at the time of saving. Setting
    // them again and rebuilding the data gives the cases a known state to compare with.
    SetModel("OrviUSA", 0);
    InitAllData();
    CurData.SetData.Option.Tot = 3;  // an unsaved change that must survive
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers would hide a fault: the case without a channel file would find the one written
        // by the case before it.
        QFile::remove(Path("bad.dat"));
        QFile::remove(Path("bad.fre"));
        QFile::remove(Path("none.fre"));
        c.make();
        // Taken after the files are made and just before the open, so a difference can come only
        // from the refused load.
        const Snapshot before = Snapshot::Take();
        boxes.clear();
        EXPECT_EQ(OpenDataFile(Path(c.open)), OpenDataResult::FileError);
        EXPECT_EQ(boxes, std::vector<QString>{"file error."});
        EXPECT_TRUE(Snapshot::Take() == before);
    }
    // Opening a missing file must not create it, nor a channel file beside it.
    EXPECT_FALSE(QFileInfo::exists(Path("none.dat")));
    EXPECT_FALSE(QFileInfo::exists(Path("none.fre")));
    EXPECT_TRUE(IsDataModified());
}

TEST_F(DataFileTest, UnknownModelIsRefusedAndKnownModelsOpen) {
    MakeFullData(4);
    ASSERT_TRUE(SaveDataFile(Path("site.dat")));
    QByteArray data = folder.Read("site.dat");

    // The code must match in full and in its letter case: OrviUSE and orviUSA are refused, and so
    // are codes containing zero bytes.
    struct Case {
        const char* code;  // 7 bytes
        bool opens;
    };
    const std::vector<Case> cases = {
        {"OrviUSA", true},   {"OrviUSB", true},  {"OrviUSC", true},
        {"OrviUSD", true},   {"OrviUSE", false}, {"orviUSA", false},
        {"OrviUS\0", false}, {"XXXXXXX", false}, {"\0\0\0\0\0\0\0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The length is given because some codes contain zero bytes, at which a C string would
        // end.
        data.replace(12293, 7, QByteArray(c.code, 7));
        folder.Write("other.dat", data);
        folder.Write("other.fre", folder.Read("site.fre"));
        // A successful open takes over the model of its file, so the starting state is set again
        // for each case.
        SetModel("OrviUSA", 0);
        InitAllData();
        CurFileName = Path("site.dat");
        IsNewFile = false;
        const Snapshot before = Snapshot::Take();
        boxes.clear();
        const OpenDataResult r = OpenDataFile(Path("other.dat"));
        if (c.opens) {
            EXPECT_EQ(r, OpenDataResult::Opened);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(ModelCode, QString::fromLatin1(c.code, 7));
            EXPECT_EQ(ModelShowName, GetModelShowName(ModelCode));
            EXPECT_EQ(CurFileName, Path("other.dat"));
        } else {
            // The box reads like a question, but the OK given by the fixture does not lead to a
            // load: the file is refused and nothing changes.
            EXPECT_EQ(r, OpenDataResult::ModelRefused);
            EXPECT_EQ(boxes, std::vector<QString>{"Model type is wrong. Overwrite?"});
            EXPECT_TRUE(Snapshot::Take() == before);
        }
    }
}

// The refusal comes before anything is written, and the data keep their name, their state as a new
// file and their unsaved change.
TEST_F(DataFileTest, SaveRefusesANameEndingInFre) {
    CurData.SetData.Option.Tot = 4;
    EXPECT_FALSE(SaveDataFile(Path("site.fre")));
    EXPECT_EQ(boxes, std::vector<QString>{"file error."});
    EXPECT_FALSE(QFileInfo::exists(Path("site.fre")));
    EXPECT_TRUE(IsNewFile);
    EXPECT_EQ(CurFileName, "new.dat");
    EXPECT_TRUE(IsDataModified());
}

// The data file replaces its old one last, once its companions stand: after a power cut during a
// save it never stands beside channels or test data older than itself.
TEST_F(DataFileTest, SaveReplacesTheDataFileAfterItsCompanions) {
    for (const bool testData : {false, true}) {
        SCOPED_TRACE(testData ? "factory test-data mode" : "normal");
        IsTestDataMode = testData;
        // The first save creates the files, so the watched save below has old ones to replace. The
        // watch starts after it and sees only the second save.
        ASSERT_TRUE(SaveDataFile(Path("site.dat")));
        FolderRenames renames(folder.Path());
        ASSERT_TRUE(renames.Watching());
        CurData.SetData.Option.Tot = 3;
        ASSERT_TRUE(SaveDataFile(Path("site.dat")));
        // The expected order is channel file, then test data in factory test-data mode, then the
        // data file.
        QStringList order{"site.fre"};
        if (testData) order << QFileInfo(GetTestDataFileByDataFile(Path("site.dat"))).fileName();
        order << "site.dat";
        EXPECT_EQ(renames.Take(), order);
    }
    // The mode is global and would otherwise carry over into the tests that follow.
    IsTestDataMode = false;
}

// A failed save leaves the old files whole and the data unsaved.
TEST_F(DataFileTest, FailedSaveKeepsTheOldFilesAndTheDataUnsaved) {
    ASSERT_TRUE(SaveDataFile(Path("site.dat")));
    const QByteArray oldData = folder.Read("site.dat");
    const QByteArray oldFre = folder.Read("site.fre");

    struct Case {
        const char* name;
        QString path;
        std::function<void()> make;
    };
    // A folder standing under the channel file's name makes that write fail while the data file
    // could still be replaced, which tests that the old data file is kept. The second case fails
    // because a save does not create missing folders.
    const std::vector<Case> cases = {
        {"channel file cannot be written", Path("site.dat"),
         [&] {
             QFile::remove(Path("site.fre"));
             QDir(folder.Path()).mkdir("site.fre");
         }},
        {"folder missing", Path("nowhere/site.dat"), [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Gives each case an unsaved change and the state of a new file, both of which a
        // successful save would clear.
        CurData.SetData.Option.Tot = 9;
        IsNewFile = true;
        boxes.clear();
        const QString name = CurFileName;
        EXPECT_FALSE(SaveDataFile(c.path));
        EXPECT_EQ(boxes, std::vector<QString>{"file error."});
        EXPECT_TRUE(IsDataModified());
        EXPECT_TRUE(IsNewFile);
        EXPECT_EQ(CurFileName, name);
        EXPECT_EQ(folder.Read("site.dat"), oldData);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("nowhere")));
    // Only site.dat is counted: site.fre is a folder by now, and QDir::Files leaves folders out.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).filter("site").size(), 1);  // no stray temporaries
    Q_UNUSED(oldFre);
}

// ---- Templates ---------------------------------------------------------------------------------

TEST_F(DataFileTest, BuiltTemplateIsThereAndGivesTheDefaultsUnchanged) {
    ASSERT_EQ(folder.Read("Init/OrviUSA_0.dat").size(), 12894);
    ASSERT_EQ(folder.Read("Init/OrviUSA_0.fre").size(), 8 * kRecord);

    // The template holds the program's defaults, so a new data set is the same with or without it.
    SkipInitFile = true;
    InitAllData();
    // Renews the saved copy from the working data, a step that InitAllData does not leave to the
    // caller when it loads a template.
    SetFileDataByData();
    const QByteArray withoutTemplate = PackAllData(CurData);
    SkipInitFile = false;
    InitAllData();
    EXPECT_EQ(PackAllData(CurData), withoutTemplate);
    EXPECT_EQ(CurData.CHCount, 8);
    EXPECT_FALSE(IsDataModified());
    EXPECT_TRUE(boxes.empty());
}

// Templates are data files under Init, named by model and band, such as OrviUSB_3.dat. InitAllData
// looks for the one of the current model and band, then for OrviUSA_0.dat, and otherwise keeps the
// data it has built.
class TemplateTest : public DataFileTest {
protected:
    // Writes a template at Init/<name> from the given data set (numbers of its channels), with
    // Tot = tot to recognise it.
    void WriteTemplate(const QString& name, std::vector<int16_t> numbers, int16_t tot) {
        // This replaces the global data, and the save changes the current file name, so tests call
        // InitAllData again before checking. Call SetModel first when the file is to carry that
        // model and band, because the save takes them from the program.
        InitAllData();
        CurData.SetData.Option.Tot = tot;
        CurData.CHCount = static_cast<int16_t>(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            UFreData[i] = NewFreDataRecord(numbers[i]);
            // Marks the new record as used, so that it counts as a programmed channel.
            UFreData[i].UseFlag = 1;
        }
        CurData.BankData(1, 5) = 150;  // a bank naming a channel the load may drop
        QDir().mkpath(Path("Init"));
        ASSERT_TRUE(SaveDataFile(Path("Init/" + name)));
    }
    static std::vector<int16_t> Numbers() {
        std::vector<int16_t> v;
        for (int i = 0; i < CurData.CHCount; ++i) v.push_back(UFreData[static_cast<std::size_t>(i)].CHNo);
        return v;
    }
};

// The load drops 50, 3 and 180 and keeps the rest in file order, so 203 stays ahead of 1. Either
// FactoryFres or IsSetInit turns the filter off.
TEST_F(TemplateTest, BandTemplateKeepsOnlyChannelsOneTwoAndTheSpecials) {
    // Deliberately out of order, so that a load which sorted the channels would be noticed.
    const std::vector<int16_t> all = {203, 1, 50, 2, 201, 3, 206, 202, 204, 205, 180};
    SetModel("OrviUSB", 3);
    WriteTemplate("OrviUSB_3.dat", all, 7);

    struct Case {
        const char* name;
        int16_t factoryFres;
        bool setInit;
        std::vector<int16_t> expected;
    };
    const std::vector<Case> cases = {
        {"filtered", 0, false, {203, 1, 2, 201, 206, 202, 204, 205}},
        {"FactoryFres", 1, false, all},
        {"initialise command", 0, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactoryFres = c.factoryFres;
        IsSetInit = c.setInit;
        InitAllData();
        EXPECT_EQ(Numbers(), c.expected);
        EXPECT_EQ(CurData.SetData.Option.Tot, 7);
        // The filter works on channels only; bank entries stay even when they name a channel that
        // is not in the table.
        EXPECT_EQ(CurData.BankData(1, 5), 150);
        EXPECT_EQ(ModelCode, "OrviUSB");
        EXPECT_EQ(BandCode, 3);
        // A template fills a new data set, so its own path must not become the current file, or
        // the next save would overwrite the template.
        EXPECT_EQ(CurFileName, "new.dat");
        EXPECT_TRUE(IsNewFile);
        EXPECT_FALSE(IsDataModified());
    }
}

// OpenDataFile takes model and band from the file, but a template load goes the other way and
// writes the program's values over those in the file.
TEST_F(TemplateTest, TemplateLoadForcesTheProgramsModelAndBand) {
    SetModel("OrviUSD", 5);
    WriteTemplate("OrviUSD_5.dat", {1, 2}, 6);
    QByteArray d = folder.Read("Init/OrviUSD_5.dat");
    PutI16(d, 0, 1);                 // another band code
    d.replace(12293, 7, "OrviUSA");  // another model code
    folder.Write("Init/OrviUSD_5.dat", d);

    InitAllData();
    EXPECT_EQ(CurData.SetData.Option.Tot, 6);
    EXPECT_EQ(BandCode, 5);
    EXPECT_EQ(CurData.BandCode, 5);
    EXPECT_EQ(ModelCode, "OrviUSD");
    // Checks the saved copy as well: if only the working data were corrected, the new data set
    // would count as modified. The length is given because the field is a plain run of bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(FileData.ModelCode.bytes.data()), 7), "OrviUSD");
    EXPECT_FALSE(IsDataModified());
}

TEST_F(TemplateTest, FallbackTemplateGivesItsSettingsAndTheDefaultChannels) {
    // Ten ordinary channels, so it would show if the fallback's channels were used, with or
    // without the filter.
    WriteTemplate("OrviUSA_0.dat", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11);
    SetModel("OrviUSC", 2);  // no OrviUSC_2.dat: the fallback
    InitAllData();
    EXPECT_EQ(CurData.SetData.Option.Tot, 11);
    EXPECT_EQ(Numbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(ModelCode, "OrviUSC");
    EXPECT_EQ(BandCode, 2);
    EXPECT_FALSE(IsDataModified());
}

// A missing or damaged template: the data built by InitAllData stands, unchanged; nothing created.
TEST_F(TemplateTest, MissingOrDamagedTemplateLeavesTheBuiltData) {
    // A whole data file. Used without its channel file, it shows that a missing companion alone is
    // enough to refuse a template.
    const QByteArray fallback = folder.Read("Init/OrviUSA_0.dat");
    // Builds the reference with templates switched off: the data that must remain whenever no
    // template can be loaded.
    SkipInitFile = true;
    SetModel("OrviUSB", 1);
    InitAllData();
    SetFileDataByData();
    const QByteArray built = PackAllData(CurData);
    SkipInitFile = false;

    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"no Init folder", [&] { QDir(Path("Init")).removeRecursively(); }},
        {"short band template", [&] { folder.Write("Init/OrviUSB_1.dat", QByteArray(100, '\0')); }},
        {"band template without channel file", [&] { folder.Write("Init/OrviUSB_1.dat", fallback); }},
        {"short fallback template", [&] { folder.Write("Init/OrviUSA_0.dat", QByteArray(12000, '\0')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty Init folder removes the fallback as well, so a refused band
        // template cannot be covered by OrviUSA_0.dat.
        QDir(Path("Init")).removeRecursively();
        QDir().mkpath(Path("Init"));
        c.make();
        const QStringList files = QDir(Path("Init")).entryList(QDir::Files);
        FileData.SetData.Option.Tot = 13;  // stale saved copies must be retaken
        InitAllData();
        EXPECT_EQ(PackAllData(CurData), built);
        // The saved copy must match too, which proves that the stale value 13 was replaced and the
        // new data set starts out unmodified.
        EXPECT_EQ(PackAllData(FileData), built);
        EXPECT_EQ(CurData.CHCount, 8);
        EXPECT_FALSE(IsDataModified());
        // A template that cannot be loaded is passed over silently, unlike a data file opened by
        // name, which gives "file error.".
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(QDir(Path("Init")).entryList(QDir::Files), files);
    }
}

}  // namespace
