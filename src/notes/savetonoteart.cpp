/*
 * Paints the save-to-note window once and keeps the result for the rest of the run. The first call
 * of art() runs draw, which has ground paint everything but the buttons, cuts each button's
 * pictures from it and stamps the normal ones in. Since pixmaps are used, the application object
 * must exist before that call.
 */
#include "notes/savetonoteart.h"

#include "look/artpainting.h"
#include "look/theme.h"

namespace savenoteart {

using namespace theme;
namespace paint = art::paint;

namespace {

QPixmap ground()
{
    QPixmap picture(size);
    QPainter p(&picture);
    paint::prepare(p);
    paint::paperGround(p, picture.rect());

    const QRect &band = place::strip;
    // bottomLeft() names the last row, 28; one more makes the gradient span all 29 rows.
    QLinearGradient strip(band.topLeft(), band.bottomLeft() + QPoint(0, 1));
    strip.setColorAt(0, colour::teal);
    strip.setColorAt(1, colour::tealDeep);
    p.fillRect(band, strip);
    p.setPen(QPen(colour::brass, 1));
    p.drawLine(QPointF(band.left(), band.bottom() + 0.5), QPointF(band.right() + 1, band.bottom() + 0.5));
    paint::rosette(p, place::mark, 8, colour::brassLight, 0.8);
    p.setFont(font(Face::Heading, 13, QFont::Bold));
    p.setPen(colour::paper);
    p.drawText(place::caption, Qt::AlignRight | Qt::AlignVCenter, caption());

    p.setFont(font(Face::Interface, 13));
    p.setPen(colour::ink);
    p.drawText(place::nameCaption, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("نام یادداشت:"));
    paint::field(p, QRectF(place::nameField).adjusted(0.5, 0.5, -0.5, -0.5), 4);
    p.setPen(QPen(colour::paperDeep.darker(115), 1));
    p.drawLine(QPointF(place::listButton.right() + 1.5, place::listButton.top() + 3),
               QPointF(place::listButton.right() + 1.5, place::listButton.bottom() - 2));

    // A fine frame, so that the borderless window stands apart from what lies behind it.
    p.setPen(QPen(colour::tealDeep, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return picture;
}

Art draw()
{
    Art a;
    QPixmap picture = ground();
    // All four are cut before any is stamped, so each is cut from bare ground.
    a.close = paint::cutButton(picture, place::close, paint::titleSign(true));
    a.listButton = paint::cutButton(picture, place::listButton, paint::dropSign);
    a.save = paint::cutButton(picture, place::save, paint::captionPlate(QStringLiteral("ذخیره")));
    a.cancel = paint::cutButton(picture, place::cancel, paint::captionPlate(QStringLiteral("انصراف")));
    // The pairs point to the pictures already held in the result, which avoids copying them.
    for (const auto &[rect, pictures] : {std::pair{place::close, &a.close}, {place::listButton, &a.listButton},
                                        {place::save, &a.save}, {place::cancel, &a.cancel}})
        paint::stamp(picture, rect, *pictures);
    a.picture = std::move(picture);
    return a;
}

} // namespace

QString caption()
{
    return QStringLiteral("ذخیره در یادداشت");
}

const Art &art()
{
    // Initialised on the first call only. It is never deleted, so no pixmap is destroyed at exit
    // after the application object has gone.
    static const Art *drawn = new Art(draw());
    return *drawn;
}

} // namespace savenoteart
