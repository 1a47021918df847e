#include "data/libraryversion.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

std::optional<VersionRow> readVersionRow(const LibraryDatabase &db)
{
    // Libraries made by hand may order or add columns differently: the two are found by name.
    Statement query = db.prepare(QStringLiteral("select * from ver limit 1"));
    if (!query.next())
        return std::nullopt;
    const int dbver = query.columnIndex(QStringLiteral("dbver"));
    const int ver = query.columnIndex(QStringLiteral("ver"));
    if (dbver < 0 || ver < 0)
        throw RuvoError(QStringLiteral("جدول ver ستون‌های dbver و ver را ندارد"));
    return VersionRow{query.text(dbver), query.text(ver)};
}
