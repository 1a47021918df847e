#pragma once

#include <QString>

struct UpdateRecord;

// One ticked row of the update list, as the download and installation need it.
struct PackageOrder
{
    QString updateno;  // recorded in `updates` as text ("0101" stays "0101")
    qint32 bookID = 0; // the `books` key the package creates or replaces
    QString booktitle;
    quint16 kind = 0;
    qint32 pages = 0;  // from the list: drives the install progress
    qint64 filesize = 0;
    QString filepath;  // on the service's host, starting with "/"

    // The order for a row of the list; numbers the line left empty count 0.
    static PackageOrder of(const UpdateRecord &row);
};
