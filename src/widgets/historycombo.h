#pragma once

#include "browser/core/historyfile.h"
#include "browser/core/inlinecompletion.h"

#include <QObject>

class QLineEdit;
class QListWidget;
class StateButton;

// Drives a text box with a history of typed texts: the find box of the library browser and the
// search box of the search panel. The three controls belong to the page, which places them (the
// drop-down list overlaps other controls); this object only wires their behaviour:
// - entering the box, and the drop button, load the history into the list;
// - the drop button shows (at most five rows) or hides the list and focuses it when shown;
// - Enter or a click in the list copies the chosen entry into the box and hides the list;
// - the list closes as a drop-down closes: Escape, a click anywhere but the list, the box and
//   the drop button, the focus moving elsewhere, or the page that holds it being hidden;
// - typing completes the text inline from the list, except after Backspace;
// - Enter in the box stores its text as the newest history entry, then reports it.
class HistoryCombo : public QObject
{
    Q_OBJECT

public:
    // The list gets the look both panels give it (rows of one height, the interface face);
    // a history file that cannot be written or read is told in a warning box over `owner`.
    HistoryCombo(QLineEdit *box, StateButton *dropButton, QListWidget *list,
                 const QString &historyPath, QWidget *owner);
    ~HistoryCombo() override;

    // Replaces the list's entries with the history file's, when the file exists.
    void reloadList();
    // The drop button: reloads the list, then shows it (at most five rows) or hides it.
    void toggleList();

Q_SIGNALS:
    // Enter in the box, after its text was stored in the history.
    void submitted(const QString &text);
    // Something to tell the user about the history file: it could not be written (the old file
    // is unchanged), or it could not be read and was set aside under the name the message gives.
    void historyNotSaved(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseListEntry();
    void showList();
    void hideList();
    bool isOwnWidget(const QObject *object) const;
    void focusMoved(QWidget *now);
    void complete(const QString &text);
    void submit();

    QLineEdit *m_box;
    StateButton *m_dropButton;
    QObject *m_pressWatcher;
    QListWidget *m_list;
    // Kept apart: the viewport still gets events while the list is being destroyed, when the
    // list can no longer be asked for it.
    QWidget *m_listViewport = nullptr;
    HistoryFile m_history;
    InlineCompletion m_completion;
};
