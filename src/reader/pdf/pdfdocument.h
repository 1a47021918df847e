#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

// The program's whole contract with the PDF engine. Pages and widgets see only this header;
// the engine itself (Poppler) appears in one source file, built as a module of its own
// (libruvo-pdfengine.so, loaded by its full path, never through the library search path) on
// the first opening: the program starts without waiting for Poppler and what it pulls in.
//
// Coordinates are page coordinates: points with the origin at the page's top-left corner and y
// growing downward, everywhere in the program. PDF's own space, whose y grows upward from the
// bottom of the page, stays inside the engine.

// One word of a page. Its text is in visual order (left to right as the glyphs stand on the
// page): reversing its code units gives the word in the form of PdfPage::text().
struct PdfWord
{
    QString text;
    QRectF box;
};

class PdfPage
{
public:
    virtual ~PdfPage() = default;

    virtual int number() const = 0;               // 1-based
    virtual QSizeF size() const = 0;              // in points
    virtual QRectF bounds() const = 0;            // the whole page: (0, 0, width, height)

    // Renders the page at `scale` device pixels per point; `part`, when valid, is the piece of
    // the scaled page to render (in device pixels). The image is white where the page is empty.
    virtual QImage render(double scale, const QRect &part = QRect()) const = 0;

    // Laying a page's text out (words(), text()) takes time that grows steeply with its glyphs:
    // about a tenth of a second for ten thousand words, minutes for a hundred thousand. A page
    // with more glyphs than this is never laid out: words() and text() give nothing for it.
    static constexpr int kMaxLaidOutGlyphs = 30000;

    // Whether the page holds more than kMaxLaidOutGlyphs glyphs. The count stops at the limit,
    // so the answer is bounded however large the page, and the document remembers it. Callers
    // that tell the reader what was left out ask this; nobody needs to ask it for safety.
    virtual bool hasTooManyGlyphs() const = 0;

    // The words of the page with their boxes, top to bottom and, within a line, left to right.
    virtual QVector<PdfWord> words() const = 0;

    // The text inside a rectangle (the whole page for bounds()), lines joined with CR LF.
    // The text is glyph text: Arabic-script letters as the PDF maps them (often presentation
    // forms), words in reading order, and runs of ASCII or Arabic-Indic digits (with solidus
    // signs between them) in reversed order, the form the page-text normaliser expects.
    // Every text call may run on any thread; none belongs on the window's thread.
    virtual QString text(const QRectF &rect) const = 0;
};

class PdfDocument
{
public:
    virtual ~PdfDocument() = default;

    // Opens a document from bytes in memory; nothing is written to disk and the bytes are
    // shared, not copied. Returns null and sets *error (Persian) when the engine cannot open it,
    // or cannot be loaded at all.
    static std::unique_ptr<PdfDocument> fromData(const QByteArray &bytes, QString *error = nullptr);

    virtual int pageCount() const = 0;
    virtual std::unique_ptr<PdfPage> page(int number) const = 0; // 1-based; null when out of range
    virtual bool okToPrint() const = 0;
    virtual QByteArray data() const = 0;
};
