/*
 * Shows update records as a table with a tick box per row. Views read texts and ticks through
 * data(), and a click comes back through setData(), which changes only the row's ok field;
 * tickedRows() later collects the rows by that field. setRows() replaces all rows at once under a
 * model reset.
 */
#include "updates/core/updatelistmodel.h"

#include "data/publicationkind.h"

namespace {

// An absent number gives an empty cell, so it stays distinct from a real 0.
template <typename T>
QString numberText(const std::optional<T> &value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

UpdateListModel::UpdateListModel(QObject *parent) : QAbstractTableModel(parent) {}

void UpdateListModel::setRows(std::vector<UpdateRecord> rows)
{
    // The rows may change only between the two reset calls, which make views drop the indexes they
    // hold into the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::vector<UpdateRecord> UpdateListModel::tickedRows() const
{
    // Copies in list order, so the result stays valid when the model gets other rows.
    std::vector<UpdateRecord> ticked;
    for (const UpdateRecord &row : m_rows) {
        if (row.ok)
            ticked.push_back(row);
    }
    return ticked;
}

QString UpdateListModel::kindName(std::optional<quint16> kind)
{
    if (!kind)
        return QString();
    // The service offers books, booklets and periodicals; anything else shows its number.
    const std::optional<PublicationKind> known = publicationKindFromStored(*kind);
    if (!known || *known == PublicationKind::Brochure)
        return QString::number(*kind);
    return publicationKindName(*known);
}

QString UpdateListModel::sizeText(std::optional<qint64> bytes)
{
    if (!bytes)
        return QString();
    // Rounded up, so a file of 1 byte shows 1 and one of 1025 bytes shows 2; only 0 bytes show 0.
    if (*bytes < 1024 * 1024)
        return QString::number((*bytes + 1023) / 1024) + QStringLiteral(" کیلوبایت");
    // Divided as double to keep the fraction: 1572864 bytes show as 1.5.
    return QString::number(double(*bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" مگابایت");
}

int UpdateListModel::columnWidth(int column)
{
    switch (column) {
    case Title: return 185;
    case Subtitle: return 150;
    case FileSize: return 70;
    default: return 0;
    }
}

int UpdateListModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children in a table, so a valid parent has no rows; columnCount follows the
    // same rule.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UpdateListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UpdateListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const UpdateRecord &row = m_rows[size_t(index.row())];
    // Depends on the order of the columns: Vol and those after it are centred, the ones before
    // keep the view's default.
    if (role == Qt::TextAlignmentRole && index.column() >= Vol)
        return int(Qt::AlignCenter);
    // Only this column answers the role, so the others get no box.
    if (role == Qt::CheckStateRole && index.column() == Install)
        return row.ok ? Qt::Checked : Qt::Unchecked;
    // The tooltip repeats the cell's text, which helps where the column is too narrow for it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Title: return row.bookTitle;
    case Subtitle: return row.bookSubtitle;
    case Vol: return numberText(row.vol);
    case PubYear: return row.pubYear;
    case Edition: return numberText(row.edition);
    case Pages: return numberText(row.pages);
    case Kind: return kindName(row.kind);
    case FileSize: return sizeText(row.fileSize);
    // The Install column ends here: it has a box but no text.
    default: return {};
    }
}

QVariant UpdateListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The titles must follow the order of the column numbers. A column added without a title
    // leaves a null entry, which shows as an empty heading.
    static const char *const titles[ColumnCount] = {
        "عنوان اصلی کتاب", "عنوان فرعی کتاب", "جلد", "سال نشر", "نوبت چاپ",
        "صفحه", "نوع اثر", "اندازه فایل", "نصب",
    };
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

Qt::ItemFlags UpdateListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the standard delegate draws the box but does not let the user change it.
    if (index.column() == Install)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool UpdateListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Everything but a tick in an existing row is refused, so the offered data cannot be edited
    // through a view.
    if (!index.isValid() || index.column() != Install || role != Qt::CheckStateRole
        || index.row() >= rowCount())
        return false;
    // Only a full check counts as ticked; a partial one is stored as false.
    m_rows[size_t(index.row())].ok = value.toInt() == Qt::Checked;
    // Names the one cell and role that changed, so views keep their selection and scroll position,
    // unlike after a reset.
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}
