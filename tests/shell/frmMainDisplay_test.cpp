// The main window's display: the channel grid with its row rules, the broadcast and AM lists, the
// caption, the tree, the model-dependent menus, the language and the layout.

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "channels/FrmBank.h"
#include "common/ModalDriver.h"
#include "datamodel/ModFreDataFun.h"
#include "frmMainFixture.h"
#include "link/FrmComSet.h"
#include "platform/Tag.h"
#include "report/FrmPrintList.h"

namespace mainwindowtest {
namespace {

using Row = std::vector<QString>;

class Display : public MainWindowTest {};

TEST_F(Display, DefaultChannelsCaptionAndHeaders) {
    Open();
    EXPECT_EQ(window->windowTitle(),
              "Travune[OrviUV-A-USA:UHF(400 - 480 MHz) VHF(136 - 174 MHz)][File:new.dat]");

    EXPECT_EQ(RowOf(0, 0), (Row{"CH", "RX Freq", "TX Freq", "Name", "Step", "Bandwidth", "Bank", "Power",
                                "CTCSS/DCS\r\nDecode", "CTCSS/DCS\r\nEncode", "Signalling", "Edit", ""}));
    const Row uhf1{"0",    "440.00000", "440.00000", "",    "2.5K", "25K", "1",
                   "High", "Off",       "Off",       "Off", ">>",   ""};
    const Row vhf2{"1",    "155.00000", "155.00000", "",    "2.5K", "25K", "1",
                   "High", "Off",       "Off",       "Off", ">>",   ""};
    EXPECT_EQ(RowOf(0, 1), uhf1);
    EXPECT_EQ(RowOf(0, 2), vhf2);
    const char* special[] = {"PL1", "PU1", "PL2", "PU2", "VFO1", "VFO2"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(special[i]);
        const bool uhf = i % 2 == 0;
        const QString f = uhf ? "440.00000" : "155.00000";
        EXPECT_EQ(RowOf(0, 201 + i),
                  (Row{special[i], f, f, "", "2.5K", "25K", "", "High", "Off", "Off", "Off", ">>", ""}));
    }
    // Rows of absent channels keep only their label and ">>".
    EXPECT_EQ(RowOf(0, 3), (Row{"2", "", "", "", "", "", "", "", "", "", "", ">>", ""}));
    EXPECT_EQ(Grid(0)->TextMatrix(200, 0), "199");

    // Broadcast and AM lists of new data.
    EXPECT_EQ(RowOf(2, 0), (Row{"ID", "RX Freq"}));
    EXPECT_EQ(RowOf(2, 1), (Row{"0", "108.0000"}));
    EXPECT_EQ(RowOf(2, 2), (Row{"1", ""}));
    EXPECT_EQ(RowOf(2, 101), (Row{"VFO", "108.0000"}));
    EXPECT_EQ(RowOf(3, 1), (Row{"0", ""}));
    EXPECT_EQ(RowOf(3, 101), (Row{"VFO", "122.0000"}));

    // Only the channel grid is shown; the colours of headers, labels and even rows.
    EXPECT_FALSE(Grid(0)->isHidden());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(Grid(i)->isHidden());
    EXPECT_EQ(Grid(0)->CellForeColor(0, 5), QColor(0, 0, 155));
    EXPECT_EQ(Grid(0)->CellForeColor(7, 0), QColor(0, 0, 255));
    EXPECT_EQ(Grid(0)->CellBackColor(2, 4), QColor(250, 250, 240));
    EXPECT_EQ(Grid(0)->CellBackColor(3, 4), QColor(Qt::white));
    EXPECT_EQ(Grid(3)->CellBackColor(100, 1), QColor(250, 250, 240));
    EXPECT_TRUE(boxes.empty());
}

// One channel drawn with unusual field values: each case changes the record and names the cells
// it expects.
TEST_F(Display, RowRulesAndOutOfRangeValues) {
    struct Case {
        const char* what;
        void (*change)(FreData&);
        const char* model;
        int col;
        const char* text;
    };
    const Case cases[] = {
        {"minus offset",
         [](FreData& r) {
             r.FreRx = "014560000";
             r.FreOffset = "000060000";
             r.OffsetDir = 1;
         },
         "OrviUSA", 2, "145.00000"},
        {"plus offset",
         [](FreData& r) {
             r.FreRx = "014560000";
             r.FreOffset = "000060000";
             r.OffsetDir = 2;
         },
         "OrviUSA", 2, "146.20000"},
        {"unknown direction",
         [](FreData& r) {
             r.FreRx = "014560000";
             r.FreOffset = "000060000";
             r.OffsetDir = 3;
         },
         "OrviUSA", 2, "145.60000"},
        {"offset without rx",
         [](FreData& r) {
             r.FreRx = "FFFFFFFFF";
             r.FreOffset = "000060000";
             r.OffsetDir = 1;
         },
         "OrviUSA", 2, ""},
        {"narrow above 1", [](FreData& r) { r.WN = 7; }, "OrviUSA", 5, "12.5K"},
        {"power above 1", [](FreData& r) { r.Power = 5; }, "OrviUSA", 7, "High"},
        {"power negative", [](FreData& r) { r.Power = -3; }, "OrviUSA", 7, "High"},
        {"power low", [](FreData& r) { r.Power = 1; }, "OrviUSA", 7, "Low"},
        {"step 9", [](FreData& r) { r.Step = 9; }, "OrviUSA", 4, ""},
        {"step negative", [](FreData& r) { r.Step = -1; }, "OrviUSA", 4, ""},
        {"step 8", [](FreData& r) { r.Step = 8; }, "OrviUSA", 4, "50K"},
        {"custom tone",
         [](FreData& r) {
             r.De_CTC_Type = 1;
             r.De_CTCSS = 51;
         },
         "OrviUSA", 8, "Custom"},
        {"index 52",
         [](FreData& r) {
             r.De_CTC_Type = 1;
             r.De_CTCSS = 52;
         },
         "OrviUSA", 8, ""},
        {"index 50",
         [](FreData& r) {
             r.De_CTC_Type = 1;
             r.De_CTCSS = 50;
         },
         "OrviUSA", 8, "254.1"},
        // An index outside the tone list names no tone: nothing, as the report prints it.
        {"index 60",
         [](FreData& r) {
             r.De_CTC_Type = 1;
             r.De_CTCSS = 60;
         },
         "OrviUSA", 8, ""},
        {"index negative",
         [](FreData& r) {
             r.En_CTC_Type = 1;
             r.En_CTCSS = -4;
         },
         "OrviUSA", 9, ""},
        {"dcs",
         [](FreData& r) {
             r.De_CTC_Type = 2;
             r.De_CDCSS = 19;
         },
         "OrviUSA", 8, "D023N"},
        {"dcs inverted",
         [](FreData& r) {
             r.En_CTC_Type = 2;
             r.En_CDCSS = 19;
             r.En_CDCSS_Inv = 1;
         },
         "OrviUSA", 9, "D023I"},
        // A DCS code outside 0..511 names no code: nothing, as the report prints it.
        {"dcs 511",
         [](FreData& r) {
             r.En_CTC_Type = 2;
             r.En_CDCSS = 511;
         },
         "OrviUSA", 9, "D777N"},
        {"dcs 512",
         [](FreData& r) {
             r.En_CTC_Type = 2;
             r.En_CDCSS = 512;
         },
         "OrviUSA", 9, ""},
        {"dcs 600",
         [](FreData& r) {
             r.De_CTC_Type = 2;
             r.De_CDCSS = 600;
         },
         "OrviUSA", 8, ""},
        {"dcs negative",
         [](FreData& r) {
             r.De_CTC_Type = 2;
             r.De_CDCSS = -7;
             r.De_CDCSS_Inv = 3;
         },
         "OrviUSA", 8, ""},
        {"tone type 9", [](FreData& r) { r.De_CTC_Type = 9; }, "OrviUSA", 8, "Off"},
        {"dtmf",
         [](FreData& r) {
             r.OptSig = 1;
             r.DTMFNo = 0;
         },
         "OrviUSA", 10, "DTMF M1"},
        {"two-tone",
         [](FreData& r) {
             r.OptSig = 2;
             r.Tone2No = 5;
         },
         "OrviUSA", 10, "2tone 5"},
        {"five-tone",
         [](FreData& r) {
             r.OptSig = 3;
             r.Tone5No = 42;
         },
         "OrviUSA", 10, "5tone 42"},
        {"msk elsewhere",
         [](FreData& r) {
             r.OptSig = 4;
             r.MSKNo = 3;
         },
         "OrviUSA", 10, "Off"},
        {"msk",
         [](FreData& r) {
             r.OptSig = 4;
             r.MSKNo = 3;
         },
         "OrviUSD", 10, "MSK 3"},
        {"signalling 9", [](FreData& r) { r.OptSig = 9; }, "OrviUSD", 10, "Off"},
        {"name", [](FreData& r) { SetFixedTextWithNull(r.CHName, "AB"); }, "OrviUSA", 3, "AB"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelCode = c.model;
        InitAllData();
        c.change(UFreData[0]);
        window->ReShowListByData();
        EXPECT_EQ(Grid(0)->TextMatrix(1, c.col), c.text);
    }
}

TEST_F(Display, ChannelNumbersWithoutARowAreNotDrawn) {
    Open();
    UFreData[0].CHNo = 0;
    UFreData[1].CHNo = 300;
    CurData.CHCount = 300;  // more than the table holds
    window->ReShowListByData();
    window->ReShowGrid(0, 300, 0);
    window->ReShowGrid(0, -1, 0);
    window->ReShowGrid(2, 500, 0);
    window->ReShowGrid(3, 0, 0);
    EXPECT_EQ(Grid(0)->TextMatrix(1, 1), "");  // channel 1 is gone from the table
    EXPECT_EQ(Grid(0)->TextMatrix(201, 1), "440.00000");
}

TEST_F(Display, RedrawOfDeletedChannelsAndSingleRows) {
    Open();
    // Channel 5 exists, then is deleted: its row becomes blank but keeps label and ">>".
    AddDefaultChannel(5, "440.0");
    window->ReShowListByData();
    EXPECT_EQ(Grid(0)->TextMatrix(5, 1), "440.00000");
    DeleteCHData(5);
    window->ReShowListByData();
    EXPECT_EQ(RowOf(0, 5), (Row{"4", "", "", "", "", "", "", "", "", "", "", ">>", ""}));

    // ReShowGrid redraws one row from the table, whatever the column argument.
    SetFixedTextWithNull(UFreData[0].CHName, "ONE");
    SetFixedTextWithNull(UFreData[1].CHName, "TWO");
    window->ReShowGrid(0, 1, 99);
    EXPECT_EQ(Grid(0)->TextMatrix(1, 3), "ONE");
    EXPECT_EQ(Grid(0)->TextMatrix(2, 3), "");
    // Another grid index does nothing; a row without a channel is emptied in columns 1..10 only.
    window->ReShowGrid(1, 2, 0);
    EXPECT_EQ(Grid(0)->TextMatrix(2, 3), "");
    Grid(0)->SetTextMatrix(7, 1, "stale");
    Grid(0)->SetTextMatrix(7, 12, "keep");
    window->ReShowGrid(0, 7, 99);
    EXPECT_EQ(RowOf(0, 7), (Row{"6", "", "", "", "", "", "", "", "", "", "", ">>", "keep"}));

    // Broadcast and AM rows, also without looking at the used flag.
    CurData.RadioList[4].Fre = "00953000";
    window->ReShowGrid(2, 5, 0);
    EXPECT_EQ(Grid(2)->TextMatrix(5, 1), "95.3000");
    CurData.AMList[3] = "121.5";
    window->ReShowGrid(3, 4, 0);
    EXPECT_EQ(Grid(3)->TextMatrix(4, 1), "121.5000");
    // The full list redraw looks at the used flag.
    window->ReShowRadioListByData();
    EXPECT_EQ(Grid(2)->TextMatrix(5, 1), "");
}

std::vector<QString> TreeKeys(const QTreeWidget* tree) {
    std::vector<QString> keys;
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) keys.push_back(frmMain::NodeKey(root->child(i)));
    return keys;
}

TEST_F(Display, TreeAndMenusFollowModelAndMode) {
    struct Case {
        const char* model;
        bool testMode;
        std::vector<QString> keys;
        int optSigItems;
        bool amAndMsk;
        double radioLow;
    };
    const std::vector<QString> usa{"N1", "N3", "N4", "N15", "N5", "N6", "N7", "N11", "N8", "N9"};
    const std::vector<QString> usd{"N1", "N3", "N16", "N17", "N4", "N15",
                                   "N5", "N6", "N7",  "N11", "N8", "N9"};
    std::vector<QString> usaTest = usa;
    usaTest.push_back("N14");
    const Case cases[] = {
        {"OrviUSA", false, usa, 4, false, 76.0},
        {"OrviUSD", false, usd, 5, true, 64.0},
        {"OrviUSA", true, usaTest, 4, false, 76.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.testMode ? " test mode" : ""));
        ModelCode = c.model;
        ModelShowName = GetModelShowName(ModelCode);
        IsTestDataMode = c.testMode;
        Open();
        const QTreeWidgetItem* root = window->tvTreeView->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), ModelShowName);
        EXPECT_EQ(frmMain::NodeKey(root), "N0");
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(TreeKeys(window->tvTreeView), c.keys);
        EXPECT_EQ(window->ComboOptSig->ListCount(), c.optSigItems);
        EXPECT_EQ(window->ComboOptSig->List(0), "Off");
        EXPECT_EQ(window->ComboOptSig->List(c.optSigItems - 1), c.amAndMsk ? "MSK" : "5Tone");
        EXPECT_EQ(window->MnuViewAM->isVisible(), c.amAndMsk);
        EXPECT_EQ(window->MnuViewMSK->isVisible(), c.amAndMsk);
        EXPECT_TRUE(window->MnuView2Tone->isVisible());
        EXPECT_EQ(window->mnuTestData->isVisible(), c.testMode);
        EXPECT_FALSE(window->mnuFilePrint->isVisible());
        EXPECT_FALSE(window->MnuHelpContent->isVisible());
        EXPECT_FALSE(window->MnuViewScan->isEnabled());
        EXPECT_EQ(RadioFreLow, c.radioLow);
    }
    // Switching back rebuilds the lists and limits.
    ModelCode = "OrviUSD";
    window->LoadShowByModel();
    ModelCode = "OrviUSA";
    window->LoadShowByModel();
    EXPECT_EQ(window->ComboOptSig->ListCount(), 4);
    EXPECT_FALSE(window->MnuViewAM->isVisible());
    EXPECT_EQ(RadioFreLow, 76.0);
    EXPECT_EQ(window->dlgCommonDialogFilter, "Data File (*.dat)|*.dat");
}

TEST_F(Display, TreeNodesSwitchGrids) {
    ModelCode = "OrviUSD";
    Open();
    QTreeWidgetItem* root = window->tvTreeView->topLevelItem(0);
    auto node = [root](const QString& key) -> QTreeWidgetItem* {
        for (int i = 0; i < root->childCount(); ++i)
            if (frmMain::NodeKey(root->child(i)) == key) return root->child(i);
        return nullptr;
    };
    auto shown = [this] {
        int s = -1;
        for (int i = 0; i < 4; ++i)
            if (!Grid(i)->isHidden()) s = s == -1 ? i : 99;
        return s;
    };
    window->tvTreeView_NodeClick(node("N3"));
    EXPECT_EQ(shown(), 2);
    window->tvTreeView_NodeClick(node("N16"));
    EXPECT_EQ(shown(), 3);
    window->tvTreeView_NodeClick(root);  // the root does nothing
    EXPECT_EQ(shown(), 3);
    window->tvTreeView_NodeClick(node("N1"));
    EXPECT_EQ(shown(), 0);
    window->MnuViewRadio->trigger();
    EXPECT_EQ(shown(), 2);
    window->mnuEditCH->trigger();
    EXPECT_EQ(shown(), 0);
    // Nodes of windows that are not there yet open nothing.
    // The bank node opens the bank dialog.
    RunModal<FrmBank>([&] { window->tvTreeView_NodeClick(node("N15")); }, [](FrmBank* d) { d->reject(); });
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Display, MenusAndToolBarTakeTheLanguageTexts) {
    Open();
    EXPECT_EQ(window->mnuFile->title(), "&File");
    EXPECT_EQ(window->mnuFileNew->text(), "&New");
    EXPECT_EQ(window->mnuFileNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(window->mnuFileOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(window->mnuFileSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(window->MnuViewBankChannel->text(), "Ban&k");
    EXPECT_EQ(window->MnuHelp->title(), "&Help");
    EXPECT_TRUE(window->MnuViewToolBar->isChecked());
    EXPECT_TRUE(window->MnuViewStatusBar->isChecked());
    // The tips are the menu texts without their access-key marks.
    const std::vector<std::pair<const char*, const char*>> tips{
        {"TNewFile", "New"},   {"TOpenFile", "Open..."},
        {"TSaveFile", "Save"}, {"TCommRead", "Read from Radio"},
        {"TCommPort", ""},     {"TCommWrite", "Write to Radio"},
        {"TAbout", "About"}};
    for (const auto& [key, tip] : tips) {
        ASSERT_NE(window->ToolButton(key), nullptr) << key;
        EXPECT_EQ(window->ToolButton(key)->toolTip(), tip) << key;
    }
    // The port button works although it has no tooltip: it opens the port dialog.
    EXPECT_TRUE(RunModal<FrmComSet>([&] { window->ToolButton("TCommPort")->trigger(); },
                                    [](FrmComSet* dialog) { dialog->close(); }));

    // A language change: menus, tree and grids follow; the tool-bar tips keep the first language.
    LangIndex = 2;
    LangFileName = "chinese.ini";
    LangFilePath = "/language/chinese.ini";
    window->Form_ReLoad();
    EXPECT_EQ(window->mnuFile->title(), "文件(&F)");
    EXPECT_EQ(window->mnuFileNew->text(), "新建(&N)");
    EXPECT_EQ(window->ToolButton("TNewFile")->toolTip(), "New");
    EXPECT_EQ(window->tvTreeView->topLevelItem(0)->child(2)->text(0), "功能设置");
    EXPECT_EQ(Grid(0)->TextMatrix(0, 1), "接收频率");
    EXPECT_EQ(Grid(0)->TextMatrix(1, 7), "高");
    EXPECT_EQ(window->dlgCommonDialogFilter, "数据文件 (*.dat)|*.dat");
    // The custom-tone item keeps the text of the language it was added in.
    EXPECT_EQ(window->ComboDe_CTCSS->List(51), "Custom");
    EXPECT_EQ(window->ComboDe_CTCSS->ListCount(), 52);
    EXPECT_EQ(window->ComboPower->List(0), "高");
    EXPECT_EQ(window->ComboDe_CDCSS->ListCount(), 1024);
    EXPECT_EQ(window->ComboEn_CDCSS->List(512 + 19), "D023I");
    EXPECT_EQ(window->ComboDCS->List(511), "777N");
}

// Opened in Chinese, the tips and the names leave out the access keys of the Chinese menu texts,
// which are written after the word in brackets ("新建(&N)"), as the English ones leave out the "&".
TEST_F(Display, ChineseToolBarTipsAndNamesShowNoAccessKey) {
    UseLanguage(2);
    Open();
    struct Button {
        const char* key;
        const char* tip;
        const char* name;
    };
    const Button buttons[] = {
        {"TNewFile", "新建", "新建"},  {"TOpenFile", "打开...", "打开..."},
        {"TSaveFile", "保存", "保存"}, {"TCommRead", "读取数据", "读取数据"},
        {"TCommPort", "", "串口"},     {"TCommWrite", "写入数据", "写入数据"},
        {"TAbout", "关于", "关于"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.key);
        QAction* a = window->ToolButton(b.key);
        ASSERT_NE(a, nullptr);
        QWidget* button = window->tbToolBar->widgetForAction(a);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(b.tip));
        EXPECT_EQ(button->toolTip(), a->toolTip());
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(b.name));
    }
    const std::pair<int, const char*> grids[] = {{0, "信道"}, {2, "收音机"}, {3, "AM信道"}};
    for (const auto& [grid, name] : grids)
        EXPECT_EQ(Grid(grid)->accessibleName(), QString::fromUtf8(name)) << grid;
}

// The letter after a single "&" of a menu text, upper case; none for a text without one.
QChar Accelerator(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toUpper();
        ++i;  // "&&" is a plain "&"
    }
    return QChar();
}

// Alt+letter opens a menu or runs an item only when no other of the same menu has that letter.
TEST_F(Display, EveryMenuHasAcceleratorsOfItsOwn) {
    Open();
    for (const int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        window->Form_ReLoad();
        std::vector<std::pair<QString, QList<QAction*>>> menus = {{"menu bar", window->menuBar()->actions()}};
        for (QAction* a : window->menuBar()->actions())
            if (a->menu() != nullptr) menus.emplace_back(a->text(), a->menu()->actions());
        ASSERT_GE(menus.size(), 8u);
        for (const auto& [menu, items] : menus) {
            std::map<QChar, QString> seen;
            for (QAction* a : items) {
                if (a->isSeparator()) continue;
                EXPECT_FALSE(a->text().isEmpty()) << menu.toStdString();
                const QChar key = Accelerator(a->text());
                if (key.isNull()) continue;
                const auto [at, fresh] = seen.emplace(key, a->text());
                EXPECT_TRUE(fresh) << menu.toStdString() << ": \"" << at->second.toStdString() << "\" and \""
                                   << a->text().toStdString() << "\"";
            }
        }
    }
}

TEST_F(Display, GridIgnoresTypedLetters) {
    Open();
    window->show();
    FlexGrid* g = Grid(0);
    g->setCurrentCell(4, 2);  // row 5, column 3
    for (const char* letter : {"P", "V", "1"}) PressKey(g, letter[0], Qt::NoModifier, letter);
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->Col(), 3);
    PressKey(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 6);
}

TEST_F(Display, LayoutFollowsSplitterAndBars) {
    Open();
    window->show();
    window->resize(1000, 600);
    QApplication::processEvents();
    const auto twips = [](int px) { return px * 15.0; };

    window->SizeControls(5);  // smallest position: 30
    EXPECT_EQ(window->imgSplitter->x(), 2);
    EXPECT_EQ(window->tvTreeView->width(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Grid(i)->x(), 5);  // 70 twips

    window->SizeControls(3000);
    const int clientW = window->Client->width();
    EXPECT_EQ(Grid(0)->x(), TwipsToPixels(3040));
    EXPECT_EQ(Grid(0)->width(), clientW - Grid(0)->x());
    // The channel columns are wider than this grid: nothing is left for the filler column.
    EXPECT_EQ(Grid(0)->ColWidth(12), 0);
    EXPECT_EQ(Grid(2)->width(), clientW - Grid(2)->x());

    // A narrow window: the channel grid keeps its smallest width and reaches past the edge.
    window->resize(400, 600);
    QApplication::processEvents();
    window->SizeControls(3000);
    EXPECT_EQ(Grid(0)->width(), TwipsToPixels(11438));
    window->SizeControls(1e6);
    EXPECT_EQ(Grid(2)->width(), TwipsToPixels(1830));
    // Never beyond the outer width less 30.
    EXPECT_EQ(window->imgSplitter->x(), TwipsToPixels(twips(window->frameGeometry().width()) - 30));

    // Hiding the tool bar moves tree and grids to the top and lengthens them.
    window->SizeControls(3000);
    const int top = window->tvTreeView->y();
    const int height = window->tvTreeView->height();
    EXPECT_GT(top, 0);
    window->MnuViewToolBar->trigger();
    EXPECT_TRUE(window->tbToolBar->isHidden());
    EXPECT_FALSE(window->MnuViewToolBar->isChecked());
    EXPECT_EQ(window->tvTreeView->y(), 0);
    EXPECT_EQ(Grid(0)->y(), 0);
    EXPECT_EQ(window->tvTreeView->height(), height + top);
    EXPECT_EQ(Grid(0)->height(), window->tvTreeView->height() - 2);  // 30 twips shorter
    window->MnuViewStatusBar->trigger();
    EXPECT_TRUE(window->sbStatusBar->isHidden());
    EXPECT_EQ(window->tvTreeView->height(), window->Client->height());

    // The splitter drag: the bar stops at half the window; the release lays the window out.
    window->imgSplitter_MouseDown(0);
    EXPECT_FALSE(window->picSplitter->isHidden());
    window->imgSplitter_MouseMove(1e6);
    EXPECT_EQ(window->picSplitter->x(), TwipsToPixels(twips(window->frameGeometry().width()) / 2));
    window->imgSplitter_MouseMove(-1e6);
    EXPECT_EQ(window->picSplitter->x(), 2);
    window->imgSplitter_MouseMove(1500 - twips(window->imgSplitter->x()));
    window->imgSplitter_MouseUp(0);
    EXPECT_TRUE(window->picSplitter->isHidden());
    EXPECT_FALSE(window->IsSplitterMoving);
    EXPECT_EQ(window->imgSplitter->x(), TwipsToPixels(1500));
    EXPECT_EQ(window->tvTreeView->width(), TwipsToPixels(1500));
}

// The print item is hidden (the start-up switches printing off), but its command opens the
// print-item dialog over the main window.
TEST_F(Display, PrintCommandOpensThePrintItemDialog) {
    Open();
    EXPECT_FALSE(window->mnuFilePrint->isVisible());
    EXPECT_TRUE(RunModal<FrmPrintList>([&] { window->mnuFilePrint_Click(); },
                                       [](FrmPrintList* d) {
                                           EXPECT_EQ(d->parentWidget(), MainForm());
                                           d->reject();
                                       }));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace mainwindowtest
