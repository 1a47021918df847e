#pragma once

#include "browser/core/browsercontents.h"
#include "browser/core/publicationlistquery.h"
#include "look/browserartwork.h"

#include <QWidget>
#include <array>

class BlendTransition;
class BoxScrollCoupler;
class HistoryCombo;
class ImageScrollbar;
class Library;
class LibraryHome;
class PublicationListView;
class PublicationTreeView;
class QLineEdit;
class QListWidget;
class StateButton;

// The library browser of the reader page (345 x 670): four lists of the publications, one per
// kind, and the subject tree, shown one at a time in a clipping box and chosen by the buttons
// along the bottom; a find box with its history above them. It never opens a publication
// itself: it asks the page to, by signal.
class BrowserPanel : public QWidget
{
    Q_OBJECT
public:
    // The views, numbered as the buttons from the right.
    enum View { Books = 1, Booklets, Periodicals, Brochures, Tree };

    // Fills the four lists and the tree once: they are not refilled while the program runs.
    // When the publications cannot be read RuvoError is thrown with the text the page shows
    // before it ends the program. A subject tree file that cannot be read leaves the tree empty
    // and is told by treeError(); the rest works.
    explicit BrowserPanel(Library &library, QWidget *parent = nullptr);
    // The same with contents read beforehand (Library::browserContents); throws nothing.
    BrowserPanel(BrowserContents contents, Library &library, QWidget *parent = nullptr);
    ~BrowserPanel() override;

    // The first activation of the reader page opens the selected entry of the books list, as a
    // double-click on it does.
    void openSelectedEntry();
    // Why the subject tree could not be read when the panel was made (Persian), or empty. The
    // page shows it in one error box; the panel shows no message at construction.
    QString treeError() const { return m_treeError; }

    // Reads the four lists again (packages were installed meanwhile); the view shown stays
    // shown. Throws RuvoError (listQueryFailedText()) when a list cannot be read; the lists
    // then stay as they were.
    void reloadLists();
    PublicationListView *list(int view) const { return listOf(view); }

    // Shows a view with a short blend over the panel, as its button does; the view already
    // shown stays as it is, without the blend.
    void showView(int view);
    int activeView() const { return m_activeView; }

    // Find next, as the find button does: moves the selection of the shown view to the next
    // entry (lists: beginning with the find box's text) or node (tree: containing it).
    void findNext();

    // The text of the error box shown, and the program ended, when a list cannot be filled.
    static QString listQueryFailedText() { return ::listQueryFailedText(); }

Q_SIGNALS:
    // A list entry (double-click or Enter; fitWidth true) or a tree node (fitWidth false) asks
    // to open a publication.
    void publicationActivated(qint64 idx, bool fitWidth);
    // The search button.
    void searchPanelRequested();
    // A tree node was opened but the library could not say which publication it names.
    void nodeLookupFailed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildFindControls(const LibraryHome &home);
    void buildViews(BrowserContents contents);
    void buildViewButtons();
    void fillList(PublicationListView *list, const QVector<PublicationEntry> &entries);
    PublicationListView *listOf(int view) const;
    QWidget *viewWidget(int view) const;
    void placeThumbsFor(PublicationListView *list);
    void followSelection(PublicationListView *list, int key);
    void openFromNode(qint32 tag);

    art::BrowserPanelArt m_art; // drawn on the panel's first show: it is made at start-up, hidden
    StateButton *m_searchButton = nullptr;
    QLineEdit *m_findBox = nullptr;
    StateButton *m_findButton = nullptr;
    StateButton *m_historyDrop = nullptr;
    QListWidget *m_historyList = nullptr;
    HistoryCombo *m_history = nullptr;

    QWidget *m_box = nullptr;
    std::array<PublicationListView *, 4> m_lists{};
    PublicationTreeView *m_tree = nullptr;
    Library &m_library;
    // Which publication each tree node opens, read on the first opening from the tree: the
    // query reads past every stored PDF unless the library has the node index.
    std::optional<QVector<NodedPublication>> m_nodedPublications;
    QString m_treeError;

    std::array<StateButton *, 5> m_viewButtons{};
    ImageScrollbar *m_vertical = nullptr;
    ImageScrollbar *m_horizontal = nullptr;
    BoxScrollCoupler *m_coupler = nullptr;
    BlendTransition *m_blend = nullptr;
    int m_activeView = Books;
};
