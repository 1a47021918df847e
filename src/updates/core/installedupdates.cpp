/*
 * Collects the column into a set, so repeated numbers count once, and skips rows whose number is
 * NULL.
 */
#include "updates/core/installedupdates.h"

#include "data/librarydatabase.h"

QSet<QString> installedUpdateNumbers(LibraryDatabase &db)
{
    QSet<QString> numbers;
    Statement rows = db.prepare(QStringLiteral("select updateno from updates"));
    while (rows.next()) {
        if (!rows.isNull(0))
            numbers.insert(rows.text(0));
    }
    return numbers;
}
