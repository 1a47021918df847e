/*
 * Makes a drop-down with history out of a line edit, a button and a list widget that already
 * exist. The list's rows are refilled from the history file and also serve as the entries for
 * completion, while submit() adds the typed text to the file. An event filter on the box, the list
 * and its viewport handles keys and choices. While the list is open, a second filter on the
 * application closes it on a press elsewhere, so showList() and hideList() must be the way to open
 * and close it.
 */
#include "widgets/historycombo.h"

#include "data/ruvoerror.h"
#include "look/theme.h"
#include "widgets/messagebox.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <functional>

namespace {

// Watches every mouse press in the program while installed on the application.
class PressWatcher : public QObject
{
public:
    PressWatcher(std::function<void(QObject *)> pressed, QObject *parent)
        : QObject(parent), m_pressed(std::move(pressed))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The same press is also delivered to the QWindow, which is not a widget and would look
        // like a press outside the list.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            m_pressed(watched);
        // The press is only observed and still reaches its target, so the control clicked also
        // reacts.
        return false;
    }

private:
    std::function<void(QObject *)> m_pressed;
};

} // namespace

HistoryCombo::HistoryCombo(QLineEdit *box, StateButton *dropButton, QListWidget *list,
                           const QString &historyPath, QWidget *owner)
    : QObject(owner), m_box(box), m_dropButton(dropButton), m_list(list), m_history(historyPath)
{
    m_list->hide();
    m_list->setUniformItemSizes(true);
    m_list->setFont(theme::font(theme::Face::Interface, 13));
    // A press on the drop button is left to its click.
    connect(m_dropButton, &StateButton::clicked, this, &HistoryCombo::toggleList);
    connect(this, &HistoryCombo::historyNotSaved, owner,
            [owner](const QString &message) { showMessageBox(owner, QMessageBox::Warning, message); });
    m_box->installEventFilter(this);
    m_list->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, so the list's own filter would not see
    // them.
    m_listViewport = m_list->viewport();
    m_listViewport->installEventFilter(this);
    // textEdited comes only from the user's typing, so the setText() calls in this class do not
    // start another completion.
    connect(m_box, &QLineEdit::textEdited, this, &HistoryCombo::complete);
    connect(m_box, &QLineEdit::returnPressed, this, &HistoryCombo::submit);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });
    m_pressWatcher = new PressWatcher(
        [this](QObject *target) {
            if (m_list->isVisible() && !isOwnWidget(target))
                hideList();
        },
        this);
}

HistoryCombo::~HistoryCombo()
{
    // The watcher is a child and lives until the QObject base is destroyed, after m_list and the
    // other members. Removing it here keeps a press from reaching its callback in between.
    qApp->removeEventFilter(m_pressWatcher);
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
    // Reloading comes first so that the count below is current; an empty history opens nothing.
    reloadList();
    if (m_list->isVisible())
        hideList();
    else if (m_list->count() > 0)
        showList();
}

void HistoryCombo::showList()
{
    // The height follows the number of rows, while the width stays as the page set it.
    m_list->resize(m_list->width(), historyDropDownHeight(m_list->count()));
    m_list->raise();
    m_list->show();
    m_list->setFocus();
    // While the list is open every press in the program passes here first: one outside the
    // list closes it, as a drop-down closes.
    qApp->installEventFilter(m_pressWatcher);
}

void HistoryCombo::hideList()
{
    // Removing a filter that is not installed does nothing, so this may be called with the list
    // already closed.
    qApp->removeEventFilter(m_pressWatcher);
    m_list->hide();
}

// Climbs the parents, so the list's viewport and scroll bars count as its own. The climb ends at
// the first window, so a dialog parented to one of these widgets counts as foreign.
bool HistoryCombo::isOwnWidget(const QObject *object) const
{
    for (; object; object = object->parent()) {
        if (object == m_list || object == m_box || (m_dropButton && object == m_dropButton))
            return true;
        if (object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow())
            return false;
    }
    return false;
}

// `now` is null when the whole program loses the focus, and the list then stays open.
void HistoryCombo::focusMoved(QWidget *now)
{
    // The focus leaving for another control or another window (the full-screen view, a
    // dialog) closes the list; going between the box and the list keeps it.
    if (m_list->isVisible() && now && !isOwnWidget(now))
        hideList();
}

void HistoryCombo::chooseListEntry()
{
    m_completion.entryChosen();
    // With no current row the box keeps its text, but the list still closes.
    if (const QListWidgetItem *item = m_list->currentItem())
        m_box->setText(item->text());
    hideList();
    m_box->setFocus();
}

void HistoryCombo::complete(const QString &text)
{
    // The entries come from the list widget, so typing does not read the file on each key.
    QStringList entries;
    entries.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(m_list->item(row)->text());
    if (const auto completed = m_completion.textChanged(text, entries)) {
        m_box->setText(completed->text);
        // The selection is set last because setText() clears it.
        m_box->setSelection(completed->selectionStart, completed->selectionLength);
    }
}

void HistoryCombo::submit()
{
    const QString text = m_box->text();
    try {
        // A problem comes back either as a notice or as an exception, and both end in the same
        // signal. The text is submitted in either case, so a history that cannot be saved does not
        // hold up the user's request.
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
    // isHidden() is true only after an explicit hide, so hideList() does not set this off. The
    // call is queued to run after the current hide event has been dealt with.
    if (watched == m_list && event->type() == QEvent::Hide && !m_list->isHidden()) {
        // Hidden with its page (another page shown, the window minimised): closed, so that it
        // does not come back over the page's controls when the page returns.
        QMetaObject::invokeMethod(this, [this] { hideList(); }, Qt::QueuedConnection);
        return false;
    }
    const bool escape = event->type() == QEvent::KeyPress
                        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    if (escape && (watched == m_list || watched == m_box) && m_list->isVisible()) {
        hideList();
        m_box->setFocus();
        // Consumed, so that the same Escape does not also close a surrounding dialog. With the
        // list closed it passes on as usual.
        return true;
    }
    if (watched == m_box) {
        // The filter runs before the box handles the key, so m_completion knows the key by the
        // time the edited text reaches complete().
        if (event->type() == QEvent::KeyPress)
            m_completion.keyPressed(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusIn)
            reloadList();
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseListEntry();
            return true;
        }
    } else if (watched == m_listViewport && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Acting on the release means the press has already made the clicked row current.
        chooseListEntry();
    }
    return QObject::eventFilter(watched, event);
}
