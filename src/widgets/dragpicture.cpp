/*
 * Shows a picture and moves its whole window when the picture is dragged. A press first offers the
 * move to the window system; if that is refused, m_grab is fixed and later mouse moves place the
 * window until the left button is released.
 */
#include "widgets/dragpicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

DragPicture::DragPicture(QWidget *parent) : QWidget(parent)
{
    // Qt skips erasing the background, which works because the widget is resized to its picture
    // and paints all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DragPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    resize(picture.size());
    update();
}

void DragPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void DragPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWidget *top = window();
    QWindow *handle = top->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // Without a window manager that moves windows on request, follow the mouse ourselves.
    m_movingByHand = true;
    // Both frameGeometry() and move() count the frame, so the window does not jump. A press at
    // (510, 320) on a window at (500, 300) stores (10, 20), and a pointer at (600, 400) then puts
    // the window at (590, 380).
    m_grab = event->globalPosition().toPoint() - top->frameGeometry().topLeft();
}

void DragPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_movingByHand)
        window()->move(event->globalPosition().toPoint() - m_grab);
}

void DragPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_movingByHand = false;
}

// The base class would treat a double click as another press and start a drag.
void DragPicture::mouseDoubleClickEvent(QMouseEvent *)
{
    // Neither maximises nor restores.
}
