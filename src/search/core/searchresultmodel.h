#pragma once

#include "search/core/searchhit.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows of the result grid: one per page found, in the order the search gave them (by
// title), with two columns, the page number and the publication's title. Clicking a column's
// header sorts by it: the page column by number, the title column alphabetically in Persian
// order; rows that compare equal keep their order.
class SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PageColumn = 0, TitleColumn = 1 };

    explicit SearchResultModel(QObject *parent = nullptr);

    void setHits(QVector<SearchHit> hits);
    void clear();
    const QVector<SearchHit> &hits() const { return m_hits; }
    const SearchHit &hit(int row) const { return m_hits.at(row); }
    // The row of a publication's page, -1 when it is not among the hits.
    int rowOf(qint64 bookId, int pageNo) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVector<int> sortedOrder(int column, Qt::SortOrder order) const;

    QVector<SearchHit> m_hits;
};
