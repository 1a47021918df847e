#pragma once

#include "notes/core/notedocument.h"

#include <QByteArray>
#include <QString>

// The RTF form of a note, made by the program itself: every paragraph and run property the
// note keeps, pictures as PNG or JPEG, page breaks, footnotes as real RTF footnotes whose
// numbers the reader of the file assigns, the page header line, the document properties, and
// the corrections for right-to-left paragraphs (rtf::correctForRightToLeft). 7-bit text, code
// page 1256 fallbacks, A4 with 20 mm margins.
namespace notertf {

// The document properties every export carries.
QString documentTitle();    // "Ruvo Document"
QString documentAuthor();   // "Ruvo"
QString documentComments(); // two lines, CR LF between them

// The header line that heads every page of exported and printed notes.
QString pageHeaderLine();

QByteArray write(const NoteDocument &document, const QString &headerLine = pageHeaderLine());

} // namespace notertf
