/*
 * Drives a ReaderPage through clicks, keys and direct calls, and reads the outcome from the
 * widgets it shows. The fixture stores publications in a temporary library and the page loads them
 * back by key, so a test can damage a row or a PDF between the two steps. Widgets are found by
 * their rectangle in the placement table or by type among the page's direct children. Messages go
 * to a sink that collects them, so a test can count and read them. Tests that open a modal view or
 * dialog queue a zero timer first, because such a click returns only once it has closed.
 */
#include "reader/readerpage.h"

#include "data/bookrecord.h"
#include "data/persiandigits.h"
#include "data/statement.h"
#include "look/readerartwork.h"
#include "reader/core/printprogress.h"
#include "reader/fullscreenview.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader/printprogresspanel.h"
#include "search/core/hitmarker.h"
#include "search/core/hitwords.h"
#include "support/fixtures.h"
#include "support/placed.h"
#include "support/restrictedpdf.h"
#include "widgets/imagescrollbar.h"
#include "widgets/pagenumberbox.h"
#include "widgets/zoomlist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSemaphore>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace place = art::readerpage;

// The fixed values come back in the assertions: 312 is what the pages label shows, while the page
// box and the view count the PDF's own pages.
BookRecord book(const QString &title, qint64 vol = 0, const QString &subtitle = QString())
{
    BookRecord b;
    b.title = title;
    b.subtitle = subtitle;
    b.vol = vol;
    b.pages = 312; // the stored count, unlike the PDF's
    b.tiraj = 1100;
    b.pyear = QStringLiteral("1402");
    return b;
}

// The search tests count on these words: "کتاب" begins one word on page 1, none on page 2 and two
// on page 3, which gives 1, 0 and 2 marks. Changing a page's text changes those counts.
const QStringList threePages{QStringLiteral("کتاب اول در باغ"), QStringLiteral("صفحه دوم بی نام"),
                             QStringLiteral("کتابخانه و کتاب")};

class ReaderPageTest : public testing::Test
{
protected:
    ReaderPageTest()
    {
        page.resize(1024, 698);
        page.setMessageSink([this](QMessageBox::Icon icon, const QString &text) {
            messages.append({icon, text});
        });
    }

    // What the page shows, read where its placement table puts it.
    PdfView *view() { return placed<PdfView>(&page, place::view); }
    PageNumberBox *pageBox() { return placed<PageNumberBox>(&page, place::pageBox); }
    QString pagesLabel() { return placed<QLabel>(&page, place::pages)->text(); }
    QString zoomLabel() { return placed<QLabel>(&page, place::zoomLabel)->text(); }
    // What has no fixed place, by its type; the full-screen view has its own of some.
    template <class W>
    W *own() { return page.findChild<W *>(QString(), Qt::FindDirectChildrenOnly); }

    qint64 add(const BookRecord &record, const QByteArray &pdf)
    {
        return insertBook(*library.db, record, pdf, QByteArray());
    }
    qint64 addBook(const QString &title = QStringLiteral("باغ"), const QStringList &pages = threePages)
    {
        return add(book(title), fixtures::makePdf(pages));
    }
    // Stores `value` as the column's text (or null), as a damaged row would hold it.
    void setColumn(qint64 key, const char *column, const QVariant &value)
    {
        // The column name is put into the SQL text because a placeholder can stand only for a
        // value; callers pass literals. The value itself is bound as a QVariant, so null, text,
        // 1.5 and 70000 all reach the row through the same statement.
        Statement update = library.db->prepare(
            QStringLiteral("update books set %1=? where idx=?").arg(QLatin1String(column)));
        update.bind(1, value).bindInt(2, key).exec();
    }

    struct Message
    {
        QMessageBox::Icon icon;
        QString text;
    };

    // The library is declared before the page because the page is built from its facade. Members
    // are destroyed in reverse order, so the library also outlives the page.
    fixtures::TempLibrary library;
    ReaderPage page{*library.facade};
    QVector<Message> messages;
};

TEST_F(ReaderPageTest, OpeningFillsTheLabelsTheRecordAndTheBuffer)
{
    // Both rows store the same subtitle, but the volume decides whether it is shown: volume 2
    // gives title, "(ج ۲)" and subtitle, while volume 0 gives the bare title.
    struct { qint64 vol; const char *title; } cases[] = {
        {2, "تاریخ ایران (ج ۲) دوره میانه"}, // numbers beside Persian text in Persian digits
        {0, "تاریخ ایران"},
    };
    for (const auto &c : cases) {
        const QByteArray pdf = fixtures::makePdf(threePages);
        const qint64 key = add(book(QStringLiteral("تاریخ ایران"), c.vol, QStringLiteral("دوره میانه")), pdf);
        page.loadpdf(key);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(page.pdfLoaded());
        EXPECT_EQ(page.searchIdx(), key);
        EXPECT_EQ(page.titleText(), QString::fromUtf8(c.title));
        EXPECT_EQ(pagesLabel(), QStringLiteral("۳۱۲"));
        EXPECT_EQ(page.bookInfo().id, key);
        EXPECT_EQ(page.bookInfo().vol, c.vol);
        EXPECT_EQ(page.bookInfo().tiraj, 1100);
        EXPECT_EQ(page.bookInfo().pubyear, QStringLiteral("1402"));
        EXPECT_EQ(page.publicationBuffer(), pdf);
        EXPECT_EQ(view()->numPages(), 3);
        // The two addresses are compared, not the bytes, so an equal copy would fail here. It also
        // means the buffer has to live as long as the document that reads it.
        EXPECT_EQ(view()->document()->data().constData(), page.publicationBuffer().constData())
            << "the view reads the buffer itself, not a copy";
        EXPECT_EQ(pageBox()->text(), QStringLiteral("۱"));
    }
}

TEST_F(ReaderPageTest, ARowWithoutPdfEmptiesTheViewAndKeepsPdfLoaded)
{
    const qint64 first = addBook();
    const qint64 empty = add(book(QStringLiteral("بی متن")), QByteArray());
    // The order matters because both rounds use the same page. The first round meets a page that
    // has loaded nothing, so pdfLoaded stays false; the second opens a good publication first, so
    // it stays true.
    for (bool openedBefore : {false, true}) {
        if (openedBefore)
            page.loadpdf(first);
        // Cleared after the good publication has loaded, so the count below covers the load of the
        // empty row alone.
        messages.clear();
        page.loadpdf(empty);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].icon, QMessageBox::Information);
        EXPECT_EQ(messages[0].text, QStringLiteral("متاسفانه اطلاعات متن این کتاب موجود نمی‌باشد"));
        EXPECT_EQ(view()->numPages(), 0);
        EXPECT_EQ(page.pdfLoaded(), openedBefore);
        EXPECT_EQ(page.searchIdx(), empty);
        // The labels and the record speak of the publication asked for, as the empty view does.
        EXPECT_EQ(page.titleText(), QStringLiteral("بی متن"));
        EXPECT_EQ(pagesLabel(), QStringLiteral("۳۱۲"));
        EXPECT_EQ(page.bookInfo().id, empty);
        EXPECT_EQ(pageBox()->text(), QStringLiteral("۰"));
    }
    // A key without a row reads the same way, and names no publication at all.
    messages.clear();
    page.loadpdf(9999);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(page.titleText(), QString());
    EXPECT_EQ(pagesLabel(), QString());
    EXPECT_EQ(page.bookInfo().id, 0);
}

TEST_F(ReaderPageTest, BadRowsAndBadPdfsShowTheWarningAndKeepWhatWasShown)
{
    const QByteArray good = fixtures::makePdf(threePages);
    struct Case
    {
        const char *what;
        // Runs after the row has been inserted and damages one column of it. The last three cases
        // leave the row alone and carry a bad PDF instead, so their function does nothing.
        std::function<void(qint64)> spoil;
        QByteArray pdf;
    };
    const Case cases[] = {
        {"empty tiraj", [this](qint64 k) { setColumn(k, "tiraj", QStringLiteral("")); }, good},
        {"null pages", [this](qint64 k) { setColumn(k, "pages", QVariant()); }, good},
        {"words in kind", [this](qint64 k) { setColumn(k, "kind", QStringLiteral("کتاب")); }, good},
        {"fraction in vol", [this](qint64 k) { setColumn(k, "vol", 1.5); }, good},
        {"vol past its range", [this](qint64 k) { setColumn(k, "vol", 70000); }, good},
        {"not a pdf", [](qint64) {}, QByteArray("this is not a PDF at all")},
        {"truncated pdf", [](qint64) {}, good.left(40)},
        {"locked pdf", [](qint64) {}, restrictedpdf::make(true, "unknown password")},
    };
    const qint64 shown = add(book(QStringLiteral("کتاب پیشین")), good);
    for (const Case &c : cases) {
        page.loadpdf(shown);
        // Page 2 is chosen because opening leaves the view on page 1. If the failed load reset the
        // view or opened the earlier publication again, the current page would give it away,
        // though the page count would still be 3.
        view()->setCurrentPage(2);
        messages.clear();
        const qint64 key = add(book(QStringLiteral("کتاب خراب")), c.pdf);
        c.spoil(key);

        page.loadpdf(key);
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning) << c.what;
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("متاسفانه در نمایش اطلاعات اشکالی بروز نموده ، لطفا دوباره سعی کنید"));
        // A failed load clears pdfLoaded, unlike a row without a PDF, which leaves it as it was.
        // searchIdx moves to the key asked for even so; it is bookInfo().id that still names the
        // publication on view.
        EXPECT_FALSE(page.pdfLoaded()) << c.what;
        EXPECT_EQ(page.searchIdx(), key) << c.what;
        // The view, the labels and the record still speak of the publication shown before.
        EXPECT_EQ(view()->numPages(), 3) << c.what;
        EXPECT_EQ(view()->currentPage(), 2) << c.what;
        EXPECT_EQ(page.titleText(), QStringLiteral("کتاب پیشین")) << c.what;
        EXPECT_EQ(page.bookInfo().id, shown) << c.what;
        EXPECT_EQ(page.publicationBuffer(), good) << c.what;
    }
}

TEST_F(ReaderPageTest, PageBoxKeepsWithinTheDocumentAndEnterTurnsThePage)
{
    // The 120 empty pages make room for a two-digit page number and put the upper limit well below
    // the 9999 typed later.
    page.loadpdf(addBook(QStringLiteral("بلند"), QStringList(120, QString())));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The scrollbar's place follows the current page: 68 on page 1, and 595 once the view has
    // reached page 120.
    EXPECT_EQ(own<ImageScrollbar>()->place(), 68);

    PageNumberBox *box = pageBox();
    box->setFocus();
    box->selectAll();
    // The limit applies while typing: the box already reads 120 before Enter is pressed. The view
    // is asked to turn only by the Return key that follows.
    QTest::keyClicks(box, QStringLiteral("9999"));
    EXPECT_EQ(box->text(), QStringLiteral("۱۲۰"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view()->currentPage(), 120);
    EXPECT_EQ(own<ImageScrollbar>()->place(), 595);

    // Below the first page the box shows the first page.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("0"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view()->currentPage(), 1);
    EXPECT_EQ(box->text(), QStringLiteral("۱"));

    // Persian digits typed are taken as they are shown.
    box->selectAll();
    for (QChar digit : QStringLiteral("۱۷")) { // not on QTest's keyboard
        // The key code is left unknown and the digit travels as the event's text, so the box has
        // to read the text and not the key. sendEvent delivers before it returns, which is why an
        // event on the stack will do.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(digit));
        QApplication::sendEvent(box, &typed);
    }
    EXPECT_EQ(box->text(), QStringLiteral("۱۷"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(view()->currentPage(), 17);
}

TEST_F(ReaderPageTest, NavigationButtonsTurnPages)
{
    page.loadpdf(addBook());
    // Each click starts from the page the one before it left, so the order is part of the test:
    // from page 1 to 3, back to 2, to 1, then on to 2.
    const std::pair<QRect, int> steps[] = {
        {place::end, 3}, {place::back, 2}, {place::first, 1}, {place::next, 2}};
    for (const auto &[button, expected] : steps) {
        clickPlace(&page, button);
        EXPECT_EQ(view()->currentPage(), expected);
        EXPECT_EQ(pageBox()->text(), persianNumber(expected));
    }
}

TEST_F(ReaderPageTest, ZoomListEntriesAndTheirEffect)
{
    page.loadpdf(addBook());
    page.show();
    // A child widget counts as visible only when its window is shown, so without this the list
    // could never be seen to open.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ZoomList *list = own<ZoomList>();
    EXPECT_FALSE(list->isVisible());
    clickPlace(&page, place::zoomDrop);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(placed<ZoomList>(&page, place::zoomList), list);
    clickPlace(&page, place::zoomDrop);
    EXPECT_FALSE(list->isVisible());

    // Entries 0 and 1 are the fits to width and to page, for which zoom() returns a PdfView
    // constant; the other entries here give a plain percentage, such as 75 for entry 3.
    // Neighbouring rows differ, so a choice without effect is noticed.
    struct { int entry; const char *label; double zoom; } cases[] = {
        {3, "۷۵٪", 75}, {1, "صفحه", PdfView::zoomPage}, {10, "۴۰۰٪", 400},
        {2, "۵۰٪", 50}, {0, "عرض", PdfView::zoomWidth},
    };
    for (const auto &c : cases) {
        clickPlace(&page, place::zoomDrop);
        // The signal is emitted directly, so the test does not depend on where the item is drawn
        // or whether it is scrolled into view.
        Q_EMIT list->itemClicked(list->item(c.entry));
        EXPECT_FALSE(list->isVisible()) << c.entry;
        EXPECT_EQ(zoomLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(view()->zoom(), c.zoom) << c.entry;
    }
}

TEST_F(ReaderPageTest, PrintingDoesNothingWhenTheDocumentForbidsIt)
{
    for (bool allowed : {false, true}) {
        page.loadpdf(add(book(QStringLiteral("چاپ")), restrictedpdf::make(allowed)));
        ASSERT_TRUE(page.pdfLoaded());
        // A print dialog would run its own loop; this closes it and tells.
        bool dialogShown = false;
        // Queued before the click, because an open dialog keeps clickPlace from returning and only
        // its own event loop can run the timer. When printing is forbidden no such loop starts and
        // the timer is still waiting after the click.
        QTimer::singleShot(0, &page, [&dialogShown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        clickPlace(&page, place::print);
        // Runs the timer left over from the forbidden case. It must fire within this round, since
        // it writes to dialogShown, which goes out of scope at the end of the loop body.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogShown, allowed);
        EXPECT_FALSE(own<PrintProgressPanel>()->isVisible());
    }
}

TEST_F(ReaderPageTest, ASearchHitIsOpenedAtItsPageWithItsWordsMarked)
{
    const qint64 other = addBook(QStringLiteral("دیگر"));
    const qint64 key = addBook();
    const HitWords words = HitWords::fromQuery(QStringLiteral("کتاب"));
    page.loadpdf(other);
    // Another publication and a zoom of 75 are set first, so that openHit has both to change: it
    // must load the hit's publication and return to the width fit.
    page.chooseZoomEntry(3);
    QSignalSpy marked(&page, &ReaderPage::hitMarkingFinished);

    // The window does not wait for the page's words: the worker is held while the hit opens.
    QSemaphore reading;
    QSemaphore gate;
    // The hook runs on the worker. It releases "reading" to tell that the worker has arrived, then
    // waits on "gate" until the test lets it go on. Were it run on the test's own thread, openHit
    // would never return.
    own<HitMarker>()->setBeforeReadingHook([&] {
        reading.release();
        gate.acquire();
    });
    page.openHit(key, 3, words);
    EXPECT_EQ(page.searchIdx(), key);
    EXPECT_EQ(view()->currentPage(), 3);
    EXPECT_EQ(view()->zoom(), PdfView::zoomWidth);
    EXPECT_EQ(zoomLabel(), QStringLiteral("عرض"));
    EXPECT_TRUE(view()->enableRedraw());
    // Once this succeeds the worker is known to stand in the hook, so the zero regions below mean
    // that marking has not happened yet, not that it found nothing.
    ASSERT_TRUE(reading.tryAcquire(1, 10000));
    EXPECT_EQ(view()->regionCount(), 0);
    gate.release();
    ASSERT_TRUE(marked.wait(10000));
    EXPECT_EQ(view()->regionCount(), 2); // "کتابخانه" and "کتاب"
    // Each mark lies on a word of the page, in the page coordinates the engine measures.
    const QVector<PdfWord> pageWords = view()->document()->page(3)->words();
    for (const QRectF &mark : view()->regions(3))
        EXPECT_TRUE(std::any_of(pageWords.begin(), pageWords.end(), [&](const PdfWord &w) { return w.box == mark; }));
    // The hook refers to the two local semaphores and nothing releases the gate again, so the next
    // openHit would leave its worker waiting for good if the hook stayed.
    own<HitMarker>()->setBeforeReadingHook({});

    // The same publication is not opened again; a page without the word keeps the marks.
    const QByteArray::const_pointer buffer = page.publicationBuffer().constData();
    // Page 2 has no matching word, so the two marks of page 3 remain although the view has moved
    // on. The unchanged buffer address shows that the publication was not loaded a second time.
    page.openHit(key, 2, words);
    ASSERT_TRUE(marked.wait(10000));
    EXPECT_EQ(page.publicationBuffer().constData(), buffer);
    EXPECT_EQ(view()->currentPage(), 2);
    EXPECT_EQ(view()->regionCount(), 2);

    // Page 1 has one matching word, and its mark replaces the earlier two: the count is 1, not 3.
    page.openHit(key, 1, words);
    ASSERT_TRUE(marked.wait(10000));
    EXPECT_EQ(view()->regionCount(), 1);
}

TEST_F(ReaderPageTest, AHitOnAPageWithTooMuchTextShowsThePageAndANoteInsteadOfMarks)
{
    // The PDF has a first page with far too many words to mark and an ordinary second page holding
    // the given word once.
    const qint64 key = add(book(QStringLiteral("پرمتن")),
                           fixtures::makeWordyPdf(100000, QStringLiteral("کتاب")));
    const HitWords words = HitWords::fromQuery(QStringLiteral("کتاب"));
    QSignalSpy marked(&page, &ReaderPage::hitMarkingFinished);
    page.show();

    page.openHit(key, 1, words);
    EXPECT_EQ(view()->currentPage(), 1);
    ASSERT_TRUE(marked.wait(60000));
    EXPECT_EQ(view()->regionCount(), 0);
    EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("lblMarkingNote"))->isVisible());
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("lblMarkingNote"))->text(), ReaderPage::noteOnUnmarkedPage());

    // The next hit, on an ordinary page, is marked and takes the note away.
    page.openHit(key, 2, words);
    // Checked before waiting for the signal: the old note goes as soon as the next hit opens, not
    // when its marking is done.
    EXPECT_FALSE(page.findChild<QLabel *>(QStringLiteral("lblMarkingNote"))->isVisible());
    ASSERT_TRUE(marked.wait(10000));
    EXPECT_EQ(view()->regionCount(), 1);
}

TEST_F(ReaderPageTest, FullScreenViewHandsItsPageBack)
{
    page.loadpdf(addBook());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QString shownTitle;
    // Must be queued before the click, which blocks until the full-screen view closes. The title
    // is copied out here, while that view is certain to exist, and compared afterwards.
    QTimer::singleShot(0, &page, [&] {
        auto *full = page.findChild<FullScreenView *>();
        shownTitle = full->titleText();
        full->view()->setCurrentPage(3);
        Q_EMIT full->exitButton()->clicked();
    });
    clickPlace(&page, place::fullScreen); // returns when the view has closed
    EXPECT_EQ(shownTitle, QStringLiteral("باغ"));
    EXPECT_EQ(view()->currentPage(), 3);
    EXPECT_EQ(pageBox()->text(), QStringLiteral("۳"));
}

TEST_F(ReaderPageTest, ExitButtonAsksForThePreviousPage)
{
    // No publication is loaded here: leaving the page must work without one.
    QSignalSpy navigation(&page, &ShellPage::navigationRequested);
    clickPlace(&page, place::exit);
    ASSERT_EQ(navigation.count(), 1);
    EXPECT_EQ(navigation.at(0).at(0).value<NavControl>(), NavControl::Back);
}

} // namespace

TEST_F(ReaderPageTest, APrinterThatFailsIsToldInPersian)
{
    page.loadpdf(addBook());
    page.show();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders in this path do not exist in the fresh temporary directory, so the printer
    // cannot create its file. printTo is called on the view directly, and the one message still
    // arrives through the page's sink although three pages were asked for.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/out.pdf")));
    messages.clear();
    EXPECT_FALSE(view()->printTo(printer, 1, 3));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].text, printFailedText());
    EXPECT_FALSE(own<PrintProgressPanel>()->isVisible());
}

TEST_F(ReaderPageTest, TheZoomLabelFollowsTheZoomKeys)
{
    page.loadpdf(addBook());
    page.show();
    // Starts from a listed percentage so that one press of Ctrl and plus has a known result, 100
    // to 125. The label must follow although the change begins in the view and not in the list.
    page.chooseZoomEntry(4); // 100 %
    QTest::keyClick(view(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view()->zoom(), 125);
    EXPECT_EQ(zoomLabel(), QStringLiteral("۱۲۵٪"));
    view()->zoomCentered(110); // no entry stands for it: the label shows the percentage
    EXPECT_EQ(zoomLabel(), QStringLiteral("۱۱۰٪"));
}

// Uses no fixture, because ReaderPageTest builds its page in the ordinary way. With
// Building::Later the widgets do not exist yet, and the null PdfView after close() shows that
// closing did not create them.
TEST(ReaderPageBuilding, APageClosedBeforeItsWidgetsWereMadeClosesWithoutMakingThem)
{
    fixtures::TempLibrary library;
    ReaderPage page(*library.facade, ReaderPage::Building::Later);
    EXPECT_TRUE(page.close());
    EXPECT_EQ(page.findChild<PdfView *>(), nullptr);
}
