#include "search/core/fulltextsearch.h"

#include "data/librarydatabase.h"
#include "data/pagerowlayout.h"
#include "data/ruvoerror.h"

#include <QHash>
#include <vector>

namespace {

// The search statement of the panel, with the snippet left out and the row id added, for
// libraries whose row ids the engine chose: it reads each match's row. The publication and
// the page after the title keep the pages of one publication together, in page order, also
// when two publications share a title.
const char kHitsSql[] =
    "select CAST(a.bookid as INT) bookid,CAST(a.pageno as INT) pageno,b.title,a.docid"
    " from tblpagestext a inner join tblbooks b on a.bookid=b.bookid "
    " WHERE content MATCH ? order by b.title, bookid, pageno ";

// With row ids that encode the publication and the page the index alone answers, in row-id
// order, that is by publication and page.
const char kRowIdsSql[] = "select docid from tblpagestext WHERE content MATCH ?";
// The titles in the order of the statement above (binary order of the text, then the key).
const char kTitlesSql[] = "select CAST(bookid as INT), title from tblbooks order by title, 1";
// The same for the matched publications only, when they are few enough to name one by one: a
// rare word in a catalogue of thousands of publications then sorts a handful of titles.
const char kNamedTitlesSql[] =
    "select CAST(bookid as INT), title from tblbooks where bookid in (%1) order by title, 1";
constexpr int kMaxNamedBooks = 200;

// The snippet needs the match of the same expression; the row id only filters the matches, so
// the snippet is made for that one row.
const char kContextSql[] =
    "select snippet(tblpagestext,'b/','b/','...',2,-25) from tblpagestext"
    " where content MATCH ? and docid = ?";

// What the engine says about a statement it rejects is English and about its own syntax; the
// reader is told in Persian that the search did not run.
[[noreturn]] void searchFailed()
{
    throw RuvoError(QStringLiteral("جستجو انجام نشد: پایگاه داده این عبارت را اجرا نکرد."));
}

} // namespace

FullTextSearch::FullTextSearch(const LibraryDatabase &db, const QString &matchExpression)
    : m_db(db)
{
    m_engineExpression = db.matchExpression(matchExpression);
}

std::optional<QVector<SearchHit>> FullTextSearch::hits(const std::atomic_bool *cancel) const
{
    if (m_engineExpression.isEmpty())
        return QVector<SearchHit>();
    try {
        return pagerows::detect(m_db) == pagerows::Layout::Encoded ? hitsFromRowIds(cancel)
                                                                  : hitsFromRows(cancel);
    } catch (const RuvoError &) {
        if (cancel && cancel->load())
            return std::nullopt; // an interrupted statement fails
        searchFailed();
    }
}

std::optional<QVector<SearchHit>> FullTextSearch::hitsFromRows(const std::atomic_bool *cancel) const
{
    QVector<SearchHit> hits;
    {
        Statement query = m_db.prepare(QLatin1String(kHitsSql));
        query.bindText(1, m_engineExpression);
        for (;;) {
            if (cancel && cancel->load())
                return std::nullopt;
            if (!query.next())
                break;
            hits.append({query.integer(0), int(query.integer(1)), query.text(2), query.integer(3)});
        }
    }
    return hits;
}

std::optional<QVector<SearchHit>> FullTextSearch::hitsFromRowIds(const std::atomic_bool *cancel) const
{
    // The matches' row ids, in runs of one publication each.
    struct Run
    {
        qint64 bookId;
        int first;
        int count;
    };
    std::vector<qint64> rowIds;
    QVector<Run> runs;
    QHash<qint64, int> runOfBook;
    {
        // The engine answers in row-id order. Reading row ids is quick even for a million
        // matches; a cancelled search is ended by interrupting this statement.
        Statement query = m_db.prepare(QLatin1String(kRowIdsSql));
        query.bindText(1, m_engineExpression);
        while (query.next())
            rowIds.push_back(query.integer(0));
        for (int i = 0; i < int(rowIds.size()); ++i) {
            const qint64 bookId = pagerows::bookOf(rowIds[i]);
            if (runs.isEmpty() || runs.last().bookId != bookId) {
                runOfBook.insert(bookId, int(runs.size()));
                runs.append({bookId, i, 0});
            }
            ++runs.last().count;
        }
    }
    if (cancel && cancel->load())
        return std::nullopt;

    // Each publication's run once per row of its title (the inner join), in title order.
    QVector<SearchHit> hits;
    hits.reserve(int(rowIds.size()));
    if (runs.isEmpty())
        return hits;
    Statement titles = [&] {
        if (runs.size() > kMaxNamedBooks)
            return m_db.prepare(QLatin1String(kTitlesSql));
        const QStringList marks(runs.size(), QStringLiteral("?"));
        Statement named = m_db.prepare(
            QString::fromLatin1(kNamedTitlesSql).arg(marks.join(QLatin1Char(','))));
        for (int i = 0; i < runs.size(); ++i)
            named.bindInt(i + 1, runs.at(i).bookId);
        return named;
    }();
    while (titles.next()) {
        const auto run = runOfBook.constFind(titles.integer(0));
        if (run == runOfBook.constEnd())
            continue;
        const QString title = titles.text(1);
        const Run &r = runs.at(*run);
        for (int i = r.first; i < r.first + r.count; ++i)
            hits.append({r.bookId, pagerows::pageOf(rowIds[i]), title, rowIds[i]});
    }
    return hits;
}

QString FullTextSearch::context(const SearchHit &hit) const
{
    if (m_engineExpression.isEmpty())
        return QString();
    try {
        Statement query = m_db.prepare(QLatin1String(kContextSql));
        query.bindText(1, m_engineExpression).bindInt(2, hit.rowId);
        return query.next() ? query.text(0) : QString();
    } catch (const RuvoError &) {
        searchFailed();
    }
}
