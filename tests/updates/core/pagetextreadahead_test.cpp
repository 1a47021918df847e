#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"
#include "support/fixtures.h"
#include "updates/core/pagetextreadahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

std::unique_ptr<PdfDocument> documentOf(int pageCount)
{
    QStringList texts;
    for (int i = 1; i <= pageCount; ++i)
        texts << QStringLiteral("صفحهٔ شمارهٔ %1 از کتاب").arg(i);
    return PdfDocument::fromData(fixtures::makePdf(texts));
}

// Waits, a bounded while, until the reading thread has read `count` pages.
bool waitForPagesRead(const PageTextReadAhead &pages, int count)
{
    for (int i = 0; i < 3000 && pages.pagesRead() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return pages.pagesRead() >= count;
}

} // namespace

TEST(PageTextReadAhead, GivesEveryPageInOrderAsTheIndexReadsIt)
{
    const auto document = documentOf(12);
    PageTextReadAhead pages(*document, 3);
    PageTextReadAhead::Page page;
    int expected = 0;
    while (pages.next(page)) {
        ++expected;
        ASSERT_EQ(page.number, expected);
        const auto pdfPage = document->page(expected);
        EXPECT_EQ(page.text, indexPageText(pdfPage->text(pdfPage->bounds())));
        EXPECT_FALSE(page.tooManyGlyphs);
        EXPECT_FALSE(page.unreadable);
    }
    EXPECT_EQ(expected, 12);
    EXPECT_FALSE(pages.next(page)); // and stays at the end
}

// The thread reads no further than the window ahead of the caller.
TEST(PageTextReadAhead, ReadsAtMostTheWindowAhead)
{
    const auto document = documentOf(30);
    PageTextReadAhead pages(*document, 3);
    ASSERT_TRUE(waitForPagesRead(pages, 3));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(pages.pagesRead(), 3);

    PageTextReadAhead::Page page;
    ASSERT_TRUE(pages.next(page));
    ASSERT_TRUE(waitForPagesRead(pages, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(pages.pagesRead(), 4);
}

// A caller that stops early (a failed write) is not kept waiting for the rest of the book.
TEST(PageTextReadAhead, EndsWhenTheCallerStopsEarly)
{
    // The stopping thread owns everything it touches: were the reading never to end, it is
    // left behind and the test fails instead of hanging.
    std::shared_ptr<const PdfDocument> document = documentOf(30);
    auto pages = std::make_unique<PageTextReadAhead>(*document, 2);
    ASSERT_TRUE(waitForPagesRead(*pages, 2));
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    std::thread stopping([document, ended, pages = std::move(pages)]() mutable {
        pages.reset();
        ended->set_value();
    });
    const bool inTime = done.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (inTime)
        stopping.join();
    else
        stopping.detach();
    EXPECT_TRUE(inTime);
}
