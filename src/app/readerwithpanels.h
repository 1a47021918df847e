#pragma once

#include "browser/core/browsercontents.h"
#include "data/libraryhome.h"
#include "reader/readerpage.h"

#include <QObject>
#include <optional>

class BrowserPanel;
class Library;
class ReaderPanels;
class SearchPanel;

// The reader page with the library browser and the search panel beside it. The shell makes the
// panels when the page has made its widgets (ReaderPage::panelAreaMade) and joins them to the
// page by signals: the panels ask
// the page to open publications and hits and to switch panels; the page tells the panels when it
// is shown. Lives as a child of its page.
class ReaderWithPanels : public QObject
{
    Q_OBJECT
public:
    // Reads the publication lists at once and throws RuvoError when the library cannot be
    // listed; the page's widgets and the panels are made at once or later (`building`).
    static ReaderWithPanels *make(Library &library, ReaderPage::Building building,
                                  QWidget *parent = nullptr);

    ReaderPage *page() const { return m_page; }
    // Null until the page has made its widgets.
    BrowserPanel *libraryPanel() const { return m_library; }
    SearchPanel *searchPanel() const { return m_search; }

    // Packages were installed: the browser lists them. A list that cannot be read is told in
    // the page's error box; the lists stay as they were.
    void reloadLibrary();

private:
    ReaderWithPanels(Library &library, BrowserContents contents, ReaderPage *page);
    void fillPanels(ReaderPanels *area);

    Library &m_libraryData;
    std::optional<BrowserContents> m_contents; // until the panels are made
    ReaderPage *m_page;
    BrowserPanel *m_library = nullptr;
    SearchPanel *m_search = nullptr;
};
