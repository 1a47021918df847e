#include "search/core/resultpresentation.h"

#include "data/persiandigits.h"

#include <optional>

SearchLabels searchLabels(int hitCount, qint64 elapsedMs)
{
    if (hitCount == 0)
        return {persianNumber(0), QString()};
    // Seconds with the Persian decimal separator.
    const QString time = elapsedMs >= 1000
        ? persianDigits(QStringLiteral("%1\u066B%2").arg(elapsedMs / 1000).arg(elapsedMs % 1000, 3, 10, QLatin1Char('0')))
        : QStringLiteral("کسری از ثانیه");
    return {persianNumber(hitCount), time};
}

QVector<ContextFragment> contextFragments(const QString &context)
{
    static const QString kMarker = QStringLiteral("b/");
    QVector<ContextFragment> fragments;
    bool matched = false;
    int from = 0;
    for (int marker = context.indexOf(kMarker); marker >= 0;
         marker = context.indexOf(kMarker, from)) {
        if (marker > from)
            fragments.append({context.mid(from, marker - from), matched});
        matched = !matched;
        from = marker + int(kMarker.size());
    }
    if (from < context.size())
        fragments.append({context.mid(from), false});
    return fragments;
}

PublicationTree createResultTree(const QVector<SearchHit> &hits)
{
    PublicationTree tree;
    // No publication before the first row, whatever its key (the panel began with key 0,
    // which would have hung a first row of key 0 under no node at all).
    std::optional<qint64> current;
    for (const SearchHit &hit : hits) {
        if (hit.bookId != current) {
            current = hit.bookId;
            tree.append({persianDigits(hit.title), qint32(hit.bookId), QString(), {}});
        }
        tree.last().children.append(
            {QStringLiteral("صفحه شماره ") + persianNumber(hit.pageNo), qint32(hit.pageNo),
             QString(), {}});
    }
    return tree;
}
