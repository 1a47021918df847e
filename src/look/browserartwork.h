#pragma once

#include "look/buttonpictures.h"

#include <QPixmap>
#include <QRect>
#include <array>

// The pictures of the library browser panel of the reader page, drawn by code in the look of
// theme.h. Places are in the panel's coordinates (345 x 670).
namespace art {

namespace browser {
constexpr QSize size{345, 670};
constexpr QRect search{16, 5, 112, 23};        // switches to the search panel
constexpr QRect findBox{31, 38, 236, 16};
constexpr QRect findButton{272, 36, 47, 20};
constexpr QRect historyDrop{20, 37, 11, 18};
constexpr QRect historyList{20, 55, 249, 121};
// The sunken field that holds the history drop button and the find box.
constexpr QRect historyField{QPoint(historyDrop.left() - 2, historyDrop.top() - 2),
                             QPoint(historyList.right() + 1, historyDrop.bottom() + 1)};
// The card under the panel's controls.
constexpr QRect card{9, 31, 326, 572};
constexpr QRect box{17, 57, 293, 527};         // the clipping box of the lists and the tree
// The grooves the box's two thumbs run in, right of the box and below it, and the upright
// one's arrow areas (scrollbars::browserVertical() and browserHorizontal() place them).
constexpr QRect verticalGroove{box.right() + 3, box.top() + 11, 7, 505};
constexpr QRect horizontalGroove{box.left() + 11, box.bottom() + 3, 271, 7};
constexpr QRect upArrow{verticalGroove.left() - 3, box.top() - 2, 12, 12};
constexpr QRect downArrow{verticalGroove.left() - 2, verticalGroove.bottom() + 2, 12, 12};
// The five view buttons, from right to left: books, booklets, periodicals, brochures, tree.
constexpr std::array<QRect, 5> viewButtons{QRect(263, 630, 63, 27), QRect(200, 630, 63, 27),
                                           QRect(137, 630, 63, 27), QRect(74, 630, 63, 27),
                                           QRect(3, 630, 71, 27)};
} // namespace browser

// A view button's pictures when its view is hidden and when it is shown.
struct ViewButtonArt
{
    ButtonPictures inactive; // with a disabled picture
    ButtonPictures active;
};

struct BrowserPanelArt
{
    QPixmap background; // with the tracks of both thumbs and the inactive view buttons
    ButtonPictures search;
    ButtonPictures find;
    ButtonPictures historyDrop;
    std::array<ViewButtonArt, 5> views;
};
BrowserPanelArt browserPanel();

} // namespace art
