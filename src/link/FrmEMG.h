#pragma once

// The identity viewer: shows the radio's identity block EMGInfo, as the last identity read or full
// read filled it, beside the current model's name. It only shows: every box and list is disabled
// and nothing is stored back. Its captions come from built-in English and Chinese texts (LangIndex
// 1 English, any other value Chinese).
//
// Loading fills everything, so the printed report can load it without showing it (LoadForm) and
// read the captions and values off it (ItemCaption, ItemText). After a successful identity read
// the link opens it with ShowEMGInfo.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "platform/VbDialog.h"
#include "platform/VbList.h"

class FrmEMG : public VbDialog {
    Q_OBJECT
public:
    // The items top to bottom.
    enum Item {
        ItemAreaCode = 1,
        ItemManufactureCode,
        ItemUserCode,
        ItemRadioType,
        ItemFrequency,
        ItemSerialNo,
        ItemProductDate,
        ItemMaintainDate,
        ItemVersion,
        ItemMaintainText,
        ItemDealerCode,
        ItemStockDate,
        ItemSellDate,
        ItemSeller,
    };
    static constexpr int kItems = 14;

    explicit FrmEMG(QWidget* parent = nullptr);

    // Load: band-plan list, captions of the current language, ShowByData.
    void Form_Load() override;
    // The eight band-plan texts, in band-code order.
    void InitBandList();
    // Captions of the window, the frame, the items and the close button, each item caption
    // right-aligned 50 twips left of its value.
    void ChangShowByLanguage();
    // Items 1 to 14 from EMGInfo and ModelShowName; may be called again after EMGInfo changed.
    void ShowByData();
    // Unloads the window.
    void CommandClose_Click();

    // The caption of an item 1..14 ("" for other numbers); for item 10 the first of its two lines.
    QString ItemCaption(int item) const;
    // What an item 1..14 shows ("" for other numbers).
    QString ItemText(int item) const;

    // Item captions, index = item number (index 0 unused); LabelDescription is item 10's second
    // caption line.
    std::array<QLabel*, kItems + 1> LabelItem{};
    QLabel* LabelDescription;
    QLineEdit* TextAreaCode;
    QLineEdit* TextManufactureCode;
    QLineEdit* TextUserCode;
    VbComboBox* ComboRadioType;
    VbComboBox* ComboFreBand;
    QLineEdit* TextSerialNo;
    QLineEdit* TextProductDate;
    QLineEdit* TextMaintainDate;
    QLineEdit* TextVersion;
    QPlainTextEdit* TextMaintain;
    QGroupBox* FrameDealer;
    QLineEdit* TextDealerCode;
    QLineEdit* TextStockDate;
    QLineEdit* TextSellDate;
    QLineEdit* TextSeller;
    QPushButton* CommandClose;

private:
    // The value widget of an item.
    QWidget* ItemWidget(int item) const;
};

// The band-plan list index of the identity block's band byte: 8 x (b div 16) + (b mod 16) for the
// byte b, 0 when that lies outside 0..7 (so the bytes 00..07 give the plans 0..7, any other byte
// plan 0).
int EMGBandIndex(int freBand);

// Opens the identity viewer modally over the parent and unloads it when it closes. The link calls
// it after a successful identity read (EMGInfo filled).
void ShowEMGInfo(QWidget* parent);
