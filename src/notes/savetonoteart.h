#pragma once

#include "widgets/statebutton.h"

#include <QPixmap>
#include <QPointF>
#include <QRect>

// The save-to-note dialog's picture and where its controls stand (350 x 150): the drawing and
// the dialog read their places here. The buttons are cut from the picture, so each is a piece
// of the ground it stands on.
namespace savenoteart {

constexpr QSize size{350, 150};

namespace place {
// The teal strip at the top with the caption and the mark, and the close button on it.
constexpr QRect strip{0, 0, size.width(), 29};
constexpr QRect caption{120, 0, size.width() - 150, strip.height()};
constexpr QPointF mark{size.width() - 17.0, 14.5};
constexpr QRect close{8, 6, 17, 17};
constexpr QRect nameField{40, 38, 218, 24};   // the frame round the name and its list button
constexpr QRect name{60, 40, 194, 20};        // the name's edit inside the frame
constexpr QRect nameCaption{nameField.right() + 6, nameField.top(),
                            size.width() - nameField.right() - 16, nameField.height()};
constexpr QRect listButton{42, 40, 18, 20};   // opens the list of notes
constexpr QRect list{40, 61, 218, 0};         // top, left and width; the height follows the names
constexpr QRect append{176, 68, 164, 22};
constexpr QRect replace{14, 68, 160, 22};
constexpr QRect newPage{120, 92, 220, 22};
constexpr QRect save{250, 117, 84, 26};
constexpr QRect cancel{158, 117, 84, 26};
} // namespace place

struct Art
{
    QPixmap picture; // with the buttons' normal pictures stamped in
    ButtonPictures close;
    ButtonPictures listButton;
    ButtonPictures save;
    ButtonPictures cancel;
};

// The window's caption, also written on its strip.
QString caption();

// Drawn once in a run.
const Art &art();

} // namespace savenoteart
