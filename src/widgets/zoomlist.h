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

    // Whether losing the keyboard focus chooses the highlighted entry, as a click would (off
    // unless set: the print preview's list works so).
    void setChoosesOnFocusLoss(bool chooses) { m_choosesOnFocusLoss = chooses; }

Q_SIGNALS:
    void chosen(int index);

protected:
    // Enter or Return chooses the highlighted entry; Escape closes the list without choosing.
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void choose(int index);

    QLabel *m_label;
    bool m_choosesOnFocusLoss = false;
};
