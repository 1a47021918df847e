#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

// The two coordinate systems of a page. Page coordinates are the engine's: points from the
// page's top-left corner, y growing downward. PDF coordinates are what the view's callers pass
// and receive (regions, selections, mouse positions): y grows upward from the media box's
// bottom, y' = mediaBoxTop - y. Both use the same x.
//
// Example, on a page whose media box top is 842: page point (100, 42) is PDF point (100, 800).
namespace pagespace {

QPointF toPdf(const QPointF &pagePoint, double mediaBoxTop);
QPointF fromPdf(const QPointF &pdfPoint, double mediaBoxTop);

// A rectangle given by two PDF corners in any order, as a normalised page rectangle.
QRectF rectFromPdf(double x0, double y0, double x1, double y1, double mediaBoxTop);

struct PdfRect
{
    double x0, y0, x1, y1; // lower-left and upper-right corners
};
PdfRect rectToPdf(const QRectF &pageRect, double mediaBoxTop);

// A colour given as one integer in the Windows colour order 0x00BBGGRR, the form in which the
// program's colour numbers are written: 65535 (0xFFFF) is yellow.
QColor colorFromColorRef(quint32 value);

} // namespace pagespace
