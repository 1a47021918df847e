#pragma once

#include "updates/core/updaterecord.h"

#include <QAbstractTableModel>
#include <vector>

// The packages on offer as the update dialog's grid shows them: nine columns, right to left,
// all read-only but the install tick. Display texts use Latin digits; the view writes them
// the Persian way.
class UpdateListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Title, Subtitle, Vol, PubYear, Edition, Pages, Kind, FileSize, Install, ColumnCount };

    explicit UpdateListModel(QObject *parent = nullptr);

    void setRows(std::vector<UpdateRecord> rows);
    const std::vector<UpdateRecord> &rows() const { return m_rows; }
    // The ticked rows in list order.
    std::vector<UpdateRecord> tickedRows() const;

    // "کتاب", "کتابچه", "نشریه" for 1, 2, 3; any other number as itself.
    static QString kindName(std::optional<quint16> kind);
    // A package size for the reader: "512 کیلوبایت", "1.5 مگابایت".
    static QString sizeText(std::optional<qint64> bytes);
    // The column's width in the grid, or 0 for the view's default.
    static int columnWidth(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    std::vector<UpdateRecord> m_rows;
};
