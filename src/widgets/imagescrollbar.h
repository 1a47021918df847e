#pragma once

#include "reader/core/scrollbarinstances.h"

#include <QObject>
#include <QPixmap>
#include <functional>

class HotSpot;
class QTimer;
class QWidget;
class ThumbPicture;

// One picture scrollbar on a page: the thumb picture, the two arrow areas where the instance
// has them, and their repeat timer. It moves the thumb by the rules of thumbtrack and reports
// every move; what the thumb drives is coupled from outside (PageThumbCoupler,
// BoxScrollCoupler, or the page itself).
class ImageScrollbar : public QObject
{
    Q_OBJECT
public:
    // The thumb and arrow areas become children of `page`, placed as the instance says.
    ImageScrollbar(const ScrollbarInstance &instance, const QPixmap &thumbPicture, QWidget *page);

    // Places everything anew (the full-screen view does this at each showing); the thumb goes
    // to the low limit.
    void setInstance(const ScrollbarInstance &instance);
    const ScrollbarInstance &instance() const { return m_instance; }
    const thumbtrack::Limits &limits() const { return m_instance.limits; }

    int place() const;
    // Moves the thumb without reporting it (the content moved it).
    void setPlace(int place);

    // Asked at every press on the thumb: whether the press starts a drag (the browser box
    // showing its tree does not drag).
    void setDragRule(std::function<bool()> allowed) { m_dragAllowed = std::move(allowed); }

    // Brings the thumb and the arrow areas in front of their siblings.
    void raise();

    // One wheel step; reports the move.
    void wheel(int angleDelta);

    bool dragging() const { return m_dragging; }
    bool direction() const { return m_down; } // of the arrow pressed last: true down

    ThumbPicture *thumb() const { return m_thumb; }
    HotSpot *upArrow() const { return m_up; }
    HotSpot *downArrow() const { return m_downArrow; }
    QTimer *repeatTimer() const { return m_timer; }

Q_SIGNALS:
    // Every move of the thumb by dragging, an arrow tick or the wheel.
    void moved(int place);
    // The thumb was let go, or an arrow area released.
    void released(int place);

private:
    void moveTo(int place);
    void arrowPressed(bool down);
    void arrowReleased();
    void tick();

    ScrollbarInstance m_instance;
    ThumbPicture *m_thumb;
    HotSpot *m_up;
    HotSpot *m_downArrow;
    QTimer *m_timer;
    int m_grab = 0;
    bool m_dragging = false;
    std::function<bool()> m_dragAllowed;
    bool m_down = false;
};
