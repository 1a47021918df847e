/*
 * Reports each press and release of a mouse button on an unpainted area, and remembers a left
 * press so that a click needs both halves.
 */
#include "widgets/hotspot.h"

#include <QMouseEvent>

HotSpot::HotSpot(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    Q_EMIT pressed(event->button());
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(event->button());
    if (event->button() == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        // A left button let go off the spot gives no click.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
    }
}
