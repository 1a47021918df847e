/*
 * Paints the front page once, keeps it, and hands out copies. The frame, title and footer go onto
 * a paper pixmap; the four buttons are cut from that ground and stamped back into it to make the
 * background. frontPage() runs this only when the cache is empty, while setFrontPage() can fill or
 * replace the cache with ready art, in which case no painting is needed.
 */
#include "look/artpainting.h"
#include "look/artwork.h"


namespace art {

using namespace theme;

namespace {

// Saves and restores the painter, so its pens and hints do not reach drawTitle() and drawFooter().
void drawFrame(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor line = colour::brass;
    line.setAlpha(150);
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-pixel pen on the outermost row of pixels instead of
    // straddling the edge.
    p.drawRect(QRectF(front::outerFrame).adjusted(0.5, 0.5, -0.5, -0.5));
    line.setAlpha(90);
    // A QPen holds its own copy of the colour, so the fainter line needs a new pen after setAlpha.
    p.setPen(QPen(line, 1));
    p.drawRect(QRectF(front::innerFrame).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF stars = QRectF(front::outerFrame).adjusted(3, 3, -3, -3);
    for (const QPointF &c : {stars.topLeft(), stars.topRight(), stars.bottomLeft(), stars.bottomRight()})
        paint::rosette(p, c, 9, colour::brass, 0.8);
    p.restore();
}

void drawTitle(QPainter &p)
{
    // The program's mark above the title, in fine brass lines with a faint teal disc.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc = colour::teal;
    disc.setAlpha(18);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(front::mark), 62, 62);
    p.restore();
    paint::rosette(p, front::mark, 56, colour::brass, 1.2);
    QColor star = colour::teal;
    star.setAlpha(150);
    paint::rosette(p, front::mark, 22, star, 1.0);

    paint::centredText(p, front::title, QStringLiteral("کتابخانهٔ الکترونیکی"),
                       font(Face::Display, 44), colour::ink);
    paint::centredText(p, front::publisher, QStringLiteral("نشر تاوو"),
                       font(Face::Heading, 21, QFont::Bold), colour::teal);
    paint::ornamentRule(p, front::titleRule, colour::brass);
    paint::centredText(p, front::tagline,
                       QStringLiteral("آثار منتشرشده را بخوانید، در متن همهٔ صفحه‌ها جست‌وجو کنید "
                                      "و یادداشت بردارید"),
                       font(Face::Reading, 15), colour::inkSoft);
}

void drawFooter(QPainter &p)
{
    // A large, faint star behind the buttons gives the middle of the page its weight.
    QColor watermark = colour::brass;
    // 34 of 255 is about 13 per cent opacity.
    watermark.setAlpha(34);
    paint::rosette(p, front::watermark, 104, watermark, 1.0);
    paint::ornamentRule(p, front::footRule, colour::brassLight);
    QColor quiet = colour::muted;
    paint::centredText(p, front::hint,
                       QStringLiteral("برای دیدن توضیح هر دکمه، نشانگر را چند لحظه روی آن نگه دارید"),
                       font(Face::Interface, 12), quiet);
}

} // namespace

static FrontPageArt drawFrontPage()
{
    QPixmap ground = paint::paperPage();
    {
        // The block ends the painter before the ground is read for cutting and then moved.
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        drawFrame(p);
        drawTitle(p);
        drawFooter(p);
        // A quiet note above the update tile.
        paint::centredText(p, front::updateNote, QStringLiteral("آثار تازهٔ ناشر"),
                           font(Face::Interface, 12), colour::muted);
    }

    FrontPageArt art;
    art.library = paint::cutButton(ground, front::library, paint::captionPlate(QStringLiteral("ورود")));
    art.aboutPublisher =
        paint::cutButton(ground, front::aboutPublisher, paint::captionPlate(QStringLiteral("درباره ما")));
    art.guide = paint::cutButton(ground, front::guide, paint::captionPlate(QStringLiteral("راهنما")));
    art.update = paint::cutButton(ground, front::update, paint::updateTile, {false, true});

    // The buttons are cut; the ground itself becomes the background, without a copy.
    art.background = std::move(ground);
    // Each stamp must use the rectangle its picture was cut for, or the ground inside the picture
    // will not match its surroundings.
    paint::stamp(art.background, front::library, art.library);
    paint::stamp(art.background, front::aboutPublisher, art.aboutPublisher);
    paint::stamp(art.background, front::guide, art.guide);
    paint::stamp(art.background, front::update, art.update);
    return art;
}

// Returns a reference to the static pointer itself, so setFrontPage() can assign through it.
static FrontPageArt *&frontCache()
{
    static FrontPageArt *art = nullptr; // kept to the end, like the pages' pictures
    return art;
}

FrontPageArt frontPage()
{
    if (!frontCache())
        setFrontPage(drawFrontPage());
    return *frontCache();
}

void setFrontPage(FrontPageArt art)
{
    // Deleting null does nothing, so the first call needs no test. The parameter is already a
    // separate object, so art that came from frontPage() survives this delete.
    delete frontCache();
    frontCache() = new FrontPageArt(std::move(art));
}

} // namespace art
