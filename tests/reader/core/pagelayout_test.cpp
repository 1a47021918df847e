/*
 * Checks the geometry of pages stacked in a scrollable view. Page sizes are set first, then
 * arrange fixes the scale and places, and only after that are rectangles, visible pages and
 * coordinate conversions asked for. The fit scales are computed from the sizes and fed back into
 * arrange.
 */
#include "reader/core/pagelayout.h"

#include <gtest/gtest.h>

namespace {

// The fractional sizes bring rounding into play: at scale 1 the page becomes 420 by 595 pixels, at
// scale 2 it becomes 839 by 1191.
const QSizeF A5(419.5, 595.3);

PageLayout layoutOf(const QVector<QSizeF> &sizes, double scale, int width, bool continuous = true, int shown = 1)
{
    PageLayout layout;
    layout.setPageSizes(sizes);
    layout.arrange(scale, width, continuous, shown);
    return layout;
}

} // namespace

TEST(PageLayout, StacksPagesWithGapsAndCentresThem)
{
    struct Case
    {
        const char *name;
        QVector<QSizeF> sizes;
        double scale;
        int width;
        bool continuous;
        int shown;
        QVector<QRect> rects;
        QSize content;
    };
    // With a gap of 8, the first case centres at (600 - 420) / 2 = 90, puts page 2 at 8 + 595 + 8
    // = 611 and ends at 611 + 595 + 8 = 1214. In the second, the widest page needs 300 + 16 = 316
    // pixels, more than the view, so the content grows and the narrow page is centred in 316: (316
    // - 150) / 2 = 83. A page not shown has an empty rectangle and takes no height.
    const Case cases[] = {
        {"two A5 pages", {A5, A5}, 1.0, 600, true, 1, {{90, 8, 420, 595}, {90, 611, 420, 595}}, {600, 1214}},
        {"wider than the view", {{300, 400}, {600, 400}}, 0.5, 200, true, 1, {{83, 8, 150, 200}, {8, 216, 300, 200}}, {316, 424}},
        {"one page at a time", {A5, A5}, 1.0, 600, false, 2, {QRect(), {90, 8, 420, 595}}, {600, 611}},
        {"twice the size", {A5}, 2.0, 600, true, 1, {{8, 8, 839, 1191}}, {855, 1207}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PageLayout layout = layoutOf(c.sizes, c.scale, c.width, c.continuous, c.shown);
        // Pages count from 1, the expected rectangles from 0.
        for (int page = 1; page <= c.rects.size(); ++page)
            EXPECT_EQ(layout.pageRect(page), c.rects.at(page - 1)) << "page " << page;
        EXPECT_EQ(layout.contentSize(), c.content);
    }
}

TEST(PageLayout, FitWidthFillsTheViewAndFitPageShowsAWholePage)
{
    PageLayout layout;
    // The widest page is 600 and the gaps take 8 on either side, so a view of 616 gives (616 - 16)
    // / 600 = 1.
    layout.setPageSizes({A5, {600, 400}, A5});
    // The widest page decides the width.
    EXPECT_DOUBLE_EQ(layout.fitWidthScale(616), 1.0);
    layout.arrange(layout.fitWidthScale(800), 800);
    EXPECT_EQ(layout.pageRect(2).width(), 800 - 2 * layout.gap());

    const QSize view(600, 500);
    const double fit = layout.fitPageScale(1, view);
    // Height decides here: 484 / 595.3 is about 0.81, while the width would allow 584 / 419.5,
    // about 1.39. The smaller of the two is the scale.
    EXPECT_DOUBLE_EQ(fit, (500.0 - 16) / A5.height());
    layout.arrange(fit, view.width());
    const QRect page = layout.pageRect(1);
    // One pixel is allowed for rounding the scaled height.
    EXPECT_LE(page.height(), view.height() - 2 * layout.gap() + 1);
    EXPECT_LE(page.width(), view.width());
    // The landscape page is limited by the width instead.
    EXPECT_DOUBLE_EQ(layout.fitPageScale(2, view), (600.0 - 16) / 600);
}

// Fit page: each page stands centred in a slot one view tall, so a screen down is exactly the
// next page and no neighbour shows.
TEST(PageLayout, FitPageGivesEachPageAScreenOfItsOwn)
{
    PageLayout layout;
    layout.setPageSizes({A5, A5, {600, 400}});
    const QSize view(600, 500);
    // The last argument is the slot height. The scale fitted to page 1 also lets the wider third
    // page fit, at about 488 by 325 pixels.
    layout.arrange(layout.fitPageScale(1, view), view.width(), true, 1, view.height());
    for (int page = 1; page <= 3; ++page) {
        const QRect shown(QPoint(0, layout.scrollTopFor(page)), view);
        EXPECT_EQ(layout.scrollTopFor(page), (page - 1) * view.height()) << page;
        EXPECT_TRUE(shown.contains(layout.pageRect(page))) << page;
        EXPECT_EQ(layout.pagesIn(shown), QVector<int>{page}) << page;
    }
    // The slots replace the usual gaps, so three pages take exactly 1500 pixels.
    EXPECT_EQ(layout.contentSize().height(), 3 * view.height());
}

// Three 100-point pages at scale 1 stand at 8..107, 116..215 and 224..323.
TEST(PageLayout, CurrentPageIsTheOneTakingMostOfTheView)
{
    const PageLayout layout = layoutOf({{100, 100}, {100, 100}, {100, 100}}, 1.0, 200);
    struct Case
    {
        int top;
        int height;
        int page;
    };
    const Case cases[] = {
        {0, 100, 1},   // page 1 alone
        {60, 100, 1},  // 48 rows of page 1, 44 of page 2
        {70, 100, 2},  // 38 against 54
        {62, 100, 1},  // 46 each: the earlier page
        {200, 200, 3}, // 16 of page 2, all of page 3
    };
    for (const Case &c : cases)
        EXPECT_EQ(layout.mostVisiblePage(QRect(0, c.top, 200, c.height)), c.page) << "top " << c.top;

    EXPECT_EQ(layout.pagesIn(QRect(0, 100, 200, 20)), (QVector<int>{1, 2}));
    EXPECT_EQ(layout.pagesIn(QRect(0, 108, 200, 8)), QVector<int>{}); // only the gap
    // Row 110 lies in the gap, closer to the end of page 1 at 107 than to the start of page 2 at
    // 116; row 114 is closer to page 2. A point far below the content gives the last page.
    EXPECT_EQ(layout.nearestPage(QPointF(50, 110)), 1);
    EXPECT_EQ(layout.nearestPage(QPointF(50, 114)), 2);
    EXPECT_EQ(layout.nearestPage(QPointF(50, 5000)), 3);
    EXPECT_EQ(layout.scrollTopFor(1), 0);
    // The gap above the page stays in view: 116 - 8 = 108.
    EXPECT_EQ(layout.scrollTopFor(2), 108);
}

TEST(PageLayout, PagePointsAndContentPixelsConvertBothWays)
{
    const PageLayout layout = layoutOf({A5, A5}, 1.5, 700);
    const QRect second = layout.pageRect(2);
    EXPECT_EQ(layout.toContent(2, QPointF(0, 0)), QPointF(second.topLeft()));
    EXPECT_EQ(layout.toContent(2, QPointF(100, 10)), QPointF(second.topLeft()) + QPointF(150, 15));
    // The fractional point must survive the round trip, so neither direction may round to whole
    // pixels.
    const QPointF back = layout.toPage(2, layout.toContent(2, QPointF(123.25, 456.5)));
    EXPECT_NEAR(back.x(), 123.25, 1e-9);
    EXPECT_NEAR(back.y(), 456.5, 1e-9);
    // A rectangle has its offset and its size scaled: 30 by 40 at 1.5 becomes 45 by 60.
    EXPECT_EQ(layout.toContent(2, QRectF(10, 20, 30, 40)), QRectF(QPointF(second.topLeft()) + QPointF(15, 30), QSizeF(45, 60)));
}
