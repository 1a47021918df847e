/*
 * Paints a clamped range of pages with one painter, one sheet per page. Each page has two scales:
 * one sets its size on paper, the other the resolution of the picture, which drawImage() then
 * stretches to that size.
 */
#include "reader/core/pageprinter.h"

#include "reader/pdf/pdfdocument.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pageprinter {

bool print(const PdfDocument &document, QPagedPaintDevice &device, int first, int last,
           const std::function<void(int next)> &progress)
{
    first = std::max(first, 1);
    last = std::min(last, document.pageCount());
    QPainter painter;
    if (first > last || !painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, device.width(), device.height());
    const double dpi = device.logicalDpiX();
    for (int number = first; number <= last; ++number) {
        if (progress)
            progress(number);
        // The device begins on its first sheet, so a new one is asked for only from the second
        // page on.
        if (number > first && !device.newPage())
            return false;
        const auto page = document.page(number);
        // A page that cannot be loaded leaves its sheet blank and the job goes on.
        if (!page)
            continue;
        const QSizeF points = page->size();
        // Device pixels per point on paper, then the picture's own resolution.
        const double paper = std::min({dpi / 72.0, area.width() / points.width(), area.height() / points.height()});
        double scale = std::min(paper, MaxDpi / 72.0);
        const double bytesAtScale = points.width() * points.height() * scale * scale * 4;
        // Bytes grow with the square of the scale, hence the root: a picture four times over the
        // limit gets half the scale.
        if (bytesAtScale > MaxPictureBytes)
            scale *= std::sqrt(MaxPictureBytes / bytesAtScale);
        const QImage picture = page->render(scale);
        const QSizeF placed = points * paper;
        const QRectF target(area.center() - QPointF(placed.width(), placed.height()) / 2, placed);
        painter.drawImage(target, picture);
    }
    if (!painter.end())
        return false;
    if (progress)
        progress(last + 1);
    return true;
}

} // namespace pageprinter
