#include "reader/fullscreenview.h"

#include "app/artwork.h"
#include "app/messagebox.h"
#include "app/picturelabel.h"
#include "app/readerartwork.h"
#include "app/statebutton.h"
#include "app/theme.h"
#include "reader/core/fullviewlayout.h"
#include "reader/core/pictureoutline.h"
#include "reader/core/printprogress.h"
#include "reader/core/scrollbarinstances.h"
#include "reader/core/trackpicture.h"
#include "reader/imagescrollbar.h"
#include "reader/pagenumberbox.h"
#include "reader/pagethumbcoupler.h"
#include "reader/pdfview.h"
#include "reader/pdfviewcontrols.h"
#include "reader/printprogresspanel.h"
#include "reader/viewmodeimages.h"
#include "reader/zoomlist.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

QLabel *barLabel(QWidget *bar, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(bar);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::colour::paper);
    label->setPalette(palette);
    return label;
}

StateButton *barButton(QWidget *bar, const QRect &place, const ButtonPictures &pictures,
                       const QString &hint)
{
    auto *button = new StateButton(bar);
    button->setPictures(pictures);
    button->move(place.topLeft());
    button->setToolTip(hint);
    return button;
}

} // namespace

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

    m_view->setMatteColor(Qt::white);
    m_view->setZoom(PdfView::zoomWidth);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::NoFrame);
    followPointerWhileDragging(m_view);
    m_view->viewport()->installEventFilter(this);

    m_track->setObjectName(QStringLiteral("img_scrbar"));
    m_track->setCursor(Qt::PointingHandCursor);
    m_track->installEventFilter(this);
    m_scrollbar = new ImageScrollbar(scrollbars::fullView(0, 768), art::verticalThumb(), this);
    m_coupler = new PageThumbCoupler(m_scrollbar, m_view, this);

    buildToolbar();

    m_printPanel = new PrintProgressPanel(this);
    connect(m_view, &PdfView::printStatus, m_printPanel, &PrintProgressPanel::report);
    connect(m_view, &PdfView::printFailed, this,
            [this] { showMessageBox(this, QMessageBox::Warning, printFailedText()); });
    connect(m_view, &PdfView::pageChange, this, [this](int page) { m_pageBox->showPage(page); });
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
    m_barGround->installEventFilter(this);

    m_print = barButton(m_bar, art::fullbar::print, art.print, QStringLiteral("پرینت کتاب"));
    m_copyText = barButton(m_bar, art::fullbar::copyText, art.copyText,
                           QStringLiteral("یادداشت برداری"));
    m_zoomButton = barButton(m_bar, art::fullbar::zoomDrop, art.zoomDrop, QString());
    m_first = barButton(m_bar, art::fullbar::first, art.first, QStringLiteral("اولین صفحه"));
    m_back = barButton(m_bar, art::fullbar::back, art.back, QStringLiteral("صفحه قبل"));
    m_next = barButton(m_bar, art::fullbar::next, art.next, QStringLiteral("صفحه بعد"));
    m_end = barButton(m_bar, art::fullbar::end, art.end, QStringLiteral("آخرین صفحه"));
    m_info = barButton(m_bar, art::fullbar::info, art.info, QStringLiteral("مشخصات"));
    m_exit = barButton(m_bar, art::fullbar::exit, art.exit, QStringLiteral("بازگشت به صفحه قبل"));

    m_handImage = new PictureLabel(m_bar);
    m_handImage->move(art::fullbar::hand.topLeft());
    m_selectImage = new PictureLabel(m_bar);
    m_selectImage->move(art::fullbar::select.topLeft());
    m_modes = new ViewModeImages(m_handImage, m_selectImage, art.modes, m_view, this);

    m_pageBox = new PageNumberBox(m_bar);
    m_pageBox->setGeometry(art::fullbar::pageBox);
    m_pageBox->setFont(theme::font(Face::Interface, 11));
    m_pageBox->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 3px; padding: 0; }")
                                 .arg(colour::card.name(), colour::ink.name(),
                                      colour::brassLight.name()));
    m_pages = barLabel(m_bar, art::fullbar::pages, theme::font(Face::Interface, 11, QFont::Bold));
    m_title = barLabel(m_bar, art::fullbar::title, theme::font(Face::Heading, 12, QFont::Bold));
    m_title->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_title->setContentsMargins(0, 0, 6, 0);
    m_zoomLabel = barLabel(m_bar, art::fullbar::zoomLabel, theme::font(Face::Interface, 11, QFont::Bold));

    // The list opens over the page, so it belongs to the window, not to the bar.
    m_zoomList = new ZoomList(m_zoomLabel, this);
    followZoom(m_view, m_zoomList, m_zoomLabel);
    m_zoomList->resize(51, 175);
    m_zoomList->showEntry(0);

    connect(m_first, &StateButton::clicked, m_view, &PdfView::gotoFirstPage);
    connect(m_back, &StateButton::clicked, m_view, &PdfView::gotoPreviousPage);
    connect(m_next, &StateButton::clicked, m_view, &PdfView::gotoNextPage);
    connect(m_end, &StateButton::clicked, m_view, &PdfView::gotoLastPage);
    connect(m_pageBox, &PageNumberBox::pageEntered, m_view, &PdfView::setCurrentPage);
    connect(m_zoomButton, &StateButton::clicked, this, &FullScreenView::toggleZoomList);
    connect(m_zoomList, &ZoomList::chosen, this, [this](int index) { applyZoomEntry(m_view, index); });
    connect(m_print, &StateButton::clicked, this, &FullScreenView::printBook);
    connect(m_copyText, &StateButton::clicked, this, [this] { Q_EMIT captureRequested(m_view); });
    connect(m_info, &StateButton::clicked, this, [this] { Q_EMIT informationRequested(this); });
    connect(m_exit, &StateButton::clicked, this, &FullScreenView::leaveWithPage);
}

void FullScreenView::showFor(const Source &source)
{
    QScreen *screen = source.readerView ? source.readerView->screen()
                                        : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    prepare(source, area.size());
    setWindowState(windowState() | Qt::WindowFullScreen);
    exec();
}

void FullScreenView::prepare(const Source &source, const QSize &size)
{
    m_readerView = source.readerView;
    m_handBack = false;
    resize(size);
    placeFor(size);
    m_title->setText(source.title);
    m_pages->setText(source.pages);

    m_view->setEnableSelect(false);
    m_view->setContinuousMode(true);
    m_view->setEnableMouseEvents(true);
    m_view->loadDocument(source.readerView ? source.readerView->document() : nullptr);
    m_pageBox->setPageCount(m_view->numPages());
    if (source.readerView)
        m_view->setCurrentPage(source.readerView->currentPage());
    m_pageBox->showPage(m_view->currentPage());
    m_coupler->followPage();

    m_bar->raise();
    m_zoomList->hide();
    m_zoomList->showEntry(zoomEntryOf(*m_view));
    m_modes->setHandMode();
}

void FullScreenView::placeFor(const QSize &size)
{
    const int trackLeft = size.width() - trackWidth;
    const int height = size.height();
    m_view->setGeometry(0, 0, trackLeft, height);

    TrackPieces pieces = TrackPieces::fromDataFolder(m_dataFolder);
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
    return m_title->text();
}

QString FullScreenView::pagesText() const
{
    return m_pages->text();
}

void FullScreenView::toggleZoomList()
{
    if (m_zoomList->isVisible()) {
        m_zoomList->hide();
        return;
    }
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
    m_handBack = true;
    close();
}

void FullScreenView::done(int result)
{
    // The exit button hands the page back; every way out releases this view's document.
    if (m_handBack && m_readerView && m_view->numPages() > 0)
        m_readerView->setCurrentPage(m_view->currentPage());
    m_handBack = false;
    m_view->closeFile();
    m_zoomList->hide();
    m_printPanel->hide();
    QDialog::done(result);
}

bool FullScreenView::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                            || type == QEvent::MouseButtonRelease;
    if (watched == m_barGround && mouseEvent) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress) {
            m_zoomList->hide();
            if (mouse->button() == Qt::LeftButton) {
                m_movingBar = true;
                m_barGrab = mapFromGlobal(mouse->globalPosition().toPoint()) - m_bar->pos();
            }
        } else if (type == QEvent::MouseMove && m_movingBar) {
            m_bar->move(mapFromGlobal(mouse->globalPosition().toPoint()) - m_barGrab);
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            m_movingBar = false;
        }
    } else if (watched == m_track && type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_coupler->trackClicked(m_track->mapTo(this, mouse->position().toPoint()));
    } else if (watched == m_view->viewport() && type == QEvent::MouseButtonRelease) {
        m_zoomList->hide();
    }
    return QDialog::eventFilter(watched, event);
}
