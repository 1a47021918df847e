#include "browser/core/findnext.h"

#include <utility>

int findNextInList(const QStringList &entries, int selected, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int i = qMax(selected + 1, 0); i < entries.size(); ++i) {
        if (entries.at(i).startsWith(text))
            return i;
    }
    return -1;
}

std::optional<TreePath> findNextInTree(const PublicationTree &tree, const TreePath &selected,
                                       const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;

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
        const PublicationTreeNode &node = nodes->at(row++);
        path.append(row - 1);
        if ((selected.isEmpty() || selected < path) && node.caption.contains(text))
            return path;
        levels.append({&node.children, 0});
    }
    return std::nullopt;
}
