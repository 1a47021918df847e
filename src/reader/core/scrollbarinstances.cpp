/*
 * Builds the ScrollbarInstance record for each picture scrollbar: the places its thumb may take,
 * how it is coupled to content and where its arrow areas lie. Most builders work the limits out
 * from the rectangle or size they are given, while the about page uses fixed numbers. Fields that
 * a builder leaves alone keep their defaults, which mean no arrows, no track click and no wheel.
 * thumbRect() joins a place along the track with crossPlace on the other axis.
 */
#include "reader/core/scrollbarinstances.h"

QSize ScrollbarInstance::thumbSize() const
{
    return orientation == Qt::Vertical ? scrollbars::verticalThumb : scrollbars::horizontalThumb;
}

QRect ScrollbarInstance::thumbRect(int place) const
{
    return orientation == Qt::Vertical ? QRect(QPoint(crossPlace, place), thumbSize())
                                       : QRect(QPoint(place, crossPlace), thumbSize());
}

namespace scrollbars {

ScrollbarInstance browserVertical(const QRect &groove, const QRect &upArrow, const QRect &downArrow)
{
    ScrollbarInstance s;
    s.orientation = Qt::Vertical;
    s.crossPlace = groove.left();
    // QRect::bottom() is the last row inside, so 1 is added to get the edge. A groove at 68 with
    // height 505 gives 68 to 573 - 28 = 545.
    s.limits = {groove.top(), groove.bottom() + 1 - verticalThumb.height()};
    s.coupling = ScrollbarInstance::Coupling::AtOnce;
    s.upArrow = upArrow;
    s.downArrow = downArrow;
    s.repeatMs = 100;
    s.timerName = "tmrSCR";
    s.wheel = true;
    return s;
}

ScrollbarInstance browserHorizontal(const QRect &groove)
{
    ScrollbarInstance s;
    s.orientation = Qt::Horizontal;
    s.crossPlace = groove.top();
    s.limits = {groove.left(), groove.right() + 1 - horizontalThumb.width()};
    s.coupling = ScrollbarInstance::Coupling::AtOnce;
    return s;
}

ScrollbarInstance readerPage(const QRect &track)
{
    const int endRoom = 12; // at either end of the rail, where the arrows are
    ScrollbarInstance s;
    s.orientation = Qt::Vertical;
    s.crossPlace = track.left() + 2;
    // A rail at 56 with height 579 ends at 635, so the limits are 68 and 635 - 12 - 28 = 595.
    s.limits = {track.top() + endRoom, track.bottom() + 1 - endRoom - verticalThumb.height()};
    s.coupling = ScrollbarInstance::Coupling::OnRelease;
    s.upArrow = QRect(track.topLeft(), QSize(11, 11));
    // The lower arrow area lies a pixel left of the rail, as it always has.
    s.downArrow = QRect(track.left() - 1, track.bottom() - 11, 11, 11);
    s.repeatMs = 100;
    s.timerName = "tmrpdf";
    s.trackClick = true;
    return s;
}

ScrollbarInstance fullView(int trackLeft, int trackHeight)
{
    ScrollbarInstance s;
    s.orientation = Qt::Vertical;
    s.crossPlace = trackLeft + 2;
    // With a track 768 high the thumb runs from 12 to 728, which leaves 12 pixels below it.
    s.limits = {12, trackHeight - verticalThumb.height() - 12};
    s.coupling = ScrollbarInstance::Coupling::OnRelease;
    s.upArrow = QRect(trackLeft, 1, 10, 10);
    s.downArrow = QRect(trackLeft, trackHeight - 11, 10, 10);
    s.repeatMs = 10;
    s.timerName = "tmrpdf";
    s.trackClick = true;
    return s;
}

ScrollbarInstance aboutPage()
{
    ScrollbarInstance s;
    s.orientation = Qt::Vertical;
    s.crossPlace = 987;
    s.limits = {40, 607};
    s.coupling = ScrollbarInstance::Coupling::AtOnce;
    return s;
}

} // namespace scrollbars
