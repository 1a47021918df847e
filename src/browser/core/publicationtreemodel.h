#pragma once

#include "browser/core/findnext.h"
#include "browser/core/publicationtree.h"

#include <QModelIndex>

class QAbstractItemModel;
class QStandardItemModel;

// The item role that holds a node's tag (its node number) in the publication tree model.
constexpr int kNodeTagRole = Qt::UserRole + 1;

// Replaces the model's rows with the tree: one read-only item per node, the caption as its text,
// the hint as its tool tip and the tag under kNodeTagRole.
void fillPublicationTreeModel(QStandardItemModel &model, const PublicationTree &tree);

// A model index as a path of rows from the top level down, and back; an invalid index is the
// empty path, and a path that leads nowhere gives an invalid index.
TreePath treePathOf(const QModelIndex &index);
QModelIndex indexAtTreePath(const QAbstractItemModel &model, const TreePath &path);
