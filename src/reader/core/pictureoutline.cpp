#include "reader/core/pictureoutline.h"

#include <QVector>

QRegion pictureOutline(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QVector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (line[x] & 0xffffff) == 0xffffff)
                ++x;
            const int start = x;
            while (x < image.width() && (line[x] & 0xffffff) != 0xffffff)
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    // Runs of one row never touch and rows come in order, which is the banded form setRects
    // takes.
    QRegion outline;
    outline.setRects(runs.constData(), runs.size());
    return outline;
}
