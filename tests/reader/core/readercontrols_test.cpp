/*
 * Checks small calculations behind the reader's controls: the page number box, the printing
 * message and the places of full-view parts. They are plain functions of their arguments, so no
 * window is created.
 */
#include "reader/core/fullviewlayout.h"
#include "reader/core/pagebox.h"
#include "reader/core/printprogress.h"

#include <gtest/gtest.h>

namespace {

TEST(PageBox, KeyReleaseReplacesANumberAboveThePageCount)
{
    // Only numbers above the page count are replaced, even one too large for 32 bits. Empty text
    // and "0" stay as typed.
    struct { const char *typed; int pages; const char *shown; } cases[] = {
        {"9999", 120, "120"}, {"120", 120, "120"}, {"7", 120, "7"}, {"", 120, ""},
        {"0", 120, "0"}, {"5", 0, "0"}, {"99999999999999", 120, "120"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagebox::clampedText(QString::fromLatin1(c.typed), c.pages),
                  QString::fromLatin1(c.shown)) << c.typed;
}

TEST(PageBox, EnterShowsTheTypedPageWithinTheDocument)
{
    // Unlike the key release, Enter also raises numbers below 1 to page 1. Empty text or a
    // document without pages gives no page.
    struct { const char *typed; int pages; std::optional<int> page; } cases[] = {
        {"120", 120, 120}, {"17", 120, 17}, {"0", 120, 1}, {"-4", 120, 1},
        {"", 120, std::nullopt}, {"5", 0, std::nullopt}, {"9999", 120, 120},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagebox::pageToShow(QString::fromLatin1(c.typed), c.pages), c.page) << c.typed;
}

TEST(PrintProgress, CountsThePagesOfTheRangeAndEndsPastTheLast)
{
    EXPECT_EQ(printProgressText(3, 1, 10), QStringLiteral("در حال چاپ صفحه ۳ از ۱۰"));
    // The message counts within the range: page 8 of 5 to 8 is 8 - 5 + 1 = 4 of 4.
    EXPECT_EQ(printProgressText(5, 5, 8), QStringLiteral("در حال چاپ صفحه ۱ از ۴"));
    EXPECT_EQ(printProgressText(8, 5, 8), QStringLiteral("در حال چاپ صفحه ۴ از ۴"));
    EXPECT_EQ(printProgressText(11, 1, 10), std::nullopt);
}

TEST(FullViewLayout, ToolbarAtTheBottomCentre)
{
    // The place is centred for a width of 1024: (1366 - 1024) / 2 = 171.
    EXPECT_EQ(fullviewlayout::toolbarPlace(QSize(1366, 768)), QPoint(171, 738));
    EXPECT_EQ(fullviewlayout::toolbarPlace(QSize(1024, 768)), QPoint(0, 738));
}

TEST(FullViewLayout, ZoomListOpensAboveABarThatSitsLow)
{
    // A bar at 567 has the list 25 below its top, at 592; from 568 on, the list opens 168 above
    // it, at 400.
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 738), 768), QPoint(312, 570));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 567), 768), QPoint(312, 592));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 568), 768), QPoint(312, 400));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(0, 100), 768), QPoint(141, 125));
}

} // namespace
