#include "look/artwork.h"
#include "pages/helppage.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Page
{
    QWidget window;
    HelpPage *page;

    explicit Page(const QString &guide)
        : page(new HelpPage(guide, &window))
    {
        window.resize(page->size());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget *guide() const { return page->guide(); }
    // A drag upwards through the frame with `button`, pushing the picture down. Each step
    // is two moves of the pointer followed by one tick of the page's timer, which measures
    // the speed of that step. (The picture moves with each move, and the pointer's place in
    // it with the picture: one move alone may leave the position where it was.)
    void drag(Qt::MouseButton button, int distance)
    {
        QTest::mousePress(guide(), button, {}, QPoint(400, 300 + page->scrollPos().y()));
        for (int moved = 10; moved <= distance; moved += 10) {
            const QPoint inPicture(400, 300 - moved + page->scrollPos().y());
            QMouseEvent move(QEvent::MouseMove, inPicture, guide()->mapToGlobal(inPicture),
                             Qt::NoButton, button, {});
            QCoreApplication::sendEvent(guide(), &move);
            if (moved % 20)
                continue;
            const quint32 before = page->glide().lastTick();
            EXPECT_TRUE(QTest::qWaitFor([&] { return page->glide().lastTick() != before; }, 2000));
        }
        QTest::mouseRelease(guide(), button, {}, QPoint(400, 300 + page->scrollPos().y()));
    }
};

TEST(HelpPage, TheGuideFillsTheFrameWidthAndScrollsOnlyUpAndDown)
{
    Page p(art::userGuideText());
    EXPECT_EQ(p.page->frame()->geometry(), QRect(25, 27, 970, 620));
    EXPECT_EQ(p.page->frame()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(p.page->frame()->verticalScrollBar()->maximum(), 0);
    p.page->setScrollPos(QPoint(50, 100000));
    EXPECT_EQ(p.page->scrollPos(),
              QPoint(0, p.page->frame()->verticalScrollBar()->maximum()));
}

TEST(HelpPage, TheRightButtonDragsToo)
{
    Page p(art::userGuideText());
    p.drag(Qt::RightButton, 200);
    EXPECT_GT(p.page->scrollPos().y(), 0);
}

TEST(HelpPage, TheGlideRunsOnWhileThePageIsHidden)
{
    Page p(art::userGuideText());
    p.drag(Qt::LeftButton, 200);
    const int released = p.page->scrollPos().y();
    EXPECT_GT(released, 0);
    EXPECT_GT(p.page->glide().speedY(), 0.0f);
    EXPECT_TRUE(p.page->glideTimerRunning());
    p.page->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.page->glideTimerRunning(); }, 5000));
    EXPECT_GT(p.page->scrollPos().y(), released);
}

TEST(HelpPage, WithoutAGuideThePageStillWorks)
{
    Page p{QString()};
    EXPECT_TRUE(p.guide()->size().isEmpty());
    QTest::mousePress(p.guide(), Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseRelease(p.guide(), Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(p.page->scrollPos(), QPoint(0, 0));
}

} // namespace
