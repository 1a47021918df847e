#pragma once

#include <QString>
#include <optional>

class LibraryDatabase;

// The one row of table `ver`: the library's format version, which start-up checks, and the
// catalogue version, which the update service is told.
struct VersionRow
{
    QString dbver;
    QString ver;
};

// The first row of `ver`; nothing when the table is empty. Throws RuvoError when the table or
// one of its two columns is missing.
std::optional<VersionRow> readVersionRow(const LibraryDatabase &db);
