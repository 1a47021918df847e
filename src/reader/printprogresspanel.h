#pragma once

#include <QWidget>

class QLabel;

// The panel that tells how printing goes: "پیشرفت چاپ" and the page being printed. It shows
// itself at the first report and goes away when printing is done.
class PrintProgressPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PrintProgressPanel(QWidget *parent = nullptr);

    // Centres the panel on its parent.
    void centre();
    // One report of the viewer's printStatus.
    void report(int nextPage, int firstPage, int lastPage);
    QString text() const;

private:
    QLabel *m_context;
};
