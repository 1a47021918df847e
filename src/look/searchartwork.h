#pragma once

#include "look/buttonpictures.h"

#include <QPixmap>
#include <QRect>

// The pictures of the search panel of the reader page, drawn by code in the look of theme.h.
// Places are in the panel's coordinates (345 x 670); the drawing and the panel's widgets both
// read them here.
namespace art {

namespace search {
constexpr QSize size{345, 670};
constexpr QRect library{16, 5, 132, 23}; // back to the publication lists
constexpr QRect queryBox{31, 37, 236, 18};
constexpr QRect searchButton{272, 36, 47, 20};
constexpr QRect historyDrop{20, 37, 11, 18};
constexpr QRect historyList{20, 55, 249, 121};
// The sunken field that holds the history drop button and the query box.
constexpr QRect historyField{QPoint(historyDrop.left() - 2, historyDrop.top() - 2),
                             QPoint(historyList.right() + 1, historyDrop.bottom() + 1)};
// The card under the panel's controls.
constexpr QRect card{9, 31, 326, 631};
// The operator buttons, from right to left: and, or, opening and closing bracket.
constexpr QRect andButton{287, 61, 32, 22};
constexpr QRect orButton{253, 61, 32, 22};
constexpr QRect openButton{219, 61, 32, 22};
constexpr QRect closeButton{185, 61, 32, 22};
constexpr QRect gridChoice{104, 62, 70, 20};
constexpr QRect treeChoice{21, 62, 82, 20};
// The rule between the operator row and the results.
constexpr QRect operatorRule{22, 85, 300, 1};
constexpr QRect results{21, 88, 303, 470}; // the grid and the tree, one at a time
constexpr QRect countLabel{176, 562, 60, 18};
constexpr QRect timeLabel{21, 562, 100, 18};
constexpr QRect context{21, 584, 303, 72};
// The captions of the count and time labels, each just right of its label.
constexpr QRect countCaption{countLabel.right() + 4, countLabel.top(), 88, countLabel.height()};
constexpr QRect timeCaption{timeLabel.right() + 4, timeLabel.top(), 48, timeLabel.height()};
} // namespace search

struct SearchPanelArt
{
    QPixmap background; // with the captions of the labels and the buttons' normal pictures
    ButtonPictures library;
    ButtonPictures search;
    ButtonPictures historyDrop;
    ButtonPictures andOperator;
    ButtonPictures orOperator;
    ButtonPictures openBracket;
    ButtonPictures closeBracket;
};
SearchPanelArt searchPanel();

} // namespace art
