// The identity viewer: what it shows for an identity block read from a radio image, its band
// display, its cleaning of texts and its captions in both languages.

#include <gtest/gtest.h>

#include <cstring>

#include "common/ModalDriver.h"
#include "datamodel/BandPlans.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/FrmEMG.h"
#include "link/ModImage.h"

namespace {

// Gives the tests a known model, language table and identity record, with helpers that put raw
// bytes into the image and read the shown items back as one list.
class EMGTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The model code goes first, as the show name is derived from it.
        ModelCode = "OrviUSB";
        ModelShowName = GetModelShowName(ModelCode);
        InitFunLangText();
        InitEmbedInfo();
    }

    // The length is passed because the texts hold NULs at which a string function would stop.
    // Address plus length has to stay within RadioImage, as nothing here checks it.
    static void Put(int address, const char* text, std::size_t length) {
        std::memcpy(RadioImage.data() + address, text, length);
    }
    static QStringList Shown(const FrmEMG& viewer) {
        QStringList items;
        // Item numbers start at 1, so an item's place in the list is its number less one.
        for (int i = 1; i <= FrmEMG::kItems; ++i) items << viewer.ItemText(i);
        return items;
    }
};

TEST_F(EMGTest, ShowsTheIdentityBlockOfTheRadioImage) {
    InitCommBuffer();
    // 5 selects the band plan at index 5, shown as "UHF(400 - 520 MHz) VHF(144 - 146 MHz)" in the
    // list below.
    RadioImage[0x0017] = 0x05;
    Put(0x0019, "0731", 4);
    Put(0x0020, "2024030500000042", 16);
    Put(0x0030, "2024-03-05\0\0\0\0\0\0", 16);
    Put(0x0040, "03-1-E-1", 8);
    Put(0x0048, "U7\0\0", 4);
    Put(0x0050, "2025-01-02\0", 11);
    // What follows the NUL, here ZZZ, must not reach the viewer: only "DEALER-9" is expected.
    Put(0x0060, "DEALER-9\0ZZZ", 12);
    Put(0x0070, "2024-04-01\0", 11);
    Put(0x0080, "2024-05-06\0", 11);
    Put(0x0090, "Ann\0", 4);
    Put(0x00A0, "Display replaced\0", 17);
    GetCommDataByRadioInfo();

    // Copied after the read and before the form loads, so that a write-back by the viewer would
    // show as a difference.
    const EMGData before = EMGInfo;
    auto viewer = LoadForm<FrmEMG>();
    EXPECT_EQ(Shown(*viewer),
              (QStringList{"0731", "03-1-E-1", "U7", "OrviUV-B-USA", "UHF(400 - 520 MHz) VHF(144 - 146 MHz)",
                           "2024030500000042", "2024-03-05", "2025-01-02", "V1.00", "Display replaced",
                           "DEALER-9", "2024-04-01", "2024-05-06", "Ann"}));
    EXPECT_EQ(viewer->ComboRadioType->ListCount(), 1);
    EXPECT_EQ(viewer->ComboFreBand->ListCount(), 8);
    EXPECT_EQ(EMGInfo, before);  // only shown

    // Loaded, not shown, and nothing can be edited.
    EXPECT_FALSE(viewer->isVisible());
    // Walks the whole widget tree, so an input field added later is covered without being named
    // here.
    for (QWidget* w : viewer->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    }

    // A later read is shown by ShowByData.
    RadioImage[0x0017] = 0x10;
    Put(0x0090, "Bob\0", 4);
    GetCommDataByRadioInfo();
    // 0x10 lies above the eight plans, so the band falls back to plan 0, while the seller changes
    // from Ann to Bob.
    viewer->ShowByData();
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemSeller), "Bob");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemFrequency), "UHF(400 - 480 MHz) VHF(136 - 174 MHz)");
}

TEST_F(EMGTest, BandByteChoosesThePlan) {
    const struct {
        int byte;
        // Only 0x00 to 0x07 are taken as the index itself. Larger bytes give 0 and are not masked:
        // by their low three bits 0x13 would give 3 and 0xFF would give 7.
        int index;
    } cases[] = {{0x00, 0}, {0x03, 3}, {0x07, 7}, {0x08, 0}, {0x10, 0}, {0x13, 0}, {0x80, 0}, {0xFF, 0}};
    auto viewer = LoadForm<FrmEMG>();
    for (const auto& c : cases) {
        EXPECT_EQ(EMGBandIndex(c.byte), c.index) << c.byte;
        // Set in the record directly, so no image read is needed. One viewer serves all cases and
        // has to replace the band left by the case before.
        EMGInfo.FreBand = static_cast<int16_t>(c.byte);
        viewer->ShowByData();
        EXPECT_EQ(viewer->ComboFreBand->Text(), BandPlanTexts()[static_cast<std::size_t>(c.index)]) << c.byte;
    }
}

TEST_F(EMGTest, TextsAreCleaned) {
    // The explicit length keeps the NUL and the CD behind it in the string; a plain literal would
    // end at AB.
    EMGInfo.Seller.Set(std::string("AB\0CD", 5));
    EMGInfo.DealerCode.Set("   ");
    // The NUL cuts this to "X  ", whose trailing blanks stay. A text of nothing but blanks, like
    // the dealer code above, becomes empty.
    EMGInfo.StockDate.Set(std::string("X  \0  ", 6));
    // Split in two because "\034" would be read as one octal escape. The five characters are 1, 2,
    // NUL, 3 and 4.
    EMGInfo.AreaCode = std::string(
        "12\0"
        "34",
        5);
    EMGInfo.Version = "V2 ";
    auto viewer = LoadForm<FrmEMG>();
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemSeller), "AB");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemDealerCode), "");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemStockDate), "X  ");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemAreaCode), "12");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemVersion), "V2 ");  // unchanged
}

TEST_F(EMGTest, StartUpDefaultsBeforeAnyRead) {
    auto viewer = LoadForm<FrmEMG>();
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemSerialNo), QString::fromStdString(EMGInfo.SerialNo.Str()));
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemAreaCode), "0595");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemUserCode), "001A");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemDealerCode), "");
    EXPECT_EQ(viewer->ItemText(FrmEMG::ItemFrequency), BandPlanTexts()[0]);
}

TEST_F(EMGTest, CaptionsInBothLanguages) {
    {
        auto viewer = LoadForm<FrmEMG>();
        EXPECT_EQ(viewer->windowTitle(), "Embedded Message");
        EXPECT_EQ(viewer->FrameDealer->title(), "Dealer Information");
        EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemAreaCode), "Area Code");
        EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemProductDate), "Producted Date");
        EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemMaintainText), "Maintained");
        EXPECT_EQ(viewer->LabelDescription->text(), "Description");
        EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemSeller), "Seller");
        EXPECT_EQ(viewer->CommandClose->text(), "&Close");
        // Each caption ends 50 twips left of its value.
        const QLabel* label = viewer->LabelItem[FrmEMG::ItemSerialNo];
        // At 15 twips to the pixel, 50 twips are 3.33 pixels; the tolerance of 1 accepts a
        // whole-pixel gap of 3 or 4.
        EXPECT_NEAR(viewer->TextSerialNo->x() - (label->x() + label->width()), 50 / 15.0, 1.0);
        EXPECT_EQ(viewer->LabelItem[FrmEMG::ItemSeller]->parentWidget(), viewer->FrameDealer);
    }
    // The first viewer is gone with its block, so these captions come from a form loaded after the
    // language changed.
    LangIndex = 2;
    auto viewer = LoadForm<FrmEMG>();
    EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8("嵌入信息"));
    EXPECT_EQ(viewer->FrameDealer->title(), QString::fromUtf8("经销商信息"));
    EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemVersion), QString::fromUtf8("固件版本"));
    EXPECT_EQ(viewer->ItemCaption(FrmEMG::ItemMaintainText), QString::fromUtf8("维修原因"));
    EXPECT_EQ(viewer->LabelDescription->text(), "");
    EXPECT_EQ(viewer->CommandClose->text(), QString::fromUtf8("关闭(&C)"));
}

TEST_F(EMGTest, OpensModallyForTheLink) {
    QString seen;
    EXPECT_TRUE(RunModal<FrmEMG>([] { ShowEMGInfo(nullptr); },
                                 [&](FrmEMG* viewer) {
                                     // The text is kept outside the callback, and the click then
                                     // ends the modal call so that ShowEMGInfo can return.
                                     seen = viewer->ItemText(FrmEMG::ItemRadioType);
                                     viewer->CommandClose->click();
                                 }));
    EXPECT_EQ(seen, "OrviUV-B-USA");
}

}  // namespace
