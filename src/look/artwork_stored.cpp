/*
 * Turns the title strip and front page into one flat list of images and back, so that they can be
 * loaded from a file instead of drawn. shellPictures() builds the list and setShellPictures()
 * installs one; the list carries no names, so both must keep the same order.
 * prepareShellPictures() tries the stored file first and draws the pictures if any step fails.
 */
#include "data/installlayout.h"
#include "look/artwork.h"
#include "look/core/picturefile.h"

#include <QFile>

namespace art {

namespace {

constexpr int kPicturesPerButton = 5;

// An unset picture is added as a null image, so every button takes exactly five places. The order
// must match takeButton().
void appendButton(QVector<QImage> &list, const ButtonPictures &b)
{
    for (const QPixmap *p : {&b.normal, &b.over, &b.down, &b.up, &b.disabled})
        list.append(p->toImage());
}

// The pixmaps share the images' pixels where the platform keeps pixmaps as images, which is
// why the stored file stays mapped for the whole run.
QPixmap toPixmap(const QImage &image)
{
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// Moves `at` on by five, so the order of the calls decides which button gets which pictures.
ButtonPictures takeButton(const QVector<QImage> &list, qsizetype &at)
{
    ButtonPictures b;
    for (QPixmap *p : {&b.normal, &b.over, &b.down, &b.up, &b.disabled})
        *p = toPixmap(list.at(at++));
    return b;
}

} // namespace

QString storedShellPicturesFile()
{
    return installlayout::shellPicturesFile();
}

// Places in the list: 0 strip, 1-5 minimise, 6-10 close, 11 front page background, 12-31 its four
// buttons.
QVector<QImage> shellPictures(const QString &title)
{
    const TitleStripArt strip = titleStrip(title);
    const FrontPageArt front = frontPage();
    QVector<QImage> list{strip.strip.toImage()};
    appendButton(list, strip.minimise);
    appendButton(list, strip.close);
    list.append(front.background.toImage());
    for (const ButtonPictures *b : {&front.library, &front.aboutPublisher, &front.guide, &front.update})
        appendButton(list, *b);
    return list;
}

bool setShellPictures(const QString &title, const QVector<QImage> &pictures)
{
    // Expects 2 + 6 * 5 = 32 pictures, with the front page background at 1 + 2 * 5 = 11. The count
    // is tested first because at() needs a valid index, and a refusal leaves both pages' pictures
    // as they were.
    if (pictures.size() != 2 + 6 * kPicturesPerButton || pictures.at(0).size() != QSize(1024, 30)
        || pictures.at(1 + 2 * kPicturesPerButton).size() != pageSize)
        return false;
    qsizetype at = 0;
    TitleStripArt strip;
    strip.strip = toPixmap(pictures.at(at++));
    strip.minimise = takeButton(pictures, at);
    strip.close = takeButton(pictures, at);
    FrontPageArt front;
    front.background = toPixmap(pictures.at(at++));
    front.library = takeButton(pictures, at);
    front.aboutPublisher = takeButton(pictures, at);
    front.guide = takeButton(pictures, at);
    front.update = takeButton(pictures, at);
    setTitleStrip(title, std::move(strip));
    setFrontPage(std::move(front));
    return true;
}

void prepareShellPictures(const QString &title)
{
    static QFile *stored = new QFile(storedShellPicturesFile()); // mapped to the end of the run
    if (stored->isOpen() || stored->open(QIODevice::ReadOnly)) {
        if (const uchar *mapped = stored->map(0, stored->size())) {
            // fromRawData() does not copy, so the decoded images point into the mapping and not
            // into this temporary array.
            const auto contents = picturefile::decode(
                QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), stored->size()));
            if (contents && contents->label == title && setShellPictures(title, contents->pictures))
                return;
        }
    }
    // Called for the cache it fills; the returned copy is dropped.
    titleStrip(title);
    frontPage();
}

} // namespace art
