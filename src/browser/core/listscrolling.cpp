/*
 * Computes where a list larger than its clipping box sits and where the scrollbar thumbs go for
 * that place. The functions keep no state: callers pass the list's current offset, which is
 * negative once part of the list lies above or left of the box.
 */
#include "browser/core/listscrolling.h"

#include <QtGlobal>

namespace listscrolling {

QRect listPlace(int widestText, int entryCount, int boxWidth)
{
    const int width = qMax(widestText + 2 * kEntryMargin, boxWidth);
    return QRect(boxWidth - width, 0, width, entryCount * kEntryHeight);
}

int entriesPerPage(int boxHeight)
{
    return qMax(1, boxHeight / kEntryHeight);
}

int topAfterMovingDown(int selectedIndex, int listTop, int boxHeight)
{
    // Entry 10 in a 230-pixel box with the list at 0 ends at 253, so the list moves to -23.
    const int overflow = (selectedIndex + 1) * kEntryHeight + listTop - boxHeight;
    return overflow > 0 ? listTop - overflow : listTop;
}

int topAfterMovingUp(int selectedIndex, int listTop)
{
    return selectedIndex * kEntryHeight + listTop < 0 ? -(selectedIndex * kEntryHeight) : listTop;
}

int verticalThumb(int listTop, int listHeight, int boxHeight)
{
    if (listHeight == boxHeight)
        return kVerticalThumbFirst;
    // The equal-height case is handled first because it would divide by zero. Top -115, height 460
    // and box 230 give 238 + 68 = 306.
    return listTop * (kVerticalThumbLast - kVerticalThumbFirst) / (boxHeight - listHeight)
           + kVerticalThumbFirst;
}

int horizontalThumb(int listLeft, int listWidth, int boxWidth)
{
    if (listWidth == boxWidth)
        return kHorizontalThumbLast;
    return (kHorizontalThumbLast - kHorizontalThumbFirst) * listLeft / (boxWidth - listWidth)
           + kHorizontalThumbFirst;
}

} // namespace listscrolling
