#pragma once

// The about page's scrollbar thumb and the document view move together: the thumb's top runs
// from 40 to 607 and stands for the view's position over its whole scroll range. Integer
// arithmetic, divisions truncating toward zero.
//
// Example: with a scroll range of 1000, the thumb at 323 puts the view at
// 1000 x 283 / 567 = 499, and the view at 499 puts the thumb at 499 x 567 / 1000 + 40 = 322.
namespace aboutthumb {

constexpr int top = 40;
constexpr int bottom = 607;
constexpr int travel = bottom - top; // 567

int viewPositionFor(int thumbTop, int scrollRange);
int thumbTopFor(int viewPosition, int scrollRange);
// Where a dragged thumb goes: it keeps the point grabbed at `grabY` (inside the thumb) under
// the pointer at `pointerY` (also in the thumb's coordinates), within the limits.
int draggedTop(int thumbTop, int pointerY, int grabY);

} // namespace aboutthumb
