#include "pdfcanvas.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<QByteArray *>(closure)->append(reinterpret_cast<const char *>(data), int(length));
    return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status, const char *what)
{
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string(what) + ": " + cairo_status_to_string(status));
}

// Persian digits are set in their own font (see textblock.cpp) and Latin letters fall back to
// the Latin font: one word may be set in several fonts, and each font's glyphs are one cluster.
enum class Piece { Digits, Latin, Other };

Piece pieceOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x06F0 && u <= 0x06F9)
        return Piece::Digits;
    if (u < 0x0250 || (u >= 0xFB00 && u <= 0xFB06)) // Latin, and its ligatures ﬁ ﬂ ﬀ …
        return Piece::Latin;
    return Piece::Other;
}

} // namespace

PdfCanvas::PdfCanvas(const QSizeF &pageSizePoints, int resolution, const QString &title)
{
    m_surface = cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, pageSizePoints.width(),
                                                    pageSizePoints.height());
    check(cairo_surface_status(m_surface), "cannot start the PDF writer");
    cairo_pdf_surface_restrict_to_version(m_surface, CAIRO_PDF_VERSION_1_5);
    // A fixed date: the same sources give the same file.
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   "2024-03-20T00:00:00");
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "ruvo-sample-typeset");
    m_cairo = cairo_create(m_surface);
    cairo_scale(m_cairo, 72.0 / resolution, 72.0 / resolution);
    cairo_font_options_t *options = cairo_font_options_create();
    // Hinting is made for screens; on paper it would only move glyphs.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cairo, options);
    cairo_font_options_destroy(options);
}

PdfCanvas::~PdfCanvas()
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    for (cairo_font_face_t *face : std::as_const(m_faces))
        cairo_font_face_destroy(face);
}

void PdfCanvas::newPage()
{
    cairo_show_page(m_cairo);
}

void PdfCanvas::setColor(const QColor &color)
{
    cairo_set_source_rgba(m_cairo, color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

void PdfCanvas::drawRule(const QLineF &line, const QColor &color, qreal width)
{
    setColor(color);
    cairo_set_line_width(m_cairo, width);
    cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(m_cairo, line.x1(), line.y1());
    cairo_line_to(m_cairo, line.x2(), line.y2());
    cairo_stroke(m_cairo);
}

// The font file that Qt laid the glyphs out with, found as Qt finds it (fontconfig): the glyph
// indices of a run are indices into that file.
cairo_font_face_t *PdfCanvas::fontFace(const QRawFont &font)
{
    const QString key = font.familyName() + QLatin1Char('/') + QString::number(font.weight())
        + QLatin1Char('/') + QString::number(int(font.style()));
    if (cairo_font_face_t *face = m_faces.value(key))
        return face;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(font.familyName().toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.weight()));
    FcPatternAddInteger(pattern, FC_SLANT,
                        font.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        throw std::runtime_error("font '" + font.familyName().toStdString() + "' not found");
    cairo_font_face_t *face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    check(cairo_font_face_status(face), "cannot load a font");
    m_faces.insert(key, face);
    return face;
}

void PdfCanvas::drawLine(const QTextLayout &layout, int lineIndex, const QPointF &origin,
                         const QColor &color)
{
    setColor(color);
    const QTextLine line = layout.lineAt(lineIndex);
    const QString &text = layout.text();
    const int end = line.textStart() + line.textLength();
    for (int i = line.textStart(); i < end;) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        const Piece piece = pieceOf(text.at(i));
        while (i < end && !text.at(i).isSpace() && pieceOf(text.at(i)) == piece)
            ++i;
        drawWord(layout, lineIndex, start, i - start, origin);
    }
}

// One word, or the part of a word set in one font: its glyphs as one cluster whose text is the
// word, so that extraction gives the word's characters rather than the glyphs' own ones.
//
// Poppler lays the characters of such a cluster out from left to right across the glyphs' box
// and then reads a right-to-left line from right to left, which would reverse a Persian word:
// its characters are therefore given in the order they stand on the page (right to left reads
// them back in typing order).
void PdfCanvas::drawWord(const QTextLayout &layout, int lineIndex, int start, int length,
                         const QPointF &origin)
{
    QString word = layout.text().mid(start, length);
    const bool rightToLeft = pieceOf(word.at(0)) == Piece::Other;
    if (rightToLeft)
        std::reverse(word.begin(), word.end());
    const QByteArray utf8 = word.toUtf8();
    bool textWritten = false;
    for (const QGlyphRun &run : layout.lineAt(lineIndex).glyphRuns(start, length)) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.isEmpty())
            continue;
        const QRawFont font = run.rawFont();
        cairo_set_font_face(m_cairo, fontFace(font));
        cairo_set_font_size(m_cairo, font.pixelSize());
        std::vector<cairo_glyph_t> glyphs(indexes.size());
        for (qsizetype g = 0; g < indexes.size(); ++g)
            glyphs[g] = {indexes.at(g), origin.x() + positions.at(g).x(),
                         origin.y() + positions.at(g).y()};
        // Drawn from right to left as read, so that Poppler keeps the words on one line.
        if (rightToLeft)
            std::reverse(glyphs.begin(), glyphs.end());
        // The first run carries the text; a further one (a font fallback inside the piece)
        // is glyphs without text of their own.
        const int bytes = textWritten ? 0 : int(utf8.size());
        cairo_text_cluster_t cluster{bytes, int(glyphs.size())};
        cairo_show_text_glyphs(m_cairo, utf8.constData(), bytes, glyphs.data(), int(glyphs.size()),
                               &cluster, 1, cairo_text_cluster_flags_t(0));
        textWritten = true;
    }
    check(cairo_status(m_cairo), "cannot write a line of text");
}

QByteArray PdfCanvas::finish()
{
    cairo_destroy(m_cairo);
    m_cairo = nullptr;
    cairo_surface_finish(m_surface);
    check(cairo_surface_status(m_surface), "cannot finish the PDF");
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return m_bytes;
}
