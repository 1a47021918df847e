#pragma once

#include <QPoint>
#include <functional>

// Drag-and-glide scrolling of the help page's guide picture. A press grabs the picture, moves
// drag it, and after the release the picture glides on, slowing down by itself.
//
// While the timer runs (every 15 ms) each tick measures the speed of the last tick in pixels
// per millisecond; after the release it moves the picture by speed x elapsed time and keeps
// 83 % of the speed, stopping once both components are below 0.005 px/ms. Example: released at
// 2 px/ms, the first 15 ms tick moves 30 px, the next 15 ms tick about 25 px (1.66 x 15).
//
// The tracker owns no timer and reads no clock of its own: the page passes the tick count and
// the scroll position, so tests can drive it with a fake clock.
class GlideTracker
{
public:
    static constexpr int tickInterval = 15;        // ms
    static constexpr float decay = 0.83f;          // share of the speed kept per tick
    static constexpr float stopSpeed = 0.005f;     // px/ms

    struct Host
    {
        std::function<quint32()> tickCount;             // milliseconds, wrapping
        std::function<QPoint()> scrollPosition;
        std::function<void(const QPoint &)> setScrollPosition; // clamps to the scroll range
    };

    explicit GlideTracker(Host host);

    // Pointer positions are in the picture's own coordinates, which move as it scrolls.
    void press(const QPoint &pointer);
    void move(const QPoint &pointer);
    void release();
    void tick();

    bool dragging() const { return m_dragging; }
    // Whether the page's 15 ms timer should run: from a press until a glide has died out.
    bool timerArmed() const { return m_timerArmed; }
    float speedX() const { return m_speedX; }
    float speedY() const { return m_speedY; }
    quint32 lastTick() const { return m_prevTick; } // when the speed was last measured

private:
    Host m_host;
    bool m_dragging = false;
    bool m_timerArmed = false;
    QPoint m_startPos;
    QPoint m_prevScrollPos;
    quint32 m_prevTick = 0;
    float m_speedX = 0;
    float m_speedY = 0;
};
