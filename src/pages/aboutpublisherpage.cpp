/*
 * Shows the publisher's document in a text view whose own scrollbars are hidden, with a picture
 * thumb in their place. The constructor only reads the file; the first show draws the pictures,
 * builds the view and hands it the text. From then on a dragged thumb scrolls the view and a
 * scrolled view moves the thumb, through the conversions in aboutthumb. A flag shared by the two
 * handlers stops one from answering the other.
 */
#include "pages/aboutpublisherpage.h"

#include "look/artwork.h"
#include "look/theme.h"
#include "pages/core/aboutdocument.h"
#include "pages/core/aboutthumb.h"
#include "widgets/hotspot.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"
#include "widgets/thumbpicture.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>

namespace {

// The conversions in both directions must use this same range, or thumb and view would drift
// apart.
constexpr aboutthumb::Travel thumbTravel{art::about::thumbTop, art::about::thumbBottom};

// The view's styles: plain text, headings, key words and links, in the program's faces.
QString documentStyle()
{
    using namespace theme;
    // The seven arguments fill %1 to %7 in order. %3, the heading face, serves both heading
    // levels.
    return QStringLiteral(
               "body { font-family: '%1'; color: %2; }"
               "h1, .heading { font-family: '%3'; font-weight: bold; color: %4; }"
               "h2, .subheading { font-family: '%3'; font-weight: bold; color: %5; }"
               ".keywords { font-style: italic; color: %6; }"
               "a, .jump { color: %7; text-decoration: underline; }"
               ".centered { text-align: center; }")
        .arg(family(Face::Reading), colour::inkSoft.name(), family(Face::Heading),
             colour::teal.name(), colour::ink.name(), colour::maroon.name(),
             QColor(0x3d, 0x6b, 0x3a).name());
}

} // namespace

AboutPublisherPage::AboutPublisherPage(const QString &documentFile, QWidget *parent)
    : ShellPage(PageId::AboutPublisher, parent),
      m_background(new PictureLabel(this)),
      m_back(new StateButton(this)),
      m_thumb(new ThumbPicture(this)),
      m_up(new HotSpot(this)),
      m_down(new HotSpot(this))
{
    m_back->move(art::backRect.topLeft());
    m_back->setToolTip(QStringLiteral("بازگشت به صفحه قبل"));
    connect(m_back, &StateButton::clicked, this,
            [this] { Q_EMIT navigationRequested(NavControl::Back); });

    // The text waits in m_documentText until ensureContent() lays it out at the first show.
    readDocument(documentFile);

    m_thumb->setGeometry(QRect(art::about::groove.topLeft(), art::about::thumb));
    m_up->setGeometry(art::about::upArrow);
    m_down->setGeometry(art::about::downArrow);
    for (HotSpot *arrow : {m_up, m_down})
        arrow->setCursor(Qt::PointingHandCursor);
    connect(m_up, &HotSpot::pressed, this, [this] { m_direction = false; });
    connect(m_down, &HotSpot::pressed, this, [this] { m_direction = true; });

    // Remembers where inside the thumb it was grabbed, so that thumbMoved() can keep that point
    // under the pointer.
    connect(m_thumb, &ThumbPicture::pressed, this, [this](const QPoint &pos) { m_grabY = pos.y(); });
    connect(m_thumb, &ThumbPicture::moved, this, &AboutPublisherPage::thumbMoved);
}

void AboutPublisherPage::buildView()
{
    // Made on the first show: a text view lays out its empty document at once, which is the
    // first use of the fonts, not wanted before the program's window is up.
    m_view = new QTextEdit(this);
    m_view->setGeometry(art::about::view);
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setLayoutDirection(Qt::RightToLeft);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_view->viewport()->setCursor(Qt::ArrowCursor);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, theme::colour::card);
    palette.setColor(QPalette::Text, theme::colour::inkSoft);
    m_view->setPalette(palette);
    m_view->document()->setDocumentMargin(24);
    m_view->document()->setDefaultFont(theme::font(theme::Face::Reading, 16));
    // The default style sheet applies only to HTML set after it, so it must be in place before
    // ensureContent() calls setHtml().
    m_view->document()->setDefaultStyleSheet(documentStyle());
    QTextOption option = m_view->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    m_view->document()->setDefaultTextOption(option);
    setFocusProxy(m_view); // the keyboard scrolls the document

    QScrollBar *bar = m_view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &AboutPublisherPage::viewScrolled);
    // The range changes when the document's layout changes height. The value may stay the same
    // then, so valueChanged alone would leave the thumb in a stale place.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { viewScrolled(m_view->verticalScrollBar()->value()); });
    m_view->stackUnder(m_thumb); // where it stood when it was made with the page
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_view->show();
}

void AboutPublisherPage::readDocument(const QString &file)
{
    m_documentText = aboutdocument::read(file);
    // ensureContent() appends a slash to this folder, so that relative picture names resolve
    // inside it and not in its parent.
    m_documentFolder = QFileInfo(file).absolutePath();
}

void AboutPublisherPage::showEvent(QShowEvent *event)
{
    ensureContent();
    ShellPage::showEvent(event);
}

// Does the work of the first show once; later shows return at the flag. The view is built even
// when there is no text, because the thumb handlers use m_view without a null check.
void AboutPublisherPage::ensureContent()
{
    if (m_contentReady)
        return;
    m_contentReady = true;
    const art::PageArt art = art::aboutPage();
    m_background->setPicture(art.background);
    m_back->setPictures(art.back);
    m_thumb->setPicture(art::verticalThumb());
    buildView();
    if (m_documentText.isEmpty())
        return;
    m_view->setHtml(m_documentText);
    // The view holds the content now, and the flag above keeps this text from being needed again.
    m_documentText.clear();
    // Lines of a comfortable length in the wide view.
    QTextFrameFormat margins = m_view->document()->rootFrame()->frameFormat();
    margins.setLeftMargin(70);
    margins.setRightMargin(70);
    m_view->document()->rootFrame()->setFrameFormat(margins);
    // Pictures named by the document are looked up beside it.
    m_view->document()->setMetaInformation(
        QTextDocument::DocumentUrl,
        QUrl::fromLocalFile(m_documentFolder + QLatin1Char('/')).toString());
}

void AboutPublisherPage::placeThumb(int top)
{
    m_thumb->move(art::about::groove.left(), top);
}

// Moves the thumb first, then scrolls the view to match. With the thumb at 100, grabbed at 5 and
// the pointer now at 12, the new top is 107.
void AboutPublisherPage::thumbMoved(const QPoint &pos)
{
    const int top = aboutthumb::draggedTop(thumbTravel, m_thumb->y(), pos.y(), m_grabY);
    placeThumb(top);
    QScrollBar *bar = m_view->verticalScrollBar();
    // setValue() calls viewScrolled() before it returns. Without the flag, the rounding back could
    // shift the thumb under the pointer: 323 gives view position 499, which gives 322.
    m_thumbDrivesView = true;
    bar->setValue(aboutthumb::viewPositionFor(thumbTravel, top, bar->maximum()));
    m_thumbDrivesView = false;
}

void AboutPublisherPage::viewScrolled(int position)
{
    if (m_thumbDrivesView)
        return;
    // A document that fits the view has a maximum of 0, and the thumb then rests at the top of its
    // travel.
    placeThumb(aboutthumb::thumbTopFor(thumbTravel, position, m_view->verticalScrollBar()->maximum()));
}
