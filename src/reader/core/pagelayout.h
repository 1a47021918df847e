#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QVector>

// Where the pages of a document stand in a view's content, in logical pixels. Pages are stacked
// top to bottom with a gap above, between and below them, and centred across the content's
// width. Page numbers are 1-based; page coordinates are points from the page's top-left corner.
//
// Worked example: two A5 pages (419.5 by 595.3 points) at scale 1.0 in a view 600 pixels wide,
// gap 8: page 1 is (90, 8, 420, 595), page 2 (90, 611, 420, 595), content 600 by 1214.
class PageLayout
{
public:
    void setPageSizes(const QVector<QSizeF> &sizes);
    int pageCount() const { return m_sizes.size(); }
    QSizeF pageSize(int page) const;

    int gap() const { return m_gap; }

    // Places the pages at `scale` logical pixels per point. Without continuous layout only
    // `shownPage` is placed; the others have no rectangle. With a slot height each page stands
    // centred in a slot at least that tall (fit page: one page to a screen, so that scrolling
    // by a screen turns exactly one page and no neighbour shows).
    void arrange(double scale, int viewportWidth, bool continuous = true, int shownPage = 1,
                 int slotHeight = 0);
    double scale() const { return m_scale; }

    QRect pageRect(int page) const; // null when the page is not placed
    QSize contentSize() const { return m_content; }

    // The placed pages that meet a piece of the content, top to bottom.
    QVector<int> pagesIn(const QRect &contentRect) const;
    // The placed page closest to a content point (0 when none is placed).
    int nearestPage(const QPointF &contentPoint) const;
    // The page that takes the largest height of the visible piece; the earlier page on a tie.
    int mostVisiblePage(const QRect &visible) const;
    // The vertical scroll position that shows the page's top edge with the gap above it (the
    // top of its slot).
    int scrollTopFor(int page) const;

    // The scales at which the widest page fills the width, or one page fits whole.
    double fitWidthScale(int viewportWidth) const;
    double fitPageScale(int page, const QSize &viewport) const;

    QPointF toPage(int page, const QPointF &contentPoint) const;
    QPointF toContent(int page, const QPointF &pagePoint) const;
    QRectF toContent(int page, const QRectF &pageRect) const;

private:
    QVector<QSizeF> m_sizes;
    QVector<QRect> m_rects;
    QVector<int> m_slotTops;
    QSize m_content;
    double m_scale = 1.0;
    const int m_gap = 8;
};
