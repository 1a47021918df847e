/*
 * Runs the table model of search hits on one fixed set of five hits: what the two columns show,
 * how sorting reorders the rows, and whether a persistent index moves along with its hit. The pair
 * of book and page is unique in the set, so a whole row order can be compared as a list of pairs.
 * Each test fills a model of its own, because sorting changes the order that hits() returns.
 */
#include "search/core/searchresultmodel.h"

#include <QPersistentModelIndex>
#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads hits() and not the cells, so it shows the order in which the model holds its hits after a
// sort.
QVector<QPair<qint64, int>> order(const SearchResultModel &model)
{
    QVector<QPair<qint64, int>> rows;
    for (const SearchHit &hit : model.hits())
        rows.append({hit.bookId, hit.pageNo});
    return rows;
}

// Rows in no order of their own; "ک" (U+06A9) and "گ" (U+06AF) sort before "ل"
// (U+0644) only in Persian order.
QVector<SearchHit> rows()
{
    return {{7, 12, text("کتاب"), 1}, {7, 3, text("کتاب"), 2}, {2, 5, text("لغت"), 3},
            {9, 3, text("گلستان"), 4}, {2, 1, text("لغت"), 5}};
}

} // namespace

TEST(SearchResultModel, ShowsPageAndTitleColumns)
{
    SearchResultModel model;
    model.setHits(rows());
    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), text("صفحه"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), text("عنوان"));
    EXPECT_EQ(model.index(1, 0).data().toString(), text("۳")); // Persian digits
    EXPECT_EQ(model.index(1, 1).data().toString(), text("کتاب"));
    // rowOf takes book and page together: (2, 1) is the last row, while (2, 2) names a known book
    // without such a page and gives -1.
    EXPECT_EQ(model.rowOf(2, 1), 4);
    EXPECT_EQ(model.rowOf(2, 2), -1);
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(SearchResultModel, SortsByNumberOrPersianTitleKeepingTiesInOrder)
{
    using R = QVector<QPair<qint64, int>>;
    // Equal keys keep their given order in both directions, so descending is not ascending
    // reversed: {7, 3} stands before {9, 3} in both page sorts.
    const struct { int column; Qt::SortOrder order; R rows; } cases[] = {
        {SearchResultModel::PageColumn, Qt::AscendingOrder, R{{2, 1}, {7, 3}, {9, 3}, {2, 5}, {7, 12}}},
        {SearchResultModel::PageColumn, Qt::DescendingOrder, R{{7, 12}, {2, 5}, {7, 3}, {9, 3}, {2, 1}}},
        // Persian order: ک before گ before ل (by code unit ل would come first).
        {SearchResultModel::TitleColumn, Qt::AscendingOrder, R{{7, 12}, {7, 3}, {9, 3}, {2, 5}, {2, 1}}},
        {SearchResultModel::TitleColumn, Qt::DescendingOrder, R{{2, 5}, {2, 1}, {9, 3}, {7, 12}, {7, 3}}},
        {-1, Qt::AscendingOrder, R{{7, 12}, {7, 3}, {2, 5}, {9, 3}, {2, 1}}}, // no column: as given
    };
    for (const auto &c : cases) {
        SearchResultModel model;
        model.setHits(rows());
        model.sort(c.column, c.order);
        EXPECT_EQ(order(model), c.rows) << c.column << " " << c.order;
    }
}

TEST(SearchResultModel, TheCurrentRowFollowsItsHitThroughASort)
{
    SearchResultModel model;
    model.setHits(rows());
    // The sort moves this hit from row 3 to row 2. A plain QModelIndex would still say row 3, so
    // the model has to update its persistent indexes when it sorts.
    const QPersistentModelIndex current = model.index(3, 1); // book 9, page 3
    model.sort(SearchResultModel::PageColumn, Qt::AscendingOrder);
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(model.hit(current.row()).bookId, 9);
    EXPECT_EQ(current.column(), 1);
}
