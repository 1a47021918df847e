/*
 * Translates between pages and thumb places with the thumbtrack functions. A page change in the
 * view moves the thumb, while a thumb release or track click sets the view's page. Each function
 * may return no value, and then nothing is moved or changed.
 */
#include "reader/pagethumbcoupler.h"

#include "app/thumbpicture.h"
#include "reader/core/thumbtrack.h"
#include "reader/imagescrollbar.h"
#include "reader/pdfview.h"

PageThumbCoupler::PageThumbCoupler(ImageScrollbar *scrollbar, PdfView *viewer, QObject *parent)
    : QObject(parent), m_scrollbar(scrollbar), m_viewer(viewer)
{
    connect(scrollbar, &ImageScrollbar::released, this, &PageThumbCoupler::released);
    connect(viewer, &PdfView::pageChange, this, &PageThumbCoupler::followPage);
}

void PageThumbCoupler::followPage()
{
    if (const auto place = thumbtrack::placeForPage(m_viewer->currentPage(), m_viewer->numPages(),
                                                    m_scrollbar->limits()))
        m_scrollbar->setPlace(*place);
}

void PageThumbCoupler::released(int place)
{
    if (const auto page = thumbtrack::pageOnRelease(place, m_viewer->numPages(),
                                                    m_viewer->currentPage(),
                                                    m_scrollbar->limits()))
        m_viewer->setCurrentPage(*page);
}

void PageThumbCoupler::trackClicked(const QPoint &pos)
{
    // The thumb's geometry is relative to its parent widget, so pos must be in that same
    // coordinate system for the comparison to hold.
    const QRect thumb = m_scrollbar->thumb()->geometry();
    if (const auto page = thumbtrack::pageOnTrackClick(
            pos.x(), pos.y(), {thumb.left(), thumb.top(), thumb.width(), thumb.height()},
            m_scrollbar->limits().travel(), m_viewer->numPages(), m_viewer->currentPage()))
        m_viewer->setCurrentPage(*page);
}
