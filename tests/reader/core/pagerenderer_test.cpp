#include "reader/core/pagerenderer.h"
#include "support/fakepdfdocument.h"

#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

// Collects what a renderer announces.
struct Announcements
{
    explicit Announcements(PageRenderer &renderer)
    {
        QObject::connect(&renderer, &PageRenderer::rendered, &context, [this](const RenderKey &key) { keys.append(key); });
    }
    QObject context;
    QVector<RenderKey> keys;
};

RenderKey whole(int page, double scale)
{
    return {page, RenderKey::keyOf(scale), QRect()};
}

} // namespace

TEST(PageRenderer, RendersOffTheCallingThreadAndKeepsThePicture)
{
    auto document = std::make_shared<FakePdfDocument>(QVector<QSizeF>(3, QSizeF(100, 200)));
    PageRenderer renderer;
    Announcements seen(renderer);
    renderer.setDocument(document);
    renderer.setDevicePixelRatio(2.0);

    renderer.request({whole(2, 1.5)});
    EXPECT_FALSE(renderer.contains(whole(2, 1.5))); // nothing waits for the engine
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.keys.isEmpty(); }));
    EXPECT_EQ(seen.keys, QVector<RenderKey>{whole(2, 1.5)});
    const QImage image = renderer.image(whole(2, 1.5));
    EXPECT_EQ(image.size(), QSize(150, 300));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_TRUE(document->shared().offMainThread);
    EXPECT_TRUE(renderer.isIdle());

    // A kept picture is not rendered again; a page the engine does not have is tried once.
    renderer.request({whole(2, 1.5), whole(9, 1.5)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.isIdle(); }));
    renderer.request({whole(2, 1.5), whole(9, 1.5)});
    EXPECT_TRUE(renderer.isIdle());
    EXPECT_EQ(document->shared().renders, 1);
    EXPECT_EQ(seen.keys.size(), 1);
}

TEST(PageRenderer, PicturesNoLongerWantedAreDropped)
{
    auto first = std::make_shared<FakePdfDocument>(QVector<QSizeF>(3, QSizeF(100, 200)));
    auto second = std::make_shared<FakePdfDocument>(QVector<QSizeF>(3, QSizeF(50, 50)));
    first->shared().gated = true;
    PageRenderer renderer;
    Announcements seen(renderer);
    renderer.setDocument(first);

    // The zoom changes while page 1 is in the engine: its picture at the old zoom is dropped.
    renderer.request({whole(1, 1.0)});
    ASSERT_TRUE(first->shared().started.tryAcquire(1, 5000));
    renderer.request({whole(1, 2.0)});
    first->shared().gate.release(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.contains(whole(1, 2.0)); }));
    EXPECT_FALSE(renderer.contains(whole(1, 1.0)));
    EXPECT_EQ(seen.keys, QVector<RenderKey>{whole(1, 2.0)});

    // Another document replaces this one while page 3 is in the engine.
    renderer.request({whole(3, 1.0)});
    ASSERT_TRUE(first->shared().started.tryAcquire(2, 5000));
    renderer.setDocument(second);
    renderer.request({whole(3, 1.0)});
    first->shared().gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.contains(whole(3, 1.0)); }));
    EXPECT_EQ(renderer.image(whole(3, 1.0)).size(), QSize(50, 50)); // the second document's page
    EXPECT_FALSE(renderer.contains(whole(1, 2.0)));
    EXPECT_EQ(seen.keys.size(), 2);
}

TEST(PageRenderer, TheCacheKeepsToItsBytesAndForgetsTheLeastRecentlyUsed)
{
    auto document = std::make_shared<FakePdfDocument>(QVector<QSizeF>(4, QSizeF(100, 100)));
    PageRenderer renderer;
    renderer.setDocument(document);
    const qint64 picture = 100 * 100 * 4;
    renderer.setCacheLimit(picture * 5 / 2);

    const auto render = [&](int page) {
        renderer.request({whole(page, 1.0)});
        return QTest::qWaitFor([&] { return renderer.contains(whole(page, 1.0)); });
    };
    ASSERT_TRUE(render(1));
    ASSERT_TRUE(render(2));
    renderer.image(whole(1, 1.0)); // page 1 is used again
    ASSERT_TRUE(render(3));
    EXPECT_TRUE(renderer.contains(whole(1, 1.0)));
    EXPECT_FALSE(renderer.contains(whole(2, 1.0)));
    EXPECT_LE(renderer.cachedBytes(), renderer.cacheLimit());

    // The sharpest whole-page picture of a page stands in at other zooms.
    renderer.request({whole(1, 0.5)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.isIdle(); }));
    RenderKey key;
    EXPECT_EQ(renderer.anyWholePage(1, &key).size(), QSize(100, 100));
    EXPECT_EQ(key, whole(1, 1.0));
    EXPECT_TRUE(renderer.anyWholePage(4).isNull());
}

TEST(PageRenderer, AJobNoLongerWantedBeforeItStartsNeverReachesTheEngine)
{
    auto document = std::make_shared<FakePdfDocument>(QVector<QSizeF>(3, QSizeF(100, 200)));
    document->shared().gated = true;
    PageRenderer renderer;
    renderer.setDocument(document);

    renderer.request({whole(1, 1.0)});
    ASSERT_TRUE(document->shared().started.tryAcquire(1, 5000)); // page 1 is in the engine
    renderer.request({whole(2, 1.0)});                           // page 2 waits behind it
    renderer.request({whole(3, 1.0)});                           // and is not wanted any more
    document->shared().gate.release(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.contains(whole(3, 1.0)); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.isIdle(); }));
    EXPECT_EQ(document->shared().renders, 2); // pages 1 and 3
}

TEST(PageRenderer, APictureNoLongerWantedIsLetGoOnTheWorkerAndItsKeyMayBeAskedAgain)
{
    auto document = std::make_shared<FakePdfDocument>(QVector<QSizeF>(3, QSizeF(100, 200)));
    document->shared().gated = true;
    PageRenderer renderer;
    renderer.setDocument(document);

    renderer.request({whole(1, 1.0)});
    ASSERT_TRUE(document->shared().started.tryAcquire(1, 5000));
    renderer.request({whole(1, 2.0)}); // the zoom changes while page 1 is in the engine
    document->shared().gate.release(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.contains(whole(1, 2.0)); }));
    EXPECT_EQ(document->shared().picturesFreedOnMainThread, 0);

    // Back at the first zoom: the dropped picture was no failure of the engine.
    renderer.request({whole(1, 1.0)});
    document->shared().gate.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return renderer.contains(whole(1, 1.0)); }));
}
