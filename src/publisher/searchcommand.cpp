#include "publisher/commands.h"

#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"

namespace publisher {

// The search panel's search: the query language, the same statement and order, the context of
// each hit. With --raw the query is a match expression of the engine's enhanced syntax.
void searchLibrary(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool raw = args.removeAll(QStringLiteral("--raw")) > 0;
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    const QString typed = requireArgument(args, 1, "عبارت جستجو");
    QString expression = typed;
    if (!raw) {
        const SearchQuery query = SearchQuery::fromString(typed);
        if (!query.isRunnable())
            throw RuvoError(QStringLiteral("در عبارت جستجو واژه‌ای برای جستن نیست."));
        expression = query.matchExpression();
    }
    auto db = openLibrary(home);
    const FullTextSearch search(*db, expression);
    const QVector<SearchHit> hits = search.hits().value_or(QVector<SearchHit>());
    for (const SearchHit &hit : hits) {
        print(QStringLiteral("%1\t%2\t%3\t%4")
                  .arg(hit.bookId).arg(hit.pageNo).arg(hit.title, search.context(hit)));
    }
    print(QStringLiteral("%1 صفحه").arg(hits.size()));
}

} // namespace publisher
