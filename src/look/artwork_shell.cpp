/*
 * Draws the title strip and the about box, each with its window buttons. Both paint a ground
 * pixmap, cut the button pictures from it while it is still bare, then move it into the result and
 * stamp the buttons on. The latest strip is cached with its title, and setTitleStrip() can fill
 * that cache with pictures made elsewhere, so that titleStrip() need not draw. The about box is
 * drawn anew on every call.
 */
#include "look/artpainting.h"
#include "look/artwork.h"

namespace art {

using namespace theme;


static TitleStripArt drawTitleStrip(const QString &title)
{
    QPixmap ground(1024, 30);
    {
        // The painter has its own block so that it has finished with the pixmap before buttons are
        // cut from it and it is moved and stamped.
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        QLinearGradient fill(0, 0, 0, 30);
        fill.setColorAt(0, colour::teal);
        fill.setColorAt(1, colour::tealDeep);
        // A new QPixmap has undefined pixels, so this fill must cover the whole strip.
        p.fillRect(ground.rect(), fill);
        p.setPen(QPen(colour::brass, 1));
        p.drawLine(0, 29, 1024, 29);

        paint::rosette(p, QPointF(990, 15), 10, colour::brassLight, 0.9);
        p.setFont(font(Face::Heading, 12, QFont::Bold));
        p.setPen(colour::paper);
        p.drawText(QRect(560, 0, 412, 30), Qt::AlignRight | Qt::AlignVCenter, title);
        // The quiet spot that opens the about box.
        QColor quiet = colour::paper;
        quiet.setAlpha(130);
        p.setFont(font(Face::Interface, 10));
        p.setPen(quiet);
        p.drawText(QRect(64, 4, 69, 21), Qt::AlignCenter, QStringLiteral("درباره برنامه"));
    }
    TitleStripArt art;
    art.minimise = paint::cutButton(ground, minimiseRect, paint::titleSign(false));
    art.close = paint::cutButton(ground, closeRect, paint::titleSign(true));
    // The move must follow both cuts, which read ground, and the stamps must follow too, so that
    // neither button's pictures are cut from a strip already carrying a button.
    art.strip = std::move(ground);
    paint::stamp(art.strip, minimiseRect, art.minimise);
    paint::stamp(art.strip, closeRect, art.close);
    return art;
}

namespace {

// Holds one strip only: asking for titles A, B and A again draws three times.
struct StripCache
{
    QString title;
    TitleStripArt art;
};

StripCache &stripCache()
{
    // Never deleting it also keeps its pixmaps from being destroyed by static destructors, after
    // the application object is gone.
    static StripCache *cache = new StripCache; // kept to the end, like the pages' pictures
    return *cache;
}

} // namespace

TitleStripArt titleStrip(const QString &title)
{
    StripCache &cache = stripCache();
    // A null strip means nothing has been cached yet. The reference stays good across the call
    // because setTitleStrip() assigns into the same cache object.
    if (cache.art.strip.isNull() || cache.title != title)
        setTitleStrip(title, drawTitleStrip(title));
    return cache.art;
}

// Replaces title and pictures together, so the cache cannot pair a title with another title's
// strip.
void setTitleStrip(const QString &title, TitleStripArt art)
{
    stripCache() = {title, std::move(art)};
}

AboutBoxArt aboutBox(const QString &title)
{
    QPixmap ground(aboutbox::size);
    {
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        QLinearGradient glass(0, 0, 0, aboutbox::size.height());
        glass.setColorAt(0, colour::teal);
        glass.setColorAt(1, colour::ink);
        p.fillRect(ground.rect(), glass);
        // QRect::bottomLeft() lies on the last row, one above the true lower edge: for top 0 and
        // height 100 it gives 99. The added 1 lets the sheen fade out exactly at its edge.
        QLinearGradient sheen(aboutbox::sheen.topLeft(), aboutbox::sheen.bottomLeft() + QPoint(0, 1));
        sheen.setColorAt(0, QColor(255, 255, 255, 38));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(aboutbox::sheen, sheen);
        QColor faint = colour::brassLight;
        faint.setAlpha(40);
        paint::rosette(p, aboutbox::watermark, 120, faint, 1.0);
        p.setPen(QPen(colour::brass, 1));
        // The two frames must be outlines; a brush left by earlier drawing would fill them over
        // the picture.
        p.setBrush(Qt::NoBrush);
        // Offsetting by half a pixel centres the 1-pixel pen on the outermost pixels, so the line
        // is sharp and not cut off.
        p.drawRect(QRectF(0.5, 0.5, aboutbox::size.width() - 1, aboutbox::size.height() - 1));
        QColor inner = colour::brassLight;
        inner.setAlpha(70);
        p.setPen(QPen(inner, 1));
        p.drawRect(QRectF(aboutbox::innerFrame).adjusted(0.5, 0.5, -0.5, -0.5));

        paint::rosette(p, aboutbox::mark, 30, colour::brassLight, 1.1);
        paint::centredText(p, aboutbox::title, title, font(Face::Display, 20), colour::paper);
        paint::centredText(p, aboutbox::version, QStringLiteral("نسخهٔ ۱٫۰"),
                           font(Face::Heading, 12), colour::brassLight);
        paint::ornamentRule(p, aboutbox::rule, colour::brassLight);
        paint::centredText(p, aboutbox::blurb,
                           QStringLiteral("خواندن، جست‌وجو و یادداشت‌برداری در آثار نشر تاوو؛ "
                                          "آثار تازه از راه بروزرسانی به کتابخانه افزوده می‌شوند."),
                           font(Face::Reading, 13), colour::paper);
        QColor quiet = colour::paper;
        quiet.setAlpha(150);
        paint::centredText(p, aboutbox::rights,
                           QStringLiteral("همهٔ حقوق این نرم‌افزار برای ناشر محفوظ است"),
                           font(Face::Interface, 11), quiet);
    }
    AboutBoxArt art;
    art.close = paint::cutButton(ground, aboutbox::close, paint::titleSign(true));
    art.picture = std::move(ground);
    paint::stamp(art.picture, aboutbox::close, art.close);
    return art;
}

} // namespace art
