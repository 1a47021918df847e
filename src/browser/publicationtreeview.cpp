/*
 * Shows a subject tree through a QStandardItemModel owned by the view and reports the tag of the
 * node the user picks. setTree keeps a copy of the tree and fills the model from it; selections
 * then travel as paths of rows. Double-click and Enter both end in chooseSelected, which reads the
 * selection back as a path and turns that into a tag. Hover, selection and current-index changes
 * all go through updateRowOf, which repaints full rows.
 */
#include "browser/publicationtreeview.h"

#include "browser/core/publicationtreemodel.h"
#include "browser/entrydelegate.h"
#include "look/theme.h"

#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {
constexpr int kRowHeight = 18;
constexpr int kIndent = 18;
} // namespace

PublicationTreeView::PublicationTreeView(QWidget *parent)
    : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setIndentation(kIndent);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    setFont(theme::font(theme::Face::Interface, 13));
    setItemDelegate(new EntryDelegate(kRowHeight, EntryDelegate::Rules::None, this));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, theme::colour::card);
    palette.setColor(QPalette::Text, theme::colour::ink);
    palette.setColor(QPalette::Highlight, theme::colour::teal); // the branch beside a selection
    palette.setColor(QPalette::HighlightedText, theme::colour::paper);
    setPalette(palette);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 9px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px;"
                       " min-height: 28px; margin: 1px 2px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(theme::colour::paperDeep.name(), theme::colour::teal.name()));

    connect(this, &QTreeView::doubleClicked, this, &PublicationTreeView::chooseSelected);
}

void PublicationTreeView::updateRowOf(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // With an item at top 36 and height 18 in a viewport 300 wide, the repainted area is QRect(0,
    // 36, 300, 18). A node under a collapsed parent has an empty rectangle, so nothing is
    // repainted for it.
    const QRect item = visualRect(index);
    viewport()->update(QRect(0, item.top(), viewport()->width(), item.height()));
}

bool PublicationTreeView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Leave: {
        // Only HoverEnter and HoverMove reach the cast, because a Leave is a plain QEvent without
        // a position. An invalid index stands for no hovered row, which also covers the empty
        // space below the last one.
        const QModelIndex now = event->type() == QEvent::HoverLeave || event->type() == QEvent::Leave
            ? QModelIndex()
            : indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        if (now != m_hovered) {
            updateRowOf(m_hovered);
            updateRowOf(now);
            // Held as a persistent index, so it follows its row or turns invalid when the model
            // changes.
            m_hovered = now;
        }
        break;
    }
    default: break;
    }
    return QTreeView::viewportEvent(event);
}

void PublicationTreeView::selectionChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    for (const QModelIndex &index : deselected.indexes())
        updateRowOf(index);
    for (const QModelIndex &index : selected.indexes())
        updateRowOf(index);
}

void PublicationTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    updateRowOf(previous);
    updateRowOf(current);
}

void PublicationTreeView::setTree(const PublicationTree &tree)
{
    m_tree = tree;
    fillPublicationTreeModel(*m_model, tree);
}

TreePath PublicationTreeView::selectedPath() const
{
    // The current index can stay valid after Ctrl+click deselects it, so both are checked.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return {};
    return treePathOf(current);
}

std::optional<qint32> PublicationTreeView::selectedTag() const
{
    const QModelIndex node = indexAtTreePath(*m_model, selectedPath());
    if (!node.isValid())
        return std::nullopt;
    return node.data(kNodeTagRole).toInt();
}

void PublicationTreeView::showFound(const TreePath &path)
{
    const QModelIndex node = indexAtTreePath(*m_model, path);
    if (!node.isValid())
        return;
    // Collapsing waits until the path is known to lead to a node, so a stale path leaves the tree
    // as it was. For path {2, 0, 1} the loop opens {2, 0}, then {2}, and stops at the invalid
    // root; the node itself stays collapsed.
    collapseAll();
    for (QModelIndex above = node.parent(); above.isValid(); above = above.parent())
        expand(above);
    setCurrentIndex(node);
    scrollTo(node);
    setFocus(Qt::OtherFocusReason);
}

void PublicationTreeView::chooseSelected()
{
    if (const auto tag = selectedTag())
        Q_EMIT nodeChosen(*tag);
}

void PublicationTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter stops here even with nothing selected, so the base class never treats it as an
        // activation.
        chooseSelected();
        return;
    }
    QTreeView::keyPressEvent(event);
}
