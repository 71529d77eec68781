// The unsaved-changes test: which single changes count and which do not.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "datamodel/BandPlans.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "platform/MsgBox.h"

using namespace std::literals;

namespace {

// One row of the table below: the name labels a failure, apply edits the global data, and modified
// is the answer IsDataModified must give afterwards.
struct Change {
    const char* name;
    std::function<void()> apply;  // changes the masters (and, to set a case up, the saved copies)
    bool modified;
};

// Sets a code and its length in the master and the saved copy alike, so that a case can then
// change the master's text alone.
template <class Code>
void SameCodeBoth(Code& cur, Code& saved, std::string_view text, int len) {
    cur.Code = text;
    // The cast goes to whatever integer type the record declares, as DTMF and five-tone codes
    // store their lengths in different widths. The length is passed apart from the text so that a
    // case can set one that does not match it, such as 2 or 25 for "123".
    cur.CodeLen = static_cast<decltype(cur.CodeLen)>(len);
    // The whole record is copied, so its other fields agree too and the later edit is the single
    // difference.
    saved = cur;
}

// The index is a position in the table, not a channel number. A reference is returned so that
// assignments reach the master record itself.
FreData& Ch(int i) { return UFreData[static_cast<std::size_t>(i)]; }
// This accessor and the next two also return references into CurData; copies would let the cases
// edit something that is never compared.
DTMFData& Dtmf() { return CurData.SetData.DTMF; }
Tone2Data& Tone2() { return CurData.SetData.Tone2; }
Tone5Data& Tone5() { return CurData.SetData.Tone5; }

const std::vector<Change>& Changes() {
    // The table is built once, on the first call. The lambdas capture nothing and touch the
    // globals only when run, so each one works on the data that the test has just initialised. A
    // case must not rely on what an earlier one did.
    static const std::vector<Change> changes = {
        // 1 band code: the program's against the saved copy's
        {"program band code", [] { BandCode = 1; }, true},
        {"master record's band code", [] { CurData.BandCode = 3; }, false},
        // 2 broadcast list
        {"broadcast frequency", [] { CurData.RadioList[5].Fre = "01000000"; }, true},
        {"broadcast use flag", [] { CurData.RadioList[100].UseFlag = 0; }, true},
        {"broadcast entry number", [] { CurData.RadioList[5].CHNo = 77; }, false},
        {"broadcast frequency padded with blanks",
         [] {
             // The two fields differ in four bytes but both read as 0108. The sv suffix on the
             // saved text is needed to keep its NULs, since a plain literal would end at the first
             // one.
             CurData.RadioList[0].Fre = "0108    ";
             FileData.RadioList[0].Fre = "0108\0\0\0\0"sv;
         },
         false},
        // 3, 4
        {"channel count", [] { CurData.CHCount = 7; }, true},
        {"five-tone decode time", [] { CurData.Tone5DecodeTime = 0; }, true},
        // 5 channels
        {"channel name", [] { Ch(0).CHName = "A\0    "sv; }, true},
        {"channel name: NUL and blanks appended",
         [] {
             // Both copies get the same name first. Only then is the master changed to the form
             // with a NUL, which still reads as "AB".
             FileFreData[0].CHName = Ch(0).CHName = "AB    ";
             Ch(0).CHName = "AB\0   "sv;
         },
         false},
        {"channel name: after the NUL", [] { Ch(0).CHName = "\0XYZ  "sv; }, false},
        {"receive frequency", [] { Ch(1).FreRx = "044012500"; }, true},
        {"offset", [] { Ch(1).FreOffset = "000500000"; }, true},
        {"PTT-ID code", [] { Ch(2).PttIDCode = "12345"; }, true},
        {"use flag", [] { Ch(7).UseFlag = 0; }, true},
        {"step", [] { Ch(3).Step = 4; }, true},
        {"spare word 1", [] { Ch(3).Spare1 = 1; }, true},
        {"spare word 4", [] { Ch(3).Spare4 = 1; }, true},
        {"MSK entry", [] { Ch(3).MSKNo = 2; }, true},
        {"two-tone decode entry", [] { Ch(7).Tone2DecNo = 5; }, true},
        {"squelch level", [] { Ch(7).SqlLevel = 9; }, true},
        {"transmit DCS high bit", [] { Ch(0).En_CDCSS_High = 1; }, false},
        {"receive DCS high bit", [] { Ch(0).De_CDCSS_High = 1; }, false},
        {"PTT-ID switch", [] { Ch(0).PttID = 1; }, false},
        {"spare word 5", [] { Ch(0).Spare5 = 1; }, false},
        {"channels in another table order",
         [] {
             // Positions change while the records stay the same, so this passes only if channels
             // are paired by their number rather than by index. Renumbering a channel, in the next
             // case, breaks that pairing and does count.
             std::swap(Ch(0), Ch(5));
             std::swap(Ch(2), Ch(7));
         },
         false},
        {"channel renumbered", [] { Ch(4).CHNo = 150; }, true},
        {"channel deleted and re-added at the end",
         [] {
             // The copy has to be taken before the loop, whose first step overwrites position 0.
             // Records 1 to 7 move down by one and the old first record lands at position 7, so
             // the same eight channels remain in a new order.
             const FreData r = Ch(0);
             for (int i = 0; i < 7; ++i) Ch(i) = Ch(i + 1);
             Ch(7) = r;
         },
         false},
        // 6 DTMF
        {"DTMF own ID", [] { Dtmf().SelfID = "001"; }, true},
        {"DTMF own ID compared exactly",
         [] {
             // The texts "12 " and "12" plus NUL would be equal under the looser rule used for
             // channel names. Here the bytes are compared as they stand, so this is a change.
             FileData.SetData.DTMF.SelfID = Dtmf().SelfID = "12 ";
             Dtmf().SelfID = "12\0"sv;
         },
         true},
        {"DTMF decode response", [] { Dtmf().DecodeResponse = 2; }, false},
        {"DTMF ANI", [] { Dtmf().Ani = 1; }, true},
        {"DTMF group code", [] { Dtmf().GroupCode = 255; }, true},
        {"DTMF memory code, length 0, text changed", [] { Dtmf().CodeList[15].Code = "123"; }, false},
        {"DTMF memory code length", [] { Dtmf().CodeList[15].CodeLen = 1; }, true},
        {"DTMF memory code within its length",
         [] {
             SameCodeBoth(Dtmf().CodeList[3], FileData.SetData.DTMF.CodeList[3], "123", 3);
             // The third digit lies within the stored length of 3, so it is compared.
             Dtmf().CodeList[3].Code = "124";
         },
         true},
        {"DTMF memory code past its length",
         [] {
             // With a length of 2 only "12" takes part, and the third digit may differ freely.
             SameCodeBoth(Dtmf().CodeList[3], FileData.SetData.DTMF.CodeList[3], "123", 2);
             Dtmf().CodeList[3].Code = "124";
         },
         false},
        {"DTMF memory code length out of bounds",
         [] {
             // The field holds 24 characters, so a length of 25 cannot be right. The text is then
             // left out of the comparison altogether: not even a different first digit counts.
             SameCodeBoth(Dtmf().CodeList[0], FileData.SetData.DTMF.CodeList[0], "123", 25);
             Dtmf().CodeList[0].Code = "999";
         },
         false},
        {"DTMF PTT-ID end code",
         [] {
             SameCodeBoth(Dtmf().PttIdEnd, FileData.SetData.DTMF.PttIdEnd, "12", 2);
             Dtmf().PttIdEnd.Code = "13";
         },
         true},
        {"kill code within 14",
         [] {
             // The kill code field is 14 characters wide. Changing the last digit shows that the
             // comparison reaches the very end of the field.
             SameCodeBoth(Dtmf().KillCode, FileData.SetData.DTMF.KillCode, "12345678901234", 14);
             Dtmf().KillCode.Code = "12345678901235";
         },
         true},
        {"stun code length", [] { Dtmf().StunCode.CodeLen = 4; }, true},
        // 7 two-tone
        {"two-tone header first tone", [] { Tone2().FirstToneFre = 1; }, false},
        {"two-tone header second tone", [] { Tone2().SecondToneFre = 1; }, false},
        {"two-tone tone C", [] { Tone2().ToneFre[2] = 1; }, false},
        {"two-tone header divider", [] { Tone2().SecondToneDiv = 1; }, true},
        {"two-tone encode sequence", [] { Tone2().EncodeSeq = 4; }, true},
        {"two-tone time 4", [] { Tone2().Time4 = 3; }, true},
        {"two-tone call entry name", [] { Tone2().CodeList[31].Name = "CALL"; }, false},
        {"two-tone call entry empty flag", [] { Tone2().CodeList[0].EmptyFlag = 1; }, false},
        {"two-tone call entry tone", [] { Tone2().CodeList[0].FirstToneFre = 1; }, false},
        {"two-tone call entry divider", [] { Tone2().CodeList[3].SecondToneDiv = 1; }, true},
        {"two-tone decode name", [] { Tone2().DecodeList[15].Name = "DEC"; }, true},
        {"two-tone decode tone", [] { Tone2().DecodeList[0].FirstToneFre = 321.8; }, true},
        {"two-tone decode valid", [] { Tone2().DecodeList[7].Valid = 1; }, true},
        {"two-tone decode tone, both not a number",
         [] {
             // NaN is unequal to itself, so a plain comparison of the doubles would report a
             // change nobody made. Two NaNs have to be treated as the same value.
             FileData.SetData.Tone2.DecodeList[1].SecondToneFre = Tone2().DecodeList[1].SecondToneFre =
                 std::nan("");
         },
         false},
        // 8 five-tone
        {"five-tone user standard", [] { Tone5().UserStandard[15] = 1; }, true},
        {"five-tone reserved byte", [] { Tone5().Reserved = 1; }, true},
        {"five-tone ANI separator", [] { Tone5().AniSeparator = 1; }, true},
        {"five-tone pause code", [] { Tone5().PauseCode = 11; }, true},
        {"five-tone own ID, length 0", [] { Tone5().SelfID = "12345"; }, false},
        {"five-tone own ID within its length",
         [] {
             // The own ID keeps its text and length in the five-tone record itself, under names
             // that SameCodeBoth does not fit, so both copies are set by hand.
             FileData.SetData.Tone5.SelfIDLen = Tone5().SelfIDLen = 3;
             FileData.SetData.Tone5.SelfID = Tone5().SelfID = "123";
             Tone5().SelfID = "129";
         },
         true},
        {"five-tone own ID past its length",
         [] {
             FileData.SetData.Tone5.SelfIDLen = Tone5().SelfIDLen = 3;
             FileData.SetData.Tone5.SelfID = Tone5().SelfID = "123";
             // The first three characters are still "123", and the fourth lies past the length of
             // 3.
             Tone5().SelfID = "1239";
         },
         false},
        {"five-tone PTT-ID name", [] { Tone5().PttIdBegin.Name = "NAME"; }, false},
        {"five-tone PTT-ID empty flag", [] { Tone5().PttIdEnd.EmptyFlag = 7; }, false},
        {"five-tone PTT-ID period", [] { Tone5().PttIdBegin.TonePeriod = 31; }, true},
        {"five-tone PTT-ID code past 22",
         [] {
             // The field could hold 40 characters, but PTT-ID codes have a lower bound of 22. At
             // length 23 a difference in the 23rd character does not count.
             SameCodeBoth(Tone5().PttIdBegin, FileData.SetData.Tone5.PttIdBegin, "12345678901234567890123",
                          23);
             Tone5().PttIdBegin.Code = "12345678901234567890124";
         },
         false},
        {"five-tone code name", [] { Tone5().CodeList[99].Name = "X"; }, false},
        {"five-tone code empty flag", [] { Tone5().CodeList[99].EmptyFlag = 0; }, false},
        {"five-tone code standard", [] { Tone5().CodeList[99].StandardIndex = 3; }, true},
        {"five-tone code within 40",
         [] {
             // Entries of the code list may use the full 40 characters, and here the last one goes
             // from 0 to 9. This is the counterpart to the lower bound of the PTT-ID codes above.
             SameCodeBoth(Tone5().CodeList[5], FileData.SetData.Tone5.CodeList[5],
                          "1234567890123456789012345678901234567890", 40);
             Tone5().CodeList[5].Code = "1234567890123456789012345678901234567899";
         },
         true},
        {"five-tone info name", [] { Tone5().InfoCodeList[7].Name = "INFO"; }, true},
        {"five-tone info function", [] { Tone5().InfoCodeList[0].DecodeFunction = 2; }, true},
        // 9 MSK
        {"MSK reserved words", [] { CurData.MSKData.Head.Reserved[4] = 9; }, false},
        {"MSK hop frequency", [] { CurData.MSKData.Head.HopFre = 146; }, true},
        {"MSK own ID", [] { CurData.MSKData.Head.SelfID = "0001"; }, true},
        {"MSK entry name", [] { CurData.MSKData.EntryList[31].Name = "N"; }, true},
        {"MSK entry reserved word", [] { CurData.MSKData.EntryList[0].Reserved = 1; }, true},
        {"MSK entry group ID", [] { CurData.MSKData.EntryList[0].GroupID = "0002"; }, true},
        // 10 options
        {"power-on text", [] { CurData.SetData.Option.PowerOnText = "HELLO"; }, true},
        {"bank link 0", [] { CurData.SetData.Option.BankLink[9] = 0; }, true},
        {"group select 2", [] { CurData.SetData.Option.GroupSelect2 = 0; }, true},
        {"quick scan", [] { CurData.ScanQuick = 1; }, true},
        {"broadcast receiver on", [] { CurData.RadioEnabled = 1; }, true},
        // 11 receiver settings
        {"SW frequency", [] { CurData.SWFre = "19"; }, true},
        {"LW enabled", [] { CurData.LWEnabled = 1; }, true},
        {"FM enabled", [] { CurData.FMEnabled = 1; }, true},
        {"PF1 function", [] { CurData.PF1Function = 2; }, true},
        // 12 AM list
        {"AM entry", [] { CurData.AMList[50] = "120"; }, true},
        {"AM VFO NUL replaced by blanks", [] { CurData.AMList[100] = "122"; }, false},
        // 13 book
        {"book name", [] { CurData.CommBook[127].Name = "BOB"; }, true},
        {"book call ID", [] { CurData.CommBook[0].CallID = "123"; }, true},
        {"book index", [] { CurData.CommBook[3].Index = 9; }, false},
        // 14, 15
        {"scan priority channel 2", [] { CurData.SetData.Scan.PriorityCH2 = 4; }, true},
        {"alarm lone-work time", [] { CurData.SetData.Alert.LoneWorkTime = 9; }, true},
        // not compared at all
        {"model code of the data", [] { CurData.ModelCode = "OrviUSD"; }, false},
        {"bank membership",
         [] {
             // Two cells of the bank table are written and the answer still stays false: the table
             // takes no part in the test.
             CurData.BankData(1, 1) = 0;
             CurData.BankData(1, 2) = 1;
         },
         false},
        {"identity block", [] { EMGInfo.UserCode = "999Z"; }, false},
        {"test data outside test-data mode", [] { TestData[3] ^= 1; }, false},
        // 16
        {"test data in test-data mode",
         [] {
             // The same flipped bit was no change in the case above, where the mode was off. The
             // mode decides whether the test data are compared.
             IsTestDataMode = true;
             // The exclusive or makes the byte differ from its saved copy whatever value it
             // started with.
             TestData[3] ^= 1;
         },
         true},
        {"nothing in test-data mode",
         [] {
             IsTestDataMode = true;
             // The copy makes both blocks equal, which shows that the mode by itself is not taken
             // for a change.
             FileTestData = TestData;
         },
         false},
    };
    return changes;
}

class ModifiedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Message boxes are answered with OK by this function, so a message raised while saving or
        // opening does not stop the run to wait for a user.
        SetMsgBoxResponder([](const MsgBoxCall&) { return static_cast<int>(vbOK); });
    }
    // The responder lives outside the fixture and would stay in force for later tests if it were
    // not cleared here.
    void TearDown() override { SetMsgBoxResponder({}); }
    TempProgramFolder folder;
};

TEST_F(ModifiedTest, SingleChanges) {
    for (const Change& c : Changes()) {
        // All cases run in one test, so the name is attached to every failure message within this
        // pass.
        SCOPED_TRACE(c.name);
        // The globals outlive a case, and some cases leave test-data mode on or the band code at
        // 1. They are put back before InitAllData, so each case starts from the same state.
        IsTestDataMode = false;
        BandCode = 0;
        // Master and saved test data both become the cleared block, so that the flipped bit is
        // their only difference.
        TestData = FileTestData = TestDataBlock{};
        InitAllData();
        // If the data already counted as modified here, every case expecting true would pass
        // without proving anything.
        ASSERT_FALSE(IsDataModified());
        // The cases use positions 0 to 7, and the delete and re-add case needs exactly eight
        // channels to come out as a mere reordering.
        ASSERT_EQ(CurData.CHCount, 8);
        c.apply();
        EXPECT_EQ(IsDataModified(), c.modified);
        // The two functions must give opposite answers for the same data.
        EXPECT_EQ(IsDataSame(), !c.modified);
    }
}

// Saving takes the saved copies: what was a change is none after the save, and a change after it
// is one again.
TEST_F(ModifiedTest, SaveAndOpenLeaveNoChange) {
    InitAllData();
    CurData.SetData.Option.Tot = 4;
    ASSERT_TRUE(IsDataModified());
    ASSERT_TRUE(SaveDataFile(folder.File("a.dat")));
    EXPECT_FALSE(IsDataModified());
    // The save must not leave the saved copy tied to the master: this later edit has to show as a
    // difference again.
    CurData.SetData.Option.Tot = 5;
    EXPECT_TRUE(IsDataModified());
    // The edit to 5 was not saved. Opening has to bring back the stored 4 in the master and renew
    // the saved copies along with it.
    ASSERT_EQ(OpenDataFile(folder.File("a.dat")), OpenDataResult::Opened);
    EXPECT_FALSE(IsDataModified());
    // Without this check an open that merely copied the edited master over the saved data would
    // pass too, as it would also report no change.
    EXPECT_EQ(CurData.SetData.Option.Tot, 4);
}

}  // namespace
