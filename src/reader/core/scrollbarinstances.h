#pragma once

#include "reader/core/thumbtrack.h"

#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>

// Where each picture scrollbar of the program sits and how it behaves. Places are in the
// coordinates of the page (or window) that holds the thumb.
struct ScrollbarInstance
{
    enum class Coupling {
        AtOnce,    // the content follows every move of the thumb
        OnRelease, // the content (the shown page) changes when the thumb is let go
    };

    Qt::Orientation orientation = Qt::Vertical;
    int crossPlace = 0; // left of a vertical thumb, top of the horizontal one
    thumbtrack::Limits limits;
    Coupling coupling = Coupling::AtOnce;
    std::optional<QRect> upArrow;   // the up area, also the place of a left area
    std::optional<QRect> downArrow;
    int repeatMs = 0;               // arrow repeat timer; 0 without arrows
    const char *timerName = "";
    bool trackClick = false;
    bool wheel = false;

    QSize thumbSize() const;
    QRect thumbRect(int place) const;
};

namespace scrollbars {

constexpr QSize verticalThumb{7, 28};
constexpr QSize horizontalThumb{28, 7};

// Reader page: the browser box (293 by 527) and its two thumbs.
// Each thumb runs the length of its groove (in the panel's coordinates); the upright one has
// arrow areas. On the panel's grooves the limits are 68 to 545 and 28 to 271.
ScrollbarInstance browserVertical(const QRect &groove, const QRect &upArrow, const QRect &downArrow);
ScrollbarInstance browserHorizontal(const QRect &groove);

// Reader page: the page view's thumb on its rail `track` (11 pixels wide, in the page's
// coordinates): the arrow areas at the rail's ends, the thumb in the 7-pixel groove two pixels
// in, 12 pixels clear of either end. On the page's rail (632, 56, 11 x 579) the thumb runs
// from 68 to 595.
ScrollbarInstance readerPage(const QRect &track);

// Full-screen view: the thumb on the track along the window's right edge, `trackLeft` and
// `trackHeight` being the track picture's left and height in the window.
ScrollbarInstance fullView(int trackLeft, int trackHeight);

// About page: the thumb beside the about document.
ScrollbarInstance aboutPage();

} // namespace scrollbars
