/*
 * Turns the user guide's HTML into one tall picture. userGuideText() reads the HTML from the Qt
 * resources, and userGuide() lays it out in a QTextDocument at a given width, with a style sheet
 * built from the theme and button pictures made by the same painters as the real buttons. The
 * style sheet and the pictures are in place before the HTML is set.
 */
#include "look/artpainting.h"
#include "look/artwork.h"
#include "look/resources.h"

#include <QFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace art {

using namespace theme;

namespace {

QString guideStyle()
{
    // The eight-argument arg() fills all the places in one pass, so %5, teal, serves three rules,
    // and a percent sign in a font name is not read as a place. The percents in the line heights
    // are left alone because no digit follows them.
    return QStringLiteral(
               "body { color: %1; }"
               "h1 { font-family: '%2'; font-size: 30px; font-weight: normal; color: %3;"
               "     text-align: center; margin-bottom: 6px; }"
               "h2 { font-family: '%4'; font-size: 19px; font-weight: bold; color: %5;"
               "     margin-top: 22px; margin-bottom: 6px; }"
               "p, li { line-height: 135%; }"
               "p.lead { font-size: 17px; line-height: 125%; }"
               "p.hint { color: %6; font-size: 14px; }"
               "td { line-height: 125%; vertical-align: middle; }"
               "td.pic { padding-right: 14px; }"
               "td.op { font-family: '%7'; font-weight: bold; font-size: 18px; color: %5;"
               "        text-align: center; padding-right: 12px; }"
               "span.key { color: %5; font-weight: bold; }"
               "span.example { color: %8; font-weight: bold; }")
        .arg(colour::inkSoft.name(), family(Face::Display), colour::ink.name(),
             family(Face::Heading), colour::teal.name(), colour::muted.name(),
             family(Face::Interface), colour::maroon.name());
}

// The pictures of the program's buttons that the guide shows, on the guide's own paper.
void addButtonPictures(QTextDocument &doc)
{
    // Paints at the button's real size in its Normal state, in coordinates that start at 0, and
    // ends the painter before the pixmap is handed over. The guide shows a picture only where an
    // image's source is the same URL as name.
    auto add = [&doc](const char *name, const QSize &size, auto draw) {
        QPixmap pm(size);
        pm.fill(colour::card);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setLayoutDirection(Qt::RightToLeft);
        draw(p, QRectF(QPointF(0, 0), QSizeF(size)), ButtonPicture::Normal);
        p.end();
        doc.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(name)), pm);
    };
    add("ruvo:library", front::library.size(), paint::captionPlate(QStringLiteral("ورود")));
    add("ruvo:about", front::aboutPublisher.size(), paint::captionPlate(QStringLiteral("درباره ما")));
    add("ruvo:guide", front::guide.size(), paint::captionPlate(QStringLiteral("راهنما")));
    add("ruvo:update", front::update.size(), paint::updateTile);
    add("ruvo:back", backRect.size(), paint::backPlate);
}

} // namespace

QString userGuideText()
{
    initRuvoResources();
    QFile file(QStringLiteral(":/ruvo/userguide.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QPixmap userGuide(const QString &html, int width)
{
    // Blank HTML, such as userGuideText() returns when the file does not open, gives a null
    // pixmap.
    if (html.trimmed().isEmpty() || width <= 0)
        return QPixmap();
    QTextDocument doc;
    doc.setDefaultFont(font(Face::Reading, 16));
    doc.setDefaultStyleSheet(guideStyle());
    // Without AlignAbsolute, right-to-left text would mirror AlignRight to the left.
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setDocumentMargin(36);
    addButtonPictures(doc);
    doc.setHtml(html);
    // Lines of a comfortable length, however wide the picture.
    QTextFrameFormat page = doc.rootFrame()->frameFormat();
    // A width of 1000 gives 114 on each side; from 772 down the clamp gives 0 instead of a
    // negative margin.
    const qreal side = qMax<qreal>(0, (width - 2 * 36 - 700) / 2.0);
    page.setLeftMargin(side);
    page.setRightMargin(side);
    doc.rootFrame()->setFrameFormat(page);
    doc.setTextWidth(width);

    // The height is known only after setTextWidth() has wrapped the lines; rounding up keeps the
    // last part row.
    QPixmap picture(width, qCeil(doc.size().height()));
    picture.fill(colour::card);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A quiet brass mark at the head of the guide.
    paint::rosette(p, QPointF(width / 2.0, 30), 14, colour::brass, 0.9);
    doc.drawContents(&p);
    return picture;
}

} // namespace art
