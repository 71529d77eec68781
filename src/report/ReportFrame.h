#pragma once

// The page frame of the printed report and the way its sheets place text.
//
// Every page has a title block at the top (the report's title, the date and time, the model, the
// band plan and the data file), the sheet's lines, and the page number centred at the bottom; a
// sheet ends every page with the footer and a page break, so each sheet starts on a page of its
// own and the pages are numbered through the whole report.
//
// Positions are percentages of the printable area (x of its width W, y of its height H); the line
// step is the printer's own for the font. The body font is 10 points, not bold. A row of several
// cells takes one line: the row's top is kept in PrintRowY and every cell is printed from there.
//
// A page whose lines are counted in advance (every sheet but the five-tone list) tells the frame
// how many body lines it holds (FitLines); when the printer's line step would carry them past the
// footer, the line step of that page is narrowed just enough, so the page count never changes
// and nothing is printed over or under the footer.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/VbPrinter.h"

class ReportPrinter {
public:
    explicit ReportPrinter(VbPrinter& printer);

    VbPrinter& Printer() { return printer_; }

    // W x percent / 100 and H x percent / 100, in single precision.
    double X(double percent) const;
    double Y(double percent) const;

    // The title block from the top of the current page; afterwards the position is at the left
    // edge below it and the font 10 points, not bold. The title is 25 points unless the paper is
    // too narrow for it.
    void PrintTitle();
    // "- n -" centred at the bottom of the current page (its top at 97 % of H).
    void PrintPage();
    // The next page (the narrowed line step ends with the page).
    void NewPage();
    // PrintPage, then NewPage: the end of every page of a sheet.
    void EndPage();

    // This page will hold the title block and `bodyLines` lines of the body font: narrow its line
    // step where they would not end above the footer.
    void FitLines(int bodyLines);
    // True when one more body line printed at the current position would reach into the footer.
    bool NextLineHitsFooter() const;

    // Prints the text at the current position and moves to the next line (CR LF inside the text
    // ends a line too), with this page's line step.
    void Print(const QString& text);
    // Prints the text at x = percent of W, from the current y.
    void PrintAt(double percent, const QString& text);
    // A sheet's heading at 5 %, with two empty lines under it.
    void Heading(const QString& text);
    // Starts a row: PrintRowY becomes the current y, rounded.
    void BeginRow();
    // One cell of the row: from PrintRowY at x = percent of W.
    void Cell(double percent, const QString& text);
    // One cell that must end before x = endPercent of W (the next column): a text too wide for
    // that is printed in a smaller font (not below 6 points), so columns never run into each
    // other. Not for the last cell of a row, whose font gives the row's line step.
    void FittedCell(double percent, double endPercent, const QString& text);
    // A row of label and value pairs: (x, text) pairs printed as cells of one row.
    void Row(std::initializer_list<std::pair<double, QString>> cells);

    // The top of the current row, in printer units (twips).
    int32_t PrintRowY = 0;
    // The date and time the title block prints (the clock by default).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

private:
    double LineHeight(double points, bool bold) const;
    VbPrinter& printer_;
    double lineScale_ = 1;
};

// The date and time as the title block prints them: the user's short date, four blanks and the
// user's long time (without a time zone), in the user's regional formats.
QString ReportDateTimeText(const QDateTime& when);
