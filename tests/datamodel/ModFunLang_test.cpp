/*
 * Tests how interface texts are looked up by section and number in the language file that
 * LangFilePath names, and how button captions follow LangIndex. A fixture writes small English and
 * Chinese files into a temporary program folder, and the tests switch between them by changing the
 * globals. The button captions take another path: InitFunLangText fills tables indexed by
 * LangIndex, and the setters then apply them to a dialog's buttons, found by object name.
 */
#include "datamodel/ModFunLang.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "common/TestSupport.h"
#include "datamodel/ModGlobeV.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"

namespace {

class LangTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The odd layout is deliberate: a lower-case section name, an indented key, padded values,
        // an empty value, and key 9001 in two sections, so a lookup that ignores sections would
        // return the wrong text.
        folder_.Write("language/english.ini",
                      "[MSG]\r\n9001=in another section\r\n"
                      "[other]\r\n"
                      "  20 =  Sans Serif \r\n"
                      "1 =   padded value   \r\n"
                      "2=\r\n"
                      "9001=Save first?\r\n"
                      "300=" +
                          QByteArray(300, 'x') + "\r\n");
        // Encoded in code page 936 and not in UTF-8, so the lookup has to decode the bytes to
        // return the right characters.
        folder_.Write("language/chinese.ini",
                      "[OTHER]\r\n1=" + EncodeCodePage(QString::fromUtf8("读取数据"), ProfileCodec::Cp936) +
                          "\r\n[MSG]\r\n900C=" +
                          EncodeCodePage(QString::fromUtf8("请输入5位"), ProfileCodec::Cp936) + "\r\n");
    }

    TempProgramFolder folder_;
};

TEST_F(LangTexts, LooksUpSectionOtherByNumber) {
    EXPECT_EQ(GetLangText(1), "padded value");
    EXPECT_EQ(GetLangText(2), "");  // empty value
    EXPECT_EQ(GetLangText(3), "");  // absent key
    EXPECT_EQ(GetLangText(20), "Sans Serif");
    EXPECT_EQ(GetLangText(9001), "Save first?");  // "OTHER", not "MSG"
    EXPECT_EQ(GetLangText(300).size(), 254);      // the lookup's buffer holds 254 characters
    EXPECT_EQ(GetLangFileText("MSG", "9001"), "in another section");
    EXPECT_EQ(GetLangFileText("MSG", "9002"), "");
}

TEST_F(LangTexts, ALanguageChangeTakesEffectAtTheNextLookup) {
    EXPECT_EQ(GetLangText(1), "padded value");
    LangIndex = 2;
    LangFilePath = "/language/chinese.ini";
    EXPECT_EQ(GetLangText(1), QString::fromUtf8("读取数据"));
    EXPECT_EQ(GetLangFileText("MSG", "900c"), QString::fromUtf8("请输入5位"));
    LangFilePath = "\\language\\english.ini";  // written the Windows way
    EXPECT_EQ(GetLangText(1), "padded value");
    LangFilePath = "/language/missing.ini";
    EXPECT_EQ(GetLangText(1), "");
}

TEST_F(LangTexts, BuiltLanguageFilesHoldTheCommonCaptions) {
    // Takes the place of the fixture's folder for the rest of this test, so the lookups read the
    // language files of the build.
    TempProgramFolder built;  // the build's own language files
    EXPECT_EQ(GetLangText(101), "&OK");
    EXPECT_EQ(GetLangText(102), "&Cancel");
    EXPECT_FALSE(GetLangText(20).isEmpty());
    LangFilePath = "/language/chinese.ini";
    EXPECT_EQ(GetLangText(101), QString::fromUtf8("确定(&O)"));
    EXPECT_EQ(GetLangText(102), QString::fromUtf8("取消(&C)"));
    EXPECT_TRUE(TextToInt16(GetLangText(21)).has_value());
}

TEST_F(LangTexts, CloseAndHelpCaptionsFollowLangIndex) {
    // Must come before the caption setters, which take their texts from these tables. Entry 0 is
    // empty, and entry 2 holds the Chinese captions.
    InitFunLangText();
    EXPECT_EQ(CloseCaption[0], "");
    EXPECT_EQ(PrintCaption[2], QString::fromUtf8("打印(&P)"));
    QDialog d;
    auto* close = new QPushButton("x", &d);
    close->setObjectName("CommandClose");
    auto* help = new QPushButton("y", &d);
    help->setObjectName("CommandHelp");
    SetCloseHelpCaption(&d);
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(help->text(), "&Help");
    LangIndex = 2;
    // Changing LangIndex alters no button by itself: the help button stays English until its own
    // setter runs.
    SetCloseCaption(&d);
    EXPECT_EQ(close->text(), QString::fromUtf8("关闭(&C)"));
    EXPECT_EQ(help->text(), "&Help");
    SetHelpCaption(&d);
    EXPECT_EQ(help->text(), QString::fromUtf8("帮助(&H)"));
}

}  // namespace
