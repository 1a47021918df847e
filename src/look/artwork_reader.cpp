/*
 * Paints the pictures of the reading screens: the full-screen tool bar, the reader page, the info
 * box, the print panel and the scrollbar pieces. Each set with buttons starts from a ground
 * pixmap, painted inside a block so that its painter is finished before the ground is used. Button
 * and mode pictures are made from that ground, and the buttons are then stamped on a copy of it
 * that becomes the background. Glyph painters such as printSign() serve both the bar and the page,
 * with their ink from barInk() and their pressed offset from pressShift().
 */
#include "look/artpainting.h"
#include "look/artwork.h"
#include "look/readerartwork.h"

#include <QPainterPath>

namespace art {

using namespace theme;
using paint::groove;
using paint::prepare;
using paint::withAlpha;

namespace {

// Glyphs on the dark tool bar: paper normally, brass under the pointer, pressed a shade deeper
// and half a pixel lower.
QColor barInk(ButtonPicture state)
{
    switch (state) {
    case ButtonPicture::Over:
    case ButtonPicture::Up: return colour::brassLight;
    case ButtonPicture::Down: return colour::brass;
    case ButtonPicture::Disabled: return colour::muted;
    default: return colour::paper;
    }
}

// A soft round light behind a glyph under the pointer.
void barHalo(QPainter &p, const QRectF &box, ButtonPicture state)
{
    if (state == ButtonPicture::Normal || state == ButtonPicture::Disabled)
        return;
    // A box of 30 by 20 gives r = 9.5, so the light is 21 wide and 19 tall. Taking the shorter
    // side keeps it nearly round in a long box.
    const qreal r = qMin(box.width(), box.height()) / 2 - 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, state == ButtonPicture::Down ? 20 : 34));
    p.drawEllipse(box.center(), r + 1, r);
}

// Callers add this to the glyph's centre or origin; a halo is drawn from the unshifted box and
// stays put.
QPointF pressShift(ButtonPicture state)
{
    return QPointF(0, state == ButtonPicture::Down ? 0.5 : 0);
}

// One or two solid triangles pointing left or right, with a bar at the far end for first and
// last.
auto navigationSign(bool pointsLeft, bool twoHeads, bool bar)
{
    // The flags are captured by value, as the painter runs after this function has returned.
    return [=](QPainter &p, const QRectF &box, ButtonPicture state) {
        barHalo(p, box, state);
        const QPointF c = box.center() + pressShift(state);
        const qreal d = pointsLeft ? -1 : 1;
        const qreal w = 4.5, h = 4.5;
        p.setPen(Qt::NoPen);
        p.setBrush(barInk(state));
        const qreal span = twoHeads ? w * 2 : w;
        // Without a bar the heads are centred as a group: back has one head, with its tip 2.25
        // left of the centre and its base 2.25 right. First has two heads and a bar, so its tips
        // lie at -5.5 and -1, each base touching the next tip, and the last base is at 3.5.
        qreal tipX = c.x() + d * (span / 2 + (bar ? 1 : 0));
        for (int i = 0; i < (twoHeads ? 2 : 1); ++i) {
            QPolygonF head;
            head << QPointF(tipX, c.y()) << QPointF(tipX - d * w, c.y() - h)
                 << QPointF(tipX - d * w, c.y() + h);
            p.drawPolygon(head);
            tipX -= d * w;
        }
        if (bar) {
            // The bar starts 0.5 beyond the first tip and grows away from it: for first it covers
            // -7.6 to -6 from the centre, for end 6 to 7.6. The rectangle is given by its left
            // edge, hence the subtraction when pointing left.
            const qreal x = c.x() + d * (span / 2 + 1.5);
            p.drawRect(QRectF(pointsLeft ? x - 1.6 : x, c.y() - h, 1.6, 2 * h));
        }
    };
}

void printSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    barHalo(p, box.adjusted(2, 2, -2, -2), state);
    // The glyph is tied to the box's top left corner, not its centre, and is 19 wide and 17 tall,
    // so the box needs at least 24 by 23 to hold it.
    const QPointF o = box.topLeft() + QPointF(5, 6) + pressShift(state);
    const QColor ink = barInk(state);
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(o + QPointF(4, 0), QSizeF(11, 5)));          // paper in
    p.setBrush(withAlpha(ink, 60));
    p.drawRoundedRect(QRectF(o + QPointF(0, 5), QSizeF(19, 8)), 2, 2); // body
    // This fill is opaque and must come after the body: the sheet overlaps the body from 10 to 13
    // and has to hide its lower edge.
    p.setBrush(colour::tealDeep);
    p.drawRect(QRectF(o + QPointF(4, 10), QSizeF(11, 7)));         // paper out
    p.setPen(QPen(ink, 1));
    p.drawLine(o + QPointF(6, 13), o + QPointF(13, 13));
    p.drawLine(o + QPointF(6, 15), o + QPointF(11, 15));
}

void copyTextSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    barHalo(p, box.adjusted(2, 2, -2, -2), state);
    const QPointF o = box.topLeft() + QPointF(6, 5) + pressShift(state);
    const QColor ink = barInk(state);
    // A sheet with lines and a pen across its corner.
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(o, QSizeF(13, 17)), 1.5, 1.5);
    p.setPen(QPen(ink, 1));
    // The rows shrink from 7 to 5 to 3 long, at 5, 8.5 and 12 down, to leave room for the pen.
    for (int i = 0; i < 3; ++i)
        p.drawLine(o + QPointF(3, 5 + 3.5 * i), o + QPointF(10 - 2 * i, 5 + 3.5 * i));
    // The pen stays light brass in every state, while the sheet and its lines follow the ink.
    p.setPen(QPen(colour::brassLight, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(8.5, 16), o + QPointF(16, 8));
    p.setPen(QPen(ink, 1));
    p.drawLine(o + QPointF(7.5, 17.5), o + QPointF(8.5, 16));
}

void zoomDropSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    // There is no halo here; the triangle is 7 wide and 4 tall, and only its ink and the
    // half-pixel press show the state.
    const QPointF c = box.center() + pressShift(state);
    QPolygonF head;
    head << c + QPointF(-3.5, -1.5) << c + QPointF(3.5, -1.5) << c + QPointF(0, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(barInk(state));
    p.drawPolygon(head);
}

void infoSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    const QPointF c = box.center() + pressShift(state);
    const QColor ink = barInk(state);
    p.setPen(QPen(ink, 1.2));
    // Instead of a halo, the ring itself is filled in states other than Normal. The QBrush around
    // the colour gives both arms of the choice one type.
    p.setBrush(state == ButtonPicture::Normal ? Qt::NoBrush : QBrush(withAlpha(ink, 50)));
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c + QPointF(0, -3.2), 1.1, 1.1);
    p.drawRoundedRect(QRectF(c.x() - 0.9, c.y() - 1.2, 1.8, 5.2), 0.6, 0.6);
}

// An open hand seen from its palm.
void handGlyph(QPainter &p, const QRectF &box, const QColor &ink)
{
    const QPointF o = box.topLeft() + QPointF(4, 2.5);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(o + QPointF(2, 8), QSizeF(11, 9)), 3.5, 3.5);
    // Offsets down from the origin, one per finger. Each finger is 11 long and ends between 12.2
    // and 15, inside the palm that spans 8 to 17. Steps of 2.8 with a width of 2.6 leave gaps of
    // 0.2 and put the last finger's edge at 13, flush with the palm.
    const qreal fingerTops[] = {3, 1.2, 1.8, 4};
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(o + QPointF(2 + 2.8 * i, fingerTops[i]), QSizeF(2.6, 11)), 1.3,
                            1.3);
    QPainterPath thumb;
    thumb.moveTo(o + QPointF(2.5, 13));
    thumb.lineTo(o + QPointF(-0.5, 9.5));
    thumb.arcTo(QRectF(o + QPointF(-2, 8), QSizeF(3, 3)), 135, 180);
    thumb.lineTo(o + QPointF(3.5, 10.5));
    hand = hand.united(thumb).simplified();
    p.setPen(QPen(ink, 1.1));
    p.setBrush(withAlpha(ink, 70));
    p.drawPath(hand);
}

// A text cursor beside lines of text, inside a dashed selection frame.
void selectGlyph(QPainter &p, const QRectF &box, const QColor &ink)
{
    const QRectF frame = box.adjusted(3.5, 3.5, -3.5, -3.5);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.setBrush(withAlpha(ink, 40));
    p.drawRect(frame);
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    const qreal x = frame.center().x();
    p.drawLine(QPointF(x, frame.top() + 3), QPointF(x, frame.bottom() - 3));
    p.drawLine(QPointF(x - 2.5, frame.top() + 3), QPointF(x + 2.5, frame.top() + 3));
    p.drawLine(QPointF(x - 2.5, frame.bottom() - 3), QPointF(x + 2.5, frame.bottom() - 3));
}

// The mode images: an active mode stands on a lighter inset, an inactive one is quiet.
QPixmap modePicture(const QPixmap &ground, const QRect &place, bool hand, bool active)
{
    // The copied piece has its own origin, so box starts at 0,0 although place lies elsewhere on
    // the ground. Whatever belongs under the glyph must already be painted there.
    QPixmap pm = ground.copy(place);
    QPainter p(&pm);
    prepare(p);
    const QRectF box(0, 0, place.width(), place.height());
    if (active) {
        p.setPen(QPen(withAlpha(colour::brassLight, 160), 1));
        p.setBrush(withAlpha(Qt::white, 36));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    const QColor ink = active ? colour::brassLight : withAlpha(colour::paper, 170);
    if (hand)
        handGlyph(p, box, ink);
    else
        selectGlyph(p, box, ink);
    return pm;
}

// The teal band across the top of a box, under its title, with a brass rule below it.
void titleBand(QPainter &p, int width, int height)
{
    QLinearGradient band(0, 0, 0, height);
    band.setColorAt(0, colour::teal);
    band.setColorAt(1, colour::tealDeep);
    p.fillRect(QRect(0, 0, width, height), band);
    p.setPen(QPen(colour::brass, 1));
    p.drawLine(QPointF(0, height + 0.5), QPointF(width, height + 0.5));
}

void barGround(QPainter &p, const QRectF &area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, colour::teal);
    fill.setColorAt(1, colour::tealDeep);
    QPainterPath shape;
    shape.addRoundedRect(area, 9, 9);
    p.fillPath(shape, fill);
    p.setPen(QPen(withAlpha(colour::brassLight, 150), 1));
    p.setBrush(Qt::NoBrush);
    // The outline sits half a pixel inside the area so that the 1-pixel pen is not cut off at the
    // edge; in fullBar() the area is the whole pixmap.
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
}

// A sunken field on the bar for a label or the page box.
void barField(QPainter &p, const QRectF &area)
{
    // Translucent ink, rather than a solid colour, keeps the bar's gradient visible through the
    // field. Callers widen the rectangle by 2 at the sides so that the frame clears the label.
    p.setPen(QPen(withAlpha(Qt::black, 40), 1));
    p.setBrush(withAlpha(colour::ink, 70));
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

auto smallPlate(const QString &caption)
{
    // The lambda's copy of caption keeps the text alive until the plate is painted. The text rests
    // 1 high and sinks by 1.5 when pressed.
    return [caption](QPainter &p, const QRectF &box, ButtonPicture state) {
        paint::plate(p, box, state, 7);
        const QRectF text = state == ButtonPicture::Down ? box.translated(0, 0.5)
                                                         : box.translated(0, -1);
        paint::centredText(p, text, caption, font(Face::Interface, 10, QFont::Bold),
                           paint::plateText(state));
    };
}

} // namespace

// Turning the 7 by 28 thumb clockwise gives one of 28 by 7, and its left side, the light end of
// the gradient, becomes the top.
QPixmap horizontalThumb()
{
    return verticalThumb().transformed(QTransform().rotate(90));
}

TrackPieces trackPieces()
{
    // The track stands at the screen's right edge beside the page: a paper rail with a groove
    // in which the 7-pixel thumb runs (columns 2 to 8), and arrow heads in the caps.
    auto rail = [](int height) {
        QImage piece(trackWidth, height, QImage::Format_RGB32);
        piece.fill(colour::paper);
        QPainter p(&piece);
        p.setPen(withAlpha(colour::ink, 40));
        p.drawLine(0, 0, 0, height - 1);
        return piece;
    };
    auto cap = [&](bool top) {
        QImage piece = rail(11);
        QPainter p(&piece);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Each cap shows only part of a 7-pixel circle, and the image's edge cuts off the rest: in
        // the top cap it starts at 8 of 11, in the bottom cap it ends at 3. From there the middle
        // piece carries the groove on in the same columns.
        p.setBrush(groove());
        // The groove's rounded end.
        p.drawRoundedRect(QRectF(2, top ? 8 : -4, 7, 7), 3.5, 3.5);
        p.setBrush(colour::teal);
        QPolygonF head;
        // The heads stay clear of the groove: the top one spans 2 to 6.5 and the groove begins at
        // 8; the bottom one spans 4.5 to 9 and the groove ends at 3.
        const qreal tipY = top ? 2 : 9, baseY = top ? 6.5 : 4.5;
        head << QPointF(5.5, tipY) << QPointF(2.5, baseY) << QPointF(8.5, baseY);
        p.drawPolygon(head);
        return piece;
    };
    QImage middle = rail(20);
    {
        QPainter p(&middle);
        // Every row of this piece is alike, so it can be repeated or stretched to any length
        // between the caps.
        p.fillRect(QRect(2, 0, 7, 20), groove());
    }
    return {cap(true), middle, cap(false)};
}

FullBarArt fullBar()
{
    const QRectF area(0, 0, 1024, 30);
    FullBarArt art;
    // A two-colour mask of the bar's shape: ink inside, white in the cut corners. It must use the
    // same area and radius as barGround(), or the shape and the picture no longer agree.
    art.outline = QImage(1024, 30, QImage::Format_RGB32);
    art.outline.fill(Qt::white);
    {
        QPainter p(&art.outline);
        p.setRenderHint(QPainter::Antialiasing, false); // the outline is all or nothing
        p.setPen(Qt::NoPen);
        p.setBrush(colour::ink);
        p.drawRoundedRect(area, 9, 9);
    }

    // White where the outline cuts the bar away, so the pictures agree with it.
    QPixmap ground(1024, 30);
    ground.fill(Qt::white);
    {
        QPainter p(&ground);
        prepare(p);
        barGround(p, area);
        for (const QRect &field : {fullbar::zoomLabel, fullbar::pages, fullbar::title})
            barField(p, QRectF(field).adjusted(-2, 0, 2, 0));
        QColor divider = withAlpha(colour::brassLight, 70);
        p.setPen(QPen(divider, 1));
        for (int x : fullbar::rules)
            p.drawLine(QPointF(x + 0.5, fullbar::rulesTop), QPointF(x + 0.5, fullbar::rulesBottom));
    }

    art.print = paint::cutButton(ground, fullbar::print, printSign);
    art.copyText = paint::cutButton(ground, fullbar::copyText, copyTextSign);
    art.zoomDrop = paint::cutButton(ground, fullbar::zoomDrop, zoomDropSign);
    // The flags are pointing left, two heads, and bar; first and end differ in the direction
    // alone, as do back and next.
    art.first = paint::cutButton(ground, fullbar::first, navigationSign(true, true, true));
    art.back = paint::cutButton(ground, fullbar::back, navigationSign(true, false, false));
    art.next = paint::cutButton(ground, fullbar::next, navigationSign(false, false, false));
    art.end = paint::cutButton(ground, fullbar::end, navigationSign(false, true, true));
    art.info = paint::cutButton(ground, fullbar::info, infoSign);
    art.exit = paint::cutButton(ground, fullbar::exit, smallPlate(QStringLiteral("بازگشت")));
    // The order is hand off, hand on, select off, select on, and readerPage() fills its modes the
    // same way.
    art.modes = {modePicture(ground, fullbar::hand, true, false),
                 modePicture(ground, fullbar::hand, true, true),
                 modePicture(ground, fullbar::select, false, false),
                 modePicture(ground, fullbar::select, false, true)};

    art.background = ground;
    // The first entry spells out std::pair, which settles the type for the braced ones after it.
    // The mode pictures are not stamped, so the background is bare at hand and select until one of
    // them is laid there.
    for (const auto &[place, pictures] :
         {std::pair{fullbar::print, art.print}, {fullbar::copyText, art.copyText},
          {fullbar::zoomDrop, art.zoomDrop}, {fullbar::first, art.first},
          {fullbar::back, art.back}, {fullbar::next, art.next}, {fullbar::end, art.end},
          {fullbar::info, art.info}, {fullbar::exit, art.exit}})
        paint::stamp(art.background, place, pictures);
    return art;
}

InfoBoxArt infoBox()
{
    QPixmap ground(infobox::size);
    {
        QPainter p(&ground);
        prepare(p);
        paint::paperGround(p, ground.rect());
        titleBand(p, infobox::size.width(), infobox::bandHeight);
        paint::rosette(p, infobox::mark, 10, colour::brassLight, 0.9);
        p.setPen(QPen(colour::tealDeep, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, infobox::size.width() - 1, infobox::size.height() - 1));

        paint::card(p, infobox::card, 6);
        paint::ornamentRule(p, infobox::rule, colour::brassLight);
        // The cover's frame.
        p.setPen(QPen(colour::inkSoft, 1));
        p.drawRect(QRectF(infobox::cover).adjusted(-1.5, -1.5, 0.5, 0.5));
    }
    InfoBoxArt art;
    art.close = paint::cutButton(ground, infobox::close, [](QPainter &p, const QRectF &box,
                                                            ButtonPicture state) {
        // On the title band the cross is paper-coloured in every state.
        const QPointF c = box.center() + pressShift(state);
        // Normal is the bare cross; the other states, Disabled included, get the disc.
        if (state != ButtonPicture::Normal) {
            p.setPen(Qt::NoPen);
            p.setBrush(state == ButtonPicture::Down ? colour::maroon.darker(120) : colour::maroon);
            p.drawEllipse(c, 8, 8);
        }
        p.setPen(QPen(colour::paper, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    });
    art.exit = paint::cutButton(ground, infobox::exit, smallPlate(QStringLiteral("بستن")));
    art.background = ground;
    paint::stamp(art.background, infobox::close, art.close);
    paint::stamp(art.background, infobox::exit, art.exit);

    // The placeholder: a plain cloth cover with a brass frame and the program's rosette.
    QPixmap cover(infobox::cover.size());
    {
        QPainter p(&cover);
        prepare(p);
        QLinearGradient cloth(0, 0, cover.width(), cover.height());
        cloth.setColorAt(0, colour::tealLight);
        cloth.setColorAt(1, colour::tealDeep);
        p.fillRect(cover.rect(), cloth);
        p.fillRect(QRect(0, 0, 9, cover.height()), withAlpha(colour::ink, 60)); // the spine
        p.setPen(QPen(colour::brassLight, 1));
        p.setBrush(Qt::NoBrush);
        // The outer frame runs from 6.5 right of the spine to 8.5 short of the right edge, and
        // lies 8.5 in from top and bottom. The inner one is 3 further in on all four sides.
        p.drawRect(QRectF(15.5, 8.5, cover.width() - 24, cover.height() - 17));
        p.setPen(QPen(withAlpha(colour::brassLight, 110), 1));
        p.drawRect(QRectF(18.5, 11.5, cover.width() - 30, cover.height() - 23));
        // These centres are fixed numbers, while the frames follow the cover's size, so a new
        // infobox::cover size means moving them by hand.
        paint::rosette(p, QPointF(64.5, 76), 24, colour::brassLight, 1.0);
        paint::ornamentRule(p, QPointF(64.5, 124), 34, colour::brassLight);
    }
    art.placeholderCover = cover;
    return art;
}

QPixmap printPanel()
{
    QPixmap panel(printPanelSize);
    QPainter p(&panel);
    prepare(p);
    paint::paperGround(p, panel.rect());
    titleBand(p, panel.width(), 28);
    p.setPen(QPen(colour::tealDeep, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, panel.width() - 1, panel.height() - 1));
    // A printer drawn quietly beside the text.
    p.translate(16, 48);
    p.setPen(QPen(colour::teal, 1.4));
    p.drawRect(QRectF(8, 0, 20, 10));
    p.setBrush(withAlpha(colour::teal, 40));
    p.drawRoundedRect(QRectF(0, 10, 36, 16), 3, 3);
    // The opaque fill lets the lower sheet cover the body where they overlap, from 20 to 26.
    p.setBrush(colour::card);
    p.drawRect(QRectF(8, 20, 20, 14));
    return panel;
}

} // namespace art

// The reader page, in the same dress as the full-screen tool bar: a teal frame round the page
// view whose top band carries the tools and whose bottom band the page controls.
namespace art {

namespace {

void fullScreenSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    barHalo(p, box, state);
    const QPointF c = box.center() + pressShift(state);
    p.setPen(QPen(barInk(state), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Four corners pointing outward.
    const qreal r = 6.5, leg = 3.5;
    for (const QPointF &d : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
        const QPointF corner = c + QPointF(d.x() * r, d.y() * r);
        QPolygonF hook;
        // For the upper left corner, d = (-1, -1), the hook runs from (-3, -6.5) through (-6.5,
        // -6.5) to (-6.5, -3), measured from c.
        hook << corner - QPointF(d.x() * leg, 0) << corner << corner - QPointF(0, d.y() * leg);
        p.drawPolyline(hook);
    }
}

// The notes medallion that hangs below the page bar: a brass ring with a notebook in it.
void noteSign(QPainter &p, const QRectF &box, ButtonPicture state)
{
    // The ring is placed from the top of the box, not its middle. With radius 25 and half of the
    // 1.6 pen it begins 1.2 below the top and ends at 52.8, or 53.3 when pressed, so the box must
    // be at least that tall.
    const QPointF c = QPointF(box.center().x(), box.top() + 27) + pressShift(state);
    QRadialGradient disc(c - QPointF(4, 6), 30);
    const bool lit = state == ButtonPicture::Over || state == ButtonPicture::Up;
    disc.setColorAt(0, lit ? colour::tealLight.lighter(112) : colour::tealLight);
    disc.setColorAt(1, state == ButtonPicture::Down ? colour::tealDeep.darker(110) : colour::tealDeep);
    p.setPen(QPen(lit ? colour::brassLight : colour::brass, 1.6));
    p.setBrush(disc);
    p.drawEllipse(c, 25, 25);
    const QColor ink = barInk(state);
    // A notebook with a pen.
    const QRectF book(c.x() - 9, c.y() - 11, 17, 22);
    p.setPen(QPen(ink, 1.3));
    p.setBrush(withAlpha(ink, 45));
    p.drawRoundedRect(book, 2, 2);
    p.setPen(QPen(ink, 1));
    // Odd rows end 3 earlier, giving lengths of 10, 7, 10 and 7.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(book.left() + 4, book.top() + 6 + 4 * i),
                   QPointF(book.right() - 3 - (i % 2) * 3, book.top() + 6 + 4 * i));
    p.setPen(QPen(colour::brassLight, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(4, 9), c + QPointF(13, -4));
}

void pageFrame(QPainter &p)
{
    // The frame: teal, with brass edges, round the view and its two bands.
    const QRectF frame(readerpage::frame);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, colour::teal);
    fill.setColorAt(1, colour::tealDeep);
    QPainterPath outline;
    outline.addRoundedRect(frame, 9, 9);
    // The widest goes first: alphas 10, 20 and 30 build up, so the shadow is darkest next to the
    // frame. The + 2 pushes it down, so with i = 3 it reaches 1 above the frame and 5 below. The
    // frame's fill comes afterwards and covers the middle.
    for (int i = 3; i >= 1; --i) { // a soft shadow on the paper
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(colour::ink, 10 * (4 - i)));
        p.drawRoundedRect(frame.adjusted(-i, -i + 2, i, i + 2), 9 + i, 9 + i);
    }
    p.fillPath(outline, fill);
    p.setPen(QPen(withAlpha(colour::brassLight, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);

    // The well: the view's ground and, right of it, the page scrollbar's track.
    const QRectF well(readerpage::well);
    p.fillRect(well, colour::paper);
    p.setPen(QPen(withAlpha(colour::brass, 160), 1));
    // Depends on the empty brush set above; any other would paint over the well.
    p.drawRect(well.adjusted(-0.5, -0.5, 0.5, 0.5));
    const QRectF track(readerpage::track);
    p.fillRect(track, colour::paper);
    p.setPen(QPen(withAlpha(colour::ink, 40), 1));
    p.drawLine(QPointF(track.left() + 0.5, track.top()), QPointF(track.left() + 0.5, track.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(groove());
    // 10 is left free at each end for the arrow heads, which reach 7.5 down from the top and 8 up
    // from the bottom.
    p.drawRoundedRect(track.adjusted(2, 10, -2, -10), 3.5, 3.5);
    p.setBrush(colour::teal);
    const double arrowX = track.center().x();
    for (const auto &[tip, up] : {std::pair{QPointF(arrowX, track.top() + 2.5), true},
                                  {QPointF(arrowX, track.bottom() - 3), false}}) {
        QPolygonF head;
        const qreal d = up ? 1 : -1;
        head << tip << tip + QPointF(-3.5, 5 * d) << tip + QPointF(3.5, 5 * d);
        p.drawPolygon(head);
    }

    // Sunken fields for the labels, dividers between groups of tools.
    for (const QRect &field : {readerpage::zoomLabel, readerpage::pages, readerpage::title})
        barField(p, QRectF(field).adjusted(-2, -1, 2, 1));
    p.setPen(QPen(withAlpha(colour::brassLight, 70), 1));
    // Adding 0.5 centres the 1-pixel divider on column x.
    for (int x : readerpage::toolRules)
        p.drawLine(QPointF(x + 0.5, readerpage::toolRulesTop), QPointF(x + 0.5, readerpage::toolRulesBottom));
    for (int x : readerpage::pageRules)
        p.drawLine(QPointF(x + 0.5, readerpage::pageRulesTop), QPointF(x + 0.5, readerpage::pageRulesBottom));

    const QColor caption = withAlpha(colour::paper, 200);
    p.setFont(font(Face::Interface, 11));
    p.setPen(caption);
    p.drawText(QRectF(readerpage::pagesCaption), Qt::AlignCenter, QStringLiteral("صفحه"));
    p.drawText(QRectF(readerpage::pageBoxCaption), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("رفتن به صفحه"));
}

void panelGround(QPainter &p)
{
    paint::card(p, QRectF(readerpage::panels).adjusted(2, 0, -2, -8), 8);
}

} // namespace

ReaderPageArt readerPage()
{
    QPixmap ground(pageSize);
    {
        QPainter p(&ground);
        prepare(p);
        // Paper first, then the frame over it, then the card: each call paints over the last. The
        // block ends the painter before the ground is cut.
        paint::paperGround(p, ground.rect());
        pageFrame(p);
        panelGround(p);
    }

    ReaderPageArt art;
    art.print = paint::cutButton(ground, readerpage::print, printSign);
    art.copyText = paint::cutButton(ground, readerpage::copyText, copyTextSign);
    art.fullScreen = paint::cutButton(ground, readerpage::fullScreen, fullScreenSign);
    art.zoomDrop = paint::cutButton(ground, readerpage::zoomDrop, zoomDropSign);
    art.info = paint::cutButton(ground, readerpage::info, infoSign);
    art.exit = paint::cutButton(ground, readerpage::exit, smallPlate(QStringLiteral("بازگشت")));
    art.first = paint::cutButton(ground, readerpage::first, navigationSign(true, true, true));
    art.back = paint::cutButton(ground, readerpage::back, navigationSign(true, false, false));
    art.next = paint::cutButton(ground, readerpage::next, navigationSign(false, false, false));
    art.end = paint::cutButton(ground, readerpage::end, navigationSign(false, true, true));
    art.note = paint::cutButton(ground, readerpage::note, noteSign);
    art.modes = {modePicture(ground, readerpage::hand, true, false),
                 modePicture(ground, readerpage::hand, true, true),
                 modePicture(ground, readerpage::select, false, false),
                 modePicture(ground, readerpage::select, false, true)};

    art.background = ground;
    // The pairs hold pointers into art, which outlives the loop, so no picture set is copied for
    // it. The modes are left out here too, so one picture of each has to be laid on the background
    // later.
    for (const auto &[place, pictures] :
         {std::pair{readerpage::print, &art.print}, {readerpage::copyText, &art.copyText},
          {readerpage::fullScreen, &art.fullScreen}, {readerpage::zoomDrop, &art.zoomDrop},
          {readerpage::info, &art.info}, {readerpage::exit, &art.exit},
          {readerpage::first, &art.first}, {readerpage::back, &art.back},
          {readerpage::next, &art.next}, {readerpage::end, &art.end},
          {readerpage::note, &art.note}})
        paint::stamp(art.background, place, *pictures);
    return art;
}

} // namespace art
