#pragma once

#include "reader/core/bookinformation.h"

#include <QDialog>

class DragPicture;
class Library;
class QLabel;
class StateButton;

// The small borderless dialog that introduces the open publication: its data, its cover (or a
// placeholder), and a title by its kind. Dragged by its background or its title.
class BookInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BookInfoDialog(const BookInformation &info, QWidget *parent = nullptr);

    // Shows the dialog modally for the publication `key` and destroys it when it closes.
    // Nothing is shown when no publication has that key; a database error is reported in a
    // message box. Answers whether the dialog was shown.
    static bool open(const Library &library, qint64 key, QWidget *parent);

    QString caption() const;
    QString shownTitle() const;
    QString valueOf(const QString &caption) const; // the value beside a fixed caption
    bool showsPlaceholder() const { return m_placeholder; }
    StateButton *closeButton() const { return m_close; }
    StateButton *exitButton() const { return m_exit; }
    DragPicture *background() const { return m_background; }

private:
    DragPicture *m_background;
    QLabel *m_caption;
    QLabel *m_cover;
    StateButton *m_close;
    StateButton *m_exit;
    QVector<QPair<QLabel *, QLabel *>> m_lines; // caption, value
    bool m_placeholder = true;
};
