/*
 * Presents a flat list of hits as a two-level tree without building nodes. setHits() cuts the rows
 * into runs of equal bookId, and the other methods work out each answer from a row number and the
 * internal id. The runs hold positions in m_hits, so both are replaced together inside one model
 * reset.
 */
#include "search/core/resulttreemodel.h"

#include "data/persiandigits.h"

#include "browser/core/publicationtreemodel.h"

// A publication node has the internal id 0; a page node carries its publication's row + 1.

ResultTreeModel::ResultTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void ResultTreeModel::setHits(QVector<SearchHit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_runs.clear();
    for (int row = 0; row < m_hits.size(); ++row) {
        // bookIds 7, 7, 9, 7 give the runs {0, 2}, {2, 1} and {3, 1}: a publication that comes
        // back later gets a second node.
        if (row == 0 || m_hits.at(row).bookId != m_hits.at(row - 1).bookId)
            m_runs.append({row, 0});
        ++m_runs.last().count;
    }
    endResetModel();
}

const SearchHit *ResultTreeModel::hitAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    const Run &run = m_runs.at(int(index.internalId() - 1));
    return &m_hits.at(run.first + index.row());
}

QModelIndex ResultTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_runs.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || row >= m_runs.at(parent.row()).count)
        return {};
    // A page under publication row 2 gets id 3; without the + 1, the pages of row 0 would pass for
    // publications.
    return createIndex(row, 0, quintptr(parent.row() + 1));
}

QModelIndex ResultTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ResultTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_runs.size());
    return parent.internalId() == 0 ? m_runs.at(parent.row()).count : 0;
}

int ResultTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool ResultTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant ResultTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const SearchHit *hit = hitAt(index);
    // Without a hit the index is a publication, whose title and key come from the first row of its
    // run.
    const SearchHit &book = hit ? *hit : m_hits.at(m_runs.at(index.row()).first);
    switch (role) {
    case Qt::DisplayRole:
        return hit ? QStringLiteral("صفحه شماره ") + persianNumber(hit->pageNo) : persianDigits(book.title);
    case kNodeTagRole:
        return hit ? qint32(hit->pageNo) : qint32(book.bookId);
    default:
        return {};
    }
}
