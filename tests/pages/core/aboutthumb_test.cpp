/*
 * Checks the arithmetic between thumb and view on plain numbers, without a window. One track, 40
 * to 607, serves all the tests.
 */
#include "pages/core/aboutthumb.h"

#include <gtest/gtest.h>

namespace {

const aboutthumb::Travel page{40, 607}; // the about page's

TEST(AboutThumb, TheEndsOfTheTrackAreTheEndsOfTheDocument)
{
    // Fractions are dropped: top 323 gives 283 * 1000 / 567 = 499. A range of 0 gives 0.
    struct Case
    {
        int thumbTop, range, view;
    } cases[] = {
        {40, 1000, 0},   {607, 1000, 1000}, {323, 1000, 499},
        {41, 100, 0},    {607, 7, 7},       {300, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(aboutthumb::viewPositionFor(page, c.thumbTop, c.range), c.view) << c.thumbTop;
}

TEST(AboutThumb, ScrollingTheViewMovesTheThumbProportionally)
{
    // View 499 gives 282 + 40 = 322, one pixel short of the 323 that led to it.
    struct Case
    {
        int view, range, thumbTop;
    } cases[] = {
        {0, 1000, 40}, {1000, 1000, 607}, {499, 1000, 322}, {1, 2000, 40}, {5, 0, 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(aboutthumb::thumbTopFor(page, c.view, c.range), c.thumbTop) << c.view;
}

TEST(AboutThumb, ADraggedThumbStaysWithinItsLimits)
{
    // 100 + 20 - 5 = 115; the next two, -105 and 625, are held to the ends.
    EXPECT_EQ(aboutthumb::draggedTop(page, 100, 20, 5), 115);
    EXPECT_EQ(aboutthumb::draggedTop(page, 100, -200, 5), 40);
    EXPECT_EQ(aboutthumb::draggedTop(page, 600, 30, 5), 607);
}

} // namespace
