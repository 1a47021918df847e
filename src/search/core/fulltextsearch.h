#pragma once

#include "search/core/searchhit.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <optional>

class LibraryDatabase;

// Runs one search on a library connection. The match expression (enhanced syntax, as the query
// language writes it) is bound as a parameter, never written into the SQL; on an engine without
// the enhanced syntax it is rewritten first (ftsquerysyntax.h).
//
// Fetching the rows and making the context snippets are separate: snippet() over every match
// costs more than a second on a large encrypted library, but a couple of milliseconds for the
// rows on screen, so the context of a hit is made only when it is shown.
//
// Works on whatever connection it is given; a search on a worker thread opens its own
// connection there and passes a cancel flag.
class FullTextSearch
{
public:
    // Throws RuvoError when the expression cannot be run on this engine (malformed or too
    // complex; see toStandardQuerySyntax()).
    FullTextSearch(const LibraryDatabase &db, const QString &matchExpression);

    // Every page found, ordered by title, then by publication and page. Where the library's
    // row ids encode the publication and the page (pagerowlayout.h) the index alone answers;
    // elsewhere each match's row is read, as older versions did. Nothing when `cancel` is set before the rows are all
    // read. Throws RuvoError (Persian) when the engine rejects the statement.
    std::optional<QVector<SearchHit>> hits(const std::atomic_bool *cancel = nullptr) const;

    // The hit's page text around the match: about 25 tokens of the text column, each matched
    // term between two "b/" markers, left-out text as "...". Empty when the page is gone.
    QString context(const SearchHit &hit) const;

private:
    std::optional<QVector<SearchHit>> hitsFromRows(const std::atomic_bool *cancel) const;
    std::optional<QVector<SearchHit>> hitsFromRowIds(const std::atomic_bool *cancel) const;

    const LibraryDatabase &m_db;
    QString m_engineExpression;
};
