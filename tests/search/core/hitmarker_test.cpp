/*
 * Checks which requests to a HitMarker report and what they report. A request reads a page's words
 * on a worker and answers later through the finished signal. Two tests hold the worker in a hook
 * with a pair of semaphores, so that replacing or cancelling a request happens at a known moment.
 */
#include "reader/pdf/pdfdocument.h"
#include "search/core/hitmarker.h"
#include "support/fakepdfdocument.h"
#include "support/fixtures.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Report
{
    int page;
    HitMarker::Outcome outcome;
    int boxes;
};

// The signal's arguments are page, outcome and boxes, in that order. value() gives a default
// instead of failing when the type does not match, so a change to the signal has to be followed
// here.
Report report(const QSignalSpy &spy, int index)
{
    const QList<QVariant> &args = spy.at(index);
    return {args.at(0).toInt(), args.at(1).value<HitMarker::Outcome>(),
            int(args.at(2).value<QVector<QRectF>>().size())};
}

// Built on first use and then shared, since the first page is very large. The second page holds
// the given text, where "کتاب" marks two words and "کتابخانه" one.
std::shared_ptr<const PdfDocument> wordyDocument()
{
    static const std::shared_ptr<const PdfDocument> document = PdfDocument::fromData(
        fixtures::makeWordyPdf(100000, QStringLiteral("کتاب و کتابخانه")));
    return document;
}

const HitWords kWords = HitWords::fromQuery(QStringLiteral("کتاب"));

} // namespace

TEST(HitMarker, AReplacedRequestNeverReports)
{
    HitMarker marker;
    QSignalSpy finished(&marker, &HitMarker::finished);
    QSemaphore reading;
    QSemaphore gate;
    marker.setBeforeReadingHook([&] {
        reading.release();
        gate.acquire();
    });
    marker.request(wordyDocument(), 2, kWords);
    ASSERT_TRUE(reading.tryAcquire(1, 10000)); // the first job is held inside
    // Cleared only once the first job is inside the hook. The gate is released a single time, so a
    // second job entering the hook would wait for good.
    marker.setBeforeReadingHook({});
    // Both requests name page 2, so only the number of boxes tells them apart: 2 for the first, 1
    // for this one.
    marker.request(wordyDocument(), 2, HitWords::fromQuery(QStringLiteral("کتابخانه")));
    gate.release();

    QTRY_VERIFY_WITH_TIMEOUT(marker.isIdle(), 20000);
    // Delivers what is still queued, so that a late report of the first request would be counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(finished.size(), 1);
    const Report only = report(finished, 0);
    EXPECT_EQ(only.page, 2);
    EXPECT_EQ(only.outcome, HitMarker::Outcome::Found);
    EXPECT_EQ(only.boxes, 1); // the second request's word: کتابخانه alone
}

// A request cancelled while its worker is held just before reading the page never reads it:
// the words of a large page take the engine long, and nobody wants them any more.
TEST(HitMarker, ACancelledRequestNeverReadsThePage)
{
    const auto document = std::make_shared<FakePdfDocument>(QVector<QSizeF>{QSizeF(100, 100)});
    HitMarker marker;
    QSignalSpy finished(&marker, &HitMarker::finished);
    QSemaphore reading;
    QSemaphore gate;
    marker.setBeforeReadingHook([&] {
        reading.release();
        gate.acquire();
    });
    marker.request(document, 1, kWords);
    ASSERT_TRUE(reading.tryAcquire(1, 10000));
    marker.cancel();
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(marker.isIdle(), 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(document->shared().wordReads, 0);
    EXPECT_EQ(finished.size(), 0);
}

TEST(HitMarker, TellsWhatItFoundOrWhyItMarkedNothing)
{
    const struct
    {
        int page;
        HitMarker::Outcome outcome;
        int boxes;
    } cases[] = {
        {1, HitMarker::Outcome::TooManyGlyphs, 0},
        {2, HitMarker::Outcome::Found, 2},
        {3, HitMarker::Outcome::NoPage, 0},
    };
    HitMarker marker;
    QSignalSpy finished(&marker, &HitMarker::finished);
    for (const auto &c : cases) {
        marker.request(wordyDocument(), c.page, kWords);
        // wait() sees only signals sent while it runs, so even the missing page 3 must report
        // after request() has returned. Waiting in each round also keeps a request from replacing
        // the one before.
        ASSERT_TRUE(finished.wait(60000)) << c.page;
        const Report last = report(finished, int(finished.size()) - 1);
        EXPECT_EQ(last.page, c.page);
        EXPECT_EQ(last.outcome, c.outcome) << c.page;
        EXPECT_EQ(last.boxes, c.boxes) << c.page;
    }
}
