// The main window: construction, loading, model and language set-up, tree, menus, tool bar,
// layout, window placement and closing. The grids are in frmMainGrid.cpp, the file commands in
// frmMainFile.cpp.

#include "shell/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/DataViewHooks.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "datamodel/Module1.h"
#include "datamodel/ToneTables.h"
#include "link/LinkHost.h"
#include "platform/ModRidTextMenu.h"
#include "platform/Numbers.h"
#include "platform/RunGuarded.h"
#include "platform/SystemCodePage.h"
#include "platform/Tag.h"
#include "platform/UserSettings.h"

namespace {

// Set during static initialisation, before QApplication exists, so ProgramSettingsName must not
// need the application object.
const QString kPlacementApp = ProgramSettingsName();
const QString kPlacementSection = QStringLiteral("Settings");

// Layout constants (twips).
constexpr double kSplitterMin = 30;      // smallest splitter position and the right margin
constexpr double kGridGap = 40;          // splitter position to the grids' left edge
constexpr double kMinOuterWidth = 3000;  // smallest outer window width
constexpr double kGridBottomGap = 30;    // grids are this much shorter than the tree
constexpr double kDragBarShorter = 20;
// Indexed like MSFlexGrid1: one smallest width for each grid, used by SizeControls when the room
// beside the tree is less.
constexpr std::array<double, 4> kGridMinWidth{11438, 2070, 1830, 1830};
constexpr double kDesignSplitter = 2535;
constexpr double kSplitterWidth = 60;

// Set by the window's constructor and cleared by its destructor, so MainForm() gives nullptr
// outside the window's life. ShowMainWindow relies on this to decide whether a window has to be
// built.
frmMain* mainForm = nullptr;

}  // namespace

frmMain* MainForm() { return mainForm; }

// ---------------------------------------------------------------------------------------------
// Construction

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    // Set before anything else, so that code reached from Form_Load and asking MainForm() already
    // gets this window. The control pointers are filled only by the Create calls below, which is
    // why these come before Form_Load.
    mainForm = this;
    setObjectName(QStringLiteral("frmMain"));
    resize(TwipsToPixels(12000), TwipsToPixels(8000));
    CreateControls();
    CreateMenus();
    CreateToolBar();
    Form_Load();
    // Form_Load has filled the tree, so its widest text can be measured now. LoadShowTree skipped
    // this step during the load because IsFormLoaded was still false.
    imgSplitter->move(TwipsToPixels(StartSplitterPosition()), imgSplitter->y());
    SizeControls(PixelsToTwips(imgSplitter->x()));
    FillLinkHost();
    // The lambda holds this window's pointer, so the destructor has to clear the hook again. It is
    // set last, when the grid it redraws has been set up.
    ReShowChannelList = [this] { ReShowListByData(); };
}

frmMain::~frmMain() {
    // If another window has taken over mainForm meanwhile, the hooks are left alone. Otherwise
    // they are emptied, so that no later call reaches a destroyed window.
    if (mainForm != this) return;
    mainForm = nullptr;
    CommHost = LinkHost{};
    ReShowChannelList = nullptr;
}

void frmMain::CreateControls() {
    // The placed controls are children of this one widget, even the tool bar and the status bar,
    // which are not handed to QMainWindow's own bar areas. SizeControls can therefore position
    // them by hand in a single coordinate system, with the top left corner of Client as 0, 0.
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(Client);

    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));

    tvTreeView = new QTreeWidget(Client);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setColumnCount(1);
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        RunGuarded(QStringLiteral("tvTreeView_NodeClick"), [this, item] { tvTreeView_NodeClick(item); });
    });

    imgSplitter = new SplitterStrip(Client);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    // Only the width given here lasts: SizeControls reads it back from the strip, but sets the
    // position and the height itself.
    imgSplitter->setGeometry(TwipsToPixels(kDesignSplitter), 0, TwipsToPixels(kSplitterWidth), 100);
    imgSplitter->OnMouseDown = [this](double x) { imgSplitter_MouseDown(x); };
    imgSplitter->OnMouseMove = [this](double x) { imgSplitter_MouseMove(x); };
    imgSplitter->OnMouseUp = [this](double x) { imgSplitter_MouseUp(x); };

    // The grey bar that marks the drop position during a drag; the strip itself moves only when
    // the button is released. A plain frame paints no background of its own, so the colour would
    // not show without setAutoFillBackground.
    picSplitter = new QFrame(Client);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette dark = picSplitter->palette();
    dark.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(dark);
    picSplitter->hide();

    const std::array<std::pair<int, int>, 4> shapes{{{207, 13}, {130, 3}, {102, 2}, {102, 2}}};
    for (int i = 0; i < 4; ++i) {
        auto* grid = new FlexGrid(shapes[i].first, shapes[i].second, Client);
        grid->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(i));
        // The area beyond the last row and column shows the window background.
        QPalette p = grid->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        grid->viewport()->setPalette(p);
        // The index is captured by value, so the grids share one set of handlers and each still
        // reports its own number after the loop has ended.
        grid->OnClick = [this, i] { MSFlexGrid1_Click(i); };
        grid->OnDblClick = [this, i] { MSFlexGrid1_DblClick(i); };
        grid->OnEnterCell = [this, i] { MSFlexGrid1_EnterCell(i); };
        grid->OnKeyPress = [this, i](int& k) { MSFlexGrid1_KeyPress(i, k); };
        grid->OnKeyDown = [this, i](int& k, int shift) { MSFlexGrid1_KeyDown(i, k, shift); };
        // An open editor whose cell scrolls out of view is stored (and then hidden by the grid).
        grid->OnEditorLeave = [this, i](QWidget*) {
            // Grid 0 has its own store routine; grids 2 and 3 share one that takes the index. For
            // these two the store runs first, while the edit position still names the cell, and
            // then the position goes back to 0. An editor leaving view in grid 3, for example,
            // gives SaveOldGridData(3), then AMEditRow and AMEditCol 0. Grid 1 stores nothing.
            if (i == 0) {
                SaveOldData();
            } else if (i == 2 || i == 3) {
                SaveOldGridData(static_cast<int16_t>(i));
                (i == 2 ? RadioEditRow : AMEditRow) = 0;
                (i == 2 ? RadioEditCol : AMEditCol) = 0;
            }
        };
        // The grids lie on top of each other, as SizeControls gives them the same left and top
        // edge, so only grid 0 starts visible. The others are brought up through ShowGridType.
        if (i != 0) grid->hide();
        MSFlexGrid1[i] = grid;
    }

    tbToolBar = new QToolBar(Client);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    sbStatusBar = new QStatusBar(Client);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);

    // The lists start hidden because SizeControls gives them no place; shown now, they would lie
    // in the corner of the client area.
    auto makeCombo = [this](const char* name) {
        auto* c = new VbComboBox(Client);
        c->setObjectName(QString::fromLatin1(name));
        c->hide();
        return c;
    };
    ComboCTCSS = makeCombo("ComboCTCSS");
    ComboDCS = makeCombo("ComboDCS");
    Combo1 = makeCombo("Combo1");
    ComboStep = makeCombo("ComboStep");
    ComboWN = makeCombo("ComboWN");
    ComboPower = makeCombo("ComboPower");
    ComboDe_CTC_Type = makeCombo("ComboDe_CTC_Type");
    ComboDe_CTCSS = makeCombo("ComboDe_CTCSS");
    ComboDe_CDCSS = makeCombo("ComboDe_CDCSS");
    ComboEn_CTC_Type = makeCombo("ComboEn_CTC_Type");
    ComboEn_CTCSS = makeCombo("ComboEn_CTCSS");
    ComboEn_CDCSS = makeCombo("ComboEn_CDCSS");
    ComboOptSig = makeCombo("ComboOptSig");

    // Items the tone lists hold from the window's design; item 0 of the type lists is replaced by
    // the language's "off" text when the grids are set up.
    for (VbComboBox* types : {ComboDe_CTC_Type, ComboEn_CTC_Type}) {
        types->AddItem(QString());
        types->AddItem(QStringLiteral("CTCSS"));
        types->AddItem(QStringLiteral("DCS"));
    }
    // Only the CTCSS lists get their tones here; the two CDCSS lists leave this method without
    // items.
    for (VbComboBox* tones : {ComboDe_CTCSS, ComboEn_CTCSS})
        for (const QString& tone : CTCSSToneTexts()) tones->AddItem(tone);

    ListBank = new VbListBox(Client);
    ListBank->setObjectName(QStringLiteral("ListBank"));
    ListBank->SetCheckStyle(true);
    // The captions count from 1 but the items from 0: "Bank 1" is item 0 and "Bank 9" item 8.
    for (int b = 1; b <= 9; ++b) ListBank->AddItem(QStringLiteral("Bank %1").arg(b));
    ListBank->hide();

    // The in-cell text boxes: frameless, the clipboard keys off, each with the key rule of its
    // column, which holds however the text arrives (keys, paste, drop, an input method).
    auto makeBox = [this](const char* name, const KeyRule& rule, int maxLength) {
        auto* t = new VbTextBox(Client);
        t->setObjectName(QString::fromLatin1(name));
        t->setFrame(false);
        t->SetKeyRule(rule);
        // A length of 0 means that no limit is set here. The two frequency boxes of the channel
        // grid pass 9; TextName passes 0 and is handed the size of FixedText<6> through
        // SetRecordTextBox instead.
        if (maxLength > 0) t->SetMaxLength(maxLength);
        t->hide();
        return t;
    };
    TextFreRx = makeBox("TextFreRx", kFrequency, 9);
    TextFreTx = makeBox("TextFreTx", kFrequency, 9);
    TextName = makeBox("TextName", kNameText, 0);
    SetRecordTextBox(TextName, static_cast<int>(FixedText<6>::size()), kNameText);
    Text1 = makeBox("Text1", kAnyText, 0);
    Text2 = makeBox("Text2", kFrequency, 0);
    Text3 = makeBox("Text3", kFrequency, 0);

    connect(Text2, &VbTextBox::GotFocus, this, [this] { Text2_GotFocus(); });
    connect(Text3, &VbTextBox::GotFocus, this, [this] { Text3_GotFocus(); });
    connect(TextFreRx, &VbTextBox::GotFocus, this, [this] { TextFreRx_GotFocus(); });
    connect(TextFreTx, &VbTextBox::GotFocus, this, [this] { TextFreTx_GotFocus(); });
    connect(TextName, &VbTextBox::GotFocus, this, [this] { TextName_GotFocus(); });
    Text2->OnKeyPress = [this](int& k) { Text2_KeyPress(k); };
    Text3->OnKeyPress = [this](int& k) { Text3_KeyPress(k); };
    TextFreRx->OnKeyPress = [this](int& k) { TextFreRx_KeyPress(k); };
    TextFreTx->OnKeyPress = [this](int& k) { TextFreTx_KeyPress(k); };
    TextName->OnKeyPress = [this](int& k) { TextName_KeyPress(k); };

    connect(ComboStep, &VbComboBox::Click, this, [this] { ComboStep_Click(); });
    connect(ComboWN, &VbComboBox::Click, this, [this] { ComboWN_Click(); });
    connect(ComboPower, &VbComboBox::Click, this, [this] { ComboPower_Click(); });
    connect(ComboOptSig, &VbComboBox::Click, this, [this] { ComboOptSig_Click(); });
    connect(ComboDe_CTC_Type, &VbComboBox::Click, this, [this] { ComboDe_CTC_Type_Click(); });
    connect(ComboEn_CTC_Type, &VbComboBox::Click, this, [this] { ComboEn_CTC_Type_Click(); });
    connect(ComboDe_CTCSS, &VbComboBox::Click, this, [this] { ComboDe_CTCSS_Click(); });
    connect(ComboEn_CTCSS, &VbComboBox::Click, this, [this] { ComboEn_CTCSS_Click(); });
    connect(ComboDe_CDCSS, &VbComboBox::Click, this, [this] { ComboDe_CDCSS_Click(); });
    connect(ComboEn_CDCSS, &VbComboBox::Click, this, [this] { ComboEn_CDCSS_Click(); });
    // These four lists have a key-press handler only, so nullptr is passed for key-down. The six
    // type and tone lists that follow install both.
    InstallKeyHooks(ComboStep, nullptr, [this](int& k) { ComboStep_KeyPress(k); });
    InstallKeyHooks(ComboWN, nullptr, [this](int& k) { ComboWN_KeyPress(k); });
    InstallKeyHooks(ComboPower, nullptr, [this](int& k) { ComboPower_KeyPress(k); });
    InstallKeyHooks(ComboOptSig, nullptr, [this](int& k) { ComboOptSig_KeyPress(k); });
    InstallKeyHooks(
        ComboDe_CTC_Type, [this](int& k, int s) { ComboDe_CTC_Type_KeyDown(k, s); },
        [this](int& k) { ComboDe_CTC_Type_KeyPress(k); });
    InstallKeyHooks(
        ComboEn_CTC_Type, [this](int& k, int s) { ComboEn_CTC_Type_KeyDown(k, s); },
        [this](int& k) { ComboEn_CTC_Type_KeyPress(k); });
    InstallKeyHooks(
        ComboDe_CTCSS, [this](int& k, int s) { ComboDe_CTCSS_KeyDown(k, s); },
        [this](int& k) { ComboDe_CTCSS_KeyPress(k); });
    InstallKeyHooks(
        ComboEn_CTCSS, [this](int& k, int s) { ComboEn_CTCSS_KeyDown(k, s); },
        [this](int& k) { ComboEn_CTCSS_KeyPress(k); });
    InstallKeyHooks(
        ComboDe_CDCSS, [this](int& k, int s) { ComboDe_CDCSS_KeyDown(k, s); },
        [this](int& k) { ComboDe_CDCSS_KeyPress(k); });
    InstallKeyHooks(
        ComboEn_CDCSS, [this](int& k, int s) { ComboEn_CDCSS_KeyDown(k, s); },
        [this](int& k) { ComboEn_CDCSS_KeyPress(k); });
    connect(ListBank, &VbListBox::ItemCheck, this, [this](int i) { ListBank_ItemCheck(i); });

    MSComm1 = new MSComm(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    connect(MSComm1, &MSComm::OnComm, this, [this] { MSComm1_OnComm(); });

    // Sets a timer up without starting it: a QTimer stays idle until start() is called. The
    // handler comes as a member pointer and is run on this window, which is also the connection's
    // context, so the connection ends with the window.
    auto makeTimer = [this](const char* name, int interval, void (frmMain::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
        return t;
    };
    WaitTimer = makeTimer("WaitTimer", 300, &frmMain::WaitTimer_Timer);
    CommandTimer = makeTimer("CommandTimer", 100, &frmMain::CommandTimer_Timer);
    ReadyTimer = makeTimer("ReadyTimer", 200, &frmMain::ReadyTimer_Timer);
    EndTimer = makeTimer("EndTimer", 200, &frmMain::EndTimer_Timer);
}

void frmMain::CreateMenus() {
    // The caption is at first just the text number. The same number goes into the Tag, by which
    // LoadFormLangText finds the real text in Form_Load and again in Form_ReLoad. A new menu or
    // item therefore needs only its number here, no text.
    auto menu = [this](const char* name, int textNo) {
        auto* m = new QMenu(QString::number(textNo), this);
        m->setObjectName(QString::fromLatin1(name));
        SetTag(m, QString::number(textNo));
        menuBar()->addMenu(m);
        return m;
    };
    auto item = [this](QMenu* m, const char* name, int textNo, void (frmMain::*handler)(),
                       const QKeySequence& keys = QKeySequence()) {
        QAction* a = m->addAction(QString::number(textNo));
        a->setObjectName(QString::fromLatin1(name));
        SetTag(a, QString::number(textNo));
        if (!keys.isEmpty()) a->setShortcut(keys);
        // "mnuFileNew" becomes "mnuFileNew_Click", the name handed to the error guard. The lambda
        // keeps its own QByteArray, because a pointer into this local one would be dead by the
        // time the item is picked.
        const QByteArray handlerName = QByteArray(name) + "_Click";
        connect(a, &QAction::triggered, this, [this, handler, handlerName] {
            RunCommand(handlerName.constData(), [this, handler] { (this->*handler)(); });
        });
        return a;
    };
    auto bar = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    mnuFile = menu("mnuFile", 1000);
    mnuFileNew =
        item(mnuFile, "mnuFileNew", 1001, &frmMain::mnuFileNew_Click, QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen =
        item(mnuFile, "mnuFileOpen", 1002, &frmMain::mnuFileOpen_Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave =
        item(mnuFile, "mnuFileSave", 1003, &frmMain::mnuFileSave_Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", 1004, &frmMain::mnuFileSaveAs_Click);
    mnuFileBar0 = bar(mnuFile, "mnuFileBar0");
    mnuFilePrint = item(mnuFile, "mnuFilePrint", 1005, &frmMain::mnuFilePrint_Click);
    mnuFileBar1 = bar(mnuFile, "mnuFileBar1");
    mnuFileExit = item(mnuFile, "mnuFileExit", 1006, &frmMain::mnuFileExit_Click);

    MnuModel = menu("MnuModel", 1060);
    MnuModelInfo = item(MnuModel, "MnuModelInfo", 1061, &frmMain::MnuModelInfo_Click);

    mnuEdit = menu("mnuEdit", 1010);
    mnuEditCH = item(mnuEdit, "mnuEditCH", 1011, &frmMain::mnuEditCH_Click);
    MnuViewSetMode = item(mnuEdit, "MnuViewSetMode", 1021, &frmMain::MnuViewSetMode_Click);
    MnuViewBankChannel = item(mnuEdit, "MnuViewBankChannel", 3501, &frmMain::MnuViewBankChannel_Click);
    MnuViewRadio = item(mnuEdit, "MnuViewRadio", 1022, &frmMain::MnuViewRadio_Click);
    MnuViewAM = item(mnuEdit, "MnuViewAM", 3401, &frmMain::MnuViewAM_Click);
    MnuViewMSK = item(mnuEdit, "MnuViewMSK", 7501, &frmMain::MnuViewMSK_Click);
    MnuViewDTMF = item(mnuEdit, "MnuViewDTMF", 1023, &frmMain::MnuViewDTMF_Click);
    MnuView2Tone = item(mnuEdit, "MnuView2Tone", 1024, &frmMain::MnuView2Tone_Click);
    MnuView5Tone = item(mnuEdit, "MnuView5Tone", 1025, &frmMain::MnuView5Tone_Click);
    MnuViewScan = item(mnuEdit, "MnuViewScan", 2401, &frmMain::MnuViewScan_Click);
    MnuViewScan->setEnabled(false);  // the scan settings have no entry
    MnuViewAlert = item(mnuEdit, "MnuViewAlert", 2601, &frmMain::MnuViewAlert_Click);
    MnuCommBook = item(mnuEdit, "MnuCommBook", 1804, &frmMain::MnuCommBook_Click);
    MnuEMg = item(mnuEdit, "MnuEMg", 1028, &frmMain::MnuEMg_Click);
    mnuTestData = item(mnuEdit, "mnuTestData", 8001, &frmMain::mnuTestData_Click);
    mnuEditBar0 = bar(mnuEdit, "mnuEditBar0");
    MnuCHBatch = item(mnuEdit, "MnuCHBatch", 1029, &frmMain::MnuCHBatch_Click);

    MnuSet = menu("MnuSet", 1030);
    MnuSetCom = item(MnuSet, "MnuSetCom", 1031, &frmMain::MnuSetCom_Click);
    MnuSetLanguage = item(MnuSet, "MnuSetLanguage", 1032, &frmMain::MnuSetLanguage_Click);
    MnuSetInit = item(MnuSet, "MnuSetInit", 1033, &frmMain::MnuSetInit_Click);

    mnuPro = menu("mnuPro", 1040);
    mnuProRead = item(mnuPro, "mnuProRead", 1041, &frmMain::mnuProRead_Click);
    MnuProWrite = item(mnuPro, "MnuProWrite", 1042, &frmMain::MnuProWrite_Click);
    MnuProPassWord = item(mnuPro, "MnuProPassWord", 1043, &frmMain::MnuProPassWord_Click);

    MnuView = menu("MnuView", 1020);
    MnuViewToolBar = item(MnuView, "MnuViewToolBar", 1026, &frmMain::MnuViewToolBar_Click);
    MnuViewStatusBar = item(MnuView, "MnuViewStatusBar", 1027, &frmMain::MnuViewStatusBar_Click);
    // The handlers invert the tick themselves: a pick from the menu first undoes the tick the
    // menu has already inverted.
    for (QAction* a : {MnuViewToolBar, MnuViewStatusBar}) {
        a->setCheckable(true);
        // Takes away the connection that item() made. Left in place, it would run the handler a
        // second time for each pick and so undo the change at once.
        disconnect(a, &QAction::triggered, this, nullptr);
    }
    connect(MnuViewToolBar, &QAction::triggered, this, [this](bool ticked) {
        // With the tool bar shown, a pick arrives with ticked false, because Qt has already
        // cleared the tick. Setting it to true restores the old state, and the handler then clears
        // it and hides the bar. setChecked does not raise triggered, so this does not call itself.
        MnuViewToolBar->setChecked(!ticked);
        RunCommand("MnuViewToolBar_Click", [this] { MnuViewToolBar_Click(); });
    });
    connect(MnuViewStatusBar, &QAction::triggered, this, [this](bool ticked) {
        MnuViewStatusBar->setChecked(!ticked);
        RunCommand("MnuViewStatusBar_Click", [this] { MnuViewStatusBar_Click(); });
    });

    MnuHelp = menu("MnuHelp", 1050);
    MnuHelpContent = item(MnuHelp, "MnuHelpContent", 1051, &frmMain::MnuHelpContent_Click);
    MnuHelpAbout = item(MnuHelp, "MnuHelpAbout", 1052, &frmMain::MnuHelpAbout_Click);
}

void frmMain::CreateToolBar() {
    // One entry of the tool bar, in display order. A null key stands for a separator, and its
    // other fields are not read. The key becomes the action's object name and is what
    // tbToolBar_ButtonClick looks up, so a new button needs an entry in both tables.
    struct Button {
        const char* key;
        int tip;  // 0: no tooltip
        QStyle::StandardPixmap icon;
    };
    const Button buttons[] = {
        {"TNewFile", 1001, QStyle::SP_FileIcon},
        {"TOpenFile", 1002, QStyle::SP_DialogOpenButton},
        {"TSaveFile", 1003, QStyle::SP_DialogSaveButton},
        {nullptr, 0, QStyle::SP_CustomBase},
        {"TCommRead", 1041, QStyle::SP_ArrowDown},
        {"TCommPort", 0, QStyle::SP_ComputerIcon},
        {"TCommWrite", 1042, QStyle::SP_ArrowUp},
        {nullptr, 0, QStyle::SP_CustomBase},
        {"TAbout", 1052, QStyle::SP_MessageBoxInformation},
    };
    for (const Button& b : buttons) {
        if (!b.key) {
            tbToolBar->addSeparator();
            continue;
        }
        QAction* a = tbToolBar->addAction(style()->standardIcon(b.icon), QString());
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setToolTip(b.tip > 0 ? QString::number(b.tip) : QString());
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        // An icon-only button is named by its tool tip (the port button, which has none, by the
        // port item's caption: NameControls).
        if (auto* button = qobject_cast<QToolButton*>(tbToolBar->widgetForAction(a)); button && b.tip > 0)
            NameByToolTip(button);
    }
}

QAction* frmMain::ToolButton(const QString& key) const {
    for (QAction* a : tbToolBar->actions())
        if (a->objectName() == key) return a;
    // No button has this key. Separators are passed over in the search, since they were given no
    // name.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Load, language and model

void frmMain::Form_Load() {
    // IsFormLoaded stays false for the whole load, so LoadShowTree fills the tree without laying
    // out the window; the constructor does the layout afterwards. It becomes true only at the end,
    // when lists, grids and tree are filled.
    IsEditorFilling = false;
    IsFormLoaded = false;

    // IsTestDataMode is read here for the menu item and in LoadShowTree for node N14, so it has to
    // be set before the window is built if the two are to agree.
    mnuTestData->setVisible(IsTestDataMode);
    MnuHelpContent->setVisible(HelpEnabled);
    mnuFilePrint->setVisible(PrintEnabled);

    picSplitter->raise();
    // SizeControls stretches Image1 over the whole client area, so it has to lie beneath
    // everything else.
    Image1->lower();

    LoadFormLangText(this);
    NameControls();

    // setChecked does not raise triggered, so the handlers do not run. The ticks just take on the
    // state the bars were created in, which is shown.
    MnuViewToolBar->setChecked(true);
    MnuViewStatusBar->setChecked(true);

    CommandTimer->stop();
    WaitTimer->stop();

    LoadWindowPlacement();

    FillHiddenLists();
    SetUpGrids();

    // Form_Unload undoes these two calls with RestoreTextMenu; a further box added here needs its
    // counterpart there.
    RidTextMenu(Text1);
    RidTextMenu(Text2);

    LoadShowByModel();
    ShowListByData();

    IsFormLoaded = true;
}

void frmMain::Form_ReLoad() {
    // Repeats the steps of the load that depend on the language. IsFormLoaded is true by now, so
    // LoadShowTree also fits the splitter to the new texts, unless the user has placed it.
    LoadFormLangText(this);
    NameControls();
    LoadShowTree();
    ShowListByData();
}

void frmMain::NameControls() {
    // Grids and the port button show no caption, so assistive software needs a name for them. Each
    // borrows the text of the menu item for the same thing: grid 0 takes 1011 from mnuEditCH, grid
    // 2 takes 1022 from MnuViewRadio, grid 3 takes 3401 from MnuViewAM. The names are in the
    // current language, so this runs again in Form_ReLoad.
    const std::array<std::pair<int, int>, 3> gridTexts{{{0, 1011}, {2, 1022}, {3, 3401}}};
    for (const auto& [grid, text] : gridTexts)
        MSFlexGrid1[static_cast<std::size_t>(grid)]->setAccessibleName(
            CaptionWithoutAccessMarks(GetLangText(text)));
    if (QWidget* port = tbToolBar->widgetForAction(ToolButton(QStringLiteral("TCommPort"))))
        port->setAccessibleName(CaptionWithoutAccessMarks(GetLangText(1031)));
}

double frmMain::StartSplitterPosition() const {
    // The widest node: its indentation (one step per level, the root's decoration included) and
    // its text.
    int widest = 0;
    const int levelStep = tvTreeView->indentation();
    const int rootStep = tvTreeView->rootIsDecorated() ? levelStep : 0;
    // A std::function, because the lambda calls itself for the children. With an indentation of 20
    // pixels and a decorated root, the root's text is taken to start at 20 and that of its
    // children at 40.
    std::function<void(QTreeWidgetItem*, int)> measure = [&](QTreeWidgetItem* node, int level) {
        const int w = rootStep + level * levelStep +
                      tvTreeView->sizeHintForIndex(tvTreeView->indexFromItem(node)).width();
        widest = std::max(widest, w);
        for (int i = 0; i < node->childCount(); ++i) measure(node->child(i), level + 1);
    };
    for (int i = 0; i < tvTreeView->topLevelItemCount(); ++i) measure(tvTreeView->topLevelItem(i), 0);
    // The frame takes room on both sides, hence twice its width. The sum is in pixels and is
    // converted before it is compared with the design width, which is in twips. Short texts
    // therefore never make the tree narrower than designed.
    return std::max(kDesignSplitter, PixelsToTwips(widest + 2 * tvTreeView->frameWidth()));
}

void frmMain::LoadShowByModel() {
    // The list is emptied and both branches set the visibility of the AM and MSK items, so a
    // second call after a change of model fully replaces the first. Items 0 to 3 are the same for
    // both kinds of model (text 1206, DTMF, 2Tone, 5Tone); MSK comes last as item 4, so it does
    // not shift the others.
    ComboOptSig->Clear();
    ComboOptSig->AddItem(GetLangText(1206));
    if (!ModelHasAMAndMSK(ModelCode)) {
        RadioFreLow = 76.0;
        MnuViewAM->setVisible(false);
        MnuViewMSK->setVisible(false);
        ComboOptSig->AddItem(QStringLiteral("DTMF"));
        ComboOptSig->AddItem(QStringLiteral("2Tone"));
        ComboOptSig->AddItem(QStringLiteral("5Tone"));
    } else {
        MnuView2Tone->setVisible(true);
        MnuViewAM->setVisible(true);
        MnuViewMSK->setVisible(true);
        ComboOptSig->AddItem(QStringLiteral("DTMF"));
        ComboOptSig->AddItem(QStringLiteral("2Tone"));
        ComboOptSig->AddItem(QStringLiteral("5Tone"));
        ComboOptSig->AddItem(QStringLiteral("MSK"));
        RadioFreLow = 64.0;
    }
    LoadShowTree();
}

// ---------------------------------------------------------------------------------------------
// Tree

QString frmMain::NodeKey(const QTreeWidgetItem* node) {
    // The key is kept in the item's user data, apart from its text, so it does not change with the
    // language. A null node gives an empty string, which matches no branch in
    // tvTreeView_NodeClick.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void frmMain::LoadShowTree() {
    const QString dataFile = LangMsg(MsgDataFile);
    // Caption and pattern are separated by a bar: a text "Data" would give "Data (*.dat)|*.dat".
    // It is built here because the caption depends on the language and this method runs again when
    // that changes.
    dlgCommonDialogFilter = dataFile + QStringLiteral(" (*.dat)|*.dat");

    // clear() deletes the old nodes, so a node pointer kept from before this call must not be used
    // after it.
    tvTreeView->clear();
    auto* root = new QTreeWidgetItem(tvTreeView);
    root->setText(0, ModelShowName);
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    auto add = [root](const char* key, const QString& text) {
        auto* node = new QTreeWidgetItem(root);
        node->setText(0, text);
        node->setData(0, Qt::UserRole, QString::fromLatin1(key));
    };
    const bool hasAM = ModelHasAMAndMSK(ModelCode);
    // The nodes appear in the order of these calls; the numbers in the keys have no part in it.
    // What a node does is decided by its key in tvTreeView_NodeClick, so a new node needs a branch
    // there as well.
    add("N1", QStringLiteral("CH"));
    add("N3", QStringLiteral("Radio"));
    // The same test hides or shows the matching menu items in LoadShowByModel, so tree and menu
    // offer the same views for a model.
    if (hasAM) {
        add("N16", GetLangText(3400));
        add("N17", GetLangText(7500));
    }
    add("N4", GetLangText(5021));
    add("N15", GetLangText(3500));
    add("N5", GetLangText(5023));
    add("N6", GetLangText(5024));
    add("N7", GetLangText(5025));
    add("N11", GetLangText(2600));
    add("N8", GetLangText(5804));
    add("N9", GetLangText(5028));
    if (IsTestDataMode) add("N14", GetLangText(8000));
    root->setExpanded(true);
    // The tree is named by the model it shows.
    tvTreeView->setAccessibleName(ModelShowName);
    // Until the user moves the splitter, the tree gets the room its texts need.
    if (IsFormLoaded && !splitterDragged_) SizeControls(StartSplitterPosition());
}

void frmMain::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    // The root, N0, has no branch, so a click on it does nothing. Some nodes switch the grid, the
    // others call a menu handler directly and not through RunCommand, because CreateControls has
    // already put RunGuarded round this method.
    const QString key = NodeKey(node);
    if (key == QLatin1String("N1")) {
        ShowGridType(0);
    } else if (key == QLatin1String("N2")) {
        ShowGridType(1);
    } else if (key == QLatin1String("N3")) {
        ShowGridType(2);
    } else if (key == QLatin1String("N16")) {
        ShowGridType(3);
    } else if (key == QLatin1String("N17")) {
        MnuViewMSK_Click();
    } else if (key == QLatin1String("N4")) {
        MnuViewSetMode_Click();
    } else if (key == QLatin1String("N5")) {
        MnuViewDTMF_Click();
    } else if (key == QLatin1String("N6")) {
        MnuView2Tone_Click();
    } else if (key == QLatin1String("N7")) {
        MnuView5Tone_Click();
    } else if (key == QLatin1String("N8")) {
        MnuCommBook_Click();
    } else if (key == QLatin1String("N9")) {
        MnuEMg_Click();
    } else if (key == QLatin1String("N10")) {
        MnuViewScan_Click();
    } else if (key == QLatin1String("N11")) {
        MnuViewAlert_Click();
    } else if (key == QLatin1String("N14")) {
        mnuTestData_Click();
    } else if (key == QLatin1String("N15")) {
        MnuViewBankChannel_Click();
    }
}

// ---------------------------------------------------------------------------------------------
// Tool bar and View menu

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // Each button runs its menu item's command, in the same error guard as the menu item does.
    struct Command {
        const char* key;
        const char* handlerName;
        void (frmMain::*handler)();
    };
    static constexpr Command kCommands[] = {
        {"TNewFile", "mnuFileNew_Click", &frmMain::mnuFileNew_Click},
        {"TOpenFile", "mnuFileOpen_Click", &frmMain::mnuFileOpen_Click},
        {"TSaveFile", "mnuFileSave_Click", &frmMain::mnuFileSave_Click},
        {"TCommRead", "mnuProRead_Click", &frmMain::mnuProRead_Click},
        {"TCommPort", "MnuSetCom_Click", &frmMain::MnuSetCom_Click},
        {"TCommWrite", "MnuProWrite_Click", &frmMain::MnuProWrite_Click},
        {"TAbout", "MnuHelpAbout_Click", &frmMain::MnuHelpAbout_Click},
    };
    // The keys are the object names from CreateToolBar. A key that is not in the table leaves the
    // loop without running anything.
    for (const Command& c : kCommands)
        if (key == QLatin1String(c.key)) {
            RunCommand(c.handlerName, [this, handler = c.handler] { (this->*handler)(); });
            return;
        }
}

void frmMain::RunCommand(const char* handlerName, const std::function<void()>& body) {
    // Menu items and tool bar buttons both come through here, so a command is guarded under the
    // same handler name whichever way it was started.
    RunGuarded(QString::fromLatin1(handlerName), body);
}

void frmMain::MnuViewToolBar_Click() {
    // The tick is the state and the bar follows it. SizeControls has to come last, because it asks
    // whether the bar is hidden to decide if the tree starts at 0 or below the bar. The splitter
    // stays where it is.
    MnuViewToolBar->setChecked(!MnuViewToolBar->isChecked());
    tbToolBar->setVisible(MnuViewToolBar->isChecked());
    SizeControls(PixelsToTwips(imgSplitter->x()));
}

void frmMain::MnuViewStatusBar_Click() {
    MnuViewStatusBar->setChecked(!MnuViewStatusBar->isChecked());
    sbStatusBar->setVisible(MnuViewStatusBar->isChecked());
    // Gives the tree and the grids the height that a hidden status bar frees, or takes it back
    // when the bar returns.
    SizeControls(PixelsToTwips(imgSplitter->x()));
}

void frmMain::mnuEditCH_Click() {
    // The grid has to be up before its double-click handler is called; the command then acts as a
    // double click in grid 0 would.
    ShowGridType(0);
    MSFlexGrid1_DblClick(0);
}

void frmMain::MnuViewRadio_Click() { ShowGridType(2); }

void frmMain::MnuViewAM_Click() { ShowGridType(3); }

// ---------------------------------------------------------------------------------------------
// Layout

void frmMain::SizeControls(double x) {
    // The layout is worked out in twips, the unit of the constants and of x, and turned into
    // pixels only for setGeometry. Everything follows from x, the wanted splitter position, after
    // it has been brought within its limits.
    const double clientW = PixelsToTwips(Client->width());
    const double clientH = PixelsToTwips(Client->height());
    const double outerW = PixelsToTwips(frameGeometry().width());

    // The tool bar and the status bar keep to the top and the bottom edge by themselves.
    const int tbPx = tbToolBar->sizeHint().height();
    const int sbPx = sbStatusBar->sizeHint().height();
    tbToolBar->setGeometry(0, 0, Client->width(), tbPx);
    sbStatusBar->setGeometry(0, Client->height() - sbPx, Client->width(), sbPx);
    // isHidden() and not isVisible(): before the window is first shown isVisible() is false for
    // its children, and the constructor's call would lay everything out as if both bars were
    // switched off.
    const bool tbVisible = !tbToolBar->isHidden();
    const bool sbVisible = !sbStatusBar->isHidden();
    const double tbH = PixelsToTwips(tbPx);
    const double sbH = PixelsToTwips(sbPx);

    Image1->setGeometry(0, 0, Client->width(), Client->height());

    // The right-hand limit is applied last and wins in a very narrow window. With an outer width
    // below 60 it can push x under the left limit, even below 0, which is why the sizes further
    // down are held at 0 or more.
    if (x < kSplitterMin) x = kSplitterMin;
    if (x > outerW - kSplitterMin) x = outerW - kSplitterMin;

    const double treeTop = tbVisible ? tbH : 0;
    // With a client height of 8000, a status bar of 300 and a tool bar of 400, the tree gets 7300
    // and starts at 400. It ends at 7700, just where the status bar begins.
    double treeH = sbVisible ? clientH - sbH : clientH;
    if (tbVisible) treeH -= 0 + tbH;  // the tool bar's top is 0

    tvTreeView->setGeometry(0, TwipsToPixels(treeTop), std::max(TwipsToPixels(x), 0),
                            std::max(TwipsToPixels(treeH), 0));
    imgSplitter->setGeometry(TwipsToPixels(x), TwipsToPixels(treeTop), imgSplitter->width(),
                             std::max(TwipsToPixels(treeH), 0));

    for (int i = 0; i < 4; ++i) {
        FlexGrid* grid = MSFlexGrid1[i];
        // With a client width of 12000 and x at 2535, left is 2575 and 9425 remain. Grid 0 needs
        // at least 11438, so it keeps that width and runs past the right edge; the other grids get
        // 9425.
        const double left = x + kGridGap;
        double width = clientW - left;
        if (width < kGridMinWidth[i]) width = kGridMinWidth[i];
        grid->setGeometry(TwipsToPixels(left), TwipsToPixels(treeTop), TwipsToPixels(width),
                          std::max(TwipsToPixels(treeH - kGridBottomGap), 0));
        // The last column of grids 0 and 1 takes what the others leave; an open editor follows
        // its cell by itself.
        if (i == 0 || i == 1) grid->StretchColToFill(grid->Cols() - 1);
    }
}

void frmMain::Form_Resize() {
    // resize() takes the size without the frame, while the smallest width is meant with it, so the
    // frame's share is subtracted. The correction brings a further resize event, and with it
    // another pass through this method. A minimized window is not corrected.
    const int frameW = frameGeometry().width() - width();
    if (PixelsToTwips(frameGeometry().width()) < kMinOuterWidth && !isMinimized())
        resize(TwipsToPixels(kMinOuterWidth) - frameW, height());
    SizeControls(PixelsToTwips(imgSplitter->x()));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::imgSplitter_MouseDown(double) {
    // The bar starts exactly at the strip, so releasing the button without moving leaves the
    // splitter where it was.
    picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), imgSplitter->width() / 2,
                             std::max(imgSplitter->height() - TwipsToPixels(kDragBarShorter), 0));
    picSplitter->show();
    IsSplitterMoving = true;
    picSplitter->raise();
}

void frmMain::imgSplitter_MouseMove(double x) {
    if (!IsSplitterMoving) return;
    // x counts from the strip's left edge, and the strip stays put during the drag, so adding its
    // position gives the place in the client area. The bar is held between 30 and half the outer
    // width: with a width of 12000 and the strip at 2535, an x of 4000 gives 6535, which is cut to
    // 6000.
    const double p = PixelsToTwips(imgSplitter->x()) + x;
    const double half = PixelsToTwips(frameGeometry().width()) / 2;
    double left = p;
    if (p < kSplitterMin) {
        left = kSplitterMin;
    } else if (p > half) {
        left = half;
    }
    picSplitter->move(TwipsToPixels(left), picSplitter->y());
}

void frmMain::imgSplitter_MouseUp(double) {
    // From now on LoadShowTree keeps the user's position and no longer fits the tree to its texts.
    if (IsSplitterMoving) splitterDragged_ = true;
    // The position is taken from the grey bar and not from the mouse, so the limits of
    // imgSplitter_MouseMove hold. SizeControls then moves the strip there, together with the tree
    // and the grids.
    SizeControls(PixelsToTwips(picSplitter->x()));
    picSplitter->hide();
    IsSplitterMoving = false;
}

// ---------------------------------------------------------------------------------------------
// Window placement

void frmMain::LoadWindowPlacement() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const std::array<double, 4> defaults{0, 0, PixelsToTwips(screenRect.width()),
                                         PixelsToTwips(screenRect.height())};
    const std::array<const char*, 4> keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};

    // Starting from the defaults means that a missing key costs only its own value. A key that is
    // there but unusable costs all four: "abc" for MainLeft discards a good MainTop as well, since
    // a mixed placement would fit neither.
    std::array<double, 4> v = defaults;
    bool usable = true;
    for (int i = 0; i < 4; ++i) {
        const QString text =
            GetSetting(kPlacementApp, kPlacementSection, QString::fromLatin1(keys[i])).trimmed();
        if (text.isEmpty()) continue;  // absent: its default
        const std::optional<double> n = NumericValue(text);
        // Infinite, undefined and huge values are stopped here, before TwipsToPixels has to turn
        // them into a pixel count.
        if (!n || !std::isfinite(*n) || std::fabs(*n) > 1.0e7) {
            usable = false;
            break;
        }
        v[i] = *n;
    }
    // A placement that is no number, or that shows no part of the window on any screen, gives the
    // default placement.
    QRect wanted(TwipsToPixels(v[0]), TwipsToPixels(v[1]), TwipsToPixels(v[2]), TwipsToPixels(v[3]));
    if (usable) {
        // From here the flag answers a second question: does any screen show a part of the window?
        // A placement stored on a screen that has since been unplugged may meet none of those
        // left, and then the defaults apply.
        usable = false;
        if (wanted.width() > 0 && wanted.height() > 0)
            for (QScreen* s : QGuiApplication::screens())
                if (s->geometry().intersects(wanted)) usable = true;
    }
    if (!usable) v = defaults;

    // Width and height are stored with the frame, but resize() wants them without it. The lower
    // bound of 1 keeps a small stored size from becoming zero or negative after the subtraction.
    const int frameW = frameGeometry().width() - width();
    const int frameH = frameGeometry().height() - height();
    move(TwipsToPixels(v[0]), TwipsToPixels(v[1]));
    resize(std::max(TwipsToPixels(v[2]) - frameW, 1), std::max(TwipsToPixels(v[3]) - frameH, 1));
}

void frmMain::StoreWindowPlacement() {
    // The geometry of a minimized window is not one to come back to, so the values stored earlier
    // are kept.
    if (isMinimized()) return;
    const QRect outer = frameGeometry();
    // QString::number does not follow the locale, so the text has "." as its decimal sign whatever
    // the user's settings are.
    const auto twips = [](int pixels) { return QString::number(static_cast<float>(PixelsToTwips(pixels))); };
    // The four values go into the store together: it keeps all of them or none.
    SaveSettings(kPlacementApp, kPlacementSection,
                 {{QStringLiteral("MainLeft"), twips(outer.x())},
                  {QStringLiteral("MainTop"), twips(outer.y())},
                  {QStringLiteral("MainWidth"), twips(outer.width())},
                  {QStringLiteral("MainHeight"), twips(outer.height())}});
}

// ---------------------------------------------------------------------------------------------
// Closing

void frmMain::closeEvent(QCloseEvent* event) {
    // A refused close leaves the window open with nothing unloaded. Once a close has been granted,
    // closing_ lets any further close event pass without asking again; it is set before
    // Form_Unload, which closes other windows and may cause such an event.
    if (!closing_ && !QueryCloseWithData()) {
        event->ignore();
        return;
    }
    closing_ = true;
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    RestoreTextMenu(Text1);
    RestoreTextMenu(Text2);

    // Every other window goes, the most recent first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = *it;
        // This window is in the list too and is already closing, so it must not be closed again
        // from here. Popups and tool tips are passed over.
        if (w == this || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        if (w->isVisible()) w->close();
    }

    // Done while the close event is still being handled: the window is still on screen then, and
    // its frame geometry is the one the user sees.
    StoreWindowPlacement();
    // The program keeps the user's decimal separator as it found it: nothing to put back.
}

// close() leads to closeEvent, so leaving by the menu asks the same question as the window's close
// button.
void frmMain::mnuFileExit_Click() { close(); }

// ---------------------------------------------------------------------------------------------

void ShowMainWindow() {
    // The constructor sets mainForm, so the pointer is valid for show() although nothing is
    // assigned here. Closing deletes the window, and its destructor clears the pointer, so a later
    // call builds a new one; while a window exists, it is just shown again.
    if (!mainForm) {
        auto* window = new frmMain();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    mainForm->show();
}
