#pragma once

// Widgets of the main window with the behaviour of the classic controls its logic is written
// against:
// - FlexGrid: a grid addressed like the classic flex grid. Row 0 and column 0 are its fixed
//   header row and label column (kept in the table's header views, so they stay in view while
//   the grid scrolls); cells (r, c) with r, c >= 1 are the table's cells (r - 1, c - 1). Sizes
//   and positions are in twips (15 to a pixel). Typing a letter does not move the current cell
//   (no keyboard search) and the grid never edits a cell itself.
// - CellEditBox: a one-line text box with the classic KeyPress (the character code passed by
//   reference; 0 drops the key) and GotFocus events.
// - SplitterStrip: the thin strip between tree and grids, reporting mouse down, move and up with
//   the mouse position in twips relative to the strip.

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <functional>

#include "platform/DialogControls.h"

class QKeyEvent;

// The classic key code of a key event (letters and digits as their upper-case character, Enter
// 13, Esc 27, arrows 37..40, ...), 0 when there is none.
int VbKeyCode(const QKeyEvent* event);
// The classic shift state: 1 Shift, 2 Ctrl, 4 Alt, added up.
int VbShiftState(const QKeyEvent* event);
// The character code the classic KeyPress event gets for the key (Ctrl+letter gives 1..26,
// Enter 13, Backspace 8, Esc 27, a printable key its character), -1 when the key has none.
int VbKeyAscii(const QKeyEvent* event);

class FlexGrid : public QTableWidget {
public:
    FlexGrid(int rows, int cols, QWidget* parent = nullptr);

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

    // Events, raised as the classic grid raises them.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnEnterCell;
    std::function<void(int& keyAscii)> OnKeyPress;
    std::function<void(int& keyCode, int shift)> OnKeyDown;

protected:
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem* Item(int row, int col) const;
    int rows_;
    int cols_;
    QString corner_;
    QColor cornerFore_;
    QColor backColor_;
    bool releaseEndsDoubleClick_ = false;
};

class CellEditBox : public QLineEdit {
public:
    explicit CellEditBox(QWidget* parent = nullptr);

    std::function<void(int& keyAscii)> OnKeyPress;
    std::function<void()> OnGotFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// Gives any control the classic KeyDown (key code by reference, 0 drops the key) and KeyPress
// (character code by reference, 0 drops the key) events. Either function may be empty.
void InstallKeyHooks(QWidget* control, std::function<void(int& keyCode, int shift)> keyDown,
                     std::function<void(int& keyAscii)> keyPress);

class SplitterStrip : public QWidget {
public:
    explicit SplitterStrip(QWidget* parent = nullptr);

    std::function<void(double x)> OnMouseDown;
    std::function<void(double x)> OnMouseMove;
    std::function<void(double x)> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
