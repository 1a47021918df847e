#include "app/readerwithpanels.h"

#include "browser/browserpanel.h"
#include "data/ruvoerror.h"
#include "reader/readerpanels.h"
#include "search/searchpanel.h"

#include <QTimer>

ReaderWithPanels *ReaderWithPanels::make(LibraryDatabase &db, const LibraryHome &home,
                                         ReaderPage::Building building, QWidget *parent)
{
    BrowserContents contents = readBrowserContents(db, home.treeFile());
    auto *page = new ReaderPage(db, home, ReaderPage::Building::Later, parent);
    auto *joint = new ReaderWithPanels(db, home, std::move(contents), page);
    connect(page, &ReaderPage::panelAreaMade, joint, &ReaderWithPanels::fillPanels);
    if (building == ReaderPage::Building::Now)
        page->completeBuilding();
    return joint;
}

ReaderWithPanels::ReaderWithPanels(LibraryDatabase &db, const LibraryHome &home,
                                   BrowserContents contents, ReaderPage *page)
    : QObject(page), m_db(db), m_home(home), m_contents(std::move(contents)), m_page(page)
{
}

void ReaderWithPanels::fillPanels(ReaderPanels *area)
{
    m_library = new BrowserPanel(std::move(*m_contents), m_db, m_home);
    m_contents.reset();
    m_search = new SearchPanel(m_db, m_home);
    m_library->setObjectName(QStringLiteral("pnlViewLib"));
    m_search->setObjectName(QStringLiteral("pnlSearch"));

    ReaderPage *page = m_page;
    SearchPanel *search = m_search;
    connect(m_library, &BrowserPanel::publicationActivated, page, &ReaderPage::openFromBrowser);
    connect(m_library, &BrowserPanel::searchPanelRequested, page, &ReaderPage::showSearchPanel);
    connect(m_library, &BrowserPanel::nodeLookupFailed, page,
            [page] { page->showMessage(QMessageBox::Warning, ReaderPage::openingFailedText()); });
    connect(m_search, &SearchPanel::libraryPanelRequested, page, &ReaderPage::showLibraryPanel);
    connect(m_search, &SearchPanel::hitActivated, page, [page, search](qint64 bookid, int pageno) {
        page->openHit(bookid, pageno, search->hitWords());
    });
    connect(page, &ReaderPage::firstShowing, m_library, &BrowserPanel::openSelectedEntry);
    connect(page, &ReaderPage::shown, m_search, [search] { search->setShowText(true); });
    connect(page, &ReaderPage::searchResultsDue, m_search, &SearchPanel::repaintResults);

    // A subject tree that could not be read is told once, as soon as the program runs; the
    // rest of the page works without it.
    if (!m_library->treeError().isEmpty()) {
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
            m_contents = readBrowserContents(m_db, m_home.treeFile());
    } catch (const RuvoError &error) {
        m_page->showMessage(QMessageBox::Warning, error.text());
    }
}
