#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Draws a cover pattern inside `area` with the painter's current pen. Throws
// std::runtime_error for an unknown pattern name.
void drawMotif(QPainter &painter, const QString &motif, const QRectF &area);
