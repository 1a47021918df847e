/*
 * Keeps the state of a drag and the glide after it, reaching the clock and scroll position through
 * the host's functions. press() arms the ticking, and tick() alone disarms it.
 */
#include "pages/core/glidetracker.h"

#include <cmath>

GlideTracker::GlideTracker(Host host) : m_host(std::move(host)) {}

void GlideTracker::press(const QPoint &pointer)
{
    m_dragging = true;
    m_prevTick = m_host.tickCount();
    m_prevScrollPos = m_host.scrollPosition();
    m_timerArmed = true;
    m_startPos = pointer + m_host.scrollPosition();
}

void GlideTracker::move(const QPoint &pointer)
{
    if (m_dragging)
        m_host.setScrollPosition(m_startPos - pointer);
}

void GlideTracker::release()
{
    // The timer stays armed, so the following ticks carry out the glide.
    m_dragging = false;
}

// Halves go to the even neighbour, as the default floating-point rounding does.
static int roundHalfEven(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

void GlideTracker::tick()
{
    if (!m_timerArmed)
        return;
    // Unsigned subtraction survives the counter's wrap: from 4294967290 to 4 is 10 ms.
    quint32 dt = m_host.tickCount() - m_prevTick;
    if (m_dragging) {
        // Two readings in the same millisecond would otherwise divide by zero.
        if (dt == 0)
            dt = 1;
        const QPoint pos = m_host.scrollPosition();
        m_speedX = static_cast<float>(pos.x() - m_prevScrollPos.x()) / static_cast<float>(dt);
        m_speedY = static_cast<float>(pos.y() - m_prevScrollPos.y()) / static_cast<float>(dt);
    } else if (std::fabs(m_speedX) < stopSpeed && std::fabs(m_speedY) < stopSpeed) {
        m_timerArmed = false;
    } else {
        const float elapsed = static_cast<float>(dt);
        m_host.setScrollPosition(m_prevScrollPos
                                 + QPoint(roundHalfEven(m_speedX * elapsed),
                                          roundHalfEven(m_speedY * elapsed)));
        m_speedX *= decay;
        m_speedY *= decay;
    }
    // Read back rather than computed, so a position clamped at the edge is the next tick's start.
    m_prevScrollPos = m_host.scrollPosition();
    m_prevTick = m_host.tickCount();
}
