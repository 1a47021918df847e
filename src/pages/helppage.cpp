/*
 * Shows the user guide as one tall picture in a scroll area, which the reader can drag and let
 * glide. The event filter on the picture turns mouse events into calls on the tracker. The tracker
 * reads and sets the scrollbars through the functions given to it here, and a timer drives its
 * ticks. The timer follows the tracker's armed state through syncTimer().
 */
#include "pages/helppage.h"

#include "look/artwork.h"
#include "look/theme.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Milliseconds of a monotonic clock, wrapping like a 32-bit tick count.
quint32 tickCount()
{
    // The clock starts at the first call. Only differences between readings matter to the tracker.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<quint32>(clock.elapsed());
}

QString scrollBarStyle()
{
    using namespace theme::colour;
    return QStringLiteral(
               "QScrollBar:vertical { background: %1; width: 11px; margin: 0; border: none; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: 4px; margin: 2px;"
               "  min-height: 36px; }"
               "QScrollBar::handle:vertical:hover { background: %3; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(paperDeep.name(), teal.name(), tealLight.name());
}

} // namespace

HelpPage::HelpPage(const QString &guideHtml, QWidget *parent)
    : ShellPage(PageId::Help, parent),
      m_background(new PictureLabel(this)),
      m_back(new StateButton(this)),
      m_frame(new QScrollArea(this)),
      m_guide(new PictureLabel),
      m_guideHtml(guideHtml),
      m_tracker(GlideTracker::Host{
          tickCount, [this] { return scrollPos(); },
          [this](const QPoint &pos) { setScrollPos(pos); }})
{
    m_back->move(art::backRect.topLeft());
    m_back->setToolTip(QStringLiteral("بازگشت به صفحه قبل"));
    connect(m_back, &StateButton::clicked, this,
            [this] { Q_EMIT navigationRequested(NavControl::Back); });

    m_frame->setGeometry(art::help::frame);
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setLayoutDirection(Qt::RightToLeft);
    m_frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the viewport keeps the width that ensurePictures() works out for the
    // picture.
    m_frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_frame->verticalScrollBar()->setStyleSheet(scrollBarStyle());
    m_frame->verticalScrollBar()->setTracking(true);
    m_frame->viewport()->setAutoFillBackground(true);
    QPalette paper = m_frame->viewport()->palette();
    paper.setColor(QPalette::Window, theme::colour::card);
    m_frame->viewport()->setPalette(paper);
    // The scroll area takes ownership of the guide label, which was created without a parent.
    m_frame->setWidget(m_guide);
    m_guide->installEventFilter(this);

    m_tracking.setInterval(GlideTracker::tickInterval);
    connect(&m_tracking, &QTimer::timeout, this, [this] {
        // The tick may end the glide, so the timer is brought in line right after it.
        m_tracker.tick();
        syncTimer();
    });
}

QPoint HelpPage::scrollPos() const
{
    return QPoint(m_frame->horizontalScrollBar()->value(), m_frame->verticalScrollBar()->value());
}

// A scrollbar limits the value to its range, which gives the clamping the tracker's host promises.
void HelpPage::setScrollPos(const QPoint &pos)
{
    m_frame->horizontalScrollBar()->setValue(pos.x());
    m_frame->verticalScrollBar()->setValue(pos.y());
}

void HelpPage::showEvent(QShowEvent *event)
{
    ensurePictures();
    ShellPage::showEvent(event);
}

void HelpPage::ensurePictures()
{
    if (m_picturesDrawn)
        return;
    // The pictures are drawn once, at the first show, and kept for later ones.
    m_picturesDrawn = true;
    const art::PageArt art = art::helpPage();
    m_background->setPicture(art.background);
    m_back->setPictures(art.back);
    // The picture is exactly as wide as the frame's viewport, so it never scrolls sideways.
    const int width = art::help::frame.width() - m_frame->verticalScrollBar()->sizeHint().width();
    m_guide->setPicture(art::userGuide(m_guideHtml, width));
}

void HelpPage::syncTimer()
{
    // Starting an active QTimer would restart its interval, so a running one is left alone.
    if (m_tracker.timerArmed() && !m_tracking.isActive())
        m_tracking.start();
    else if (!m_tracker.timerArmed())
        m_tracking.stop();
}

bool HelpPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_guide)
        return ShellPage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a quick pair as a double click. Without this case that press
    // would not grab the picture.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_tracker.press(mouse->position().toPoint());
        syncTimer();
        // Override cursors form a stack for the whole application. The flag allows one entry at a
        // time, so that the single restore on release removes it.
        if (!m_handCursor) {
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
            m_handCursor = true;
        }
        return true;
    }
    case QEvent::MouseMove:
        // Moves outside a drag are harmless, since the tracker ignores them unless a press came
        // first.
        m_tracker.move(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // The timer is not touched here: it has run since the press and must go on for the glide.
        m_tracker.release();
        if (m_handCursor) {
            QGuiApplication::restoreOverrideCursor();
            m_handCursor = false;
        }
        return true;
    default:
        return ShellPage::eventFilter(watched, event);
    }
}
