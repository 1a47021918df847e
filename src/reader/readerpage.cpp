/*
 * Runs the reading of one publication: it takes the record and the PDF from the Library, fills the
 * view, the page box and the labels, and marks search hits. The widgets sit in Parts, which
 * parts() builds on demand and joins by signals. Openings end in loadpdf(); openFromBrowser() and
 * openHit() add the hourglass, the paused redrawing and the zoom. Marking is a request and a later
 * answer, from markHits() to showMarks(). Showing has a fixed order: widgets, pictures, then
 * activate(), whose first run also emits firstShowing().
 */
#include "reader/readerpage.h"

#include "data/libraryhome.h"
#include "data/persiandigits.h"
#include "library/core/library.h"
#include "look/artwork.h"
#include "look/readerartwork.h"
#include "look/theme.h"
#include "reader/bookinfodialog.h"
#include "reader/core/printprogress.h"
#include "reader/core/publicationopening.h"
#include "reader/core/scrollbarinstances.h"
#include "reader/core/zoomentries.h"
#include "reader/fullscreenview.h"
#include "reader/pagethumbcoupler.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader/pdfviewcontrols.h"
#include "reader/printprogresspanel.h"
#include "reader/readerpanels.h"
#include "reader/viewmodeimages.h"
#include "widgets/imagescrollbar.h"
#include "widgets/messagebox.h"
#include "widgets/pagenumberbox.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"
#include "widgets/waitcursor.h"
#include "widgets/zoomlist.h"
#include <algorithm>

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

namespace place = art::readerpage;

// The marks of search hits, laid over the page as a yellow highlighter.
const QColor hitColour(0xff, 0xff, 0x00);

// Switches the view's redrawing off for a scope when asked, and back on at every way out.
class RedrawPause
{
public:
    // Holds the view only if redrawing was on at this moment, which makes pauses nest: inside an
    // outer pause the inner one holds null, and its end leaves redrawing off until the outer one
    // ends.
    RedrawPause(PdfView *view, bool pause = true) : m_view(pause && view->enableRedraw() ? view : nullptr)
    {
        if (m_view)
            m_view->setEnableRedraw(false);
    }
    ~RedrawPause()
    {
        if (m_view)
            m_view->setEnableRedraw(true);
    }
    // A copy would hold the same view and switch redrawing on when the first of the two ends, too
    // early for the other.
    RedrawPause(const RedrawPause &) = delete;
    RedrawPause &operator=(const RedrawPause &) = delete;

private:
    PdfView *m_view;
};

} // namespace

QString ReaderPage::noPdfText()
{
    return QStringLiteral("متاسفانه اطلاعات متن این کتاب موجود نمی‌باشد");
}

QString ReaderPage::noteOnUnmarkedPage()
{
    return QStringLiteral("این صفحه بیش از اندازه متن دارد؛ واژه‌های جستجو روی آن نشان داده نشدند.");
}

QString ReaderPage::openingFailedText()
{
    return QStringLiteral("متاسفانه در نمایش اطلاعات اشکالی بروز نموده ، لطفا دوباره سعی کنید");
}

// Every widget of the page but the page itself. Each pointer is set once the page is built
// (parts()) and lives as long as the page.
struct ReaderPage::Parts
{
    PageControls controls;
    PictureLabel *background = nullptr;
    PdfView *view = nullptr;
    StateButton *fullScreen = nullptr;
    ViewModeImages *modes = nullptr;
    ZoomList *zoomList = nullptr;
    StateButton *note = nullptr;
    ImageScrollbar *scrollbar = nullptr;
    PageThumbCoupler *coupler = nullptr;
    PrintProgressPanel *printPanel = nullptr;
    ReaderPanels *panels = nullptr;
    FullScreenView *fullView = nullptr;
    // Single shot of 50 ms started at each activation; when it runs out, new search results are
    // asked for if the search panel is then the one shown.
    QTimer *gridTimer = nullptr;
    HitMarker *hitMarker = nullptr;
    // A child of the view and not of the page, so its position counts from the view's corner.
    QLabel *markingNote = nullptr;
};

// With Building::Now, panelAreaMade() is emitted inside this constructor, before a caller can have
// connected to it. An owner that wants to answer the signal passes Later, connects, and then asks
// for completeBuilding().
ReaderPage::ReaderPage(Library &library, Building building, QWidget *parent)
    : ShellPage(PageId::Reader, parent),
      m_library(library)
{
    if (building == Building::Now)
        completeBuilding();
}

// Defaulted here and not in the header because the unique_ptr can delete Parts only where that
// struct is complete.
ReaderPage::~ReaderPage() = default;

void ReaderPage::completeBuilding()
{
    parts();
}

// Builds the widgets on the first call and returns the same set afterwards. They are collected in
// a local object that moves to m_parts at the end, so a non-null m_parts means a finished set. A
// call from within the building would start a second set, which the assertion catches in debug
// builds.
ReaderPage::Parts &ReaderPage::parts()
{
    if (m_parts)
        return *m_parts;
    // Nothing made here may ask for the parts before they are complete.
    Q_ASSERT(!m_building);
    m_building = true;
    auto made = std::make_unique<Parts>();
    Parts &p = *made;
    // The page's pictures are drawn on its first show (ensurePictures).
    p.background = new PictureLabel(this);
    p.background->setObjectName(QStringLiteral("imgback"));
    p.background->resize(art::pageSize);

    p.view = new PdfView(this);
    buildViewer(p);
    buildBars(p);

    p.scrollbar = new ImageScrollbar(scrollbars::readerPage(place::track), art::verticalThumb(), this);
    p.coupler = new PageThumbCoupler(p.scrollbar, p.view, this);
    p.scrollbar->raise();

    p.panels = new ReaderPanels(this);
    p.panels->setObjectName(QStringLiteral("pnls"));
    p.panels->setGeometry(place::panels);

    p.gridTimer = new QTimer(this);
    p.gridTimer->setObjectName(QStringLiteral("tmrGrid"));
    p.gridTimer->setSingleShot(true);
    p.gridTimer->setInterval(50);
    connect(p.gridTimer, &QTimer::timeout, this, [this, panels = p.panels] {
        if (panels->searchShown())
            Q_EMIT searchResultsDue();
    });

    p.printPanel = new PrintProgressPanel(this);
    p.printPanel->setObjectName(QStringLiteral("pnlprint"));
    connect(p.view, &PdfView::printStatus, p.printPanel, &PrintProgressPanel::report);
    connect(p.view, &PdfView::printFailed, this, [this] { showMessage(QMessageBox::Warning, printFailedText()); });

    // The list opens over the view, so it is made last to lie in front.
    p.zoomList = new ZoomList(p.controls.zoomLabel, this);
    p.zoomList->setObjectName(QStringLiteral("listzoom"));
    p.zoomList->setGeometry(place::zoomList);
    connect(p.zoomList, &ZoomList::chosen, this, [view = p.view](int index) { applyZoomEntry(view, index); });
    followZoom(p.view, p.zoomList, p.controls.zoomLabel);

    // The second view of the same publication, made once and shown again and again.
    p.fullView = new FullScreenView(QFileInfo(m_library.home().databaseFile()).absolutePath(), this);
    connect(p.fullView, &FullScreenView::informationRequested, this, &ReaderPage::showBookInformation);
    connect(p.fullView, &FullScreenView::captureRequested, this, &ReaderPage::captureRequested);

    p.hitMarker = new HitMarker(this);
    connect(p.hitMarker, &HitMarker::finished, this, &ReaderPage::showMarks);
    p.markingNote = new QLabel(noteOnUnmarkedPage(), p.view);
    p.markingNote->setObjectName(QStringLiteral("lblMarkingNote"));
    p.markingNote->setWordWrap(true);
    p.markingNote->setAlignment(Qt::AlignCenter);
    p.markingNote->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff8d0; color: #4a3b00; border: 1px solid #d8c070;"
        " border-radius: 4px; padding: 6px 10px; }"));
    p.markingNote->hide();

    m_parts = std::move(made);
    m_building = false;
    // Watched from here on, when every part the filter touches is there.
    m_parts->background->installEventFilter(this);
    m_parts->view->viewport()->installEventFilter(this);
    // Comes last because a slot may call straight back into the page: parts() now returns the
    // finished set, and the area already has the geometry that ReaderPanels::setPanels() copies to
    // the panels.
    Q_EMIT panelAreaMade(m_parts->panels);
    return *m_parts;
}

void ReaderPage::buildViewer(Parts &p)
{
    PdfView *view = p.view;
    view->setObjectName(QStringLiteral("PDF"));
    view->setGeometry(place::view);
    view->setFrameShape(QFrame::NoFrame);
    // The view's own bars stay off, as the page has an ImageScrollbar of its own, tied to the view
    // by the coupler.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followPointerWhileDragging(view);
}

void ReaderPage::buildBars(Parts &p)
{
    const PageControlPlaces places{place::print, place::copyText, place::hand, place::select, place::zoomDrop,
                             place::zoomLabel, place::first, place::back, place::pageBox, place::next,
                             place::end, place::pages, place::title, place::info, place::exit,
                             13, QMargins(4, 0, 6, 0)};
    p.controls = PageControls::make(this, places);
    p.fullScreen = barButton(this, place::fullScreen, QStringLiteral("نمایش تمام صفحه"));
    p.note = barButton(this, place::note, QStringLiteral("مشاهده یادداشت های ذخیره شده"));
    // Starts with empty pictures; ensurePictures() hands over the real ones on the first show.
    p.modes = new ViewModeImages(p.controls.hand, p.controls.select, art::ModePictures{}, p.view, this);
    p.controls.hand->setGeometry(place::hand); // sized before their pictures come
    p.controls.select->setGeometry(place::select);

    p.controls.turnPagesOf(p.view);
    connect(p.controls.print, &StateButton::clicked, this, &ReaderPage::printBook);
    connect(p.controls.copyText, &StateButton::clicked, this, [this, view = p.view] { Q_EMIT captureRequested(view); });
    connect(p.fullScreen, &StateButton::clicked, this, &ReaderPage::showFullScreen);
    connect(p.controls.zoomDrop, &StateButton::clicked, this, &ReaderPage::toggleZoomList);
    connect(p.controls.info, &StateButton::clicked, this, [this] { showBookInformation(this); });
    connect(p.controls.exit, &StateButton::clicked, this, [this] { Q_EMIT navigationRequested(NavControl::Back); });
    connect(p.note, &StateButton::clicked, this, &ReaderPage::notesRequested);
}

// The key is stored before the outcome is known, while the record, the buffer and the labels
// change only in the branches that replace them. The Failed branch therefore returns before any of
// these is touched.
void ReaderPage::loadpdf(qint64 idx)
{
    Parts &p = parts();
    m_searchIdx = idx;
    PublicationOpening opening = m_library.openPublication(idx);
    switch (opening.outcome) {
    case PublicationOpening::Outcome::NoPdf:
        // The empty view, the labels and the information dialog all speak of the publication
        // asked for, not of the one shown before.
        m_info = opening.info;
        p.view->closeFile();
        m_buffer = QByteArray();
        p.controls.pageBox->setPageCount(0);
        p.controls.pageBox->showPage(0);
        showTitle(::persianDigits(m_info.titleText()));
        // A record whose id is 0 gets an empty page label instead of a text made from blank data.
        p.controls.pages->setText(m_info.id ? m_info.pagesText() : QString());
        showMessage(QMessageBox::Information, noPdfText());
        return;
    case PublicationOpening::Outcome::Failed:
        m_pdfLoaded = false;
        showMessage(QMessageBox::Warning, openingFailedText());
        return;
    case PublicationOpening::Outcome::Opened:
        break;
    }
    // Everything of the opening is taken over at once, so that the record, the buffer and
    // the view always speak of the same publication.
    m_info = opening.info;
    m_buffer = opening.bytes;
    p.hitMarker->cancel(); // marks found on the page of the last publication are no longer wanted
    p.view->loadDocument(std::move(opening.document));
    // Count and current page are read back from the view, so both lines have to follow
    // loadDocument().
    p.controls.pageBox->setPageCount(p.view->numPages());
    p.controls.pageBox->showPage(p.view->currentPage());
    showTitle(::persianDigits(m_info.titleText()));
    p.controls.pages->setText(m_info.pagesText());
    m_pdfLoaded = true;
}

// Keeps the title in three forms: whole in m_titleText for the full-screen view, cut with an
// ellipsis to the label's contents width, and whole again as the tooltip, where a cut title can
// still be read.
void ReaderPage::showTitle(const QString &title)
{
    Parts &p = parts();
    m_titleText = title;
    const QRect room = p.controls.title->contentsRect();
    p.controls.title->setText(p.controls.title->fontMetrics().elidedText(title, Qt::ElideRight, room.width()));
    p.controls.title->setToolTip(title);
}

// Besides direct calls this can run inside activate(), when a slot of firstShowing() opens the
// selected entry. m_activating is then true and the pause holds no view.
void ReaderPage::openFromBrowser(qint64 idx, bool fitWidth)
{
    Parts &p = parts();
    WaitCursor wait;
    // Declared after the hourglass and so destroyed before it: redrawing comes back while the wait
    // cursor is still up.
    RedrawPause pause(p.view, !m_activating);
    loadpdf(idx);
    if (m_pdfLoaded && fitWidth)
        chooseZoomEntry(0);
}

// The order matters: the publication first, then the page within it, then the zoom, and the
// marking last, for the page that is finally shown.
void ReaderPage::openHit(qint64 bookid, int pageno, const HitWords &words)
{
    Parts &p = parts();
    WaitCursor wait;
    RedrawPause pause(p.view);
    if (bookid != m_searchIdx)
        loadpdf(bookid);
    p.view->setCurrentPage(pageno);
    if (m_pdfLoaded) {
        chooseZoomEntry(0);
        // Takes the page from the view and not from pageno, so that the marks belong to the page
        // really shown should the two differ.
        markHits(p.view->currentPage(), words);
    }
}

void ReaderPage::markHits(int page, const HitWords &words)
{
    Parts &p = parts();
    // A note left from an earlier hit would speak of the wrong page, so it goes before the new
    // request is made.
    p.markingNote->hide();
    p.hitMarker->request(p.view->document(), page, words);
}

// Receives the answer to the request of markHits(). An empty list of boxes skips applyMarks(), and
// with it the clearing of older marks; the closing signal is sent in either case.
void ReaderPage::showMarks(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes)
{
    Parts &p = parts();
    if (outcome == HitMarker::Outcome::TooManyGlyphs) {
        // At most 420 wide, with 10 pixels free on each side in a narrow view: a view 800 wide
        // gives 420 at x = 190, one 400 wide gives 380 at x = 10.
        const int width = std::min(420, p.view->width() - 20);
        // The width is fixed first, because adjustSize() works out the height of the wrapped text
        // from it.
        p.markingNote->setFixedWidth(width);
        p.markingNote->adjustSize();
        p.markingNote->move((p.view->width() - width) / 2, 12);
        p.markingNote->show();
        p.markingNote->raise();
        // The label is the timer's context object, so the call is dropped if the label is
        // destroyed within the 8 seconds.
        QTimer::singleShot(8000, p.markingNote, &QLabel::hide);
    }
    if (!boxes.isEmpty())
        applyMarks(page, boxes);
    Q_EMIT hitMarkingFinished();
}

void ReaderPage::applyMarks(int page, const QVector<QRectF> &boxes)
{
    Parts &p = parts();
    // Covers the clearing and the adding together, so the view does not redraw for each box.
    RedrawPause pause(p.view);
    p.view->clearRegions();
    for (const QRectF &box : boxes)
        p.view->addRegion(page, box, hitColour);
}

// Ends in the same applyZoomEntry() that the list's chosen signal leads to, so a zoom set by the
// program and one picked by the reader act alike.
void ReaderPage::chooseZoomEntry(int index)
{
    Parts &p = parts();
    p.zoomList->showEntry(index);
    applyZoomEntry(p.view, index);
}

void ReaderPage::toggleZoomList()
{
    Parts &p = parts();
    p.zoomList->setVisible(p.zoomList->isHidden());
    if (p.zoomList->isVisible())
        p.zoomList->raise();
}

void ReaderPage::printBook()
{
    Parts &p = parts();
    printWithProgress(p.view, p.printPanel);
}

void ReaderPage::showFullScreen()
{
    Parts &p = parts();
    p.zoomList->hide();
    // Passes the whole title and not the label's text, which may have been shortened to fit the
    // tool bar.
    p.fullView->showFor({p.view, m_titleText, p.controls.pages->text()});
}

void ReaderPage::showBookInformation(QWidget *over)
{
    // The publication whose labels are shown: after a failed opening that is still the one
    // shown before, not the key asked for.
    BookInfoDialog::open(m_library, m_info.id, over);
}

void ReaderPage::showLibraryPanel()
{
    Parts &p = parts();
    p.panels->showLibrary();
}

void ReaderPage::showSearchPanel()
{
    Parts &p = parts();
    p.panels->showSearch();
    // Sent even when the panel was already up and showSearch() had nothing to switch, so a new
    // search redraws its results too.
    Q_EMIT searchResultsDue();
}

// Runs at every showing. Each run starts the grid timer; what follows the test is done once in the
// page's life.
void ReaderPage::activate()
{
    Parts &p = parts();
    p.gridTimer->start();
    if (!m_firstActivation)
        return;
    m_activating = true;
    // Set on the view directly because setHandMode() below returns at once when the images already
    // stand at hand mode, as they do from their making, and would then leave the view untouched.
    p.view->setEnableSelect(false);
    p.view->setContinuousMode(true);
    p.view->setEnableMouseEvents(true);
    p.modes->setHandMode();
    p.controls.zoomLabel->setText(zoomentries::texts().at(0));
    // m_activating is true only while this signal is delivered, so it reaches directly connected
    // slots but not queued ones.
    Q_EMIT firstShowing();
    m_activating = false;
    m_firstActivation = false;
}

// Draws the artwork once, however often the page is shown. Until then the buttons exist with their
// places and connections but without pictures.
void ReaderPage::ensurePictures()
{
    Parts &p = parts();
    if (m_picturesDrawn)
        return;
    m_picturesDrawn = true;
    const art::ReaderPageArt art = art::readerPage();
    p.background->setPicture(art.background);
    p.controls.setPictures(art);
    p.fullScreen->setPictures(art.fullScreen);
    p.note->setPictures(art.note);
    p.modes->setPictures(art.modes);
}

// The building cannot wait for showEvent(): Qt leaves a child added to an already visible parent
// hidden until it is shown by itself.
void ReaderPage::setVisible(bool visible)
{
    if (visible)
        completeBuilding(); // before the showing, which shows the children made here
    ShellPage::setVisible(visible);
}

// The pictures come before the first painting. shown() goes out ahead of activate(), so at the
// first showing its receivers run before those of firstShowing().
void ReaderPage::showEvent(QShowEvent *event)
{
    ensurePictures();
    ShellPage::showEvent(event);
    Q_EMIT shown();
    activate();
}

void ReaderPage::closeEvent(QCloseEvent *event)
{
    // Closing releases the document; nothing about it may keep the page open.
    if (m_parts)
        m_parts->view->closeFile();
    event->accept();
}

bool ReaderPage::eventFilter(QObject *watched, QEvent *event)
{
    const Parts &p = *m_parts; // only the parts are watched
    if (watched == p.background && event->type() == QEvent::MouseButtonPress) {
        // A click on the page's ground closes the drop-down lists and counts as a click on the
        // page scrollbar's track.
        p.zoomList->hide();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is given in the background's coordinates and has to be turned into the page's
        // for the coupler.
        p.coupler->trackClicked(p.background->mapTo(this, mouse->position().toPoint()));
    } else if (watched == p.view->viewport() && event->type() == QEvent::MouseButtonPress) {
        p.zoomList->hide();
    }
    // The presses are passed on, so one that closes the list over the view still reaches the view.
    return ShellPage::eventFilter(watched, event);
}

void ReaderPage::showMessage(QMessageBox::Icon icon, const QString &text)
{
    if (m_message)
        m_message(icon, text);
    else
        showMessageBox(this, icon, text);
}
