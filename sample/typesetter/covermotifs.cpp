/*
 * Draws one of five line patterns, chosen by name, inside a rectangle. drawMotif prepares the
 * painter and hands it to one pattern function, which draws with the pen the caller has set. The
 * patterns use fixed distances, so a larger area does not enlarge their shapes. They may run past
 * the rectangle, because the clip set beforehand trims them.
 */
#include "covermotifs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <stdexcept>

namespace {

// Eight-pointed stars (two squares, one turned by 45 degrees) on a square grid.
void girih(QPainter &painter, const QRectF &area)
{
    const qreal step = 56;
    // The loops run a step past the far edges so that a star cut by an edge is still drawn: with
    // the area from 0 to 400, the centre at 420 reaches back to about 396.
    for (qreal y = area.top() + step / 2; y < area.bottom() + step; y += step) {
        for (qreal x = area.left() + step / 2; x < area.right() + step; x += step) {
            // Corners lie 23.52 from the centre, so stars 56 apart keep a gap of about 9.
            const qreal r = step * 0.42;
            QPolygonF square, turned;
            for (int i = 0; i < 4; ++i) {
                const qreal a = M_PI / 2 * i;
                square << QPointF(x + r * qCos(a + M_PI / 4), y + r * qSin(a + M_PI / 4));
                turned << QPointF(x + r * qCos(a), y + r * qSin(a));
            }
            painter.drawPolygon(square);
            painter.drawPolygon(turned);
            painter.drawEllipse(QPointF(x, y), r * 0.3, r * 0.3);
        }
    }
}

// Rows of leaves on slanting stems.
void leaves(QPainter &painter, const QRectF &area)
{
    const qreal step = 48;
    int row = 0;
    for (qreal y = area.top() + step / 2; y < area.bottom() + step; y += step, ++row) {
        // Odd rows move right by half a step, 24, and lean the other way. Starting a step left of
        // the area keeps the left edge filled in both kinds of row.
        const qreal shift = (row % 2) * step / 2;
        for (qreal x = area.left() - step + shift; x < area.right() + step; x += step) {
            // Without this save and the restore below, shift and turn would add up from leaf to
            // leaf.
            painter.save();
            painter.translate(x, y);
            painter.rotate(row % 2 ? 35 : -35);
            QPainterPath leaf;
            leaf.moveTo(0, -18);
            leaf.quadTo(12, 0, 0, 18);
            leaf.quadTo(-12, 0, 0, -18);
            painter.drawPath(leaf);
            painter.drawLine(QPointF(0, -14), QPointF(0, 22));
            painter.restore();
        }
    }
}

// Layered waves.
void waves(QPainter &painter, const QRectF &area)
{
    for (qreal y = area.top() + 14; y < area.bottom() + 20; y += 18) {
        QPainterPath wave;
        wave.moveTo(area.left() - 10, y);
        // The phase also depends on y, so each row is shifted by 18 * 1.7 / 22, about 1.4 radians,
        // against the one above.
        for (qreal x = area.left() - 10; x < area.right() + 10; x += 4)
            wave.lineTo(x, y + 6 * qSin((x + y * 1.7) / 22.0));
        painter.drawPath(wave);
    }
}

// A colonnade of pointed arches, each with an inner arch.
void arches(QPainter &painter, const QRectF &area)
{
    const qreal width = 50;
    const qreal height = 90;
    for (qreal base = area.bottom() + 10; base > area.top() - height; base -= height + 14) {
        for (qreal x = area.left() - width / 2; x < area.right() + width; x += width) {
            for (qreal inset : {4.0, 12.0}) {
                const qreal l = x + inset, r = x + width - inset, mid = x + width / 2;
                const qreal spring = base - height * 0.55;
                QPainterPath arch;
                arch.moveTo(l, base);
                arch.lineTo(l, spring);
                // Both curves are still rising when they meet at mid, which gives the arch its
                // point.
                arch.quadTo(l, spring - height * 0.3 + inset, mid, base - height + inset);
                arch.quadTo(r, spring - height * 0.3 + inset, r, spring);
                arch.lineTo(r, base);
                painter.drawPath(arch);
            }
        }
    }
}

// A rising sun: rings and rays from a point below the panel's centre.
void sun(QPainter &painter, const QRectF &area)
{
    const QPointF centre(area.center().x(), area.bottom() - area.height() * 0.15);
    // Radii are 24, 38, 52, 66 and 80; the rays start at 100, outside the last ring.
    for (qreal r = 24; r < 90; r += 14)
        painter.drawEllipse(centre, r, r);
    for (int i = 0; i < 36; ++i) {
        const qreal a = M_PI * 2 * i / 36;
        const QPointF direction(qCos(a), qSin(a));
        painter.drawLine(centre + direction * 100, centre + direction * 420);
    }
}

} // namespace

void drawMotif(QPainter &painter, const QString &motif, const QRectF &area)
{
    painter.save();
    painter.setClipRect(area);
    // Without a brush the closed shapes stay outlines and the panel shows through.
    painter.setBrush(Qt::NoBrush);
    if (motif == QLatin1String("girih"))
        girih(painter, area);
    else if (motif == QLatin1String("leaves"))
        leaves(painter, area);
    else if (motif == QLatin1String("waves"))
        waves(painter, area);
    else if (motif == QLatin1String("arches"))
        arches(painter, area);
    else if (motif == QLatin1String("sun"))
        sun(painter, area);
    else
        throw std::runtime_error("unknown cover motif: " + motif.toStdString());
    painter.restore();
}
