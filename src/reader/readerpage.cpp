#include "reader/readerpage.h"

#include "app/artwork.h"
#include "app/messagebox.h"
#include "app/picturelabel.h"
#include "app/readerartwork.h"
#include "app/statebutton.h"
#include "app/theme.h"
#include "app/waitcursor.h"
#include "browser/browserpanel.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "data/libraryhome.h"
#include "data/persiandigits.h"
#include "reader/bookinfodialog.h"
#include "reader/core/printprogress.h"
#include "reader/core/publicationopening.h"
#include "reader/core/scrollbarinstances.h"
#include "reader/core/zoomentries.h"
#include "reader/fullscreenview.h"
#include "reader/imagescrollbar.h"
#include "reader/pagenumberbox.h"
#include "reader/pagethumbcoupler.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader/pdfviewcontrols.h"
#include "reader/printprogresspanel.h"
#include "reader/readerpanels.h"
#include "reader/viewmodeimages.h"
#include "reader/zoomlist.h"
#include <algorithm>
#include "search/searchpanel.h"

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

// The button gets its pictures on the page's first show; until then it already has its
// place and size.
StateButton *button(QWidget *page, const QRect &place, const QString &hint = QString())
{
    auto *b = new StateButton(page);
    b->setGeometry(place);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel *barLabel(QWidget *page, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(page);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::colour::paper);
    label->setPalette(palette);
    return label;
}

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

ReaderPage::ReaderPage(LibraryDatabase &db, const LibraryHome &home, Building building, QWidget *parent)
    : ShellPage(PageId::Reader, parent),
      m_db(db),
      m_home(home),
      m_browserContents(readBrowserContents(db, home.treeFile()))
{
    if (building == Building::Now)
        completeBuilding();
}

ReaderPage::~ReaderPage() = default;

void ReaderPage::reloadLibrary()
{
    try {
        if (m_library)
            m_library->reloadLists();
        else if (m_browserContents)
            m_browserContents = readBrowserContents(m_db, m_home.treeFile());
    } catch (const RuvoError &error) {
        message(QMessageBox::Warning, error.text());
    }
}

void ReaderPage::completeBuilding()
{
    if (!m_browserContents)
        return;
    // The page's pictures are drawn on its first show (ensurePictures).
    m_background = new PictureLabel(this);
    m_background->setObjectName(QStringLiteral("imgback"));
    m_background->resize(art::pageSize);
    m_background->installEventFilter(this);

    m_view = new PdfView(this);
    buildViewer();
    buildToolBar();
    buildPageBar();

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
    connect(m_view, &PdfView::printFailed, this, [this] { message(QMessageBox::Warning, printFailedText()); });

    // The list opens over the view, so it is made last to lie in front.
    m_zoomList = new ZoomList(m_zoomLabel, this);
    m_zoomList->setObjectName(QStringLiteral("listzoom"));
    m_zoomList->setGeometry(place::zoomList);
    connect(m_zoomList, &ZoomList::chosen, this, [this](int index) { applyZoomEntry(m_view, index); });
    followZoom(m_view, m_zoomList, m_zoomLabel);

    // The second view of the same publication, made once and shown again and again.
    m_fullView = new FullScreenView(QFileInfo(m_home.databaseFile()).absolutePath(), this);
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
    m_library = new BrowserPanel(std::move(*m_browserContents), m_db, m_home);
    m_browserContents.reset();
    m_search = new SearchPanel(m_db, m_home);
    m_library->setObjectName(QStringLiteral("pnlViewLib"));
    m_search->setObjectName(QStringLiteral("pnlSearch"));
    m_panels->setPanels(m_library, m_search);

    connect(m_library, &BrowserPanel::publicationActivated, this, &ReaderPage::openFromBrowser);
    connect(m_library, &BrowserPanel::searchPanelRequested, this, &ReaderPage::showSearchPanel);
    connect(m_library, &BrowserPanel::nodeLookupFailed, this,
            [this] { message(QMessageBox::Warning, openingFailedText()); });
    connect(m_search, &SearchPanel::libraryPanelRequested, this, &ReaderPage::showLibraryPanel);
    connect(m_search, &SearchPanel::hitActivated, this, [this](qint64 bookid, int pageno) {
        openHit(bookid, pageno, m_search->hitWords());
    });
    connect(m_gridTimer, &QTimer::timeout, this, [this] {
        if (m_panels->searchShown())
            m_search->repaintResults();
    });

    // A subject tree that could not be read is told once, as soon as the program runs; the
    // rest of the page works without it.
    if (!m_library->treeError().isEmpty())
        QTimer::singleShot(0, this, [this] { message(QMessageBox::Critical, m_library->treeError()); });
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
    connect(m_view, &PdfView::pageChange, this, [this](int page) { m_pageBox->showPage(page); });
}

void ReaderPage::buildToolBar()
{
    using namespace theme;
    m_print = button(this, place::print, QStringLiteral("پرینت کتاب"));
    m_copyText = button(this, place::copyText, QStringLiteral("یادداشت برداری"));
    m_fullScreen = button(this, place::fullScreen, QStringLiteral("نمایش تمام صفحه"));
    m_zoomButton = button(this, place::zoomDrop);
    m_infoButton = button(this, place::info, QStringLiteral("مشخصات"));

    m_handImage = new PictureLabel(this);
    m_handImage->setObjectName(QStringLiteral("img_hand"));
    m_handImage->move(place::hand.topLeft());
    m_selectImage = new PictureLabel(this);
    m_selectImage->setObjectName(QStringLiteral("img_select"));
    m_selectImage->move(place::select.topLeft());
    m_modes = new ViewModeImages(m_handImage, m_selectImage, art::ModePictures{}, m_view, this);
    m_handImage->setGeometry(place::hand); // sized before their pictures come
    m_selectImage->setGeometry(place::select);

    m_zoomLabel = barLabel(this, place::zoomLabel, theme::font(Face::Interface, 11, QFont::Bold));
    m_zoomLabel->setObjectName(QStringLiteral("lblzoom"));
    m_pages = barLabel(this, place::pages, theme::font(Face::Interface, 11, QFont::Bold));
    m_pages->setObjectName(QStringLiteral("lblpages"));
    m_title = barLabel(this, place::title, theme::font(Face::Heading, 13, QFont::Bold));
    m_title->setObjectName(QStringLiteral("lbltitle"));
    m_title->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_title->setContentsMargins(4, 0, 6, 0);

    connect(m_print, &StateButton::clicked, this, &ReaderPage::printBook);
    connect(m_copyText, &StateButton::clicked, this, [this] { Q_EMIT captureRequested(m_view); });
    connect(m_fullScreen, &StateButton::clicked, this, &ReaderPage::showFullScreen);
    connect(m_zoomButton, &StateButton::clicked, this, &ReaderPage::toggleZoomList);
    connect(m_infoButton, &StateButton::clicked, this, [this] { showBookInformation(this); });
}

void ReaderPage::buildPageBar()
{
    using namespace theme;
    m_exit = button(this, place::exit, QStringLiteral("بازگشت به صفحه قبل"));
    m_first = button(this, place::first, QStringLiteral("اولین صفحه"));
    m_back = button(this, place::back, QStringLiteral("صفحه قبل"));
    m_next = button(this, place::next, QStringLiteral("صفحه بعد"));
    m_end = button(this, place::end, QStringLiteral("آخرین صفحه"));
    m_note = button(this, place::note, QStringLiteral("مشاهده یادداشت های ذخیره شده"));

    m_pageBox = new PageNumberBox(this);
    m_pageBox->setObjectName(QStringLiteral("enpage"));
    m_pageBox->setGeometry(place::pageBox);
    m_pageBox->setFont(theme::font(Face::Interface, 11));
    m_pageBox->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 3px; padding: 0; }")
                                 .arg(colour::card.name(), colour::ink.name(), colour::brassLight.name()));

    connect(m_exit, &StateButton::clicked, this, [this] { Q_EMIT navigationRequested(NavControl::Back); });
    connect(m_first, &StateButton::clicked, m_view, &PdfView::gotoFirstPage);
    connect(m_back, &StateButton::clicked, m_view, &PdfView::gotoPreviousPage);
    connect(m_next, &StateButton::clicked, m_view, &PdfView::gotoNextPage);
    connect(m_end, &StateButton::clicked, m_view, &PdfView::gotoLastPage);
    connect(m_pageBox, &PageNumberBox::pageEntered, m_view, &PdfView::setCurrentPage);
    connect(m_note, &StateButton::clicked, this, &ReaderPage::notesRequested);
}

void ReaderPage::loadpdf(qint64 idx)
{
    completeBuilding();
    m_searchIdx = idx;
    PublicationOpening opening = openPublication(m_db, idx);
    switch (opening.outcome) {
    case PublicationOpening::Outcome::NoPdf:
        // The empty view, the labels and the information dialog all speak of the publication
        // asked for, not of the one shown before.
        m_info = opening.info;
        m_view->closeFile();
        m_buffer = QByteArray();
        m_pageBox->setPageCount(0);
        m_pageBox->showPage(0);
        showTitle(::persianDigits(m_info.titleText()));
        m_pages->setText(m_info.id ? m_info.pagesText() : QString());
        message(QMessageBox::Information, noPdfText());
        return;
    case PublicationOpening::Outcome::Failed:
        m_pdfLoaded = false;
        message(QMessageBox::Warning, openingFailedText());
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
    m_pageBox->setPageCount(m_view->numPages());
    m_pageBox->showPage(m_view->currentPage());
    showTitle(::persianDigits(m_info.titleText()));
    m_pages->setText(m_info.pagesText());
    m_pdfLoaded = true;
}

void ReaderPage::showTitle(const QString &title)
{
    m_titleText = title;
    const QRect room = m_title->contentsRect();
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, room.width()));
    m_title->setToolTip(title);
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
    m_fullView->showFor({m_view, m_titleText, m_pages->text()});
}

void ReaderPage::showBookInformation(QWidget *over)
{
    // The publication whose labels are shown: after a failed opening that is still the one
    // shown before, not the key asked for.
    BookInfoDialog::open(m_db, m_info.id, over);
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
    m_search->repaintResults();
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
    m_zoomLabel->setText(zoomentries::texts().at(0));
    m_library->openSelectedEntry();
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
    for (const auto &[b, pictures] :
         {std::pair{m_print, &art.print}, {m_copyText, &art.copyText},
          {m_fullScreen, &art.fullScreen}, {m_zoomButton, &art.zoomDrop},
          {m_infoButton, &art.info}, {m_exit, &art.exit}, {m_first, &art.first},
          {m_back, &art.back}, {m_next, &art.next}, {m_end, &art.end}, {m_note, &art.note}})
        b->setPictures(*pictures);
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
    m_search->setShowText(true);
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

void ReaderPage::message(QMessageBox::Icon icon, const QString &text)
{
    if (m_message)
        m_message(icon, text);
    else
        showMessageBox(this, icon, text);
}
