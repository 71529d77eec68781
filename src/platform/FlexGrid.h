#pragma once

// The classic flex grid.
//
// FlexGrid: a grid addressed like the classic flex grid. Row 0 and column 0 are its fixed header
// row and label column (kept in the table's header views, so they stay in view while the grid
// scrolls; the corner cell (0, 0) is drawn with its text too); cells (r, c) with r, c >= 1 are the
// table's cells (r - 1, c - 1). Sizes and positions are in twips (15 to a pixel). Typing a letter
// does not move the current cell (no keyboard search) and the grid never edits a cell itself:
// its owner lays an editor over a cell with OpenEditor, and the grid keeps that editor on its cell
// while the grid scrolls or changes size. An in-cell text box is a frameless VbTextBox. Esc on the
// grid goes on to its window (a dialog closes on it as on Cancel).

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <functional>

#include "platform/DialogControls.h"
#include "platform/VbKeys.h"

class FlexGrid : public QTableWidget {
public:
    FlexGrid(int rows, int cols, QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    QString TextMatrix(int row, int col) const;
    // Out-of-range cells are ignored.
    void SetTextMatrix(int row, int col, const QString& text);

    // The current cell; 0 while the grid has none (or when it would lie in the fixed parts).
    int Row() const;
    int Col() const;
    // Moving the current cell raises EnterCell as a move by the user does. A row or column of 0,
    // or out of range, is ignored.
    void SetRow(int row);
    void SetCol(int col);

    // Geometry of the current cell, in twips relative to the grid's own top-left corner.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    // The same for any cell.
    QRect CellRectPixels(int row, int col) const;

    double ColWidth(int col) const;
    void SetColWidth(int col, double twips);
    // Gives column col what the grid's width leaves beside the label column, the other columns,
    // the frame and (when the rows need it) the vertical scroll bar, 0 when nothing is left: the
    // columns then end at the grid's right edge and need no sideways scrolling.
    void StretchColToFill(int col);
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    // Centre the text of every cell, headers included.
    void CentreAllCells();

    void SetCellForeColor(int row, int col, const QColor& color);
    void SetCellBackColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    QColor CellBackColor(int row, int col) const;

    // Suspends painting while a whole grid is rewritten.
    void SetRedraw(bool on);
    // Empties every cell, headers included, and gives it back the grid's default colours.
    void ClearAll();
    // The background of cells without a colour of their own; the area beyond the last row and
    // column shows the viewport's base colour.
    void SetBackColor(const QColor& color);

    // ---- In-cell editors ----------------------------------------------------------------------
    // Scrolls cell (row, col) (row, col >= 1) into view, lays the editor (a child of any widget of
    // the grid's window) over it, and shows, raises and focuses it. The editor takes the cell's
    // left edge, top and width, and the cell's height or heightPixels when that is given; an
    // editor taller than the cell that would reach below the grid's cells is lifted to end there.
    // From then on the editor follows its cell when the grid scrolls (wheel, scroll bars, keys),
    // changes size or moves. When the cell leaves the view, OnEditorLeave is raised, so that the
    // owner stores the editor's value, and the editor is hidden: it never shows over one row while
    // it writes into another. The keyboard focus, when the editor had it, stays in the grid. The
    // grid follows one editor; opening another one hides the first (raising OnEditorLeave first
    // when it is still shown). An editor hidden by its owner is no longer followed. Esc in the
    // editor closes it when the owner handles OnEditorEscape (see there), and otherwise goes on to
    // the window as in any other control.
    void OpenEditor(QWidget* editor, int row, int col, int heightPixels = 0);
    // The editor the grid follows (nullptr when none) and its cell.
    QWidget* Editor() const;
    int EditorRow() const { return editorRow_; }
    int EditorCol() const { return editorCol_; }

    // Events, raised as the classic grid raises them.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnEnterCell;
    KeyPressHandler OnKeyPress;
    KeyDownHandler OnKeyDown;
    // The grid scrolled (either scroll bar, however it was moved).
    std::function<void()> OnScroll;
    // The followed editor's cell left the view; the editor is still shown while this runs.
    std::function<void(QWidget* editor)> OnEditorLeave;
    // Esc in the followed editor: the grid takes the focus back and hides the editor, without
    // OnEditorLeave, then raises this so that the owner drops what was typed there.
    std::function<void(QWidget* editor)> OnEditorEscape;

protected:
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QTableWidgetItem* Item(int row, int col) const;
    void PaintCorner(QWidget* corner);
    // Puts the followed editor over its cell, or stores and hides it when the cell is out of view.
    void FollowEditor();
    void LeaveEditor();
    void EscapeEditor();
    // The editor or a control inside it has the keyboard focus.
    static bool HoldsFocus(const QWidget* editor);
    int rows_;
    int cols_;
    QString corner_;
    QColor cornerFore_;
    QColor backColor_;
    bool releaseEndsDoubleClick_ = false;
    QWidget* cornerButton_ = nullptr;
    QPointer<QWidget> editor_;
    int editorRow_ = 0;
    int editorCol_ = 0;
    int editorHeight_ = 0;
    bool following_ = false;
};
