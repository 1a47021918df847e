/*
 * Converts points, rectangles and colours by plain arithmetic; flipping y is its own inverse.
 */
#include "reader/core/pagespace.h"

#include <algorithm>

namespace pagespace {

QPointF toPdf(const QPointF &pagePoint, double mediaBoxTop)
{
    return QPointF(pagePoint.x(), mediaBoxTop - pagePoint.y());
}

QPointF fromPdf(const QPointF &pdfPoint, double mediaBoxTop)
{
    return QPointF(pdfPoint.x(), mediaBoxTop - pdfPoint.y());
}

QRectF rectFromPdf(double x0, double y0, double x1, double y1, double mediaBoxTop)
{
    const QPointF a = fromPdf(QPointF(x0, y0), mediaBoxTop);
    const QPointF b = fromPdf(QPointF(x1, y1), mediaBoxTop);
    // The flip turns the lower PDF corner into the bottom one, which normalized() sorts out.
    return QRectF(a, b).normalized();
}

PdfRect rectToPdf(const QRectF &pageRect, double mediaBoxTop)
{
    const QRectF r = pageRect.normalized();
    // With a top of 842, page y 42 to 142 becomes y0 = 700 and y1 = 800.
    return {r.left(), mediaBoxTop - r.bottom(), r.right(), mediaBoxTop - r.top()};
}

QColor colorFromColorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace pagespace
