/*
 * Decides which pictures a view needs, in order of urgency: the visible pages first, then
 * neighbours as far as the budget allows. A page whose picture is too large to render whole is
 * asked for as the tiles that are in sight.
 */
#include "reader/core/renderplan.h"

#include <algorithm>
#include <cmath>

namespace renderplan {

QSize pictureSize(const QSizeF &pagePoints, double deviceScale)
{
    return QSize(std::max(1L, std::lround(pagePoints.width() * deviceScale)),
                 std::max(1L, std::lround(pagePoints.height() * deviceScale)));
}

qint64 pictureBytes(const QSize &size)
{
    // Widened before multiplying: 30000 by 30000 pixels take 3.6 billion bytes, past a 32-bit int.
    return qint64(size.width()) * size.height() * 4;
}

QVector<QRect> tilesIn(const QSize &size, const QRect &part)
{
    QVector<QRect> tiles;
    const QRect wanted = part.intersected(QRect(QPoint(0, 0), size));
    if (wanted.isEmpty())
        return tiles;
    // The division rounds down to a fixed grid, so scrolling asks for the same tiles again and
    // finds them in the cache. Tiles at the right and bottom edges are cut to the picture.
    for (int y = wanted.top() / TileSize * TileSize; y <= wanted.bottom(); y += TileSize)
        for (int x = wanted.left() / TileSize * TileSize; x <= wanted.right(); x += TileSize)
            tiles.append(QRect(x, y, TileSize, TileSize).intersected(QRect(QPoint(0, 0), size)));
    return tiles;
}

QVector<RenderKey> plan(const PageLayout &layout, const QRect &visibleContent, const Options &options)
{
    QVector<RenderKey> keys;
    const QVector<int> visible = layout.pagesIn(visibleContent);
    if (visible.isEmpty())
        return keys;
    const int scaleKey = RenderKey::keyOf(layout.scale() * options.devicePixelRatio);
    // Taken back from the rounded key, so that sizes and tiles match the scale the job renders at.
    const double deviceScale = double(scaleKey) / RenderKey::ScaleUnit;
    qint64 spent = 0;

    for (int page : visible) {
        const QSize size = pictureSize(layout.pageSize(page), deviceScale);
        if (pictureBytes(size) <= WholePageLimit) {
            keys.append({page, scaleKey, QRect()});
            spent += pictureBytes(size);
            continue;
        }
        const QRect pageRect = layout.pageRect(page);
        const QRectF seen = QRectF(visibleContent.intersected(pageRect).translated(-pageRect.topLeft()));
        const double r = options.devicePixelRatio;
        // Rounded outward so that no partly covered pixel is missed: at ratio 1.5, logical 3 to 7
        // is 4.5 to 10.5 and becomes 4 to 11.
        const int left = int(std::floor(seen.left() * r));
        const int top = int(std::floor(seen.top() * r));
        const QRect devicePart(left, top, int(std::ceil(seen.right() * r)) - left,
                               int(std::ceil(seen.bottom() * r)) - top);
        for (const QRect &tile : tilesIn(size, devicePart)) {
            keys.append({page, scaleKey, tile});
            spent += pictureBytes(tile.size());
        }
    }

    // Nearest first, following pages before preceding ones: with 4 and 5 visible, two after and
    // one before give 6, 7, 3.
    QVector<int> neighbours;
    for (int i = 1; i <= options.pagesAfter; ++i)
        neighbours.append(visible.last() + i);
    for (int i = 1; i <= options.pagesBefore; ++i)
        neighbours.append(visible.first() - i);
    for (int page : neighbours) {
        if (page < 1 || page > layout.pageCount())
            continue;
        const qint64 bytes = pictureBytes(pictureSize(layout.pageSize(page), deviceScale));
        // Visible pages count towards the budget but are never refused. A neighbour that does not
        // fit is passed over, as a smaller one may still fit.
        if (bytes > WholePageLimit || spent + bytes > options.budget)
            continue;
        keys.append({page, scaleKey, QRect()});
        spent += bytes;
    }
    return keys;
}

} // namespace renderplan
