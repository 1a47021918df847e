/*
 * Joins the reader page to its library and search panels, which are made only when the page
 * announces their area. The browser's contents are read beforehand and held until then. Once the
 * panels exist, signals between them and the page carry the traffic, and a reload goes to the
 * panel instead of the held contents.
 */
#include "app/readerwithpanels.h"

#include "browser/browserpanel.h"
#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "reader/readerpanels.h"
#include "search/searchpanel.h"

#include <QTimer>

ReaderWithPanels *ReaderWithPanels::make(Library &library, ReaderPage::Building building,
                                         QWidget *parent)
{
    // Read before the page is created, so an exception here leaves no half-made page behind.
    BrowserContents contents = library.browserContents();
    // Built as Later even when Now is asked for, so that panelAreaMade is connected before
    // completeBuilding() runs.
    auto *page = new ReaderPage(library, ReaderPage::Building::Later, parent);
    auto *joint = new ReaderWithPanels(library, std::move(contents), page);
    connect(page, &ReaderPage::panelAreaMade, joint, &ReaderWithPanels::fillPanels);
    if (building == ReaderPage::Building::Now)
        page->completeBuilding();
    return joint;
}

ReaderWithPanels::ReaderWithPanels(Library &library, BrowserContents contents, ReaderPage *page)
    : QObject(page), m_libraryData(library), m_contents(std::move(contents)), m_page(page)
{
}

void ReaderWithPanels::fillPanels(ReaderPanels *area)
{
    // Moves the held contents out, so this can run only once: after the reset a second call would
    // dereference an empty optional.
    m_library = new BrowserPanel(std::move(*m_contents), m_libraryData);
    m_contents.reset();
    m_search = new SearchPanel(m_libraryData);
    m_library->setObjectName(QStringLiteral("pnlViewLib"));
    m_search->setObjectName(QStringLiteral("pnlSearch"));

    ReaderPage *page = m_page;
    SearchPanel *search = m_search;
    connect(m_library, &BrowserPanel::publicationActivated, page, &ReaderPage::openFromBrowser);
    connect(m_library, &BrowserPanel::searchPanelRequested, page, &ReaderPage::showSearchPanel);
    connect(m_library, &BrowserPanel::nodeLookupFailed, page,
            [page] { page->showMessage(QMessageBox::Warning, ReaderPage::openingFailedText()); });
    connect(m_search, &SearchPanel::libraryPanelRequested, page, &ReaderPage::showLibraryPanel);
    // The words are fetched when a hit is activated, not when the connection is made.
    connect(m_search, &SearchPanel::hitActivated, page, [page, search](qint64 bookid, int pageno) {
        page->openHit(bookid, pageno, search->hitWords());
    });
    connect(page, &ReaderPage::firstShowing, m_library, &BrowserPanel::openSelectedEntry);
    connect(page, &ReaderPage::shown, m_search, [search] { search->setShowText(true); });
    connect(page, &ReaderPage::searchResultsDue, m_search, &SearchPanel::repaintResults);

    // A subject tree that could not be read is told once, as soon as the program runs; the
    // rest of the page works without it.
    if (!m_library->treeError().isEmpty()) {
        // The zero timer waits for the event loop. The error is copied into the lambda, and with
        // `page` as context the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, page, [page, error = m_library->treeError()] {
            page->showMessage(QMessageBox::Critical, error);
        });
    }
    area->setPanels(m_library, m_search);
}

void ReaderWithPanels::reloadLibrary()
{
    try {
        if (m_library)
            m_library->reloadLists();
        else if (m_contents)
            m_contents = m_libraryData.browserContents();
    } catch (const RuvoError &error) {
        m_page->showMessage(QMessageBox::Warning, error.text());
    }
}
