/*
 * Checks the zoom list's table in both directions, from row to zoom choice and back, and the steps
 * that the zoom keys take through its percentages. Rows 0 and 1 fit the page to the view and carry
 * the percentage 0; rows 2 to 10 hold 50 to 400.
 */
#include "reader/core/zoomentries.h"

#include <gtest/gtest.h>

using zoomentries::Choice;

TEST(ZoomEntries, EachEntryMeansItsZoomAndBack)
{
    struct Case
    {
        int index;
        Choice::Kind kind;
        int percent;
    };
    const Case cases[] = {
        {0, Choice::FitWidth, 0},  {1, Choice::FitPage, 0},   {2, Choice::Percent, 50},
        {3, Choice::Percent, 75},  {4, Choice::Percent, 100}, {5, Choice::Percent, 125},
        {6, Choice::Percent, 150}, {7, Choice::Percent, 175}, {8, Choice::Percent, 200},
        {9, Choice::Percent, 300}, {10, Choice::Percent, 400},
    };
    ASSERT_EQ(zoomentries::texts().size(), 11);
    EXPECT_EQ(zoomentries::texts().at(0), QStringLiteral("عرض"));
    EXPECT_EQ(zoomentries::texts().at(1), QStringLiteral("صفحه"));
    EXPECT_EQ(zoomentries::texts().at(3), QStringLiteral("۷۵٪"));
    for (const Case &c : cases) {
        const Choice choice = zoomentries::choiceAt(c.index);
        EXPECT_EQ(choice.kind, c.kind) << c.index;
        EXPECT_EQ(choice.percent, c.percent) << c.index;
        EXPECT_EQ(zoomentries::entryFor(choice), c.index);
    }
    // 110 is not in the list, so no row stands for it. A row outside the list falls back to the
    // fitted width.
    EXPECT_EQ(zoomentries::entryFor({Choice::Percent, 110}), -1);
    EXPECT_EQ(zoomentries::choiceAt(11).kind, Choice::FitWidth);
    EXPECT_EQ(zoomentries::choiceAt(-1).kind, Choice::FitWidth);
}

TEST(ZoomEntries, ZoomKeysStepThroughTheListedPercentages)
{
    // A zoom below the list steps onto it but not further away: 30 goes up to 50, yet stays at 30
    // on the way down.
    const struct { double present; int direction; int stepped; } cases[] = {
        {100, 1, 125}, {100, -1, 75}, {100.3, 1, 125}, {99.7, -1, 75}, // within half a percent
        {61.8, 1, 75},  {61.8, -1, 50},                                 // from a fitted zoom
        {400, 1, 400},  {50, -1, 50},  {30, 1, 50}, {30, -1, 30},       // at and past the ends
    };
    for (const auto &c : cases)
        EXPECT_EQ(zoomentries::steppedPercent(c.present, c.direction), c.stepped)
            << c.present << " " << c.direction;
}
