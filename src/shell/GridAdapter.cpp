/*
 * Wraps Qt widgets so that window code can use classic grid, text box and splitter events through
 * plain std::function members. Key events pass through VbKeyCode, VbShiftState and VbKeyAscii,
 * which FlexGrid, CellEditBox and the key filter share, so a key has the same code in each of
 * them. FlexGrid translates classic coordinates, with headers at index 0, to Qt's zero-based cells
 * and header items, mostly through Item. An event member left empty is skipped, and handlers may
 * be assigned after construction because they are looked up when the event arrives.
 */
#include "shell/GridAdapter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

int VbKeyCode(const QKeyEvent* event) {
    const int key = event->key();
    // Qt numbers these keys by their upper-case characters (A is 65, 0 is 48), which are the
    // classic codes already.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; it maps to 9 as well, and the Shift shows in
        // VbShiftState.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    // The function keys are consecutive on both sides: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    return 0;
}

int VbShiftState(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Each modifier has its own bit, so sums stay unambiguous: Ctrl+Shift gives 3, Ctrl+Alt gives
    // 6.
    return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
           (m & Qt::AltModifier ? 4 : 0);
}

int VbKeyAscii(const QKeyEvent* event) {
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Derived from the key and not from the event's text: Ctrl+C gives 67 - 65 + 1 = 3. Tested
    // first, so Ctrl+letter never reaches the text branch.
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return -1;
    // Converting to UCS-4 keeps a character outside the basic plane whole; the first UTF-16 unit
    // would be only half of a surrogate pair.
    const char32_t c = text.toUcs4().value(0);
    // Tab, for example, has the text character 9 and ends here with -1, so it raises KeyDown but
    // no KeyPress.
    if (c < 32 && !ctrl) return -1;  // other control keys carry no character here
    return static_cast<int>(c);
}

// ---------------------------------------------------------------------------------------------

FlexGrid::FlexGrid(int rows, int cols, QWidget* parent)
    : QTableWidget(std::max(rows - 1, 0), std::max(cols - 1, 0), parent), rows_(rows), cols_(cols) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // With cell navigation off, Tab moves the focus to the next widget instead of the next cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Every cell and header has an item from the start, so writing a text never creates one.
    backColor_ = palette().color(QPalette::Base);
    for (int c = 1; c < cols_; ++c) setHorizontalHeaderItem(c - 1, new QTableWidgetItem());
    for (int r = 1; r < rows_; ++r) {
        setVerticalHeaderItem(r - 1, new QTableWidgetItem());
        for (int c = 1; c < cols_; ++c) {
            auto* it = new QTableWidgetItem();
            // An explicit brush, not an unset one: SetBackColor finds the cells still in the
            // default colour by comparing with backColor_.
            it->setBackground(backColor_);
            setItem(r - 1, c - 1, it);
        }
    }
    // The signal fires for keyboard, mouse and program moves alike, so SetRow and SetCol raise
    // EnterCell without code of their own.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (OnEnterCell) OnEnterCell();
    });
}

// Maps classic coordinates to the item behind them: (1, 1) is table item (0, 0) and (0, 3) is
// column header 2. Null for the corner, which has no item and is kept in corner_ and cornerFore_,
// and for anything out of range; callers must test for it.
QTableWidgetItem* FlexGrid::Item(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return nullptr;
    if (row == 0 && col == 0) return nullptr;
    if (row == 0) return horizontalHeaderItem(col - 1);
    if (col == 0) return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row == 0 && col == 0) return corner_;
    const QTableWidgetItem* it = Item(row, col);
    if (!it) return QString();
    // A text with CR LF is shown with a plain line break; the text as written is kept beside it.
    const QVariant raw = it->data(Qt::UserRole);
    return raw.isValid() ? raw.toString() : it->text();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row == 0 && col == 0) {
        corner_ = text;
        return;
    }
    QTableWidgetItem* it = Item(row, col);
    if (!it) return;
    if (text.contains(u'\r')) {
        it->setData(Qt::UserRole, text);
        QString shown = text;
        // The pair is replaced before a lone CR; the other way round, each CR LF would become two
        // line breaks.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (it->text() != shown) it->setText(shown);
        return;
    }
    // A raw text left from an earlier write would win in TextMatrix and hide the new text.
    if (it->data(Qt::UserRole).isValid()) it->setData(Qt::UserRole, QVariant());
    // Writing only a changed text avoids change signals and repaints when a whole grid is
    // rewritten with mostly equal values.
    if (it->text() != text) it->setText(text);
}

int FlexGrid::Row() const {
    const int r = currentRow();
    return r < 0 ? 0 : r + 1;
}

int FlexGrid::Col() const {
    const int c = currentColumn();
    return c < 0 ? 0 : c + 1;
}

void FlexGrid::SetRow(int row) {
    if (row < 1 || row >= rows_) return;
    // Without a current column the first one is used. Row and column move separately: going from
    // (1, 1) to (3, 4) with SetRow and then SetCol enters (3, 1) on the way, so EnterCell is
    // raised twice.
    const int c = std::max(currentColumn(), 0);
    setCurrentCell(row - 1, c);
}

void FlexGrid::SetCol(int col) {
    if (col < 1 || col >= cols_) return;
    const int r = std::max(currentRow(), 0);
    setCurrentCell(r, col - 1);
}

// Qt gives cell positions relative to the viewport, which lies right of and below the headers, so
// the viewport's own offset is added. Scrolling is included: a cell scrolled out of view gets
// coordinates outside the visible area.
QRect FlexGrid::CellRectPixels(int row, int col) const {
    const QPoint vp = viewport()->pos();
    int x, w, y, h;
    if (col == 0) {
        x = verticalHeader()->pos().x();
        w = verticalHeader()->width();
    } else {
        x = vp.x() + columnViewportPosition(col - 1);
        w = columnWidth(col - 1);
    }
    if (row == 0) {
        y = horizontalHeader()->pos().y();
        h = horizontalHeader()->height();
    } else {
        y = vp.y() + rowViewportPosition(row - 1);
        h = rowHeight(row - 1);
    }
    return QRect(x, y, w, h);
}

// While there is no current cell, Row and Col are both 0 and these four describe the corner.
double FlexGrid::CellLeft() const { return PixelsToTwips(CellRectPixels(Row(), Col()).x()); }
double FlexGrid::CellTop() const { return PixelsToTwips(CellRectPixels(Row(), Col()).y()); }
double FlexGrid::CellWidth() const { return PixelsToTwips(CellRectPixels(Row(), Col()).width()); }
double FlexGrid::CellHeight() const { return PixelsToTwips(CellRectPixels(Row(), Col()).height()); }

double FlexGrid::ColWidth(int col) const {
    if (col == 0) return PixelsToTwips(verticalHeader()->width());
    if (col < 0 || col >= cols_) return 0;
    return PixelsToTwips(columnWidth(col - 1));
}

void FlexGrid::SetColWidth(int col, double twips) {
    // Negative sizes become 0. At 15 twips to a pixel, 300 twips make a column 20 pixels wide.
    const int px = std::max(TwipsToPixels(twips), 0);
    if (col == 0) {
        verticalHeader()->setFixedWidth(px);
    } else if (col > 0 && col < cols_) {
        setColumnWidth(col - 1, px);
    }
}

double FlexGrid::RowHeight(int row) const {
    if (row == 0) return PixelsToTwips(horizontalHeader()->height());
    if (row < 0 || row >= rows_) return 0;
    return PixelsToTwips(rowHeight(row - 1));
}

void FlexGrid::SetRowHeight(int row, double twips) {
    const int px = std::max(TwipsToPixels(twips), 0);
    if (row == 0) {
        horizontalHeader()->setFixedHeight(px);
    } else if (row > 0 && row < rows_) {
        setRowHeight(row - 1, px);
    }
}

void FlexGrid::CentreAllCells() {
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    horizontalHeader()->setDefaultAlignment(centre);
    verticalHeader()->setDefaultAlignment(centre);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (QTableWidgetItem* it = Item(r, c)) it->setTextAlignment(centre);
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
    if (row == 0 && col == 0) {
        cornerFore_ = color;
        return;
    }
    if (QTableWidgetItem* it = Item(row, col)) it->setForeground(color);
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
    // The corner has no item, so a background given for it is ignored.
    if (QTableWidgetItem* it = Item(row, col)) it->setBackground(color);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    if (row == 0 && col == 0) return cornerFore_;
    const QTableWidgetItem* it = Item(row, col);
    return it ? it->foreground().color() : QColor();
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    const QTableWidgetItem* it = Item(row, col);
    // A cell without a brush gives an invalid colour; reading the colour of an unset brush would
    // give black.
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

// Calls do not nest: the first SetRedraw(true) resumes painting, however many times it was turned
// off.
void FlexGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void FlexGrid::ClearAll() {
    corner_.clear();
    cornerFore_ = QColor();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (QTableWidgetItem* it = Item(r, c)) {
                // The raw text has to go too, or TextMatrix would still return it for a cell that
                // looks empty.
                it->setData(Qt::UserRole, QVariant());
                it->setText(QString());
                it->setData(Qt::ForegroundRole, QVariant());
                // Cells get the default brush back so that SetBackColor still recognises them;
                // headers lose theirs and return to the style's own look.
                if (r > 0 && c > 0) {
                    it->setBackground(backColor_);
                } else {
                    it->setData(Qt::BackgroundRole, QVariant());
                }
            }
}

void FlexGrid::SetBackColor(const QColor& color) {
    for (int r = 1; r < rows_; ++r)
        for (int c = 1; c < cols_; ++c)
            if (QTableWidgetItem* it = Item(r, c); it && it->background().color() == backColor_)
                it->setBackground(color);
    // Updated after the loop, which compares with the old default.
    backColor_ = color;
}

void FlexGrid::keyboardSearch(const QString&) {
    // Typing never moves the current cell: a letter belongs to the editors, not to a search.
}

// Both handlers run before the table moves, so they still see the cell the key was pressed in.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
    int code = VbKeyCode(event);
    if (OnKeyDown && code != 0) OnKeyDown(code, VbShiftState(event));
    int ascii = VbKeyAscii(event);
    if (OnKeyPress && ascii >= 0) OnKeyPress(ascii);
    // Only the keys that move the current cell reach the table; everything else (letters, the
    // copy key, Enter) is the window's business.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // With Ctrl or Alt held, a navigation key does not move the cell; Shift alone does not
            // prevent the move.
            if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QTableWidget::keyPressEvent(event);
                return;
            }
            break;
        default:
            break;
    }
    // Accepting the event keeps Qt from passing the key on to the parent widget.
    event->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Set before the handler runs, so a release that arrives while the handler is still busy,
        // for example inside a dialog it opened, is already recognised.
        releaseEndsDoubleClick_ = true;
        if (OnDblClick) OnDblClick();
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // A double click raises Click for its first release only (the classic order: Click, then
    // DblClick); the release that ends it would otherwise close what the double click opened.
    if (releaseEndsDoubleClick_) {
        releaseEndsDoubleClick_ = false;
        return;
    }
    // A release on the empty area beyond the last row or column raises no Click.
    if (OnClick && indexAt(event->position().toPoint()).isValid()) OnClick();
}

// ---------------------------------------------------------------------------------------------

CellEditBox::CellEditBox(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

void CellEditBox::keyPressEvent(QKeyEvent* event) {
    int ascii = VbKeyAscii(event);
    if (OnKeyPress && ascii >= 0) {
        OnKeyPress(ascii);
        // Only 0 has an effect: for another value the line edit handles the key as it came.
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CellEditBox::focusInEvent(QFocusEvent* event) {
    // Qt's own focus handling, which may select the text, runs first, so a selection made by the
    // handler stays.
    QLineEdit::focusInEvent(event);
    if (OnGotFocus) OnGotFocus();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Sees a control's key presses before the control does. KeyDown comes first, and a key dropped
// there raises no KeyPress; returning true ends the event, so the control never gets it.
class KeyHookFilter : public QObject {
public:
    KeyHookFilter(QObject* parent, std::function<void(int&, int)> keyDown, std::function<void(int&)> keyPress)
        : QObject(parent), keyDown_(std::move(keyDown)), keyPress_(std::move(keyPress)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyDown_) {
            int code = VbKeyCode(key);
            // Keys without a code are skipped: their 0 would otherwise look like a handler's
            // request to drop the key.
            if (code != 0) {
                keyDown_(code, VbShiftState(key));
                if (code == 0) return true;
            }
        }
        if (keyPress_) {
            int ascii = VbKeyAscii(key);
            if (ascii >= 0) {
                keyPress_(ascii);
                if (ascii == 0) return true;
            }
        }
        // The control handles the original event; a code changed to something other than 0 is not
        // passed on.
        return false;
    }

private:
    std::function<void(int&, int)> keyDown_;
    std::function<void(int&)> keyPress_;
};
}  // namespace

void InstallKeyHooks(QWidget* control, std::function<void(int& keyCode, int shift)> keyDown,
                     std::function<void(int& keyAscii)> keyPress) {
    if (!control) return;
    // The control is the filter's parent and deletes it with itself. A second call adds another
    // filter rather than replacing the first, and Qt runs the newest one first.
    control->installEventFilter(new KeyHookFilter(control, std::move(keyDown), std::move(keyPress)));
}

// ---------------------------------------------------------------------------------------------

SplitterStrip::SplitterStrip(QWidget* parent) : QWidget(parent) { setCursor(Qt::SizeHorCursor); }

void SplitterStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseDown) OnMouseDown(PixelsToTwips(event->position().x()));
}

// Without mouse tracking, moves arrive only while a button is held, but it can be any button,
// unlike press and release, which report the left one only. Qt keeps sending a drag to the strip
// after the pointer leaves it, so x can be negative or exceed the strip's width: 10 pixels left of
// it gives -150.
void SplitterStrip::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(PixelsToTwips(event->position().x()));
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseUp) OnMouseUp(PixelsToTwips(event->position().x()));
}
