#pragma once

#include "reader/pdf/pdfdocument.h"
#include "search/core/hitwords.h"

#include <QRectF>
#include <QVector>

// The boxes to mark on a page when a search hit is opened: the box of every page word that
// begins with a searched word, in page order, once per searched word it begins with. Page
// words are brought to the index's form first (highlightWordText of data/textnormalizer.h),
// so a page matches here as it matched in the index. The index does not see the quotes and
// brackets around a word, so a page word that does not begin with a searched word is tried
// again from its first letter or digit: «کتاب» is marked for کتاب.
//
// Boxes are in page coordinates (points, origin top-left, y downward), as the engine measures
// words and as the viewer takes its regions.
//
// Nothing to mark (no words on the page, no searched word of two letters or more, no match)
// gives an empty list; the reader then keeps the regions it shows.
QVector<QRectF> hitBoxes(const QVector<PdfWord> &pageWords, const HitWords &searched);
