/*
 * Writes a PDF of noisy full-page pictures, each with a line of text on top, adding pages until
 * the file is large enough. One image buffer is refilled for each page, and the fixed random seed
 * repeats the same grain on every run.
 */
#include "reader_bench_pdfs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

namespace benchpdfs {

bool writePictureBook(const QString &path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setPixelSize(18);
    painter.setFont(font);
    QRandomGenerator random(1402);
    // A scanned page: 200 dpi of grain over a soft gradient, which no encoder can shrink much.
    QImage picture(1654, 2339, QImage::Format_RGB32);
    for (int page = 1;; ++page) {
        if (page > 1)
            writer.newPage();
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grain = int(random.bounded(64));
                // Grain runs from 0 to 63, so the channels peak at 243, 232 and 181 and never pass
                // 255.
                line[x] = qRgb(180 + grain, 170 + grain * y / picture.height(), 150 + grain / 2);
            }
        }
        painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), picture);
        painter.drawText(QRect(0, 40, writer.width() - 40, 40), Qt::AlignRight,
                         QStringLiteral("تصویر صفحه‌ی %1").arg(page));
        // Tested after drawing, so there is at least one page. The qint64 keeps 2048 megabytes
        // from overflowing int.
        if (file.size() >= qint64(megabytes) * 1024 * 1024)
            break;
    }
    return painter.end();
}

} // namespace benchpdfs
