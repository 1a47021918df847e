/*
 * Joins a publication's fields and a page number into one line of citation text. Only the subtitle
 * and volume parts are optional; another field that is empty still leaves its separator.
 */
#include "notes/core/citation.h"

#include "reader/core/openbookinfo.h"

QString citationText(const OpenBookInfo &book, int page)
{
    const QString separator = QString(QChar(0x060C)) + QLatin1Char(' ');
    QString text = book.author + separator + book.title + separator;
    if (!book.subtitle.isEmpty())
        text += QStringLiteral(" (") + book.subtitle + QStringLiteral(")") + separator;
    text += book.publisher + separator + book.pubplace + separator + QStringLiteral("چاپ ")
            + book.period + separator + book.pubyear + QStringLiteral("ش") + separator;
    // Volume 0 means the book is not part of a set.
    if (book.vol != 0)
        text += QStringLiteral("ج") + QString::number(book.vol) + separator;
    text += QStringLiteral("ص") + QString::number(page);
    return text;
}
