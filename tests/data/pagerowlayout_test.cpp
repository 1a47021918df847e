#include "data/pagerowlayout.h"
#include "data/pagerowwriter.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

QVector<qint64> rowIds(const LibraryDatabase &db)
{
    Statement query = db.prepare(QStringLiteral("select docid from tblpagestext order by docid"));
    QVector<qint64> ids;
    while (query.next())
        ids.append(query.integer(0));
    return ids;
}

} // namespace

TEST(PageRowLayout, RowIdsEncodeThePublicationAndThePage)
{
    const qint64 largestBook = (qint64(1) << 43) - 1;
    const struct { qint64 book, page; std::optional<qint64> rowId; } cases[] = {
        {1, 1, (qint64(1) << 20) + 1},
        {0, 7, 7},
        {341, 1048575, 341 * 1048576LL + 1048575},
        {largestBook, 2, largestBook * 1048576 + 2},
        {largestBook + 1, 1, std::nullopt}, // no room left for the page
        {-1, 1, std::nullopt},
        {5, 0, std::nullopt},               // pages count from 1
        {5, 1048576, std::nullopt},         // beyond 2^20 - 1 pages
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pagerows::rowIdOf(c.book, c.page), c.rowId) << c.book << " " << c.page;
        if (c.rowId) {
            EXPECT_EQ(pagerows::bookOf(*c.rowId), c.book);
            EXPECT_EQ(pagerows::pageOf(*c.rowId), c.page);
        }
    }
}

// The record follows the indexer: it writes, removes and writes again, and the library stays
// in the layout; the largest row id is what the record names.
TEST(PageRowLayout, TheWriterKeepsTheRecordUpToDate)
{
    fixtures::TempLibrary lib;
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::Encoded); // a new, empty library
    {
        PageRowWriter rows(*lib.db);
        ASSERT_EQ(rows.layout(), pagerows::Layout::Encoded);
        rows.addPage(2, 1, QStringLiteral("alpha"));
        rows.addPage(5, 3, QStringLiteral("beta"));
        rows.finish();
    }
    EXPECT_EQ(rowIds(*lib.db), QVector<qint64>({(2 << 20) + 1, (5 << 20) + 3}));
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::Encoded);
    {
        // The publication with the largest row ids indexed again, with fewer pages.
        PageRowWriter rows(*lib.db);
        rows.removeBook(5);
        rows.addPage(5, 1, QStringLiteral("gamma"));
        rows.finish();
    }
    EXPECT_EQ(rowIds(*lib.db), QVector<qint64>({(2 << 20) + 1, (5 << 20) + 1}));
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::Encoded);
}

// A key too large for the layout is indexed all the same, with an engine row id; the library
// is then searched the old way.
TEST(PageRowLayout, AKeyBeyondTheLayoutFallsBackToEngineRowIds)
{
    fixtures::TempLibrary lib;
    PageRowWriter rows(*lib.db);
    rows.addPage(1, 1, QStringLiteral("alpha"));
    rows.addPage(qint64(1) << 50, 1, QStringLiteral("beta"));
    rows.finish();
    EXPECT_EQ(rows.layout(), pagerows::Layout::EngineRowIds);
    EXPECT_EQ(rowIds(*lib.db).size(), 2);
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::EngineRowIds);
}

TEST(PageRowLayout, ALibraryWithoutTheRecordHasEngineRowIds)
{
    fixtures::TempLibrary lib;
    lib.db->exec(QStringLiteral("DROP TABLE tblpageslayout"));
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::EngineRowIds);
    PageRowWriter rows(*lib.db);
    rows.addPage(2, 1, QStringLiteral("alpha"));
    rows.finish();
    EXPECT_EQ(rowIds(*lib.db), QVector<qint64>({1}));
}
