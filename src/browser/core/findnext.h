#pragma once

#include "browser/core/publicationtree.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// "Find next" of the library browser. Neither rule wraps around: when nothing after the current
// entry matches, nothing is found. An empty text matches nothing. Digits match whichever way
// they are written: "ج ۱۲" typed finds "ج 12" (the lists show it so).

// Lists: the first entry after `selected` (-1: none selected, search from the top) whose text
// begins with `text`, exact and case-sensitive; -1 when there is none.
int findNextInList(const QStringList &entries, int selected, const QString &text);

// A node of the tree as the child rows from the top level down: {2, 0} is the first child of the
// third top-level node. Paths compare in depth-first order, the order of absolute positions.
using TreePath = QVector<int>;

// Tree: depth-first from the first node, the first node whose caption contains `text` anywhere
// and which comes after `selected` (an empty path: none selected, every node qualifies).
std::optional<TreePath> findNextInTree(const PublicationTree &tree, const TreePath &selected,
                                       const QString &text);
