#pragma once

#include "data/publicationkind.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class Statement;

// The metadata of the publication open on the reader page, read from its row of `books` when
// it is opened. The citation of a captured passage is built from it.
struct OpenBookInfo
{
    qint32 id = 0;    // idx
    qint32 tiraj = 0; // print run
    qint32 pages = 0; // the stored page count
    QString title;
    QString subtitle;
    QString publisher;
    QString pubplace;
    QString pubyear; // pyear
    QString author;
    QString period; // edition number
    QString size;   // paper size name
    QString isbn;
    std::optional<PublicationKind> kind; // none for a number that names no kind
    quint16 vol = 0;  // volume; 0 when the work is not part of a set

    // The title label: the title, or for a volume of a set "title (ج vol) subtitle".
    QString titleText() const;
    // The page count label: the stored page count in decimal, not the document's.
    QString pagesText() const;
};

// Fills the record from the current row of a query over `books` (columns by name). Every
// column is read as text; the whole-number fields take a strict decimal conversion, so an
// empty or non-numeric value, or one outside the field's range, throws RuvoError, as does a
// missing column.
OpenBookInfo readBookInfo(const Statement &row);

// The strict decimal conversion: an optional sign and ASCII digits only (no spaces), within
// [min, max]. Answers false for anything else.
bool parseStrictInteger(const QString &text, qint64 min, qint64 max, qint64 *value);
