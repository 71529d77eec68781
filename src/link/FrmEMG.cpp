/*
 * Shows the radio's identity block, EMGInfo, in a dialog whose fields cannot be edited. Item
 * numbers from 1 up tie everything together: the caption table, the label array and the row
 * positions are indexed by them, and ItemWidget maps each to its value widget. The constructor
 * builds the widgets without texts; loading then fills the band list, sets and places the
 * captions, and copies the data in. EMGInfo is only read here.
 */
#include "link/FrmEMG.h"

#include <QPalette>
#include <string>
#include <string_view>

#include "datamodel/BandPlans.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "link/ModImage.h"
#include "platform/DialogControls.h"
#include "platform/SystemCodePage.h"

namespace {

// Layout (twips).
constexpr double kWidth = 6600;
constexpr double kValueLeft = 2100;  // value column of items 1..10
constexpr double kValueWidth = 4200;
constexpr double kTop = 240;
constexpr double kRowStep = 420;
constexpr double kBoxHeight = 300;
constexpr double kMaintainHeight = 900;
constexpr double kFrameLeft = 120;
constexpr double kFrameWidth = 6360;
constexpr double kFrameValueLeft = 1980;  // value column inside the frame (items 11..14)
// Item 10 is the tall text box, so nine normal rows and its own height lie above the frame: 240 +
// 9 * 420 + 900 + 180 = 5100. The button and the window height follow from this value, so a
// changed row step moves them too.
constexpr double kFrameTop = kTop + 9 * kRowStep + kMaintainHeight + 180;
constexpr double kFrameHeight = 4 * kRowStep + 360;
constexpr double kButtonTop = kFrameTop + kFrameHeight + 180;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;
constexpr double kHeight = kButtonTop + kButtonHeight + 240;
constexpr double kLabelGap = 50;

// Both texts are UTF-8 bytes, which CaptionText decodes as such.
struct Captions {
    const char* english;
    const char* chinese;
};

// Index = item number; 0 unused.
constexpr Captions kItemCaptions[FrmEMG::kItems + 1] = {
    {"", ""},
    {"Area Code", "销售区号"},
    {"Manufacture Code", "生产批号"},
    {"User Code", "客户代码"},
    {"Radio Type", "机型"},
    {"Frequency", "频段"},
    {"Serial Number", "序列号"},
    {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},
    {"Version", "固件版本"},
    {"Maintained", "维修原因"},
    {"Dealer Code", "经销商代码"},
    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},
    {"Seller", "经手人"},
};
// The Chinese text is empty on purpose of layout: in that language item 10 has a caption of one
// line.
constexpr Captions kDescription{"Description", ""};
constexpr Captions kWindowCaption{"Embedded Message", "嵌入信息"};
constexpr Captions kFrameCaption{"Dealer Information", "经销商信息"};

// Language index 1 gives English; every other value gives Chinese.
QString CaptionText(const Captions& c) { return QString::fromUtf8(LangIndex == 1 ? c.english : c.chinese); }

// A text of the identity block as shown: trailing blanks dropped, cut at the first NUL, in the
// code page the radio's texts are written in.
QString Cleaned(std::string_view bytes) { return DecodeSystemText(QByteArrayView(CutStrByNull(bytes))); }
template <std::size_t N>
QString Cleaned(const FixedText<N>& t) {
    // The view is limited to the N bytes of the field, so a text that fills its field completely
    // needs no closing NUL.
    return Cleaned(std::string_view(reinterpret_cast<const char*>(t.bytes.data()), N));
}

// The position is relative to the parent, so boxes inside the dealer frame take frame coordinates.
QLineEdit* MakeBox(QWidget* parent, const char* name, double left, double top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    MoveTwips(box, left, top, kValueWidth, kBoxHeight);
    box->setEnabled(false);
    return box;
}

VbComboBox* MakeList(QWidget* parent, const char* name, double top) {
    auto* list = new VbComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    MoveTwips(list, kValueLeft, top, kValueWidth, kBoxHeight);
    list->setEnabled(false);
    return list;
}

// Item 1 lies at 240 and item 10 at 240 + 9 * 420 = 4020.
double RowTop(int item) { return kTop + (item - 1) * kRowStep; }
// Counted from the top of the frame, not of the window: the dealer code lies at 240, the item
// after it at 660.
double FrameRowTop(int item) { return 240 + (item - FrmEMG::ItemDealerCode) * kRowStep; }

// Puts a caption label right-aligned, kLabelGap left of the value widget, on its top line.
void PlaceCaption(QLabel* label, const QWidget* value, int lineOffset = 0) {
    // The label must already have its text, since the width measured here decides where its left
    // edge goes. Label and value must also share a parent, because x and y are taken over
    // unchanged.
    label->adjustSize();
    // At least one box height, so that the vertically centred caption lines up with a single-line
    // box.
    const int height = std::max(label->height(), TwipsToPixels(kBoxHeight));
    label->setGeometry(value->x() - TwipsToPixels(kLabelGap) - label->width(), value->y() + lineOffset,
                       label->width(), height);
}

}  // namespace

// Only the low byte counts, and the index is 8 times its high four bits plus its low four bits.
// 0x05 gives 5, and 0x103 gives 3 because the upper byte is masked off. 0x12 gives 16 / 2 + 2 =
// 10, which is beyond 7 and so becomes 0, the first band.
int EMGBandIndex(int freBand) {
    const int b = freBand & 0xFF;
    const int index = (b - (b & 15)) / 2 + (b & 15);
    return (index >= 0 && index <= 7) ? index : 0;
}

FrmEMG::FrmEMG(QWidget* parent) : VbDialog(parent, kWidth, kHeight) {
    setObjectName(QStringLiteral("FrmEMG"));

    TextAreaCode = MakeBox(this, "TextAreaCode", kValueLeft, RowTop(ItemAreaCode));
    TextManufactureCode = MakeBox(this, "TextManufactureCode", kValueLeft, RowTop(ItemManufactureCode));
    TextUserCode = MakeBox(this, "TextUserCode", kValueLeft, RowTop(ItemUserCode));
    ComboRadioType = MakeList(this, "ComboRadioType", RowTop(ItemRadioType));
    ComboFreBand = MakeList(this, "ComboFreBand", RowTop(ItemFrequency));
    TextSerialNo = MakeBox(this, "TextSerialNo", kValueLeft, RowTop(ItemSerialNo));
    TextProductDate = MakeBox(this, "TextProductDate", kValueLeft, RowTop(ItemProductDate));
    TextMaintainDate = MakeBox(this, "TextMaintainDate", kValueLeft, RowTop(ItemMaintainDate));
    TextVersion = MakeBox(this, "TextVersion", kValueLeft, RowTop(ItemVersion));
    // The version box has the window's background.
    QPalette versionPalette = TextVersion->palette();
    // The box is disabled, so the Disabled group is the one that shows; setting all three keeps
    // the look the same in any state.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        versionPalette.setColor(g, QPalette::Base, versionPalette.color(g, QPalette::Window));
    TextVersion->setPalette(versionPalette);

    TextMaintain = new QPlainTextEdit(this);
    TextMaintain->setObjectName(QStringLiteral("TextMaintain"));
    MoveTwips(TextMaintain, kValueLeft, RowTop(ItemMaintainText), kValueWidth, kMaintainHeight);
    TextMaintain->setReadOnly(true);
    TextMaintain->setEnabled(false);

    // The frame has to exist before the dealer boxes, which are created as its children.
    FrameDealer = new QGroupBox(this);
    FrameDealer->setObjectName(QStringLiteral("FrameDealer"));
    MoveTwips(FrameDealer, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    TextDealerCode = MakeBox(FrameDealer, "TextDealerCode", kFrameValueLeft, FrameRowTop(ItemDealerCode));
    TextStockDate = MakeBox(FrameDealer, "TextStockDate", kFrameValueLeft, FrameRowTop(ItemStockDate));
    TextSellDate = MakeBox(FrameDealer, "TextSellDate", kFrameValueLeft, FrameRowTop(ItemSellDate));
    TextSeller = MakeBox(FrameDealer, "TextSeller", kFrameValueLeft, FrameRowTop(ItemSeller));

    // Runs after all value widgets exist, because ItemWidget returns the member pointers and the
    // parent is read through them. Giving the label the same parent as its value is what lets
    // PlaceCaption use the value's coordinates.
    for (int item = 1; item <= kItems; ++item) {
        QWidget* value = ItemWidget(item);
        auto* label = new QLabel(value->parentWidget());
        label->setObjectName(QStringLiteral("LabelItem%1").arg(item));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabelItem[static_cast<std::size_t>(item)] = label;
    }
    LabelDescription = new QLabel(this);
    LabelDescription->setObjectName(QStringLiteral("LabelDescription"));
    LabelDescription->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CommandClose = MakeCommandButton(this, "CommandClose", (kWidth - kButtonWidth) / 2, kButtonTop,
                                     kButtonWidth, kButtonHeight);
    connect(CommandClose, &QPushButton::clicked, this, &FrmEMG::CommandClose_Click);
}

// The band list must be filled before ShowByData selects an entry in it by index.
void FrmEMG::Form_Load() {
    InitBandList();
    ChangShowByLanguage();
    ShowByData();
}

void FrmEMG::InitBandList() {
    // Emptied first, so that loading again does not double the entries. Their order matters,
    // because EMGBandIndex yields a position in this list.
    ComboFreBand->Clear();
    for (const QString& text : BandPlanTexts()) ComboFreBand->AddItem(text);
}

void FrmEMG::ChangShowByLanguage() {
    setWindowTitle(CaptionText(kWindowCaption));
    FrameDealer->setTitle(CaptionText(kFrameCaption));
    for (int item = 1; item <= kItems; ++item) {
        QLabel* label = LabelItem[static_cast<std::size_t>(item)];
        label->setText(CaptionText(kItemCaptions[item]));
        // Placed only after setText, and again on each call, since the caption's width changes
        // with the language.
        PlaceCaption(label, ItemWidget(item));
        SetBuddyCaption(label, ItemWidget(item));
    }
    LabelDescription->setText(CaptionText(kDescription));
    // One box height lower than item 10's own caption, which makes it the second line beside the
    // tall box.
    PlaceCaption(LabelDescription, TextMaintain, TwipsToPixels(kBoxHeight));
    // Item 10's caption has two lines.
    if (!LabelDescription->text().isEmpty())
        TextMaintain->setAccessibleName(TextMaintain->accessibleName() + u' ' + LabelDescription->text());
    SetCloseCaption(this);
}

void FrmEMG::ShowByData() {
    const EMGData& e = EMGInfo;

    ComboRadioType->Clear();
    // The model name comes from ModelShowName, not from the identity block, and is the list's
    // single entry.
    ComboRadioType->AddItem(ModelShowName);
    ComboRadioType->SetListIndex(0);

    ComboFreBand->SetListIndex(EMGBandIndex(e.FreBand));

    TextAreaCode->setText(Cleaned(e.AreaCode));
    TextManufactureCode->setText(Cleaned(e.ManufactureCode));
    TextUserCode->setText(Cleaned(e.UserCode));
    TextSerialNo->setText(Cleaned(e.SerialNo));
    TextProductDate->setText(Cleaned(e.ProductDate));
    TextMaintainDate->setText(Cleaned(e.MaintainDate));
    // The version is decoded as it stands, without the cut at the first NUL and the trimming that
    // Cleaned gives the other texts.
    TextVersion->setText(DecodeSystemText(QByteArrayView(e.Version)));
    TextMaintain->setPlainText(Cleaned(e.MaintainText));
    TextDealerCode->setText(Cleaned(e.DealerCode));
    TextStockDate->setText(Cleaned(e.StockDate));
    TextSellDate->setText(Cleaned(e.SellDate));
    TextSeller->setText(Cleaned(e.Seller));
}

void FrmEMG::CommandClose_Click() { Unload(); }

// A number that is no item gives a null pointer. The loops over 1..kItems use the result
// unchecked, so a new item needs its case here as well as a caption.
QWidget* FrmEMG::ItemWidget(int item) const {
    switch (item) {
        case ItemAreaCode:
            return TextAreaCode;
        case ItemManufactureCode:
            return TextManufactureCode;
        case ItemUserCode:
            return TextUserCode;
        case ItemRadioType:
            return ComboRadioType;
        case ItemFrequency:
            return ComboFreBand;
        case ItemSerialNo:
            return TextSerialNo;
        case ItemProductDate:
            return TextProductDate;
        case ItemMaintainDate:
            return TextMaintainDate;
        case ItemVersion:
            return TextVersion;
        case ItemMaintainText:
            return TextMaintain;
        case ItemDealerCode:
            return TextDealerCode;
        case ItemStockDate:
            return TextStockDate;
        case ItemSellDate:
            return TextSellDate;
        case ItemSeller:
            return TextSeller;
        default:
            return nullptr;
    }
}

// The range check keeps the array access in bounds and also leaves out slot 0, which never gets a
// label.
QString FrmEMG::ItemCaption(int item) const {
    return (item >= 1 && item <= kItems) ? LabelItem[static_cast<std::size_t>(item)]->text() : QString();
}

QString FrmEMG::ItemText(int item) const {
    // For an unknown item the pointer is null; each cast then gives null too, and the result is an
    // empty string.
    QWidget* w = ItemWidget(item);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* list = dynamic_cast<VbComboBox*>(w)) return list->Text();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return multi->toPlainText();
    return QString();
}

void ShowEMGInfo(QWidget* parent) {
    // The dialog lives on the stack: exec returns once it is closed, and the viewer is destroyed
    // here even though it may have a parent.
    FrmEMG viewer(parent);
    viewer.exec();
}
