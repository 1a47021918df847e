/*
 * Fills a list with zoom texts and keeps a label in step with it. A click runs through the
 * itemClicked handler and ends in the chosen signal, while showEntry() moves the list and the
 * label from code without that signal.
 */
#include "reader/zoomlist.h"

#include "app/theme.h"
#include "reader/core/zoomentries.h"

#include <QCoreApplication>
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
    // Each number stands for one colour wherever it occurs: %1, the card colour, is both the
    // list's ground and the text of a selected row.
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
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is read first and the text next, so nothing after processEvents() depends on the
        // item; that call lets the label repaint before the list closes.
        const int index = row(item);
        m_label->setText(item->text());
        QCoreApplication::processEvents();
        hide();
        Q_EMIT chosen(index);
    });
}

void ZoomList::showEntry(int index)
{
    // With 10 entries, 0 to 9 pass, while -1 and 10 change neither the row nor the label.
    if (index < 0 || index >= count())
        return;
    setCurrentRow(index);
    m_label->setText(item(index)->text());
}
