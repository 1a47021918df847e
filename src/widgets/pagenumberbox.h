#pragma once

#include <QLineEdit>

// The page number box under (or beside) the page view: a whole number in Persian digits (typed
// in any digits), kept within the page count at every key release; Enter asks for the page.
class PageNumberBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit PageNumberBox(QWidget *parent = nullptr);

    void setPageCount(int count) { m_pageCount = count; }
    void showPage(int page);

Q_SIGNALS:
    void pageEntered(int page);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int m_pageCount = 0;
};
