#pragma once

#include "data/publicationkind.h"

#include <QString>
#include <QVector>
#include <optional>

class LibraryDatabase;

// One entry of a kind list: the publication's key and the text it is listed by (the display
// title, with the volume part for a volume of a set).
struct PublicationEntry
{
    qint64 idx = 0;
    QString text;

    bool operator==(const PublicationEntry &other) const
    {
        return idx == other.idx && text == other.text;
    }
};

// The publications of one kind in title and volume order. The kind is bound, never written into the SQL. Throws RuvoError when the query
// cannot be run.
QVector<PublicationEntry> readPublicationList(LibraryDatabase &db, PublicationKind kind);

// A publication tied to a node of the subject tree.
struct NodedPublication
{
    qint64 idx = 0;
    qint32 node = 0;
};

// Every publication that names a node, in kind order (ties by key). A publication whose node is
// empty names none and is reachable only through the lists. Throws RuvoError.
QVector<NodedPublication> readNodedPublications(LibraryDatabase &db);

// The publication a node of the subject tree opens: the first one in `rows` under that node;
// nothing for a heading that no publication names.
std::optional<qint64> publicationAtNode(const QVector<NodedPublication> &rows, qint32 node);
