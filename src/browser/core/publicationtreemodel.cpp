/*
 * Builds the item model for the publication tree and converts between model indexes and paths of
 * row numbers. Such a path holds no pointers into the model, so it can outlive a refill, which
 * makes the old indexes invalid.
 */
#include "browser/core/publicationtreemodel.h"

#include <QStandardItemModel>
#include <algorithm>

namespace {

QList<QStandardItem *> makeItems(const PublicationTree &nodes)
{
    QList<QStandardItem *> items;
    items.reserve(nodes.size());
    for (const PublicationTreeNode &node : nodes) {
        auto *item = new QStandardItem(node.caption);
        item->setEditable(false);
        item->setData(node.tag, kNodeTagRole);
        if (!node.hint.isEmpty())
            item->setToolTip(node.hint);
        // Each child arrives with its own subtree already attached; appendRow() hands its
        // ownership to the parent item.
        for (QStandardItem *child : makeItems(node.children))
            item->appendRow(child);
        items.append(item);
    }
    return items;
}

} // namespace

void fillPublicationTreeModel(QStandardItemModel &model, const PublicationTree &tree)
{
    model.clear();
    for (QStandardItem *item : makeItems(tree))
        model.appendRow(item);
}

TreePath treePathOf(const QModelIndex &index)
{
    TreePath path;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        path.append(at.row());
    // The climb collects rows from the leaf upwards, while a path starts at the top level.
    std::reverse(path.begin(), path.end());
    return path;
}

QModelIndex indexAtTreePath(const QAbstractItemModel &model, const TreePath &path)
{
    QModelIndex index;
    for (int row : path) {
        // The index found so far is the parent for the next row; the invalid starting index stands
        // for the root.
        index = model.index(row, 0, index);
        if (!index.isValid())
            return {};
    }
    return index;
}
