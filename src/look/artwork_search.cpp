/*
 * Draws the search panel and its buttons as pixmaps. ground() paints the bare panel once, and
 * searchPanel() passes that pixmap to paint::cutButton for each button, along with the button's
 * place and a painter function that takes a box and a state. Only after the last cut are the
 * buttons stamped onto a copy, which becomes the background. Cutting and stamping must use the
 * same rectangle, or a button's pictures will not match the panel around them.
 */
#include "look/artpainting.h"
#include "look/searchartwork.h"

#include <QPainterPath>

namespace art {

using namespace theme;
using paint::groove;
using paint::prepare;
using paint::withAlpha;

namespace {

// Vertical offset of a plate's content: it sits 1 pixel high in every state except Down, where it
// drops to 0.5 below centre, so a press moves it by 1.5.
qreal pressShift(ButtonPicture state)
{
    return state == ButtonPicture::Down ? 0.5 : -1;
}

// An open book seen from above.
void book(QPainter &p, const QPointF &centre, const QColor &ink)
{
    p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF spineTop = centre + QPointF(0, -3.5);
    const QPointF spineFoot = centre + QPointF(0, 5);
    // side mirrors one leaf about the spine: its outer edge lies at x - 7.5 for -1 and x + 7.5 for
    // 1. Each path runs from foot to top and stays open, so the spine is drawn once, after the
    // loop.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath leaf;
        leaf.moveTo(spineFoot);
        leaf.quadTo(centre + QPointF(side * 3.5, 2.5), centre + QPointF(side * 7.5, 3.5));
        leaf.lineTo(centre + QPointF(side * 7.5, -5));
        leaf.quadTo(centre + QPointF(side * 3.5, -6), spineTop);
        p.drawPath(leaf);
    }
    p.drawLine(spineTop, spineFoot);
}

void libraryPlate(QPainter &p, const QRectF &box, ButtonPicture state)
{
    paint::plate(p, box, state, 7);
    const qreal shift = pressShift(state);
    const QColor ink = paint::plateText(state);
    book(p, QPointF(box.left() + 16, box.center().y() + shift), ink);
    p.setFont(font(Face::Interface, 12, QFont::Bold));
    p.setPen(ink);
    // The text area starts 28 from the left to clear the book, which is centred at 16 and reaches
    // 23.5. Adding the same shift to top and bottom moves the text without resizing its area.
    p.drawText(box.adjusted(28, shift, -6, shift), Qt::AlignCenter, QStringLiteral("فهرست منشورات"));
}

auto captionButton(const QString &caption, int pixelSize)
{
    // The captures are copies because the returned painter outlives this function's parameters.
    return [caption, pixelSize](QPainter &p, const QRectF &box, ButtonPicture state) {
        paint::plate(p, box, state, 6);
        paint::centredText(p, box.translated(0, pressShift(state)), caption,
                           font(Face::Interface, pixelSize, QFont::Bold), paint::plateText(state));
    };
}

// Operator buttons: a light key with the character as it stands in right-to-left text, so a
// bracket shows the way it will look in the search box.
auto operatorKey(const QString &glyph, int pixelSize)
{
    return [glyph, pixelSize](QPainter &p, const QRectF &box, ButtonPicture state) {
        // The larger bottom margin leaves room for the shadow: the body ends 2.5 above the box's
        // foot and the shadow, 1.5 lower, still ends 1 inside it.
        const QRectF body = box.adjusted(1.5, 1.5, -1.5, -2.5);
        const bool lit = state == ButtonPicture::Over || state == ButtonPicture::Up;
        const bool pressed = state == ButtonPicture::Down;
        if (!pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(colour::ink, 30));
            p.drawRoundedRect(body.translated(0, 1.5), 5, 5);
        }
        // A pressed key moves down 1 and has no shadow, so it looks pushed into the panel.
        const QRectF shown = pressed ? body.translated(0, 1) : body;
        p.setBrush(pressed ? colour::paperDeep : (lit ? Qt::white : colour::card));
        p.setPen(QPen(lit ? colour::brass : withAlpha(colour::teal, 150), 1));
        p.drawRoundedRect(shown, 5, 5);
        paint::centredText(p, shown.translated(0, -0.5), glyph,
                           font(Face::Interface, pixelSize, QFont::Bold),
                           lit || pressed ? colour::tealDeep : colour::teal);
    };
}

void caption(QPainter &p, const QRectF &box, const QString &text)
{
    p.setFont(font(Face::Interface, 12, QFont::Bold));
    p.setPen(colour::inkSoft);
    // In a right-to-left layout Qt swaps AlignRight to the left; AlignAbsolute keeps the text at
    // the physical right.
    p.drawText(box, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, text);
}

QPixmap ground()
{
    using namespace search;
    QPixmap pm(size);
    QPainter p(&pm);
    prepare(p);
    paint::sidePanelHead(p, pm.rect(), QStringLiteral("جستجو در متن"), card, historyField);

    // The result views' frame and the context view's.
    paint::field(p, QRectF(results).adjusted(-1.5, -1.5, 1.5, 1.5), 3);
    paint::field(p, QRectF(context).adjusted(-1.5, -1.5, 1.5, 1.5), 3);
    p.setPen(QPen(withAlpha(colour::brass, 110), 1));
    // The half pixel centres the line on the row just above the context view. QRect::right() is
    // already one short of the true edge, so +2 and -1 inset both ends equally.
    p.drawLine(QPointF(context.left() + 2, context.top() - 0.5),
               QPointF(context.right() - 1, context.top() - 0.5));

    caption(p, countCaption, QStringLiteral("صفحه‌های یافته:"));
    caption(p, timeCaption, QStringLiteral("زمان:"));

    paint::ornamentRule(p, operatorRule, withAlpha(colour::brass, 140));
    return pm;
}

} // namespace

SearchPanelArt searchPanel()
{
    using namespace search;
    const QPixmap base = ground();
    SearchPanelArt art;
    art.library = paint::cutButton(base, library, libraryPlate);
    art.search = paint::cutButton(base, searchButton, captionButton(QStringLiteral("جستجو"), 11));
    art.historyDrop = paint::cutButton(base, historyDrop, paint::dropSign);
    art.andOperator = paint::cutButton(base, andButton, operatorKey(QStringLiteral("و"), 13));
    art.orOperator = paint::cutButton(base, orButton, operatorKey(QStringLiteral("یا"), 13));
    art.openBracket = paint::cutButton(base, openButton, operatorKey(QStringLiteral("("), 14));
    art.closeBracket = paint::cutButton(base, closeButton, operatorKey(QStringLiteral(")"), 14));
    art.background = base;
    // The first entry is spelled as a std::pair so that the list's element type can be deduced. A
    // new button needs an entry here as well as its own cut above.
    for (const auto &[place, pictures] :
         {std::pair{library, &art.library}, {searchButton, &art.search},
          {historyDrop, &art.historyDrop}, {andButton, &art.andOperator},
          {orButton, &art.orOperator}, {openButton, &art.openBracket},
          {closeButton, &art.closeBracket}})
        paint::stamp(art.background, place, *pictures);
    return art;
}

} // namespace art
