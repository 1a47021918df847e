#pragma once

#include "browser/core/publicationtree.h"
#include "search/core/searchhit.h"

#include <QString>
#include <QVector>

// What the search panel shows of a search's results, without the widgets.

// The count and time labels. With hits: the count in decimal and the time the search took,
// whole seconds, a point and three digits of milliseconds ("2.050"), or under a second the
// words "کسری از ثانیه". Without hits: "0" and an empty time.
struct SearchLabels
{
    QString count;
    QString time;
};
SearchLabels searchLabels(int hitCount, qint64 elapsedMs);

// A hit's context split at the "b/" markers of the snippet. Each marker switches between
// plain and matched text, starting plain, so the text between two markers is the matched
// term; empty pieces are left out, and the rest after the last marker is plain.
struct ContextFragment
{
    QString text;
    bool matched = false;

    bool operator==(const ContextFragment &other) const
    {
        return text == other.text && matched == other.matched;
    }
};
QVector<ContextFragment> contextFragments(const QString &context);

// The result tree: in row order, a top-level node (caption the title, tag the publication)
// whenever the publication differs from the row before, and under it one node per page
// (caption "صفحه شماره " and the page number, tag the page). Rows come ordered by title, so a
// publication's rows normally follow each other; two publications of the same title whose
// rows interleave give several nodes each. No rows give no nodes (the panel then keeps the
// tree it has).
PublicationTree createResultTree(const QVector<SearchHit> &hits);
