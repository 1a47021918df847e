#include "browser/core/listscrolling.h"

#include <gtest/gtest.h>

using namespace listscrolling;

// A list of 30 entries is 690 pixels tall and scrolls within the 527-pixel box.
TEST(ListScrolling, SelectionStaysInTheBox)
{
    const struct
    {
        bool down;
        int selected;
        int top;
        int expectedTop;
    } cases[] = {
        {true, 21, 0, 0},       // bottom edge 506: inside
        {true, 22, 0, -2},      // bottom edge 529: two pixels below the box
        {true, 29, -2, -163},   // the last entry: the list's bottom meets the box's
        {true, 3, -100, -100},  // already visible
        {false, 10, -163, -163},
        {false, 5, -163, -115}, // above the box: brought to its top edge
        {false, 0, -2, 0},
    };
    for (const auto &c : cases) {
        const int top = c.down ? topAfterMovingDown(c.selected, c.top, 527)
                               : topAfterMovingUp(c.selected, c.top);
        EXPECT_EQ(top, c.expectedTop) << c.down << " " << c.selected;
    }
}

TEST(ListScrolling, ThumbsFollowTheList)
{
    EXPECT_EQ(verticalThumb(0, 690, 527), 68);
    EXPECT_EQ(verticalThumb(-163, 690, 527), 545);
    EXPECT_EQ(verticalThumb(-80, 690, 527), 302); // 80 * 477 / 163 = 234.1, truncated
    EXPECT_EQ(verticalThumb(0, 230, 527), 68);    // a short list
    EXPECT_EQ(verticalThumb(0, 527, 527), 68);

    EXPECT_EQ(horizontalThumb(0, 293, 293), 271);
    EXPECT_EQ(horizontalThumb(-107, 400, 293), 271); // placed with right edges lined up
    EXPECT_EQ(horizontalThumb(0, 400, 293), 28);
    EXPECT_EQ(horizontalThumb(-50, 400, 293), 141);  // 243 * 50 / 107 = 113.5, truncated
}

TEST(ListScrolling, ListPlaceInTheBox)
{
    const struct
    {
        int widestText;
        int entries;
        QRect expected;
    } cases[] = {
        {120, 10, QRect(0, 0, 293, 230)},   // narrow entries: as wide as the box
        {120, 30, QRect(0, 0, 293, 690)},   // taller than the 527-pixel box
        {277, 1, QRect(0, 0, 293, 23)},     // text and margins fill the box exactly
        {400, 2, QRect(-123, 0, 416, 46)},  // sticks out to the left, right edges aligned
        {0, 0, QRect(0, 0, 293, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listPlace(c.widestText, c.entries, 293), c.expected) << c.widestText;
    EXPECT_EQ(entriesPerPage(527), 22);
}
