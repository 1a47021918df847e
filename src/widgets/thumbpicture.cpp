/*
 * Follows a drag from the press of any button until the last one held is let go, passing on
 * positions relative to the thumb.
 */
#include "widgets/thumbpicture.h"

#include <QMouseEvent>

ThumbPicture::ThumbPicture(QWidget *parent) : PictureLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ThumbPicture::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    Q_EMIT pressed(event->position().toPoint());
}

void ThumbPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        Q_EMIT moved(event->position().toPoint());
}

void ThumbPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // On a release, buttons() no longer includes the button just let go.
    if (event->buttons() != Qt::NoButton)
        return; // another button is still held
    m_dragging = false;
    Q_EMIT released(event->position().toPoint());
}
