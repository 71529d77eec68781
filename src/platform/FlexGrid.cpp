/*
 * Maps a grid whose row 0 and column 0 are fixed onto a table that holds only the inner cells,
 * with the table's header views standing in for the fixed parts. Text and colour calls go through
 * one lookup that turns grid coordinates into an item; the corner has no item, so its text and
 * colour are kept apart and painted in an event filter. An editor opened over a cell is tracked by
 * pointer, row and column. Scrolling, resizing and moving all lead to one routine that puts the
 * editor back on its cell or, when the cell has left the view, detaches and hides it.
 */
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

// The table gets one row and one column less than the grid, as the headers supply the first ones:
// a 5 by 4 grid has a table of 4 by 3. rows_ and cols_ keep the full counts, and the range checks
// below use those.
FlexGrid::FlexGrid(int rows, int cols, QWidget* parent)
    : QTableWidget(std::max(rows - 1, 0), std::max(cols - 1, 0), parent), rows_(rows), cols_(cols) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    // Column widths can be dragged and row heights cannot. A drag raises sectionResized, which
    // moves an open editor along with its cell.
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
            // The default colour is written into each cell, because SetBackColor finds the cells
            // to recolour by comparing with it.
            it->setBackground(backColor_);
            setItem(r - 1, c - 1, it);
        }
    }
    // Raised for moves by key, by mouse and through SetRow or SetCol alike, but not when the cell
    // set is already the current one.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (OnEnterCell) OnEnterCell();
    });

    // The table's corner button draws no text: the grid paints the corner cell itself.
    cornerButton_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (cornerButton_) cornerButton_->installEventFilter(this);

    // Whatever moves the cells under an open editor.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // The owner hears of the scroll before the editor is moved. If it hides the editor
            // here, FollowEditor finds nothing left to follow.
            if (OnScroll) OnScroll();
            FollowEditor();
        });
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, [this] { FollowEditor(); });
        connect(header, &QHeaderView::geometriesChanged, this, [this] { FollowEditor(); });
    }
    // The viewport can change size or place while the grid itself does not, for example when a
    // header grows, so it is watched separately.
    viewport()->installEventFilter(this);
}

FlexGrid::~FlexGrid() {
    // The table's parts outlive this class while the table goes: they call back no more.
    for (QObject* part : std::initializer_list<QObject*>{verticalScrollBar(), horizontalScrollBar(),
                                                         horizontalHeader(), verticalHeader()})
        disconnect(part, nullptr, this, nullptr);
    // The grid only watches the editor and does not own it. The pointer is already null if the
    // editor was destroyed first.
    if (editor_) editor_->removeEventFilter(this);
}

// Turns grid coordinates into an item: (0, 3) is column header 2, (2, 0) is row header 1 and (2,
// 3) is table cell (1, 2). The corner and cells out of range give null, so callers must test the
// result.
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
        // The button's paint event comes back through eventFilter, where the new text is drawn.
        if (cornerButton_) cornerButton_->update();
        return;
    }
    QTableWidgetItem* it = Item(row, col);
    if (!it) return;
    if (text.contains(u'\r')) {
        it->setData(Qt::UserRole, text);
        QString shown = text;
        // CR LF pairs are replaced before single CRs, or each pair would become two line breaks.
        // "a\r\nb" is shown as "a\nb", while TextMatrix still returns "a\r\nb".
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (it->text() != shown) it->setText(shown);
        return;
    }
    // A raw text left from an earlier call must go, as TextMatrix prefers it and would return the
    // old text.
    if (it->data(Qt::UserRole).isValid()) it->setData(Qt::UserRole, QVariant());
    if (it->text() != text) it->setText(text);
}

int FlexGrid::Row() const {
    const int r = currentRow();
    // The table reports -1 when it has no current cell, which becomes 0 here; table row 0 is grid
    // row 1.
    return r < 0 ? 0 : r + 1;
}

int FlexGrid::Col() const {
    const int c = currentColumn();
    return c < 0 ? 0 : c + 1;
}

void FlexGrid::SetRow(int row) {
    if (row < 1 || row >= rows_) return;
    // The column is kept. With no current cell yet, the move lands in the first column.
    const int c = std::max(currentColumn(), 0);
    setCurrentCell(row - 1, c);
}

void FlexGrid::SetCol(int col) {
    if (col < 1 || col >= cols_) return;
    const int r = std::max(currentRow(), 0);
    setCurrentCell(r, col - 1);
}

// Header positions are already relative to the grid, while cell positions are relative to the
// viewport and need its offset: a viewport at x 40 and a column at 60 in it give 100. A cell
// scrolled out of view gives a rectangle outside the visible part, possibly with negative
// coordinates. The row and column must lie in the grid, as they are not checked here.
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

// With no current cell, Row and Col are both 0, so these four describe the corner cell.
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
    // A negative size is taken as 0.
    const int px = std::max(TwipsToPixels(twips), 0);
    if (col == 0) {
        verticalHeader()->setFixedWidth(px);
    } else if (col > 0 && col < cols_) {
        setColumnWidth(col - 1, px);
    }
}

// Works from the grid's outer size, not the viewport's, which depends on whether the scroll bar is
// showing. With a width of 400, a frame of 1 on each side, a label column of 40, a scroll bar of
// 16 and other columns of 200 in all, the column gets 400 - 2 - 40 - 16 - 200 = 142 pixels.
void FlexGrid::StretchColToFill(int col) {
    if (col < 1 || col >= cols_) return;
    const int frame = 2 * frameWidth();
    int width = this->width() - frame - (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    const int viewHeight =
        height() - frame - (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height());
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    // Under the as-needed policy, the bar is counted when the rows together are taller than the
    // space below the header: 20 rows of 20 pixels need it in a space of 300.
    if (policy == Qt::ScrollBarAlwaysOn ||
        (policy == Qt::ScrollBarAsNeeded && verticalHeader()->length() > viewHeight))
        width -= verticalScrollBar()->sizeHint().width();
    for (int c = 1; c < cols_; ++c)
        if (c != col && !isColumnHidden(c - 1)) width -= columnWidth(c - 1);
    setColumnWidth(col - 1, std::max(width, 0));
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
    // PaintCorner reads this default too, so the corner's text is centred with the rest although
    // it has no item.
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
    if (QTableWidgetItem* it = Item(row, col)) it->setBackground(color);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    if (row == 0 && col == 0) return cornerFore_;
    const QTableWidgetItem* it = Item(row, col);
    return it ? it->foreground().color() : QColor();
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    const QTableWidgetItem* it = Item(row, col);
    // An item without a background brush would report black, so it gives an invalid colour
    // instead, meaning none was set.
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

void FlexGrid::SetRedraw(bool on) {
    // The switch does not count its calls: a single call with true resumes painting, however many
    // calls with false came before.
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void FlexGrid::ClearAll() {
    corner_.clear();
    cornerFore_ = QColor();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (QTableWidgetItem* it = Item(r, c)) {
                // The raw text goes as well as the shown one, or TextMatrix would still return it.
                it->setData(Qt::UserRole, QVariant());
                it->setText(QString());
                it->setData(Qt::ForegroundRole, QVariant());
                // Inner cells get the default colour written back so that SetBackColor still
                // recognises them. Headers lose their background altogether and fall back to the
                // style's.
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
    // Changed only after the loop, which needs the old default to tell the cells to recolour from
    // those with another colour.
    backColor_ = color;
}

void FlexGrid::keyboardSearch(const QString&) {
    // Typing never moves the current cell: a letter belongs to the editors, not to a search.
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // Both key events are raised before the table acts, so a handler still sees the cell the key
    // is about to leave.
    RaiseKeyDown(OnKeyDown, event);
    int ascii = 0;
    RaiseKeyPress(OnKeyPress, event, ascii);
    // Only the keys that move the current cell reach the table; everything else (letters, the
    // copy key, Enter) is the window's business. Esc goes on to the window.
    switch (event->key()) {
        case Qt::Key_Escape:
            // An ignored key event is passed on to the parent widget.
            event->ignore();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Shift does not stop a move, but with Ctrl or Alt held the key is swallowed below and
            // the current cell stays.
            if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QTableWidget::keyPressEvent(event);
                return;
            }
            break;
        default:
            break;
    }
    // Accepting the event keeps the key from being passed up to the parent widgets.
    event->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Set before the handler runs, because a handler that opens a modal window may let the
        // release arrive before it returns.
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
    // A release over the empty area beyond the last row or column hits no cell and raises nothing.
    if (OnClick && indexAt(event->position().toPoint()).isValid()) OnClick();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the button's own painting from running over the corner text.
    if (watched == cornerButton_ && event->type() == QEvent::Paint) {
        PaintCorner(cornerButton_);
        return true;
    }
    // The keypad flag is masked out, so Esc counts with or without it, while Shift, Ctrl or Alt
    // with Esc goes on to the editor.
    if (watched == editor_ && event->type() == QEvent::KeyPress && OnEditorEscape &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        EscapeEditor();
        return true;
    }
    // A Hide event also comes when a window around the editor is hidden. isHidden is true only if
    // the editor itself was hidden, so an editor that merely vanished with its window is still
    // followed.
    if (watched == editor_ && event->type() == QEvent::Hide && editor_->isHidden() && !following_) {
        editor_->removeEventFilter(this);  // closed by its owner
        editor_ = nullptr;
    }
    if (watched == viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        FollowEditor();
    return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::PaintCorner(QWidget* corner) {
    // Drawn as the header sections around it are, with the corner's text and colour.
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.state = QStyle::State_Raised | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
    opt.rect = corner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = corner_;
    opt.textAlignment = horizontalHeader()->defaultAlignment();
    // An invalid colour means none was set, and the text keeps the palette's header colour.
    if (cornerFore_.isValid()) opt.palette.setColor(QPalette::ButtonText, cornerFore_);
    opt.fontMetrics = horizontalHeader()->fontMetrics();
    QPainter painter(corner);
    painter.setFont(horizontalHeader()->font());
    corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
}

// ---------------------------------------------------------------------------------------------
// In-cell editors

namespace {
// How far the span [pos, pos + size) may be shown in a view of the given length: true when as
// much of it as fits is inside the view.
bool SpanInView(int pos, int size, int view) {
    if (size <= 0) return false;
    const int shown = std::min(pos + size, view) - std::max(pos, 0);
    // In a view of 100, a span of 20 at -5 shows only 15 and fails, while a span of 200 at -50
    // fills the view and passes. The second test rejects a view of no length.
    return shown >= std::min(size, view) && shown > 0;
}
}  // namespace

QWidget* FlexGrid::Editor() const { return editor_.data(); }

void FlexGrid::OpenEditor(QWidget* editor, int row, int col, int heightPixels) {
    if (!editor || row < 1 || row >= rows_ || col < 1 || col >= cols_) return;
    // A different editor still on show is closed first, so its owner can store the value before
    // the new one appears.
    if (editor_ && editor_ != editor && !editor_->isHidden()) LeaveEditor();
    if (editor_) editor_->removeEventFilter(this);
    editor_ = nullptr;  // not followed while its new cell is scrolled into view
    // Scrolling raises valueChanged at once; with editor_ still set, FollowEditor would act on the
    // previous row and column.
    scrollTo(model()->index(row - 1, col - 1));
    editor_ = editor;
    editorRow_ = row;
    editorCol_ = col;
    // 0 stands for the height of the cell, read afresh each time the editor is placed.
    editorHeight_ = std::max(heightPixels, 0);
    editor->installEventFilter(this);
    editor->show();
    editor->raise();
    FollowEditor();
    // FollowEditor closes the editor if its cell cannot be shown, such as one in a hidden column,
    // and the owner may do so in a callback. Focus is given only if the editor is still open.
    if (editor_ == editor && !editor->isHidden()) editor->setFocus();
}

bool FlexGrid::HoldsFocus(const QWidget* editor) {
    const QWidget* focus = QApplication::focusWidget();
    return editor && focus && (focus == editor || editor->isAncestorOf(focus));
}

// Needs a followed editor. It is detached before anything else, so neither the focus change, the
// owner's callback nor the hiding can make the grid act on it again. The local pointer turns null
// if the owner deletes the editor in OnEditorLeave, hence the test before hiding.
void FlexGrid::LeaveEditor() {
    QPointer<QWidget> editor = editor_;
    editor->removeEventFilter(this);
    editor_ = nullptr;
    // Hidden with the focus, the editor would hand it on to the next control of the window (the
    // tree, beside the main window's grid), whose selection the next letters typed would move.
    if (HoldsFocus(editor)) setFocus(Qt::OtherFocusReason);
    if (OnEditorLeave) OnEditorLeave(editor);
    if (editor) editor->hide();
}

void FlexGrid::EscapeEditor() {
    QPointer<QWidget> editor = editor_;
    editor->removeEventFilter(this);
    editor_ = nullptr;
    // The focus is moved before hiding, for the same reason as in LeaveEditor.
    setFocus(Qt::OtherFocusReason);
    editor->hide();
    if (OnEditorEscape) OnEditorEscape(editor);
}

void FlexGrid::FollowEditor() {
    if (!editor_ || following_) return;
    // Placing or closing the editor can itself cause scrolling or resizing; the flag turns such
    // nested calls away.
    following_ = true;
    const QRect view = viewport()->rect();
    const int x = columnViewportPosition(editorCol_ - 1);
    const int y = rowViewportPosition(editorRow_ - 1);
    const int w = columnWidth(editorCol_ - 1);
    const int h = rowHeight(editorRow_ - 1);
    // Both directions must pass: a cell cut off at one edge counts as out of view, unless it is
    // larger than the view and fills it.
    if (isColumnHidden(editorCol_ - 1) || isRowHidden(editorRow_ - 1) || !SpanInView(x, w, view.width()) ||
        !SpanInView(y, h, view.height())) {
        LeaveEditor();
    } else {
        int height = editorHeight_ > 0 ? editorHeight_ : h;
        int top = y;
        // In a view 200 high, an editor of 60 on a cell at 180 would end at 240, so it is lifted
        // to 140. One taller than the view starts at 0.
        if (top + height > view.height()) top = std::max(view.height() - height, 0);
        const QRect inView(x, top, w, height);
        QWidget* parent = editor_->parentWidget();
        // The editor's parent need not be the viewport, so the position goes through screen
        // coordinates into the parent's own. An editor without a parent takes the screen position
        // as it is.
        const QPoint origin = viewport()->mapToGlobal(inView.topLeft());
        editor_->setGeometry(QRect(parent ? parent->mapFromGlobal(origin) : origin, inView.size()));
    }
    following_ = false;
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the editor is placed by the new layout.
    QTableWidget::resizeEvent(event);
    FollowEditor();
}

void FlexGrid::moveEvent(QMoveEvent* event) {
    QTableWidget::moveEvent(event);
    // An editor whose parent is outside the grid does not move with it and has to be placed again.
    FollowEditor();
}
