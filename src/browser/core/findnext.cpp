/*
 * Both searches bring the typed text and each candidate to Latin digits before comparing, and
 * return the first match past the selection.
 */
#include "browser/core/findnext.h"

#include "data/persiandigits.h"

#include <utility>

int findNextInList(const QStringList &entries, int selected, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const QString typed = latinDigits(text);
    for (int i = qMax(selected + 1, 0); i < entries.size(); ++i) {
        if (latinDigits(entries.at(i)).startsWith(typed))
            return i;
    }
    return -1;
}

std::optional<TreePath> findNextInTree(const PublicationTree &tree, const TreePath &selected,
                                       const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString typed = latinDigits(text);

    // Depth-first without recursion: each level keeps its node list and the next row to visit.
    QVector<std::pair<const PublicationTree *, int>> levels{{&tree, 0}};
    TreePath path;
    while (!levels.isEmpty()) {
        auto &[nodes, row] = levels.last();
        if (row >= nodes->size()) {
            levels.removeLast();
            if (!path.isEmpty())
                path.removeLast();
            continue;
        }
        // The row is advanced before levels.append(), which may move the storage it refers to.
        const PublicationTreeNode &node = nodes->at(row++);
        path.append(row - 1);
        // Paths compare element by element, a prefix counting as smaller: {2} < {2, 0} < {3}, so
        // the children of the selected node are searched next.
        if ((selected.isEmpty() || selected < path) && latinDigits(node.caption).contains(typed))
            return path;
        levels.append({&node.children, 0});
    }
    return std::nullopt;
}
