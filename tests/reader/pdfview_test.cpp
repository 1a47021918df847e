/*
 * Drives the PDF view as a user would, with keys, mouse, wheel, zoom and printing, and checks the
 * page, scroll position, signals and pixels that result. A fixture shows a window, records the
 * page changes it announces and then loads a document, mostly a fake book of equal pages, or a
 * real or restricted PDF where text or permissions matter. Positions pass between three systems:
 * page points, the layout's pixels, and window pixels, which are layout pixels less the scroll
 * position. Input is sent synchronously, so its effect can be checked at once, while page pictures
 * arrive later and have to be waited for.
 */
#include "reader/pdfview.h"
#include "reader/pdfviewcontrols.h"
#include "support/fakepdfdocument.h"
#include "support/fixtures.h"
#include "support/restrictedpdf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

// In points of 1/72 inch: 148 mm / 25.4 * 72 is about 419.5, and 210 mm gives 595.3.
const QSizeF A5(419.5, 595.3);

std::shared_ptr<FakePdfDocument> fakeBook(int pages = 5)
{
    return std::make_shared<FakePdfDocument>(QVector<QSizeF>(pages, A5));
}

// A shown view with a document loaded. The connection made in the constructor holds this object's
// address, so a fixture must stay where it was built and not be copied.
struct ViewFixture
{
    explicit ViewFixture(std::shared_ptr<PdfDocument> document, QSize size = QSize(600, 500))
    {
        view.resize(size);
        view.show();
        // Connected before the document is loaded, so that the change to page 1 on loading is
        // recorded too; the expected lists begin with it.
        QObject::connect(&view, &PdfView::pageChange, &view, [this](int page) { pages.append(page); });
        view.loadDocument(std::move(document));
    }
    // The layout point at the window's top left corner. Subtract it from a layout rectangle to get
    // window coordinates.
    QPoint scroll() const { return {view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()}; }
    QImage grab() { return view.viewport()->grab().toImage(); }
    // Paints once to start the rendering, then runs the event loop until the page's picture has
    // arrived; false if the wait times out. Without the loop a finished picture could not be
    // delivered to the view.
    bool waitRendered(int page)
    {
        grab(); // painting is what asks for pictures
        return QTest::qWaitFor([&] { return view.isPageRendered(page); });
    }
    // `button` is the one that changed and `held` those down afterwards, so a move passes NoButton
    // and a release leaves its own button out of `held`. The event goes to the viewport, since
    // that is the widget of a scroll area that gets the mouse, and `at` is in its coordinates.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // Sends two moves, one halfway and one at the end, so that code working with the difference
    // between moves is exercised: from (300, 250) to (250, 190) it passes (275, 220). With both
    // ends equal it amounts to a click.
    void drag(QPointF from, QPointF to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    PdfView view;
    QVector<int> pages;
};

// Compatibility normalisation turns Arabic presentation forms into base letters, and the embedding
// marks U+202A, U+202B and U+202C are dropped; otherwise a search for a word as typed could miss
// it.
QString plain(const QString &glyphs)
{
    QString out = glyphs.normalized(QString::NormalizationForm_KC);
    out.remove(QChar(0x202A)).remove(QChar(0x202B)).remove(QChar(0x202C));
    return out;
}

} // namespace

TEST(PdfView, NavigatesPagesAndAnnouncesEachChange)
{
    ViewFixture f(fakeBook());
    EXPECT_EQ(f.view.numPages(), 5);
    f.view.gotoNextPage();
    f.view.setCurrentPage(99);
    f.view.gotoNextPage(); // already on the last page
    f.view.gotoPreviousPage();
    f.view.setCurrentPage(-3);
    f.view.gotoLastPage();
    f.view.setCurrentPage(3);
    // Loading gives 1 and the first step 2; 99 is held to the last page, 5, and the next step
    // there announces nothing; then back to 4, -3 is held to 1, the last page is 5, and finally 3.
    // A call that changes nothing adds no entry.
    EXPECT_EQ(f.pages, (QVector<int>{1, 2, 5, 4, 1, 5, 3}));
    EXPECT_EQ(f.view.currentPage(), 3);
    EXPECT_EQ(f.scroll().y(), f.view.layout().scrollTopFor(3));

    // Scrolling by hand makes the page that fills the view the current one.
    f.view.verticalScrollBar()->setValue(f.view.layout().pageRect(4).top() - 50);
    // The view starts 50 pixels above page 4, so the end of page 3 still shows, but page 4 takes
    // up most of the window and counts as current.
    EXPECT_EQ(f.view.currentPage(), 4);
    EXPECT_EQ(f.pages.last(), 4);

    f.view.closeFile();
    EXPECT_EQ(f.view.numPages(), 0);
    EXPECT_EQ(f.view.currentPage(), 0);
    EXPECT_FALSE(f.view.okToPrint());
}

TEST(PdfView, ZoomEntriesFitTheViewOrScaleAboutItsCentre)
{
    ViewFixture f(fakeBook());
    const int gap = f.view.layout().gap();
    EXPECT_EQ(f.view.zoom(), PdfView::zoomWidth); // a new view fits the width
    // Fitting the width leaves one gap on either side of the page.
    EXPECT_EQ(f.view.layout().pageRect(1).width(), f.view.viewport()->width() - 2 * gap);

    // Setting an entry and reading it back must give the same index, for the fitting entries as
    // well as the percentages.
    for (int entry = 0; entry < 11; ++entry) {
        applyZoomEntry(&f.view, entry);
        EXPECT_EQ(zoomEntryOf(f.view), entry);
    }
    applyZoomEntry(&f.view, 1);
    EXPECT_EQ(f.view.zoom(), PdfView::zoomPage);
    // One pixel is allowed for rounding the page's height to whole pixels.
    EXPECT_LE(f.view.layout().pageRect(1).height(), f.view.viewport()->height() - 2 * gap + 1);
    applyZoomEntry(&f.view, 3);
    EXPECT_EQ(f.view.zoom(), 75);
    // The scale is in pixels per point: at 96 dots per inch 75% gives 0.75 * 96 / 72 = 1.
    EXPECT_NEAR(f.view.layout().scale(), 0.75 * f.view.logicalDpiX() / 72.0, 1e-9);

    // The point at the centre stays at the centre.
    f.view.setCurrentPage(2);
    f.view.scrollBy(0, 100);
    const QPointF centre(f.view.viewport()->width() / 2.0, f.view.viewport()->height() / 2.0);
    // The page point under the centre is taken before the zoom and mapped back after it. Scroll
    // bars hold whole pixels, so the two can differ by a pixel or so, hence the tolerance of 2.
    const PagePoint at = f.view.mapToPage(centre);
    ASSERT_EQ(at.page, 2);
    f.view.zoomCentered(200);
    EXPECT_EQ(f.view.zoom(), 200);
    EXPECT_LE((f.view.mapFromPage(at.page, at.point) - centre).manhattanLength(), 2.0);
}

TEST(PdfView, WindowPositionsMapToPagePointsWithTheOriginAtThePagesTopLeft)
{
    ViewFixture f(fakeBook());
    f.view.zoomCentered(150);
    f.view.setCurrentPage(2);
    f.view.scrollBy(40, 100);
    const double scale = f.view.layout().scale();
    const QPointF topLeft = QPointF(f.view.layout().pageRect(2).topLeft() - f.scroll());
    // The corners are included: a point exactly on the right and bottom edges must still map back
    // to page 2, not to the gap or to no page.
    for (const QPointF &point : {QPointF(0, 0), QPointF(100, 20), QPointF(419.5, 595.3), QPointF(10, 500)}) {
        const QPointF window = f.view.mapFromPage(2, point);
        EXPECT_NEAR(window.x(), topLeft.x() + point.x() * scale, 1e-6);
        EXPECT_NEAR(window.y(), topLeft.y() + point.y() * scale, 1e-6); // y grows downward
        const PagePoint back = f.view.mapToPage(window);
        EXPECT_EQ(back.page, 2);
        EXPECT_NEAR(back.point.x(), point.x(), 1e-6);
        EXPECT_NEAR(back.point.y(), point.y(), 1e-6);
    }
    // A page the document does not have maps to a null point, and with no document loaded a window
    // position maps to page 0.
    EXPECT_TRUE(f.view.mapFromPage(9, QPointF(1, 1)).isNull());
    f.view.closeFile();
    EXPECT_EQ(f.view.mapToPage(QPointF(10, 10)).page, 0);
}

TEST(PdfView, HandModeReportsWindowPositionsAndThePageFollowsThePointer)
{
    ViewFixture f(fakeBook());
    followPointerWhileDragging(&f.view);
    // At this zoom and offset there is room to scroll both ways; at an end of the range the scroll
    // bars would stop the page short of the pointer.
    f.view.zoomCentered(150);
    f.view.setCurrentPage(2);
    f.view.scrollBy(40, 100);
    QVector<QPointF> pressed;
    QObject::connect(&f.view, &PdfView::mousePressed, &f.view, [&](Qt::MouseButton button, const QPointF &at) {
        if (button == Qt::LeftButton)
            pressed.append(at);
    });
    int releases = 0;
    QObject::connect(&f.view, &PdfView::mouseReleased, &f.view,
                     [&](Qt::MouseButton button, const QPointF &) { releases += button == Qt::LeftButton; });

    const QPoint before = f.scroll();
    f.drag(QPointF(300, 250), QPointF(250, 190));
    EXPECT_EQ(pressed, QVector<QPointF>{QPointF(300, 250)});
    EXPECT_EQ(releases, 1);
    // The page moves with the pointer, so the scroll position moves against it: 50 to the left and
    // 60 up add 50 and 60.
    EXPECT_EQ(f.scroll() - before, QPoint(50, 60));
    EXPECT_FALSE(f.view.hasSelection());

    // Another button held does not drag the page.
    const QPoint still = f.scroll();
    f.mouse(QEvent::MouseButtonPress, QPointF(300, 250), Qt::RightButton, Qt::RightButton);
    f.mouse(QEvent::MouseMove, QPointF(200, 150), Qt::NoButton, Qt::RightButton);
    f.mouse(QEvent::MouseButtonRelease, QPointF(200, 150), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(f.scroll(), still);
}

TEST(PdfView, SelectModeTakesTheTextInsideTheRectangle)
{
    // The empty lines put the two words far apart, so a rectangle over the top 60 points of the
    // page can hold the first without the last.
    const QByteArray bytes = fixtures::makePdf({QStringLiteral("نخست\n\n\n\n\nپایان")});
    std::shared_ptr<PdfDocument> document = PdfDocument::fromData(bytes);
    ASSERT_TRUE(document);
    ViewFixture f(document);
    // Select mode takes both calls: one stops the mouse signals, the other makes a drag draw a
    // rectangle.
    f.view.setEnableMouseEvents(false);
    f.view.setEnableSelect(true);
    int events = 0;
    QObject::connect(&f.view, &PdfView::mousePressed, &f.view, [&] { ++events; });

    // The upper part of the page holds the first line only; the rectangle is drawn from its
    // lower right corner up, and comes back normalised in page coordinates.
    f.drag(f.view.mapFromPage(1, QPointF(415, 60)), f.view.mapFromPage(1, QPointF(5, 5)));
    ASSERT_TRUE(f.view.hasSelection());
    const PageRect selection = f.view.selection();
    EXPECT_EQ(selection.page, 1);
    // The window's whole pixels make the corners inexact, so each side may be off by up to a
    // point.
    EXPECT_NEAR(selection.rect.left(), 5, 1);
    EXPECT_NEAR(selection.rect.top(), 5, 1);
    EXPECT_NEAR(selection.rect.right(), 415, 1);
    EXPECT_NEAR(selection.rect.bottom(), 60, 1);
    const auto page = document->page(selection.page);
    const QString upper = plain(page->text(selection.rect));
    EXPECT_TRUE(upper.contains(QStringLiteral("نخست"))) << upper.toStdString();
    EXPECT_FALSE(upper.contains(QStringLiteral("پایان"))) << upper.toStdString();
    EXPECT_TRUE(plain(page->text(page->bounds())).contains(QStringLiteral("پایان")));

    // A click without a drag clears the selection; select mode sends no mouse events.
    const QPointF inside = f.view.mapFromPage(1, QPointF(100, 100));
    f.drag(inside, inside);
    EXPECT_FALSE(f.view.hasSelection());
    EXPECT_EQ(f.view.selection().page, 0);
    EXPECT_EQ(events, 0);
}

TEST(PdfView, PagesAppearWhenTheirPicturesArriveAndRegionsLieOverThem)
{
    auto document = fakeBook();
    // Set before the view gets the document; otherwise page 1 could be rendered before the blank
    // state has been looked at.
    document->shared().gated = true;
    ViewFixture f(document);
    const QRect page = f.view.layout().pageRect(1).translated(-f.scroll());
    const QPoint inside = page.topLeft() + QPoint(100, 100);

    // Until its picture comes the page is white with a frame around it, and the window is free.
    QImage shot = f.grab();
    EXPECT_FALSE(f.view.isPageRendered(1));
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::white));
    // The pixel just outside the left edge must be darker than white, which only the frame or the
    // background can make it.
    EXPECT_LT(qGray(shot.pixel(page.left() - 1, page.top() + 50)), 255);

    document->shared().gate.release(100);
    ASSERT_TRUE(f.waitRendered(1));
    shot = f.grab();
    EXPECT_EQ(shot.pixelColor(inside), FakePdfDocument::pageColour());

    // A region covering page points (50..150, 50..150).
    f.view.addRegion(1, QRectF(QPointF(50, 50), QPointF(150, 150)), QColor(0, 255, 255));
    EXPECT_EQ(f.view.regionCount(), 1);
    EXPECT_EQ(f.view.regions(1), QVector<QRectF>{QRectF(50, 50, 100, 100)});
    const QPoint centre = f.view.mapFromPage(1, QPointF(100, 100)).toPoint();
    const QPoint outside = f.view.mapFromPage(1, QPointF(200, 100)).toPoint();
    const QPoint below = f.view.mapFromPage(1, QPointF(100, 200)).toPoint();
    shot = f.grab();
    const QColor grey = FakePdfDocument::pageColour();
    // The colours are expected as if multiplied: red becomes grey * 0 / 255 = 0, while green and
    // blue are multiplied by 255 / 255 and stay. An opaque fill would give a full 255 there and
    // hide the text.
    EXPECT_EQ(shot.pixelColor(centre), QColor(0, grey.green(), grey.blue())); // the page shows through
    EXPECT_EQ(shot.pixelColor(outside), grey);
    EXPECT_EQ(shot.pixelColor(below), grey);

    f.view.clearRegions();
    EXPECT_EQ(f.view.regionCount(), 0);
    EXPECT_EQ(f.grab().pixelColor(centre), grey);
}

TEST(PdfView, NothingIsRepaintedWhileRedrawIsOff)
{
    ViewFixture f(fakeBook());
    ASSERT_TRUE(f.waitRendered(1));
    // Counts the viewport's paint events and returns false, so the view still gets them and paints
    // as usual.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    f.view.viewport()->installEventFilter(&counter);

    // Paints still waiting from showing and rendering are let through first, then the count starts
    // from zero. The later calls do the same after each change, since an update is only queued and
    // would otherwise go unnoticed.
    QCoreApplication::processEvents();
    counter.paints = 0;
    f.view.setEnableRedraw(false);
    f.view.gotoNextPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    f.view.addRegion(2, QRectF(10, 10, 90, 90), Qt::yellow);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    f.view.zoomCentered(125);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    f.view.setEnableRedraw(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    // Only the painting was held back: the page change made meanwhile took effect.
    EXPECT_EQ(f.view.currentPage(), 2);
}

TEST(PdfView, PrintingIsSkippedWhenTheDocumentForbidsIt)
{
    ViewFixture f(PdfDocument::fromData(restrictedpdf::make(false)));
    ASSERT_EQ(f.view.numPages(), 1);
    QVector<QVector<int>> statuses;
    QObject::connect(&f.view, &PdfView::printStatus, &f.view,
                     [&](int next, int first, int last) { statuses.append({next, first, last}); });
    // A print dialog would run an event loop; this closes it and tells.
    auto dialogShown = std::make_shared<bool>(false);
    // The timer fires only if something runs an event loop, as a modal dialog would. The flag is
    // shared with the callback, so it stays valid however late that runs.
    QTimer::singleShot(0, &f.view, [dialogShown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *dialogShown = true;
            modal->close();
        }
    });

    EXPECT_FALSE(f.view.okToPrint());
    EXPECT_FALSE(f.view.print());
    EXPECT_FALSE(*dialogShown);
    QPrinter printer;
    EXPECT_FALSE(f.view.printTo(printer));
    EXPECT_TRUE(statuses.isEmpty());

    // Allowed, it prints and reports each page, then one past the last.
    auto book = fakeBook(3);
    f.view.loadDocument(book);
    QTemporaryDir dir;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    printer.setResolution(72);
    EXPECT_TRUE(f.view.okToPrint());
    // A last page of 0 stands for the end of the document, here page 3, and the reports carry the
    // resolved number.
    EXPECT_TRUE(f.view.printTo(printer, 2, 0));
    EXPECT_EQ(statuses, (QVector<QVector<int>>{{2, 2, 3}, {3, 2, 3}, {4, 2, 3}}));
}

namespace {

// Keys go to the view itself, unlike the mouse events, which go to its viewport.
void key(PdfView &view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&view, &press);
}

// The pages that show in the view, top to bottom.
QVector<int> pagesShown(const ViewFixture &f)
{
    return f.view.layout().pagesIn(QRect(f.scroll(), f.view.viewport()->size()));
}

} // namespace

TEST(PdfView, TheKeysOfADesktopReader)
{
    ViewFixture f(fakeBook());
    // Each row starts from the page the row before left, so their order matters. The last one
    // returns to page 1 at scroll position 0, from which the Space checks below count.
    const struct { int key; Qt::KeyboardModifiers modifiers; int page; } turns[] = {
        {Qt::Key_End, Qt::NoModifier, 5},     {Qt::Key_Home, Qt::NoModifier, 1},
        {Qt::Key_Right, Qt::NoModifier, 2},   {Qt::Key_Right, Qt::NoModifier, 3},
        {Qt::Key_Left, Qt::NoModifier, 2},    {Qt::Key_End, Qt::ControlModifier, 5},
        {Qt::Key_Home, Qt::ControlModifier, 1},
    };
    for (const auto &t : turns) {
        key(f.view, t.key, t.modifiers);
        EXPECT_EQ(f.view.currentPage(), t.page) << t.key;
        EXPECT_EQ(f.scroll().y(), f.view.layout().scrollTopFor(t.page)) << t.key;
    }

    // Space is a screen down, Shift+Space a screen up.
    const int screen = f.view.viewport()->height();
    key(f.view, Qt::Key_Space);
    EXPECT_EQ(f.scroll().y(), screen);
    key(f.view, Qt::Key_Space);
    EXPECT_EQ(f.scroll().y(), 2 * screen);
    key(f.view, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(f.scroll().y(), screen);

    // Ctrl+plus and Ctrl+minus, and Ctrl+wheel, step through the listed percentages.
    int zoomChanges = 0;
    QObject::connect(&f.view, &PdfView::zoomChanged, &f.view, [&] { ++zoomChanges; });
    f.view.zoomCentered(100);
    key(f.view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(f.view.zoom(), 125);
    key(f.view, Qt::Key_Minus, Qt::ControlModifier);
    key(f.view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(f.view.zoom(), 75);
    const QPointF at(100, 100);
    // An angle of 120 is one notch of an ordinary wheel, and so one step of the zoom list: 75 to
    // 100.
    QWheelEvent wheel(at, f.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.viewport(), &wheel);
    EXPECT_EQ(f.view.zoom(), 100);
    // The five are 100, 125, 100, 75 and, by the wheel, 100 again.
    EXPECT_EQ(zoomChanges, 5);
    // Without Ctrl the keys leave the zoom alone.
    key(f.view, Qt::Key_Minus);
    EXPECT_EQ(f.view.zoom(), 100);

    // Wider than the view, Left and Right scroll across instead of turning the page.
    f.view.zoomCentered(400);
    // The zoom keeps the centre in place, which leaves part of the page to the right for the key
    // to scroll to.
    const int page = f.view.currentPage();
    const int across = f.scroll().x();
    key(f.view, Qt::Key_Right);
    EXPECT_EQ(f.view.currentPage(), page);
    EXPECT_GT(f.scroll().x(), across);
}

TEST(PdfView, FitPageShowsExactlyTheCurrentPageWhole)
{
    // In the second window a page 300 wide is only about 425 high, so much of the 700 is left
    // over; even there no neighbouring page may show.
    for (QSize size : {QSize(600, 500), QSize(300, 700)}) { // height-bound and width-bound
        ViewFixture f(fakeBook(), size);
        f.view.setCurrentPage(2);
        f.view.scrollBy(0, 250); // down into the page, or into the next where pages are small
        // Read after scrolling, since the scroll may already have made the next page current; that
        // is the page the fit must keep.
        const int page = f.view.currentPage();
        f.view.setZoom(PdfView::zoomPage);
        EXPECT_EQ(f.view.currentPage(), page);
        EXPECT_EQ(pagesShown(f), QVector<int>{page}) << size.height();
        EXPECT_TRUE(QRect(f.scroll(), f.view.viewport()->size()).contains(f.view.layout().pageRect(page)))
            << size.height();
        // A screen down is the next page, whole.
        key(f.view, Qt::Key_PageDown);
        EXPECT_EQ(pagesShown(f), QVector<int>{page + 1}) << size.height();
        EXPECT_EQ(f.view.currentPage(), page + 1);
    }
}

// A zoom entry keeps the current page's top edge where it stood in the view (a percentage
// chosen keeps the point at the centre instead), also from the last page of the document, where
// the view cannot scroll further down: the view stays on the page it showed.
TEST(PdfView, ZoomChangesKeepTheCurrentPageWhereItWas)
{
    ViewFixture f(fakeBook());
    // Pairs of the zoom before and the zoom after, mixing percentages with the fitting modes.
    const double changes[][2] = {
        {50, PdfView::zoomWidth}, {PdfView::zoomWidth, 150}, {150, 50}, {PdfView::zoomPage, PdfView::zoomWidth},
    };
    for (const auto &c : changes) {
        f.view.setZoom(c[0]);
        f.view.gotoLastPage();
        f.view.scrollBy(0, -30);
        const int page = f.view.currentPage();
        // The page's top relative to the window's, in points so that it can be compared across
        // scales; negative once the top has scrolled out. A top at 900 with the scroll at 960 and
        // a scale of 1.5 gives -40.
        const double above = (f.view.layout().pageRect(page).top() - f.scroll().y()) / f.view.layout().scale();
        f.view.setZoom(c[1]);
        EXPECT_EQ(f.view.currentPage(), page) << c[0] << " to " << c[1];
        const QRect shown(f.scroll(), f.view.viewport()->size());
        EXPECT_TRUE(shown.intersects(f.view.layout().pageRect(page))) << c[0] << " to " << c[1];
        // At either end of the scroll range the position may have been cut short, so there only
        // the page itself is checked, not its exact place.
        if (f.scroll().y() > 0 && f.scroll().y() < f.view.verticalScrollBar()->maximum()) {
            const double now = (f.view.layout().pageRect(page).top() - f.scroll().y()) / f.view.layout().scale();
            EXPECT_NEAR(now, above, 2.0) << c[0] << " to " << c[1];
        }
    }
}

TEST(PdfView, APrinterThatFailsIsToldAndTheProgressEnds)
{
    ViewFixture f(fakeBook(3));
    QVector<QVector<int>> statuses;
    int failures = 0;
    QObject::connect(&f.view, &PdfView::printStatus, &f.view,
                     [&](int next, int first, int last) { statuses.append({next, first, last}); });
    QObject::connect(&f.view, &PdfView::printFailed, &f.view, [&] { ++failures; });
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders do not exist inside the fresh temporary directory, so the printer cannot open
    // its output file.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/out.pdf")));
    EXPECT_FALSE(f.view.printTo(printer, 2, 3));
    EXPECT_EQ(failures, 1);
    // Stops the test here if nothing was reported, because taking the last element of an empty
    // list is not allowed.
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), (QVector<int>{4, 2, 3})); // past the last: the panel goes away
}
