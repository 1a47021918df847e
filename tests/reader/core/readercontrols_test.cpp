#include "reader/core/fullviewlayout.h"
#include "reader/core/pagebox.h"
#include "reader/core/printprogress.h"
#include "reader/core/zoomchoices.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomChoices, ElevenEntriesInOrder)
{
    EXPECT_EQ(zoomchoices::entries(),
              (QStringList{QStringLiteral("عرض"), QStringLiteral("صفحه"), QStringLiteral("%50"),
                           QStringLiteral("%75"), QStringLiteral("%100"), QStringLiteral("%125"),
                           QStringLiteral("%150"), QStringLiteral("%175"), QStringLiteral("%200"),
                           QStringLiteral("%300"), QStringLiteral("%400")}));
}

TEST(ZoomChoices, EachEntryAppliesItsZoom)
{
    using zoomchoices::Choice;
    struct { int index; Choice::Kind kind; int percent; } cases[] = {
        {0, Choice::FitWidth, 0}, {1, Choice::FitPage, 0}, {2, Choice::Percent, 50},
        {3, Choice::Percent, 75}, {9, Choice::Percent, 300}, {10, Choice::Percent, 400},
    };
    for (const auto &c : cases) {
        const auto choice = zoomchoices::choiceAt(c.index);
        ASSERT_TRUE(choice) << c.index;
        EXPECT_EQ(choice->kind, c.kind) << c.index;
        EXPECT_EQ(choice->percent, c.percent) << c.index;
    }
    EXPECT_FALSE(zoomchoices::choiceAt(-1));
    EXPECT_FALSE(zoomchoices::choiceAt(11));
}

TEST(ZoomChoices, EntryForTheViewersZoom)
{
    const double width = -2, page = -1;
    EXPECT_EQ(zoomchoices::entryForZoom(-2, width, page), 0);
    EXPECT_EQ(zoomchoices::entryForZoom(-1, width, page), 1);
    EXPECT_EQ(zoomchoices::entryForZoom(125, width, page), std::nullopt);
}

TEST(PageBox, KeyReleaseReplacesANumberAboveThePageCount)
{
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
    struct { const char *typed; int pages; std::optional<int> page; } cases[] = {
        {"120", 120, 120}, {"17", 120, 17}, {"0", 120, 1}, {"-4", 120, 1},
        {"", 120, std::nullopt}, {"5", 0, std::nullopt}, {"9999", 120, 120},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagebox::pageToShow(QString::fromLatin1(c.typed), c.pages), c.page) << c.typed;
}

TEST(PrintProgress, CountsThePagesOfTheRangeAndEndsPastTheLast)
{
    EXPECT_EQ(printProgressText(3, 1, 10), QStringLiteral("در حال چاپ صفحه 3 از 10"));
    EXPECT_EQ(printProgressText(5, 5, 8), QStringLiteral("در حال چاپ صفحه 5 از 4"));
    EXPECT_EQ(printProgressText(11, 1, 10), std::nullopt);
}

TEST(FullViewLayout, ToolbarAtTheBottomCentre)
{
    EXPECT_EQ(fullviewlayout::toolbarPlace(QSize(1366, 768)), QPoint(171, 738));
    EXPECT_EQ(fullviewlayout::toolbarPlace(QSize(1024, 768)), QPoint(0, 738));
}

TEST(FullViewLayout, ZoomListOpensAboveABarThatSitsLow)
{
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 738), 768), QPoint(312, 570));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 567), 768), QPoint(312, 592));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(171, 568), 768), QPoint(312, 400));
    EXPECT_EQ(fullviewlayout::zoomListPlace(QPoint(0, 100), 768), QPoint(141, 125));
}

} // namespace
