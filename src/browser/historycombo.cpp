/*
 * Joins a line edit and a list widget into a combo box with a stored history. Signals and event
 * filters bring in typing, keys, focus and clicks; the list widget's rows serve both as the
 * drop-down and as the source for completion. Submitting adds the text to the history, and the
 * list picks it up at its next reload.
 */
#include "browser/historycombo.h"

#include "data/ruvoerror.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

HistoryCombo::HistoryCombo(QLineEdit *box, QAbstractButton *dropButton, QListWidget *list,
                           const QString &historyPath, QObject *parent)
    : HistoryCombo(box, list, historyPath, parent)
{
    connect(dropButton, &QAbstractButton::clicked, this, &HistoryCombo::toggleList);
}

HistoryCombo::HistoryCombo(QLineEdit *box, QListWidget *list, const QString &historyPath,
                           QObject *parent)
    : QObject(parent), m_box(box), m_list(list), m_history(historyPath)
{
    m_list->hide();
    m_box->installEventFilter(this);
    m_list->installEventFilter(this);
    // An item view receives its mouse events on the viewport, so the filter on the list itself
    // would not see clicks.
    m_list->viewport()->installEventFilter(this);
    // textEdited is emitted for the user's edits only, so the setText() call in complete() does
    // not start another completion.
    connect(m_box, &QLineEdit::textEdited, this, &HistoryCombo::complete);
    connect(m_box, &QLineEdit::returnPressed, this, &HistoryCombo::submit);
}

void HistoryCombo::reloadList()
{
    // Without a history file the rows already in the list are kept.
    if (!QFileInfo::exists(m_history.path()))
        return;
    m_list->clear();
    m_list->addItems(m_history.load());
}

void HistoryCombo::toggleList()
{
    // Reloading first makes the emptiness test and the drop-down height use the current number of
    // entries.
    reloadList();
    if (m_list->isVisible()) {
        m_list->hide();
    } else if (m_list->count() > 0) {
        m_list->resize(m_list->width(), historyDropDownHeight(m_list->count()));
        m_list->raise();
        m_list->show();
    }
    if (m_list->isVisible())
        m_list->setFocus();
}

void HistoryCombo::chooseListEntry()
{
    m_completion.entryChosen();
    // The text must be taken before the box gets the focus: that reloads the list, which deletes
    // its items. Without a current item the box keeps its text.
    if (const QListWidgetItem *item = m_list->currentItem())
        m_box->setText(item->text());
    m_list->hide();
    m_box->setFocus();
}

void HistoryCombo::complete(const QString &text)
{
    QStringList entries;
    entries.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(m_list->item(row)->text());
    if (const auto completed = m_completion.textChanged(text, entries)) {
        // The selection has to be set after the text, because setText() clears it.
        m_box->setText(completed->text);
        m_box->setSelection(completed->selectionStart, completed->selectionLength);
    }
}

void HistoryCombo::submit()
{
    const QString text = m_box->text();
    // A history that cannot be saved is only reported; the text is submitted in either case.
    try {
        const QString notice = m_history.add(text);
        if (!notice.isEmpty())
            Q_EMIT historyNotSaved(notice);
    } catch (const RuvoError &error) {
        Q_EMIT historyNotSaved(error.text());
    }
    Q_EMIT submitted(text);
}

bool HistoryCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        // The filter runs before the box handles the key, so m_completion knows the key by the
        // time textEdited arrives. The event is then passed on, not consumed.
        if (event->type() == QEvent::KeyPress)
            m_completion.keyPressed(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusIn)
            reloadList();
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseListEntry();
            // Enter is consumed here so that the list does not also act on it.
            return true;
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        chooseListEntry();
    }
    return QObject::eventFilter(watched, event);
}
