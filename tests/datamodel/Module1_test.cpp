/*
 * Builds one main window with labels, buttons, tabs, menus and a tool bar, then checks what
 * LoadFormLangText makes of their captions, tips and fonts. A control names its text by a number,
 * held in its Tag, tab data, caption or tool tip, and that number is a key in the language file.
 * The fixture writes an English and a Chinese file with the same keys and builds the window anew
 * for each test. Some tests change the file or LangFilePath first, and one localises twice,
 * because the first pass overwrites places that held a number.
 */
#include "datamodel/Module1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/TestSupport.h"
#include "datamodel/ModGlobeV.h"
#include "platform/Profile.h"
#include "platform/Tag.h"

namespace {

// Two language files with the same keys; the Chinese one in code page 936.
QByteArray LangFile(bool chinese) {
    // Keys 20 and 21 are the font family and point size; the others are texts that the controls
    // ask for by number.
    const char* en =
        "[OTHER]\n20=DejaVu Sans\n21=13\n1=Main window\n12=Twelve\n101=OK\n300=Label text\n0=Zero\n"
        "1000=File\n1001=Open\n1002=Save\n1003=Open a file\n1004=Channels\n1005=Channel list\n"
        "1006=Group\n1007=Tip text\n";
    const char* zh =
        "[OTHER]\n20=Noto Sans CJK SC\n21=11\n1=主窗口\n12=十二\n101=确定\n300=标签\n0=零\n"
        "1000=文件\n1001=打开\n1002=保存\n1003=打开文件\n1004=信道\n1005=信道列表\n"
        "1006=分组\n1007=提示\n";
    return chinese ? EncodeCodePage(QString::fromUtf8(zh), ProfileCodec::Cp936) : QByteArray(en);
}

class Localise : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write("language/english.ini", LangFile(false));
        folder_.Write("language/chinese.ini", LangFile(true));
        Build();
    }

    QPushButton* Button(const char* caption, const char* tag) {
        auto* b = new QPushButton(caption, central_);
        // A null tag leaves the button without any Tag, while "" sets an empty one. Both have to
        // keep the caption.
        if (tag) SetTag(b, tag);
        return b;
    }

    void Build() {
        // The window is localised like its controls: its title comes from key 1.
        SetTag(&win_, "1");
        win_.setWindowTitle("design title");
        central_ = new QWidget(&win_);
        win_.setCentralWidget(central_);
        labelTagged_ = new QLabel("design", central_);
        SetTag(labelTagged_, "300");
        labelUntagged_ = new QLabel("keep me", central_);
        labelZero_ = new QLabel("zero", central_);
        SetTag(labelZero_, "0");
        btn101_ = Button("ok", "101");
        // The same Tag 0 looks up key 0 on the label above but counts as no number on a button,
        // which keeps its caption.
        btnZero_ = Button("zero", "0");
        btnEmpty_ = Button("empty", "");
        btnText_ = Button("text", "abc");
        // The leading digits are enough: "12abc" is read as 12 and gives "Twelve".
        btnLeading_ = Button("leading", "12abc");
        btnTip_ = Button("tip", nullptr);
        // This button has no Tag. Its tip holds the number, so only the tip may change.
        btnTip_->setToolTip("1007");
        auto* bold = new QCheckBox("bold", central_);
        QFont f = bold->font();
        // Bold makes the design font differ visibly from the window's font, so that a later test
        // can see it replaced.
        f.setBold(true);
        bold->setFont(f);
        box_ = new QGroupBox("box", central_);
        SetTag(box_, "1006");
        new QLineEdit(central_);  // no caption: nothing to do, nothing breaks

        tabs_ = new QTabWidget(central_);
        tabs_->addTab(new QWidget, "design tab");
        // A tab is not an object of its own that could carry a Tag, so its number is kept in the
        // tab bar's data.
        tabs_->tabBar()->setTabData(0, "1004");
        tabs_->setTabToolTip(0, "1005");
        tabs_->addTab(new QWidget, "untagged tab");

        fileMenu_ = win_.menuBar()->addMenu("1000");  // caption a number, no Tag
        openItem_ = fileMenu_->addAction("1001");     // caption a number
        saveItem_ = fileMenu_->addAction("design save");
        SetTag(saveItem_, "1002");                   // Tag a number
        plainItem_ = fileMenu_->addAction("Plain");  // neither: stays

        toolBar_ = win_.addToolBar("tools");
        toolOpen_ = toolBar_->addAction("");
        toolOpen_->setToolTip("1003");
        // One action sits in two places and may be met twice in a single pass. Its caption must
        // still end up as "Open".
        toolBar_->addAction(openItem_);  // a menu item that is also a tool-bar button
    }

    TempProgramFolder folder_;
    QMainWindow win_;
    // The pointers below are not owned here: the window deletes its child controls when it is
    // destroyed.
    QWidget* central_ = nullptr;
    QLabel *labelTagged_ = nullptr, *labelUntagged_ = nullptr, *labelZero_ = nullptr;
    QPushButton *btn101_ = nullptr, *btnZero_ = nullptr, *btnEmpty_ = nullptr, *btnText_ = nullptr,
                *btnLeading_ = nullptr, *btnTip_ = nullptr;
    QGroupBox* box_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction *openItem_ = nullptr, *saveItem_ = nullptr, *plainItem_ = nullptr, *toolOpen_ = nullptr;
    QToolBar* toolBar_ = nullptr;
};

TEST_F(Localise, CaptionsComeFromTheNumbersInTheControls) {
    LoadFormLangText(&win_);
    EXPECT_EQ(win_.windowTitle(), "Main window");
    EXPECT_EQ(labelTagged_->text(), "Label text");
    EXPECT_EQ(labelUntagged_->text(), "keep me");
    EXPECT_EQ(labelZero_->text(), "Zero");  // a Label's Tag 0 looks up key 0
    EXPECT_EQ(btn101_->text(), "OK");
    EXPECT_EQ(btnZero_->text(), "zero");
    EXPECT_EQ(btnEmpty_->text(), "empty");
    EXPECT_EQ(btnText_->text(), "text");
    EXPECT_EQ(btnLeading_->text(), "Twelve");
    EXPECT_EQ(btnTip_->text(), "tip");
    EXPECT_EQ(btnTip_->toolTip(), "Tip text");
    EXPECT_EQ(box_->title(), "Group");
    EXPECT_EQ(tabs_->tabText(0), "Channels");
    EXPECT_EQ(tabs_->tabToolTip(0), "Channel list");
    EXPECT_EQ(tabs_->tabText(1), "untagged tab");
    EXPECT_EQ(fileMenu_->title(), "File");
    EXPECT_EQ(openItem_->text(), "Open");
    EXPECT_EQ(saveItem_->text(), "Save");
    EXPECT_EQ(plainItem_->text(), "Plain");
    EXPECT_EQ(toolOpen_->toolTip(), "Open a file");
}

TEST_F(Localise, FontOfTheLanguageGoesToEveryControl) {
    LoadFormLangText(&win_);
    EXPECT_EQ(win_.font().family(), "DejaVu Sans");
    EXPECT_EQ(win_.font().pointSize(), 13);
    for (QWidget* w :
         {static_cast<QWidget*>(labelTagged_), static_cast<QWidget*>(btn101_), static_cast<QWidget*>(box_)}) {
        EXPECT_EQ(w->font().family(), "DejaVu Sans");
        EXPECT_EQ(w->font().pointSize(), 13);
    }
    // The window holds a single check box, so looking it up by type finds the bold one.
    const auto* bold = central_->findChild<QCheckBox*>();
    EXPECT_FALSE(bold->font().bold());  // the window's font replaces the design font
}

TEST_F(Localise, MissingFontKeysKeepTheDesignFont) {
    // Key 20 is absent and 21 is not a number, so neither family nor size may change, while the
    // title is still translated.
    folder_.Write("language/english.ini", "[OTHER]\n1=Main window\n21=big\n");
    QFont design = win_.font();
    design.setFamily("Design Family");
    design.setPointSize(10);
    win_.setFont(design);
    LoadFormLangText(&win_);
    EXPECT_EQ(win_.font().family(), "Design Family");
    EXPECT_EQ(win_.font().pointSize(), 10);
    EXPECT_EQ(win_.windowTitle(), "Main window");
}

TEST_F(Localise, SecondLanguageRelocalisesMenusButNotToolBarTips) {
    LoadFormLangText(&win_);
    // The first pass replaced the caption "1000" with "File", so the number had to be moved into
    // the Tag. The second language can only be looked up because of that.
    EXPECT_EQ(GetTag(fileMenu_), "1000");
    EXPECT_EQ(GetTag(openItem_), "1001");
    LangFilePath = "/language/chinese.ini";
    LoadFormLangText(&win_);
    EXPECT_EQ(win_.windowTitle(), QString::fromUtf8("主窗口"));
    EXPECT_EQ(fileMenu_->title(), QString::fromUtf8("文件"));
    EXPECT_EQ(openItem_->text(), QString::fromUtf8("打开"));
    EXPECT_EQ(saveItem_->text(), QString::fromUtf8("保存"));
    EXPECT_EQ(btn101_->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(tabs_->tabText(0), QString::fromUtf8("信道"));
    EXPECT_EQ(tabs_->tabToolTip(0), "Channel list");  // tab tooltips, like tool-bar tips, once only
    EXPECT_EQ(toolOpen_->toolTip(), "Open a file");   // the tip no longer holds its number
    EXPECT_EQ(btnTip_->toolTip(), "Tip text");
    EXPECT_EQ(win_.font().family(), "Noto Sans CJK SC");
}

TEST_F(Localise, MissingLanguageFileBlanksNumberedCaptionsOnly) {
    // No such file was written, so every lookup comes back empty. A numbered caption is then
    // blanked rather than left at its design text.
    LangFilePath = "/language/none.ini";
    LoadFormLangText(&win_);
    EXPECT_EQ(btn101_->text(), "");
    EXPECT_EQ(labelUntagged_->text(), "keep me");
    EXPECT_EQ(btnText_->text(), "text");
    EXPECT_EQ(plainItem_->text(), "Plain");
}

}  // namespace
