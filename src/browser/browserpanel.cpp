/*
 * Keeps five views in one clipping box and holds the shown view, its button picture and the two
 * scroll thumbs in step with m_activeView. A list is moved about under the box instead of
 * scrolling inside itself, so its position is its scroll offset and the thumbs are derived from
 * it. A view change places the thumbs first, hands the view to the coupler and then puts the list
 * back where it was. Choosing a list entry or opening a tree node ends in publicationActivated;
 * the tree first needs a lookup that is read late and kept. The pictures are made at the first
 * show.
 */
#include "browser/browserpanel.h"

#include "browser/core/findnext.h"
#include "browser/core/listscrolling.h"
#include "browser/entrydelegate.h"
#include "browser/publicationlistview.h"
#include "browser/publicationtreeview.h"
#include "data/libraryhome.h"
#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "look/artwork.h"
#include "look/readerartwork.h"
#include "look/theme.h"
#include "reader/core/scrollbarinstances.h"
#include "widgets/blendtransition.h"
#include "widgets/boxscrollcoupler.h"
#include "widgets/historycombo.h"
#include "widgets/imagescrollbar.h"
#include "widgets/statebutton.h"
#include "widgets/waitcursor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>

namespace {

// The blend of a view change, as short as the one between the page's two panels.
constexpr int kBlendMs = 100;

// Subscripted by kindIndex(), whereas the button names below go by view number less one.
const char *const kListNames[4] = {"listbooks", "listnotes", "listmagazine", "listboros"};
const char *const kButtonNames[5] = {"btnBook", "btnNotebook", "btnMagazine", "btnBoro",
                                     "btnTree"};

QString viewHint(int view)
{
    switch (view) {
    case BrowserPanel::Books: return QStringLiteral("لیست کتاب‌ها");
    case BrowserPanel::Booklets: return QStringLiteral("لیست کتابچه‌ها");
    case BrowserPanel::Periodicals: return QStringLiteral("لیست مجلات");
    case BrowserPanel::Brochures: return QStringLiteral("لیست بروشورها");
    default: return QStringLiteral("لیست درختی منشورات");
    }
}

// The kind a list view shows; nothing for the tree.
std::optional<PublicationKind> kindShownBy(int view)
{
    // The default takes in Tree and numbers outside the enum alike, so listOf() answers null for
    // both.
    switch (view) {
    case BrowserPanel::Books: return PublicationKind::Book;
    case BrowserPanel::Booklets: return PublicationKind::Booklet;
    case BrowserPanel::Periodicals: return PublicationKind::Periodical;
    case BrowserPanel::Brochures: return PublicationKind::Brochure;
    default: return std::nullopt;
    }
}

// Keys after which followSelection() applies the moving-down rule; the keys of isUpKey() get the
// other one, and any further key leaves the list in place.
bool isDownKey(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_PageDown || key == Qt::Key_End;
}

bool isUpKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_Home;
}

} // namespace

// The contents are read as an argument, before even the QWidget base exists, so a RuvoError thrown
// here leaves no half-built panel behind.
BrowserPanel::BrowserPanel(Library &library, QWidget *parent)
    : BrowserPanel(library.browserContents(), library, parent)
{
}

BrowserPanel::BrowserPanel(BrowserContents contents, Library &library, QWidget *parent)
    : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("pnlViewLib"));
    setFixedSize(art::browser::size);
    setLayoutDirection(Qt::RightToLeft);
    // Qt then does not erase the panel before paintEvent(), which has to cover every pixel itself;
    // a gap in the background picture would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_searchButton = new StateButton(this);
    m_searchButton->setObjectName(QStringLiteral("btnSearch"));
    m_searchButton->setGeometry(art::browser::search);
    m_searchButton->setToolTip(QStringLiteral("جستجو در متن منشورات"));
    connect(m_searchButton, &StateButton::clicked, this, &BrowserPanel::searchPanelRequested);

    buildViews(std::move(contents));
    buildViewButtons();
    buildFindControls(library.home()); // last: the history drop-down lies over the box
    m_blend = new BlendTransition(this, kBlendMs, this);
}

BrowserPanel::~BrowserPanel() = default;

void BrowserPanel::buildFindControls(const LibraryHome &home)
{
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("tFind"));
    m_findBox->setGeometry(art::browser::findBox);
    m_findBox->setFrame(false);
    m_findBox->setFont(theme::font(theme::Face::Interface, 12));
    m_findBox->setTextMargins(2, 0, 2, 0);
    m_findBox->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1; padding: 0; }")
                                 .arg(theme::colour::ink.name()));

    m_findButton = new StateButton(this);
    m_findButton->setObjectName(QStringLiteral("btnFind"));
    m_findButton->setGeometry(art::browser::findButton);
    m_findButton->setToolTip(QStringLiteral("یافتن مورد بعدی"));
    connect(m_findButton, &StateButton::clicked, this, &BrowserPanel::findNext);

    m_historyDrop = new StateButton(this);
    m_historyDrop->setObjectName(QStringLiteral("btncmb_view"));
    m_historyDrop->setGeometry(art::browser::historyDrop);

    m_historyList = new QListWidget(this);
    m_historyList->setObjectName(QStringLiteral("ListFind"));
    m_historyList->setGeometry(art::browser::historyList);
    m_historyList->setLayoutDirection(Qt::RightToLeft);
    m_historyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyList->setMouseTracking(true);
    // A view does not own its delegate, so the list is passed as the parent that deletes it.
    m_historyList->setItemDelegate(new EntryDelegate(listscrolling::kEntryHeight,
                                                     EntryDelegate::Rules::None, m_historyList));
    m_historyList->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: 1px solid %2; }")
                                     .arg(theme::colour::card.name(), theme::colour::inkSoft.name()));

    // Made after the three widgets it ties together. Submitting from it and clicking the find
    // button both run findNext().
    m_history = new HistoryCombo(m_findBox, m_historyDrop, m_historyList, home.findHistoryFile(), this);
    connect(m_history, &HistoryCombo::submitted, this, &BrowserPanel::findNext);
}

void BrowserPanel::buildViews(BrowserContents contents)
{
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("scr"));
    m_box->setGeometry(art::browser::box);
    // A plain widget paints no background by itself; with auto fill the palette's Window colour
    // shows wherever the current view does not cover the box.
    m_box->setAutoFillBackground(true);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Window, theme::colour::card);
    m_box->setPalette(palette);

    // The lists, then the tree: view n is child n - 1 of the box.
    for (const PublicationKind kind : allPublicationKinds) {
        const size_t index = size_t(kindIndex(kind));
        auto *list = new PublicationListView(m_box);
        list->setObjectName(QLatin1String(kListNames[index]));
        // The list is sized by its entries and not by the box, so the length of a page has to be
        // counted from the box height.
        list->setPageStep(listscrolling::entriesPerPage(m_box->height()));
        fillList(list, contents.lists[index]);
        connect(list, &PublicationListView::publicationChosen, this,
                [this](qint64 idx) { Q_EMIT publicationActivated(idx, true); });
        connect(list, &PublicationListView::keyReleased, this,
                [this, list](int key) { followSelection(list, key); });
        m_lists[index] = list;
    }

    m_tree = new PublicationTreeView(m_box);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setGeometry(m_box->rect());
    m_tree->hide();
    m_tree->setTree(contents.tree);
    m_treeError = contents.treeError;
    connect(m_tree, &PublicationTreeView::nodeChosen, this, &BrowserPanel::openFromNode);

    using namespace art::browser;
    m_vertical = new ImageScrollbar(scrollbars::browserVertical(verticalGroove, upArrow, downArrow),
                                    art::verticalThumb(), this);
    m_horizontal = new ImageScrollbar(scrollbars::browserHorizontal(horizontalGroove), art::horizontalThumb(), this);
    m_coupler = new BoxScrollCoupler(m_box, m_vertical, m_horizontal, this);

    // The steps of showView() without the blend. Calling showView(Books) here would do nothing,
    // because m_activeView already starts as Books. The place is saved and restored so that
    // whatever setView() does to the position is undone.
    PublicationListView *books = listOf(Books);
    books->show();
    placeThumbsFor(books);
    const QPoint place = books->pos();
    m_coupler->setView(books, false);
    books->move(place);
}

// Gives the list its entries, then a geometry worked out from its widest text and its entry count.
// That geometry includes the position, so a refilled list loses its scroll offset. It is left
// hidden, and the caller must show it if it is the active one. An empty list passes a width and a
// count of 0.
void BrowserPanel::fillList(PublicationListView *list, const QVector<PublicationEntry> &entries)
{
    list->setEntries(entries);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const PublicationEntry &entry : entries)
        widest = qMax(widest, metrics.horizontalAdvance(entry.text));
    list->setGeometry(listscrolling::listPlace(widest, int(entries.size()), m_box->width()));
    list->hide();
}

void BrowserPanel::reloadLists()
{
    // Read completely before the first view is touched: when this throws, no list has been
    // refilled and the node lookup is still kept.
    const PublicationLists entries = m_library.publicationLists();
    for (const PublicationKind kind : allPublicationKinds) {
        PublicationListView *list = m_lists[size_t(kindIndex(kind))];
        fillList(list, entries[size_t(kindIndex(kind))]);
        // fillList() has just hidden this list and moved it, so it is shown and coupled anew.
        // While the tree is shown listOf() gives null, no list matches, and all four stay hidden.
        if (list == listOf(m_activeView)) {
            list->show();
            placeThumbsFor(list);
            const QPoint place = list->pos();
            m_coupler->setView(list, false);
            list->move(place);
        }
    }
    m_nodedPublications.reset(); // a new publication may name a node
}

void BrowserPanel::buildViewButtons()
{
    // Views count from 1 and the arrays from 0, so Tree (5) uses element 4. The lambda captures
    // the view by value, since the loop variable is gone by the time of a click.
    for (int view = Books; view <= Tree; ++view) {
        auto *button = new StateButton(this);
        button->setObjectName(QLatin1String(kButtonNames[view - 1]));
        button->setToolTip(viewHint(view));
        button->setGeometry(art::browser::viewButtons[view - 1]);
        connect(button, &StateButton::clicked, this, [this, view] { showView(view); });
        m_viewButtons[view - 1] = button;
    }
    // Only the books and the tree are offered; the other lists are filled all the same.
    for (int view : {Booklets, Periodicals, Brochures})
        m_viewButtons[view - 1]->setEnabled(false);
}

// Null for the tree and for numbers outside the enum, so a caller that uses the result unchecked
// must have ruled those out, as findNext() does by returning early for the tree.
PublicationListView *BrowserPanel::listOf(int view) const
{
    const std::optional<PublicationKind> kind = kindShownBy(view);
    return kind ? m_lists[size_t(kindIndex(*kind))] : nullptr;
}

QWidget *BrowserPanel::viewWidget(int view) const
{
    if (view == Tree)
        return m_tree;
    return listOf(view);
}

// Works from the list's current geometry alone, so it must run after the list has been placed and
// before anything else moves it.
void BrowserPanel::placeThumbsFor(PublicationListView *list)
{
    const QSize box = m_box->contentsRect().size();
    m_horizontal->setPlace(listscrolling::horizontalThumb(list->x(), list->width(), box.width()));
    m_vertical->setPlace(listscrolling::verticalThumb(list->y(), list->height(), box.height()));
}

void BrowserPanel::showView(int view)
{
    // Also guards the subscripts and the viewWidget() results below, which rely on a number from 1
    // to 5. Whether the button is enabled plays no part: a direct call with Booklets shows that
    // list.
    if (view == m_activeView || view < Books || view > Tree)
        return;
    // Comes before the first visible change, and play() after the last one, so that the blend
    // spans the whole switch.
    m_blend->prepare();

    QWidget *shown = viewWidget(view);
    PublicationListView *list = listOf(view);
    if (list)
        placeThumbsFor(list);
    m_viewButtons[view - 1]->setPictures(m_art.views[view - 1].active);
    shown->show();
    shown->setFocus(Qt::OtherFocusReason);
    // The list keeps its own place; the thumbs were set from it.
    const QPoint place = shown->pos();
    m_coupler->setView(shown, view == Tree);
    if (list)
        list->move(place);

    // m_activeView still names the old view here. It may change only after the old button and
    // widget are switched off, or the new ones would be hit instead.
    m_viewButtons[m_activeView - 1]->setPictures(m_art.views[m_activeView - 1].inactive);
    viewWidget(m_activeView)->hide();

    m_activeView = view;
    m_blend->play();
    if (view == Tree && m_tree->hasFocus())
        m_tree->viewport()->update();
}

// Moves the list so that the current row follows the key, then sets the vertical thumb to match.
// Without a current row, or after a key of neither direction, the list keeps its top but the thumb
// is still set again. The horizontal position is not changed.
void BrowserPanel::followSelection(PublicationListView *list, int key)
{
    const int row = list->currentRow();
    const int boxHeight = m_box->contentsRect().height();
    int top = list->y();
    if (row >= 0 && isDownKey(key))
        top = listscrolling::topAfterMovingDown(row, top, boxHeight);
    else if (row >= 0 && isUpKey(key))
        top = listscrolling::topAfterMovingUp(row, top);
    list->move(list->x(), top);
    m_vertical->setPlace(listscrolling::verticalThumb(top, list->height(), boxHeight));
}

// Each search starts after the present selection, so repeated calls walk on: with matches in rows
// 3 and 7 and nothing selected, the first call selects 3, the second 7, and a third changes
// nothing.
void BrowserPanel::findNext()
{
    const QString text = m_findBox->text();
    if (m_activeView == Tree) {
        if (const auto path = findNextInTree(m_tree->tree(), m_tree->selectedPath(), text))
            m_tree->showFound(*path);
        return;
    }
    PublicationListView *list = listOf(m_activeView);
    const int row = findNextInList(list->entryTexts(), list->currentRow(), text);
    // Covers an empty find box as well as no further match; the old selection stays.
    if (row < 0)
        return;
    list->setCurrentRow(row);
    // A match lies below the old row in every case, so the rule for moving down is the right one
    // to bring it into view.
    followSelection(list, Qt::Key_Down);
}

// Asks the books list whichever view is shown; with no selected key nothing is emitted.
void BrowserPanel::openSelectedEntry()
{
    if (const auto idx = listOf(Books)->selectedKey())
        Q_EMIT publicationActivated(*idx, true);
}

void BrowserPanel::openFromNode(qint32 tag)
{
    // The optional tells "not read yet" from "read, but empty", so an empty answer is not asked
    // for again. A failed reading leaves it unset, and reloadLists() clears it.
    if (!m_nodedPublications) {
        WaitCursor wait; // without the node index this reads past every stored PDF
        try {
            m_nodedPublications = m_library.nodedPublications();
        } catch (const RuvoError &) {
            Q_EMIT nodeLookupFailed(); // asked again at the next opening
            return;
        }
    }
    // A node that names no publication is passed over in silence, unlike a failed lookup.
    if (const auto idx = publicationAtNode(*m_nodedPublications, tag))
        Q_EMIT publicationActivated(*idx, false);
}

void BrowserPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_art.background);
}

void BrowserPanel::showEvent(QShowEvent *event)
{
    // A null background marks that the pictures are not made yet, so later shows skip this block.
    // The button pictures follow m_activeView, which keeps them right even if showView() was
    // called while the panel was still hidden.
    if (m_art.background.isNull()) {
        m_art = art::browserPanel();
        m_searchButton->setPictures(m_art.search);
        m_findButton->setPictures(m_art.find);
        m_historyDrop->setPictures(m_art.historyDrop);
        for (int view = Books; view <= Tree; ++view)
            m_viewButtons[view - 1]->setPictures(view == m_activeView ? m_art.views[view - 1].active
                                                                      : m_art.views[view - 1].inactive);
    }
    QWidget::showEvent(event);
}
