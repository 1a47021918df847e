/*
 * Tests the scrollbar widgets together with their couplers by sending mouse and wheel events
 * straight to them. On the reader page the thumb follows the page, but a drag turns the page only
 * when the thumb is let go; a track click turns one page at once. In the browser box the list
 * moves along with its two thumbs. The pages are not shown on a screen, so the expected places
 * come from the layouts and the arithmetic alone.
 */
#include "widgets/imagescrollbar.h"

#include "look/browserartwork.h"
#include "look/readerartwork.h"
#include "widgets/boxscrollcoupler.h"
#include "widgets/hotspot.h"
#include "widgets/thumbpicture.h"
#include "reader/pagethumbcoupler.h"
#include "reader/pdfview.h"
#include "support/fakepdfdocument.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers at once, so results can be checked on the next line. button is the one that
// changed and held those still down: a move has no button but holds the left one, a release the
// reverse.
void send(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags the thumb: press at `grab` inside it, move the pointer by `by`, let go.
void drag(QWidget *thumb, const QPoint &grab, const QPoint &by)
{
    send(thumb, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // The thumb has moved under the pointer by now when the move is reported in its own
    // coordinates; one move is enough to test the arithmetic.
    send(thumb, QEvent::MouseMove, grab + by, Qt::NoButton, Qt::LeftButton);
    // The point is the same as in the move although the thumb is elsewhere by now, so the release
    // must not move the thumb again: a drag of 300 from 68 ends at 368.
    send(thumb, QEvent::MouseButtonRelease, grab + by, Qt::LeftButton, Qt::NoButton);
}

std::shared_ptr<PdfDocument> book(int pages)
{
    return std::make_shared<FakePdfDocument>(QVector<QSizeF>(pages, QSizeF(420, 595)));
}

// The reader page's page view with its thumb.
struct ReaderPageThumb
{
    // The objects made with new get page as their parent, which deletes them, so the struct needs
    // no destructor. The pixmap is left unfilled, since only its size matters here.
    ReaderPageThumb(int pages)
    {
        page.resize(1024, 698);
        view = new PdfView(&page);
        view->setGeometry(34, 57, 598, 578);
        scrollbar = new ImageScrollbar(scrollbars::readerPage(art::readerpage::track), QPixmap(7, 28), &page);
        coupler = new PageThumbCoupler(scrollbar, view, &page);
        view->loadDocument(book(pages));
    }
    QWidget page;
    PdfView *view;
    ImageScrollbar *scrollbar;
    PageThumbCoupler *coupler;
};

TEST(PageThumb, FollowsThePageAndChangesItOnlyWhenLetGo)
{
    ReaderPageThumb reader(10);
    EXPECT_EQ(reader.scrollbar->place(), 68);
    reader.view->gotoLastPage();
    EXPECT_EQ(reader.scrollbar->place(), 595);
    reader.view->gotoFirstPage();

    QSignalSpy released(reader.scrollbar, &ImageScrollbar::released);
    ThumbPicture *thumb = reader.scrollbar->thumb();
    send(thumb, QEvent::MouseButtonPress, QPoint(3, 5), Qt::LeftButton, Qt::LeftButton);
    // 68 + 263 = 331. On release page 10 x 263 / 527 = 4 is shown, and the thumb jumps back to
    // that page's place, 210 + 68 = 278.
    send(thumb, QEvent::MouseMove, QPoint(3, 5 + 263), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(reader.scrollbar->place(), 331);
    EXPECT_EQ(reader.view->currentPage(), 1); // moving alone never turns the page
    send(thumb, QEvent::MouseButtonRelease, QPoint(3, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(reader.view->currentPage(), 4); // 10 x 263 / 527
    EXPECT_EQ(reader.scrollbar->place(), 4 * 527 / 10 + 68); // and the thumb follows the page
}

TEST(PageThumb, OnePageDocumentIgnoresTheRelease)
{
    ReaderPageThumb reader(1);
    drag(reader.scrollbar->thumb(), QPoint(3, 5), QPoint(0, 300));
    EXPECT_EQ(reader.view->currentPage(), 1);
    EXPECT_EQ(reader.scrollbar->place(), 368); // the thumb stays where it was let go
}

TEST(PageThumb, HoldingTheDownArrowThenLettingGoShowsTheMatchingPage)
{
    // There are as many pages as pixels of travel, so ten ticks of two pixels, 68 to 88, give page
    // 20.
    ReaderPageThumb reader(527);
    QTimer *timer = reader.scrollbar->repeatTimer();
    EXPECT_EQ(timer->objectName(), QStringLiteral("tmrpdf"));
    EXPECT_EQ(timer->interval(), 100);
    timer->setInterval(1); // ten ticks without waiting a second
    QSignalSpy moved(reader.scrollbar, &ImageScrollbar::moved);
    send(reader.scrollbar->downArrow(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton,
         Qt::LeftButton);
    EXPECT_TRUE(reader.scrollbar->direction());
    // The release follows the tenth tick without going back to the event loop, so no eleventh can
    // slip in. A missing tick fails the test after a second instead of hanging it.
    while (moved.count() < 10)
        ASSERT_TRUE(moved.wait(1000));
    send(reader.scrollbar->downArrow(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton,
         Qt::NoButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(reader.scrollbar->place(), 88);
    EXPECT_EQ(reader.view->currentPage(), 20);
}

TEST(PageThumb, TrackClickMovesOnePageTowardsThePointer)
{
    ReaderPageThumb reader(100);
    reader.view->setCurrentPage(50);
    // The place is taken once, at page 50. The last click is one pixel left of the thumb, so it
    // turns nothing although it is well above.
    const QRect thumb = reader.scrollbar->thumb()->geometry();
    reader.coupler->trackClicked(QPoint(thumb.left() + 3, thumb.top() + thumb.height() + 3));
    EXPECT_EQ(reader.view->currentPage(), 50);
    reader.coupler->trackClicked(QPoint(thumb.left() + 3, thumb.top() + thumb.height() + 10));
    EXPECT_EQ(reader.view->currentPage(), 51);
    reader.coupler->trackClicked(QPoint(thumb.left() - 1, thumb.top() - 40));
    EXPECT_EQ(reader.view->currentPage(), 51);
}

// The browser box: a list taller and wider than its box moves under both thumbs.
struct BrowserBox
{
    BrowserBox()
    {
        page.resize(1024, 698);
        box = new QWidget(&page);
        box->setGeometry(16, 55, 293, 527);
        using namespace art::browser;
        vertical = new ImageScrollbar(scrollbars::browserVertical(verticalGroove, upArrow, downArrow), QPixmap(7, 28), &page);
        horizontal = new ImageScrollbar(scrollbars::browserHorizontal(horizontalGroove), QPixmap(28, 7), &page);
        coupler = new BoxScrollCoupler(box, vertical, horizontal, &page);
        list = new QWidget(box);
        list->resize(400, 1000);
        coupler->setView(list, false);
    }
    QWidget page;
    QWidget *box;
    QWidget *list;
    ImageScrollbar *vertical;
    ImageScrollbar *horizontal;
    BoxScrollCoupler *coupler;
};

TEST(BrowserBox, ViewFollowsBothThumbsAtOnce)
{
    BrowserBox b;
    EXPECT_EQ(b.list->pos(), QPoint(0, 0));
    // 477 and 243 are the full travels, 68 to 545 and 28 to 271, so the list ends up at its far
    // edges.
    drag(b.vertical->thumb(), QPoint(3, 3), QPoint(0, 477));
    EXPECT_EQ(b.list->y(), 527 - 1000);
    drag(b.horizontal->thumb(), QPoint(3, 3), QPoint(243, 0));
    EXPECT_EQ(b.list->x() + b.list->width(), 293); // right edges line up
}

TEST(BrowserBox, WheelStepsFortyPixelsAndStopsAtTheLimit)
{
    BrowserBox b;
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), b.list->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b.list, &event);
    };
    wheel(-120);
    EXPECT_EQ(b.vertical->place(), 108);
    EXPECT_EQ(b.list->y(), (108 - 68) * (527 - 1000) / 477);
    // Twenty steps are 800 pixels against the 437 left from 108 to 545, so the thumb stops at the
    // limit.
    for (int i = 0; i < 20; ++i)
        wheel(-120);
    EXPECT_EQ(b.vertical->place(), 545);
    wheel(120);
    EXPECT_EQ(b.vertical->place(), 505);
}

TEST(BrowserBox, TreeAndListsAsWideAsTheBoxIgnoreDragging)
{
    BrowserBox b;
    b.list->resize(293, 1000);
    drag(b.horizontal->thumb(), QPoint(3, 3), QPoint(100, 0));
    EXPECT_EQ(b.horizontal->place(), 28);

    // Declared after b, so the tree is destroyed first and leaves its parent before the box
    // deletes its children.
    QWidget tree(b.box);
    tree.resize(293, 527);
    b.coupler->setView(&tree, true);
    drag(b.vertical->thumb(), QPoint(3, 3), QPoint(0, 100));
    EXPECT_EQ(b.vertical->place(), 68);
    EXPECT_EQ(tree.pos(), QPoint(0, 0));
}

TEST(BrowserBox, ArrowTimerIsTheBoxTimer)
{
    BrowserBox b;
    EXPECT_EQ(b.vertical->repeatTimer()->objectName(), QStringLiteral("tmrSCR"));
    EXPECT_EQ(b.vertical->upArrow()->geometry(), QRect(309, 55, 12, 12));
    // The page is not shown, so isVisible would be false for any child; isVisibleTo tells whether
    // the arrow itself is hidden.
    EXPECT_FALSE(b.horizontal->upArrow()->isVisibleTo(&b.page));
}

} // namespace
