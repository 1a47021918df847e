/*
 * Fills an item model from a small tree with two roots and checks the way in both directions: a
 * path of row numbers leads to an item, and that item's index gives the path back.
 */
#include "browser/core/publicationtreemodel.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

TEST(PublicationTreeModel, NodesBecomeItemsAndPathsFindThem)
{
    PublicationTreeNode law{QStringLiteral("حقوق"), 1, QStringLiteral("راهنما"), {}};
    law.children = {{QStringLiteral("مدنی"), 11, {}, {}}, {QStringLiteral("جزا"), 12, {}, {}}};
    const PublicationTree tree{law, {QStringLiteral("اقتصاد"), 2, {}, {}}};

    QStandardItemModel model;
    // This row must be gone afterwards: filling replaces old content, so two rows remain, not
    // three.
    model.appendRow(new QStandardItem(QStringLiteral("stale")));
    fillPublicationTreeModel(model, tree);

    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex penal = indexAtTreePath(model, {0, 1});
    EXPECT_EQ(penal.data().toString(), QStringLiteral("جزا"));
    EXPECT_EQ(penal.data(kNodeTagRole).toInt(), 12);
    EXPECT_EQ(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("راهنما"));
    EXPECT_EQ(treePathOf(penal), (TreePath{0, 1}));

    // A path found by find-next leads to its item.
    const auto found = findNextInTree(tree, treePathOf(penal), QStringLiteral("اقتصاد"));
    ASSERT_TRUE(found);
    EXPECT_EQ(indexAtTreePath(model, *found).data(kNodeTagRole).toInt(), 2);

    // The second root has no children, so {1, 0} leads to nothing.
    EXPECT_FALSE(indexAtTreePath(model, {1, 0}).isValid());
    EXPECT_TRUE(treePathOf(QModelIndex()).isEmpty());
}
