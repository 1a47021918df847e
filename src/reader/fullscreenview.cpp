/*
 * Runs a modal second view of the reader page's document over the whole screen. The constructor
 * builds the widgets once; each showFor() then calls prepare() to load the document, page, labels
 * and thumb before it waits in exec(). The tool bar and the scrollbar coupler are tied to m_view,
 * while eventFilter() handles dragging the bar, clicks on the track and closing the zoom list.
 * Every closing ends in done(), which hands the page back only if leaveWithPage() has set
 * m_handBack.
 */
#include "reader/fullscreenview.h"

#include "look/artwork.h"
#include "look/readerartwork.h"
#include "look/theme.h"
#include "reader/core/fullviewlayout.h"
#include "reader/core/pictureoutline.h"
#include "reader/core/printprogress.h"
#include "reader/core/scrollbarinstances.h"
#include "reader/core/trackpicture.h"
#include "reader/pagethumbcoupler.h"
#include "reader/pdfview.h"
#include "reader/pdfviewcontrols.h"
#include "reader/printprogresspanel.h"
#include "reader/viewmodeimages.h"
#include "widgets/imagescrollbar.h"
#include "widgets/messagebox.h"
#include "widgets/pagenumberbox.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"
#include "widgets/zoomlist.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

FullScreenView::FullScreenView(const QString &dataFolder, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_dataFolder(dataFolder),
      m_view(new PdfView(this)),
      m_track(new PictureLabel(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("نمایش تمام صفحه"));
    setModal(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);

    m_view->setZoom(PdfView::zoomWidth);
    // The view's own scrollbars stay hidden because the picture scrollbar on the track takes their
    // place.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::NoFrame);
    followPointerWhileDragging(m_view);
    // A scroll area receives its mouse events on the viewport, so a filter on the view itself
    // would miss them.
    m_view->viewport()->installEventFilter(this);

    m_track->setObjectName(QStringLiteral("img_scrbar"));
    m_track->setCursor(Qt::PointingHandCursor);
    m_track->installEventFilter(this);
    // The place given here is provisional; placeFor() sets the real one at each showing.
    m_scrollbar = new ImageScrollbar(scrollbars::fullView(0, 768), art::verticalThumb(), this);
    m_coupler = new PageThumbCoupler(m_scrollbar, m_view, this);

    // Has to come after m_view is created and set up, since the bar's mode pictures, zoom list and
    // page buttons are connected to it.
    buildToolbar();

    m_printPanel = new PrintProgressPanel(this);
    connect(m_view, &PdfView::printStatus, m_printPanel, &PrintProgressPanel::report);
    connect(m_view, &PdfView::printFailed, this,
            [this] { showMessageBox(this, QMessageBox::Warning, printFailedText()); });
}

void FullScreenView::buildToolbar()
{
    using namespace theme;
    const art::FullBarArt art = art::fullBar();
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("panel"));
    m_bar->resize(fullviewlayout::toolbarSize);
    // The outline picture (imgdark) gives the bar's shape: its white corners let the page
    // show through.
    m_bar->setMask(pictureOutline(art.outline));
    m_barGround = new PictureLabel(m_bar);
    m_barGround->setObjectName(QStringLiteral("Image1"));
    m_barGround->setPicture(art.background);
    // The filter watches the ground picture rather than the bar, so a drag starts only from a
    // press delivered to that picture.
    m_barGround->installEventFilter(this);

    namespace place = art::fullbar;
    const PageControlPlaces places{place::print, place::copyText, place::hand, place::select, place::zoomDrop,
                             place::zoomLabel, place::first, place::back, place::pageBox, place::next,
                             place::end, place::pages, place::title, place::info, place::exit,
                             12, QMargins(0, 0, 6, 0)};
    m_controls = PageControls::make(m_bar, places);
    m_controls.setPictures(art);
    m_modes = new ViewModeImages(m_controls.hand, m_controls.select, art.modes, m_view, this);

    // The list opens over the page, so it belongs to the window, not to the bar.
    m_zoomList = new ZoomList(m_controls.zoomLabel, this);
    followZoom(m_view, m_zoomList, m_controls.zoomLabel);
    m_zoomList->resize(51, 175);
    // Entry 0 is fit width, which matches the zoom set in the constructor.
    m_zoomList->showEntry(0);

    m_controls.turnPagesOf(m_view);
    connect(m_controls.zoomDrop, &StateButton::clicked, this, &FullScreenView::toggleZoomList);
    connect(m_zoomList, &ZoomList::chosen, this, [this](int index) { applyZoomEntry(m_view, index); });
    connect(m_controls.print, &StateButton::clicked, this, &FullScreenView::printBook);
    connect(m_controls.copyText, &StateButton::clicked, this, [this] { Q_EMIT captureRequested(m_view); });
    connect(m_controls.info, &StateButton::clicked, this, [this] { Q_EMIT informationRequested(this); });
    connect(m_controls.exit, &StateButton::clicked, this, &FullScreenView::leaveWithPage);
}

void FullScreenView::showFor(const Source &source)
{
    // The view opens on the screen that shows the reader page, which matters with several
    // monitors. The fixed size serves only when no screen is reported.
    QScreen *screen = source.readerView ? source.readerView->screen()
                                        : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    // All filling in happens before exec(), which does not return until the dialog has closed.
    prepare(source, area.size());
    setWindowState(windowState() | Qt::WindowFullScreen);
    exec();
}

void FullScreenView::prepare(const Source &source, const QSize &size)
{
    // Held in a QPointer, so it turns null if the reader's view is destroyed while this dialog is
    // open; done() checks for that.
    m_readerView = source.readerView;
    m_handBack = false;
    resize(size);
    placeFor(size);
    m_controls.title->setText(source.title);
    m_controls.pages->setText(source.pages);

    m_view->setEnableSelect(false);
    m_view->setContinuousMode(true);
    m_view->setEnableMouseEvents(true);
    // The order matters from here: the page count is read once the document is loaded, then the
    // page is set, and only then do the page box and the thumb follow it.
    m_view->loadDocument(source.readerView ? source.readerView->document() : nullptr);
    m_controls.pageBox->setPageCount(m_view->numPages());
    if (source.readerView)
        m_view->setCurrentPage(source.readerView->currentPage());
    m_controls.pageBox->showPage(m_view->currentPage());
    m_coupler->followPage();

    // Raised after placeFor() has raised the scrollbar, so the bar lies above the thumb where they
    // meet.
    m_bar->raise();
    m_zoomList->hide();
    m_zoomList->showEntry(zoomEntryOf(*m_view));
    m_modes->setHandMode();
}

void FullScreenView::placeFor(const QSize &size)
{
    // The page view gives up the last 11 pixels to the track: in a window 1920 wide it covers 0 to
    // 1908 and the track starts at 1909.
    const int trackLeft = size.width() - trackWidth;
    const int height = size.height();
    m_view->setGeometry(0, 0, trackLeft, height);

    TrackPieces pieces = TrackPieces::fromDataFolder(m_dataFolder);
    // One missing piece replaces all three, so that pieces from the folder and from the artwork
    // are never mixed in one track.
    if (!pieces.isComplete())
        pieces = art::trackPieces();
    m_track->setPicture(QPixmap::fromImage(composeTrack(pieces, height)));
    m_track->setGeometry(trackLeft, 0, trackWidth, height);

    m_scrollbar->setInstance(scrollbars::fullView(trackLeft, height));
    m_scrollbar->raise();

    m_bar->move(fullviewlayout::toolbarPlace(size, m_bar->size()));
}

QString FullScreenView::titleText() const
{
    return m_controls.title->text();
}

QString FullScreenView::pagesText() const
{
    return m_controls.pages->text();
}

void FullScreenView::toggleZoomList()
{
    if (m_zoomList->isVisible()) {
        m_zoomList->hide();
        return;
    }
    // Worked out at each opening, because the bar may have been dragged. Both are children of the
    // window, so the bar's position can be used directly.
    m_zoomList->move(fullviewlayout::zoomListPlace(m_bar->pos(), height()));
    m_zoomList->raise();
    m_zoomList->show();
}

void FullScreenView::printBook()
{
    printWithProgress(m_view, m_printPanel);
}

void FullScreenView::leaveWithPage()
{
    // Set before close(), because closing a visible dialog runs through reject() into done(),
    // where the flag is read.
    m_handBack = true;
    close();
}

void FullScreenView::done(int result)
{
    // The exit button hands the page back; every way out releases this view's document.
    if (m_handBack && m_readerView && m_view->numPages() > 0)
        m_readerView->setCurrentPage(m_view->currentPage());
    m_handBack = false;
    // Closed only after the page has been handed back, since the page count and current page are
    // read from the loaded document.
    m_view->closeFile();
    m_zoomList->hide();
    m_printPanel->hide();
    // Comes last, as the base class hides the dialog and ends the exec() loop that showFor() waits
    // in.
    QDialog::done(result);
}

// Handles mouse events of the bar's ground, the track and the page viewport. It consumes none of
// them itself: each goes on to the base class, whose answer is returned.
bool FullScreenView::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                            || type == QEvent::MouseButtonRelease;
    if (watched == m_barGround && mouseEvent) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress) {
            // A press with any button closes the list, but only the left one starts a drag.
            m_zoomList->hide();
            if (mouse->button() == Qt::LeftButton) {
                m_movingBar = true;
                // The grab is the pointer's offset from the bar's corner, in window coordinates.
                // Global positions are used because the ground moves along with the bar. With the
                // bar at (400, 700), a press at (450, 710) stores (50, 10); moving to (500, 600)
                // then puts the bar at (450, 590).
                m_barGrab = mapFromGlobal(mouse->globalPosition().toPoint()) - m_bar->pos();
            }
        } else if (type == QEvent::MouseMove && m_movingBar) {
            m_bar->move(mapFromGlobal(mouse->globalPosition().toPoint()) - m_barGrab);
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            m_movingBar = false;
        }
    } else if (watched == m_track && type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The click is converted from track to window coordinates, the ones in which the thumb is
        // placed.
        m_coupler->trackClicked(m_track->mapTo(this, mouse->position().toPoint()));
    } else if (watched == m_view->viewport() && type == QEvent::MouseButtonRelease) {
        // Letting go of the mouse over the page also dismisses an open zoom list.
        m_zoomList->hide();
    }
    return QDialog::eventFilter(watched, event);
}
