#pragma once

#include "reader/core/pagelayout.h"
#include "reader/core/renderkey.h"

#include <QVector>

// Which pictures a view needs, most urgent first: the visible pages, then their neighbours
// (the next pages before the previous one, as reading goes forward). A page whose picture
// would be larger than WholePageLimit is cut into tiles, and only its visible tiles are asked
// for. Neighbours are added while the total stays within the byte budget.
namespace renderplan {

constexpr qint64 WholePageLimit = 16 * 1024 * 1024; // bytes of one whole-page picture
constexpr int TileSize = 1024;                      // device pixels

// The device-pixel size of a page's picture at a scale, as the engine renders it.
QSize pictureSize(const QSizeF &pagePoints, double deviceScale);
qint64 pictureBytes(const QSize &size);

// The tiles of a picture of `size` that meet `part` (both in device pixels).
QVector<QRect> tilesIn(const QSize &size, const QRect &part);

struct Options
{
    double devicePixelRatio = 1.0;
    qint64 budget = 64 * 1024 * 1024;
    int pagesAfter = 2;
    int pagesBefore = 1;
};

QVector<RenderKey> plan(const PageLayout &layout, const QRect &visibleContent, const Options &options);

} // namespace renderplan
