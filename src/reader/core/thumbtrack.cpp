/*
 * Turns thumb places into content offsets and page numbers and back, without keeping any state.
 * Moves of the thumb all pass through Limits::clamp(), while the conversions go through mulDiv()
 * and first rule out a zero divisor. The page functions answer nothing when the page or thumb
 * should stay as it is.
 */
#include "reader/core/thumbtrack.h"

#include <QtGlobal>

namespace thumbtrack {

namespace {

// Products of page counts, scroll ranges and pixels can pass 2^31; the quotient fits.
int mulDiv(qint64 a, qint64 b, qint64 divisor)
{
    // The qint64 parameters widen int arguments before they are multiplied. The divisor must not
    // be zero, which callers check.
    return static_cast<int>(a * b / divisor);
}

} // namespace

int Limits::clamp(int place) const
{
    // A track shorter than its thumb has high below low; the thumb then sits at low.
    return qMax(low, qMin(place, high));
}

int draggedPlace(int place, int pointer, int grab, const Limits &limits)
{
    return limits.clamp(place + pointer - grab);
}

int arrowTick(int place, bool down, const Limits &limits)
{
    return limits.clamp(place + (down ? arrowStep : -arrowStep));
}

int wheelMove(int place, int wheelDelta, const Limits &limits)
{
    return limits.clamp(place + (wheelDelta < 0 ? wheelStep : -wheelStep));
}

int contentOffset(int place, const Limits &limits, int extent)
{
    if (limits.travel() <= 0)
        return 0;
    // With limits 68 to 595 and extent -1054, place 331 gives 263 x -1054 / 527 = -526.
    return mulDiv(place - limits.low, extent, limits.travel());
}

int placeForPosition(int position, int range, const Limits &limits)
{
    if (range <= 0)
        return limits.low;
    return mulDiv(position, limits.travel(), range) + limits.low;
}

std::optional<int> pageOnRelease(int place, int pageCount, int currentPage, const Limits &limits)
{
    if (pageCount <= 1 || limits.travel() <= 0)
        return std::nullopt;
    // The target stays within the document only if place is no higher than limits.high, where it
    // equals pageCount.
    const int target = qMax(1, mulDiv(pageCount, place - limits.low, limits.travel()));
    if (target == currentPage)
        return std::nullopt;
    return target;
}

std::optional<int> placeForPage(int currentPage, int pageCount, const Limits &limits)
{
    if (pageCount <= 0)
        return std::nullopt;
    // The formula would not reach the low limit: page 1 of 10 over a travel of 527 would land 52
    // pixels below it.
    if (currentPage == 1)
        return limits.low;
    return mulDiv(currentPage, limits.travel(), pageCount) + limits.low;
}

std::optional<int> pageOnTrackClick(int x, int y, const ThumbRect &thumb, int trackLength,
                                    int pageCount, int currentPage)
{
    if (trackLength <= 0 || pageCount <= 0)
        return std::nullopt;
    if (x < thumb.left || x > thumb.left + thumb.width)
        return std::nullopt;
    // A click level with the thumb leaves the distance at 0, so the jump is 0 and no page is
    // turned.
    int distance = 0;
    if (y < thumb.top)
        distance = y - thumb.top;
    else if (y > thumb.top + thumb.height)
        distance = y - (thumb.top + thumb.height);
    const int jump = mulDiv(distance, pageCount, trackLength);
    // The whole jump must land inside the document, although only one page is turned: on page 8 of
    // 10, a jump of 3 is refused.
    if (jump == 0 || currentPage + jump < 1 || currentPage + jump > pageCount)
        return std::nullopt;
    return currentPage + (jump > 0 ? 1 : -1);
}

} // namespace thumbtrack
