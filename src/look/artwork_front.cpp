#include "look/artpainting.h"
#include "look/artwork.h"


namespace art {

using namespace theme;

namespace {

void drawFrame(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor line = colour::brass;
    line.setAlpha(150);
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(16.5, 14.5, 1024 - 33, 698 - 29));
    line.setAlpha(90);
    p.setPen(QPen(line, 1));
    p.drawRect(QRectF(21.5, 19.5, 1024 - 43, 698 - 39));
    // Small stars in the corners of the frame.
    const QPointF corners[] = {{19, 17}, {1005, 17}, {19, 681}, {1005, 681}};
    for (const QPointF &c : corners)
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
    p.drawEllipse(QPointF(512, 112), 62, 62);
    p.restore();
    paint::rosette(p, QPointF(512, 112), 56, colour::brass, 1.2);
    QColor star = colour::teal;
    star.setAlpha(150);
    paint::rosette(p, QPointF(512, 112), 22, star, 1.0);

    paint::centredText(p, QRectF(212, 176, 600, 70), QStringLiteral("کتابخانهٔ الکترونیکی"),
                       font(Face::Display, 44), colour::ink);
    paint::centredText(p, QRectF(312, 244, 400, 36), QStringLiteral("نشر تاوو"),
                       font(Face::Heading, 21, QFont::Bold), colour::teal);
    paint::ornamentRule(p, QPointF(512, 292), 150, colour::brass);
    paint::centredText(p, QRectF(262, 298, 500, 28),
                       QStringLiteral("آثار منتشرشده را بخوانید، در متن همهٔ صفحه‌ها جست‌وجو کنید "
                                      "و یادداشت بردارید"),
                       font(Face::Reading, 15), colour::inkSoft);
}

void drawFooter(QPainter &p)
{
    // A large, faint star behind the buttons gives the middle of the page its weight.
    QColor watermark = colour::brass;
    watermark.setAlpha(34);
    paint::rosette(p, QPointF(508, 420), 104, watermark, 1.0);
    paint::ornamentRule(p, QPointF(512, 610), 220, colour::brassLight);
    QColor quiet = colour::muted;
    paint::centredText(p, QRectF(262, 626, 500, 26),
                       QStringLiteral("برای دیدن توضیح هر دکمه، نشانگر را چند لحظه روی آن نگه دارید"),
                       font(Face::Interface, 12), quiet);
}

} // namespace

static FrontPageArt drawFrontPage()
{
    QPixmap ground = paint::paperPage();
    {
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        drawFrame(p);
        drawTitle(p);
        drawFooter(p);
        // A quiet note above the update tile.
        paint::centredText(p, QRectF(836, 392, 163, 24), QStringLiteral("آثار تازهٔ ناشر"),
                           font(Face::Interface, 12), colour::muted);
    }

    FrontPageArt art;
    art.library = paint::cutButton(ground, libraryRect, paint::captionPlate(QStringLiteral("ورود")));
    art.aboutPublisher =
        paint::cutButton(ground, aboutPublisherRect, paint::captionPlate(QStringLiteral("درباره ما")));
    art.guide = paint::cutButton(ground, guideRect, paint::captionPlate(QStringLiteral("راهنما")));
    art.update = paint::cutButton(ground, updateRect, paint::updateTile, {false, true});

    // The buttons are cut; the ground itself becomes the background, without a copy.
    art.background = std::move(ground);
    paint::stamp(art.background, libraryRect, art.library);
    paint::stamp(art.background, aboutPublisherRect, art.aboutPublisher);
    paint::stamp(art.background, guideRect, art.guide);
    paint::stamp(art.background, updateRect, art.update);
    return art;
}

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
    delete frontCache();
    frontCache() = new FrontPageArt(std::move(art));
}

} // namespace art
