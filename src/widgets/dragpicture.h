#pragma once

#include <QPixmap>
#include <QWidget>

// A picture by which its window is dragged: a left-button press hands the move to the window
// system, so the window follows the mouse until the button is let go. Other buttons and double
// clicks do nothing. Title strips and borderless boxes use it.
class DragPicture : public QWidget
{
    Q_OBJECT
public:
    explicit DragPicture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    // Whether a drag is going on that the window system could not take over.
    bool movingByHand() const { return m_movingByHand; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_movingByHand = false;
    QPoint m_grab; // pointer position relative to the window's corner at the press
};
