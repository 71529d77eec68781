/*
 * Prints text in twips through a backend that is either a Qt printer or a recording list.
 * VbPrinter keeps the font, the position and two page counts, and begins the document and its
 * pages only when a non-empty line is due. QPrinterBackend turns twips into printer dots and holds
 * a painter from Begin until End or Abort, while RecordingPrinter notes the lines as they come.
 * EndDoc and KillDoc reset position and pages but leave the font set.
 */
#include "platform/VbPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

#include "platform/FileHead.h"

namespace {
constexpr double kTwipsPerInch = 1440;

QStringList Lines(const QString& text) {
    // CR LF stands first so that the pair counts as one break; with CR first, a text broken once
    // would give three lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}
}  // namespace

// ---- VbPrinter -------------------------------------------------------------------------------

VbPrinter::VbPrinter(PrinterBackend& backend)
    : backend_(backend), font_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

double VbPrinter::TextWidth(const QString& text) const {
    double width = 0;
    for (const QString& line : Lines(text)) width = std::max(width, backend_.Measure(font_, line).width());
    return width;
}

double VbPrinter::TextHeight(const QString& text) const {
    return backend_.Measure(font_, QString()).height() * Lines(text).size();
}

void VbPrinter::Print(const QString& text) {
    const double lineHeight = backend_.Measure(font_, QString()).height();
    for (const QString& line : Lines(text)) {
        if (!line.isEmpty()) {
            // The pages up to this one are begun when output first reaches them.
            if (printedPages_ == 0) {
                backend_.Begin();
                printedPages_ = 1;
            }
            // With page_ at 3 and one page begun this begins two, so an empty page in the middle
            // is printed. The count rises after the backend call returns, so a page that fails is
            // not counted.
            for (; printedPages_ < page_; ++printedPages_) backend_.NewPage();
            backend_.DrawText(x_, y_, font_, line);
        }
        x_ = 0;
        y_ += lineHeight;
    }
}

void VbPrinter::NewPage() {
    ++page_;
    x_ = 0;
    y_ = 0;
}

void VbPrinter::Restart() {
    page_ = 1;
    printedPages_ = 0;
    x_ = 0;
    y_ = 0;
}

void VbPrinter::EndDoc() {
    backend_.End();
    Restart();
}

void VbPrinter::KillDoc() {
    backend_.Abort();
    Restart();
}

// ---- QPrinterBackend -------------------------------------------------------------------------

QPrinterBackend::QPrinterBackend(QPrinter& printer) : printer_(printer) {}

QPrinterBackend::~QPrinterBackend() { delete painter_; }

double QPrinterBackend::ToDevice(double twips) const { return twips * printer_.resolution() / kTwipsPerInch; }

QSizeF QPrinterBackend::PageSize() const {
    const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Inch);
    return area.size() * kTwipsPerInch;
}

QSizeF QPrinterBackend::Measure(const QFont& font, const QString& line) const {
    const QFontMetricsF metrics(pageFont_.For(font, line), &printer_);
    const double scale = kTwipsPerInch / printer_.resolution();
    return QSizeF(metrics.horizontalAdvance(line) * scale, metrics.lineSpacing() * scale);
}

void QPrinterBackend::Begin() {
    delete painter_;
    painter_ = new QPainter;
    if (!painter_->begin(&printer_)) {
        // Dropped before the throw: a non-null painter_ means to the other methods that a document
        // is open.
        delete painter_;
        painter_ = nullptr;
        throw PrinterError("the printer cannot begin the document");
    }
}

void QPrinterBackend::NewPage() {
    if (!painter_ || !printer_.newPage()) throw PrinterError("the printer cannot begin a page");
}

void QPrinterBackend::DrawText(double x, double y, const QFont& font, const QString& line) {
    if (!painter_) throw PrinterError("no document");
    painter_->setFont(QFont(pageFont_.For(font, line), &printer_));
    const QFontMetricsF metrics(painter_->font(), &printer_);
    // Qt draws from the baseline, but y is the top of the line, so the ascent is added, in printer
    // dots already.
    painter_->drawText(QPointF(ToDevice(x), ToDevice(y) + metrics.ascent()), line);
}

void QPrinterBackend::End() {
    bool ended = true;
    if (painter_) {  // without one nothing was printed: there is no document to send
        ended = painter_->end();
        delete painter_;
        painter_ = nullptr;
    }
    pageFont_.Release();  // the document has its fonts: the copies are no longer needed
    // Thrown last, so that painter and font copies are gone and the next Begin starts afresh.
    if (!ended) throw PrinterError("the printer cannot end the document");
}

void QPrinterBackend::Abort() {
    const bool begun = painter_ != nullptr;
    if (begun) {
        // Aborted while the painter is active, since ending the painter would complete the
        // document.
        printer_.abort();
        painter_->end();
        delete painter_;
        painter_ = nullptr;
    }
    pageFont_.Release();
    const QString file = printer_.outputFileName();
    // Nothing begun means the file was not opened, so one already there under that name stays.
    if (begun && !file.isEmpty() && !file.startsWith(QStringLiteral("/proc/self/fd/"))) RemoveFile(file);
}

// ---- RecordingPrinter ------------------------------------------------------------------------

RecordingPrinter::RecordingPrinter(double widthTwips, double heightTwips)
    : size_(widthTwips, heightTwips), device_(1, 1, QImage::Format_RGB32) {
    // 1440 / 0.0254 rounds to 56693 dots per metre, so one dot is one twip and Measure needs no
    // scaling.
    const int dotsPerMeter = static_cast<int>(kTwipsPerInch / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

QSizeF RecordingPrinter::Measure(const QFont& font, const QString& line) const {
    const QFontMetricsF metrics(font, &device_);
    return QSizeF(metrics.horizontalAdvance(line), metrics.lineSpacing());
}

void RecordingPrinter::Begin() {
    // Cleared at the start and not at the end, so a finished document can still be read.
    texts.clear();
    pages = 1;
}

void RecordingPrinter::DrawText(double x, double y, const QFont& font, const QString& line) {
    texts.push_back(PrintedText{pages, x, y, font.family(), font.pointSizeF(), font.bold(), line});
}
