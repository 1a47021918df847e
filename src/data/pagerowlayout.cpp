#include "data/pagerowlayout.h"

#include "data/librarydatabase.h"

namespace pagerows {

namespace {

constexpr qint64 kPageMask = (qint64(1) << kPageBits) - 1;
// Keys above this would not leave room for the page bits in a 64-bit row id.
constexpr qint64 kLargestBook = (qint64(1) << (63 - kPageBits)) - 1;

// The full-text module walks its rows in row-id order, so this reads one row.
qint64 largestRowId(const LibraryDatabase &db)
{
    Statement query = db.prepare(
        QStringLiteral("select docid from tblpagestext order by docid desc limit 1"));
    return query.next() ? query.integer(0) : 0;
}

} // namespace

std::optional<qint64> rowIdOf(qint64 bookId, qint64 pageNo)
{
    if (bookId < 0 || bookId > kLargestBook || pageNo < 1 || pageNo > kPageMask)
        return std::nullopt;
    return (bookId << kPageBits) | pageNo;
}

qint64 bookOf(qint64 rowId)
{
    return rowId >> kPageBits;
}

int pageOf(qint64 rowId)
{
    return int(rowId & kPageMask);
}

Layout detect(const LibraryDatabase &db)
{
    if (!db.hasTable(QStringLiteral("tblpageslayout")))
        return Layout::EngineRowIds;
    Statement record = db.prepare(QStringLiteral("select lastrow from tblpageslayout"));
    if (!record.next() || record.isNull(0))
        return Layout::EngineRowIds;
    return record.integer(0) == largestRowId(db) ? Layout::Encoded : Layout::EngineRowIds;
}

void createRecord(LibraryDatabase &db)
{
    db.exec(QStringLiteral("CREATE TABLE tblpageslayout (lastrow INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO tblpageslayout (lastrow) VALUES (0)"));
}

void updateRecord(LibraryDatabase &db)
{
    if (!db.hasTable(QStringLiteral("tblpageslayout")))
        return;
    Statement update = db.prepare(QStringLiteral("update tblpageslayout set lastrow = ?"));
    update.bindInt(1, largestRowId(db)).exec();
}

} // namespace pagerows
