/*
 * Feeds a two-column table from one vector of hits, which setHits() replaces and sort()
 * rearranges. sort() has sortedOrder() work out the new order as row numbers, then moves the hits
 * and tells the views where each row went. A row number therefore holds only until the next sort,
 * and rowOf() finds a hit's present row. New hits are shown in the order given, whatever sort came
 * before.
 */
#include "search/core/searchresultmodel.h"

#include "data/persiandigits.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

SearchResultModel::SearchResultModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchResultModel::setHits(QVector<SearchHit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

void SearchResultModel::clear()
{
    setHits({});
}

// Scans from the top and returns the first match, so the cost grows with the number of hits.
int SearchResultModel::rowOf(qint64 bookId, int pageNo) const
{
    for (int row = 0; row < m_hits.size(); ++row) {
        if (m_hits.at(row).bookId == bookId && m_hits.at(row).pageNo == pageNo)
            return row;
    }
    return -1;
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    const SearchHit &hit = m_hits.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Numbers are read in Persian digits: the page, and a volume in the title.
        return index.column() == PageColumn ? persianNumber(hit.pageNo) : persianDigits(hit.title);
    case Qt::ToolTipRole:
        return index.column() == TitleColumn ? QVariant(persianDigits(hit.title)) : QVariant();
    case Qt::TextAlignmentRole:
        // AlignAbsolute keeps the title on the right; in a right-to-left layout a plain AlignRight
        // would be mirrored to the left.
        return index.column() == PageColumn
            ? QVariant(Qt::AlignCenter)
            : QVariant(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == PageColumn ? QStringLiteral("صفحه") : QStringLiteral("عنوان");
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

QVector<int> SearchResultModel::sortedOrder(int column, Qt::SortOrder order) const
{
    // One sort rank per row: the page number, or the place of the row's title among the
    // distinct titles in collation order (a search returns many pages of few titles).
    QVector<int> rank(m_hits.size());
    if (column == PageColumn) {
        for (int row = 0; row < m_hits.size(); ++row)
            rank[row] = m_hits.at(row).pageNo;
    } else {
        // The rows of one publication share one title string: hash it once per run.
        auto sameString = [](const QString &a, const QString &b) {
            // Compares the buffer address and not the letters. Equal titles in separate buffers
            // count as different here, which costs one more hash lookup but gives the same rank.
            return a.constData() == b.constData() && a.size() == b.size();
        };
        QHash<QString, int> titleRank;
        for (int row = 0; row < m_hits.size(); ++row) {
            if (row == 0 || !sameString(m_hits.at(row).title, m_hits.at(row - 1).title))
                titleRank.insert(m_hits.at(row).title, 0);
        }
        QStringList titles = titleRank.keys();
        QCollator collator{QLocale(QLocale::Persian, QLocale::Iran)};
        std::sort(titles.begin(), titles.end(), collator);
        // The value 0 was a placeholder; each title now gets its place in the sorted list.
        for (int i = 0; i < titles.size(); ++i)
            titleRank[titles.at(i)] = i;
        for (int row = 0; row < m_hits.size(); ++row) {
            rank[row] = row > 0 && sameString(m_hits.at(row).title, m_hits.at(row - 1).title)
                ? rank[row - 1]
                : titleRank.value(m_hits.at(row).title);
        }
    }
    QVector<int> rows(m_hits.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Pages 30, 5, 12 ascending give the rows 1, 2, 0. Descending swaps the comparison instead of
    // reversing the result, so rows of equal rank keep their order both ways.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? rank[a] < rank[b] : rank[a] > rank[b];
    });
    return rows;
}

void SearchResultModel::sort(int column, Qt::SortOrder order)
{
    // Also turns away column -1, which a header uses for "no sort column".
    if ((column != PageColumn && column != TitleColumn) || m_hits.size() < 2)
        return;
    const QVector<int> rows = sortedOrder(column, order);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<SearchHit> sorted;
    sorted.reserve(m_hits.size());
    QVector<int> newRow(m_hits.size());
    for (int i = 0; i < rows.size(); ++i) {
        sorted.append(m_hits.at(rows.at(i)));
        // The inverse of rows: if rows is 1, 2, 0, then newRow is 2, 0, 1, the new place of each
        // old row.
        newRow[rows.at(i)] = i;
    }
    m_hits = std::move(sorted);
    // Persistent indexes, such as the view's current row and selection, must be moved between the
    // two layout signals; otherwise they would stay at the old row number and point to another
    // hit.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRow.at(index.row()), index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
