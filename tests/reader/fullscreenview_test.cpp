/*
 * Drives the full screen view from outside with a fake document of 40 pages. prepare takes a
 * source, which holds the reader page's view and two labels, and lays everything out for a given
 * screen size; buttons, keys and signals are then used as a reader would. The exit button writes
 * the page back to the reader page's view, while Escape and close do not, and leaving empties the
 * full screen view's own document. The tests also pin what a new showing resets, such as the bar's
 * place and hand mode, and that it keeps the zoom.
 */
#include "reader/fullscreenview.h"

#include "reader/pdfview.h"
#include "reader/printprogresspanel.h"
#include "reader/viewmodeimages.h"
#include "support/fakepdfdocument.h"
#include "widgets/hotspot.h"
#include "widgets/imagescrollbar.h"
#include "widgets/pagenumberbox.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"
#include "widgets/thumbpicture.h"
#include "widgets/zoomlist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A fixed size given to prepare, so the expected places do not depend on the screen the tests run
// on.
const QSize screen768{1366, 768};

class FullScreenViewTest : public testing::Test
{
protected:
    FullScreenViewTest() : document(std::make_shared<FakePdfDocument>(QVector<QSizeF>(40, QSizeF(420, 595))))
    {
        reader.resize(598, 578);
        reader.loadDocument(document);
        reader.setCurrentPage(3);
    }

    FullScreenView::Source source()
    {
        return {&reader, QStringLiteral("عنوان کتاب"), QStringLiteral("40")};
    }

    // The view is declared after the reader it is given a pointer to, so it is destroyed first.
    std::shared_ptr<FakePdfDocument> document;
    PdfView reader;
    // The folder does not exist, so these tests can expect nothing from picture files in it.
    FullScreenView view{QStringLiteral("/no/such/folder")};
};

TEST_F(FullScreenViewTest, ShowsTheReaderPagesDocumentPageAndLabels)
{
    view.prepare(source(), screen768);
    EXPECT_EQ(view.view()->document(), reader.document());
    EXPECT_EQ(view.view()->currentPage(), 3);
    EXPECT_EQ(view.pageBox()->text(), QStringLiteral("۳"));
    EXPECT_EQ(view.titleText(), QStringLiteral("عنوان کتاب"));
    EXPECT_EQ(view.pagesText(), QStringLiteral("40"));
    // 3 x 716 / 40 = 53.7 is cut to 53, so the thumb stands at 65; 716 is the travel from 12 to
    // 728.
    EXPECT_EQ(view.scrollbar()->place(), 3 * 716 / 40 + 12);
}

// The title is shown as typed, as on the reader page: markup in a title is not obeyed.
TEST_F(FullScreenViewTest, ATitleWithMarkupShowsAsTyped)
{
    view.prepare({&reader, QStringLiteral("<font color=red>باغ</font>"), QStringLiteral("40")}, screen768);
    const QImage picture = view.findChild<QLabel *>(QStringLiteral("lbltitle"))->grab().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Edges of letters are blended with the background, so a clearly red pixel is counted
            // and not just pure red.
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    }
    EXPECT_EQ(red, 0) << "the markup was obeyed";
}

TEST_F(FullScreenViewTest, TrackAndThumbOnAScreen768High)
{
    view.prepare(source(), screen768);
    // The track takes the right 11 columns, 1366 - 11 = 1355, and the page view gets the rest.
    EXPECT_EQ(view.track()->geometry(), QRect(1355, 0, 11, 768));
    EXPECT_EQ(view.view()->geometry(), QRect(0, 0, 1355, 768));
    EXPECT_EQ(view.scrollbar()->limits(), (thumbtrack::Limits{12, 728}));
    EXPECT_EQ(view.scrollbar()->thumb()->x(), 1357);
    EXPECT_EQ(view.scrollbar()->upArrow()->geometry(), QRect(1355, 1, 10, 10));
    EXPECT_EQ(view.scrollbar()->downArrow()->geometry(), QRect(1355, 757, 10, 10));
    EXPECT_EQ(view.scrollbar()->repeatTimer()->interval(), 10);
}

TEST_F(FullScreenViewTest, ThumbLetGoAtTheBottomShowsTheLastPage)
{
    view.prepare(source(), screen768);
    // released is emitted by hand in place of a drag. The page is 40 x (728 - 12) / 716 = 40,
    // whose own place is 728 again, so the thumb does not jump.
    view.scrollbar()->setPlace(728);
    Q_EMIT view.scrollbar()->released(728);
    EXPECT_EQ(view.view()->currentPage(), 40);
    EXPECT_EQ(view.scrollbar()->place(), 728);
}

TEST_F(FullScreenViewTest, ExitButtonHandsThePageBack)
{
    view.prepare(source(), screen768);
    view.show();
    view.view()->setCurrentPage(17);
    Q_EMIT view.exitButton()->clicked();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(reader.currentPage(), 17);
    EXPECT_EQ(view.view()->numPages(), 0); // this view's document is closed
}

TEST_F(FullScreenViewTest, LeavingAnyOtherWayKeepsTheReaderPagesPage)
{
    view.prepare(source(), screen768);
    view.show();
    view.view()->setCurrentPage(17);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(reader.currentPage(), 3);
    EXPECT_EQ(view.view()->numPages(), 0);

    // And the next showing does not hand back a page either.
    view.prepare(source(), screen768);
    view.show();
    view.close();
    EXPECT_EQ(reader.currentPage(), 3);
}

TEST_F(FullScreenViewTest, WithoutADocumentNothingIsHandedBack)
{
    reader.closeFile();
    view.prepare(source(), screen768);
    view.show();
    EXPECT_EQ(view.view()->numPages(), 0);
    EXPECT_EQ(view.scrollbar()->place(), 12);
    Q_EMIT view.exitButton()->clicked();
    EXPECT_EQ(reader.numPages(), 0);
}

TEST_F(FullScreenViewTest, ShowForRunsModallyOverTheWholeScreen)
{
    // showFor does not return while the view is up, so the checks are queued beforehand and run
    // inside it. They use EXPECT, because a failing ASSERT would leave the lambda before the click
    // that ends the showing, and the test would hang.
    QTimer::singleShot(0, &view, [this] {
        EXPECT_TRUE(view.isModal());
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(view.size(), reader.screen()->geometry().size());
        view.view()->gotoLastPage();
        Q_EMIT view.exitButton()->clicked();
    });
    view.showFor(source());
    EXPECT_EQ(reader.currentPage(), 40);
}

TEST_F(FullScreenViewTest, ToolbarStartsAtTheBottomCentreWithSeeThroughCorners)
{
    view.prepare(source(), screen768);
    QWidget *bar = view.toolbar();
    // (1366 - 1024) / 2 = 171 and 768 - 30 = 738. The shape leaves out the corners but keeps the
    // left edge halfway down.
    EXPECT_EQ(bar->geometry(), QRect(171, 738, 1024, 30));
    const QRegion shape = bar->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(1023, 29)));
    EXPECT_TRUE(shape.contains(QPoint(512, 15)));
    EXPECT_TRUE(shape.contains(QPoint(0, 15)));

    bar->move(40, 50); // dragged away; the next showing puts it back
    view.prepare(source(), screen768);
    EXPECT_EQ(bar->pos(), QPoint(171, 738));
}

TEST_F(FullScreenViewTest, DraggingTheBarsBackgroundMovesTheBar)
{
    view.prepare(source(), screen768);
    view.show();
    QWidget *ground = view.toolbar()->findChild<PictureLabel *>(QStringLiteral("Image1"));
    ASSERT_TRUE(ground);
    // The list is opened first to show that the press on the bar closes it.
    view.toggleZoomList();
    QTest::mousePress(ground, Qt::LeftButton, {}, QPoint(460, 15));
    EXPECT_FALSE(view.zoomList()->isVisible());
    // The pointer goes up by 300, from 15 to -285 in the bar's picture, so the bar goes from 738
    // to 438.
    QTest::mouseMove(ground, QPoint(460, -285));
    QTest::mouseRelease(ground, Qt::LeftButton, {}, QPoint(460, -285));
    EXPECT_EQ(view.toolbar()->pos(), QPoint(171, 438));
}

TEST_F(FullScreenViewTest, ZoomListOpensAboveALowBarAndBelowAHighOne)
{
    view.prepare(source(), screen768);
    view.show();
    view.toggleZoomList();
    EXPECT_TRUE(view.zoomList()->isVisible());
    EXPECT_EQ(view.zoomList()->pos(), QPoint(171 + 141, 738 - 168));
    view.toggleZoomList();
    EXPECT_FALSE(view.zoomList()->isVisible());

    // Above this bar the list would start at 40 - 168 = -128, off the screen, so it opens at 40 +
    // 25 = 65.
    view.toolbar()->move(100, 40);
    view.toggleZoomList();
    EXPECT_EQ(view.zoomList()->pos(), QPoint(241, 65));
}

TEST_F(FullScreenViewTest, ChoosingAZoomEntry)
{
    view.prepare(source(), screen768);
    EXPECT_EQ(view.zoomLabel()->text(), QStringLiteral("عرض"));
    view.show();
    view.toggleZoomList();
    ZoomList *list = view.zoomList();
    // Rows are those of the zoom entries: row 3 is 75 percent, row 1 the whole page.
    Q_EMIT list->itemClicked(list->item(3));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(view.zoomLabel()->text(), QStringLiteral("۷۵٪"));
    EXPECT_EQ(view.view()->zoom(), 75);
    Q_EMIT list->itemClicked(list->item(1));
    EXPECT_EQ(view.view()->zoom(), PdfView::zoomPage);

    // The zoom stays from one showing to the next, and the label follows it.
    view.close();
    view.prepare(source(), screen768);
    EXPECT_EQ(view.zoomLabel()->text(), QStringLiteral("صفحه"));
}

TEST_F(FullScreenViewTest, EveryShowingStartsInHandMode)
{
    view.prepare(source(), screen768);
    // Unlike the zoom, the mouse mode does not last: select mode set here is gone after the next
    // prepare.
    view.modes()->setSelectMode();
    EXPECT_TRUE(view.view()->enableSelect());
    view.close();
    view.prepare(source(), screen768);
    EXPECT_TRUE(view.modes()->handMode());
    EXPECT_FALSE(view.view()->enableSelect());
    EXPECT_TRUE(view.view()->enableMouseEvents());
}

TEST_F(FullScreenViewTest, PageBoxAndButtonsTurnPages)
{
    view.prepare(source(), screen768);
    view.show();
    PageNumberBox *box = view.pageBox();
    box->setFocus();
    box->selectAll();
    // The number is held to the page count before Return is pressed, and Return then turns to that
    // page.
    QTest::keyClicks(box, QStringLiteral("9999"));
    EXPECT_EQ(box->text(), QStringLiteral("۴۰"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view.view()->currentPage(), 40);

    box->selectAll();
    for (const QChar digit : QStringLiteral("۱۲")) { // typed on a Persian keyboard
        // The key code is unknown and only the text of the event holds the digit, so the box has
        // to read it from there.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(digit));
        QApplication::sendEvent(box, &press);
    }
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(view.view()->currentPage(), 12);
    EXPECT_EQ(box->text(), QStringLiteral("۱۲"));
}

TEST_F(FullScreenViewTest, PrintingForbiddenDoesNothing)
{
    document->shared().okToPrint = false;
    view.prepare(source(), screen768);
    view.show();
    Q_EMIT view.printButton()->clicked(); // would open the print dialog if it were allowed
    EXPECT_FALSE(view.printPanel()->isVisible());
}

TEST_F(FullScreenViewTest, PrintProgressPanelFollowsTheReports)
{
    view.prepare(source(), screen768);
    view.show();
    view.printPanel()->centre();
    Q_EMIT view.view()->printStatus(2, 1, 5);
    EXPECT_TRUE(view.printPanel()->isVisible());
    EXPECT_EQ(view.printPanel()->geometry(), QRect((1366 - 266) / 2, (768 - 110) / 2, 266, 110));
    EXPECT_EQ(view.printPanel()->text(), QStringLiteral("در حال چاپ صفحه ۲ از ۵"));
    // A report of page 6, past the last page 5, hides the panel.
    Q_EMIT view.view()->printStatus(6, 1, 5);
    EXPECT_FALSE(view.printPanel()->isVisible());
}

TEST_F(FullScreenViewTest, InformationAndCaptureAreAskedOfTheReaderPage)
{
    view.prepare(source(), screen768);
    QSignalSpy information(&view, &FullScreenView::informationRequested);
    QSignalSpy capture(&view, &FullScreenView::captureRequested);
    Q_EMIT view.infoButton()->clicked();
    Q_EMIT view.copyTextButton()->clicked();
    // This is an ASSERT because at(0) below needs an entry.
    ASSERT_EQ(information.count(), 1);
    EXPECT_EQ(information.at(0).at(0).value<QWidget *>(), &view);
    EXPECT_EQ(capture.count(), 1);
}

} // namespace
