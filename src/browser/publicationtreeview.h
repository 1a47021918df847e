#pragma once

#include "browser/core/findnext.h"
#include "browser/core/publicationtree.h"

#include <QTreeView>
#include <optional>

class QStandardItemModel;

// The subject tree of the library browser: right-to-left, 18-pixel rows and indent, expand
// buttons on nodes with children and its own vertical scrollbar.
class PublicationTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit PublicationTreeView(QWidget *parent = nullptr);

    void setTree(const PublicationTree &tree);
    const PublicationTree &tree() const { return m_tree; }

    // The selected node as a path of rows; empty with nothing selected.
    TreePath selectedPath() const;
    // The tag of the selected node; nothing with nothing selected.
    std::optional<qint32> selectedTag() const;
    // Shows a found node: the whole tree collapses, then the node is selected, made visible
    // and focused.
    void showFound(const TreePath &path);

Q_SIGNALS:
    // A double-click on a node, or Enter while the tree has the focus, with a node selected.
    void nodeChosen(qint32 tag);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Hover and selection repaint whole rows: the view would repaint only the entry's own
    // rectangle and leave the highlight it drew across the row's branch area behind.
    bool viewportEvent(QEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void updateRowOf(const QModelIndex &index);
    QPersistentModelIndex m_hovered;
    void chooseSelected();

    QStandardItemModel *m_model;
    PublicationTree m_tree;
};
