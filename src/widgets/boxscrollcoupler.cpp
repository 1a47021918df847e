/*
 * Places a view inside its box from the positions of two thumbs, never the other way round. Thumb
 * moves, a new view and a resize of the box or the view all lead to follow(), which computes the
 * place afresh. An event filter on the box, the view and a scroll area's viewport catches resizes
 * and passes wheel turns to the vertical bar.
 */
#include "widgets/boxscrollcoupler.h"

#include "reader/core/thumbtrack.h"
#include "widgets/imagescrollbar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

BoxScrollCoupler::BoxScrollCoupler(QWidget *box, ImageScrollbar *vertical,
                                   ImageScrollbar *horizontal, QObject *parent)
    : QObject(parent), m_box(box), m_vertical(vertical), m_horizontal(horizontal)
{
    connect(vertical, &ImageScrollbar::moved, this, &BoxScrollCoupler::follow);
    connect(horizontal, &ImageScrollbar::moved, this, &BoxScrollCoupler::follow);
    vertical->setDragRule([this] { return !m_isTree; });
    // The rule reads m_isTree and m_view when asked, so setView() need not set it again. A 600
    // pixel view in a box 600 wide inside its margins does not drag, but an 800 pixel one does.
    horizontal->setDragRule([this] {
        return !m_isTree && !(m_view && m_view->width() == m_box->contentsRect().width());
    });
    box->installEventFilter(this);
}

void BoxScrollCoupler::setView(QWidget *view, bool isTree)
{
    // The former view, if it still exists, must stop sending its wheel and resize events here.
    if (m_view) {
        m_view->removeEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(m_view.data()))
            area->viewport()->removeEventFilter(this);
    }
    m_view = view;
    m_isTree = isTree;
    if (view) {
        view->installEventFilter(this);
        // A scroll area gets its wheel events on the viewport, so filtering the view alone would
        // miss them.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(view))
            area->viewport()->installEventFilter(this);
    }
    follow();
}

void BoxScrollCoupler::follow()
{
    if (!m_view)
        return;
    const QSize client = m_box->contentsRect().size();
    // The last argument is negative when the view overflows: a box 400 high with a view of 1000
    // gives -600.
    const int top = thumbtrack::contentOffset(m_vertical->place(), m_vertical->limits(),
                                              client.height() - m_view->height());
    const int left = thumbtrack::contentOffset(m_horizontal->place(), m_horizontal->limits(),
                                               client.width() - m_view->width());
    m_view->move(left, top);
}

bool BoxScrollCoupler::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        m_vertical->wheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // Consuming the event keeps a scroll area from also scrolling its own content.
        return true;
    case QEvent::Resize:
        if (watched == m_box || watched == m_view.data())
            follow(); // the view's place always derives from the thumbs
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
