/*
 * Drives a shown publisher page with simulated mouse and key events and checks that its scroll bar
 * and its thumb picture agree. A helper writes the document into a temporary folder, the fixture
 * opens a page on that path, and the tests read the bar's value and the thumb's top after each
 * action. The thumb's top runs from 40 to 607, which stand for the start and the end of the
 * document.
 */
#include "pages/aboutpublisherpage.h"
#include "support/fixtures.h"
#include "widgets/hotspot.h"
#include "widgets/thumbpicture.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct Page
{
    // Declared before the page because members are built in this order, and the page takes the
    // window as its parent and owner.
    QWidget window;
    AboutPublisherPage *page;

    explicit Page(const QString &document) : page(new AboutPublisherPage(document, &window))
    {
        window.resize(page->size());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QScrollBar *bar() const { return page->view()->verticalScrollBar(); }
    int thumbTop() const { return page->thumb()->y(); }
    // Drags the thumb so that its top goes to `top`.
    void dragThumbTo(int top)
    {
        ThumbPicture *thumb = page->thumb();
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(3, 10));
        // The target is in the thumb's own coordinates, so the grip at y 10 is kept: from 40 to
        // 607 it is 10 + 607 - 40 = 577.
        const QPoint to(3, 10 + top - thumb->y());
        // Built by hand because the event has to report the left button as held, and
        // QTest::mouseMove has no argument for that.
        QMouseEvent move(QEvent::MouseMove, to, thumb->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(thumb, &move);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(3, 10));
    }
};

QString longDocument(QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("data3.cab"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    QString html = QStringLiteral("<h1>نشر تاوو</h1>");
    for (int i = 0; i < 80; ++i)
        html += QStringLiteral("<p>بند %1 از معرفی ناشر.</p>").arg(i);
    out.write(html.toUtf8());
    return file;
}

TEST(AboutPublisherPage, TheThumbAndTheViewMoveTogether)
{
    QTemporaryDir dir;
    Page p(longDocument(dir));
    // The document must overflow the view, or nothing scrolls and the division by the maximum
    // below has a zero divisor.
    ASSERT_GT(p.bar()->maximum(), 0);
    EXPECT_EQ(p.thumbTop(), 40);

    p.dragThumbTo(607);
    EXPECT_EQ(p.bar()->value(), p.bar()->maximum()); // the end of the document
    p.dragThumbTo(2000);
    EXPECT_EQ(p.thumbTop(), 607);
    p.dragThumbTo(40);
    EXPECT_EQ(p.bar()->value(), 0);

    // The keyboard scrolls the view; the thumb follows in proportion.
    p.page->view()->setFocus();
    QTest::keyClick(p.page->view(), Qt::Key_PageDown);
    const int position = p.bar()->value();
    ASSERT_GT(position, 0);
    // 567 is the travel, 607 - 40, in whole pixels: position 500 of 1000 would give 283 + 40 =
    // 323.
    EXPECT_EQ(p.thumbTop(), position * 567 / p.bar()->maximum() + 40);
}

TEST(AboutPublisherPage, TheArrowSpotsOnlyRecordTheirDirection)
{
    QTemporaryDir dir;
    Page p(longDocument(dir));
    QTest::mousePress(p.page->downArrow(), Qt::LeftButton);
    QTest::mouseRelease(p.page->downArrow(), Qt::LeftButton);
    EXPECT_TRUE(p.page->direction());
    QTest::mousePress(p.page->upArrow(), Qt::LeftButton);
    EXPECT_FALSE(p.page->direction());
    EXPECT_EQ(p.bar()->value(), 0);
    EXPECT_EQ(p.thumbTop(), 40);
    EXPECT_EQ(p.page->downArrow()->geometry(), QRect(987, 638, 10, 10));
}

TEST(AboutPublisherPage, AMissingOrUnreadableDocumentLeavesTheViewEmpty)
{
    QTemporaryDir dir;
    const QString unreadable = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(unreadable); // a folder cannot be read as a file
    for (const QString &file : {dir.filePath(QStringLiteral("missing.cab")), unreadable}) {
        Page p(file);
        EXPECT_TRUE(p.page->view()->document()->isEmpty());
        EXPECT_EQ(p.bar()->maximum(), 0);
        // With a range of 0, any place of the thumb has to map to 0.
        p.dragThumbTo(300);
        EXPECT_EQ(p.bar()->value(), 0);
        EXPECT_TRUE(p.page->view()->isReadOnly());
    }
}

} // namespace
