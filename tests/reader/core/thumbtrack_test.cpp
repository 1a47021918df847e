/*
 * Checks the scrollbar arithmetic without any widget: a thumb's place between two limits is turned
 * into a page number or a content offset, and back. The divisions cut toward zero, so several
 * expected values are lower than rounding would give. Where a result is optional, an empty one
 * means that the page or the thumb is left as it is. The later tests pin the limits that the
 * scrollbar layouts derive from their rectangles.
 */
#include "reader/core/scrollbarinstances.h"
#include "reader/core/thumbtrack.h"

#include <gtest/gtest.h>

using namespace thumbtrack;

namespace {

const QRect readerRail(632, 56, 11, 579); // the reader page's, right of its view
// 56 + 12 = 68 and 56 + 579 - 40 = 595, so the thumb travels 527 pixels. readerRail has to stay
// above this line, because objects at namespace scope are initialised in the order of their
// declaration.
const Limits readerPage = scrollbars::readerPage(readerRail).limits; // 68..595
// The browser panel's grooves and arrow areas.
const QRect browserUpright(312, 68, 7, 505), browserAcross(28, 586, 271, 7);
const Limits browserBox =
    scrollbars::browserVertical(browserUpright, QRect(309, 55, 12, 12), QRect(310, 574, 12, 12)).limits; // 68..545

struct ReleaseCase
{
    const char *name;
    int place, pages, current;
    std::optional<int> page;
};

class ReleaseRule : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseRule, ShowsThePageWhereTheThumbStopped)
{
    // The page is pages x (place - 68) / 527, cut to a whole number: 10 x 263 / 527 = 4.99 gives
    // page 4. A result of 0 becomes page 1.
    const ReleaseCase &c = GetParam();
    EXPECT_EQ(pageOnRelease(c.place, c.pages, c.current, readerPage), c.page);
}

// LargeProduct needs 526 x 5,000,000 = 2,630,000,000, more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    ReaderPage, ReleaseRule,
    testing::Values(ReleaseCase{"TenPagesAt331", 331, 10, 1, 4},
                    ReleaseCase{"OnePageNeverMoves", 400, 1, 1, std::nullopt},
                    ReleaseCase{"NoDocument", 400, 0, 0, std::nullopt},
                    ReleaseCase{"LowLimitShowsPageOne", 68, 10, 5, 1},
                    ReleaseCase{"LowLimitOnPageOneStays", 68, 10, 1, std::nullopt},
                    ReleaseCase{"HighLimitShowsLastPage", 595, 10, 1, 10},
                    ReleaseCase{"SamePageStays", 331, 10, 4, std::nullopt},
                    // 100 pages: 100 x 5 / 527 = 0 -> page 1.
                    ReleaseCase{"TruncatesToZero", 73, 100, 50, 1},
                    // Many pages: the product passes 2^31 and must not overflow.
                    ReleaseCase{"LargeProduct", 594, 5000000, 1, 4990512}),
    [](const auto &info) { return std::string(info.param.name); });

struct FollowCase
{
    const char *name;
    int current, pages;
    std::optional<int> place;
};

class FollowingThePage : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowingThePage, PlacesTheThumb)
{
    // Page n stands at n x 527 / pages + 68, but page 1 goes to the low limit: of 120 pages it
    // would otherwise stand at 72.
    const FollowCase &c = GetParam();
    EXPECT_EQ(placeForPage(c.current, c.pages, readerPage), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    ReaderPage, FollowingThePage,
    testing::Values(FollowCase{"FirstPage", 1, 120, 68},
                    FollowCase{"LastPage", 120, 120, 595},
                    FollowCase{"Middle", 50, 100, 50 * 527 / 100 + 68},
                    FollowCase{"SecondOfTen", 2, 10, 173},
                    FollowCase{"NoDocumentLeavesIt", 0, 0, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct ClickCase
{
    const char *name;
    // y counts from the thumb's top, so 28 + 10 is ten pixels below its lower end.
    int y, current, pages;
    std::optional<int> page;
};

class TrackClick : public testing::TestWithParam<ClickCase> {};

// The thumb of a 100-page document on page 50 stands at 50 x 527 / 100 + 68 = 331.
TEST_P(TrackClick, MovesOnePageTowardsThePointer)
{
    const ClickCase &c = GetParam();
    const int top = *placeForPage(c.current, c.pages, readerPage);
    const ThumbRect thumb{634, top, 7, 28};
    EXPECT_EQ(pageOnTrackClick(637, top + c.y, thumb, readerPage.travel(), c.pages, c.current),
              c.page);
}

// With 100 pages, one page is about 5 pixels of travel: a click 3 pixels past the thumb turns
// nothing, one 10 pixels past it turns one page.
INSTANTIATE_TEST_SUITE_P(
    ReaderPage, TrackClick,
    testing::Values(ClickCase{"TenBelow", 28 + 10, 50, 100, 51},
                    ClickCase{"ThreeBelowIsTooShort", 28 + 3, 50, 100, std::nullopt},
                    ClickCase{"TenAbove", -10, 50, 100, 49},
                    ClickCase{"FarBelowStillOnePage", 200, 50, 100, 51},
                    ClickCase{"LevelWithThumb", 14, 50, 100, std::nullopt},
                    ClickCase{"BelowOnLastPage", 28 + 10, 100, 100, std::nullopt},
                    ClickCase{"AboveOnFirstPage", -10, 1, 100, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TrackClick, BesideTheThumbDoesNothing)
{
    const ThumbRect thumb{634, 331, 7, 28};
    // The thumb covers x 634 to 640, yet 641, its left edge plus its width, still counts.
    for (int x : {633, 642})
        EXPECT_EQ(pageOnTrackClick(x, 400, thumb, 527, 100, 50), std::nullopt) << x;
    for (int x : {634, 641})
        EXPECT_EQ(pageOnTrackClick(x, 400, thumb, 527, 100, 50), 51) << x;
}

TEST(Dragging, KeepsTheGrabbedPointUnderThePointerWithinTheLimits)
{
    // The new place is place + pointer - grab, the last two measured inside the thumb: 590 + 27 -
    // 1 = 616 is held at 595.
    struct { int place, pointer, grab, expected; } cases[] = {
        {200, 15, 5, 210}, // pointer 10 below the grabbed point
        {200, 0, 20, 180},
        {70, 0, 20, 68},   // stops at the low limit
        {590, 27, 1, 595}, // and at the high one
    };
    for (const auto &c : cases)
        EXPECT_EQ(draggedPlace(c.place, c.pointer, c.grab, readerPage), c.expected) << c.place;
}

TEST(ArrowAreas, HoldingTheDownArrowOneSecondMovesTwentyPixels)
{
    // A tick moves two pixels. With 527 pages on a travel of 527, the page equals the pixels
    // moved.
    int place = 68;
    for (int tick = 0; tick < 10; ++tick) // 100 ms ticks
        place = arrowTick(place, true, readerPage);
    EXPECT_EQ(place, 88);
    EXPECT_EQ(pageOnRelease(place, 527, 1, readerPage), 20);
    EXPECT_EQ(arrowTick(69, false, readerPage), 68);
    EXPECT_EQ(arrowTick(594, true, readerPage), 595);
}

TEST(Wheel, FortyPixelsDownForANegativeDeltaClamped)
{
    EXPECT_EQ(wheelMove(100, -120, browserBox), 140);
    EXPECT_EQ(wheelMove(100, 120, browserBox), 68);
    EXPECT_EQ(wheelMove(530, -120, browserBox), 545);
    EXPECT_EQ(wheelMove(545, -120, browserBox), 545);
}

TEST(AtOnceCoupling, BrowserBoxVertical)
{
    // A list 1000 tall in a box 527 tall moves over -473 pixels.
    struct { int place, offset; } cases[] = {{68, 0}, {545, -473}, {306, -236}, {69, 0}};
    // The offset is (place - 68) x -473 / 477: place 306 gives -236, and place 69 gives -0.99,
    // which cuts to 0.
    for (const auto &c : cases)
        EXPECT_EQ(contentOffset(c.place, browserBox, 527 - 1000), c.offset) << c.place;
}

TEST(AtOnceCoupling, BrowserBoxHorizontalLinesUpEitherEdge)
{
    const Limits limits = scrollbars::browserHorizontal(browserAcross).limits; // 28..271
    const int boxWidth = 293, listWidth = 400;
    EXPECT_EQ(contentOffset(28, limits, boxWidth - listWidth), 0);
    EXPECT_EQ(contentOffset(271, limits, boxWidth - listWidth) + listWidth, boxWidth);
    EXPECT_EQ(contentOffset(150, limits, boxWidth - listWidth), -53); // -53.7 toward zero
}

TEST(AtOnceCoupling, AboutPageBothWays)
{
    const Limits limits = scrollbars::aboutPage().limits; // 40..607
    EXPECT_EQ(contentOffset(323, limits, 1000), 499);
    // Going there and back loses a pixel: 283 x 1000 / 567 = 499, then 499 x 567 / 1000 = 282, and
    // 40 + 282 = 322.
    EXPECT_EQ(placeForPosition(499, 1000, limits), 322);
    EXPECT_EQ(placeForPosition(1000, 1000, limits), 607);
    // With no range there is nothing to divide by, so the thumb goes to the low limit.
    EXPECT_EQ(placeForPosition(5, 0, limits), 40);
}

TEST(FullView, ThumbLimitsFollowTheScreenHeight)
{
    const ScrollbarInstance s = scrollbars::fullView(1013, 768);
    EXPECT_EQ(s.limits, (Limits{12, 728}));
    EXPECT_EQ(s.crossPlace, 1015);
    EXPECT_EQ(s.upArrow, QRect(1013, 1, 10, 10));
    EXPECT_EQ(s.downArrow, QRect(1013, 757, 10, 10));
    EXPECT_EQ(placeForPage(17, 100, s.limits), 17 * 716 / 100 + 12);
}

TEST(ReaderPage, ThumbAndArrowsSitOnTheRailAndMoveWithIt)
{
    struct Case
    {
        QRect rail;
        int crossPlace;
        Limits limits;
        QRect up, down;
    };
    // Moving the rail shifts everything with it; making it 200 shorter brings up only the high
    // limit, 595 to 395, and the down arrow, 623 to 423.
    for (const Case &c : {Case{readerRail, 634, {68, 595}, QRect(632, 56, 11, 11), QRect(631, 623, 11, 11)},
                          Case{readerRail.translated(-20, 10), 614, {78, 605}, QRect(612, 66, 11, 11),
                               QRect(611, 633, 11, 11)},
                          Case{QRect(632, 56, 11, 379), 634, {68, 395}, QRect(632, 56, 11, 11),
                               QRect(631, 423, 11, 11)}}) {
        const ScrollbarInstance s = scrollbars::readerPage(c.rail);
        EXPECT_EQ(s.crossPlace, c.crossPlace);
        EXPECT_EQ(s.limits, c.limits);
        EXPECT_EQ(s.upArrow, c.up);
        EXPECT_EQ(s.downArrow, c.down);
    }
}

TEST(Limits, AnEmptyTrackKeepsTheThumbAtItsStart)
{
    // The high limit lies under the low one, which std::clamp does not allow; here the low limit
    // wins.
    const Limits tiny{12, 5};
    EXPECT_EQ(tiny.clamp(40), 12);
    EXPECT_EQ(pageOnRelease(12, 10, 3, tiny), std::nullopt);
    EXPECT_EQ(contentOffset(12, tiny, -100), 0);
}

} // namespace
