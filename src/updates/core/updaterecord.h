#pragma once

#include <QString>
#include <optional>

// One package on offer, as one line of the update service's reply gives it. Numbers the line
// leaves empty stay unset; texts are cut to the widths the list keeps (see updatereply.h).
struct UpdateRecord
{
    std::optional<qint32> id;          // carried only
    QString updateNo;                  // identifies the update against the `updates` table
    std::optional<qint32> bookId;      // `idx` of the publication the package creates or replaces
    QString bookTitle;
    QString bookSubtitle;
    std::optional<qint16> vol;
    QString pubYear;
    std::optional<qint16> edition;
    std::optional<qint16> pages;
    std::optional<quint16> kind;       // 1 book, 2 booklet, 3 periodical
    std::optional<qint64> fileSize;    // bytes
    QString ver;                       // carried only
    QString filePath;                  // the package's path on the service's host, from "/"
    bool ok = false;                   // the reader's install tick

    bool operator==(const UpdateRecord &other) const;
};
