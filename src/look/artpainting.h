#pragma once

#include "look/buttonpictures.h"
#include "look/theme.h"

#include <QPainter>
#include <functional>

// Drawing pieces that the pictures of artwork.h share.
namespace art::paint {

// The same colour with another opacity.
QColor withAlpha(QColor c, int alpha);
// The recessed tone of tracks and wells on paper.
QColor groove();
// Smooth shapes and text, laid out right to left: how every picture of the program is drawn.
void prepare(QPainter &p);

// Warm paper with a soft light in the middle and a hint of grain.
void paperGround(QPainter &p, const QRect &area);
// A new page-sized picture of that paper.
QPixmap paperPage();
// A framed card on paper: light fill, a fine ink rule and a faint shadow.
void card(QPainter &p, const QRectF &area, qreal radius = 6);
// A sunken white field with a fine frame.
void field(QPainter &p, const QRectF &area, qreal radius);
// The head of a right-hand panel of the reader page (345 wide): paper, the panel's name on the
// right, its `card`, and the sunken `historyField` of the history box at the card's top.
void sidePanelHead(QPainter &p, const QRect &area, const QString &name, const QRect &card,
                   const QRect &historyField);
// The eight-pointed star of the program's mark, made of two squares and rings.
void rosette(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour,
             qreal lineWidth = 1.0);
// A thin rule with a small diamond in the middle.
void ornamentRule(QPainter &p, const QPointF &centre, qreal halfWidth, const QColor &colour);
// The same rule across the middle of `span` (a place of a page's table, often 0 high).
void ornamentRule(QPainter &p, const QRectF &span, const QColor &colour);

// Text centred in a box, in right-to-left order.
void centredText(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                 const QColor &colour);

// Buttons on paper: a rounded plate in one of the five states with a caption.
void plate(QPainter &p, const QRectF &box, ButtonPicture state, qreal radius);
QColor plateText(ButtonPicture state);
// The program's buttons, drawn into a box in a state.
std::function<void(QPainter &, const QRectF &, ButtonPicture)> captionPlate(const QString &caption);
void updateTile(QPainter &p, const QRectF &box, ButtonPicture state);
void backPlate(QPainter &p, const QRectF &box, ButtonPicture state);
// The minimise (bar) and close (cross) signs of title strips: a ring lights up under the pointer.
std::function<void(QPainter &, const QRectF &, ButtonPicture)> titleSign(bool close);
// The small triangle of a history box's drop-down button.
void dropSign(QPainter &p, const QRectF &box, ButtonPicture state);

// The pictures of a button standing on `ground` at `place`: each is the ground's piece with
// `draw(painter, box, state)` run over it. Stamp the normal one into the background.
struct States
{
    bool down = true;
    bool disabled = false;
};

template <typename Draw>
ButtonPictures cutButton(const QPixmap &ground, const QRect &place, Draw draw, States states = {})
{
    auto one = [&](ButtonPicture state) {
        QPixmap pm = ground.copy(place);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        draw(p, QRectF(0, 0, place.width(), place.height()), state);
        return pm;
    };
    ButtonPictures pictures;
    pictures.normal = one(ButtonPicture::Normal);
    pictures.over = one(ButtonPicture::Over);
    if (states.down)
        pictures.down = one(ButtonPicture::Down);
    pictures.up = one(ButtonPicture::Up);
    if (states.disabled)
        pictures.disabled = one(ButtonPicture::Disabled);
    return pictures;
}

// Puts a button's normal picture into the background it was cut from.
void stamp(QPixmap &background, const QRect &place, const ButtonPictures &pictures);

} // namespace art::paint
