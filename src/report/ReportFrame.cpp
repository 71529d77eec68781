/*
 * Places the report's text on the printer, line by line and cell by cell. A sheet whose length is
 * known calls FitLines first, then PrintTitle, prints its rows and closes with EndPage. All text
 * passes through Print, which applies the line step that FitLines stored in lineScale_. Row and
 * Cell share PrintRowY, so that the cells of one row start at the same height. NewPage resets the
 * line step, so a narrowed step holds for one page only.
 */
#include "report/ReportFrame.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "report/ModPrint.h"

namespace {
constexpr double kTitlePoints = 25;
constexpr double kBodyPoints = 10;
constexpr double kSmallestPoints = 6;
constexpr double kTitleTop = 2;     // % of H
constexpr double kFooterTop = 97;   // % of H
constexpr int kTitleBodyLines = 6;  // date and an empty line, three rows, an empty line
const QString kNewLine = QStringLiteral("\r\n");

// The format without its time-zone fields ("t", "tt", ...) and the blanks before them; quoted
// text stays as it is.
QString WithoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') quoted = !quoted;
        // Every letter of a field such as "tttt" is dropped in turn, and the blanks collected
        // before it go too, so "h:mm:ss t" becomes "h:mm:ss".
        if (!quoted && c == u't') {
            while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
            continue;
        }
        out += c;
    }
    // A zone at the front of the format leaves a blank behind it, which goes here.
    return out.trimmed();
}
}  // namespace

QString ReportDateTimeText(const QDateTime& when) {
    const QLocale user = QLocale::system();
    return user.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
           user.toString(when.time(), WithoutTimeZone(user.timeFormat(QLocale::LongFormat)));
}

ReportPrinter::ReportPrinter(VbPrinter& printer) : printer_(printer) {}

double ReportPrinter::X(double percent) const {
    return static_cast<float>(printer_.ScaleWidth()) * static_cast<float>(percent) / 100.0f;
}

double ReportPrinter::Y(double percent) const {
    return static_cast<float>(printer_.ScaleHeight()) * static_cast<float>(percent) / 100.0f;
}

// Measuring needs the font set on the printer itself, so the size and weight in use are put back
// before returning.
double ReportPrinter::LineHeight(double points, bool bold) const {
    VbPrinter& p = printer_;
    const double size = p.FontSize();
    const bool wasBold = p.FontBold();
    p.SetFontSize(points);
    p.SetFontBold(bold);
    const double height = p.TextHeight(QStringLiteral("X"));
    p.SetFontSize(size);
    p.SetFontBold(wasBold);
    return height;
}

void ReportPrinter::FitLines(int bodyLines) {
    // The last line needs its whole height; the steps before it may narrow.
    const double line = LineHeight(kBodyPoints, false);
    // The title counts twice because it is printed with an extra line break, which leaves an empty
    // line of the same height under it.
    const double need = 2 * LineHeight(kTitlePoints, true) + (kTitleBodyLines + bodyLines) * line;
    const double room = Y(kFooterTop) - Y(kTitleTop);
    // Only the steps before the last line shrink. With room 950, need 1000 and a line of 10 the
    // scale is 940 / 990, about 0.95, and the last line still has its full 10.
    lineScale_ = need > room ? (room - line) / (need - line) : 1;
}

bool ReportPrinter::NextLineHitsFooter() const {
    return printer_.CurrentY() + LineHeight(kBodyPoints, false) * lineScale_ > Y(kFooterTop);
}

void ReportPrinter::Print(const QString& text) {
    const double top = printer_.CurrentY();
    printer_.Print(text);
    // The whole advance is scaled, including line breaks inside the text: from 1000 to 1240 at
    // scale 0.9 the next line starts at 1216.
    if (lineScale_ != 1) printer_.SetCurrentY(top + (printer_.CurrentY() - top) * lineScale_);
}

void ReportPrinter::PrintAt(double percent, const QString& text) {
    printer_.SetCurrentX(X(percent));
    Print(text);
}

void ReportPrinter::Heading(const QString& text) { PrintAt(5, text + kNewLine + kNewLine); }

void ReportPrinter::BeginRow() { PrintRowY = static_cast<int32_t>(std::nearbyint(printer_.CurrentY())); }

void ReportPrinter::Cell(double percent, const QString& text) {
    // The cell before has moved the position down a line, so y goes back to the row's top. After
    // the row, the last cell alone decides where the next line starts.
    printer_.SetCurrentY(PrintRowY);
    PrintAt(percent, text);
}

void ReportPrinter::FittedCell(double percent, double endPercent, const QString& text) {
    VbPrinter& p = printer_;
    const double size = p.FontSize();
    const double room = X(endPercent) - X(percent) - X(0.5);
    const double width = p.TextWidth(text);
    // The size is rounded down to half a point so that the text still fits: 10 points with room
    // 800 and width 1100 gives 7.27, set as 7.
    if (width > room && room > 0)
        p.SetFontSize(std::max(kSmallestPoints, std::floor(size * room / width * 2) / 2));
    Cell(percent, text);
    p.SetFontSize(size);
}

void ReportPrinter::Row(std::initializer_list<std::pair<double, QString>> cells) {
    BeginRow();
    for (const auto& [percent, text] : cells) Cell(percent, text);
}

void ReportPrinter::PrintTitle() {
    VbPrinter& p = printer_;
    p.SetFontSize(kTitlePoints);
    p.SetFontBold(true);
    p.SetCurrentY(Y(kTitleTop));
    const QString title = LangMsg(PrtTitle);
    // A title wider than the paper is set smaller, so that it is never cut at the edges.
    const double width = p.TextWidth(title);
    if (width > p.ScaleWidth()) p.SetFontSize(std::floor(kTitlePoints * p.ScaleWidth() / width * 2) / 2);
    // The width is measured again because the font may just have become smaller.
    p.SetCurrentX((p.ScaleWidth() - p.TextWidth(title)) / 2);
    Print(title + kNewLine);

    p.SetFontSize(kBodyPoints);
    // Bold is still on from the title, so the date and the three rows below print bold until it is
    // switched off at the end.
    PrintAt(75, ReportDateTimeText(Clock()) + kNewLine);
    Row({{8, LangMsg(PrtModelType)}, {25, GetModelShowName(ModelCode)}});
    Row({{8, LangMsg(PrtFrequency)}, {25, BandText}});
    Row({{8, LangMsg(PrtFileName)}, {25, CurFileName + kNewLine}});
    p.SetFontBold(false);
}

void ReportPrinter::PrintPage() {
    VbPrinter& p = printer_;
    const QString text = QStringLiteral("- %1 -").arg(p.Page());
    p.SetCurrentX((p.ScaleWidth() - p.TextWidth(text)) / 2);
    // This is the same 97 % that FitLines and NextLineHitsFooter keep the body above.
    p.SetCurrentY(p.ScaleHeight() - Y(3));
    Print(text);
}

void ReportPrinter::NewPage() {
    printer_.NewPage();
    lineScale_ = 1;
}

void ReportPrinter::EndPage() {
    PrintPage();
    NewPage();
}
