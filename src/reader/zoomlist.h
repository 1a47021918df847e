#pragma once

#include <QListWidget>
#include <QStringList>

class QLabel;

// The drop-down list of zoom entries under the zoom button, with the label that shows the
// chosen entry. Choosing an entry shows its text, lets the window catch up, hides the list and
// then reports the choice.
class ZoomList : public QListWidget
{
    Q_OBJECT
public:
    // The entries are the reader's zoom entries unless others are given.
    ZoomList(QLabel *label, QWidget *parent = nullptr, const QStringList &entries = {});

    // Shows an entry as the present one without choosing it; -1 leaves the label as it is.
    void showEntry(int index);

Q_SIGNALS:
    void chosen(int index);

private:
    QLabel *m_label;
};
