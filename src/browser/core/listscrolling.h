#pragma once

#include <QRect>

// Scrolling of the publication lists inside their clipping box. A list never scrolls itself: it
// is as tall as all its entries (23 pixels each) and as wide as its widest entry, and moves
// inside the box; the image scrollbars' thumbs follow its place. All arithmetic is in whole
// pixels with division truncating toward zero.
namespace listscrolling {

constexpr int kEntryHeight = 23;
// Room an entry keeps on each side of its text.
constexpr int kEntryMargin = 8;

// Where a list of `entryCount` entries, the widest `widestText` pixels long, sits in a box
// `boxWidth` wide: as wide as that entry with its margins but never narrower than the box, as
// tall as all its entries, at the top, with its right edge on the box's right edge (a wide
// list sticks out to the left).
QRect listPlace(int widestText, int entryCount, int boxWidth);

// Entries that Page Up and Page Down move over: those the box shows whole.
int entriesPerPage(int boxHeight);

// Thumb travel of the browser's image scrollbars.
constexpr int kVerticalThumbFirst = 68;
constexpr int kVerticalThumbLast = 545;
constexpr int kHorizontalThumbFirst = 28;
constexpr int kHorizontalThumbLast = 271;

// The list's top after the selection moved down (Down arrow, Page Down, find next): the
// selected entry's bottom edge is brought up to the box's bottom edge when it is below it.
int topAfterMovingDown(int selectedIndex, int listTop, int boxHeight);

// The list's top after the selection moved up (Up arrow, Page Up): an entry above the box's top
// edge is brought to that edge.
int topAfterMovingUp(int selectedIndex, int listTop);

// Thumb positions for the list's place in the box; a list exactly as tall (wide) as the box puts
// the vertical thumb at its top (the horizontal one at its right end).
int verticalThumb(int listTop, int listHeight, int boxHeight);
int horizontalThumb(int listLeft, int listWidth, int boxWidth);

} // namespace listscrolling
