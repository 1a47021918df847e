#include "search/core/fulltextsearch.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

namespace {

// The search statement of the panel, with the snippet left out and the row id added.
const char kHitsSql[] =
    "select CAST(a.bookid as INT) bookid,CAST(a.pageno as INT) pageno,b.title,a.docid"
    " from tblpagestext a inner join tblbooks b on a.bookid=b.bookid "
    " WHERE content MATCH ? order by b.title ";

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
    QVector<SearchHit> hits;
    if (m_engineExpression.isEmpty())
        return hits;
    try {
        Statement query = m_db.prepare(QLatin1String(kHitsSql));
        query.bindText(1, m_engineExpression);
        for (;;) {
            if (cancel && cancel->load())
                return std::nullopt;
            if (!query.next())
                break;
            hits.append({query.integer(0), int(query.integer(1)), query.text(2), query.integer(3)});
        }
    } catch (const RuvoError &) {
        if (cancel && cancel->load())
            return std::nullopt; // an interrupted statement fails
        searchFailed();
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
