#pragma once

#include <QString>
#include <QVector>

// One node of the publication tree. The tag is the node number that rows of `books` refer to
// in their `node` column; a node without publications is a plain heading.
struct PublicationTreeNode
{
    QString caption;
    qint32 tag = 0;
    QString hint;
    QVector<PublicationTreeNode> children;

    bool operator==(const PublicationTreeNode &other) const
    {
        return caption == other.caption && tag == other.tag && hint == other.hint
               && children == other.children;
    }
    bool operator!=(const PublicationTreeNode &other) const { return !(*this == other); }
};

// The top-level nodes, in display order.
using PublicationTree = QVector<PublicationTreeNode>;
