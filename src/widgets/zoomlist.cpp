/*
 * Builds a right-to-left list of zoom texts and turns a click, Enter or, where allowed, a loss of
 * focus into one choice. Those ways meet in choose(), which writes the label, hides the list and
 * emits chosen(). showEntry() shares the highlighted row and the label with it but emits nothing,
 * so the owner can follow a zoom made elsewhere.
 */
#include "widgets/zoomlist.h"

#include "look/theme.h"
#include "reader/core/zoomentries.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

ZoomList::ZoomList(QLabel *label, QWidget *parent, const QStringList &entries)
    : QListWidget(parent), m_label(label)
{
    using namespace theme;
    hide();
    setLayoutDirection(Qt::RightToLeft);
    setFont(theme::font(Face::Interface, 11));
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // The markers are used more than once: %1 is the background of a plain row and the text colour
    // of a highlighted one, so changing the order of the arguments changes several rules.
    setStyleSheet(QStringLiteral(
                      "QListWidget { background: %1; color: %2; border: 1px solid %3; }"
                      "QListWidget::item:selected, QListWidget::item:hover { background: %4; color: %1; }"
                      "QScrollBar:vertical { width: 5px; background: %5; }"
                      "QScrollBar::handle:vertical { background: %3; border-radius: 2px; min-height: 16px; }"
                      "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
                      .arg(colour::card.name(), colour::ink.name(), colour::teal.name(),
                           colour::tealLight.name(), colour::paperDeep.name()));
    for (const QString &text : entries.isEmpty() ? zoomentries::texts() : entries) {
        auto *item = new QListWidgetItem(text, this);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, 19));
    }
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(row(item)); });
}

void ZoomList::choose(int index)
{
    // currentRow() is -1 when no row is highlighted, so Enter then does nothing and the list stays
    // open.
    if (index < 0 || index >= count())
        return;
    m_label->setText(item(index)->text());
    // Lets the new text be painted before a receiver of chosen() starts on work that may hold up
    // the event loop.
    QCoreApplication::processEvents();
    hide();
    Q_EMIT chosen(index);
}

void ZoomList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(currentRow());
        return;
    case Qt::Key_Escape:
        hide();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

// A popup that takes the focus, such as a context menu, does not count as leaving the list.
void ZoomList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    // A list hidden by a choice loses the focus too; only an open list chooses here.
    if (m_choosesOnFocusLoss && isVisible() && event->reason() != Qt::PopupFocusReason)
        choose(currentRow());
}

void ZoomList::showEntry(int index)
{
    if (index < 0 || index >= count())
        return;
    setCurrentRow(index);
    m_label->setText(item(index)->text());
}
