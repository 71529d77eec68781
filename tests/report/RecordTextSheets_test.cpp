// Record texts on the report under a Chinese locale: channel, five-tone and book names kept in code
// page 936 print as the grid and the channel dialog show them (decoded, never a character a byte),
// in both report languages, printed to a PDF file and read back. The system's code page follows
// the process's locale, so the case runs in a child process started under a Chinese locale.

#include <QRegularExpression>

#include "ReportFixture.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModPubFun.h"
#include "platform/SystemCodePage.h"
#include "report/PrintRun.h"

namespace {

template <std::size_t N>
void PutBytes(FixedText<N>& field, const char* bytes) {
    field.SetWithNul(bytes);
}

FreData& Channel(int n) {
    return UFreData[static_cast<std::size_t>(GetCHIndexByNum(static_cast<int16_t>(n)))];
}

// The child: run by the case below with a Chinese locale.
TEST_F(ReportTest, DISABLED_ChineseRecordTextsPrintDecoded) {
    ASSERT_TRUE(IsSystemCodePageChinese()) << "started under a Chinese locale";
    struct Name {
        const char* bytes;    // code page 936
        const char* shown;    // UTF-8
        const char* asBytes;  // UTF-8: the bytes taken one character each
    };
    const Name channel{"\xD6\xD0\xCE\xC4\xCC\xA8", "中文台", "ÖÐÎÄÌ¨"};
    const Name vfo{"\xC6\xB5\x41", "频A", "Æµ"};
    const Name decode{"\xB1\xB1\xD5\xBE", "北站", "±±Õ¾"};
    const Name call{"\xB6\xAB\xC3\xC5", "东门", "¶«ÃÅ"};
    const Name book{"\xD5\xC5\xC8\xFD", "张三", "ÕÅÈý"};

    // Channel 1, the special channel VFO1 and a memory channel with a plain name.
    PutBytes(Channel(1).CHName, channel.bytes);
    PutBytes(Channel(205).CHName, vfo.bytes);
    PutBytes(Channel(2).CHName, "HOME");
    ASSERT_EQ(RecordText(Channel(1).CHName), QString::fromUtf8(channel.shown))
        << "the grid's and the dialog's text";
    Tone5Data& tone5 = CurData.SetData.Tone5;
    PutBytes(tone5.InfoCodeList[0].Name, decode.bytes);
    tone5.CodeList[0].EmptyFlag = 0;
    tone5.CodeList[0].CodeLen = 5;
    SetFixedText(tone5.CodeList[0].Code, "12345");
    PutBytes(tone5.CodeList[0].Name, call.bytes);
    PutBytes(CurData.CommBook[0].CallID, "123");
    PutBytes(CurData.CommBook[0].Name, book.bytes);
    const AllData data = CurData;
    const ChannelTable channels = UFreData;

    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        TickOnly({kPrintChannel, kPrint5Tone, kPrintCommBook});
        const QString text = PrintedPdfPages().join(u'\f');
        SCOPED_TRACE(text.toStdString());
        for (const Name& n : {channel, vfo, decode, call, book}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(n.shown))) << n.shown;
            EXPECT_FALSE(text.contains(QString::fromUtf8(n.asBytes))) << n.asBytes;
        }
        // On the card the name stands where a plain name stands, beside the step.
        const QString step = GetLangText(1104);
        for (const char* name : {channel.shown, "HOME"}) {
            const QRegularExpression row(QString::fromUtf8(name) + R"(\s+)" +
                                         QRegularExpression::escape(step));
            EXPECT_TRUE(text.contains(row)) << name;
        }
    }
    EXPECT_EQ(CurData, data);
    EXPECT_EQ(UFreData, channels);
}

TEST(RecordTextSheets, ChineseNamesPrintAsTheGridShowsThemInBothReportLanguages) {
    ExpectPassesUnderChineseLocale("ReportTest.DISABLED_ChineseRecordTextsPrintDecoded");
}

}  // namespace
