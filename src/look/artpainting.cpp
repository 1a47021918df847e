/*
 * Paints in layers on a painter that the caller supplies: paper first, then cards and ornaments,
 * then buttons, each covering what lies below. The button pieces take a painter, a box and a
 * state, so that cutButton can run one of them once for each picture; plate gives the body and
 * plateText the matching ink. The only thing kept between calls is the grain tile. Pieces that
 * save and restore the painter leave it as it was, but prepare, field, dropSign, sidePanelHead and
 * the title signs leave their settings behind.
 */
#include "look/artpainting.h"

#include "look/artwork.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>
#include <QtMath>


namespace art::paint {

using namespace theme;

// A small tile of faint grain, the same on every run.
static QImage grainTile()
{
    // The pixel format is premultiplied, so each colour must pass through qPremultiply before it
    // is stored.
    QImage tile(64, 64, QImage::Format_ARGB32_Premultiplied);
    quint32 seed = 0x5eed1234u;
    for (int y = 0; y < tile.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed seed makes the sequence repeat
            // exactly. The values below come from the upper half because the low bits of such a
            // generator repeat after few steps.
            seed = seed * 1664525u + 1013904223u;
            const int alpha = (seed >> 24) % 9; // 0..8 of 255
            const int v = (seed >> 16) & 1 ? 255 : 90;
            // The falling factors tint the grain warm: 255 gives 255, 229, 191 and 90 gives 90,
            // 81, 67.
            line[x] = qPremultiply(qRgba(v, v * 9 / 10, v * 3 / 4, alpha));
        }
    }
    return tile;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QColor groove()
{
    // A factor of 108 divides the colour's brightness by 1.08, so 216 would become 200.
    return theme::colour::paperDeep.darker(108);
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
}

void paperGround(QPainter &p, const QRect &area)
{
    // The radius follows the longer side. On a 1024 x 698 page it is 768, the plain paper tone is
    // reached about 422 from the middle, and the corners, about 620 away, stop short of the
    // deepest tone.
    QRadialGradient light(area.center(), qMax(area.width(), area.height()) * 0.75);
    light.setColorAt(0.0, colour::card);
    light.setColorAt(0.55, colour::paper);
    light.setColorAt(1.0, colour::paperDeep);
    p.fillRect(area, light);
    static const QImage grain = grainTile();
    // A texture brush repeats from the painter's origin, not from the corner of the area, so
    // neighbouring areas filled by one painter show no seam in the grain.
    p.fillRect(area, QBrush(grain));
}

QPixmap paperPage()
{
    // Drawn anew for each page: drawing it costs less than copying a kept one would, since
    // fresh memory is what a full-page picture costs most.
    QPixmap pm(pageSize);
    // A new pixmap has undefined contents, so the ground has to be painted over its whole
    // rectangle.
    QPainter p(&pm);
    paperGround(p, pm.rect());
    return pm;
}

void card(QPainter &p, const QRectF &area, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow of three fading rings, drawn as lines rather than three filled cards.
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        QColor shadow = colour::ink;
        // The opacities are 22, 14 and 6 from the inner ring outwards.
        shadow.setAlpha(30 - 8 * i);
        p.setPen(QPen(shadow, 1));
        // The half pixels centre the 1-wide line on a pixel row. Each ring also sits 1 lower than
        // the card, so the shadow reaches 4 below it, 3 to the sides and 2 above. The radius grows
        // with the ring to keep the corners parallel.
        p.drawRoundedRect(area.adjusted(-i + 0.5, -i + 1.5, i - 0.5, i + 0.5), radius + i, radius + i);
    }
    p.setBrush(colour::card);
    QColor rule = colour::ink;
    rule.setAlpha(60);
    p.setPen(QPen(rule, 1));
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void field(QPainter &p, const QRectF &area, qreal radius)
{
    // The frame is drawn exactly on the edge of the area, so a caller with whole-pixel bounds
    // insets them by 0.5 for a sharp line, as sidePanelHead does.
    p.setPen(QPen(withAlpha(colour::ink, 80), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(area, radius, radius);
}

void dropSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    const QPointF c = box.center() + QPointF(0, state == ButtonPicture::Down ? 1 : 0);
    QPolygonF head;
    head << c + QPointF(-3.5, -1.5) << c + QPointF(3.5, -1.5) << c + QPointF(0, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(state == ButtonPicture::Normal ? colour::inkSoft : colour::teal);
    p.drawPolygon(head);
}

void sidePanelHead(QPainter &p, const QRect &area, const QString &name, const QRect &cardArea,
                   const QRect &historyField)
{
    // The ground goes first, as it would cover everything else. The star and the name below have
    // fixed painter coordinates and do not move with the area.
    paperGround(p, area);
    // The name, right, level with the page's tool bar.
    rosette(p, QPointF(329, 17), 8, colour::brass, 0.8);
    p.setFont(font(Face::Heading, 14, QFont::Bold));
    p.setPen(colour::teal);
    // The painter may be laid out right to left, which would turn AlignRight into left;
    // AlignAbsolute keeps the name at the right edge.
    p.drawText(QRect(150, 2, 165, 28), Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute, name);
    card(p, cardArea, 8);
    field(p, QRectF(historyField).adjusted(0.5, 0.5, -0.5, -0.5), 4);
}

void rosette(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour,
             qreal lineWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The eight-pointed star is the outline of two squares, one turned by 45 degrees: its
    // points lie on the outer radius, its inner corners on 0.7654 of it.
    const qreal outer = radius * 0.86;
    // The factor is cos 45° / cos 22.5°, the distance at which the sides of the two squares cross.
    // Another value would bend the squares' straight sides.
    const qreal inner = outer * 0.76537;
    QPolygonF star;
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners stand 22.5 degrees apart, starting straight up; even ones are points and
        // odd ones inner corners.
        const qreal angle = qDegreesToRadians(-90.0 + 22.5 * i);
        const qreal r = i % 2 ? inner : outer;
        star << QPointF(r * qCos(angle), r * qSin(angle));
    }
    p.drawPolygon(star);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.drawEllipse(QPointF(0, 0), inner * 0.62, inner * 0.62);
    // Beads between the star's points, on the ring's inside.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The bounds keep beads visible on small stars and modest on large ones: radius 8 would give
    // 0.28 and gets 0.8, radius 60 gives 2.1, and from about 74 on it stays at 2.6.
    const qreal bead = qBound(0.8, radius * 0.035, 2.6);
    for (int i = 0; i < 8; ++i) {
        // The extra 22.5 degrees put each bead midway between two points.
        const qreal angle = qDegreesToRadians(-90.0 + 22.5 + 45.0 * i);
        p.drawEllipse(QPointF(radius * 0.9 * qCos(angle), radius * 0.9 * qSin(angle)), bead, bead);
    }
    p.restore();
}

void ornamentRule(QPainter &p, const QRectF &span, const QColor &colour)
{
    // Only the centre and the width count, so a span of no height works: 300 wide at x 362, y 292
    // gives the centre (512, 292) and a half width of 150.
    ornamentRule(p, span.center(), span.width() / 2, colour);
}

void ornamentRule(QPainter &p, const QPointF &centre, qreal halfWidth, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fade(centre.x() - halfWidth, 0, centre.x() + halfWidth, 0);
    QColor clear = colour;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(0.5, colour);
    fade.setColorAt(1, clear);
    p.setPen(QPen(QBrush(fade), 1));
    // Each arm stops 8 from the centre, and the diamond reaches 4, which leaves a gap of 4 on both
    // sides. The half width must exceed 8, or the arms would run back over the diamond.
    p.drawLine(QPointF(centre.x() - halfWidth, centre.y()), QPointF(centre.x() - 8, centre.y()));
    p.drawLine(QPointF(centre.x() + 8, centre.y()), QPointF(centre.x() + halfWidth, centre.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygonF diamond;
    diamond << QPointF(centre.x(), centre.y() - 3.5) << QPointF(centre.x() + 4, centre.y())
            << QPointF(centre.x(), centre.y() + 3.5) << QPointF(centre.x() - 4, centre.y());
    p.drawPolygon(diamond);
    p.restore();
}

void centredText(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                 const QColor &colour)
{
    p.save();
    p.setFont(font);
    p.setPen(colour);
    QTextOption option(Qt::AlignCenter);
    // A fixed base direction keeps the order of a text that mixes Persian with digits or Latin
    // from depending on its first letter.
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    p.drawText(box, text, option);
    p.restore();
}

void plate(QPainter &p, const QRectF &box, ButtonPicture state, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The larger inset at the bottom leaves room inside the box for the shadow, 1.5 lower, and for
    // the pressed plate, 1 lower. What fell outside a cut picture would be lost.
    const QRectF body = box.adjusted(1.5, 1.5, -1.5, -2.5);
    const bool pressed = state == ButtonPicture::Down;
    if (state != ButtonPicture::Disabled && !pressed) {
        QColor shadow = colour::ink;
        shadow.setAlpha(40);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(body.translated(0, 1.5), radius, radius);
    }
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    switch (state) {
    case ButtonPicture::Normal:
        fill.setColorAt(0, colour::tealLight);
        fill.setColorAt(1, colour::teal);
        break;
    case ButtonPicture::Over:
    case ButtonPicture::Up:
        fill.setColorAt(0, colour::tealLight.lighter(112));
        fill.setColorAt(1, colour::tealLight);
        break;
    case ButtonPicture::Down:
        fill.setColorAt(0, colour::tealDeep);
        fill.setColorAt(1, colour::teal);
        break;
    case ButtonPicture::Disabled:
        fill.setColorAt(0, colour::paperDeep);
        fill.setColorAt(1, colour::paperDeep.darker(106));
        break;
    }
    const QRectF shown = pressed ? body.translated(0, 1) : body;
    p.setBrush(fill);
    QColor edge = state == ButtonPicture::Disabled ? colour::muted : colour::tealDeep;
    edge.setAlpha(state == ButtonPicture::Disabled ? 90 : 255);
    p.setPen(QPen(edge, 1));
    p.drawRoundedRect(shown, radius, radius);
    // A fine brass line inside lights up under the pointer.
    if (state == ButtonPicture::Over || state == ButtonPicture::Up) {
        p.setPen(QPen(colour::brassLight, 1));
        p.setBrush(Qt::NoBrush);
        // The radius shrinks by the same 1.5 as the rectangle, so the line runs parallel to the
        // edge round the corners.
        p.drawRoundedRect(shown.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
    } else if (state == ButtonPicture::Normal) {
        QColor gloss = Qt::white;
        gloss.setAlpha(40);
        p.setPen(QPen(gloss, 1));
        // The line starts and ends one radius from the sides, where the top edge is straight.
        p.drawLine(QPointF(shown.left() + radius, shown.top() + 1.5),
                   QPointF(shown.right() - radius, shown.top() + 1.5));
    }
    p.restore();
}

QColor plateText(ButtonPicture state)
{
    switch (state) {
    case ButtonPicture::Disabled: return colour::muted;
    case ButtonPicture::Over:
    case ButtonPicture::Up: return QColor(0xff, 0xfb, 0xf2);
    default: return colour::paper;
    }
}

void backPlate(QPainter &p, const QRectF &box, ButtonPicture state)
{
    plate(p, box, state, 7);
    // The plate's uneven insets put its middle 0.5 above the box's, and 0.5 below it when pressed.
    // The pressed text is centred on the plate; at rest it stands half a pixel higher than the
    // plate's middle.
    const QRectF text = state == ButtonPicture::Down ? box.translated(0, 0.5) : box.translated(0, -1);
    centredText(p, text, QStringLiteral("بازگشت"), font(Face::Interface, 10, QFont::Bold),
                       plateText(state));
}

// The three caption plates in the middle of the page.
std::function<void(QPainter &, const QRectF &, ButtonPicture)> captionPlate(const QString &caption)
{
    // The caption is copied into the function, which may therefore outlive the argument.
    return [caption](QPainter &p, const QRectF &box, ButtonPicture state) {
        plate(p, box, state, 8);
        const QRectF textBox = state == ButtonPicture::Down ? box.translated(0, 0.5) : box.translated(0, -1.5);
        centredText(p, textBox, caption, font(Face::Heading, 13, QFont::Bold),
                           plateText(state));
    };
}

// Two arrows chasing each other round a circle: the sign of renewal on the update tile.
static void renewalSign(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int half = 0; half < 2; ++half) {
        const qreal start = 30 + 180 * half;
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arcs run from 30 to 160 and from 210 to 340 degrees, leaving gaps of 50 for the arrow
        // heads.
        p.drawArc(ring, int(start * 16), 130 * 16);
        // Arrow head at the arc's end.
        const qreal end = qDegreesToRadians(start + 130);
        // The sine is subtracted because y grows downwards on the screen while the arc's angles
        // turn counter-clockwise.
        const QPointF tip(centre.x() + radius * qCos(end), centre.y() - radius * qSin(end));
        const QPointF along(-qSin(end), -qCos(end)); // direction of travel on screen
        const QPointF out(qCos(end), -qSin(end));
        QPolygonF head;
        head << tip + along * 4.5 << tip + out * 4 - along * 1.5 << tip - out * 4 - along * 1.5;
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        // The head was filled without a pen; the second arc needs the stroke and the empty brush
        // again.
        p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
    }
    p.restore();
}

void updateTile(QPainter &p, const QRectF &box, ButtonPicture state)
{
    plate(p, box, state, 10);
    const QColor ink = plateText(state);
    const qreal shift = state == ButtonPicture::Down ? 1 : 0;
    // With radius 11 the circle spans 12 to 34 below the tile's top, just clear of the caption's
    // box, which starts at 36. Both take the same shift, so they move together.
    renewalSign(p, QPointF(box.center().x(), box.top() + 23 + shift), 11, ink);
    centredText(p, QRectF(box.left(), box.top() + 36 + shift, box.width(), 26),
                       QStringLiteral("بروزرسانی"), font(Face::Heading, 13, QFont::Bold), ink);
}

void stamp(QPixmap &background, const QRect &place, const ButtonPictures &pictures)
{
    QPainter p(&background);
    // Stamp only after all states are cut: a piece cut from a stamped background would already
    // hold the normal picture under the new one.
    p.drawPixmap(place.topLeft(), pictures.normal);
}

// Minimise and close: a small ring lights up under the pointer; the sign is a bar or a cross.
std::function<void(QPainter &, const QRectF &, ButtonPicture)> titleSign(bool close)
{
    return [close](QPainter &p, const QRectF &box, ButtonPicture state) {
        const QPointF c = box.center() + QPointF(0, state == ButtonPicture::Down ? 0.5 : 0);
        if (state != ButtonPicture::Normal) {
            QColor ring = close ? colour::maroon : colour::tealLight;
            if (state == ButtonPicture::Down)
                ring = ring.darker(120);
            p.setPen(Qt::NoPen);
            p.setBrush(ring);
            // In a 17 x 17 box the centre is at 8.5, so a ring of radius 8 still fits when the
            // pressed sign moves by 0.5.
            p.drawEllipse(c, 8, 8);
        }
        p.setPen(QPen(colour::paper, 1.6, Qt::SolidLine, Qt::RoundCap));
        if (close) {
            p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
            p.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
        } else {
            p.drawLine(c + QPointF(-4, 2.5), c + QPointF(4, 2.5));
        }
    };
}

} // namespace art::paint
