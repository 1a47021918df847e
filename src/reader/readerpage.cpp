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

ReaderPage::ReaderPage(Library &library, Building building, QWidget *parent)
    : ShellPage(PageId::Reader, parent),
      m_library(library)
{
    if (building == Building::Now)
        completeBuilding();
}

ReaderPage::~ReaderPage() = default;

void ReaderPage::completeBuilding()
{
    if (m_built)
        return;
    m_built = true;
    // The page's pictures are drawn on its first show (ensurePictures).
    m_background = new PictureLabel(this);
    m_background->setObjectName(QStringLiteral("imgback"));
    m_background->resize(art::pageSize);
    m_background->installEventFilter(this);

    m_view = new PdfView(this);
    buildViewer();
    buildBars();

    m_scrollbar = new ImageScrollbar(scrollbars::readerPage(place::track), art::verticalThumb(), this);
    m_coupler = new PageThumbCoupler(m_scrollbar, m_view, this);
    m_scrollbar->raise();

    m_panels = new ReaderPanels(this);
    m_panels->setObjectName(QStringLiteral("pnls"));
    m_panels->setGeometry(place::panels);

    m_gridTimer = new QTimer(this);
    m_gridTimer->setObjectName(QStringLiteral("tmrGrid"));
    m_gridTimer->setSingleShot(true);
    m_gridTimer->setInterval(50);

    buildPanels();

    m_printPanel = new PrintProgressPanel(this);
    m_printPanel->setObjectName(QStringLiteral("pnlprint"));
    connect(m_view, &PdfView::printStatus, m_printPanel, &PrintProgressPanel::report);
    connect(m_view, &PdfView::printFailed, this, [this] { showMessage(QMessageBox::Warning, printFailedText()); });

    // The list opens over the view, so it is made last to lie in front.
    m_zoomList = new ZoomList(m_controls.zoomLabel, this);
    m_zoomList->setObjectName(QStringLiteral("listzoom"));
    m_zoomList->setGeometry(place::zoomList);
    connect(m_zoomList, &ZoomList::chosen, this, [this](int index) { applyZoomEntry(m_view, index); });
    followZoom(m_view, m_zoomList, m_controls.zoomLabel);

    // The second view of the same publication, made once and shown again and again.
    m_fullView = new FullScreenView(QFileInfo(m_library.home().databaseFile()).absolutePath(), this);
    connect(m_fullView, &FullScreenView::informationRequested, this, &ReaderPage::showBookInformation);
    connect(m_fullView, &FullScreenView::captureRequested, this, &ReaderPage::captureRequested);

    m_hitMarker = new HitMarker(this);
    connect(m_hitMarker, &HitMarker::finished, this, &ReaderPage::showMarks);
    m_markingNote = new QLabel(noteOnUnmarkedPage(), m_view);
    m_markingNote->setObjectName(QStringLiteral("lblMarkingNote"));
    m_markingNote->setWordWrap(true);
    m_markingNote->setAlignment(Qt::AlignCenter);
    m_markingNote->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff8d0; color: #4a3b00; border: 1px solid #d8c070;"
        " border-radius: 4px; padding: 6px 10px; }"));
    m_markingNote->hide();
}

void ReaderPage::buildPanels()
{
    const SidePanels panels = m_makePanels ? m_makePanels() : SidePanels{};
    m_panels->setPanels(panels.library, panels.search);
    connect(m_gridTimer, &QTimer::timeout, this, [this] {
        if (m_panels->searchShown())
            Q_EMIT searchResultsDue();
    });
}

void ReaderPage::buildViewer()
{
    m_view->setObjectName(QStringLiteral("PDF"));
    m_view->setGeometry(place::view);
    m_view->setMatteColor(Qt::white);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followPointerWhileDragging(m_view);
    m_view->viewport()->installEventFilter(this);
}

void ReaderPage::buildBars()
{
    const PageControlPlaces places{place::print, place::copyText, place::hand, place::select, place::zoomDrop,
                             place::zoomLabel, place::first, place::back, place::pageBox, place::next,
                             place::end, place::pages, place::title, place::info, place::exit,
                             13, QMargins(4, 0, 6, 0)};
    m_controls = PageControls::make(this, places);
    m_fullScreen = barButton(this, place::fullScreen, QStringLiteral("نمایش تمام صفحه"));
    m_note = barButton(this, place::note, QStringLiteral("مشاهده یادداشت های ذخیره شده"));
    m_modes = new ViewModeImages(m_controls.hand, m_controls.select, art::ModePictures{}, m_view, this);
    m_controls.hand->setGeometry(place::hand); // sized before their pictures come
    m_controls.select->setGeometry(place::select);

    m_controls.turnPagesOf(m_view);
    connect(m_controls.print, &StateButton::clicked, this, &ReaderPage::printBook);
    connect(m_controls.copyText, &StateButton::clicked, this, [this] { Q_EMIT captureRequested(m_view); });
    connect(m_fullScreen, &StateButton::clicked, this, &ReaderPage::showFullScreen);
    connect(m_controls.zoomDrop, &StateButton::clicked, this, &ReaderPage::toggleZoomList);
    connect(m_controls.info, &StateButton::clicked, this, [this] { showBookInformation(this); });
    connect(m_controls.exit, &StateButton::clicked, this, [this] { Q_EMIT navigationRequested(NavControl::Back); });
    connect(m_note, &StateButton::clicked, this, &ReaderPage::notesRequested);
}

void ReaderPage::loadpdf(qint64 idx)
{
    completeBuilding();
    m_searchIdx = idx;
    PublicationOpening opening = m_library.openPublication(idx);
    switch (opening.outcome) {
    case PublicationOpening::Outcome::NoPdf:
        // The empty view, the labels and the information dialog all speak of the publication
        // asked for, not of the one shown before.
        m_info = opening.info;
        m_view->closeFile();
        m_buffer = QByteArray();
        m_controls.pageBox->setPageCount(0);
        m_controls.pageBox->showPage(0);
        showTitle(::persianDigits(m_info.titleText()));
        m_controls.pages->setText(m_info.id ? m_info.pagesText() : QString());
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
    m_hitMarker->cancel(); // marks found on the page of the last publication are no longer wanted
    m_view->loadDocument(std::move(opening.document));
    m_controls.pageBox->setPageCount(m_view->numPages());
    m_controls.pageBox->showPage(m_view->currentPage());
    showTitle(::persianDigits(m_info.titleText()));
    m_controls.pages->setText(m_info.pagesText());
    m_pdfLoaded = true;
}

void ReaderPage::showTitle(const QString &title)
{
    m_titleText = title;
    const QRect room = m_controls.title->contentsRect();
    m_controls.title->setText(m_controls.title->fontMetrics().elidedText(title, Qt::ElideRight, room.width()));
    m_controls.title->setToolTip(title);
}

void ReaderPage::openFromBrowser(qint64 idx, bool fitWidth)
{
    completeBuilding();
    WaitCursor wait;
    RedrawPause pause(m_view, !m_activating);
    loadpdf(idx);
    if (m_pdfLoaded && fitWidth)
        chooseZoomEntry(0);
}

void ReaderPage::openHit(qint64 bookid, int pageno, const HitWords &words)
{
    completeBuilding();
    WaitCursor wait;
    RedrawPause pause(m_view);
    if (bookid != m_searchIdx)
        loadpdf(bookid);
    m_view->setCurrentPage(pageno);
    if (m_pdfLoaded) {
        chooseZoomEntry(0);
        markHits(m_view->currentPage(), words);
    }
}

void ReaderPage::markHits(int page, const HitWords &words)
{
    completeBuilding();
    m_markingNote->hide();
    m_hitMarker->request(m_view->document(), page, words);
}

void ReaderPage::showMarks(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes)
{
    if (outcome == HitMarker::Outcome::TooManyGlyphs) {
        const int width = std::min(420, m_view->width() - 20);
        m_markingNote->setFixedWidth(width);
        m_markingNote->adjustSize();
        m_markingNote->move((m_view->width() - width) / 2, 12);
        m_markingNote->show();
        m_markingNote->raise();
        QTimer::singleShot(8000, m_markingNote, &QLabel::hide);
    }
    if (!boxes.isEmpty())
        applyMarks(page, boxes);
    Q_EMIT hitMarkingFinished();
}

void ReaderPage::applyMarks(int page, const QVector<QRectF> &boxes)
{
    RedrawPause pause(m_view);
    m_view->clearRegions();
    for (const QRectF &box : boxes)
        m_view->addRegion(page, box, hitColour);
}

void ReaderPage::chooseZoomEntry(int index)
{
    completeBuilding();
    m_zoomList->showEntry(index);
    applyZoomEntry(m_view, index);
}

void ReaderPage::toggleZoomList()
{
    completeBuilding();
    m_zoomList->setVisible(m_zoomList->isHidden());
    if (m_zoomList->isVisible())
        m_zoomList->raise();
}

void ReaderPage::printBook()
{
    completeBuilding();
    printWithProgress(m_view, m_printPanel);
}

void ReaderPage::showFullScreen()
{
    completeBuilding();
    m_zoomList->hide();
    m_fullView->showFor({m_view, m_titleText, m_controls.pages->text()});
}

void ReaderPage::showBookInformation(QWidget *over)
{
    // The publication whose labels are shown: after a failed opening that is still the one
    // shown before, not the key asked for.
    BookInfoDialog::open(m_library, m_info.id, over);
}

void ReaderPage::showLibraryPanel()
{
    completeBuilding();
    m_panels->showLibrary();
}

void ReaderPage::showSearchPanel()
{
    completeBuilding();
    m_panels->showSearch();
    Q_EMIT searchResultsDue();
}

void ReaderPage::activate()
{
    m_gridTimer->start();
    if (!m_firstActivation)
        return;
    m_activating = true;
    m_view->setEnableSelect(false);
    m_view->setContinuousMode(true);
    m_view->setEnableMouseEvents(true);
    m_modes->setHandMode();
    m_controls.zoomLabel->setText(zoomentries::texts().at(0));
    Q_EMIT firstShowing();
    m_activating = false;
    m_firstActivation = false;
}

void ReaderPage::ensurePictures()
{
    if (m_picturesDrawn)
        return;
    m_picturesDrawn = true;
    const art::ReaderPageArt art = art::readerPage();
    m_background->setPicture(art.background);
    m_controls.setPictures(art);
    m_fullScreen->setPictures(art.fullScreen);
    m_note->setPictures(art.note);
    m_modes->setPictures(art.modes);
}

void ReaderPage::setVisible(bool visible)
{
    if (visible)
        completeBuilding(); // before the showing, which shows the children made here
    ShellPage::setVisible(visible);
}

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
    if (m_view)
        m_view->closeFile();
    event->accept();
}

bool ReaderPage::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_zoomList) {
        // Nothing is watched before the page is complete.
    } else if (watched == m_background && event->type() == QEvent::MouseButtonPress) {
        // A click on the page's ground closes the drop-down lists and counts as a click on the
        // page scrollbar's track.
        m_zoomList->hide();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_coupler->trackClicked(m_background->mapTo(this, mouse->position().toPoint()));
    } else if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_zoomList->hide();
    }
    return ShellPage::eventFilter(watched, event);
}

void ReaderPage::showMessage(QMessageBox::Icon icon, const QString &text)
{
    if (m_message)
        m_message(icon, text);
    else
        showMessageBox(this, icon, text);
}
