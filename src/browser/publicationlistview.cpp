/*
 * Shows publication entries in a list without scrollbars of its own, meant to be moved inside a
 * clipping box. Each item carries its publication's key, and both Enter and a double click go
 * through chooseSelected(), which emits that key. Key releases are passed on as a signal so that
 * the box can follow the selection.
 */
#include "browser/publicationlistview.h"

#include "browser/core/listscrolling.h"
#include "browser/entrydelegate.h"
#include "look/theme.h"

#include <QKeyEvent>

namespace {
// Item role under which a publication's key is stored.
constexpr int kKeyRole = Qt::UserRole + 1;
}

PublicationListView::PublicationListView(QWidget *parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setLayoutDirection(Qt::RightToLeft);
    setFont(theme::font(theme::Face::Reading, 15, QFont::Bold));
    setMouseTracking(true); // entry hints and the hover tint
    setItemDelegate(new EntryDelegate(listscrolling::kEntryHeight,
                                      EntryDelegate::Rules::BetweenEntries, this));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, theme::colour::card);
    setPalette(palette);

    connect(this, &QListWidget::itemDoubleClicked, this, &PublicationListView::chooseSelected);
}

void PublicationListView::setEntries(const QVector<PublicationEntry> &entries)
{
    clear();
    for (const PublicationEntry &entry : entries) {
        // Giving the list as parent both appends the item and makes the list its owner, so clear()
        // deletes it.
        auto *item = new QListWidgetItem(entry.text, this);
        item->setToolTip(entry.text);
        item->setData(kKeyRole, entry.idx);
    }
    // Starting on the first row lets Enter and the arrow keys work at once; an empty list has no
    // current row.
    if (count() > 0)
        setCurrentRow(0);
}

QStringList PublicationListView::entryTexts() const
{
    QStringList texts;
    texts.reserve(count());
    // The texts are in row order, so a position in the result is also a row number in the list.
    for (int row = 0; row < count(); ++row)
        texts.append(item(row)->text());
    return texts;
}

std::optional<qint64> PublicationListView::selectedKey() const
{
    const QListWidgetItem *entry = currentItem();
    // The current item need not be selected, for example after Ctrl and a click have deselected
    // it; then there is no key and nothing is chosen.
    if (!entry || !entry->isSelected())
        return std::nullopt;
    return entry->data(kKeyRole).toLongLong();
}

void PublicationListView::chooseSelected()
{
    if (const auto key = selectedKey())
        Q_EMIT publicationChosen(*key);
}

void PublicationListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseSelected();
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // The list shows all its entries, so its own page would be the whole list; a page is
        // what the clipping box shows.
        if (count() > 0) {
            const int step = event->key() == Qt::Key_PageDown ? m_pageStep : -m_pageStep;
            // The target is clamped to the list: with 12 entries, a step of 10 and row 5 current,
            // Page Down gives 15 and stops at row 11, while Page Up gives -5 and stops at row 0.
            setCurrentRow(qBound(0, currentRow() + step, count() - 1));
        }
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void PublicationListView::keyReleaseEvent(QKeyEvent *event)
{
    // The base class handles the release first, so receivers of the signal run after the list has
    // finished with the key.
    QListWidget::keyReleaseEvent(event);
    // Also while a key repeats, so that a held arrow keeps the selection in the box.
    Q_EMIT keyReleased(event->key());
}
