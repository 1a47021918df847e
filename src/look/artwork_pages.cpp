/*
 * Paints the help and about pages and the vertical scrollbar thumb. Both pages start from a paper
 * ground with a card and a foot, and end in withBack(), which cuts and stamps the back button; the
 * about page draws its scrollbar track in between. Each result is painted on first use and kept,
 * and later calls return copies.
 */
#include "look/artpainting.h"
#include "look/artwork.h"

namespace art {

using namespace theme;

namespace {

// The paper page with a framed card for the content and the page's name at the foot.
QPixmap pageGround(const QRectF &cardArea, const QString &name)
{
    QPixmap ground = paint::paperPage();
    QPainter p(&ground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
    paint::card(p, cardArea, 6);
    paint::rosette(p, pagefoot::mark, 10, colour::brass, 0.9);
    p.setFont(font(Face::Heading, 13, QFont::Bold));
    p.setPen(colour::teal);
    p.drawText(pagefoot::name, Qt::AlignRight | Qt::AlignVCenter, name);
    paint::ornamentRule(p, pagefoot::rule, colour::brassLight);
    p.end();
    return ground;
}

// Takes the pixmap by value so that callers can move it in. The cut comes before the move, because
// ground must not be read afterwards.
PageArt withBack(QPixmap ground)
{
    PageArt art;
    art.back = paint::cutButton(ground, backRect, paint::backPlate);
    art.background = std::move(ground);
    paint::stamp(art.background, backRect, art.back);
    return art;
}

// Used for both the track and the thumb's corners, so the two blend.
QColor thumbGroove()
{
    return colour::paperDeep.darker(108);
}

void arrowHead(QPainter &p, const QPointF &tip, bool up)
{
    QPolygonF head;
    const qreal d = up ? 1 : -1;
    head << tip << tip + QPointF(-3.5, 5 * d) << tip + QPointF(3.5, 5 * d);
    p.drawPolygon(head);
}

} // namespace

PageArt helpPage()
{
    // The static is initialised once, and the object is never deleted, so no destructor touches
    // its pixmaps when the program ends.
    static const PageArt *art = new PageArt(withBack(
        pageGround(help::card, QStringLiteral("راهنمای استفاده از برنامه"))));
    return *art;
}

static PageArt drawAboutPage()
{
    QPixmap ground = pageGround(about::card, QStringLiteral("درباره نشر تاوو"));
    {
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        // The track of the scrollbar: a groove from below the up arrow to above the down arrow.
        p.setPen(Qt::NoPen);
        p.setBrush(thumbGroove());
        p.drawRoundedRect(QRectF(about::groove), 3.5, 3.5);
        p.setBrush(colour::teal);
        arrowHead(p, QPointF(about::upArrow.left() + 5, about::upArrow.top() + 2), true);
        // With the tip at top + 8, the base lies at top + 3.
        arrowHead(p, QPointF(about::downArrow.left() + 5, about::downArrow.top() + 8), false);
    }
    return withBack(std::move(ground));
}

static QPixmap drawVerticalThumb()
{
    QPixmap thumb(7, 28);
    thumb.fill(thumbGroove()); // the thumb always stands on the groove
    QPainter p(&thumb);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 7, 0);
    fill.setColorAt(0, colour::tealLight);
    fill.setColorAt(1, colour::tealDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, 7, 28), 3.5, 3.5);
    p.setPen(QPen(colour::brassLight, 1));
    // The added half pixel centres each line on a row, here rows 11, 14 and 17, near the middle of
    // the 28.
    for (int y : {11, 14, 17})
        p.drawLine(QPointF(2, y + 0.5), QPointF(5, y + 0.5));
    return thumb;
}

PageArt aboutPage()
{
    static const PageArt *art = new PageArt(drawAboutPage());
    return *art;
}

QPixmap verticalThumb()
{
    static const QPixmap *thumb = new QPixmap(drawVerticalThumb());
    return *thumb;
}

} // namespace art
