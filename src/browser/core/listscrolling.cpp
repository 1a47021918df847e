#include "browser/core/listscrolling.h"

namespace listscrolling {

int topAfterMovingDown(int selectedIndex, int listTop, int boxHeight)
{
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
