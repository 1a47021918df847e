#pragma once

#include <QStyledItemDelegate>

// Draws the entries of the library browser's lists and tree in the program's look: the text
// right-aligned in right-to-left order, the selected entry on teal, the entry under the pointer
// on a light brass tint. Every entry is `rowHeight` pixels tall; a text too long for its place
// is shortened at its end with an ellipsis.
class EntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Rules { None, BetweenEntries };

    EntryDelegate(int rowHeight, Rules rules, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int m_rowHeight;
    Rules m_rules;
};
