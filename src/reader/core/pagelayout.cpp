/*
 * Turns page sizes in points into pixel rectangles and answers geometric questions from them.
 * arrange() fills m_rects and m_slotTops, both indexed by page - 1, and a null rectangle marks a
 * page that is not placed. setPageSizes() empties the rectangles, so arrange() must run again
 * before a page can be found.
 */
#include "reader/core/pagelayout.h"

#include <algorithm>
#include <cmath>

void PageLayout::setPageSizes(const QVector<QSizeF> &sizes)
{
    m_sizes = sizes;
    m_rects.clear();
    m_content = QSize();
}

QSizeF PageLayout::pageSize(int page) const
{
    return page >= 1 && page <= m_sizes.size() ? m_sizes.at(page - 1) : QSizeF();
}

void PageLayout::arrange(double scale, int viewportWidth, bool continuous, int shownPage,
                         int slotHeight)
{
    m_scale = scale;
    m_rects = QVector<QRect>(m_sizes.size());
    m_slotTops = QVector<int>(m_sizes.size());
    int widest = 0;
    QVector<QSize> pixels(m_sizes.size());
    for (int i = 0; i < m_sizes.size(); ++i) {
        // At least one pixel each way, so that a placed page never gets the null rectangle of an
        // unplaced one.
        pixels[i] = QSize(std::max(1L, std::lround(m_sizes[i].width() * scale)),
                          std::max(1L, std::lround(m_sizes[i].height() * scale)));
        if (continuous || i + 1 == shownPage)
            widest = std::max(widest, pixels[i].width());
    }
    // Narrow pages are centred in the view's width; wider ones widen the content and keep a gap on
    // both sides.
    const int width = std::max(viewportWidth, widest + 2 * m_gap);
    // Each page takes a slot: the gap above it, the page, and the gap below it shared with
    // the next page; a slot height adds room evenly above and below.
    int top = 0;
    for (int i = 0; i < m_sizes.size(); ++i) {
        if (!continuous && i + 1 != shownPage)
            continue;
        const int height = pixels[i].height();
        const int slot = std::max(height + 2 * m_gap, slotHeight);
        // For a page 595 high and a slot height of 700, the slot is 700 and the room (700 - 595) /
        // 2 = 52.
        const int room = slotHeight > 0 ? (slot - height) / 2 : m_gap;
        m_slotTops[i] = top;
        m_rects[i] = QRect(QPoint((width - pixels[i].width()) / 2, top + room), pixels[i]);
        // Without slots the next top includes only one gap: after a first page 595 high it is 603,
        // and the next page's own gap puts that page at 611.
        top += slotHeight > 0 ? slot : height + m_gap;
    }
    if (slotHeight <= 0)
        top += m_gap;
    m_content = m_sizes.isEmpty() ? QSize() : QSize(width, top);
}

QRect PageLayout::pageRect(int page) const
{
    return page >= 1 && page <= m_rects.size() ? m_rects.at(page - 1) : QRect();
}

QVector<int> PageLayout::pagesIn(const QRect &contentRect) const
{
    QVector<int> pages;
    for (int i = 0; i < m_rects.size(); ++i) {
        const QRect &r = m_rects.at(i);
        if (r.isNull())
            continue;
        // Tops grow with the page number, so no later page can meet the piece either.
        if (r.top() > contentRect.bottom())
            break;
        if (r.intersects(contentRect))
            pages.append(i + 1);
    }
    return pages;
}

int PageLayout::nearestPage(const QPointF &contentPoint) const
{
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < m_rects.size(); ++i) {
        const QRect &r = m_rects.at(i);
        if (r.isNull())
            continue;
        // QRect::bottom() is the last pixel row, one less than the edge. With pages at 8 to 603
        // and from 611, y = 605 is 2 below the first and 6 above the second, so the first wins.
        const double dy = contentPoint.y() < r.top() ? r.top() - contentPoint.y()
                          : contentPoint.y() > r.bottom() + 1 ? contentPoint.y() - r.bottom() - 1 : 0.0;
        if (best == 0 || dy < bestDistance) {
            best = i + 1;
            bestDistance = dy;
        }
        if (dy == 0 || r.top() > contentPoint.y())
            break;
    }
    return best;
}

int PageLayout::mostVisiblePage(const QRect &visible) const
{
    int best = 0;
    int bestHeight = 0;
    for (int page : pagesIn(visible)) {
        const int height = m_rects.at(page - 1).intersected(visible).height();
        if (height > bestHeight) {
            best = page;
            bestHeight = height;
        }
    }
    return best;
}

int PageLayout::scrollTopFor(int page) const
{
    const QRect r = pageRect(page);
    // setPageSizes() leaves the old slot tops standing, so they may be read only once the
    // rectangle shows that the page is placed.
    return r.isNull() ? 0 : std::max(0, m_slotTops.at(page - 1));
}

double PageLayout::fitWidthScale(int viewportWidth) const
{
    double widest = 0;
    for (const QSizeF &s : m_sizes)
        widest = std::max(widest, s.width());
    if (widest <= 0)
        return 1.0;
    // The floor of 1 keeps the scale positive in a view narrower than the two gaps.
    return std::max(1, viewportWidth - 2 * m_gap) / widest;
}

double PageLayout::fitPageScale(int page, const QSize &viewport) const
{
    const QSizeF s = pageSize(page);
    if (s.isEmpty())
        return 1.0;
    return std::min(std::max(1, viewport.width() - 2 * m_gap) / s.width(),
                    std::max(1, viewport.height() - 2 * m_gap) / s.height());
}

QPointF PageLayout::toPage(int page, const QPointF &contentPoint) const
{
    const QRect r = pageRect(page);
    return (contentPoint - QPointF(r.topLeft())) / m_scale;
}

QPointF PageLayout::toContent(int page, const QPointF &pagePoint) const
{
    const QRect r = pageRect(page);
    return QPointF(r.topLeft()) + pagePoint * m_scale;
}

QRectF PageLayout::toContent(int page, const QRectF &pageRect) const
{
    return QRectF(toContent(page, pageRect.topLeft()), pageRect.size() * m_scale);
}
