/*
 * Paints the picture set of the browser panel: one ground for the whole panel, then a set of
 * pictures for each button. The finished ground goes to paint::cutButton together with a painter
 * function that takes a painter, a box and a ButtonPicture state. The pictures that come back are
 * stamped onto a copy of the ground at the same rectangles. The ground must therefore be complete
 * before the first button is cut.
 */
#include "look/artpainting.h"
#include "look/browserartwork.h"

#include <QPainterPath>

namespace art {

using namespace theme;
using paint::groove;
using paint::prepare;
using paint::withAlpha;

namespace {

// Draws with the caller's pen and brush. Y grows downward, so an upward head has its base 5 below
// the tip and a downward one 5 above: ground() puts the up tip at top + 2.5, which places its base
// at top + 7.5.
void arrowHead(QPainter &p, const QPointF &tip, bool up)
{
    QPolygonF head;
    const qreal d = up ? 1 : -1;
    head << tip << tip + QPointF(-3.5, 5 * d) << tip + QPointF(3.5, 5 * d);
    p.drawPolygon(head);
}

// A magnifying glass, its handle to the lower left.
void magnifier(QPainter &p, const QPointF &centre, const QColor &ink)
{
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4.2, 4.2);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-3.2, 3.2), centre + QPointF(-6.5, 6.5));
}

void searchPlate(QPainter &p, const QRectF &box, ButtonPicture state)
{
    paint::plate(p, box, state, 7);
    // The label rests 1 above the middle and sinks to 0.5 below it when pressed, a travel of 1.5.
    const qreal shift = state == ButtonPicture::Down ? 0.5 : -1;
    const QColor ink = paint::plateText(state);
    magnifier(p, QPointF(box.left() + 17, box.center().y() + shift - 0.5), ink);
    p.setFont(font(Face::Interface, 12, QFont::Bold));
    p.setPen(ink);
    // 26 is kept free on the left for the glass, whose ring ends near 22. Top and bottom move by
    // the same shift, so the text travels without being squeezed.
    p.drawText(box.adjusted(26, shift, -8, shift), Qt::AlignCenter, QStringLiteral("جستجو در متن"));
}

void findPlate(QPainter &p, const QRectF &box, ButtonPicture state)
{
    paint::plate(p, box, state, 6);
    const qreal shift = state == ButtonPicture::Down ? 0.5 : -1;
    paint::centredText(p, box.translated(0, shift), QStringLiteral("یافتن"),
                       font(Face::Interface, 11, QFont::Bold), paint::plateText(state));
}

// A tab of the view row: a plate rounded at the top, standing on the row's base line.
auto viewTab(const QString &caption, bool active)
{
    return [caption, active](QPainter &p, const QRectF &box, ButtonPicture state) {
        const QRectF body = box.adjusted(1.5, 1.5, -1.5, 0);
        QPainterPath shape;
        // The path stays open at the foot: filling closes it by itself, but the outline gets no
        // bottom edge, so the tab runs into the base line.
        shape.moveTo(body.bottomLeft());
        shape.lineTo(body.left(), body.top() + 6);
        shape.quadTo(body.topLeft(), body.topLeft() + QPointF(6, 0));
        shape.lineTo(body.right() - 6, body.top());
        shape.quadTo(body.topRight(), body.topRight() + QPointF(0, 6));
        shape.lineTo(body.bottomRight());

        QColor text;
        // Tested before the state, so an active tab keeps this look in every state and only its
        // caption moves when pressed.
        if (active) {
            QLinearGradient fill(body.topLeft(), body.bottomLeft());
            fill.setColorAt(0, colour::tealLight);
            fill.setColorAt(1, colour::teal);
            p.fillPath(shape, fill);
            p.setPen(QPen(colour::tealDeep, 1));
            p.drawPath(shape);
            p.setPen(QPen(colour::brassLight, 2));
            p.drawLine(QPointF(body.left() + 7, body.top() + 2), QPointF(body.right() - 7, body.top() + 2));
            text = colour::paper;
        } else if (state == ButtonPicture::Disabled) {
            p.fillPath(shape, withAlpha(colour::paperDeep, 160));
            p.setPen(QPen(withAlpha(colour::muted, 90), 1));
            p.drawPath(shape);
            text = withAlpha(colour::muted, 200);
        } else {
            const bool lit = state == ButtonPicture::Over || state == ButtonPicture::Up
                             || state == ButtonPicture::Down;
            p.fillPath(shape, lit ? colour::card : withAlpha(colour::card, 200));
            p.setPen(QPen(lit ? colour::brass : withAlpha(colour::ink, 70), 1));
            p.drawPath(shape);
            text = lit ? colour::teal : colour::inkSoft;
        }
        // Moving only the top by 2 lowers the centred caption by 1; pressed, the edges move by 3
        // and 1, which lowers it by 2.
        const qreal shift = state == ButtonPicture::Down ? 1 : 0;
        paint::centredText(p, box.adjusted(0, 2 + shift, 0, shift), caption,
                           font(Face::Interface, 12, QFont::Bold), text);
    };
}

QPixmap ground()
{
    using namespace browser;
    QPixmap pm(size);
    QPainter p(&pm);
    prepare(p);
    paint::sidePanelHead(p, pm.rect(), QStringLiteral("فهرست منشورات"), card, historyField);

    // The clipping box's frame, and the tracks of its two thumbs.
    p.setPen(QPen(withAlpha(colour::ink, 70), 1));
    p.setBrush(colour::card);
    // Half a pixel outward puts the 1-pixel line on the ring of pixels just outside the box, so it
    // takes nothing from the box's own area.
    p.drawRect(QRectF(box).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(groove());
    p.drawRoundedRect(QRectF(verticalGroove), 3.5, 3.5);
    p.drawRoundedRect(QRectF(horizontalGroove), 3.5, 3.5);
    p.setBrush(colour::teal);
    arrowHead(p, QPointF(upArrow.left() + 6.5, upArrow.top() + 2.5), true);
    arrowHead(p, QPointF(downArrow.left() + 6, downArrow.top() + 9.5), false);

    // The base line of the view row.
    p.setPen(QPen(colour::teal, 1.5));
    p.drawLine(QPointF(3, 657.25), QPointF(326, 657.25));
    return pm;
}

} // namespace

BrowserPanelArt browserPanel()
{
    using namespace browser;
    const QPixmap base = ground();
    BrowserPanelArt art;
    art.search = paint::cutButton(base, search, searchPlate);
    art.find = paint::cutButton(base, findButton, findPlate);
    art.historyDrop = paint::cutButton(base, historyDrop, paint::dropSign);
    const QString captions[5] = {QStringLiteral("کتاب‌ها"), QStringLiteral("کتابچه‌ها"),
                                 QStringLiteral("مجلات"), QStringLiteral("بروشورها"),
                                 QStringLiteral("درختی")};
    // The captions, viewButtons and art.views share one index, so a change of order must be made
    // in all three.
    for (int i = 0; i < 5; ++i) {
        art.views[i].inactive = paint::cutButton(base, viewButtons[i], viewTab(captions[i], false),
                                                 {true, true});
        art.views[i].active = paint::cutButton(base, viewButtons[i], viewTab(captions[i], true));
    }
    art.background = base;
    paint::stamp(art.background, search, art.search);
    paint::stamp(art.background, findButton, art.find);
    paint::stamp(art.background, historyDrop, art.historyDrop);
    // Only the inactive tabs are stamped: the background shows no view as chosen, and an active
    // picture has to be laid over it.
    for (int i = 0; i < 5; ++i)
        paint::stamp(art.background, viewButtons[i], art.views[i].inactive);
    return art;
}

} // namespace art
