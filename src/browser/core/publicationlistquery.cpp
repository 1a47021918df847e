/*
 * Reads publications from the books table, either as display entries of one kind or as pairs of
 * key and tree node. The pairs are meant to be read once and then searched in memory by
 * publicationAtNode(), which relies on their order.
 */
#include "browser/core/publicationlistquery.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"

#include <limits>

QVector<PublicationEntry> readPublicationList(LibraryDatabase &db, PublicationKind kind)
{
    // Ordering by the cast volume sorts it as a number, so volume 10 comes after volume 2.
    Statement query = db.prepare(QStringLiteral(
        "select CAST(idx as INT) idx,title,CAST(vol as INT) vol,subtitle,CAST(kind as INT) kind"
        " from books where kind=:p order by title,vol"));
    query.bind(":p", storedNumber(kind));
    QVector<PublicationEntry> entries;
    while (query.next())
        entries.append({query.integer(0), displayTitle(query.text(1), query.integer(2), query.text(3))});
    return entries;
}

QVector<NodedPublication> readNodedPublications(LibraryDatabase &db)
{
    // An empty text in `node` would cast to node 0; it names no node.
    Statement query = db.prepare(QStringLiteral(
        "select CAST(idx as INT) idx,CAST(node as INT) node from books"
        " where node is not null and node<>'' order by kind,idx"));
    QVector<NodedPublication> rows;
    while (query.next()) {
        const qint64 node = query.integer(1);
        // The range is checked before narrowing, since 4294967297 would otherwise become 1 and
        // match a different node.
        if (node < std::numeric_limits<qint32>::min() || node > std::numeric_limits<qint32>::max())
            continue; // no tag of the tree can equal it
        rows.append({query.integer(0), qint32(node)});
    }
    return rows;
}

std::optional<qint64> publicationAtNode(const QVector<NodedPublication> &rows, qint32 node)
{
    // When several publications name the same node, the order of the rows decides which one opens.
    for (const NodedPublication &row : rows) {
        if (row.node == node)
            return row.idx;
    }
    return std::nullopt;
}
