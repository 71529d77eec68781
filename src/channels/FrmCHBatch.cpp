/*
 * Collects one set of values and a channel range and hands them to ApplyBatch. Two panels share
 * the same place: one holds the value controls, the other a tick box per item that decides whether
 * the item's controls are shown. The constructor creates and wires the controls; Form_Load then
 * fills the lists, sets the captions and last the opening values, which need the filled lists.
 * Handlers keep the controls consistent with one another. PanelFromControls gathers them into a
 * BatchPanel, and both the enabling rules and Apply work on that copy instead of on the controls.
 */
#include "channels/FrmCHBatch.h"

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "channels/ModBatch.h"
#include "channels/ModBatchFun.h"
#include "datamodel/DataViewHooks.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModShowFreFun.h"
#include "datamodel/ModelNames.h"
#include "platform/DialogControls.h"
#include "platform/VbCheckBox.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

namespace {

// Positions and sizes are in twips; MoveTwips and TwipsToPixels turn them into pixels.
constexpr double kBoxHeight = 285;
constexpr double kListHeight = 315;
constexpr double kLabelGap = 100;
constexpr double kBoxes = 2040;      // the value boxes of the left column
constexpr double kSecondBox = 4560;  // the step boxes beside them
constexpr double kRight = 5640;      // the right column
constexpr double kRightWidth = 2760;
constexpr double kOutside = 10200;  // beyond the client area: never seen

// The rule limits the length and the keys while typing. Bringing the finished text into shape is
// left to the Change and LostFocus handlers.
VbTextBox* Box(QWidget* parent, double left, double top, double width, const BoxRule& rule) {
    auto* b = new VbTextBox(parent);
    MoveTwips(b, left, top, width, kBoxHeight);
    b->SetMaxLength(rule.maxLength);
    b->SetKeyRule(BoxKeyRule(rule.chars));
    return b;
}

VbComboBox* List(QWidget* parent, double left, double top, double width) {
    auto* c = new VbComboBox(parent);
    MoveTwips(c, left, top, width, kListHeight);
    c->setMaxVisibleItems(20);
    return c;
}

// Only the position is set here: the text comes later from the language table, and
// ChangShowByLanguage then fits the label to it.
QLabel* Caption(QWidget* parent, double left, double top) {
    auto* l = new QLabel(parent);
    l->move(TwipsToPixels(left), TwipsToPixels(top));
    return l;
}

VbCheckBox* Check(QWidget* parent, double left, double top, double width) {
    auto* c = new VbCheckBox(parent);
    MoveTwips(c, left, top, width, kBoxHeight);
    return c;
}

// An exclusive group of option buttons in a borderless container of its own, in a row (dx) or a
// column (dy).
template <std::size_t N>
std::array<VbOptionButton*, N> OptionGroup(QWidget* parent, double left, double top, double width, double dx,
                                           double dy) {
    // The container just encloses its buttons, so it does not lie over neighbouring controls. Two
    // buttons of 1140 in a row with dx 1200 give a width of 2340; three in a column with dy 360
    // give a height of 1005.
    auto* group = new QWidget(parent);
    MoveTwips(group, left, top, dx > 0 ? dx * (N - 1) + width : width,
              dy > 0 ? dy * (N - 1) + kBoxHeight : kBoxHeight);
    std::array<VbOptionButton*, N> buttons{};
    for (std::size_t k = 0; k < N; ++k) {
        buttons[k] = new VbOptionButton(group);
        MoveTwips(buttons[k], dx * k, dy * k, width, kBoxHeight);
    }
    return buttons;
}

// The order of the keys is the order of the items. PanelFromControls passes many choices on as
// positions, so reordering keys would change what a choice means to ApplyBatch.
QStringList LangTexts(std::initializer_list<int> keys) {
    QStringList texts;
    for (int k : keys) texts << GetLangText(k);
    return texts;
}

// Clearing first keeps a second Form_Load from doubling the items; SetShowData chooses a position
// again afterwards.
void Fill(VbComboBox* list, const QStringList& items) {
    list->Clear();
    list->AddItems(items);
}

}  // namespace

// CreateTopStrip comes first because it makes the frames the two panels are built in. Wire comes
// last because connect needs existing controls; texts set during creation therefore reach no
// handler.
FrmCHBatch::FrmCHBatch(QWidget* parent) : VbDialog(parent, 9600, 9435) {
    setObjectName("FrmCHBatch");
    setFont(QFont(QStringLiteral("Arial"), 9));
    CreateTopStrip();
    CreateValuePanel();
    CreateItemPanel();
    Wire();
}

void FrmCHBatch::CreateTopStrip() {
    Label1 = Caption(this, 240, 165);
    Option1 = OptionGroup<2>(this, 1200, 120, 1740, 0, 360);
    Text1[0] = Box(this, 3000, 480, 600, kRangeBoxRule);
    // The opening range is set once at construction and not in SetShowData, so another Form_Load
    // on the same object keeps what was typed.
    Text1[0]->setText(QStringLiteral("0"));
    Label2 = Caption(this, 3720, 510);
    Text1[1] = Box(this, 4200, 480, 600, kRangeBoxRule);
    Text1[1]->setText(QStringLiteral("199"));
    Check4 = Check(this, 5040, 120, 4440);
    CommandFun = MakeCommandButton(this, "CommandFun", 7440, 480, 1920, 420);
    CommandApply = MakeCommandButton(this, "CommandApply", 5880, 8820, 1620, 420);
    CommandClose = MakeCommandButton(this, "CommandClose", 7740, 8820, 1620, 420);
    Frame1 = new QGroupBox(this);
    MoveTwips(Frame1, 120, 1080, 9360, 7560);
    // Frame2 takes the same rectangle as Frame1, so one of the two has to be hidden at any time.
    Frame2 = new QGroupBox(this);
    MoveTwips(Frame2, 120, 1080, 9360, 7560);
    Frame2->hide();
}

void FrmCHBatch::CreateValuePanel() {
    QWidget* f = Frame1;
    // Labels, boxes and lists are created by index at a provisional place and moved below. The
    // Label4 captions stay there until ChangShowByLanguage, because their place depends on the
    // width of the translated text.
    for (int k = 0; k < 17; ++k) Label3[k] = Caption(f, 120, 0);
    for (int k = 0; k < 10; ++k) Label4[k] = Caption(f, 120, 0);
    for (int k = 0; k < kBatchBoxCount; ++k) Text2[k] = Box(f, kBoxes, 0, 1095, BatchBoxRule(k));
    for (int k = 0; k < 17; ++k) Combo1[k] = List(f, kRight, 0, kRightWidth);

    // Left column: receive series.
    Label3[0]->move(TwipsToPixels(120), TwipsToPixels(120));
    MoveTwips(Text2[kBoxRxStart], kBoxes, 420, 1095, kBoxHeight);
    MoveTwips(Text2[kBoxRxStep], kSecondBox, 420, 720, kBoxHeight);
    Option2 = OptionGroup<2>(f, kBoxes, 780, 1140, 1200, 0);
    // Transmit frequency: an option per way, each followed by its boxes.
    Label3[1]->move(TwipsToPixels(120), TwipsToPixels(1200));
    Option3 = OptionGroup<3>(f, 240, 1500, 1740, 0, 360);
    MoveTwips(Text2[kBoxOffset], kBoxes, 1860, 1095, kBoxHeight);
    Option4 = OptionGroup<2>(f, 3240, 1860, 1020, 1080, 0);
    MoveTwips(Text2[kBoxTxStart], kBoxes, 2220, 1095, kBoxHeight);
    MoveTwips(Text2[kBoxTxStep], kSecondBox, 2220, 720, kBoxHeight);
    Option5 = OptionGroup<2>(f, kBoxes, 2580, 1140, 1200, 0);
    // Decode tone.
    Label3[2]->move(TwipsToPixels(120), TwipsToPixels(3000));
    MoveTwips(Combo1[0], kBoxes, 3285, 1335, kListHeight);
    Check3[0] = Check(f, 3600, 3300, 1680);
    MoveTwips(Text2[kBoxDecodeInterval], kBoxes, 3660, 495, kBoxHeight);
    Option9 = OptionGroup<2>(f, 2760, 3660, 1140, 1200, 0);
    // Encode tone; "same as decode" beside its heading.
    Label3[3]->move(TwipsToPixels(120), TwipsToPixels(4080));
    Check3[2] = Check(f, kBoxes, 4065, 3240);
    MoveTwips(Combo1[1], kBoxes, 4365, 1335, kListHeight);
    Check3[1] = Check(f, 3600, 4380, 1680);
    MoveTwips(Text2[kBoxEncodeInterval], kBoxes, 4740, 495, kBoxHeight);
    Option10 = OptionGroup<2>(f, 2760, 4740, 1140, 1200, 0);
    // Name: fixed, or a prefix and a numeric ID.
    Label3[4]->move(TwipsToPixels(120), TwipsToPixels(5160));
    Option6 = OptionGroup<2>(f, 240, 5460, 1740, 0, 360);
    MoveTwips(Text2[kBoxName], kBoxes, 5460, 1095, kBoxHeight);
    MoveTwips(Text2[kBoxIdStart], kBoxes, 5820, 1095, kBoxHeight);
    MoveTwips(Text2[kBoxIdStep], kSecondBox, 5820, 720, kBoxHeight);
    Option7 = OptionGroup<2>(f, kBoxes, 6180, 1140, 1200, 0);
    // Switches; the compander stays hidden between them.
    Check1[0] = Check(f, 240, 6660, 2400);
    Check1[3] = Check(f, 2760, 6660, 2400);
    Check1[2] = Check(f, 240, 7020, 2400);
    Check1[4] = Check(f, 2760, 7020, 2400);
    Check1[1] = Check(f, 1560, 6840, 1200);
    Check1[1]->hide();

    Line1 = new QFrame(f);
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    MoveTwips(Line1, 5460, 120, 60, 7320);

    // Right column: each list under its label.
    const std::pair<int, int> rows[] = {{6, 2}, {7, 3}, {8, 4}, {9, 5}};
    // Each pair holds a Label3 index and the Combo1 index of the list under it; the two numberings
    // differ. The four rows of 600 take top from 120 to 2520.
    double top = 120;
    for (const auto& [label, list] : rows) {
        Label3[label]->move(TwipsToPixels(kRight), TwipsToPixels(top));
        MoveTwips(Combo1[list], kRight, top + 240, label == 9 ? 1800 : kRightWidth, kListHeight);
        top += 600;
    }
    // The DTMF, two-tone and five-tone entry lists stand side by side at 5640, 6840 and 8040,
    // right under the signalling list that decides which of them is enabled. Without a label the
    // row needs only 420, so the next one starts at 2940.
    for (int k = 11; k <= 13; ++k) MoveTwips(Combo1[k], kRight + 1200 * (k - 11), top, 1080, kListHeight);
    top += 420;
    const std::pair<int, int> lower[] = {{16, 16}, {10, 6}, {11, 7}, {12, 8}, {14, 10}, {15, 15}};
    for (const auto& [label, list] : lower) {
        Label3[label]->move(TwipsToPixels(kRight), TwipsToPixels(top));
        MoveTwips(Combo1[list], kRight, top + 240, kRightWidth, kListHeight);
        top += 600;
    }
    // Six more rows have brought top to 6540, so the custom tone box ends at 7065, within the
    // frame height of 7560.
    Label5 = Caption(f, kRight, top);
    Text3 = Box(f, kRight, top + 240, 975, kCustomToneBoxRule);
    Text3->setText(QStringLiteral("151.1"));

    // Never seen: the scrambler, the MSK entry list and a second ID row lie beyond the client area.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3[13], Combo1[9], Combo1[14], Label3[5], Label4[8],
                                                      Label4[9], Text2[10], Text2[11]})
        w->setParent(this);
    // Positions count from the parent, so these moves have to follow the change of parent: 10200
    // is then past the dialog's width of 9600. ShowItem may still unhide the scrambler and MSK
    // lists; their place alone keeps them out of sight.
    Label3[13]->move(TwipsToPixels(kOutside), TwipsToPixels(1200));
    MoveTwips(Combo1[9], kOutside, 1440, kRightWidth, kListHeight);
    MoveTwips(Combo1[14], kOutside, 1920, kRightWidth, kListHeight);
    Label3[5]->move(TwipsToPixels(kOutside), TwipsToPixels(2400));
    MoveTwips(Text2[kBoxId2Start], kOutside + 1800, 2640, 1095, kBoxHeight);
    MoveTwips(Text2[kBoxId2Step], kOutside + 1800, 3000, 1095, kBoxHeight);
    Option8 = OptionGroup<2>(this, kOutside, 3360, 1140, 1200, 0);
    // No row of itemControls_ names these controls, so ShowItem does not bring them back.
    for (QWidget* w : std::initializer_list<QWidget*>{Label3[5], Label4[8], Label4[9], Text2[kBoxId2Start],
                                                      Text2[kBoxId2Step], Option8[0], Option8[1]})
        w->hide();

    // The buddy is also the anchor: ChangShowByLanguage places each Label4 caption to the left of
    // its buddy, so each of the ten needs one before the form loads.
    for (const auto& [label, box] :
         std::initializer_list<std::pair<int, QWidget*>>{{0, Text2[kBoxRxStart]},
                                                         {1, Text2[kBoxRxStep]},
                                                         {2, Text2[kBoxTxStep]},
                                                         {3, Combo1[0]},
                                                         {4, Text2[kBoxDecodeInterval]},
                                                         {5, Combo1[1]},
                                                         {6, Text2[kBoxEncodeInterval]},
                                                         {7, Text2[kBoxIdStep]},
                                                         {8, Text2[kBoxId2Start]},
                                                         {9, Text2[kBoxId2Step]}})
        Label4[label]->setBuddy(box);

    // Row i lists the controls shown or hidden with batch item i, so the rows must keep the order
    // of the item numbers used by BatchFun, Check2 and kBatchItemCaption. A control added to the
    // panel but not listed here stays visible whatever the ticks say.
    itemControls_ = {{
        {Label3[0], Label4[0], Label4[1], Text2[0], Text2[1], Option2[0], Option2[1]},
        {Label3[1], Option3[0], Option3[1], Option3[2], Label4[2], Text2[2], Text2[3], Text2[4], Option4[0],
         Option4[1], Option5[0], Option5[1]},
        {Label3[2], Label4[3], Label4[4], Combo1[0], Text2[5], Check3[0], Option9[0], Option9[1]},
        {Label3[3], Label4[5], Label4[6], Combo1[1], Text2[6], Check3[1], Check3[2], Option10[0],
         Option10[1]},
        {Label3[4], Option6[0], Option6[1], Label4[7], Text2[7], Text2[8], Text2[9], Option7[0], Option7[1]},
        {Label3[6], Combo1[2]},
        {Label3[7], Combo1[3]},
        {Label3[8], Combo1[4]},
        {Label3[9], Combo1[5], Combo1[11], Combo1[12], Combo1[13], Combo1[14], Label3[16], Combo1[16]},
        {Label3[10], Combo1[6]},
        {Label3[11], Combo1[7]},
        {Label3[12], Combo1[8]},
        {Label3[13], Combo1[9]},
        {Label3[14], Combo1[10]},
        {Check1[0]},
        {Check1[1]},
        {Check1[2]},
        {Check1[3]},
        {Check1[4]},
        {Label5, Text3},
        {Label3[15], Combo1[15]},
    }};
}

void FrmCHBatch::CreateItemPanel() {
    const int left[] = {0, 1, 2, 3, 4, 14, 16, 17, 18};
    const int right[] = {5, 6, 7, 8, 9, 10, 13, 12, 19, 11, 20};
    // The boxes are indexed by item number, and these two arrays only give their order on screen.
    // Together they name 20 items; the compander is left out, keeps the provisional place and is
    // hidden.
    for (int i = 0; i < kBatchItemCount; ++i) Check2[i] = Check(Frame2, 600, 6600, 3900);
    for (std::size_t r = 0; r < std::size(left); ++r)
        MoveTwips(Check2[left[r]], 600, 360 + 480 * r, 3900, kBoxHeight);
    for (std::size_t r = 0; r < std::size(right); ++r)
        MoveTwips(Check2[right[r]], 4920, 360 + 480 * r, 3900, kBoxHeight);
    Check2[kItemCompander]->hide();
    CommandSelAll = MakeCommandButton(Frame2, "CommandSelAll", 600, 6000, 1800, 420);
    CommandSelNone = MakeCommandButton(Frame2, "CommandSelNone", 2640, 6000, 1800, 420);
}

// Only the controls wired to ApplyEnabling, and the signalling list through Combo1_Click, refresh
// the enabling. A control that is to influence GetBatchEnabling needs its connection here as well.
void FrmCHBatch::Wire() {
    for (int k = 0; k < 2; ++k) connect(Text1[k], &VbTextBox::Change, this, [this, k] { Text1_Change(k); });
    for (int k = 0; k < kBatchBoxCount; ++k) {
        connect(Text2[k], &VbTextBox::Change, this, [this, k] { Text2_Change(k); });
        connect(Text2[k], &VbTextBox::LostFocus, this, [this, k] { Text2_LostFocus(k); });
    }
    connect(Text3, &VbTextBox::LostFocus, this, &FrmCHBatch::Text3_LostFocus);
    for (int k = 0; k < 17; ++k) connect(Combo1[k], &VbComboBox::Click, this, [this, k] { Combo1_Click(k); });
    for (int k = 0; k < 5; ++k) connect(Check1[k], &VbCheckBox::Click, this, [this, k] { Check1_Click(k); });
    for (int k = 0; k < kBatchItemCount; ++k)
        connect(Check2[k], &VbCheckBox::Click, this, [this, k] { Check2_Click(k); });
    for (VbCheckBox* c : Check3) connect(c, &VbCheckBox::Click, this, &FrmCHBatch::ApplyEnabling);
    for (auto* group : {&Option1, &Option6})
        for (VbOptionButton* o : *group) connect(o, &VbOptionButton::Click, this, &FrmCHBatch::ApplyEnabling);
    // Option3 has three buttons and is thus a different array type, which cannot stand in the
    // pointer list above.
    for (VbOptionButton* o : Option3) connect(o, &VbOptionButton::Click, this, &FrmCHBatch::ApplyEnabling);
    connect(CommandFun, &QPushButton::clicked, this, &FrmCHBatch::CommandFun_Click);
    connect(CommandSelAll, &QPushButton::clicked, this, &FrmCHBatch::CommandSelAll_Click);
    connect(CommandSelNone, &QPushButton::clicked, this, &FrmCHBatch::CommandSelNone_Click);
    connect(CommandApply, &QPushButton::clicked, this, &FrmCHBatch::CommandApply_Click);
    connect(CommandClose, &QPushButton::clicked, this, &FrmCHBatch::reject);
}

// The flag is reset first because ChangShowByLanguage reads it to choose the visible frame. The
// lists are filled before SetShowData, which skips empty ones when it chooses the first item.
void FrmCHBatch::Form_Load() {
    ItemPanelShown = false;
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
}

void FrmCHBatch::InitShowList() {
    Fill(Combo1[0], BatchToneList());
    Fill(Combo1[1], BatchToneList());
    Fill(Combo1[2], {"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"});
    Fill(Combo1[3], {"25KHz", "20KHz", "12.5KHz"});
    Fill(Combo1[4], LangTexts({4072, 4074}));
    // The first four signalling items are fixed; MSK is appended only for models that have it.
    // PanelFromControls passes this choice on as text, not as a position.
    QStringList signalling{GetLangText(4070), "DTMF", "2Tone", "5Tone"};
    if (ModelHasAMAndMSK(ModelCode)) signalling << "MSK";
    Fill(Combo1[5], signalling);
    Fill(Combo1[6], LangTexts({4075, 4076, 4077, 4078, 4079}));
    Fill(Combo1[7], LangTexts({4071, 4080, 4081, 4082}));
    Fill(Combo1[8], LangTexts({4071, 4080, 4081, 4082}));
    Fill(Combo1[9], LangTexts({4071, 4083}));
    Fill(Combo1[10], LangTexts({4071, 4084, 4085}));
    // The entry lists come from the signalling tables as they are at load time; entries changed
    // later appear after the next Form_Load.
    Fill(Combo1[11], GetSignalEntryTexts(SignalList::DTMFCode));
    Fill(Combo1[12], GetSignalEntryTexts(SignalList::Tone2Code));
    Fill(Combo1[13], GetSignalEntryTexts(SignalList::Tone5Code));
    Fill(Combo1[14], GetSignalEntryTexts(SignalList::MSKEntry));
    Fill(Combo1[15], {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Fill(Combo1[16], GetSignalEntryTexts(SignalList::Tone2Decode));
}

void FrmCHBatch::ChangShowByLanguage() {
    setWindowTitle(GetLangText(4000));
    // The key is looked up once per widget; labels and buttons have no common setText, hence the
    // two casts. A widget of another kind is left untouched.
    const auto set = [](QWidget* w, int key) {
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(GetLangText(key));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(GetLangText(key));
    };
    set(Label1, 4001);
    set(Option1[0], 4002);
    set(Option1[1], 4003);
    set(Label2, 4004);
    set(CommandApply, 4007);
    set(CommandClose, 4008);
    set(CommandSelAll, 4045);
    set(CommandSelNone, 4046);
    set(Check4, 4099);
    // The keys run in step with the index, 4010 for Label3[0] up to 4024 for Label3[14]; the last
    // two labels lie outside that run and are set singly.
    for (int k = 0; k <= 14; ++k) set(Label3[k], 4010 + k);
    set(Label3[15], 1119);
    set(Label3[16], 4039);
    for (int k = 0; k < 5; ++k) set(Check1[k], 4025 + k);
    for (int i = 0; i < kBatchItemCount; ++i) set(Check2[i], kBatchItemCaption[i]);
    for (auto* group : {&Option2, &Option5, &Option7, &Option8, &Option9, &Option10}) {
        set((*group)[0], 4040);
        set((*group)[1], 4041);
    }
    set(Option4[0], 4042);
    set(Option4[1], 4043);
    set(Check3[0], 4044);
    set(Check3[1], 4044);
    set(Check3[2], 4052);
    set(Label4[0], 4050);
    set(Label4[1], 4051);
    set(Label4[2], 4054);
    set(Label4[3], 4055);
    set(Label4[5], 4055);
    for (int k : {4, 6, 9}) set(Label4[k], 4056);
    set(Label4[7], 4059);
    set(Label4[8], 4060);
    set(Option3[0], 4052);
    set(Option3[1], 4053);
    set(Option3[2], 4050);
    set(Option6[0], 4057);
    set(Option6[1], 4058);
    set(Label5, 4030);
    // The controls are placed by hand without a layout, so a label does not follow the length of
    // its new text by itself and would cut off a longer translation.
    for (QLabel* l : Label3) l->adjustSize();
    Label1->adjustSize();
    Label2->adjustSize();
    Label5->adjustSize();
    SetBuddyCaption(Label5, Text3);
    // This has to come after all the texts are set, as a caption that ends at its box starts
    // further left the longer it is.
    for (int k = 0; k < 10; ++k) {
        PlaceCaptionLeftOf(Label4[k], Label4[k]->buddy(), kLabelGap);
        SetBuddyCaption(Label4[k], Label4[k]->buddy());
    }
    const std::pair<int, int> listLabels[] = {{6, 2},  {7, 3},  {8, 4},  {9, 5},   {16, 16}, {10, 6},
                                              {11, 7}, {12, 8}, {13, 9}, {14, 10}, {15, 15}};
    for (const auto& [label, list] : listLabels) SetBuddyCaption(Label3[label], Combo1[list]);

    // The button names the panel it leads to or back from, so its key follows the same flag as the
    // two frames; CommandFun_Click keeps the three in step in the same way.
    CommandFun->setText(GetLangText(ItemPanelShown ? 4006 : 4005));
    Frame1->setHidden(ItemPanelShown);
    Frame2->setHidden(!ItemPanelShown);
}

void FrmCHBatch::SetShowData() {
    {
        // A SetValue that raises Click runs Check2_Click, which writes the same value back through
        // SetBatchFun. The guard lives for the whole loop and ends with this block, before the
        // rest of the load.
        const BatchFunWrites once;
        for (int i = 0; i < kBatchItemCount; ++i) Check2[i]->SetValue(ByteToCheck(BatchFun[i]));
    }
    // A box that already held its value may raise no Click, so all items are gone through once
    // more here.
    ShowBatchFun();
    // The name box is the one value box that gets no opening text; it keeps what it holds.
    const BatchPanel opening = OpeningBatchPanel();
    for (int k = 0; k < kBatchBoxCount; ++k)
        if (k != kBoxName) Text2[k]->setText(opening.boxes[k]);
    // The encode tone starts out tied to the decode tone. The enabling that follows from this and
    // the choices below is left to the Click handlers; this method does not call ApplyEnabling
    // itself.
    Check3[2]->SetValue(1);
    for (auto* group : {&Option1, &Option2}) (*group)[0]->SetValue(true);
    Option3[0]->SetValue(true);
    for (auto* group : {&Option4, &Option5, &Option6, &Option7, &Option8, &Option9, &Option10})
        (*group)[0]->SetValue(true);
    for (VbComboBox* list : Combo1)
        if (list->ListCount() > 0) list->SetListIndex(0);
    // The list runs from "0" to "9", so position 3 is level 3. It must follow the loop, which has
    // just put this list on its first item too.
    Combo1[15]->SetListIndex(3);
}

// Shows or hides the value controls of one item by its BatchFun flag. It changes neither their
// contents nor whether they are enabled, so values return unchanged when the item is ticked again.
void FrmCHBatch::ShowItem(int i) {
    if (i == kItemCompander) return;  // never offered: its box and value box stay hidden
    const bool on = BatchFun[i] != 0;
    for (QWidget* w : itemControls_[i]) w->setHidden(!on);
    // The loop has just treated the MSK list like the rest of its row, so it is hidden again here
    // for models without MSK.
    if (i == kItemSignal) Combo1[14]->setHidden(!on || !ModelHasAMAndMSK(ModelCode));
}

void FrmCHBatch::ShowBatchFun() {
    for (int i = 0; i < kBatchItemCount; ++i) ShowItem(i);
}

// Takes a plain copy of the value controls, including those hidden or disabled; which of them
// count is for the receiver to decide. It changes no control and may be called at any moment, even
// from within a Click handler.
BatchPanel FrmCHBatch::PanelFromControls() const {
    BatchPanel p;
    p.allChannels = Option1[0]->Value();
    p.rangeFrom = Text1[0]->text();
    p.rangeTo = Text1[1]->text();
    p.clearOutside = Check4->Value() == 1;
    for (int k = 0; k < kBatchBoxCount; ++k) p.boxes[k] = Text2[k]->text();
    p.customTone = Text3->text();
    p.rxDown = Option2[1]->Value();
    // The default way is what remains when neither of the other two options is set, so an empty
    // group also gives kTxDefault.
    p.txMode = Option3[1]->Value() ? kTxOffset : Option3[2]->Value() ? kTxOwnSeries : kTxDefault;
    // The value is not the option's position: the first option gives 2, the second 1, and 0 means
    // that neither is chosen.
    p.offsetSign = static_cast<int16_t>(Option4[0]->Value() ? 2 : Option4[1]->Value() ? 1 : 0);
    p.txDown = Option5[1]->Value();
    // A tone list without a choice reports -1, which becomes 0, the first item. The lists read by
    // position further down pass their -1 on unchanged.
    p.decodeTone = std::max(Combo1[0]->ListIndex(), 0);
    p.encodeTone = std::max(Combo1[1]->ListIndex(), 0);
    p.decodeDown = Option9[1]->Value();
    p.encodeDown = Option10[1]->Value();
    p.decodeRandom = Check3[0]->Value() == 1;
    p.encodeRandom = Check3[1]->Value() == 1;
    p.encodeSameAsDecode = Check3[2]->Value() == 1;
    p.nameNumeric = Option6[1]->Value();
    p.nameDown = Option7[1]->Value();
    p.step = Combo1[2]->ListIndex();
    p.spacing = Combo1[3]->ListIndex();
    p.power = Combo1[4]->ListIndex();
    p.sqlMode = Combo1[6]->ListIndex();
    p.dtmfPttID = Combo1[7]->ListIndex();
    p.tone5PttID = Combo1[8]->ListIndex();
    p.scramble = Combo1[9]->ListIndex();
    p.busyLock = Combo1[10]->ListIndex();
    p.sqlLevel = Combo1[15]->ListIndex();
    // Signalling and its entries travel as text because their lists depend on the model and on the
    // signalling tables, so a position alone would not say which entry is meant.
    p.signalType = Combo1[5]->Text();
    p.dtmfEntry = Combo1[11]->Text();
    p.tone2Entry = Combo1[12]->Text();
    p.tone5Entry = Combo1[13]->Text();
    p.mskEntry = Combo1[14]->Text();
    p.tone2Decode = Combo1[16]->Text();
    p.txForbid = static_cast<int16_t>(Check1[0]->Value());
    p.compander = static_cast<int16_t>(Check1[1]->Value());
    p.scanSkip = static_cast<int16_t>(Check1[2]->Value());
    p.reverse = static_cast<int16_t>(Check1[3]->Value());
    p.talkAround = static_cast<int16_t>(Check1[4]->Value());
    return p;
}

// Works out the enabling from the whole panel each time, so the result does not depend on which
// control changed or in what order.
void FrmCHBatch::ApplyEnabling() {
    const BatchEnabling e = GetBatchEnabling(PanelFromControls());
    const auto enable = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* w : controls) w->setEnabled(on);
    };
    enable({Text1[0], Text1[1]}, e.rangeBoxes);
    enable({Text2[kBoxOffset], Option4[0], Option4[1]}, e.offset);
    enable({Text2[kBoxTxStart], Text2[kBoxTxStep], Option5[0], Option5[1]}, e.txSeries);
    enable({Text2[kBoxIdStart], Text2[kBoxIdStep], Option7[0], Option7[1]}, e.nameId);
    enable({Combo1[0], Text2[kBoxDecodeInterval], Option9[0], Option9[1]}, e.decodeSeries);
    enable({Check3[1]}, e.encodeRandom);
    enable({Combo1[1], Text2[kBoxEncodeInterval], Option10[0], Option10[1]}, e.encodeSeries);
    const std::pair<SignalList, int> entryLists[] = {{SignalList::DTMFCode, 11},
                                                     {SignalList::Tone2Code, 12},
                                                     {SignalList::Tone5Code, 13},
                                                     {SignalList::MSKEntry, 14}};
    // The rules name a single entry list, so at most one of the four is enabled: with the two-tone
    // list named, Combo1[12] is on and 11, 13 and 14 are off.
    for (const auto& [list, index] : entryLists) Combo1[index]->setEnabled(e.entryList == list);
}

// Writing the box raises Change again; the comparison ends that second round once the text is
// already in its normal form.
void FrmCHBatch::Text1_Change(int index) {
    const QString normal = RangeBoxText(Text1[index]->text());
    if (normal != Text1[index]->text()) Text1[index]->setText(normal);
}

// Only the two step boxes are corrected during typing; the other boxes wait for LostFocus, so a
// half-typed number is not disturbed.
void FrmCHBatch::Text2_Change(int index) {
    if (index != kBoxRxStep && index != kBoxTxStep) return;
    const QString held = StepBoxWhileTyping(Text2[index]->text());
    if (held != Text2[index]->text()) Text2[index]->setText(held);
}

// NormaliseBatchBox receives all the boxes, not just the one that lost the focus, but only the
// text at index is written back to the screen.
void FrmCHBatch::Text2_LostFocus(int index) {
    BatchBoxes boxes;
    for (int k = 0; k < kBatchBoxCount; ++k) boxes[k] = Text2[k]->text();
    NormaliseBatchBox(boxes, index);
    if (boxes[index] != Text2[index]->text()) Text2[index]->setText(boxes[index]);
}

void FrmCHBatch::Text3_LostFocus() { Text3->setText(GetCTCSSShowText(Text3->text())); }

// DTMF and five-tone PTT-ID exclude each other, and the list used last wins. With five-tone at
// position 2, choosing position 1 for DTMF puts five-tone back to 0. The Click this raises finds
// one list at 0 and changes nothing, so the two cases do not chase each other.
void FrmCHBatch::Combo1_Click(int index) {
    switch (index) {
        case 5:
            ApplyEnabling();
            break;
        case 7:
            if (Combo1[7]->ListIndex() > 0 && Combo1[8]->ListIndex() > 0) Combo1[8]->SetListIndex(0);
            break;
        case 8:
            if (Combo1[7]->ListIndex() > 0 && Combo1[8]->ListIndex() > 0) Combo1[7]->SetListIndex(0);
            break;
        default:
            break;
    }
}

// Reverse and talkaround exclude each other: ticking one clears the other. The cleared box comes
// back here with value 0 and returns at once, which ends the exchange. Clearing a box by hand does
// not tick its partner.
void FrmCHBatch::Check1_Click(int index) {
    if (Check1[index]->Value() == 0) return;
    if (index == 3 && Check1[4]->Value() == 1) Check1[4]->SetValue(0);
    if (index == 4 && Check1[3]->Value() == 1) Check1[3]->SetValue(0);
}

// The flag is stored before ShowItem runs, because ShowItem reads BatchFun and not the tick box.
void FrmCHBatch::Check2_Click(int index) {
    SetBatchFun(index, static_cast<int16_t>(Check2[index]->Value()));
    ShowItem(index);
}

// Only the visible frame changes; entered values and ticks stay as they are.
void FrmCHBatch::CommandFun_Click() {
    ItemPanelShown = !ItemPanelShown;
    CommandFun->setText(GetLangText(ItemPanelShown ? 4006 : 4005));
    Frame1->setHidden(ItemPanelShown);
    Frame2->setHidden(!ItemPanelShown);
}

// The work is done by Check2_Click, raised for the boxes that change, while the guard spans the
// loop. isHidden tells only whether a box itself was hidden, so it singles out the compander,
// whose flag is left alone.
void FrmCHBatch::CommandSelAll_Click() {
    const BatchFunWrites once;
    for (VbCheckBox* box : Check2)
        if (!box->isHidden()) box->SetValue(1);
}

void FrmCHBatch::CommandSelNone_Click() {
    const BatchFunWrites once;
    for (VbCheckBox* box : Check2)
        if (!box->isHidden()) box->SetValue(0);
}

// Applies the values and leaves the dialog open, so the user can change some of them and apply
// again.
void FrmCHBatch::CommandApply_Click() {
    BatchPanel panel = PanelFromControls();
    ApplyBatch(panel);
    // ApplyBatch gets a panel it can alter, so texts that differ afterwards are put back into the
    // boxes and the screen shows the values as the batch left them. Comparing first avoids
    // needless Change events.
    for (int k = 0; k < kBatchBoxCount; ++k)
        if (Text2[k]->text() != panel.boxes[k]) Text2[k]->setText(panel.boxes[k]);
    if (Text3->text() != panel.customTone) Text3->setText(panel.customTone);
    // The hook may be unset, when no channel list is there to redraw.
    if (ReShowChannelList) ReShowChannelList();
}
