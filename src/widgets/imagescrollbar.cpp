/*
 * Turns thumb drags, held arrows and wheel steps into new thumb places, each worked out by
 * thumbtrack from the current place and the limits. All three end in moveTo, which places the
 * thumb and then emits moved, while setPlace alone stays silent. The place is not stored anywhere:
 * it is read back from the thumb widget's y or x, depending on the orientation.
 */
#include "widgets/imagescrollbar.h"

#include "widgets/hotspot.h"
#include "widgets/thumbpicture.h"

#include <QTimer>

ImageScrollbar::ImageScrollbar(const ScrollbarInstance &instance, const QPixmap &thumbPicture,
                               QWidget *page)
    : QObject(page),
      m_thumb(new ThumbPicture(page)),
      m_up(new HotSpot(page)),
      m_downArrow(new HotSpot(page)),
      m_timer(new QTimer(this))
{
    m_thumb->setPicture(thumbPicture);
    m_thumb->show(); // also on a page that is already on screen
    for (HotSpot *arrow : {m_up, m_downArrow})
        arrow->setCursor(Qt::PointingHandCursor);

    connect(m_thumb, &ThumbPicture::pressed, this, [this](const QPoint &pos) {
        if (m_dragAllowed && !m_dragAllowed())
            return;
        m_dragging = true;
        // The point where the thumb was taken, along the bar's axis and relative to the thumb;
        // later pointer positions are relative to the thumb too.
        m_grab = m_instance.orientation == Qt::Vertical ? pos.y() : pos.x();
    });
    connect(m_thumb, &ThumbPicture::moved, this, [this](const QPoint &pos) {
        if (!m_dragging)
            return;
        const int pointer = m_instance.orientation == Qt::Vertical ? pos.y() : pos.x();
        moveTo(thumbtrack::draggedPlace(place(), pointer, m_grab, limits()));
    });
    connect(m_thumb, &ThumbPicture::released, this, [this] {
        // A press that the drag rule refused reports no release either.
        if (!m_dragging)
            return;
        m_dragging = false;
        Q_EMIT released(place());
    });

    connect(m_up, &HotSpot::pressed, this, [this] { arrowPressed(false); });
    connect(m_downArrow, &HotSpot::pressed, this, [this] { arrowPressed(true); });
    connect(m_up, &HotSpot::released, this, &ImageScrollbar::arrowReleased);
    connect(m_downArrow, &HotSpot::released, this, &ImageScrollbar::arrowReleased);
    connect(m_timer, &QTimer::timeout, this, &ImageScrollbar::tick);

    setInstance(instance);
}

void ImageScrollbar::setInstance(const ScrollbarInstance &instance)
{
    // Set first, because setPlace below reads the new instance's orientation and limits from it.
    m_instance = instance;
    // An arrow still held at this moment stops repeating, and its later release reports nothing,
    // since arrowReleased looks at the timer.
    m_timer->stop();
    m_timer->setInterval(instance.repeatMs);
    m_timer->setObjectName(QString::fromLatin1(instance.timerName));
    m_up->setVisible(instance.upArrow.has_value());
    m_downArrow->setVisible(instance.downArrow.has_value());
    if (instance.upArrow)
        m_up->setGeometry(*instance.upArrow);
    if (instance.downArrow)
        m_downArrow->setGeometry(*instance.downArrow);
    m_dragging = false;
    setPlace(instance.limits.low);
}

int ImageScrollbar::place() const
{
    return m_instance.orientation == Qt::Vertical ? m_thumb->y() : m_thumb->x();
}

void ImageScrollbar::setPlace(int place)
{
    m_thumb->move(m_instance.thumbRect(place).topLeft());
}

void ImageScrollbar::raise()
{
    m_thumb->raise();
    m_up->raise();
    m_downArrow->raise();
}

void ImageScrollbar::wheel(int angleDelta)
{
    if (angleDelta != 0)
        moveTo(thumbtrack::wheelMove(place(), angleDelta, limits()));
}

void ImageScrollbar::moveTo(int newPlace)
{
    setPlace(newPlace);
    Q_EMIT moved(newPlace);
}

void ImageScrollbar::arrowPressed(bool down)
{
    m_down = down;
    // The press itself moves nothing: the first step comes after one full interval, so a shorter
    // press only emits released.
    m_timer->start();
}

void ImageScrollbar::arrowReleased()
{
    if (!m_timer->isActive())
        return; // a second button let go after the first
    m_timer->stop();
    Q_EMIT released(place());
}

void ImageScrollbar::tick()
{
    moveTo(thumbtrack::arrowTick(place(), m_down, limits()));
}
