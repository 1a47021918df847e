#pragma once

#include "look/buttonpictures.h"
#include "reader/core/trackpicture.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <array>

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
// The thin rules between groups of controls: their x, and the rows they cover.
constexpr int rules[] = {70, 130, 280, 428, 484, 940};
constexpr int rulesTop = 7, rulesBottom = 23;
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
// The title band across the top with the mark on it, and the card that holds the information.
constexpr int bandHeight = 31;
constexpr QPoint mark{409, 16};
constexpr QRect card{9, 44, 421, 235};
// The value label of each information line, from the title down to the publisher (the order
// of informationLines()). Each caption stands right of its value, up to the middle column's
// values or, for those and the long values, up to `captionsRight`.
constexpr std::array<QRect, 9> values{
    QRect(15, 69, 360, 45),   QRect(151, 120, 220, 24), QRect(295, 154, 74, 24),
    QRect(151, 156, 60, 24),  QRect(295, 184, 50, 24),  QRect(151, 184, 60, 24),
    QRect(295, 214, 70, 24),  QRect(151, 211, 60, 24),  QRect(151, 245, 220, 24)};
constexpr int middleColumn = 295;
constexpr int captionsRight = 425;
// The rule between the author and the short values.
constexpr QRect rule{158, 148, 208, 0};
} // namespace infobox

struct InfoBoxArt
{
    QPixmap background;
    ButtonPictures close;
    ButtonPictures exit;
    QPixmap placeholderCover; // 120 x 168
};
InfoBoxArt infoBox();

// The reader page (1024 x 698): the page view framed by its tool bar above and its page bar
// below, the page scrollbar's track on the right of the view, and the ground of the panels.
// The drawing of the page, its widgets and its scrollbar all read their places here.
namespace readerpage {
constexpr QRect view{34, 57, 598, 578};
// The page scrollbar's rail, right of the view: arrow areas at its ends, the thumb's groove
// between them (scrollbars::readerPage() places the thumb and the arrows on it).
constexpr QRect track{view.right() + 1, view.top() - 1, 11, view.height() + 1};
// The teal frame round the view and its two bars, and the paper well that holds the view and
// the rail.
constexpr QRect frame{29, 26, 616, 643};
constexpr QRect well{QPoint(view.left() - 1, view.top() - 2), QPoint(track.right(), view.bottom() + 1)};
constexpr QRect print{36, 28, 29, 29};
constexpr QRect copyText{69, 28, 29, 29};
constexpr QRect fullScreen{107, 35, 24, 22};
constexpr QRect hand{131, 35, 22, 22};
constexpr QRect select{153, 35, 24, 22};
constexpr QRect zoomDrop{184, 37, 11, 18};
constexpr QRect zoomLabel{197, 38, 35, 16};
constexpr QRect zoomList{184, 55, 50, 118};
constexpr QRect pages{266, 38, 33, 16};
constexpr QRect title{335, 36, 280, 20};
constexpr QRect info{620, 38, 20, 16};
constexpr QRect exit{29, 645, 42, 17};
constexpr QRect first{226, 646, 20, 16};
constexpr QRect back{247, 646, 20, 16};
constexpr QRect pageBox{270, 644, 43, 19};
constexpr QRect next{316, 646, 20, 16};
constexpr QRect end{339, 646, 20, 16};
constexpr QRect note{521, 637, 58, 59};
constexpr QRect panels{655, 28, 345, 670};
// The captions beside the page count («صفحه») and before the page box («رفتن به صفحه»).
constexpr QRect pagesCaption{300, 36, 30, 20};
constexpr QRect pageBoxCaption{370, 643, 145, 22};
// The thin rules between groups of controls on the tool bar and on the page bar: their x, and
// the rows they cover.
constexpr int toolRules[] = {102, 180, 240, 330, 616};
constexpr int toolRulesTop = 36, toolRulesBottom = 52;
constexpr int pageRules[] = {80, 221, 364};
constexpr int pageRulesTop = 645, pageRulesBottom = 661;
} // namespace readerpage

struct ReaderPageArt
{
    QPixmap background; // with the buttons' normal pictures
    ButtonPictures print;
    ButtonPictures copyText;
    ButtonPictures fullScreen;
    ButtonPictures zoomDrop;
    ButtonPictures info;
    ButtonPictures exit;
    ButtonPictures first;
    ButtonPictures back;
    ButtonPictures next;
    ButtonPictures end;
    ButtonPictures note;
    ModePictures modes;
};
ReaderPageArt readerPage();

// The print progress panel (266 x 110), without its texts.
constexpr QSize printPanelSize{266, 110};
QPixmap printPanel();

} // namespace art
