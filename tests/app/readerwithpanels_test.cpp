/*
 * Tests the joint between the reader page and its two side panels, library and search, on
 * temporary libraries. addBook() and makePage() prepare a library and a page; the tests then emit
 * the panels' signals or show the page and look at the result through widgets found by their place
 * in the artwork. Much depends on order: lists are read when the page is made, widgets are made at
 * once or later, and the first showing opens a book. Books are therefore usually added before the
 * page is made.
 */
#include "app/readerwithpanels.h"

#include "browser/browserpanel.h"
#include "browser/core/nodefilewriter.h"
#include "browser/publicationlistview.h"
#include "data/bookrecord.h"
#include "data/ruvoerror.h"
#include "look/readerartwork.h"
#include "reader/core/zoomentries.h"
#include "reader/fullscreenview.h"
#include "reader/pdfview.h"
#include "reader/readerpanels.h"
#include "search/searchpanel.h"
#include "support/fixtures.h"
#include "support/placed.h"
#include "widgets/blendtransition.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts of the three pages of each test book.
const QStringList threePages{QStringLiteral("کتاب اول در باغ"), QStringLiteral("صفحه دوم بی نام"),
                             QStringLiteral("کتابخانه و کتاب")};

// Returns the key of the new book. The page count of 3 has to agree with the number of texts in
// threePages.
qint64 addBook(LibraryDatabase &db, const QString &title)
{
    BookRecord b;
    b.title = title;
    b.pages = 3;
    return insertBook(db, b, fixtures::makePdf(threePages), QByteArray());
}

// A library with a subject tree file, as the browser expects one.
struct LibraryWithTree : fixtures::TempLibrary
{
    // Writes an empty tree, which is readable and so keeps the error about a missing file out of
    // these tests.
    LibraryWithTree() { writeNodeFileAt(home.treeFile(), {}); }
};

// The page owns the joint, so deleting the page deletes both.
std::unique_ptr<ReaderPage> makePage(fixtures::TempLibrary &library, ReaderWithPanels **joint = nullptr,
                                     ReaderPage::Building building = ReaderPage::Building::Now)
{
    ReaderWithPanels *made = ReaderWithPanels::make(*library.facade, building);
    if (joint)
        *joint = made;
    std::unique_ptr<ReaderPage> page(made->page());
    // The places in the artwork are measured for a page of this size.
    page->resize(1024, 698);
    return page;
}

// Finds the view by its place, so a view that is moved away from the artwork's rectangle is not
// taken for it.
PdfView *viewOf(ReaderPage *page)
{
    return placed<PdfView>(page, art::readerpage::view);
}

QString zoomLabelOf(ReaderPage *page)
{
    return placed<QLabel>(page, art::readerpage::zoomLabel)->text();
}

TEST(ReaderWithPanels, PanelsSwitchWithABlendAndAnswerForTheirSignals)
{
    LibraryWithTree library;
    const qint64 key = addBook(*library.db, QStringLiteral("باغ"));
    ReaderWithPanels *joint = nullptr;
    auto page = makePage(library, &joint);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    auto *panels = placed<ReaderPanels>(page.get(), art::readerpage::panels);
    ASSERT_NE(panels, nullptr);
    BrowserPanel *browser = joint->libraryPanel();
    SearchPanel *search = joint->searchPanel();
    // The panels reach the lower edge of the page, as 28 + 670 = 698, and end at 655 + 345 = 1000,
    // 24 short of its width of 1024.
    EXPECT_EQ(panels->geometry(), QRect(655, 28, 345, 670));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(search->isVisible());

    // The signal is emitted directly, so the test depends on the joint's connections and not on
    // where the panel has its buttons.
    Q_EMIT browser->searchPanelRequested();
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(panels->blend()->isRunning());
    // Watching can start this late because the blend is still running and its end is yet to come.
    QSignalSpy blended(panels->blend(), &BlendTransition::finished);
    EXPECT_TRUE(blended.wait(1000));

    // No book was chosen by hand: the hit carries both the key and the page, and the view has to
    // arrive at page 3.
    Q_EMIT search->hitActivated(key, 3);
    EXPECT_EQ(viewOf(page.get())->currentPage(), 3);

    Q_EMIT search->libraryPanelRequested();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(search->isVisible());

    // This book is added after the panel was filled, so it has to be opened by its key and not
    // through an entry of the list.
    Q_EMIT browser->publicationActivated(addBook(*library.db, QStringLiteral("درخت")), false);
    EXPECT_EQ(page->titleText(), QStringLiteral("درخت"));
}

TEST(ReaderWithPanels, ListsAreReadAtOnceAndTheWidgetsMadeWhenAskedOrAtTheFirstShow)
{
    {
        LibraryWithTree library;
        // With the table gone, reading the book list must fail.
        library.db->exec(QStringLiteral("drop table books"));
        try {
            // Even with the widgets put off, the lists are read inside this call, so the error
            // comes out here and not at the first show.
            makePage(library, nullptr, ReaderPage::Building::Later);
            FAIL() << "the page was made without its lists";
        } catch (const RuvoError &error) {
            EXPECT_EQ(error.text(), BrowserPanel::listQueryFailedText());
        }
    }
    // Both ways to the widgets have to end alike: with true they are asked for before the show,
    // with false the show itself has to make them.
    for (const bool asked : {true, false}) {
        LibraryWithTree library;
        const qint64 key = addBook(*library.db, QStringLiteral("الف"));
        ReaderWithPanels *joint = nullptr;
        auto page = makePage(library, &joint, ReaderPage::Building::Later);
        // Until the widgets are made the joint answers null for its panel, so callers have to
        // check for it.
        EXPECT_EQ(joint->libraryPanel(), nullptr);
        EXPECT_EQ(page->findChild<FullScreenView *>(), nullptr);
        if (asked) {
            page->completeBuilding();
            EXPECT_NE(page->findChild<FullScreenView *>(), nullptr);
        }
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        ASSERT_NE(joint->libraryPanel(), nullptr) << asked;
        EXPECT_TRUE(joint->libraryPanel()->isVisible()) << asked;
        EXPECT_FALSE(joint->searchPanel()->isVisible()) << asked;
        EXPECT_EQ(page->searchIdx(), key) << "the first show opens the first book";
        // Index 2 counts from zero, so the label has to show the third zoom text.
        page->chooseZoomEntry(2);
        EXPECT_EQ(zoomLabelOf(page.get()), zoomentries::texts().at(2));
    }
}

TEST(ReaderWithPanels, BooksInstalledBeforeThePanelsAreMadeAreListed)
{
    LibraryWithTree library;
    ReaderWithPanels *joint = nullptr;
    auto page = makePage(library, &joint, ReaderPage::Building::Later);
    addBook(*library.db, QStringLiteral("باغ انار"));
    // The lists were read before this book existed. Reloading has to refresh them although there
    // is no panel yet to show them.
    joint->reloadLibrary();
    page->completeBuilding();
    EXPECT_TRUE(joint->libraryPanel()->list(BrowserPanel::Books)->entryTexts().contains(QStringLiteral("باغ انار")));
}

TEST(ReaderWithPanels, AnUnreadableTreeFileIsToldInOneErrorBox)
{
    fixtures::TempLibrary library; // no tree file
    ReaderWithPanels *joint = nullptr;
    auto page = makePage(library, &joint);
    QStringList errors;
    // The sink is set only after the page was made, yet it has to get the error about the missing
    // tree. Handling events below gives a queued message its turn.
    page->setMessageSink([&](QMessageBox::Icon icon, const QString &text) {
        if (icon == QMessageBox::Critical)
            errors << text;
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], joint->libraryPanel()->treeError());
    EXPECT_FALSE(errors[0].isEmpty());
}

TEST(ReaderWithPanels, TheFirstShowingOpensTheSelectedBookInHandModeAtFitWidth)
{
    // The lists are filled when the page is made, so the books come first.
    LibraryWithTree library;
    // The first of the two books is the one that has to be opened.
    const qint64 key = addBook(*library.db, QStringLiteral("الف"));
    addBook(*library.db, QStringLiteral("ب"));
    auto page = makePage(library);
    // Select mode and a zoom of 150 are set on purpose, so that the checks below prove that the
    // first showing resets both.
    viewOf(page.get())->setEnableSelect(true);
    viewOf(page.get())->setZoom(150);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    EXPECT_TRUE(page->pdfLoaded());
    EXPECT_EQ(page->searchIdx(), key);
    EXPECT_FALSE(viewOf(page.get())->enableSelect());
    EXPECT_TRUE(viewOf(page.get())->enableMouseEvents());
    EXPECT_TRUE(viewOf(page.get())->continuousMode());
    // zoomWidth is a mode and not a percentage; the label shows its Persian word.
    EXPECT_EQ(viewOf(page.get())->zoom(), PdfView::zoomWidth);
    EXPECT_EQ(zoomLabelOf(page.get()), QStringLiteral("عرض"));

    // Later showings keep what is open.
    viewOf(page.get())->setCurrentPage(2);
    // Hiding and showing again must not repeat the first showing, which would lose page 2.
    page->hide();
    page->show();
    EXPECT_EQ(page->searchIdx(), key);
    EXPECT_EQ(viewOf(page.get())->currentPage(), 2);
}

} // namespace
