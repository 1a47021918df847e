#pragma once

#include <QFont>
#include <QString>

// Every typeface of the sample library is named here, and only here.
namespace fonts {

// Headings, title pages and cover titles.
QString displayFamily();
// Body text, running titles and page numbers.
QString bodyFamily();
// Secondary cover and title-page lines (subtitle, author, publisher).
QString secondaryFamily();

// Digits of every text. Noto Naskh, Titr and Homa share glyphs between the Persian and the
// Arabic-Indic digits, so a PDF set in them tells text extraction the wrong digits (or none);
// this face keeps the Persian digits distinct.
QString digitFamily();
// Latin words inside Persian sentences.
QString latinFamily();

// Fails with a message naming the package when a typeface is not installed, so that a
// missing font never turns into silently substituted glyphs in the published pages.
void requireInstalled();

QFont display(qreal pointSize);
QFont body(qreal pointSize, bool bold = false);
QFont secondary(qreal pointSize);
// The digit face at the size and weight of `font`.
QFont digitsLike(const QFont &font);

} // namespace fonts
