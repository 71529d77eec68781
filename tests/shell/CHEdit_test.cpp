// Editing the channel grid in place: the editors laid over the cells, their key rules (also for
// text that arrives by paste, drag and drop or an input method), the stores of lists and text
// boxes, channels created and deleted through the receive frequency, the tone and bank lists, and
// the row copy, cut and paste keys.

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "channels/FrmCHEdit.h"
#include "common/ModalDriver.h"
#include "datamodel/ModBank.h"
#include "datamodel/ModFreDataFun.h"
#include "datamodel/ModShowFreFun.h"
#include "frmMainFixture.h"

namespace mainwindowtest {
namespace {

class CHEdit : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }

    // Moves to cell (row, col) of the channel grid, as a click or an arrow key does.
    void Cell(int row, int col) { Grid(0)->setCurrentCell(row - 1, col - 1); }
    // Moves there and presses Enter on the grid, which opens the cell's editor.
    void Edit(int row, int col) {
        Cell(row, col);
        PressEnter(Grid(0));
    }
    // The editors of the channel grid that are not hidden.
    std::vector<QWidget*> OpenEditors() const {
        std::vector<QWidget*> v;
        for (QWidget* e : std::initializer_list<QWidget*>{
                 window->TextFreRx, window->TextFreTx, window->TextName, window->ComboStep, window->ComboWN,
                 window->ComboPower, window->ComboDe_CTC_Type, window->ComboDe_CTCSS, window->ComboDe_CDCSS,
                 window->ComboEn_CTC_Type, window->ComboEn_CTCSS, window->ComboEn_CDCSS, window->ComboOptSig,
                 window->ListBank})
            if (!e->isHidden()) v.push_back(e);
        return v;
    }
    QWidget* OpenEditor() const {
        const auto v = OpenEditors();
        EXPECT_LE(v.size(), 1u);
        return v.empty() ? nullptr : v.front();
    }
    static FreData& Ch(int n) {
        const int i = GetCHIndexByNum(static_cast<int16_t>(n));
        EXPECT_GE(i, 0) << "channel " << n;
        return UFreData[std::max(i, 0)];
    }
    static QString Rx(int n) { return CutStrByNull(Ch(n).FreRx); }
    // A reference of the settings to an absent channel: ReCheckWorkCHNum moves it.
    static void DangleWorkChannel() { CurData.SetData.Option.MemoryCH1 = 99; }
    static bool WorkChannelRepaired() { return CurData.SetData.Option.MemoryCH1 != 99; }
    int Boxes(const QString& prompt) const {
        int n = 0;
        for (const MsgBoxCall& b : boxes) n += b.prompt == prompt ? 1 : 0;
        return n;
    }
    void PressCtrl(int key, Qt::KeyboardModifiers more = Qt::NoModifier, int grid = 0) {
        PressKey(Grid(grid), key, Qt::ControlModifier | more);
    }
    QPoint CellCentre(int row, int col) const {
        return Grid(0)->visualItemRect(Grid(0)->item(row - 1, col - 1)).center();
    }
    void Mouse(QEvent::Type type, int row, int col) {
        const QPointF p = CellCentre(row, col);
        QMouseEvent e(type, p, Grid(0)->viewport()->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid(0)->viewport(), &e);
    }
    void DoubleClick(int row, int col) {
        Mouse(QEvent::MouseButtonPress, row, col);
        Mouse(QEvent::MouseButtonRelease, row, col);
        Mouse(QEvent::MouseButtonDblClick, row, col);
        Mouse(QEvent::MouseButtonRelease, row, col);
    }
    static constexpr const char* kMustRetain = "Must retain the one channels!";
};

// Each column of a row with a channel opens its own editor over the cell, filled from the channel,
// and opening it stores nothing.
TEST_F(CHEdit, EachColumnOpensItsEditorFilledFromTheChannel) {
    FreData& c1 = Ch(1);
    c1.WN = 1;
    c1.OptSig = 2;
    c1.Power = 1;
    c1.Step = 3;
    c1.En_CTC_Type = 2;
    c1.En_CDCSS = 19;  // octal 023
    c1.En_CDCSS_Inv = 1;
    c1.De_CTC_Type = 1;
    c1.De_CTCSS = 12;
    SetFixedText(c1.CHName, "CALL");
    AddToBank(1, 4);
    window->ReShowListByData();

    struct Case {
        int col;
        QWidget* editor;
        QString shows;
    };
    const Case cases[] = {
        {1, window->TextFreRx, "440.00000"},    {2, window->TextFreTx, "440.00000"},
        {3, window->TextName, "CALL"},          {4, window->ComboStep, "10K"},
        {5, window->ComboWN, "12.5KHz"},        {7, window->ComboPower, "Low"},
        {8, window->ComboDe_CTC_Type, "CTCSS"}, {9, window->ComboEn_CTC_Type, "DCS"},
        {10, window->ComboOptSig, "2Tone"},
    };
    // The text boxes store when they close; the lists only when something is picked.
    FreData before = c1;
    const BankTable banks = CurData.BankData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        if (c.col == 4) before = Ch(1);
        Edit(1, c.col);
        ASSERT_EQ(OpenEditor(), c.editor);
        EXPECT_EQ(CurCHNo, 1);
        EXPECT_EQ(CurEditRow, 1);
        EXPECT_EQ(CurEditCol, c.col);
        const QRect cell = Grid(0)->CellRectPixels(1, c.col).translated(Grid(0)->pos());
        EXPECT_EQ(c.editor->pos(), cell.topLeft());
        EXPECT_EQ(c.editor->width(), cell.width());
        EXPECT_TRUE(c.editor->hasFocus());
        if (auto* box = dynamic_cast<VbTextBox*>(c.editor)) {
            EXPECT_EQ(box->height(), cell.height());
            EXPECT_EQ(box->text(), c.shows);
            EXPECT_EQ(box->selectedText(), c.shows);
        } else {
            EXPECT_EQ(static_cast<VbComboBox*>(c.editor)->Text(), c.shows);
        }
        Cell(5, 5);  // leaving the cell closes the editor
        EXPECT_EQ(OpenEditor(), nullptr);
    }
    // The bank list, ticked as the bank table says.
    Edit(1, 6);
    ASSERT_EQ(OpenEditor(), window->ListBank);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(window->ListBank->Selected(i), i == 0 || i == 3) << i;
    Cell(5, 5);

    EXPECT_EQ(Ch(1), before);
    EXPECT_EQ(CurData.BankData, banks);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CHEdit, OpeningAListNeverStoresItsFallbackItem) {
    // A signalling type the model's list lacks opens on the first item, and stays stored.
    Ch(1).OptSig = 4;
    Ch(1).Step = 12;
    window->ReShowListByData();
    Edit(1, 10);
    EXPECT_EQ(window->ComboOptSig->ListIndex(), 0);
    PressEnter(window->ComboOptSig);
    Edit(1, 4);
    EXPECT_EQ(window->ComboStep->ListIndex(), 0);
    PressEnter(window->ComboStep);
    EXPECT_EQ(Ch(1).OptSig, 4);
    EXPECT_EQ(Ch(1).Step, 12);
}

TEST_F(CHEdit, CellsThatOpenNothingOrTheChannelDialog) {
    const FreData before = Ch(1);
    // The filler column and the ">>" column open no editor; ">>" opens the channel dialog on its row.
    Edit(1, 12);
    EXPECT_EQ(OpenEditor(), nullptr);
    RunModal<FrmCHEdit>([&] { Edit(7, 11); }, [](FrmCHEdit* d) { d->reject(); });
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(CurCHNo, 7);
    EXPECT_EQ(CurEditRow, 7);
    EXPECT_EQ(CurEditCol, 11);
    // The banks of a special channel are not edited here.
    Edit(201, 6);
    EXPECT_EQ(OpenEditor(), nullptr);
    // Keys and double clicks on the other grids open nothing here.
    window->MSFlexGrid1_DblClick(1);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(Ch(1), before);
}

TEST_F(CHEdit, AMouseDoubleClickOpensTheEditorAndLeavesItOpen) {
    DoubleClick(1, 3);
    EXPECT_EQ(OpenEditor(), window->TextName);
    DoubleClick(2, 7);
    EXPECT_EQ(OpenEditor(), window->ComboPower);
    EXPECT_EQ(CurCHNo, 2);
    // A single click on another cell closes it.
    Mouse(QEvent::MouseButtonPress, 4, 4);
    Mouse(QEvent::MouseButtonRelease, 4, 4);
    EXPECT_EQ(OpenEditor(), nullptr);
}

// On a row without a channel every column asks for the receive frequency first; a frequency and
// Enter create the channel.
TEST_F(CHEdit, FrequencyTypedIntoAnEmptyRowCreatesTheChannel) {
    DangleWorkChannel();
    Edit(6, 4);
    ASSERT_EQ(OpenEditor(), window->TextFreRx);
    EXPECT_EQ(Grid(0)->Col(), 1);
    EXPECT_EQ(CurEditCol, 1);
    EXPECT_EQ(CurCHNo, 6);
    EXPECT_EQ(window->TextFreRx->pos(), Grid(0)->CellRectPixels(6, 1).translated(Grid(0)->pos()).topLeft());
    TypeText(window->TextFreRx, "145.5");
    PressEnter(window->TextFreRx);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_TRUE(Grid(0)->hasFocus());
    EXPECT_EQ(Rx(6), "014550000");
    EXPECT_EQ(Grid(0)->TextMatrix(6, 1), "145.50000");
    EXPECT_EQ(Grid(0)->TextMatrix(6, 6), "1");  // its default bank
    EXPECT_GT(GetBankPos(6, 1), 0);
    EXPECT_TRUE(WorkChannelRepaired());

    // An empty special-channel row: the bank column asks for the frequency as well.
    DeleteCHData(205);
    window->ReShowGrid(0, 205, 0);
    Edit(205, 6);
    EXPECT_EQ(OpenEditor(), window->TextFreRx);
    TypeText(window->TextFreRx, "999");
    Cell(9, 9);
    EXPECT_EQ(Rx(205), "048000000");  // put on the band edge, with the warning
    EXPECT_EQ(Boxes(GetLangText(2001)), 1);

    // Entering an empty row's frequency with nothing typed creates nothing.
    Edit(7, 1);
    PressEnter(window->TextFreRx);
    EXPECT_FALSE(IsCHNumExist(7));
}

TEST_F(CHEdit, TextBoxesStoreOnEnterAndOnEnteringAnotherCell) {
    struct Case {
        int row, col;
        const char* typed;
        bool byEnter;
        int cellCol;
        const char* cell;
    };
    const Case cases[] = {
        {1, 1, "445.0125", true, 1, "445.01250"},
        {1, 2, "450.0125", false, 2, "450.01250"},
        {2, 3, "HOME1", true, 3, "HOME1"},
        {2, 3, "ABCDEFGH", false, 3, "ABCDEF"},  // the seventh character is refused
        {205, 3, "VFO", true, 3, ""},            // the VFO rows keep no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Edit(c.row, c.col);
        auto* box = static_cast<VbTextBox*>(OpenEditor());
        ASSERT_NE(box, nullptr);
        TypeText(box, c.typed);  // replaces the selected text
        if (c.byEnter) {
            PressEnter(box);
        } else {
            Cell(c.row + 3, 4);
        }
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(Grid(0)->TextMatrix(c.row, c.cellCol), c.cell);
    }
    EXPECT_EQ(Ch(1).OffsetDir, 2);
    EXPECT_EQ(CutStrByNull(Ch(1).FreOffset), "000500000");
    EXPECT_EQ(CutStrByNull(Ch(2).CHName), "ABCDEF");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CHEdit, OnlyTheReceiveFrequencyStoreRevalidatesTheSettingsChannels) {
    DangleWorkChannel();
    Edit(1, 3);
    TypeText(window->TextName, "A");
    PressEnter(window->TextName);
    Edit(1, 7);
    window->ComboPower->SetListIndex(1);
    PressEnter(window->ComboPower);
    Edit(1, 2);
    PressEnter(window->TextFreTx);
    EXPECT_EQ(Ch(1).Power, 1);
    EXPECT_FALSE(WorkChannelRepaired());
    Edit(1, 1);
    PressEnter(window->TextFreRx);
    EXPECT_TRUE(WorkChannelRepaired());
}

TEST_F(CHEdit, ReceiveFrequencyEditorStaysOpenOnItsOwnCell) {
    Edit(1, 1);
    TypeText(window->TextFreRx, "450");
    Cell(1, 1);  // the grid reaches the editor's own cell: nothing is stored
    window->MSFlexGrid1_Click(0);
    EXPECT_EQ(OpenEditor(), window->TextFreRx);
    EXPECT_EQ(Rx(1), "044000000");
    Cell(1, 2);
    EXPECT_EQ(Rx(1), "045000000");
}

TEST_F(CHEdit, EmptiedReceiveFrequency) {
    struct Case {
        const char* what;
        int row;
        const char* typed;
        bool deleted;
        int messages;
    };
    // Default data: memory channels 1 and 2, special channels 201..206.
    const Case cases[] = {
        {"special channel", 205, "", false, 0},
        {"digits that are no number", 1, "44..5", false, 0},
        {"lone point", 2, ".", true, 0},
        {"only memory channel", 1, "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString before = Grid(0)->TextMatrix(c.row, 1);
        const bool memory = c.row <= 200;
        if (memory) AddToBank(static_cast<int16_t>(c.row), 9);
        Edit(c.row, 1);
        window->TextFreRx->clear();
        TypeText(window->TextFreRx, c.typed);
        PressEnter(window->TextFreRx);
        EXPECT_EQ(IsCHNumExist(static_cast<int16_t>(c.row)), !c.deleted);
        EXPECT_EQ(Grid(0)->TextMatrix(c.row, 1), c.deleted ? QString() : before);
        EXPECT_EQ(Grid(0)->TextMatrix(c.row, 7), c.deleted ? QString() : QString("High"));
        if (memory) {
            EXPECT_EQ(GetBankPos(static_cast<int16_t>(c.row), 9) > 0, !c.deleted);
        }
        EXPECT_EQ(Boxes(kMustRetain), c.messages);
        EXPECT_EQ(boxes.size(), static_cast<size_t>(c.messages));
    }
    EXPECT_EQ(GetFreCHCount(), 1);
}

TEST_F(CHEdit, KeyRulesHoldForKeysPasteDropAndInputMethods) {
    struct Case {
        int col;
        const char* typed;
        const char* kept;
        const char* refusedPaste;
        const char* pasted;
    };
    // A name is a record text: a character of the system's code page is taken (the e with an
    // accent is in both), one of no code page the program uses (Hebrew alef) is refused.
    const Case cases[] = {
        {1, "4a4 5.-5x", "445.5", "e- x", "12"},
        {2, "15,0.7Z", "150.7", ", Z", "3."},
        {3, "A\\b~C d", "AbC d", "~\\", "#!"},
        {3, "\xc3\xa9\xd7\x90Z", "\xc3\xa9Z", "\xd7\x90", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Edit(1, c.col);
        auto* box = static_cast<VbTextBox*>(OpenEditor());
        ASSERT_NE(box, nullptr);
        box->clear();
        TypeText(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), c.kept);
        const QString kept = box->text();

        // The cut, copy and paste keys are dropped, even with text the box would take.
        QGuiApplication::clipboard()->setText(c.pasted);
        PressKey(box, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        PressKey(box, Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
        EXPECT_EQ(box->text(), kept);

        // Paste (menu, middle button), drag and drop and an input method refuse what typing does.
        box->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.refusedPaste));
        box->end(false);
        box->paste();
        QMimeData mime;
        mime.setText(QString::fromUtf8(c.refusedPaste));
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        QInputMethodEvent compose;
        compose.setCommitString(QString::fromUtf8(c.refusedPaste));
        QApplication::sendEvent(box, &compose);
        EXPECT_EQ(box->text(), kept);

        // What the keys allow comes in by those ways too.
        QGuiApplication::clipboard()->setText(c.pasted);
        box->end(false);
        box->paste();
        EXPECT_EQ(box->text(), (kept + c.pasted).left(box->MaxLength()));
        // Of a text with refused characters the others come in.
        QGuiApplication::clipboard()->setText(c.pasted + QString::fromUtf8(c.refusedPaste));
        box->setText(kept);
        box->end(false);
        box->paste();
        EXPECT_EQ(box->text(), (kept + c.pasted).left(box->MaxLength()));
        Cell(9, 9);
    }
    EXPECT_EQ(RecordText(Ch(1).CHName), QString::fromUtf8("\xc3\xa9Za"));
}

TEST_F(CHEdit, ANameReadFromAFileIsKeptAndWhatIsAddedObeysTheRules) {
    // A stored name the key rules would refuse is shown and stored as it is; what the user adds
    // to it passes the rules one character at a time.
    SetFixedText(Ch(1).CHName, "A~B");
    window->ReShowGrid(0, 1, 0);
    Edit(1, 3);
    PressEnter(window->TextName);  // unchanged: stored as it was
    EXPECT_EQ(CutStrByNull(Ch(1).CHName), "A~B");
    Edit(1, 3);
    window->TextName->end(false);
    window->TextName->insert(QString::fromUtf8("\xc3\xa9\\C"));
    PressEnter(window->TextName);
    EXPECT_EQ(RecordText(Ch(1).CHName), QString::fromUtf8("A~B\xc3\xa9"
                                                          "C"));
}

TEST_F(CHEdit, StepBandwidthPowerAndSignallingStoreOnEveryPick) {
    struct Case {
        int col;
        VbComboBox* list;
        int pick;
        int16_t FreData::*field;
        int16_t stored;
        const char* cell;
    };
    const Case cases[] = {
        {4, window->ComboStep, 8, &FreData::Step, 8, "50K"},
        {5, window->ComboWN, 1, &FreData::WN, 1, "12.5K"},
        {7, window->ComboPower, 1, &FreData::Power, 1, "Low"},
        {10, window->ComboOptSig, 3, &FreData::OptSig, 3, "5tone 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        Edit(2, c.col);
        ASSERT_EQ(OpenEditor(), c.list);
        c.list->SetListIndex(c.pick);  // a pick stores at once, the list stays open
        EXPECT_EQ(Ch(2).*c.field, c.stored);
        EXPECT_EQ(Grid(0)->TextMatrix(2, c.col), c.cell);
        EXPECT_EQ(OpenEditor(), c.list);
        PressEnter(c.list);
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_TRUE(Grid(0)->hasFocus());
    }
}

TEST_F(CHEdit, ToneTypeListLeadsToTheCtcssOrDcsList) {
    // Decode: CTCSS picked with the drop-down part closed swaps at once to the CTCSS list over the
    // same cell, on the channel's tone.
    Ch(1).De_CTCSS = 7;
    Edit(1, 8);
    VbComboBox* types = window->ComboDe_CTC_Type;
    const QRect place = types->geometry();
    types->SetListIndex(1);
    EXPECT_EQ(Ch(1).De_CTC_Type, 1);
    ASSERT_EQ(OpenEditor(), window->ComboDe_CTCSS);
    EXPECT_EQ(window->ComboDe_CTCSS->pos(), place.topLeft());
    EXPECT_EQ(window->ComboDe_CTCSS->width(), place.width());
    EXPECT_EQ(window->ComboDe_CTCSS->Text(), "82.5");
    EXPECT_TRUE(window->ComboDe_CTCSS->hasFocus());
    EXPECT_EQ(Grid(0)->TextMatrix(1, 8), "82.5");
    window->ComboDe_CTCSS->SetListIndex(51);
    EXPECT_EQ(Ch(1).De_CTCSS, 51);
    PressEnter(window->ComboDe_CTCSS);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_TRUE(Grid(0)->hasFocus());

    // Encode: a channel with an inverted code opens the DCS list on its inverted item; Enter on the
    // type list swaps.
    Ch(1).En_CTC_Type = 2;
    Ch(1).En_CDCSS = 19;
    Ch(1).En_CDCSS_Inv = 1;
    Edit(1, 9);
    EXPECT_EQ(window->ComboEn_CTC_Type->Text(), "DCS");
    PressEnter(window->ComboEn_CTC_Type);
    ASSERT_EQ(OpenEditor(), window->ComboEn_CDCSS);
    EXPECT_EQ(window->ComboEn_CDCSS->Text(), "D023I");
    window->ComboEn_CDCSS->SetListIndex(20);  // D024N
    EXPECT_EQ(Ch(1).En_CDCSS, 20);
    EXPECT_EQ(Ch(1).En_CDCSS_Inv, 0);
    EXPECT_EQ(Grid(0)->TextMatrix(1, 9), "D024N");
    PressEnter(window->ComboEn_CDCSS);

    // The no-tone item stores type 0 and leaves the type list open; Enter closes it.
    Edit(1, 9);
    window->ComboEn_CTC_Type->SetListIndex(0);
    EXPECT_EQ(Ch(1).En_CTC_Type, 0);
    EXPECT_EQ(OpenEditor(), window->ComboEn_CTC_Type);
    EXPECT_EQ(Grid(0)->TextMatrix(1, 9), "Off");
    PressEnter(window->ComboEn_CTC_Type);
    EXPECT_EQ(OpenEditor(), nullptr);
}

TEST_F(CHEdit, ArrowKeysOpenTheDropDownAndBrowsingThereDoesNotSwap) {
    Edit(2, 8);
    VbComboBox* types = window->ComboDe_CTC_Type;
    PressKey(types, Qt::Key_Down);
    EXPECT_TRUE(types->view()->isVisible());
    EXPECT_EQ(types->ListIndex(), 0);  // the key opened the list, it did not pick
    // A type picked while the drop-down part is open is stored; the lists swap on Enter.
    types->SetListIndex(2);
    EXPECT_EQ(Ch(2).De_CTC_Type, 2);
    EXPECT_EQ(OpenEditor(), types);
    types->hidePopup();
    PressEnter(types);
    EXPECT_EQ(OpenEditor(), window->ComboDe_CDCSS);
    PressKey(window->ComboDe_CDCSS, Qt::Key_Up);
    EXPECT_TRUE(window->ComboDe_CDCSS->view()->isVisible());
    window->ComboDe_CDCSS->hidePopup();
    Cell(3, 3);
    EXPECT_EQ(OpenEditor(), nullptr);
}

TEST_F(CHEdit, BankListTicksStoreAndAFullBankRefusesTheTick) {
    for (int16_t n = 101; n <= 132; ++n) AddToBank(n, 3);  // bank 3 full without channel 2
    Edit(2, 6);
    VbListBox* list = window->ListBank;
    ASSERT_EQ(OpenEditor(), list);
    // Laid over the cell unless that would reach below the grid.
    const QRect cell = Grid(0)->CellRectPixels(2, 6).translated(Grid(0)->pos());
    EXPECT_EQ(list->pos(), cell.topLeft());
    EXPECT_GE(list->height(), 9 * list->sizeHintForRow(0));

    list->SetSelected(4, true);
    EXPECT_GT(GetBankPos(2, 5), 0);
    EXPECT_EQ(Grid(0)->TextMatrix(2, 6), "15");
    list->SetSelected(0, false);
    EXPECT_EQ(GetBankPos(2, 1), 0);
    EXPECT_EQ(Grid(0)->TextMatrix(2, 6), "5");
    const BankTable before = CurData.BankData;
    list->SetSelected(2, true);
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(CurData.BankData, before);
    EXPECT_TRUE(boxes.empty());

    // On the last row in view the list is lifted to end at the bottom of the grid's cells.
    Edit(200, 1);  // channel 200 is absent: its frequency first
    TypeText(window->TextFreRx, "440");
    PressEnter(window->TextFreRx);
    Cell(200, 6);
    Grid(0)->scrollToItem(Grid(0)->item(199, 5), QAbstractItemView::PositionAtBottom);
    PressEnter(Grid(0));
    ASSERT_EQ(OpenEditor(), list);
    const QWidget* cells = Grid(0)->viewport();
    EXPECT_EQ(list->y() + list->height(), cells->mapTo(window->Client, QPoint(0, cells->height())).y());
    EXPECT_LT(list->y(), Grid(0)->CellRectPixels(200, 6).translated(Grid(0)->pos()).y());
    EXPECT_EQ(list->x(), Grid(0)->CellRectPixels(200, 6).translated(Grid(0)->pos()).x());
}

// ---------------------------------------------------------------------------------------------
// Row copy, cut and paste

TEST_F(CHEdit, PasteNeedsACopyOrCutFirst) {
    // Nothing is pasted before a copy or cut, even with a channel on the clipboard.
    CopyCHData(0, 1);
    CanPaste = {0, 0, 0};
    Cell(5, 2);
    PressCtrl(Qt::Key_V);
    EXPECT_FALSE(IsCHNumExist(5));
    // Copy and paste: the channel appears under the new number.
    Cell(1, 3);
    PressCtrl(Qt::Key_C);
    EXPECT_EQ(CanPaste[0], -1);
    Cell(5, 3);
    PressCtrl(Qt::Key_V);
    ASSERT_TRUE(IsCHNumExist(5));
    EXPECT_EQ(Rx(5), Rx(1));
    EXPECT_EQ(Grid(0)->TextMatrix(5, 1), "440.00000");
    EXPECT_EQ(Grid(0)->TextMatrix(5, 6), "");  // a paste enters no bank
    // A new data set forgets that anything was copied.
    InitAllData();
    Cell(9, 3);
    PressCtrl(Qt::Key_V);
    EXPECT_FALSE(IsCHNumExist(9));
}

TEST_F(CHEdit, CopiedEmptyRowDeletesWhereItIsPasted) {
    Cell(5, 1);
    PressCtrl(Qt::Key_C);
    Cell(2, 1);
    PressCtrl(Qt::Key_V);
    EXPECT_FALSE(IsCHNumExist(2));
    EXPECT_EQ(Grid(0)->TextMatrix(2, 1), "");
    EXPECT_TRUE(boxes.empty());
    // Onto the only memory channel: refused with the message.
    Cell(1, 1);
    PressCtrl(Qt::Key_V);
    EXPECT_TRUE(IsCHNumExist(1));
    EXPECT_EQ(Boxes(kMustRetain), 1);
}

TEST_F(CHEdit, CutMovesAChannelAndKeepsTheLastMemoryChannel) {
    SetFixedText(Ch(2).CHName, "TWO");
    Cell(2, 4);
    PressCtrl(Qt::Key_X);
    EXPECT_FALSE(IsCHNumExist(2));
    EXPECT_EQ(Grid(0)->TextMatrix(2, 3), "");
    EXPECT_EQ(GetBankPos(2, 1), 0);
    Cell(30, 4);
    PressCtrl(Qt::Key_V);
    ASSERT_TRUE(IsCHNumExist(30));
    EXPECT_EQ(Grid(0)->TextMatrix(30, 3), "TWO");
    EXPECT_EQ(GetBankString(30), "");

    // Two memory channels (1 and 30): the special VFO1 can be cut.
    Cell(205, 1);
    PressCtrl(Qt::Key_X);
    EXPECT_FALSE(IsCHNumExist(205));
    EXPECT_EQ(Grid(0)->TextMatrix(205, 1), "");

    // The only memory channel is kept, but its copy can still be pasted.
    Cell(30, 1);
    PressCtrl(Qt::Key_X);
    Cell(1, 1);
    PressCtrl(Qt::Key_X);
    EXPECT_TRUE(IsCHNumExist(1));
    EXPECT_EQ(Boxes(kMustRetain), 1);
    Cell(40, 1);
    PressCtrl(Qt::Key_V);
    EXPECT_EQ(Rx(40), Rx(1));
}

TEST_F(CHEdit, OnlyCtrlAloneActsAndEveryCtrlKeyRevalidates) {
    Cell(1, 1);
    PressCtrl(Qt::Key_C);
    struct Case {
        const char* what;
        Qt::KeyboardModifiers more;
        int grid;
    };
    for (const Case& c : {Case{"Ctrl+Shift", Qt::ShiftModifier, 0}, Case{"Ctrl+Alt", Qt::AltModifier, 0},
                          Case{"broadcast grid", Qt::NoModifier, 2}, Case{"AM grid", Qt::NoModifier, 3}}) {
        SCOPED_TRACE(c.what);
        DangleWorkChannel();
        Cell(5, 1);
        PressCtrl(Qt::Key_V, c.more, c.grid);
        PressCtrl(Qt::Key_X, c.more, c.grid);
        EXPECT_FALSE(IsCHNumExist(5));
        EXPECT_FALSE(WorkChannelRepaired());
    }
    // Any other key with Ctrl alone re-validates the settings' channels.
    DangleWorkChannel();
    PressCtrl(Qt::Key_Q);
    EXPECT_TRUE(WorkChannelRepaired());
    EXPECT_TRUE(IsCHNumExist(1));
}

}  // namespace
}  // namespace mainwindowtest
