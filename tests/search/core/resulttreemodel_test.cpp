/*
 * Two checks on the result tree's item model. The first copies the model into plain nodes and
 * compares them with what createResultTree builds from the same hits, so both must group alike;
 * the second follows page nodes back to their hits.
 */
#include "browser/core/publicationtreemodel.h"
#include "search/core/resultpresentation.h"
#include "search/core/resulttreemodel.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Goes depth first: each row becomes a node whose children come from a call with that row as
// parent, and a row without children ends the descent.
PublicationTree treeOf(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    PublicationTree nodes;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        nodes.append({index.data().toString(), index.data(kNodeTagRole).toInt(), QString(),
                      treeOf(model, index)});
    }
    return nodes;
}

} // namespace

TEST(ResultTreeModel, HasTheNodesOfTheResultTree)
{
    auto hit = [](qint64 book, int page, const char *title) {
        return SearchHit{book, page, text(title), 0};
    };
    const QVector<QVector<SearchHit>> cases = {
        {hit(7, 3, "قانون کار"), hit(7, 9, "قانون کار"), hit(2, 1, "قانون مدنی")},
        {hit(7, 3, "T"), hit(2, 1, "T"), hit(7, 9, "T")}, // interleaved: a node per run
        {hit(0, 4, "Z")},
        {},
    };
    for (const QVector<SearchHit> &hits : cases) {
        ResultTreeModel model;
        model.setHits(hits);
        EXPECT_EQ(treeOf(model), createResultTree(hits)) << hits.size();
    }
}

TEST(ResultTreeModel, PageNodesLeadToTheirHits)
{
    ResultTreeModel model;
    // The rowIds differ from the page numbers and rows, so a mix-up shows: row 1 under the first
    // node must give 12, the hit on page 9.
    model.setHits({{7, 3, text("A"), 11}, {7, 9, text("A"), 12}, {2, 1, text("B"), 13}});
    const QModelIndex book = model.index(0, 0);
    EXPECT_EQ(model.hitAt(book), nullptr);
    EXPECT_TRUE(model.hasChildren(book));
    const QModelIndex page = model.index(1, 0, book);
    ASSERT_NE(model.hitAt(page), nullptr);
    EXPECT_EQ(model.hitAt(page)->rowId, 12);
    EXPECT_EQ(model.parent(page), book);
    EXPECT_FALSE(model.hasChildren(page));
    // The third hit belongs to book 2, so book 7 has just rows 0 and 1.
    EXPECT_FALSE(model.index(2, 0, book).isValid());
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}
