/*
 * Measures and paints the entries of a view. Both steps convert the digits to Persian and use the
 * same side margin, so that the measured width fits the painted text. Painting goes from back to
 * front: background, separating rule, then text.
 */
#include "browser/entrydelegate.h"

#include "data/persiandigits.h"

#include "browser/core/listscrolling.h"
#include "look/theme.h"

#include <QPainter>

using namespace theme;

EntryDelegate::EntryDelegate(int rowHeight, Rules rules, QObject *parent)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight), m_rules(rules)
{
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = ::persianDigits(index.data(Qt::DisplayRole).toString());
    return QSize(option.fontMetrics.horizontalAdvance(text) + 2 * listscrolling::kEntryMargin,
                 m_rowHeight);
}

void EntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const QRect area = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Selection takes precedence over hovering, so a selected entry under the pointer gets no
    // tint.
    if (selected) {
        painter->fillRect(area, colour::teal);
        // right() is the last pixel inside the rectangle: in an area from 0 to 199 the strip
        // covers 197 to 199.
        painter->fillRect(QRect(area.right() - 2, area.top(), 3, area.height()), colour::brass);
    } else if (hovered) {
        QColor tint = colour::brassLight;
        tint.setAlpha(70);
        painter->fillRect(area, tint);
    }
    if (m_rules == Rules::BetweenEntries && !selected) {
        painter->setPen(colour::paperDeep);
        painter->drawLine(area.left() + listscrolling::kEntryMargin, area.bottom(),
                          area.right() - listscrolling::kEntryMargin, area.bottom());
    }

    const QRect textArea = area.adjusted(listscrolling::kEntryMargin, 0,
                                         -listscrolling::kEntryMargin, 0);
    // Numbers in a title ("ج 12") are read in Persian digits.
    const QString text = option.fontMetrics.elidedText(
        ::persianDigits(index.data(Qt::DisplayRole).toString()), Qt::ElideRight, textArea.width());
    // The text was shortened with the metrics of option.font, so it must be drawn in that same
    // font to fit.
    painter->setFont(option.font);
    painter->setLayoutDirection(Qt::RightToLeft);
    painter->setPen(selected ? colour::paper : colour::ink);
    // AlignAbsolute is needed because in a right-to-left layout AlignRight alone is mirrored to
    // the left edge.
    painter->drawText(textArea, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, text);
    painter->restore();
}
