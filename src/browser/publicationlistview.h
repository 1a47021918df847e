#pragma once

#include "browser/core/publicationlistquery.h"

#include <QListWidget>
#include <optional>

// One kind list of the library browser. It never scrolls itself: the browser makes it as tall
// as all its entries and moves it inside its clipping box. Each entry shows its text as its hint
// and carries its publication's key.
class PublicationListView : public QListWidget
{
    Q_OBJECT
public:
    explicit PublicationListView(QWidget *parent = nullptr);

    // Replaces the entries; selects the first one when there is any.
    void setEntries(const QVector<PublicationEntry> &entries);
    QStringList entryTexts() const;
    // The key of the selected entry; nothing with no entry selected.
    std::optional<qint64> selectedKey() const;

    // Entries Page Up and Page Down move over.
    void setPageStep(int entries) { m_pageStep = entries; }

Q_SIGNALS:
    // A double-click on an entry or Enter, with an entry selected.
    void publicationChosen(qint64 idx);
    // A key was let go, after the selection moved by it.
    void keyReleased(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void chooseSelected();

    int m_pageStep = 1;
};
