#pragma once

#include "search/core/searchhit.h"

#include <QAbstractItemModel>
#include <QVector>

// The result tree as an item model: in the search's row order, a top-level node for each run
// of rows of one publication (caption the title, tag the publication) with a node per page
// under it (caption "صفحه شماره " and the page number, tag the page) — the nodes of
// createResultTree() in resultpresentation.h. The nodes are made as the view asks for them,
// so a search of 50,000 pages costs one pass over the rows, not 50,000 items.
//
// The tag is under kNodeTagRole of browser/core/publicationtreemodel.h, as in the
// publication tree.
class ResultTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ResultTreeModel(QObject *parent = nullptr);

    void setHits(QVector<SearchHit> hits);
    void clear() { setHits({}); }
    // The hit of a page node; null for a publication node or an invalid index.
    const SearchHit *hitAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Run
    {
        int first; // the run's first row in m_hits
        int count;
    };
    QVector<SearchHit> m_hits;
    QVector<Run> m_runs;
};
