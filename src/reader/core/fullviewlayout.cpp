/*
 * Computes positions for the full-screen tool bar and its zoom list.
 */
#include "reader/core/fullviewlayout.h"

namespace fullviewlayout {

QPoint toolbarPlace(const QSize &screen, const QSize &bar)
{
    return {(screen.width() - bar.width()) / 2, screen.height() - bar.height()};
}

QPoint zoomListPlace(const QPoint &barTopLeft, int clientHeight)
{
    // With clientHeight 768, a bar at 738 gives 938, so the list opens at 570.
    const int top = barTopLeft.y() + 200 < clientHeight ? barTopLeft.y() + 25
                                                         : barTopLeft.y() - 168;
    return {barTopLeft.x() + 141, top};
}

} // namespace fullviewlayout
