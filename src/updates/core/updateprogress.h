#pragma once

#include "updates/core/updaterecord.h"

#include <QString>
#include <vector>

// The update dialog's three bars during an installation run: downloading fills the first and
// the first half of the overall bar, indexing the second and the other half.
struct UpdateProgress
{
    qint64 bytes = 0; // total size of the ticked packages
    qint64 pages = 0; // their total page count; a package of 0 pages counts as one page

    static UpdateProgress forRows(const std::vector<UpdateRecord> &ticked);

    qint64 downloadMaximum() const { return bytes; }
    qint64 installMaximum() const { return pages; }
    double updateMaximum() const;

    // "a kb از b kb": kilobytes received and expected, whole.
    static QString sizeText(qint64 received, qint64 maximum);
    // "%N": the whole percentage of the pages indexed.
    QString pagesText(qint64 indexed) const;
    // A bar's text: its fill as a whole percentage ("%.0f%%").
    static QString barText(double position, double maximum);
};
