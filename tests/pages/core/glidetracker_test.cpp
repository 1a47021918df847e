#include "pages/core/glidetracker.h"

#include <gtest/gtest.h>

namespace {

// A scroll frame 620 high over a picture 1350 high, horizontally fixed at 0, with a clock
// that moves only when told.
struct FakeFrame
{
    quint32 now = 100000;
    QPoint pos;
    int maxY = 730;
    GlideTracker tracker{GlideTracker::Host{
        [this] { return now; },
        [this] { return pos; },
        [this](const QPoint &p) { pos = QPoint(0, qBound(0, p.y(), maxY)); }}};

    // One timer tick after `ms` milliseconds.
    void tickAfter(quint32 ms)
    {
        now += ms;
        tracker.tick();
    }
    // Drags so that the scroll position grows by `step` per 15 ms tick, for `ticks` ticks.
    void dragDown(int step, int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            // The pointer's picture coordinates shift with the scroll position itself.
            const QPoint pointerInViewport(500, 300);
            tracker.move(QPoint(pointerInViewport.x(), startY - (pos.y() + step)));
            tickAfter(15);
        }
    }
    int startY = 0;
    void pressAt(int viewportY)
    {
        tracker.press(QPoint(500, viewportY + pos.y()));
        startY = viewportY + 2 * pos.y();
    }
};

TEST(GlideTracker, PressAndReleaseWithoutMovingStopsOnTheFirstTickAfter)
{
    FakeFrame f;
    f.pos = QPoint(0, 200);
    f.pressAt(300);
    EXPECT_TRUE(f.tracker.timerArmed());
    f.tickAfter(15);
    f.tickAfter(15);
    f.tracker.release();
    EXPECT_FLOAT_EQ(f.tracker.speedY(), 0.0f);
    f.tickAfter(15);
    EXPECT_FALSE(f.tracker.timerArmed());
    EXPECT_EQ(f.pos, QPoint(0, 200));
}

TEST(GlideTracker, GlideAtTwoPixelsPerMillisecondDecaysAndStops)
{
    FakeFrame f;
    f.maxY = 100000; // no end in sight
    f.pressAt(300);
    f.dragDown(30, 4);
    EXPECT_FLOAT_EQ(f.tracker.speedY(), 2.0f);
    f.tracker.release();

    const int releasedAt = f.pos.y();
    f.tickAfter(15);
    EXPECT_EQ(f.pos.y() - releasedAt, 30);
    EXPECT_FLOAT_EQ(f.tracker.speedY(), 2.0f * 0.83f);

    // Each further tick moves by the decayed speed, rounded half to even, until it dies out.
    float speed = 2.0f * 0.83f;
    int ticks = 1;
    while (f.tracker.timerArmed()) {
        const int before = f.pos.y();
        const bool stopping = std::fabs(speed) < 0.005f;
        f.tickAfter(15);
        if (stopping) {
            EXPECT_EQ(f.pos.y(), before);
            break;
        }
        EXPECT_EQ(f.pos.y() - before, static_cast<int>(std::nearbyint(speed * 15.0f)));
        speed *= 0.83f;
        ASSERT_LT(++ticks, 100);
    }
    EXPECT_FALSE(f.tracker.timerArmed());
    // 2 x 0.83^n < 0.005 first for n = 33; the 34th tick after the release stops the timer.
    EXPECT_EQ(ticks, 33);
    EXPECT_NEAR(f.pos.y() - releasedAt, 30 / (1 - 0.83), 8);
}

TEST(GlideTracker, HalvesRoundToTheEvenNeighbour)
{
    // 0.1 px/ms over 25 ms is 2.5 px: rounded to 2; over 35 ms 3.5 px: rounded to 4.
    for (auto [ms, moved] : {std::pair{25u, 2}, std::pair{35u, 4}}) {
        FakeFrame f;
        f.pos = QPoint(0, 100);
        f.pressAt(300);
        f.tracker.move(QPoint(500, f.startY - 101)); // one pixel in ten milliseconds
        f.tickAfter(10);
        ASSERT_FLOAT_EQ(f.tracker.speedY(), 0.1f);
        f.tracker.release();
        f.tickAfter(ms);
        EXPECT_EQ(f.pos.y(), 101 + moved) << ms;
    }
}

TEST(GlideTracker, AGlideIntoTheEndStaysThereUntilItDiesOut)
{
    FakeFrame f;
    f.pos = QPoint(0, 700);
    f.pressAt(300);
    f.dragDown(10, 2);
    f.tracker.release();
    for (int i = 0; i < 200 && f.tracker.timerArmed(); ++i) {
        f.tickAfter(15);
        EXPECT_EQ(f.pos.y(), 730);
    }
    EXPECT_FALSE(f.tracker.timerArmed());
}

TEST(GlideTracker, SidewaysDragsLeaveTheHorizontalPositionAtZero)
{
    FakeFrame f;
    f.pressAt(300);
    f.tracker.move(QPoint(100, 300));
    f.tickAfter(15);
    f.tracker.release();
    f.tickAfter(15);
    EXPECT_EQ(f.pos, QPoint(0, 0));
    EXPECT_FLOAT_EQ(f.tracker.speedX(), 0.0f);
}

TEST(GlideTracker, ASameMillisecondTickCountsAsOneMillisecond)
{
    FakeFrame f;
    f.pos = QPoint(0, 100);
    f.pressAt(300);
    f.tracker.move(QPoint(500, f.startY - 103));
    f.tickAfter(0);
    EXPECT_FLOAT_EQ(f.tracker.speedY(), 3.0f);
}

TEST(GlideTracker, TheTickCountMayWrap)
{
    FakeFrame f;
    f.now = 0xFFFFFFF0u;
    f.pos = QPoint(0, 100);
    f.pressAt(300);
    f.tracker.move(QPoint(500, f.startY - 130));
    f.tickAfter(30); // wraps past zero
    EXPECT_FLOAT_EQ(f.tracker.speedY(), 1.0f);
}

} // namespace
