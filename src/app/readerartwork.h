#pragma once

#include "app/statebutton.h"
#include "reader/core/trackpicture.h"

#include <QImage>
#include <QPixmap>
#include <QRect>

// The pictures of the reader's windows (full-screen view, book information dialog, print
// progress panel, picture scrollbars), drawn by code in the look of theme.h.
namespace art {

// The horizontal scrollbar thumb (28 x 7), the twin of verticalThumb().
QPixmap horizontalThumb();

// The full-screen view's track pieces: top cap 11 x 11, middle tile 11 x 20, bottom cap 11 x 11.
// Used when the library brings none of its own.
TrackPieces trackPieces();

// The four pictures of the hand and select mode images.
struct ModePictures
{
    QPixmap handOff;
    QPixmap handOn;
    QPixmap selectOff;
    QPixmap selectOn;
};

// The full-screen view's floating tool bar (1024 x 30); places relative to the bar.
namespace fullbar {
constexpr QRect print{3, 0, 29, 29};
constexpr QRect copyText{36, 0, 29, 29};
constexpr QRect hand{77, 4, 22, 22};
constexpr QRect select{99, 4, 24, 22};
constexpr QRect zoomDrop{141, 7, 11, 18};
constexpr QRect zoomLabel{155, 7, 35, 16};
constexpr QRect first{287, 9, 20, 16};
constexpr QRect back{308, 9, 20, 16};
constexpr QRect pageBox{330, 6, 43, 19};
constexpr QRect next{375, 9, 20, 16};
constexpr QRect end{399, 9, 20, 16};
constexpr QRect pages{491, 7, 50, 18};
constexpr QRect title{548, 5, 388, 20};
constexpr QRect info{942, 7, 20, 16};
constexpr QRect exit{973, 6, 42, 17};
} // namespace fullbar

struct FullBarArt
{
    QPixmap background; // the bar with its buttons' normal pictures
    QImage outline;     // dark where the bar is, white where the page shows through
    ButtonPictures print;
    ButtonPictures copyText;
    ButtonPictures zoomDrop;
    ButtonPictures first;
    ButtonPictures back;
    ButtonPictures next;
    ButtonPictures end;
    ButtonPictures info;
    ButtonPictures exit;
    ModePictures modes;
};
FullBarArt fullBar();

// The book information dialog (439 x 315).
namespace infobox {
constexpr QSize size{439, 315};
constexpr QRect caption{80, 4, 264, 19};
constexpr QRect close{357, 8, 17, 17};
constexpr QRect exit{15, 288, 42, 17};
constexpr QRect cover{24, 100, 120, 168};
} // namespace infobox

struct InfoBoxArt
{
    QPixmap background;
    ButtonPictures close;
    ButtonPictures exit;
    QPixmap placeholderCover; // 120 x 168
};
InfoBoxArt infoBox();

// The print progress panel (266 x 110), without its texts.
constexpr QSize printPanelSize{266, 110};
QPixmap printPanel();

} // namespace art
