/*
 * Shows the query box, the results and the context of the current hit, and turns the reader's
 * input into searches. runSearch() hands the text to m_session, and the answer comes back later
 * through showResults() or showFailure(). The grid's current row is the cursor for both views:
 * choosing a page in the tree moves it, and a move starts the timer that leads to
 * showCurrentContext(). Sorting rearranges m_results, while m_searchOrder keeps the order of the
 * search, from which the tree is filled when it is needed.
 */
#include "search/searchpanel.h"

#include "data/libraryhome.h"
#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "look/theme.h"
#include "search/contextview.h"
#include "search/core/fulltextsearch.h"
#include "search/core/pagecontext.h"
#include "search/core/querylanguage.h"
#include "widgets/historycombo.h"
#include "widgets/messagebox.h"
#include "widgets/statebutton.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

namespace {

// The history list's entries are 23 pixels high.
class HistoryEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 23};
    }
};

QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

// The views on the panel: calm paper and ink, teal for the current row.
QString viewStyle()
{
    using namespace theme::colour;
    // The colours fill %1 to %9 in argument order, and a number used twice repeats its colour: %5
    // is both the grid line and the left border of a header section. A new colour must not shift
    // the others.
    return QStringLiteral(
               "QTableView, QTreeView, QListWidget { background: white; border: none;"
               " alternate-background-color: %1; selection-background-color: %2;"
               " selection-color: %3; color: %4; gridline-color: %5; }"
               "QTreeView::item { height: 18px; }"
               "QHeaderView::section { background: %6; color: %7; border: none;"
               " border-bottom: 1px solid %8; border-left: 1px solid %5; padding: 1px 4px; }"
               "QScrollBar:vertical { background: %1; width: 9px; margin: 0; }"
               "QScrollBar:horizontal { background: %1; height: 9px; margin: 0; }"
               "QScrollBar::handle { background: %9; border-radius: 3px; min-height: 24px;"
               " min-width: 24px; margin: 1px; }"
               "QScrollBar::handle:hover { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(colourName(card), colourName(teal), colourName(paper), colourName(inkSoft),
             colourName(paperDeep), colourName(paper), colourName(teal),
             colourName(brassLight), colourName(muted));
}

} // namespace

SearchPanel::SearchPanel(Library &library, QWidget *parent)
    : QWidget(parent),
      m_library(library),
      m_session(library.searchConnection()),
      m_pageText(library.hitPageText())
{
    setObjectName(QStringLiteral("pnlSearch"));
    // The children are placed by fixed rectangles and not by a layout, so they would not follow a
    // change of size.
    setFixedSize(art::search::size);
    setLayoutDirection(Qt::RightToLeft);
    // Later children lie over earlier ones, so the result views are made first and the controls
    // end up above them.
    buildResultViews();
    buildControls(library.home());

    m_contextRefresh.setSingleShot(true);
    // An interval of 0 fires once the waiting events are handled, and start() on a running timer
    // begins it anew. Several row changes in one burst thus lead to one timeout.
    m_contextRefresh.setInterval(0);
    connect(&m_contextRefresh, &QTimer::timeout, this, &SearchPanel::showCurrentContext);
    connect(&m_session, &SearchSession::finished, this, &SearchPanel::showResults);
    connect(&m_session, &SearchSession::failed, this, &SearchPanel::showFailure);
}

SearchPanel::~SearchPanel()
{
    // The busy cursor belongs to the whole application; a panel destroyed during a search would
    // otherwise leave it behind.
    setBusy(false);
}

void SearchPanel::buildControls(const LibraryHome &home)
{
    using namespace art::search;
    using Pictures = ButtonPictures art::SearchPanelArt::*;
    // Stores a pointer to the member that holds the button's pictures, not the pictures
    // themselves: m_art is still empty while the controls are built, and showEvent() looks them up
    // later.
    auto button = [this](const char *name, Pictures pictures, const QRect &place) {
        auto *b = new StateButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place); // its pictures come on first show
        m_artButtons.emplace_back(b, pictures);
        return b;
    };

    StateButton *libraryButton = button("imgViewLib", &art::SearchPanelArt::library, library);
    libraryButton->setToolTip(QStringLiteral("نمایش فهرست منشورات"));
    connect(libraryButton, &StateButton::clicked, this, &SearchPanel::libraryPanelRequested);

    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("tSearch"));
    m_query->setGeometry(queryBox);
    m_query->setFrame(false);
    m_query->setFont(theme::font(theme::Face::Interface, 13));
    m_query->setLayoutDirection(Qt::RightToLeft);
    m_query->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1; }")
                               .arg(colourName(theme::colour::ink)));

    // The rectangle needs its full name, because the local variable searchButton already hides it
    // within its own initialiser.
    StateButton *searchButton = button("btnDBSearch", &art::SearchPanelArt::search, art::search::searchButton);
    connect(searchButton, &StateButton::clicked, this, &SearchPanel::runSearch);

    StateButton *drop = button("btncmb_search", &art::SearchPanelArt::historyDrop, historyDrop);
    m_historyList = new QListWidget(this);
    m_historyList->setObjectName(QStringLiteral("ListSearch"));
    m_historyList->setGeometry(historyList);
    m_historyList->setItemDelegate(new HistoryEntryDelegate(m_historyList));
    m_historyList->setFrameShape(QFrame::Box);
    // The appended rule comes later in the sheet and so wins over the "border: none" that
    // viewStyle() gives to a QListWidget.
    m_historyList->setStyleSheet(viewStyle() + QStringLiteral("QListWidget { border: 1px solid %1; }")
                                                   .arg(colourName(theme::colour::teal)));
    m_history = new HistoryCombo(m_query, drop, m_historyList, home.searchHistoryFile(), this);
    connect(m_history, &HistoryCombo::submitted, this, &SearchPanel::runSearch);

    const struct { const char *name; Pictures pictures; QRect place; QChar op; } ops[] = {
        {"btnAnd", &art::SearchPanelArt::andOperator, andButton, QLatin1Char('&')},
        {"btnOr", &art::SearchPanelArt::orOperator, orButton, QLatin1Char('|')},
        {"btnPleft", &art::SearchPanelArt::openBracket, openButton, QLatin1Char('(')},
        {"btnPright", &art::SearchPanelArt::closeBracket, closeButton, QLatin1Char(')')},
    };
    for (const auto &op : ops) {
        StateButton *b = button(op.name, op.pictures, op.place);
        // The operator is captured by value, since the ops array is gone by the time a click
        // comes.
        connect(b, &StateButton::clicked, this, [this, c = op.op] { typeOperator(c); });
    }
    // Found by the object name given in the table above. Changing a name there but not here would
    // make findChild() return null, which is used at once.
    findChild<StateButton *>(QStringLiteral("btnAnd"))->setToolTip(QStringLiteral("و (&)"));
    findChild<StateButton *>(QStringLiteral("btnOr"))->setToolTip(QStringLiteral("یا (|)"));

    auto choice = [this](const char *name, const QString &caption, const QRect &place) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(place);
        r->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
        r->setLayoutDirection(Qt::RightToLeft);
        r->setStyleSheet(
            QStringLiteral("QRadioButton { color: %1; background: transparent; spacing: 5px; }"
                           "QRadioButton::indicator { width: 9px; height: 9px; border-radius: 5px;"
                           " border: 1px solid %2; background: white; }"
                           "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5,"
                           " cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %2, stop:0.55 %2,"
                           " stop:0.65 white, stop:1 white); }")
                .arg(colourName(theme::colour::inkSoft), colourName(theme::colour::teal)));
        // Switching the view by mouse leaves the keyboard focus where it was, for example in the
        // query box.
        r->setFocusPolicy(Qt::NoFocus);
        return r;
    };
    m_gridChoice = choice("rdoGrid", QStringLiteral("جدول"), gridChoice);
    m_treeChoice = choice("rdoTree", QStringLiteral("درختواره"), treeChoice);
    m_gridChoice->setChecked(true);
    // clicked comes from the user's action and not from setChecked(), so the initial choice above
    // does not run showGrid().
    connect(m_gridChoice, &QRadioButton::clicked, this, &SearchPanel::showGrid);
    connect(m_treeChoice, &QRadioButton::clicked, this, &SearchPanel::showTree);

    auto label = [this](const char *name, const QRect &place) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setFont(theme::font(theme::Face::Interface, 12));
        // AlignAbsolute holds the text on the right; the panel's right-to-left direction would
        // otherwise mirror it to the left.
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colourName(theme::colour::teal)));
        return l;
    };
    m_count = label("lblcount", countLabel);
    m_time = label("lbltime", timeLabel);

    m_context = new ContextView(this);
    m_context->setObjectName(QStringLiteral("rv"));
    m_context->setGeometry(context);
    m_context->setStyleSheet(viewStyle());

    m_historyList->raise(); // over the results when it drops down
}

void SearchPanel::buildResultViews()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("SGrid"));
    m_grid->setGeometry(art::search::results);
    m_grid->setModel(&m_results);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setStyleSheet(viewStyle());
    m_grid->setFont(theme::font(theme::Face::Interface, 12));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->setCornerButtonEnabled(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(20);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    header->setFixedHeight(22);
    // The page column stays at 40 pixels and the title, as the last section, takes the remaining
    // width.
    header->setSectionResizeMode(SearchResultModel::PageColumn, QHeaderView::Fixed);
    header->resizeSection(SearchResultModel::PageColumn, 40);
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    // A direct connection instead of setSortingEnabled(), which would sort at once. It also means
    // that setting the indicator from code reaches the model unless the header's signals are
    // blocked.
    connect(header, &QHeaderView::sortIndicatorChanged, &m_results, &SearchResultModel::sort);
    // setModel() creates the selection model, so this must come after it; setting another model
    // later would lose the connection.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SearchPanel::contextRowChanged);
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_results.rowCount() > 0 && m_grid->currentIndex().isValid())
            openHit(m_grid->currentIndex().row());
    });

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("xtree"));
    m_tree->setGeometry(art::search::results);
    m_tree->setModel(&m_treeModel);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setStyleSheet(viewStyle());
    m_tree->setFont(theme::font(theme::Face::Interface, 12));
    m_tree->setToolTip(QStringLiteral("درختواره حقوقی"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(18);
    // Lets the view take one row's height for all, instead of measuring every node of a large
    // result.
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first click already opens a publication through followTreeNode(); expanding on a double
    // click would then close it again.
    m_tree->setExpandsOnDoubleClick(false);
    // The grid is the view shown at first, in step with the choice checked in buildControls().
    m_tree->hide();
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SearchPanel::followTreeNode);
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex &node) {
        // A publication node gives -1, so a double click on it opens no page.
        const int row = treeNodeRow(node);
        if (row >= 0)
            openHit(row);
    });
}

QString SearchPanel::matchExpression() const
{
    return m_session.matchExpression();
}

HitWords SearchPanel::hitWords() const
{
    return m_session.hitWords();
}

void SearchPanel::repaintResults()
{
    if (!isVisible())
        return;
    // An item view paints its rows on its viewport, so the update has to be asked for there.
    m_grid->viewport()->update();
    m_tree->viewport()->update();
}

void SearchPanel::runSearch()
{
    // Only a started search ends in a signal that calls setBusy(false); after an empty or refused
    // query the busy cursor would have nothing to end it.
    if (m_session.search(m_query->text()) == SearchSession::Start::Started)
        setBusy(true);
}

void SearchPanel::showResults(const SearchResults &results)
{
    setBusy(false);
    try {
        m_contexts = m_library.hitContexts(results.matchExpression);
    } catch (const RuvoError &) {
        m_contexts.reset(); // the worker ran the same expression; this cannot fail in practice
    }
    // A separate copy, because a click on a header rearranges m_results while the tree must keep
    // publications together as the search gave them.
    m_searchOrder = results.hits;
    m_contextWords = m_session.hitWords();
    {
        // New rows arrive in search order, so the sort arrow is taken off without passing the
        // change on to the model.
        const QSignalBlocker blocker(m_grid->horizontalHeader());
        m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    m_results.setHits(results.hits);
    m_count->setText(results.labels.count);
    m_time->setText(results.labels.time);
    if (results.hits.isEmpty()) {
        // A refresh still waiting belongs to a row of the previous results.
        m_contextRefresh.stop();
        m_context->clearContext();
        clearTree();
    } else {
        // Must be set before the current row below, because contextRowChanged() ignores changes
        // until then.
        m_showText = true;
        // Asks whether the tree is the chosen view, even if the panel itself is hidden, where
        // isVisible() would say no. An unused tree is only emptied, and showTree() fills it on
        // demand.
        if (m_tree->isVisibleTo(this))
            buildTree();
        else
            clearTree();
        // Replacing the hits left the grid without a current row, so even going to row 0 counts as
        // a change and brings up the first context.
        m_grid->setCurrentIndex(m_results.index(0, SearchResultModel::PageColumn));
    }
    Q_EMIT resultsShown();
}

void SearchPanel::showFailure(const QString &message)
{
    setBusy(false);
    // The result set is closed; the labels, the context and the tree keep what they showed.
    m_contextRefresh.stop();
    // The timer had to be stopped first: with the rows gone, showCurrentContext() would find no
    // current row and wipe the context that is to stay.
    m_results.clear();
    m_searchOrder.clear();
    m_contexts.reset();

    openMessageBox(this, QMessageBox::Critical, message);
    Q_EMIT searchFailed(message);
}

void SearchPanel::setBusy(bool busy)
{
    // Override cursors form a stack. A second search started while one is running must not push
    // another, since the single answer that arrives pops just one.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// The context is made after the rows are painted, and only for the row where the cursor
// stops: holding an arrow key through the grid makes one query, not one per row passed.
void SearchPanel::contextRowChanged()
{
    if (m_showText)
        m_contextRefresh.start();
}

void SearchPanel::showCurrentContext()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_contexts) {
        m_context->clearContext();
        return;
    }
    try {
        const SearchHit &hit = m_results.hit(current.row());
        QVector<ContextFragment> fragments =
            displayContext(m_pageText->pageText(hit.bookId, hit.pageNo), m_contextWords);
        // When the page text yields no fragments, the context fetched for the search's expression
        // is used, split at its "b/" markers.
        if (fragments.isEmpty())
            fragments = contextFragments(m_contexts->context(hit));
        m_context->showContext(fragments);
    } catch (const RuvoError &error) {
        // Emptied on an error, so that the text of the row visited before is not taken for this
        // one's.
        m_context->clearContext();
        showMessageBox(this, QMessageBox::Critical, error.text());
    }
}

void SearchPanel::showGrid()
{
    // A radio button also reports a click when it is already checked; nothing has to change then.
    if (!m_tree->isVisibleTo(this))
        return;
    m_grid->show();
    m_tree->hide();
}

void SearchPanel::showTree()
{
    if (!m_grid->isVisibleTo(this))
        return;
    // No rows means that showResults() left the tree empty while the grid was in use. A filled
    // tree is kept, with its open nodes.
    if (m_treeModel.rowCount() == 0)
        buildTree();
    m_tree->show();
    m_grid->hide();
}

void SearchPanel::buildTree()
{
    // After a failed search there are no hits to build from, and the nodes of the last result stay
    // in view.
    if (m_searchOrder.isEmpty())
        return; // the tree keeps its nodes
    m_treeModel.setHits(m_searchOrder);
    m_tree->collapseAll();
}

void SearchPanel::clearTree()
{
    m_treeModel.clear();
}

// Selecting a publication opens it and closes the others; selecting a page moves the result
// cursor to that hit, so that the context follows.
void SearchPanel::followTreeNode(const QModelIndex &node)
{
    if (!node.isValid())
        return;
    // A node without a parent is a publication.
    if (!node.parent().isValid()) {
        for (int row = 0; row < m_treeModel.rowCount(); ++row) {
            if (row != node.row())
                m_tree->collapse(m_treeModel.index(row, 0));
        }
        m_tree->expand(node);
        return;
    }
    const int row = treeNodeRow(node);
    // Works on the hidden grid as well: its current row changes and starts the context timer.
    if (row >= 0)
        m_grid->setCurrentIndex(m_results.index(row, SearchResultModel::PageColumn));
}

// The grid may be sorted differently from the tree, so the row is looked up by publication and
// page: the third hit of the search may stand in row 0. Nodes left from before a failed search
// find no row and give -1, which the callers ignore.
int SearchPanel::treeNodeRow(const QModelIndex &node) const
{
    const SearchHit *hit = m_treeModel.hitAt(node);
    return hit ? m_results.rowOf(hit->bookId, hit->pageNo) : -1;
}

// The focus is set last, so that it ends on the view in use even if a slot called directly by the
// signal moved it.
void SearchPanel::openHit(int row)
{
    const SearchHit hit = m_results.hit(row);
    Q_EMIT hitActivated(hit.bookId, hit.pageNo);
    (m_tree->isVisibleTo(this) ? static_cast<QWidget *>(m_tree) : m_grid)->setFocus();
}

void SearchPanel::typeOperator(QChar op)
{
    // Without a selection selectionStart() is -1, so the cursor position is passed with a length
    // of 0.
    const bool selected = m_query->hasSelectedText();
    const OperatorInsertion typed = insertOperator(
        m_query->text(), selected ? m_query->selectionStart() : m_query->cursorPosition(),
        selected ? int(m_query->selectedText().size()) : 0, op);
    m_query->setText(typed.text);
    // setText() puts the cursor at the end, so the position is set after it.
    m_query->setCursorPosition(typed.cursorPosition);
}

void SearchPanel::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the panel itself, outside the controls that handle their own, closes
    // the history list.
    m_historyList->hide();
    QWidget::mousePressEvent(event);
}

void SearchPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, m_art.background);
}

void SearchPanel::showEvent(QShowEvent *event)
{
    // The pictures are loaded at the first show, ahead of the first painting; once the background
    // is there, later shows skip this.
    if (m_art.background.isNull()) {
        m_art = art::searchPanel();
        for (const auto &[b, pictures] : m_artButtons)
            b->setPictures(m_art.*pictures);
    }
    QWidget::showEvent(event);
}
