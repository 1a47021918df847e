#pragma once

// The about page's scrollbar thumb and the document view move together: the thumb's top runs
// over its travel (on the page from 40 to 607) and stands for the view's position over its
// whole scroll range. Integer arithmetic, divisions truncating toward zero.
//
// Example: with the travel 40 to 607 and a scroll range of 1000, the thumb at 323 puts the view
// at 1000 x 283 / 567 = 499, and the view at 499 puts the thumb at 499 x 567 / 1000 + 40 = 322.
namespace aboutthumb {

// Where the thumb's top may stand, from `top` to `bottom`.
struct Travel
{
    int top;
    int bottom;
    constexpr int length() const { return bottom - top; }
};

int viewPositionFor(const Travel &travel, int thumbTop, int scrollRange);
int thumbTopFor(const Travel &travel, int viewPosition, int scrollRange);
// Where a dragged thumb goes: it keeps the point grabbed at `grabY` (inside the thumb) under
// the pointer at `pointerY` (also in the thumb's coordinates), within the travel.
int draggedTop(const Travel &travel, int thumbTop, int pointerY, int grabY);

} // namespace aboutthumb
