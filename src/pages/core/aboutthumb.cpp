#include "pages/core/aboutthumb.h"

#include <QtGlobal>

namespace aboutthumb {

int viewPositionFor(int thumbTop, int scrollRange)
{
    if (scrollRange <= 0)
        return 0;
    return static_cast<int>(qint64(scrollRange) * (thumbTop - top) / travel);
}

int thumbTopFor(int viewPosition, int scrollRange)
{
    if (scrollRange <= 0)
        return top;
    return static_cast<int>(qint64(viewPosition) * travel / scrollRange) + top;
}

int draggedTop(int thumbTop, int pointerY, int grabY)
{
    return qBound(top, thumbTop + pointerY - grabY, bottom);
}

} // namespace aboutthumb
