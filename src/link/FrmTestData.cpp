/*
 * Edits the test-data block as hexadecimal text, with EditTestData standing between the boxes and
 * everything outside the window. ShowByData turns the copy into text and GetDataByShow parses the
 * text back, so a handler that needs what the user typed calls GetDataByShow first. Only OK writes
 * TestData; loading and saving files touch just the copy. Captions, labels and boxes are all
 * indexed by byte number, hidden bytes included.
 */
#include "link/FrmTestData.h"

#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModTestData.h"
#include "platform/DialogControls.h"
#include "platform/FileDialogs.h"

namespace {

// Layout (twips).
constexpr double kFrameLeft = 120;
constexpr double kFrameTop = 120;
constexpr double kFrameWidth = 6600;
constexpr int kRowsPerColumn = 7;
constexpr double kRowTop = 300;
constexpr double kRowStep = 420;
// 300 + 7 x 420 = 3240 twips. The button row and the window height derive from it, so a change to
// the row count or step moves them too.
constexpr double kFrameHeight = kRowTop + kRowsPerColumn * kRowStep;
constexpr double kBoxLefts[2] = {2700, 5700};
constexpr double kBoxWidth = 600;
constexpr double kBoxHeight = 300;
constexpr double kLabelGap = 50;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;
constexpr double kSideLeft = kFrameLeft + kFrameWidth + 240;
constexpr double kBottomTop = kFrameTop + kFrameHeight + 240;
constexpr double kWidth = kSideLeft + kButtonWidth + 240;
constexpr double kHeight = kBottomTop + kButtonHeight + 240;

struct Captions {
    const char* english;
    const char* chinese;
};

// The index is the byte number, so the order must follow the test-data block. Hidden bytes need an
// entry as well, because ChangShowByLanguage sets every label.
constexpr Captions kLabels[kTestDataSize] = {
    {"Freq", "Freq"},
    {"Power", "功率"},
    {"Frequency Adjust", "频率调整"},
    {"UHF Higher Power", "UHF高功率"},
    {"UHF Low Power", "UHF低功率"},
    {"Microphone", "麦克风"},
    {"Offset frequency of 25K", "25K频偏"},
    {"Offset frequency of 12.5K", "12.5K频偏"},
    {"DCS", "DCS"},
    {"CTCSS", "25K CTCSS"},
    {"DTMF", "DTMF"},
    {"UHF SQL", "UHF 静噪"},
    {"VHF Higher Power", "VHF高功率"},
    {"VHF Low Power", "VHF低功率"},
    {"VHF SQL", "VHF 静噪"},
    {"MODE", "MODE"},
};

// The layout subtracts 2 from a shown byte's number to get its place, which works only while the
// shown bytes are the unbroken run 2..14.
bool IsShownByte(std::size_t i) { return i != 0 && i != 1 && i != 15; }

bool IsChinese() { return LangIndex == 2; }

QString Pick(const Captions& c, bool chinese) { return QString::fromUtf8(chinese ? c.chinese : c.english); }

}  // namespace

std::optional<uint8_t> TestDataByteOfText(const QString& text) {
    if (text.isEmpty() || text.size() > 2) return std::nullopt;
    for (QChar c : text) {
        char32_t k = c.unicode();
        // Checked before the conversion because toUInt() skips blanks and would read " 5" as 5.
        if (!KeyRuleTakes(kHex, k)) return std::nullopt;
    }
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFF) return std::nullopt;
    return static_cast<uint8_t>(value);
}

FrmTestData::FrmTestData(QWidget* parent) : VbDialog(parent, kWidth, kHeight) {
    setObjectName(QStringLiteral("FrmTestData"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);

    // Bytes 2..14 in two columns; the hidden boxes share the first place.
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < kTestDataSize; ++i) {
        // Seven places fill a column. Byte 8 has place 6, the last row on the left; byte 9 has
        // place 7, so column 1, row 0, at 5700 and 300 twips; byte 14 has place 12 and ends the
        // right column at row 5, 2400 twips down.
        const int place = IsShownByte(i) ? static_cast<int>(i) - 2 : 0;
        const double left = kBoxLefts[place / kRowsPerColumn];
        const double top = kRowTop + (place % kRowsPerColumn) * kRowStep;

        auto* box = new VbTextBox(Frame1);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        MoveTwips(box, left, top, kBoxWidth, kBoxHeight);
        box->SetMaxLength(2);
        box->SetKeyRule(kHex);
        Text1[i] = box;

        auto* label = new QLabel(Frame1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i] = label;

        if (!IsShownByte(i)) {
            // Hidden boxes are still created and stored in Text1, since the loops that show and
            // read the data go over all bytes without a null test.
            box->setHidden(true);
            label->setHidden(true);
        } else {
            if (previous) setTabOrder(previous, box);
            previous = box;
        }
    }

    CommandLoad =
        MakeCommandButton(this, "CommandLoad", kSideLeft, kFrameTop + 240, kButtonWidth, kButtonHeight);
    CommandSave = MakeCommandButton(this, "CommandSave", kSideLeft, kFrameTop + 240 + kButtonHeight + 180,
                                    kButtonWidth, kButtonHeight);
    CommandOK =
        MakeCommandButton(this, "CommandOK", kFrameLeft + 1200, kBottomTop, kButtonWidth, kButtonHeight);
    CommandCancel = MakeCommandButton(this, "CommandCancel", kFrameLeft + kFrameWidth - 1200 - kButtonWidth,
                                      kBottomTop, kButtonWidth, kButtonHeight);
    // After the loop previous is the box of byte 14, the last one shown, so the tab order runs on
    // from there to the buttons.
    setTabOrder(previous, CommandLoad);
    setTabOrder(CommandLoad, CommandSave);
    setTabOrder(CommandSave, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    connect(CommandOK, &QPushButton::clicked, this, &FrmTestData::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmTestData::CommandCancel_Click);
    connect(CommandLoad, &QPushButton::clicked, this, &FrmTestData::CommandLoad_Click);
    connect(CommandSave, &QPushButton::clicked, this, &FrmTestData::CommandSave_Click);
}

void FrmTestData::Form_Load() {
    ChangShowByLanguage();
    // Taken afresh on each load, which drops edits left in the copy by an earlier cancelled
    // session.
    EditTestData = TestData;
    ShowByData();
}

void FrmTestData::ChangShowByLanguage() {
    setWindowTitle(IsChinese() ? QString::fromUtf8("测试数据") : QStringLiteral("Test Data"));
    // The labels are Chinese for any LangIndex but 1, whereas the window title and the buttons are
    // Chinese only for 2.
    const bool chineseLabels = LangIndex != 1;
    for (std::size_t i = 0; i < kTestDataSize; ++i) {
        QLabel* label = Label1[i];
        label->setText(Pick(kLabels[i], chineseLabels));
        label->adjustSize();
        VbTextBox* box = Text1[i];
        label->setGeometry(box->x() - TwipsToPixels(kLabelGap) - label->width(), box->y(), label->width(),
                           box->height());
        SetBuddyCaption(label, box);
    }
    CommandLoad->setText(IsChinese() ? QString::fromUtf8("加载(&L)") : QStringLiteral("&Load"));
    CommandSave->setText(IsChinese() ? QString::fromUtf8("保存(&S)") : QStringLiteral("&Save"));
    SetOKCancelCaption(this);
}

QString FrmTestData::FileFilter() {
    return (IsChinese() ? QString::fromUtf8("测试数据文件") : QStringLiteral("Test Data File")) +
           QStringLiteral(" (*.ted)|*.ted");
}

void FrmTestData::ShowByData() {
    for (std::size_t i = 0; i < kTestDataSize; ++i) Text1[i]->setText(GetHexText(EditTestData[i]));
}

// Valid boxes are stored even when the result is false: with "3C" in one box and another empty,
// the first byte becomes 60 and the second keeps its old value.
bool FrmTestData::GetDataByShow() {
    bool all = true;
    for (std::size_t i = 0; i < kTestDataSize; ++i) {
        if (const std::optional<uint8_t> b = TestDataByteOfText(Text1[i]->text()))
            EditTestData[i] = *b;
        else
            all = false;  // the byte stays as it was
    }
    return all;
}

void FrmTestData::CommandOK_Click() {
    // The result is not needed here: a box without a byte leaves the copy's byte in place, so the
    // block is complete either way.
    GetDataByShow();
    TestData = EditTestData;
    accept();
}

void FrmTestData::CommandCancel_Click() { reject(); }

void FrmTestData::CommandLoad_Click() {
    const QString file = ShowOpenFileDialog(this, FileFilter());
    if (file.isEmpty()) return;
    // The boxes are not read before loading, so redrawing them replaces whatever was typed. After
    // Failed or TooShort they are not redrawn and the typed text stays.
    switch (LoadTestDataFile(file, EditTestData)) {
        case TestDataLoad::Loaded:
        case TestDataLoad::Missing:
            ShowByData();
            break;
        case TestDataLoad::Failed:
        case TestDataLoad::TooShort:
            break;  // nothing changes
    }
}

void FrmTestData::CommandSave_Click() {
    // Tested before the file dialog, so the user is not asked for a name when nothing can be
    // written. The file gets the copy, not TestData, so a Cancel afterwards leaves the saved file
    // in place.
    if (!GetDataByShow()) return;  // a box without a byte: nothing is written
    const QString file = ShowSaveFileDialog(this, FileFilter(), TestDataFileName);
    if (file.isEmpty()) return;
    SaveTestDataFile(file, EditTestData);
}
