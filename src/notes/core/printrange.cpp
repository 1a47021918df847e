/*
 * Clamps the typed bounds in a fixed order, so the result keeps 1 <= first <= last even when
 * pageCount is 0, which gives 1 to 1.
 */
#include "notes/core/printrange.h"

#include <QtGlobal>

PrintRange PrintRange::fromBoxes(int first, int last, int pageCount)
{
    PrintRange range{first, last};
    if (range.last < range.first)
        range.first = range.last;
    if (range.last > pageCount)
        range.last = pageCount;
    range.first = qBound(1, range.first, qMax(1, range.last));
    range.last = qMax(range.first, range.last);
    return range;
}

int PrintRange::boxValue(int value, int pageCount)
{
    return value > pageCount ? pageCount : value;
}
