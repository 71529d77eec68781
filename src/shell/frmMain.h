#pragma once

// The main window: the navigation tree on the left, the list grids on the right (channels,
// broadcast receiver, AM list and a spare grid never shown), the menu bar, the tool bar and the
// status bar. It also holds the serial control MSComm1 and the reply timer WaitTimer that the
// radio link drives: the window is the link's host (link/LinkHost.h) and answers the data model's
// redraw request (datamodel/DataViewHooks.h) from the moment it is built until it goes.
//
// There is one main window while the program runs; MainForm() gives it (nullptr before it is
// created and after it is gone). Windows of the shell call its public refresh methods after they
// change data: MainForm()->ReShowListByData(), MainForm()->ReShowGrid(0, n, 0), ...
//
// Layout sizes and positions are in twips (15 to a pixel), measured in the client area (the part
// of the window below the menu bar), which also holds the tool bar and the status bar.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "datamodel/ModDataDefine.h"
#include "platform/FlexGrid.h"
#include "platform/MSComm.h"
#include "platform/SplitterStrip.h"
#include "platform/VbList.h"
#include "platform/VbTextBox.h"

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Creates every control and runs Form_Load. MainForm() gives the new window from the start.
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Public methods ---------------------------------------------------------------------
    // Re-applies the current language: LoadFormLangText, LoadShowTree, ShowListByData.
    void Form_ReLoad();
    // Adapts the window to ModelCode: signalling list, AM and MSK items, RadioFreLow, the tree.
    void LoadShowByModel();
    // Caption and every row of the channel grid.
    void ReShowListByData();
    // Column 1 of the broadcast grid from RadioList.
    void ReShowRadioListByData();
    // Column 1 of the AM grid from AMList.
    void ReShowAMListByData();
    // Full rebuild of all four grids: InitShowListContent, then the three ReShow...ByData.
    void ShowListByData();
    // Headers, row labels, colours and value lists of every grid.
    void InitShowListContent();
    // Header texts and the editors' value lists (called by InitShowListContent).
    void LoadShowList();
    // Rebuilds the tree for the model (and sets the file dialog's filter).
    void LoadShowTree();
    // Lays out the window with the splitter at x twips.
    void SizeControls(double x);
    // Reads the identity block from the radio (the radio link's command).
    void ReadRMGDataFromRadio();
    // Stores the channel grid's open text editor and hides the open editor.
    void SaveOldData();
    // Redraws one row: gridIndex 0 (row = channel number 1..206), 2 or 3 (row 1..101); the column
    // is ignored; any other gridIndex does nothing.
    void ReShowGrid(int16_t gridIndex, int16_t row, int16_t column);
    // Commits the open broadcast (2) or AM (3) editor into its entry and cell.
    void SaveOldGridData(int16_t gridIndex);
    // Commits and hides every editor and shows grid gridType (0..3; other values keep the grids).
    void ShowGridType(int16_t gridType);

    // ---- Form state ---------------------------------------------------------------------------
    bool IsFormLoaded = false;     // True from the end of Form_Load
    bool IsGridFilling = false;    // True while InitShowListContent runs
    bool IsEditorFilling = false;  // True while code fills the tone lists or the bank list
    bool IsSplitterMoving = false;

    // ---- Controls -----------------------------------------------------------------------------
    QWidget* Client;  // the client area
    QLabel* Image1;
    QTreeWidget* tvTreeView;
    SplitterStrip* imgSplitter;
    QFrame* picSplitter;
    // 0 channels (207 x 13), 1 spare (130 x 3), 2 broadcast receiver and 3 AM list (102 x 2).
    std::array<FlexGrid*, 4> MSFlexGrid1;
    QToolBar* tbToolBar;
    QStatusBar* sbStatusBar;

    // Hidden lookup lists of the grids.
    VbComboBox* ComboCTCSS;
    VbComboBox* ComboDCS;
    VbComboBox* Combo1;
    // In-cell editors of the channel grid (all hidden until an edit opens one). The grid keeps an
    // open editor over its cell (FlexGrid::OpenEditor) and has it stored when the cell leaves the
    // view.
    VbTextBox* TextFreRx;
    VbTextBox* TextFreTx;
    VbTextBox* TextName;  // a record text: the system's code page (SetRecordTextBox)
    VbComboBox* ComboStep;
    VbComboBox* ComboWN;
    VbComboBox* ComboPower;
    VbComboBox* ComboDe_CTC_Type;
    VbComboBox* ComboDe_CTCSS;
    VbComboBox* ComboDe_CDCSS;
    VbComboBox* ComboEn_CTC_Type;
    VbComboBox* ComboEn_CTCSS;
    VbComboBox* ComboEn_CDCSS;
    VbComboBox* ComboOptSig;
    VbListBox* ListBank;  // check list "Bank 1".."Bank 9"
    // Editors of grids 1, 2 and 3.
    VbTextBox* Text1;
    VbTextBox* Text2;
    VbTextBox* Text3;

    // Serial port of the radio link and the link's timers (all off until the link starts them).
    MSComm* MSComm1;
    QTimer* WaitTimer;     // 300 ms, reply time-out
    QTimer* CommandTimer;  // 100 ms, never started
    QTimer* ReadyTimer;    // 200 ms, never started
    QTimer* EndTimer;      // 200 ms, never started

    // The open/save file dialog's filter (classic form) and the file name it keeps between uses.
    QString dlgCommonDialogFilter;
    QString dlgCommonDialogFileName;

    // ---- Menus --------------------------------------------------------------------------------
    QMenu* mnuFile;
    QAction* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileBar0;
    QAction* mnuFilePrint;
    QAction* mnuFileBar1;
    QAction* mnuFileExit;
    QMenu* MnuModel;
    QAction* MnuModelInfo;
    QMenu* mnuEdit;
    QAction* mnuEditCH;
    QAction* MnuViewSetMode;
    QAction* MnuViewBankChannel;
    QAction* MnuViewRadio;
    QAction* MnuViewAM;
    QAction* MnuViewMSK;
    QAction* MnuViewDTMF;
    QAction* MnuView2Tone;
    QAction* MnuView5Tone;
    QAction* MnuViewScan;
    QAction* MnuViewAlert;
    QAction* MnuCommBook;
    QAction* MnuEMg;
    QAction* mnuTestData;
    QAction* mnuEditBar0;
    QAction* MnuCHBatch;
    QMenu* MnuSet;
    QAction* MnuSetCom;
    QAction* MnuSetLanguage;
    QAction* MnuSetInit;
    QMenu* mnuPro;
    QAction* mnuProRead;
    QAction* MnuProWrite;
    QAction* MnuProPassWord;
    QMenu* MnuView;
    QAction* MnuViewToolBar;
    QAction* MnuViewStatusBar;
    QMenu* MnuHelp;
    QAction* MnuHelpContent;
    QAction* MnuHelpAbout;

    // Tool-bar buttons, by key: "TNewFile", "TOpenFile", "TSaveFile", "TCommRead", "TCommPort",
    // "TCommWrite", "TAbout".
    QAction* ToolButton(const QString& key) const;

    // ---- Event handlers -----------------------------------------------------------------------
    void Form_Load();
    void Form_Unload();
    void Form_Resize();

    // File commands.
    void mnuFileNew_Click();
    void MnuSetInit_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFilePrint_Click();
    void MnuHelpContent_Click();

    // Windows of other parts of the program (each opens its dialog modally).
    void MnuModelInfo_Click();
    void mnuEditCH_Click();
    void MnuViewSetMode_Click();
    void MnuViewBankChannel_Click();
    void MnuViewRadio_Click();
    void MnuViewAM_Click();
    void MnuViewMSK_Click();
    void MnuViewDTMF_Click();
    void MnuView2Tone_Click();
    void MnuView5Tone_Click();
    void MnuViewScan_Click();
    void MnuViewAlert_Click();
    void MnuCommBook_Click();
    void MnuEMg_Click();
    void mnuTestData_Click();
    void MnuCHBatch_Click();
    void MnuSetCom_Click();
    void MnuSetLanguage_Click();
    void mnuProRead_Click();
    void MnuProWrite_Click();
    void MnuProPassWord_Click();
    void MnuViewToolBar_Click();
    void MnuViewStatusBar_Click();
    void MnuHelpAbout_Click();

    // Tree and tool bar. A command started from the menu, the tool bar or the tree runs in the
    // error guard of its handler (RunCommand).
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void tbToolBar_ButtonClick(const QString& key);
    // Runs a command's body; an error in it shows "<handlerName>Error" and ends that command only.
    void RunCommand(const char* handlerName, const std::function<void()>& body);
    // The key of a tree node ("N0", "N1", ...).
    static QString NodeKey(const QTreeWidgetItem* node);

    // Grids (index = MSFlexGrid1 index).
    void MSFlexGrid1_Click(int index);
    void MSFlexGrid1_EnterCell(int index);
    void MSFlexGrid1_DblClick(int index);
    void MSFlexGrid1_KeyPress(int index, int& keyAscii);
    void MSFlexGrid1_KeyDown(int index, int& keyCode, int shift);

    // Editors of the broadcast and AM grids.
    void Text2_GotFocus();
    void Text3_GotFocus();
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);

    // Editors of the channel grid.
    void TextFreRx_GotFocus();
    void TextFreTx_GotFocus();
    void TextName_GotFocus();
    void TextFreRx_KeyPress(int& keyAscii);
    void TextFreTx_KeyPress(int& keyAscii);
    void TextName_KeyPress(int& keyAscii);
    void ComboStep_Click();
    void ComboWN_Click();
    void ComboPower_Click();
    void ComboOptSig_Click();
    void ComboDe_CTC_Type_Click();
    void ComboEn_CTC_Type_Click();
    void ComboDe_CTCSS_Click();
    void ComboEn_CTCSS_Click();
    void ComboDe_CDCSS_Click();
    void ComboEn_CDCSS_Click();
    void ComboStep_KeyPress(int& keyAscii);
    void ComboWN_KeyPress(int& keyAscii);
    void ComboPower_KeyPress(int& keyAscii);
    void ComboOptSig_KeyPress(int& keyAscii);
    void ComboDe_CTC_Type_KeyPress(int& keyAscii);
    void ComboEn_CTC_Type_KeyPress(int& keyAscii);
    void ComboDe_CTCSS_KeyPress(int& keyAscii);
    void ComboEn_CTCSS_KeyPress(int& keyAscii);
    void ComboDe_CDCSS_KeyPress(int& keyAscii);
    void ComboEn_CDCSS_KeyPress(int& keyAscii);
    void ComboDe_CTC_Type_KeyDown(int& keyCode, int shift);
    void ComboEn_CTC_Type_KeyDown(int& keyCode, int shift);
    void ComboDe_CTCSS_KeyDown(int& keyCode, int shift);
    void ComboEn_CTCSS_KeyDown(int& keyCode, int shift);
    void ComboDe_CDCSS_KeyDown(int& keyCode, int shift);
    void ComboEn_CDCSS_KeyDown(int& keyCode, int shift);
    void ListBank_ItemCheck(int item);
    void ShowDeToneCombo(int16_t stage);
    void ShowEnToneCombo(int16_t stage);
    bool CheckRowHasData(int16_t row);

    // Splitter.
    void imgSplitter_MouseDown(double x);
    void imgSplitter_MouseMove(double x);
    void imgSplitter_MouseUp(double x);

    // Radio link.
    void MSComm1_OnComm();
    void WaitTimer_Timer();
    void CommandTimer_Timer();
    void ReadyTimer_Timer();
    void EndTimer_Timer();

    // The window placement kept in the per-user settings store (application "Travune", section
    // "Settings"): MainLeft, MainTop, MainWidth, MainHeight, in twips.
    void LoadWindowPlacement();
    void StoreWindowPlacement();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateControls();
    void SetUpGrids();
    void FillHiddenLists();
    // Writes columns 1..10 of one channel-grid row from a channel record.
    struct RowTexts;
    void ShowChannelRow(const FreData& record, const RowTexts& texts);
    void ClearChannelRow(int row);
    QString RadioCellText(int entry, bool lookAtUseFlag) const;
    QString AMCellText(int entry) const;
    // The accessible names of the tree and the grids, in the current language.
    void NameControls();
    // Where the splitter starts: the designed position, or further right when the tree needs more
    // room to show its texts whole (twips).
    double StartSplitterPosition() const;
    // Asks about unsaved data before the window closes; false keeps it open.
    bool QueryCloseWithData();
    // The file dialog, then the data file and the redraw of everything it changed.
    void OpenFile();
    // Saves the data to CurFileName, or to path (Save As) when one is given.
    void SaveFile(const QString& path = QString());
    // The window becomes the radio link's host (frmMainLink.cpp).
    void FillLinkHost();
    bool closing_ = false;
    bool splitterDragged_ = false;  // the user has moved the splitter
};

// The main window while it exists, else nullptr.
frmMain* MainForm();

// Creates the main window when there is none (running its Form_Load) and shows it modeless; it is
// deleted when it closes.
void ShowMainWindow();
