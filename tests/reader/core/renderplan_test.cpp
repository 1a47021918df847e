#include "reader/core/renderplan.h"

#include <gtest/gtest.h>

namespace {

// Ten 100 by 200 point pages at scale 1 in a view 300 wide: page n stands at y = 8 + 208 (n - 1).
PageLayout tenPages(double scale = 1.0)
{
    PageLayout layout;
    layout.setPageSizes(QVector<QSizeF>(10, QSizeF(100, 200)));
    layout.arrange(scale, 300);
    return layout;
}

QVector<int> pagesOf(const QVector<RenderKey> &keys)
{
    QVector<int> pages;
    for (const RenderKey &key : keys)
        pages.append(key.page);
    return pages;
}

} // namespace

TEST(RenderPlan, VisiblePagesFirstThenTheNextOnesThenThePreviousOne)
{
    const PageLayout layout = tenPages();
    // Rows 300..599 show pages 2 and 3.
    const auto keys = renderplan::plan(layout, QRect(0, 300, 300, 300), {});
    EXPECT_EQ(pagesOf(keys), (QVector<int>{2, 3, 4, 5, 1}));
    for (const RenderKey &key : keys) {
        EXPECT_TRUE(key.isWholePage());
        EXPECT_EQ(key.scale(), 1.0);
    }
    // At either end of the document there is nothing beyond to fetch.
    EXPECT_EQ(pagesOf(renderplan::plan(layout, QRect(0, 0, 300, 100), {})), (QVector<int>{1, 2, 3}));
    EXPECT_EQ(pagesOf(renderplan::plan(layout, QRect(0, 1900, 300, 300), {})), (QVector<int>{10, 9}));
    EXPECT_TRUE(renderplan::plan(PageLayout(), QRect(0, 0, 300, 300), {}).isEmpty());
}

TEST(RenderPlan, HighDensityScreensGetPicturesAtDevicePixels)
{
    renderplan::Options options;
    options.devicePixelRatio = 2.0;
    const auto keys = renderplan::plan(tenPages(1.5), QRect(0, 0, 300, 100), options);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first().scale(), 3.0);
    EXPECT_EQ(renderplan::pictureSize(QSizeF(100, 200), keys.first().scale()), QSize(300, 600));
}

TEST(RenderPlan, NeighboursStayWithinTheBudget)
{
    renderplan::Options options;
    // Each page is 100 by 200 pixels, 80,000 bytes: the visible two and one neighbour fit.
    options.budget = 3 * 80000;
    EXPECT_EQ(pagesOf(renderplan::plan(tenPages(), QRect(0, 300, 300, 300), options)), (QVector<int>{2, 3, 4}));
    // Visible pages are asked for even beyond the budget.
    options.budget = 1;
    EXPECT_EQ(pagesOf(renderplan::plan(tenPages(), QRect(0, 300, 300, 300), options)), (QVector<int>{2, 3}));
}

TEST(RenderPlan, LargePicturesComeAsTheVisibleTilesOnly)
{
    // At scale 30 a page is 3000 by 6000 pixels (72 MB): too large for one picture.
    const PageLayout layout = tenPages(30.0);
    const QRect page = layout.pageRect(1);
    const QRect view(page.left() + 1500, page.top() + 100, 800, 600); // x 1500..2299, y 100..699 of the page
    const auto keys = renderplan::plan(layout, view, {});
    QVector<QRect> tiles;
    for (const RenderKey &key : keys) {
        EXPECT_EQ(key.page, 1);
        tiles.append(key.tile);
    }
    EXPECT_EQ(tiles, (QVector<QRect>{{1024, 0, 1024, 1024}, {2048, 0, 952, 1024}}));
    EXPECT_EQ(renderplan::tilesIn(QSize(3000, 6000), QRect(0, 5000, 10, 2000)),
              (QVector<QRect>{{0, 4096, 1024, 1024}, {0, 5120, 1024, 880}}));
}
