#pragma once

#include <optional>

// The arithmetic of the picture scrollbars: a thumb that slides between two limits along a
// track, dragged by the mouse, stepped by arrow areas and the wheel, and coupled to what it
// scrolls. Whole numbers only; every division truncates toward zero (C++ integer division).
//
// A "place" is the thumb's top (vertical thumbs) or left (the horizontal one) in the
// coordinates of the page that holds it.
//
// Worked examples, on the reader page's page thumb (limits 68 to 595, travel 527):
//   - 10 pages, thumb let go at 331: target 10 x 263 / 527 = 4, page 4 is shown.
//   - thumb let go at 68: target 0, page 1 is shown.
//   - 120 pages, page 120 shown: the thumb goes to 120 x 527 / 120 + 68 = 595.
//   - 100 pages on page 50: a track click 10 pixels below the thumb jumps 10 x 100 / 527 = 1,
//     so page 51; 3 pixels below jumps 0 and nothing happens.
namespace thumbtrack {

struct Limits
{
    int low = 0;  // lowest allowed place
    int high = 0; // highest allowed place

    int travel() const { return high - low; }
    int clamp(int place) const;
    bool operator==(const Limits &other) const { return low == other.low && high == other.high; }
};

// Pixels an arrow tick and a wheel event move the thumb.
constexpr int arrowStep = 2;
constexpr int wheelStep = 40;

// The thumb's new place while it is dragged: it keeps the point grabbed at `grab` (inside the
// thumb, at the press) under the pointer at `pointer` (inside the thumb now).
int draggedPlace(int place, int pointer, int grab, const Limits &limits);

// One tick of a held arrow area: 2 pixels down (or right) when `down`, else up.
int arrowTick(int place, bool down, const Limits &limits);

// One wheel event: 40 pixels down for a negative delta, up otherwise.
int wheelMove(int place, int wheelDelta, const Limits &limits);

// Content coupled at once: the offset of the content for a thumb place, where `extent` is
// what the content can move over (box size minus content size: negative when the content is
// larger than its box). Offset = (place - low) x extent / travel.
int contentOffset(int place, const Limits &limits, int extent);

// The other way round, for content that also scrolls by other means: the thumb place for a
// content position within `range`. Place = position x travel / range + low.
int placeForPosition(int position, int range, const Limits &limits);

// Page thumbs. The page a released thumb shows, or nothing when the page stays: with more than
// one page, target = pages x (place - low) / travel; a target of 0 shows page 1.
std::optional<int> pageOnRelease(int place, int pageCount, int currentPage, const Limits &limits);

// Where the thumb goes when the viewer shows `currentPage`: the low limit on page 1, else
// currentPage x travel / pages + low. Nothing (the thumb stays) without a document.
std::optional<int> placeForPage(int currentPage, int pageCount, const Limits &limits);

// A click on the track of a page thumb. The thumb is the rectangle (thumbLeft, thumbTop,
// thumbWidth, thumbHeight); x and y are the pointer in the same coordinates; trackLength is
// what a distance is measured against. A click beside the thumb's column does nothing; else the
// distance from the thumb decides whether the click counts (jump = distance x pages /
// trackLength must be non-zero and stay within the document), and a click that counts moves one
// page towards the pointer. Answers the new page, or nothing.
struct ThumbRect
{
    int left;
    int top;
    int width;
    int height;
};
std::optional<int> pageOnTrackClick(int x, int y, const ThumbRect &thumb, int trackLength,
                                    int pageCount, int currentPage);

} // namespace thumbtrack
