#include "notes/core/printrange.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintRange, TheBoxesRules)
{
    const struct
    {
        int first, last, count;
        int wantFirst, wantLast;
    } cases[] = {
        {1, 5, 5, 1, 5},
        {2, 4, 5, 2, 4},
        {3, 2, 5, 2, 2}, // a last page below the first prints the last alone
        {0, 3, 5, 1, 3}, // a first page of 0 is page 1
        {-4, 3, 5, 1, 3},
        {2, 9, 5, 2, 5}, // beyond the document: its last page
        {7, 9, 5, 5, 5},
        {0, 0, 5, 1, 1},
        {1, 1, 1, 1, 1},
    };
    for (const auto &c : cases) {
        const PrintRange range = PrintRange::fromBoxes(c.first, c.last, c.count);
        EXPECT_EQ(range.first, c.wantFirst) << c.first << ".." << c.last;
        EXPECT_EQ(range.last, c.wantLast) << c.first << ".." << c.last;
    }
    EXPECT_EQ(PrintRange::boxValue(12, 7), 7);
    EXPECT_EQ(PrintRange::boxValue(3, 7), 3);
}

} // namespace
