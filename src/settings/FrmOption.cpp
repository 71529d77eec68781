/*
 * Shows and edits the radio's function options, which are held in three ways until OK. Fields of
 * the option record change in EditOptionData as lists and boxes are clicked; the lists 25 to 29 go
 * to sideLists_; the remaining switches, the frequencies and the power-on characters stay in their
 * controls. Form_Load fills the lists before ShowOptionData selects in them, with isLoaded_ false
 * so that list clicks store nothing. CommandOK_Click gathers all three into CurData, the only
 * place here that writes it.
 */
#include "settings/FrmOption.h"

#include <algorithm>

#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModShowFreFun.h"
#include "platform/DialogControls.h"
#include "settings/SettingsControls.h"

namespace {

// Layout (twips).
constexpr double kLeftColumn = 2400;
constexpr double kLeftWidth = 1575;
constexpr double kRightColumn = 5880;
constexpr double kRightWidth = 2535;
constexpr double kRowHeight = 315;
// With this step the 15 lists of the left column, from 840, and the 17 controls of the right
// column, from 120, both end with a control at 5880.
constexpr double kStep = 360;
constexpr double kLabelGap = 30;
constexpr double kFrameLeft = 8520;
constexpr double kFrameWidth = 3855;
// The lists of the left column from the top (from 840), and the controls of the right column
// (from 120): lists by number, then the SW and LW boxes.
constexpr std::array<int, 15> kLeftLists{0, 1, 2, 30, 7, 4, 31, 8, 5, 15, 9, 10, 11, 12, 13};
// Lists 18 and 19 are in neither column; the constructor places them one by one.
constexpr std::array<int, 15> kRightLists{14, 21, 29, 16, 17, 20, 22, 23, 24, 3, 6, 25, 26, 27, 28};
// The switches in their frame, from the top; box 3 takes two lines.
constexpr std::array<int, 16> kSwitchOrder{0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 12, 13, 8, 9, 10, 11};
// The side settings' lists.
constexpr int kFirstSideList = 25;
// Unlike the other side lists, this one stores the number it shows, not the item's position.
constexpr int kAMMemoryList = 27;

// Chooses the item at the position, or the first item when there is none there.
void SelectByPosition(VbComboBox* list, int position) {
    SetComboTextByList(*list, GetComboListByIndex(*list, position));
}

}  // namespace

FrmOption::FrmOption(QWidget* parent)
    : VbDialog(parent, 12450, 6990),
      Label2(new QLabel(this)),
      Frame1(new QGroupBox(this)),
      Frame2(new QGroupBox(this)),
      Text2(new VbTextBox(this)),
      Check2(new VbCheckBox(this)),
      Label3(new QLabel(this)),
      CommandOK(MakeCommandButton(this, "CommandOK", 5280, 6480, 1335, 375)),
      CommandCancel(MakeCommandButton(this, "CommandCancel", 6840, 6480, 1335, 375)) {
    setObjectName(QStringLiteral("FrmOption"));
    QWidget* previous = nullptr;
    // Chains the tab order in the order of the calls. It holds previous by reference, so a value
    // assigned to previous in between, as after StackControls, is where the chain goes on.
    const auto next = [&](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };

    for (int j = 0; j < kPowerOnBoxes; ++j) {
        VbTextBox* box = Text1[j] = new VbTextBox(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(j));
        // Two rows of six: box 7 is the second of the lower row, at 2400 + 240 = 2640 from the
        // left and 480 from the top.
        MoveTwips(box, kLeftColumn + 240 * (j % 6), j < 6 ? 120 : 480, 255, kRowHeight);
        box->SetMaxLength(1);
        box->SetKeyRule(kNameText);
        // The boxes together hold the twelve bytes of the text: a character that would not fit
        // beside the others is refused.
        box->SetStoreCheck([this, j](const QString& text) {
            PowerOnBoxTexts boxes;
            // The box being checked does not hold the new text yet, so the new text stands in for
            // its present one in the sum.
            for (int k = 0; k < kPowerOnBoxes; ++k)
                boxes[static_cast<std::size_t>(k)] = k == j ? text : Text1[k]->text();
            return PowerOnBoxesFit(boxes);
        });
        box->setAlignment(Qt::AlignCenter);
        // A character typed into a box moves on to the next one, so the text is typed box by box.
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            // textEdited comes only from the user's typing, not from setText, so loading the boxes
            // moves no focus. Emptying a box keeps the focus in it.
            if (!text.isEmpty()) focusNextChild();
        });
        next(box);
    }
    MakeListArray(this, Combo1.data(), Label1.data(), kOptionListCount, [this](int i) { Combo1_Click(i); });
    std::vector<QWidget*> left;
    for (int i : kLeftLists) left.push_back(Combo1[i]);
    previous = StackControls(left, kLeftColumn, 840, kLeftWidth, kRowHeight, kStep, previous);
    MoveTwips(Combo1[18], 3960, 840, 1215, kRowHeight);
    // List 18 stands beside list 0 and belongs to its mode 1, so it is put between list 0 and list
    // 1 in the tab order.
    setTabOrder(Combo1[0], Combo1[18]);
    std::vector<QWidget*> right;
    for (int i : kRightLists) right.push_back(Combo1[i]);
    for (int i = 0; i < 2; ++i) {
        Text3[i] = new VbTextBox(this);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->SetMaxLength(8);
        // The text is put in order on leaving the box, not while it is being typed, when it may be
        // incomplete.
        connect(Text3[i], &VbTextBox::LostFocus, this, [this, i] { Text3_LostFocus(i); });
        Label4[i] = new QLabel(this);
        Label4[i]->setText(i == 0 ? QStringLiteral("SW Frequency[MHz]")
                                  : QStringLiteral("LW Frequency[MHz]"));
        right.push_back(Text3[i]);
    }
    previous = StackControls(right, kRightColumn, 120, kRightWidth, kRowHeight, kStep, previous);
    // List 19 shares the place of the first list of the right column, so it must stay hidden.
    MoveTwips(Combo1[19], kRightColumn, 120, kRightWidth, kRowHeight);
    Combo1[19]->hide();
    Label1[19]->hide();
    Label1[18]->hide();
    // ChangShowByLanguage gives label 29 no text, so its caption is set once here; the same holds
    // for the four band switches below.
    Label1[29]->setText(QStringLiteral("PF1"));

    Frame1->setObjectName(QStringLiteral("Frame1"));
    MoveTwips(Frame1, kFrameLeft, 120, kFrameWidth, 1575);
    for (int i = 0; i < 10; ++i) {
        Check3[i] = new VbCheckBox(Frame1);
        Check3[i]->setObjectName(QStringLiteral("Check3_%1").arg(i));
        // Boxes 0 to 8 are captioned 1 to 9 and box 9 is captioned 0, so the number in a caption
        // is not the index into BankLink.
        Check3[i]->setText(i < 9 ? QStringLiteral("Bank Link %1").arg(i + 1) : QStringLiteral("Bank Link 0"));
        MoveTwips(Check3[i], i < 5 ? 240 : 2040, 270 + 250 * (i % 5), 1695, 255);
        connect(Check3[i], &VbCheckBox::Click, this, [this, i] { Check3_Click(i); });
        next(Check3[i]);
    }
    Frame2->setObjectName(QStringLiteral("Frame2"));
    MoveTwips(Frame2, kFrameLeft, 1755, kFrameWidth, 4575);
    for (int i = 0; i < 16; ++i) {
        Check1[i] = new VbCheckBox(Frame2);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        connect(Check1[i], &VbCheckBox::Click, this, [this, i] { Check1_Click(i); });
    }
    double top = 270;
    for (int i : kSwitchOrder) {
        // Fifteen boxes of 250 and one of 500 take 4250 from the top at 270, ending at 4520 inside
        // the frame's 4575.
        const double height = i == 3 ? 500 : 250;
        MoveTwips(Check1[i], 240, top, kFrameWidth - 360, height);
        top += height;
        next(Check1[i]);
    }
    Check1[8]->setText(QStringLiteral("AM Enabled"));
    Check1[9]->setText(QStringLiteral("FM Enabled"));
    Check1[10]->setText(QStringLiteral("SW Enabled"));
    Check1[11]->setText(QStringLiteral("LW Enabled"));
    next(CommandOK);
    next(CommandCancel);

    // The power-on password: never shown, bound to nothing.
    Text2->SetMaxLength(6);
    Text2->SetKeyRule(kDigits);
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Check2, Label3}) w->hide();

    connect(CommandOK, &QPushButton::clicked, this, &FrmOption::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmOption::reject);
}

void FrmOption::Form_Load() {
    // A dialog loaded again still has this set from the last time. Filling and selecting would
    // then run Combo1_Click as if the user had chosen.
    isLoaded_ = false;
    const OptionModelView view = GetOptionModelView(ModelCode);
    // Controls hidden for a model are still filled and loaded below, so OK writes their settings
    // back too.
    for (int i = 26; i <= 28; ++i) {
        Label1[i]->setHidden(!view.receiverExtras);
        Combo1[i]->setHidden(!view.receiverExtras);
    }
    for (int i = 8; i <= 11; ++i) Check1[i]->setHidden(!view.receiverExtras);
    for (int i = 0; i < 2; ++i) {
        Label4[i]->setHidden(!view.receiverExtras);
        Text3[i]->setHidden(!view.receiverExtras);
    }
    Label1[25]->setHidden(!view.subVolume);
    Combo1[25]->setHidden(!view.subVolume);
    // The PF1 items depend on the model. Lists 30 and 31 are filled here because the loop in
    // InitShowList ends at 28.
    FillList(*Combo1[29], view.pf1Items);
    FillList(*Combo1[30], GetOptionListItems(30));
    FillList(*Combo1[31], GetOptionListItems(31));

    ChangShowByLanguage();
    InitShowList();
    ShowOptionData();
    isLoaded_ = true;
}

void FrmOption::ChangShowByLanguage() {
    setWindowTitle(GetLangText(1701));
    const auto place = [](QLabel* label, QWidget* control) {
        PlaceCaptionLeftOf(label, control, kLabelGap);
        SetBuddyCaption(label, control);
    };
    // The text numbers run on without a gap although label 18 has none: label 17 takes 1719 and
    // label 19 takes 1720, hence the different base in the next loop.
    for (int i = 0; i <= 17; ++i) Label1[i]->setText(GetLangText(1702 + i));
    for (int i = 19; i <= 28; ++i) Label1[i]->setText(GetLangText(1701 + i));
    Label1[30]->setText(GetLangText(8140));
    Label1[31]->setText(GetLangText(8141));
    for (int i = 0; i < kOptionListCount; ++i) {
        if (i != 18) place(Label1[i], Combo1[i]);
    }
    Label2->setText(GetLangText(1739));
    PlaceCaptionLeftOf(Label2, Text1[0], kLabelGap);
    Check2->setText(GetLangText(1737));
    Label3->setText(GetLangText(1738));
    for (int i = 0; i <= 6; ++i) Check1[i]->setText(GetLangText(1730 + i));
    Check1[7]->setText(GetLangText(8103));
    for (int i = 12; i <= 15; ++i) Check1[i]->setText(GetLangText(8142 + i - 12));
    for (int i = 0; i < 2; ++i) place(Label4[i], Text3[i]);
    SetOKCancelCaption(this);
}

void FrmOption::InitShowList() {
    for (int i = 0; i <= 28; ++i) {
        // What these two channel lists offer depends on the items chosen in lists 30 and 7, or 31
        // and 8, so ReShowCHList fills them once those are selected.
        if (i == 4 || i == 5) continue;
        FillList(*Combo1[i], GetOptionListItems(i));
    }
    // These two lists take their items from functions of their own. The calls come after the loop,
    // which fills the same lists.
    FillList(*Combo1[6], GetRadioMemoryItems());
    FillList(*Combo1[kAMMemoryList], GetAMMemoryItems());
}

void FrmOption::ReShowCHList(int mode) {
    // Reads the lists themselves, not the copy, so the choices in 30 and 7, or 31 and 8, must be
    // made before the call.
    if (mode == 0 || mode == 1)
        FillList(*Combo1[4], GetOptionCHList(Combo1[30]->ListIndex(), Combo1[7]->ListIndex()));
    if (mode == 0 || mode == 2)
        FillList(*Combo1[5], GetOptionCHList(Combo1[31]->ListIndex(), Combo1[8]->ListIndex()));
}

void FrmOption::ShowOptionData() {
    EditOptionData = CurData.SetData.Option;
    OptionData& o = EditOptionData;
    SelectByPosition(Combo1[0], o.DisplayMode);
    SelectByPosition(Combo1[18], o.DisplayModeSub);
    SelectByPosition(Combo1[1], o.DisplayMode1);
    SelectByPosition(Combo1[2], o.DisplayMode2);
    // Taken from the item shown, not from the stored value: a stored mode that the list does not
    // offer shows the first item and so counts as two-sided.
    const bool single = Combo1[0]->ListIndex() == 1;
    Combo1[1]->setEnabled(!single);
    Combo1[2]->setEnabled(!single);
    Combo1[18]->setHidden(!single);
    // These must be selected before ReShowCHList, which builds the channel lists from 30, 7, 31
    // and 8.
    for (int i : {3, 30, 31, 7, 8}) SelectByPosition(Combo1[i], *OptionListField(o, i));
    ReShowCHList(0);
    // The record counts channels from 0, the name functions from 1: a stored 0 looks up the name
    // of channel 1. Combo1_Click takes the 1 off again.
    SetComboTextByList(*Combo1[4], GetCHNameByNum(static_cast<int16_t>(o.MemoryCH1 + 1)));
    SetComboTextByList(*Combo1[5], GetCHNameByNum(static_cast<int16_t>(o.MemoryCH2 + 1)));
    SetComboTextByList(*Combo1[6],
                       o.RadioMemoryCH == 100 ? QStringLiteral("VFO") : QString::number(o.RadioMemoryCH));
    for (int i = 9; i <= 24; ++i) {
        // List 18 was already selected above from DisplayModeSub.
        if (i != 18) SelectByPosition(Combo1[i], *OptionListField(o, i));
    }

    // The stored values are kept apart from what the lists show. A PF1 value that this model does
    // not offer shows the first item, yet OK stores the old value unless the user picks another.
    sideLists_ = {CurData.SubVolume, CurData.AMDisplayMode, CurData.AMMemoryCH, CurData.RadioBand,
                  CurData.PF1Function};
    SelectByPosition(Combo1[25], CurData.SubVolume);
    SelectByPosition(Combo1[26], CurData.AMDisplayMode);
    // Chosen by the channel number as text, since the position of an item need not equal its
    // number.
    SetComboTextByList(*Combo1[kAMMemoryList], QString::number(CurData.AMMemoryCH));
    SelectByPosition(Combo1[28], CurData.RadioBand);
    SelectByPosition(Combo1[29], CurData.PF1Function);

    for (int i : {0, 1, 2, 3, 4, 5, 6, 12, 13, 14}) Check1[i]->SetValue(*OptionCheckField(o, i));
    // Switches 7 to 11 and 15 lie outside the option record and have no working copy: their boxes
    // hold the state until OK reads them.
    Check1[7]->SetValue(CurData.RadioEnabled);
    Check1[8]->SetValue(CurData.AMEnabled);
    Check1[9]->SetValue(CurData.FMEnabled);
    Check1[10]->SetValue(CurData.SWEnabled);
    Check1[11]->SetValue(CurData.LWEnabled);
    Check1[15]->SetValue(CurData.ScanQuick);
    for (int i = 0; i < 10; ++i) Check3[i]->SetValue(o.BankLink[static_cast<std::size_t>(i)]);

    Text3[kSWFreBox]->setText(ReceiverFreBoxText(CurData.SWFre));
    Text3[kLWFreBox]->setText(ReceiverFreBoxText(CurData.LWFre));
    const PowerOnBoxTexts boxes = PowerOnBoxesOf(o.PowerOnText);
    for (int j = 0; j < kPowerOnBoxes; ++j) Text1[j]->setText(boxes[static_cast<std::size_t>(j)]);
}

void FrmOption::Combo1_Click(int index) {
    // Selections made while loading only show stored values. Without this return, the first item
    // shown for a value that is not offered would overwrite that value.
    if (!isLoaded_) return;
    VbComboBox* list = Combo1[index];
    const int position = list->ListIndex();
    // A list without a chosen item gives -1, which must not reach the record as a setting.
    if (position < 0) return;
    OptionData& o = EditOptionData;
    if (index == 0) {
        // Display mode 1 shows one side with its extra choice; 2 and 0 show both sides.
        Combo1[1]->SetListIndex(position == 0 ? 0 : 1);
        Combo1[2]->SetListIndex(position == 0 ? 0 : 1);
        Combo1[1]->setEnabled(position != 1);
        Combo1[2]->setEnabled(position != 1);
        // On leaving mode 1 the extra choice goes back to its first item before the list is
        // hidden, so no unseen choice stays behind.
        if (position != 1) Combo1[18]->SetListIndex(0);
        Combo1[18]->setHidden(position != 1);
        o.DisplayMode = static_cast<int16_t>(position);
    } else if (index == 4 || index == 5) {
        (index == 4 ? o.MemoryCH1 : o.MemoryCH2) = static_cast<int16_t>(GetCHNumByName(list->Text()) - 1);
    } else if (index == 6) {
        o.RadioMemoryCH = RadioMemoryCHByText(list->Text());
    } else if (index >= kFirstSideList && index < kFirstSideList + 5) {
        // List 25 maps to element 0 and list 29 to element 4. Picking the text 12 in list 27
        // stores 12 in element 2; picking the third item of list 28 stores its position 2 in
        // element 3.
        sideLists_[static_cast<std::size_t>(index - kFirstSideList)] =
            static_cast<uint8_t>(index == kAMMemoryList ? GetLongByText(list->Text(), 0) : position);
    } else if (int16_t* field = OptionListField(o, index)) {
        *field = static_cast<int16_t>(position);
        // List 7 or 30 changes what side 1 offers, list 8 or 31 what side 2 offers, so just that
        // side's channel list is rebuilt.
        if (index == 7 || index == 30) SideChanged(1);
        if (index == 8 || index == 31) SideChanged(2);
    }
}

void FrmOption::SideChanged(int side) {
    // The side number doubles as the mode of ReShowCHList, where 1 and 2 each mean one side. The
    // channel is then chosen again by name, because its position in the new list may differ.
    ReShowCHList(side);
    const int16_t channel = side == 1 ? EditOptionData.MemoryCH1 : EditOptionData.MemoryCH2;
    SetComboTextByList(*Combo1[side == 1 ? 4 : 5], GetCHNameByNum(static_cast<int16_t>(channel + 1)));
}

void FrmOption::Check1_Click(int index) {
    // A switch without a field in the option record is passed over here; CommandOK_Click reads its
    // box directly.
    if (int16_t* field = OptionCheckField(EditOptionData, index))
        *field = static_cast<int16_t>(Check1[index]->Value());
}

void FrmOption::Check3_Click(int index) {
    EditOptionData.BankLink[static_cast<std::size_t>(index)] = static_cast<int16_t>(Check3[index]->Value());
}

void FrmOption::Text3_LostFocus(int index) {
    Text3[index]->setText(NormaliseReceiverFre(index, Text3[index]->text()));
}

void FrmOption::CommandOK_Click() {
    // The characters are not followed while they are typed, so they are gathered here, before the
    // copy goes to the master. PowerOnTextOf also gets the text held so far.
    PowerOnBoxTexts boxes;
    for (int j = 0; j < kPowerOnBoxes; ++j) boxes[static_cast<std::size_t>(j)] = Text1[j]->text();
    EditOptionData.PowerOnText = PowerOnTextOf(boxes, EditOptionData.PowerOnText);
    CurData.SetData.Option = EditOptionData;

    CurData.RadioEnabled = static_cast<uint8_t>(Check1[7]->Value());
    CurData.ScanQuick = static_cast<int16_t>(Check1[15]->Value());
    // The order of sideLists_ is that of the lists 25 to 29 and must match both the loading in
    // ShowOptionData and the index in Combo1_Click.
    CurData.SubVolume = sideLists_[0];
    CurData.AMDisplayMode = sideLists_[1];
    CurData.AMMemoryCH = sideLists_[2];
    CurData.RadioBand = sideLists_[3];
    CurData.PF1Function = sideLists_[4];
    CurData.AMEnabled = static_cast<uint8_t>(Check1[8]->Value());
    CurData.FMEnabled = static_cast<uint8_t>(Check1[9]->Value());
    CurData.SWEnabled = static_cast<uint8_t>(Check1[10]->Value());
    CurData.LWEnabled = static_cast<uint8_t>(Check1[11]->Value());
    // OK can be reached while a frequency box still has the focus, for instance by a key, so both
    // texts are put in order once more before they are stored.
    for (int i = 0; i < 2; ++i) Text3_LostFocus(i);
    SetFixedText(CurData.SWFre, Text3[kSWFreBox]->text());
    SetFixedText(CurData.LWFre, Text3[kLWFreBox]->text());
    accept();
}
