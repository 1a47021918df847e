#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QRawFont;
class QTextLayout;
struct _cairo;
struct _cairo_font_face;
struct _cairo_surface;

// Writes the typeset pages as PDF through cairo, so that the text layer gives back the source:
// each word is written as one glyph cluster whose text is the word itself (cairo stores it as
// the word's actual text). Ligatures such as lam-alef and half-spaces, which a glyph-by-glyph
// text layer loses, come back from text extraction as they were typed. The glyphs and their
// positions are the ones Qt laid out, so the pages look as laid out.
//
// Coordinates are device units at `resolution` dots per inch from the page's top left corner.
class PdfCanvas
{
public:
    PdfCanvas(const QSizeF &pageSizePoints, int resolution, const QString &title);
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas &) = delete;
    PdfCanvas &operator=(const PdfCanvas &) = delete;

    void newPage();
    // One line of a laid-out text, its layout's origin at `origin`.
    void drawLine(const QTextLayout &layout, int lineIndex, const QPointF &origin,
                  const QColor &color);
    void drawRule(const QLineF &line, const QColor &color, qreal width);

    // Ends the document and gives its bytes.
    QByteArray finish();

private:
    void setColor(const QColor &color);
    _cairo_font_face *fontFace(const QRawFont &font);
    void drawWord(const QTextLayout &layout, int lineIndex, int start, int length,
                  const QPointF &origin);

    QByteArray m_bytes;
    _cairo_surface *m_surface = nullptr;
    _cairo *m_cairo = nullptr;
    QHash<QString, _cairo_font_face *> m_faces;
};
