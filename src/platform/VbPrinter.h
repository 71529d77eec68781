#pragma once

// The classic printer object for text output, over a backend that puts the pages somewhere: a
// printer or PDF file (QPrinterBackend), or a list of everything printed (RecordingPrinter, for
// tests of a layout).
//
// Units are twips (1440 to the inch). ScaleWidth x ScaleHeight is the printable area of a page,
// with (0, 0) at its top-left corner; a layout written as percentages of the two never depends on
// the unit.
// - FontName (the printer's default font until set), FontSize in points and FontBold apply to
//   what is printed next.
// - Print(text) draws the text with its top-left corner at (CurrentX, CurrentY), then moves to the
//   start of the next line: CurrentX 0, CurrentY one line height lower. A line break inside the
//   text (CR LF, CR or LF) starts a new line at the left edge too, so a text ending in CR LF
//   leaves an empty line below it.
// - TextWidth and TextHeight measure a text in the current font, as the printer draws it.
// - Page is the page number, 1 on the first page. NewPage ends the page: the next one starts at
//   (0, 0) and Page grows by one. A page that gets no output before EndDoc is not printed, so a
//   page break at the end of a document adds no blank page.
// - EndDoc ends the document and sends it to the printer; KillDoc abandons it. Either way the
//   next output begins a new document, on page 1.
// A printer that fails (cannot begin the document or a page) throws PrinterError.

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <stdexcept>
#include <vector>

#include "platform/PageFont.h"

class QPainter;
class QPrinter;

struct PrinterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // The printable area of a page, in twips.
    virtual QSizeF PageSize() const = 0;
    // Width and line height of one line of text, in twips.
    virtual QSizeF Measure(const QFont& font, const QString& line) const = 0;
    // The document's first page, the pages after it, one line of text on the current page.
    virtual void Begin() = 0;
    virtual void NewPage() = 0;
    virtual void DrawText(double x, double y, const QFont& font, const QString& line) = 0;
    // The end of a document (also of one that got no output), or its abandonment.
    virtual void End() = 0;
    virtual void Abort() = 0;
};

class VbPrinter {
public:
    explicit VbPrinter(PrinterBackend& backend);

    QString FontName() const { return font_.family(); }
    void SetFontName(const QString& name) { font_.setFamily(name); }
    double FontSize() const { return font_.pointSizeF(); }
    void SetFontSize(double points) { font_.setPointSizeF(points); }
    bool FontBold() const { return font_.bold(); }
    void SetFontBold(bool bold) { font_.setBold(bold); }

    double CurrentX() const { return x_; }
    void SetCurrentX(double x) { x_ = x; }
    double CurrentY() const { return y_; }
    void SetCurrentY(double y) { y_ = y; }

    double ScaleWidth() const { return backend_.PageSize().width(); }
    double ScaleHeight() const { return backend_.PageSize().height(); }
    int Page() const { return page_; }

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    void Print(const QString& text);
    void NewPage();
    void EndDoc();
    void KillDoc();

private:
    void Restart();
    PrinterBackend& backend_;
    QFont font_;
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
    int printedPages_ = 0;  // pages the backend has begun
};

// Pages on a QPrinter: a printer chosen in the print dialog, or a PDF file (QPrinter::PdfFormat
// with an output file name). Abandoning a PDF document removes its file by the file layer's rule
// (platform/FileHead.h); a file the printer writes through another writer's descriptor (by the name
// /proc/self/fd/N) is that writer's to discard. Text is drawn so that the document's text layer
// holds the characters drawn: CJK text in a copy of the CJK font whose every glyph maps back to its
// own character, Latin text in the printer's font (or that copy, where the printer's font is a CJK
// font); a line that needs no CJK font is drawn in the font as it is (see PageFont). The copies last
// until the document is ended or abandoned, or the backend goes.
class QPrinterBackend : public PrinterBackend {
public:
    explicit QPrinterBackend(QPrinter& printer);
    ~QPrinterBackend() override;

    QSizeF PageSize() const override;
    QSizeF Measure(const QFont& font, const QString& line) const override;
    void Begin() override;
    void NewPage() override;
    void DrawText(double x, double y, const QFont& font, const QString& line) override;
    void End() override;
    void Abort() override;

private:
    double ToDevice(double twips) const;
    QPrinter& printer_;
    QPainter* painter_ = nullptr;
    mutable PageFont pageFont_;  // measuring makes copies as drawing does
};

// One text as it was printed.
struct PrintedText {
    int page = 0;  // 1 for the document's first page
    double x = 0;
    double y = 0;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    QString text;
};

// Records every text with its page, position and font; measures texts as a 1440-dpi device does.
class RecordingPrinter : public PrinterBackend {
public:
    // A printable area of A4 paper with quarter-inch margins unless given.
    explicit RecordingPrinter(double widthTwips = 11186, double heightTwips = 16118);

    QSizeF PageSize() const override { return size_; }
    QSizeF Measure(const QFont& font, const QString& line) const override;
    void Begin() override;
    void NewPage() override { ++pages; }
    void DrawText(double x, double y, const QFont& font, const QString& line) override;
    void End() override { ++documentsEnded; }
    void Abort() override { ++documentsAbandoned; }

    std::vector<PrintedText> texts;
    int pages = 0;  // of the current or last document
    int documentsEnded = 0;
    int documentsAbandoned = 0;

private:
    QSizeF size_;
    QImage device_;
};
