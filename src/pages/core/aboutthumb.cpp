/*
 * Converts between thumb and view positions, and keeps a dragged thumb within its travel.
 */
#include "pages/core/aboutthumb.h"

#include <QtGlobal>

namespace aboutthumb {

int viewPositionFor(const Travel &travel, int thumbTop, int scrollRange)
{
    if (scrollRange <= 0)
        return 0;
    // The product is formed in 64 bits, as it could overflow an int. The travel must not have zero
    // length.
    return static_cast<int>(qint64(scrollRange) * (thumbTop - travel.top) / travel.length());
}

int thumbTopFor(const Travel &travel, int viewPosition, int scrollRange)
{
    if (scrollRange <= 0)
        return travel.top;
    return static_cast<int>(qint64(viewPosition) * travel.length() / scrollRange) + travel.top;
}

int draggedTop(const Travel &travel, int thumbTop, int pointerY, int grabY)
{
    return qBound(travel.top, thumbTop + pointerY - grabY, travel.bottom);
}

} // namespace aboutthumb
