#include "pages/core/aboutthumb.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutThumb, TheEndsOfTheTrackAreTheEndsOfTheDocument)
{
    struct Case
    {
        int thumbTop, range, view;
    } cases[] = {
        {40, 1000, 0},   {607, 1000, 1000}, {323, 1000, 499},
        {41, 100, 0},    {607, 7, 7},       {300, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(aboutthumb::viewPositionFor(c.thumbTop, c.range), c.view) << c.thumbTop;
}

TEST(AboutThumb, ScrollingTheViewMovesTheThumbProportionally)
{
    struct Case
    {
        int view, range, thumbTop;
    } cases[] = {
        {0, 1000, 40}, {1000, 1000, 607}, {499, 1000, 322}, {1, 2000, 40}, {5, 0, 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(aboutthumb::thumbTopFor(c.view, c.range), c.thumbTop) << c.view;
}

TEST(AboutThumb, ADraggedThumbStaysWithinItsLimits)
{
    EXPECT_EQ(aboutthumb::draggedTop(100, 20, 5), 115);
    EXPECT_EQ(aboutthumb::draggedTop(100, -200, 5), 40);
    EXPECT_EQ(aboutthumb::draggedTop(600, 30, 5), 607);
}

} // namespace
