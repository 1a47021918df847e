/*
 * Shows a document's pages in a scroll area, turning page sizes and a zoom setting into a layout,
 * the layout into scroll ranges, and the visible part into requests to a renderer. Changes of
 * document, zoom, mode or viewport size go through relayout(), which rearranges the pages,
 * restores the scroll position and asks for pictures. Painting uses the pictures that are ready
 * and queues a request for the rest; onRendered() repaints a page when one arrives. Navigation
 * sets the current page directly, while the reader's own scrolling lets followScroll() choose it;
 * m_settingScroll tells the two apart.
 */
#include "reader/pdfview.h"

#include "reader/core/pageprinter.h"
#include "reader/core/renderplan.h"
#include "reader/core/zoomentries.h"
#include "reader/pdf/pdfdocument.h"
#include "widgets/waitcursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The ground around and between the pages.
const QColor matte(Qt::white);

// Exact comparison works because the two markers are stored and passed on as they are, not
// computed.
bool isFitZoom(double zoom)
{
    return zoom == PdfView::zoomWidth || zoom == PdfView::zoomPage;
}

const QColor FrameColour(0, 0, 0, 56);
const QColor SelectionColour(51, 136, 255);

} // namespace

PdfView::PdfView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Pages read left to right whatever the surrounding layout; the scrolling arithmetic
    // assumes it.
    setLayoutDirection(Qt::LeftToRight);
    setFrameShape(QFrame::NoFrame);
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    connect(&m_renderer, &PageRenderer::rendered, this, &PdfView::onRendered);
    updateCursor();
}

PdfView::~PdfView() = default;

// A null document leaves the view empty, since the old one is closed before the check. The zoom
// setting and the modes carry over to the new document.
void PdfView::loadDocument(std::shared_ptr<PdfDocument> document)
{
    closeFile();
    if (!document)
        return;
    m_document = std::move(document);
    const int count = m_document->pageCount();
    QVector<QSizeF> sizes;
    sizes.reserve(count);
    for (int number = 1; number <= count; ++number) {
        const auto page = m_document->page(number);
        // A page that cannot be had still gets a size, so that the list keeps one entry per page
        // and later page numbers do not shift.
        sizes.append(page ? page->size() : QSizeF(595, 842));
    }
    m_layout.setPageSizes(sizes);
    m_renderer.setDocument(m_document);
    // Set before relayout(), which arranges the pages around the current one; listeners hear of
    // the page only once the layout is in place.
    m_currentPage = count > 0 ? 1 : 0;
    relayout(Anchor::Top);
    if (m_currentPage)
        Q_EMIT pageChange(m_currentPage);
}

// Regions and the selection go too, as they refer to pages by number. No pageChange is emitted for
// the fall to page 0.
void PdfView::closeFile()
{
    m_renderer.setDocument(nullptr);
    m_document.reset();
    m_layout.setPageSizes({});
    m_currentPage = 0;
    m_regions.clear();
    m_selectionPage = 0;
    m_selecting = false;
    relayout(Anchor::Top);
}

int PdfView::numPages() const
{
    return m_layout.pageCount();
}

void PdfView::setCurrentPage(int page)
{
    // Without pages the upper bound would be 0, below the lower bound of 1, which std::clamp does
    // not allow.
    if (numPages() == 0)
        return;
    showPage(std::clamp(page, 1, numPages()));
}

void PdfView::gotoFirstPage() { setCurrentPage(1); }
void PdfView::gotoPreviousPage() { setCurrentPage(m_currentPage - 1); }
void PdfView::gotoNextPage() { setCurrentPage(m_currentPage + 1); }
void PdfView::gotoLastPage() { setCurrentPage(numPages()); }

// Expects a page the document has. Going to the page already shown still scrolls back to its top,
// but emits nothing.
void PdfView::showPage(int page)
{
    const bool changed = page != m_currentPage;
    m_currentPage = page;
    // With one page at a time the layout depends on the current page, and under fit page the scale
    // depends on that page's size. In other cases the layout still holds and scrolling is enough.
    if (!m_continuous || (m_zoom == zoomPage && scaleForZoom() != m_layout.scale()))
        relayout(Anchor::Top);
    // setScroll() keeps followScroll() out. A short last page may be unable to reach the top of
    // the view, and the most visible page would then replace the one asked for.
    setScroll(QPoint(horizontalScrollBar()->value(), m_layout.scrollTopFor(page)));
    if (changed)
        Q_EMIT pageChange(page);
}

void PdfView::setZoom(double zoom)
{
    // The fit markers are negative and must bypass the clamp, which would turn -1 into 25.
    m_zoom = isFitZoom(zoom) ? zoom : std::clamp(zoom, MinPercent, MaxPercent);
    // The current page's top edge stays where it was in the view (fit page shows the page
    // whole from its top instead).
    relayout(Anchor::Top);
    Q_EMIT zoomChanged();
}

// Takes percentages only: a fit marker would be clamped to MinPercent.
void PdfView::zoomCentered(double percent)
{
    m_zoom = std::clamp(percent, MinPercent, MaxPercent);
    relayout(Anchor::Centre);
    Q_EMIT zoomChanged();
}

// The inverse of the percentage case in scaleForZoom(), applied to the arranged scale, so it also
// gives a figure under fit width or fit page. At 96 dpi a scale of 2 pixels per point gives 150.
double PdfView::shownPercent() const
{
    return m_layout.scale() * 72.0 / logicalDpiX() * 100.0;
}

void PdfView::zoomStep(int direction)
{
    if (!m_document)
        return;
    // Starting from the shown percentage lets a step leave a fit zoom from the size on screen.
    zoomCentered(zoomentries::steppedPercent(shownPercent(), direction));
}

// Keys not used here go to the base class by an early return; those that were used reach accept()
// at the end.
void PdfView::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool across = horizontalScrollBar()->maximum() > 0;
    QScrollBar *vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home: gotoFirstPage(); break;
    case Qt::Key_End: gotoLastPage(); break;
    case Qt::Key_Left:
        if (across && !ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        gotoPreviousPage();
        break;
    case Qt::Key_Right:
        if (across && !ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        gotoNextPage();
        break;
    case Qt::Key_Space:
        if (event->modifiers() & Qt::ShiftModifier) {
            // Showing one page at a time, going up from the top edge turns to the end of the
            // previous page. On page 1 the turn would be clamped to the same page and the view
            // would jump to its bottom, hence the last condition.
            if (vertical->value() == vertical->minimum() && !m_continuous && m_currentPage > 1) {
                gotoPreviousPage();
                // The maximum is read after the turn, because the previous page may have another
                // height and relayout() has just set the range anew.
                setScroll(QPoint(horizontalScrollBar()->value(), vertical->maximum()));
            } else {
                vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            }
        } else if (vertical->value() == vertical->maximum() && !m_continuous) {
            gotoNextPage();
        } else {
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        }
        break;
    case Qt::Key_Plus:
    // Accepts the equals key as well, so that Ctrl with an unshifted plus key zooms on keyboards
    // where the two share a key.
    case Qt::Key_Equal:
        if (!ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        zoomStep(1);
        break;
    case Qt::Key_Minus:
        if (!ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        zoomStep(-1);
        break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void PdfView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(event);
    // Only the sign counts: one event is one zoom step, however large its delta.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        zoomStep(delta > 0 ? 1 : -1);
    event->accept();
}

void PdfView::setContinuousMode(bool on)
{
    if (on == m_continuous)
        return;
    m_continuous = on;
    // The current page stays the same through the switch; its top is then scrolled to, as its
    // place in the content may have changed.
    relayout(Anchor::Top);
    if (m_currentPage)
        setScroll(QPoint(horizontalScrollBar()->value(), m_layout.scrollTopFor(m_currentPage)));
}

void PdfView::setEnableRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    // Updates asked for while this is off are dropped by Qt, so the switch back on needs its own
    // update.
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// Switching off also abandons a rectangle still being drawn.
void PdfView::setEnableSelect(bool on)
{
    m_selectEnabled = on;
    if (!on)
        clearSelection();
    updateCursor();
}

void PdfView::setEnableMouseEvents(bool on)
{
    m_mouseEvents = on;
    updateCursor();
}

// Moves the bars directly rather than by setScroll(), so that the current page follows as it does
// for the reader's own scrolling. The bars keep the values in range.
void PdfView::scrollBy(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// Gives logical pixels per page point. At 96 dpi, 150 percent is 1.5 * 96 / 72 = 2, so a page 600
// points wide takes 1200 pixels.
double PdfView::scaleForZoom() const
{
    if (m_zoom == zoomWidth)
        return m_layout.fitWidthScale(viewport()->width());
    // The current page is 0 when nothing is loaded, while pages count from 1.
    if (m_zoom == zoomPage)
        return m_layout.fitPageScale(std::max(m_currentPage, 1), viewport()->size());
    return m_zoom / 100.0 * logicalDpiX() / 72.0;
}

// Rebuilds layout, scroll ranges and position after a change. The place to keep is measured
// against the old layout first, since arrange() replaces it.
void PdfView::relayout(Anchor anchor)
{
    // What stays in place: a point of a page, kept under the same spot of the viewport. Above
    // a page's top edge the distance to the edge is kept instead, so the gap does not grow.
    const auto viewSpot = [this, anchor] {
        const QSize size = viewport()->size();
        return anchor == Anchor::Centre ? QPointF(size.width() / 2.0, size.height() / 2.0)
                                        : QPointF(size.width() / 2.0, 0);
    };
    const QPointF before = viewSpot() + scrollPosition();
    // Zooming about the centre holds the page nearest the centre, which need not be the current
    // one.
    const int page = anchor == Anchor::Centre ? m_layout.nearestPage(before) : m_currentPage;
    const QRect oldRect = m_layout.pageRect(page);
    const QPointF pagePoint = oldRect.isNull() ? QPointF() : m_layout.toPage(page, before);
    // In the gap above the page the distance is kept in points, as the page point is.
    const double aboveTop = (before.y() - oldRect.top()) / m_layout.scale();

    // Showing or hiding a scroll bar resizes the viewport, which may change a fitted scale;
    // two rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const QSize size = viewport()->size();
        m_layout.arrange(scaleForZoom(), size.width(), m_continuous, m_currentPage,
                         m_zoom == zoomPage ? size.height() : 0);
        const QSize content = m_layout.contentSize();
        // Setting a range can move a bar or resize the viewport at once. The flag stops
        // resizeEvent() from entering relayout() again and scrollContentsBy() from choosing
        // another current page in a half-built layout.
        m_settingScroll = true;
        horizontalScrollBar()->setRange(0, std::max(0, content.width() - size.width()));
        horizontalScrollBar()->setPageStep(size.width());
        verticalScrollBar()->setRange(0, std::max(0, content.height() - size.height()));
        verticalScrollBar()->setPageStep(size.height());
        m_settingScroll = false;
        // An unchanged viewport means the scale and ranges fit it. The cap on rounds ends the case
        // where a bar's coming and going would undo each other.
        if (viewport()->size() == size)
            break;
    }

    const QRect newRect = m_layout.pageRect(page);
    if (m_zoom == zoomPage && m_currentPage) {
        // Half the maximum centres wide content: 1200 pixels in a view of 800 give a range of 0 to
        // 400 and a position of 200.
        setScroll(QPoint(horizontalScrollBar()->maximum() / 2, m_layout.scrollTopFor(m_currentPage)));
    } else if (!oldRect.isNull() && !newRect.isNull()) {
        // The page point is found in the new layout and put back under the view spot. With the
        // spot at y 300 and the point now at content y 1000, the view scrolls to 700. The spot is
        // worked out again because the viewport may have changed size.
        QPointF after = m_layout.toContent(page, pagePoint);
        if (aboveTop < 0)
            after.setY(newRect.top() + aboveTop * m_layout.scale());
        setScroll((after - viewSpot()).toPoint());
        // Zooming about the centre keeps the page there as the current one.
        if (anchor == Anchor::Centre && m_continuous && page != m_currentPage) {
            // Stored before the signal, so that a slot asking for currentPage() gets the new page.
            m_currentPage = page;
            Q_EMIT pageChange(page);
        }
    } else {
        // Reached when the page has no place in the old or the new layout, as on a first load:
        // there is no point to hold.
        setScroll(QPoint(horizontalScrollBar()->maximum() / 2, m_layout.scrollTopFor(m_currentPage)));
    }
    viewport()->update();
    // The engine can start on the pictures before the window gets round to painting.
    requestPictures();
}

QPoint PdfView::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Scrolls on the view's own behalf without changing the current page. The flag is a plain bool,
// cleared at the end, so this must not be called inside another stretch that relies on it.
void PdfView::setScroll(const QPoint &position)
{
    m_settingScroll = true;
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    m_settingScroll = false;
}

QRect PdfView::visibleContent() const
{
    return QRect(scrollPosition(), viewport()->size());
}

// Repaints the whole viewport instead of shifting its pixels by the offsets.
void PdfView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!m_settingScroll)
        followScroll();
    // The paint that follows asks for the pictures; with redrawing off none follows soon, so
    // the engine starts now. (Asking before painting would set the engine against the paint.)
    if (!m_redraw)
        requestPictures();
}

// Applies to the continuous layout only; one page at a time, scrolling stays within the page. A
// result of 0 keeps the current page.
void PdfView::followScroll()
{
    if (!m_document || !m_continuous)
        return;
    const int page = m_layout.mostVisiblePage(visibleContent());
    if (page && page != m_currentPage) {
        m_currentPage = page;
        Q_EMIT pageChange(page);
    }
}

void PdfView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A resize caused by relayout() itself is picked up by its own loop.
    if (!m_settingScroll)
        relayout(Anchor::Top);
}

// Select mode wins when both modes are on. Must be called after each change of the modes or of
// m_heldButtons.
void PdfView::updateCursor()
{
    if (m_selectEnabled)
        viewport()->setCursor(Qt::CrossCursor);
    else if (m_mouseEvents)
        viewport()->setCursor(m_heldButtons & Qt::LeftButton ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

void PdfView::onRendered(const RenderKey &key)
{
    // The page may have left the layout since its picture was asked for; then there is nothing to
    // repaint. Otherwise the whole page is repainted, even for a single tile.
    const QRect rect = m_layout.pageRect(key.page);
    if (!rect.isNull())
        viewport()->update(rect.translated(-scrollPosition()));
}

bool PdfView::isPageRendered(int page) const
{
    // The key has to be made as in paintPage(), from the scale in device pixels; an empty
    // rectangle means the whole page.
    const int scaleKey = RenderKey::keyOf(m_layout.scale() * viewport()->devicePixelRatioF());
    return m_renderer.contains({page, scaleKey, QRect()});
}

void PdfView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), matte);
    if (!m_document)
        return;
    const double dpr = viewport()->devicePixelRatioF();
    const QPoint scroll = scrollPosition();
    for (int page : m_layout.pagesIn(event->rect().translated(scroll)))
        paintPage(painter, page, m_layout.pageRect(page).translated(-scroll), event->rect(), dpr);

    // The rectangle is also painted during the drag, when selection() still reports none. Its
    // corners may come in either order, so it is normalized.
    if (m_selectionPage && m_selectionFrom != m_selectionTo) {
        const QRectF rect = m_layout.toContent(m_selectionPage, QRectF(m_selectionFrom, m_selectionTo).normalized());
        painter.setPen(SelectionColour);
        QColor fill = SelectionColour;
        fill.setAlpha(56);
        painter.setBrush(fill);
        painter.drawRect(rect.translated(-scroll));
    }

    // Pictures this paint lacked, and the neighbours, are asked for once the frame is out, so
    // that a render starting on the other thread does not compete with it.
    if (!m_requestQueued) {
        // Several paints before the event loop gets to the call share one request.
        m_requestQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_requestQueued = false;
                requestPictures();
            },
            Qt::QueuedConnection);
    }
}

void PdfView::requestPictures()
{
    if (!m_document)
        return;
    renderplan::Options options;
    options.devicePixelRatio = viewport()->devicePixelRatioF();
    // The plan may fill three quarters of the cache, leaving the rest for pictures outside it: of
    // a limit of 400, 300.
    options.budget = m_renderer.cacheLimit() * 3 / 4;
    m_renderer.setDevicePixelRatio(options.devicePixelRatio);
    m_renderer.request(renderplan::plan(m_layout, visibleContent(), options));
}

// `rect` is the page in viewport pixels, `exposed` the part to repaint. Pictures come first, then
// the regions, then the frame over both.
void PdfView::paintPage(QPainter &painter, int page, const QRect &rect, const QRect &exposed, double dpr)
{
    const int scaleKey = RenderKey::keyOf(m_layout.scale() * dpr);
    // The size is worked out from the rounded key, not the exact scale, so that it belongs to the
    // same scale the pictures are looked up by.
    const QSize size = renderplan::pictureSize(m_layout.pageSize(page), double(scaleKey) / RenderKey::ScaleUnit);
    const bool tiled = renderplan::pictureBytes(size) > renderplan::WholePageLimit;

    // Pictures are drawn one device pixel to one device pixel; until the right one is ready
    // the sharpest picture of the page at another zoom stands in, or a white page.
    const QImage whole = tiled ? QImage() : m_renderer.image({page, scaleKey, QRect()});
    if (!whole.isNull()) {
        // Dividing by the device pixel ratio prevents rescaling: at a ratio of 2, a picture 1600
        // pixels wide covers 800 logical ones.
        painter.drawImage(QRectF(rect.topLeft(), QSizeF(whole.size()) / dpr), whole);
    } else {
        const QImage standIn = m_renderer.anyWholePage(page);
        painter.fillRect(rect, Qt::white);
        if (!standIn.isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(rect), standIn);
            painter.restore();
        }
    }
    if (tiled) {
        const QRect seen = exposed.intersected(rect);
        // The exposed part in device pixels from the page's corner. With a large page at (-100,
        // -500), a view of 800 by 600 and a ratio of 2, it starts at (200, 1000) and measures 1600
        // by 1200. The extra pixel on each side below covers rounding.
        const QRect part((seen.topLeft() - rect.topLeft()) * dpr, seen.size() * dpr);
        for (const QRect &tile : renderplan::tilesIn(size, part.adjusted(-1, -1, 1, 1))) {
            const QImage picture = m_renderer.image({page, scaleKey, tile});
            if (!picture.isNull())
                painter.drawImage(QRectF(QPointF(rect.topLeft()) + QPointF(tile.topLeft()) / dpr,
                                         QSizeF(picture.size()) / dpr),
                                  picture);
        }
    }

    const auto regions = m_regions.constFind(page);
    if (regions != m_regions.constEnd()) {
        painter.save();
        // Multiplying tints white paper with the colour and leaves black text black; a normal fill
        // in an opaque colour would hide the text.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        // toContent() answers in content coordinates; the difference of the two corners moves the
        // result to where the page is being painted.
        for (const Region &region : *regions)
            painter.fillRect(m_layout.toContent(page, region.rect).translated(rect.topLeft() - m_layout.pageRect(page).topLeft()),
                             region.colour);
        painter.restore();
    }

    painter.save();
    painter.setPen(FrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.restore();
}

// The inverse of mapFromPage() for a point on the nearest page; no page gives the default
// PagePoint with page 0.
PagePoint PdfView::mapToPage(const QPointF &window) const
{
    const QPointF content = window + scrollPosition();
    const int page = m_layout.nearestPage(content);
    return page ? PagePoint{page, m_layout.toPage(page, content)} : PagePoint();
}

QPointF PdfView::mapFromPage(int page, const QPointF &pagePoint) const
{
    if (m_layout.pageRect(page).isNull())
        return QPointF();
    return m_layout.toContent(page, pagePoint) - QPointF(scrollPosition());
}

// Keeps a drag that leaves the page at its edge: on a page of 600 by 800, (610, -20) becomes (600,
// 0).
QPointF PdfView::clampedToPage(int page, const QPointF &pagePoint) const
{
    const QSizeF size = m_layout.pageSize(page);
    return QPointF(std::clamp(pagePoint.x(), 0.0, size.width()), std::clamp(pagePoint.y(), 0.0, size.height()));
}

void PdfView::mousePressEvent(QMouseEvent *event)
{
    if (!m_document)
        return;
    const QPointF content = event->position() + scrollPosition();
    const int page = m_layout.nearestPage(content);
    if (m_selectEnabled && event->button() == Qt::LeftButton) {
        const QRect rect = m_layout.pageRect(page);
        clearSelection();
        // A press in the gap beside a page has already cleared the old selection but starts no new
        // one.
        if (rect.contains(content.toPoint())) {
            m_selecting = true;
            m_selectionPage = page;
            // Both ends start equal, which counts as no selection until the pointer moves.
            m_selectionFrom = m_selectionTo = clampedToPage(page, m_layout.toPage(page, content));
        }
    }
    if (m_mouseEvents) {
        // On a press buttons() already includes the new button, on a release it no longer includes
        // the one let go, so the cursor matches the state after the event.
        m_heldButtons = event->buttons();
        updateCursor();
        Q_EMIT mousePressed(event->button(), event->position());
    }
}

void PdfView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_document)
        return;
    if (m_selecting) {
        const QPointF content = event->position() + scrollPosition();
        // Measured on the page where the drag began, even when the pointer is over another.
        m_selectionTo = clampedToPage(m_selectionPage, m_layout.toPage(m_selectionPage, content));
        viewport()->update();
    }
    if (m_mouseEvents)
        Q_EMIT mouseMoved(event->buttons(), event->position());
}

void PdfView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_document)
        return;
    if (m_selecting && event->button() == Qt::LeftButton) {
        // Cleared before mouseReleased goes out, so that a slot can already read the finished
        // selection().
        m_selecting = false;
        // A click without a drag leaves no selection.
        const QRectF rect = QRectF(m_selectionFrom, m_selectionTo).normalized();
        // Being thin in one direction is enough: 40 by 0.5 points is dropped as well.
        if (rect.width() < 1 || rect.height() < 1)
            clearSelection();
    }
    if (m_mouseEvents) {
        m_heldButtons = event->buttons();
        updateCursor();
        Q_EMIT mouseReleased(event->button(), event->position());
    }
}

PageRect PdfView::selection() const
{
    if (m_selectionPage == 0 || m_selecting || m_selectionFrom == m_selectionTo)
        return PageRect();
    return {m_selectionPage, QRectF(m_selectionFrom, m_selectionTo).normalized()};
}

void PdfView::clearSelection()
{
    // Presses in select mode come through here, so the repaint is spared when there was nothing to
    // clear.
    if (m_selectionPage)
        viewport()->update();
    m_selectionPage = 0;
    m_selecting = false;
    m_selectionFrom = m_selectionTo = QPointF();
}

// Pages out of range are ignored. The same rectangle added twice is kept twice, and is painted
// darker for it.
void PdfView::addRegion(int page, const QRectF &rect, const QColor &colour)
{
    if (page < 1 || page > numPages())
        return;
    m_regions[page].append({rect.normalized(), colour});
    viewport()->update();
}

void PdfView::clearRegions()
{
    m_regions.clear();
    viewport()->update();
}

QVector<QRectF> PdfView::regions(int page) const
{
    QVector<QRectF> rects;
    for (const Region &region : m_regions.value(page))
        rects.append(region.rect);
    return rects;
}

int PdfView::regionCount() const
{
    int count = 0;
    for (const auto &regions : m_regions)
        count += regions.size();
    return count;
}

bool PdfView::okToPrint() const
{
    return m_document && m_document->okToPrint();
}

bool PdfView::print()
{
    if (!okToPrint())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, numPages());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("چاپ کتاب"));
    dialog.setMinMax(1, numPages());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage
                      | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Zeros stand for the whole document and stay so unless the dialog chose a range or the
    // current page.
    int first = 0, last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_currentPage;
    }
    return printTo(printer, first, last);
}

// Checks the permission itself, as it can be called without print(). The range is settled before
// printing, so the signals carry real page numbers: in a document of 40 pages, 3 to 99 becomes 3
// to 40, and 0 to 0 becomes 1 to 40.
bool PdfView::printTo(QPrinter &printer, int first, int last)
{
    if (!okToPrint())
        return false;
    first = first > 0 ? first : 1;
    last = last > 0 ? std::min(last, numPages()) : numPages();
    bool printed = false;
    {
        WaitCursor wait;
        // Printing runs here, page after page; between pages the window may repaint its progress.
        printed = pageprinter::print(*m_document, printer, first, last, [this, first, last](int next) {
            // User input is held back while events are processed, so that a click or key cannot
            // start another action in the middle of the job.
            Q_EMIT printStatus(next, first, last);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    if (!printed) {
        Q_EMIT printStatus(last + 1, first, last); // the progress goes away
        Q_EMIT printFailed();
    }
    return printed;
}
