/*
 * Checks two pieces of picture work with small drawn images in place of real artwork. composeTrack
 * stacks a top cap, repeated middle tiles and a bottom cap into a track of a given height, and the
 * tests read the result back as one letter per row to see which piece covers it. pictureOutline
 * gives the region of a picture that is not pure white.
 */
#include "reader/core/pictureoutline.h"
#include "reader/core/trackpicture.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage piece(int height, QColor colour)
{
    // RGB32 keeps the alpha at 255, so pixel() can be compared with qRgb() directly.
    QImage image(trackWidth, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The colour of each row of the track, as one letter: t(op), m(iddle), f(irst row of a tile),
// b(ottom).
QString rows(const QImage &track)
{
    QString out;
    for (int y = 0; y < track.height(); ++y) {
        // One column is enough, as the pieces have the same colour all across a row; an unexpected
        // colour shows as a question mark.
        const QRgb c = track.pixel(5, y);
        out += c == qRgb(255, 0, 0) ? QLatin1Char('t')
             : c == qRgb(0, 0, 255) ? QLatin1Char('b')
             : c == qRgb(255, 255, 0) ? QLatin1Char('f')
             : c == qRgb(0, 255, 0) ? QLatin1Char('m') : QLatin1Char('?');
    }
    return out;
}

TrackPieces colouredPieces()
{
    QImage middle = piece(20, Qt::green);
    // The first row of the tile is yellow, so that the start of each tile can be counted and found
    // in the track.
    for (int x = 0; x < trackWidth; ++x)
        middle.setPixel(x, 0, qRgb(255, 255, 0));
    return {piece(11, Qt::red), middle, piece(11, Qt::blue)};
}

TEST(TrackPicture, ScreenOf768RowsHas38TilesUnderTheBottomCap)
{
    // Tiles start at rows 11, 31 and so on up to 11 + 20 x 37 = 751; the last shows only six rows,
    // 751 to 756, before the bottom cap at 768 - 11 = 757.
    const QImage track = composeTrack(colouredPieces(), 768);
    ASSERT_EQ(track.size(), QSize(11, 768));
    const QString r = rows(track);
    EXPECT_EQ(r.left(11), QString(11, QLatin1Char('t')));
    EXPECT_EQ(r.count(QLatin1Char('f')), 38);
    EXPECT_EQ(r.indexOf(QLatin1Char('f')), 11);
    EXPECT_EQ(r.lastIndexOf(QLatin1Char('f')), 11 + 20 * 37);
    EXPECT_EQ(r.mid(757), QString(11, QLatin1Char('b')));
    EXPECT_EQ(r.at(756), QLatin1Char('m'));
    EXPECT_FALSE(r.contains(QLatin1Char('?')));
}

TEST(TrackPicture, RowsBelowTheLastWholeTileAreCoveredByTheBottomCap)
{
    // 45 rows: two tiles (rows 11 to 50, cut at 44), the bottom cap on rows 34 to 44.
    const QString r = rows(composeTrack(colouredPieces(), 45));
    EXPECT_EQ(r, QString(11, QLatin1Char('t')) + QLatin1Char('f') + QString(19, QLatin1Char('m'))
                     + QLatin1Char('f') + QString(2, QLatin1Char('m'))
                     + QString(11, QLatin1Char('b')));
}

TEST(TrackPicture, AMissingPieceGivesNoTrack)
{
    TrackPieces pieces = colouredPieces();
    pieces.middle = QImage();
    EXPECT_TRUE(composeTrack(pieces, 768).isNull());
}

TEST(TrackPicture, PiecesAreReadFromTheDataFolderWhateverTheirExtension)
{
    QTemporaryDir dir;
    const TrackPieces written = colouredPieces();
    // The extension tells Qt no image format, so the format is named here. BMP is lossless, so the
    // colours come back exactly.
    ASSERT_TRUE(written.top.save(dir.filePath(QStringLiteral("config_ar.ini")), "BMP"));
    ASSERT_TRUE(written.middle.save(dir.filePath(QStringLiteral("config_fr.ini")), "BMP"));
    TrackPieces read = TrackPieces::fromDataFolder(dir.path());
    EXPECT_FALSE(read.isComplete()); // the bottom cap is missing
    EXPECT_EQ(read.middle.pixel(3, 0), qRgb(255, 255, 0));

    ASSERT_TRUE(written.bottom.save(dir.filePath(QStringLiteral("config_us.ini")), "BMP"));
    read = TrackPieces::fromDataFolder(dir.path());
    ASSERT_TRUE(read.isComplete());
    EXPECT_EQ(rows(composeTrack(read, 768)), rows(composeTrack(written, 768)));
}

TEST(PictureOutline, WhiteCornersAreCutAway)
{
    // A dark bar with rounded ends on white, as the tool bar's outline picture is.
    QImage picture(60, 12, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    // Antialiasing is off by default, so a pixel is either the dark brush or untouched white, and
    // the check of all 720 pixels below can be exact.
    p.setBrush(QColor(0x20, 0x30, 0x40));
    p.drawRoundedRect(QRect(0, 0, 60, 12), 6, 6);
    p.end();
    picture.setPixel(30, 6, qRgb(255, 255, 255)); // a white hole inside

    const QRegion outline = pictureOutline(picture);
    EXPECT_FALSE(outline.contains(QPoint(0, 0)));
    EXPECT_FALSE(outline.contains(QPoint(59, 11)));
    EXPECT_FALSE(outline.contains(QPoint(30, 6)));
    EXPECT_TRUE(outline.contains(QPoint(29, 6)));
    EXPECT_TRUE(outline.contains(QPoint(0, 6)));
    EXPECT_TRUE(outline.contains(QPoint(30, 0)));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(outline.contains(QPoint(x, y)), picture.pixel(x, y) != qRgb(255, 255, 255))
                << x << "," << y;
}

TEST(PictureOutline, NearWhiteStaysAndAlphaIsIgnored)
{
    // Unlike the premultiplied format, ARGB32 keeps the colour of a pixel with alpha 0, so the
    // last one is still dark and stays in the outline.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 255, 254, 255));
    picture.setPixel(1, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(2, 0, qRgba(10, 10, 10, 0));
    const QRegion outline = pictureOutline(picture);
    EXPECT_TRUE(outline.contains(QPoint(0, 0)));
    EXPECT_FALSE(outline.contains(QPoint(1, 0)));
    EXPECT_TRUE(outline.contains(QPoint(2, 0)));
}

} // namespace
