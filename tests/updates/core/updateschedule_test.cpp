/*
 * Checks that UpdateSchedule, once armed, polls until a reply arrives, hands a non-empty reply on
 * once and then falls quiet. The checks it runs come from a factory passed in, which here can
 * count its calls or give no check at all. The tests let time pass inside waitFor(), which runs
 * the event loop.
 */
#include "support/updateservicerun.h"
#include "updates/core/updateschedule.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// made must outlive the schedule, because the factory keeps the pointer and counts through it.
UpdateSchedule::CheckFactory checksOf(const QUrl &address, int *made = nullptr)
{
    return [address, made] {
        if (made)
            ++*made;
        UpdateCheck::Config config;
        config.address = address;
        config.fields.ver = QStringLiteral("1");
        config.connected = [] { return true; };
        return std::make_unique<UpdateCheck>(config);
    };
}

TEST(UpdateSchedule, PollsUntilTheReplyThenHandsItOnOnce)
{
    fixtures::UpdateServiceRun service;
    service.setOffers("1;101;57;t;;;;;;;;;;/p\r\n");
    ASSERT_TRUE(service.start());
    int made = 0;
    UpdateSchedule schedule(checksOf(service.requestUrl(), &made), 20);
    QList<QByteArray> replies;
    QObject::connect(&schedule, &UpdateSchedule::replyReady, [&](const QByteArray &r) { replies << r; });
    schedule.arm();
    schedule.arm(); // once per run
    ASSERT_TRUE(waitFor([&] { return !replies.isEmpty(); }));
    EXPECT_FALSE(schedule.polling());
    // A condition that never holds turns waitFor() into a plain 200 ms run of the event loop, so a
    // late timer would be caught.
    waitFor([] { return false; }, 200); // the timers stay quiet from here on
    EXPECT_EQ(replies, QList<QByteArray>{"1;101;57;t;;;;;;;;;;/p\r\n"});
    EXPECT_EQ(made, 1);
    EXPECT_EQ(service.log().count(QStringLiteral("POST")), 1);
}

TEST(UpdateSchedule, AnEmptyReplyEndsThePollingQuietly)
{
    fixtures::UpdateServiceRun service; // no offers file: an empty reply
    ASSERT_TRUE(service.start());
    UpdateSchedule schedule(checksOf(service.requestUrl()), 20);
    int replies = 0;
    QObject::connect(&schedule, &UpdateSchedule::replyReady, [&] { ++replies; });
    schedule.arm();
    // An empty reply raises no signal, so the state is watched instead; check() is tested first as
    // it may still be null.
    ASSERT_TRUE(waitFor([&] { return schedule.check() && schedule.check()->hasReply() && !schedule.polling(); }));
    EXPECT_EQ(replies, 0);
}

TEST(UpdateSchedule, WithoutAServiceNothingRuns)
{
    // A factory may return null, and then arm() leaves neither a check nor a running poll.
    UpdateSchedule schedule([] { return std::unique_ptr<UpdateCheck>(); }, 20);
    schedule.arm();
    waitFor([] { return false; }, 200);
    EXPECT_EQ(schedule.check(), nullptr);
    EXPECT_FALSE(schedule.polling());
}

} // namespace
