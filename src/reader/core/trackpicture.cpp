/*
 * Loads the three track pieces and paints them into one picture of the wanted height, giving a
 * null image when a piece is missing.
 */
#include "reader/core/trackpicture.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>

namespace {

QImage readPiece(const QString &file)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true); // ".ini" says nothing about the content
    return reader.read();
}

} // namespace

TrackPieces TrackPieces::fromDataFolder(const QString &dataFolder)
{
    const QDir folder(dataFolder);
    return {readPiece(folder.filePath(QStringLiteral("config_ar.ini"))),
            readPiece(folder.filePath(QStringLiteral("config_fr.ini"))),
            readPiece(folder.filePath(QStringLiteral("config_us.ini")))};
}

QImage composeTrack(const TrackPieces &pieces, int height)
{
    if (!pieces.isComplete() || height <= 0)
        return QImage();
    QImage track(trackWidth, height, QImage::Format_RGB32);
    track.fill(Qt::white);
    QPainter p(&track);
    p.drawImage(0, 0, pieces.top);
    // The tiles end at row 11 + 20 x (height / 20) or beyond the cap's start, so no white gap
    // remains: at height 779, 38 tiles reach 771 and the cap starts at 768.
    for (int k = 0; k < height / 20; ++k)
        p.drawImage(0, 11 + 20 * k, pieces.middle);
    p.drawImage(0, height - 11, pieces.bottom);
    return track;
}
