#pragma once

#include "look/searchartwork.h"
#include "search/core/hitwords.h"
#include "search/core/resulttreemodel.h"
#include "search/core/searchresultmodel.h"
#include "search/core/searchsession.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class ContextView;
class FullTextSearch;
class HistoryCombo;
class HitPageText;
class Library;
class LibraryHome;
class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QRadioButton;
class QTableView;
class QTreeView;
class StateButton;

// The search panel of the reader page (345 x 670): the query box with its history, operator
// buttons and search button, the results as a grid or as a tree of publications and pages,
// the count and time labels, and the context of the current hit. It never opens a publication
// itself: a double-clicked hit is announced by hitActivated(), and the page marks the words of
// hitWords() on it.
//
// The search runs on a worker thread with its own connection to the library (the same file
// and key); the panel's own connection makes the context of the current hit only.
class SearchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SearchPanel(Library &library, QWidget *parent = nullptr);
    ~SearchPanel() override;

    // The last search's match expression, also of one that was refused (a lone "*").
    QString matchExpression() const;
    HitWords hitWords() const;
    // Repaints the result views when the panel is visible (the page does so when shown).
    void repaintResults();
    // While off, moving through the results leaves the context view as it is.
    void setShowText(bool on) { m_showText = on; }
    bool isSearching() const { return m_session.isRunning(); }

Q_SIGNALS:
    // A grid row or a page node of the tree was double-clicked.
    void hitActivated(qint64 bookid, int pageno);
    void libraryPanelRequested();
    // A search's results are on show, or it failed (after its message box was opened).
    void resultsShown();
    void searchFailed(const QString &message);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls(const LibraryHome &home);
    void buildResultViews();
    void runSearch();
    void showResults(const SearchResults &results);
    void showFailure(const QString &message);
    void setBusy(bool busy);
    void contextRowChanged();
    void showCurrentContext();
    void showGrid();
    void showTree();
    void buildTree();
    void clearTree();
    void followTreeNode(const QModelIndex &node);
    int treeNodeRow(const QModelIndex &node) const;
    void openHit(int row);
    void typeOperator(QChar op);

    Library &m_library;
    // Drawn on the panel's first show: the panel is made at start-up, hidden.
    art::SearchPanelArt m_art;
    std::vector<std::pair<StateButton *, ButtonPictures art::SearchPanelArt::*>> m_artButtons;
    SearchSession m_session;
    SearchResultModel m_results;
    ResultTreeModel m_treeModel;
    std::unique_ptr<FullTextSearch> m_contexts;
    // The context in the page's own words; the index's snippet where the page cannot be read.
    std::unique_ptr<HitPageText> m_pageText;
    HitWords m_contextWords; // the words of the search whose hits are shown
    QVector<SearchHit> m_searchOrder; // the hits as the search gave them, for the tree
    bool m_busy = false;
    bool m_showText = true;
    QTimer m_contextRefresh; // one context query per pass of the event loop, for the last row

    QLineEdit *m_query = nullptr;
    QListWidget *m_historyList = nullptr;
    HistoryCombo *m_history = nullptr;
    QRadioButton *m_gridChoice = nullptr;
    QRadioButton *m_treeChoice = nullptr;
    QTableView *m_grid = nullptr;
    QTreeView *m_tree = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_time = nullptr;
    ContextView *m_context = nullptr;
};
