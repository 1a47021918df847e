#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

// Rebuilds the lines of a page from where its glyphs stand, instead of trusting the order in
// which a PDF draws them or the engine's own guess at blocks. Writers draw a vowel mark, a
// tanwin or an ezafe hamza as a glyph of its own, raised a little above the line; the engine
// then takes it for a line of its own and the word it sits on for two words. Here every glyph
// joins the line its box overlaps most, marks join the letter under them, and each line is
// read in its own direction.

namespace textlines {

// A run of glyphs that the engine read as one piece, with no gap inside: its characters in
// visual order (left to right as they stand), each with its box (points, top-left origin).
struct Piece
{
    QString text;
    QVector<QRectF> boxes; // one per code unit of text
    double fontSize = 0;
};

// The text of the pieces whose glyph centres lie in `area` (everything when `area` is null):
// lines from top to bottom joined by '\n', each line in reading order. A line whose strong
// letters are mostly right-to-left reads from right to left, numbers and Latin words in it
// from left to right; a mostly left-to-right line the other way round. Digit runs come in
// reading order here (the page-text rules downstream expect them reversed).
QString readingText(const QVector<Piece> &pieces, const QRectF &area = QRectF());

// The words of the same lines, each with its characters in visual order and the box of its
// glyphs: lines from top to bottom, words in a line from left to right.
struct VisualWord
{
    QString text;
    QRectF box;
};
QVector<VisualWord> visualWords(const QVector<Piece> &pieces);

// Whether c is a mark drawn over or under a letter (harakat, tanwin, shadda, sukun, the
// superscript alef, the hamza above or below, and other non-spacing marks).
bool isMark(QChar c);

// The characters of one glyph (a ligature such as lam-alef) come in reading order; the engine
// lays them out from left to right, which reads a right-to-left glyph backwards. Returns the
// visual order: reversed when they hold a right-to-left letter and no left-to-right one.
QString visualClusterText(const QString &logical);

} // namespace textlines
