/*
 * Paints a cover of 400 by 560 pixels and can encode it as JPEG. paintCover works from back to
 * front: paper, patterned panel, frame, kind tab, volume badge, then the title block and the
 * publisher, so later parts cover earlier ones. Text is measured and drawn through the same layout
 * function, which lets fitTitleBlock choose a title size before anything of the block is painted.
 */
#include "coverpainter.h"

#include "covermotifs.h"
#include "fonts.h"
#include "persiannumbers.h"
#include "textblock.h"

#include <QBuffer>
#include <QPainter>

#include <stdexcept>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 560;
constexpr int kPanelHeight = 280;
constexpr int kFootTop = kHeight - 66; // the publisher's rule and name

// An unknown kind gives an empty string; the tab is then still painted, without a name.
QString kindName(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("کتاب");
    case 2: return QStringLiteral("کتابچه");
    case 3: return QStringLiteral("نشریه");
    case 4: return QStringLiteral("بروشور");
    default: return QString();
    }
}

QFont pixelFont(QFont font, int pixels)
{
    // A pixel size replaces the point size, so the 12 points passed to the font functions here
    // have no effect on the cover.
    font.setPixelSize(pixels);
    return font;
}

std::unique_ptr<QTextLayout> centredLayout(const QString &text, const QFont &font, qreal width,
                                          QPaintDevice *device)
{
    TextBlockStyle style;
    style.font = font;
    style.alignment = Qt::AlignHCenter;
    return layoutRightToLeft(text, style, width, device);
}

qreal heightOf(const QTextLayout &layout)
{
    // Adds up line heights just as drawCentred does, so a measured height equals the height later
    // used for the same text, font and width.
    qreal height = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        height += layout.lineAt(i).height();
    return height;
}

// Draws centred right-to-left text from `top`; returns the height used.
qreal drawCentred(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                  const QRectF &column, qreal top)
{
    // Only the left edge and width of the column count, so callers may pass a rectangle of zero
    // height. The painter keeps the text colour as its pen afterwards, and a caller must set the
    // pen again before drawing lines.
    const auto layout = centredLayout(text, font, column.width(), painter.device());
    painter.setPen(color);
    qreal y = top;
    for (int i = 0; i < layout->lineCount(); ++i) {
        layout->lineAt(i).draw(&painter, QPointF(column.left(), y));
        y += layout->lineAt(i).height();
    }
    return y - top;
}

// The text under the panel: title, subtitle and author, in one block.
struct TitleBlock
{
    QFont title, subtitle, author;
    // Includes the gaps between the parts, so that paintCover can centre the block as a whole.
    qreal height = 0;
};

// The largest title size, from 40 pixels down, at which the title takes two lines at most and
// the whole block fits the height available.
TitleBlock fitTitleBlock(const Publication &pub, qreal width, qreal available,
                         QPaintDevice *device)
{
    TitleBlock block;
    block.subtitle = pixelFont(fonts::secondary(12), 19);
    block.author = pixelFont(fonts::body(12), 16);
    // Subtitle and author keep their sizes, so their height is measured once, outside the loop.
    // The gaps of 6 and 8 must match those paintCover adds when it draws.
    qreal rest = 0;
    if (!pub.subtitle.isEmpty())
        rest += 6 + heightOf(*centredLayout(pub.subtitle, block.subtitle, width, device));
    const QString author = pub.creditedAuthor();
    if (!author.isEmpty())
        rest += 8 + heightOf(*centredLayout(author, block.author, width, device));
    // If no size passes both tests, the loop ends with the 18 pixel title and its height, which
    // may exceed the available space.
    for (int pixels = 40; pixels >= 18; pixels -= 2) {
        block.title = pixelFont(fonts::display(12), pixels);
        const auto title = centredLayout(pub.title, block.title, width, device);
        block.height = heightOf(*title) + rest;
        if (title->lineCount() <= 2 && block.height <= available)
            break;
    }
    return block;
}

void drawBadge(QPainter &painter, const QPointF &centre, const QString &label,
               const QString &number, const QColor &fill, const QColor &paper)
{
    const qreal radius = 34;
    painter.setPen(QPen(paper, 3));
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    const QRectF column(centre.x() - radius, 0, radius * 2, 0);
    drawCentred(painter, label, pixelFont(fonts::body(12, true), 13), paper, column,
                centre.y() - radius + 8);
    drawCentred(painter, number, pixelFont(fonts::display(12), 26), paper, column,
                centre.y() - 10);
}

} // namespace

QImage paintCover(const Publication &pub, const CoverDesign &design)
{
    // Brings large hues into the range QColor accepts: 380 becomes 20.
    const int hue = design.hue % 360;
    const QColor paper = QColor::fromHsv(hue, 14, 246);
    const QColor panel = QColor::fromHsv(hue, 120, 120);
    // The alpha of 110 lets the panel colour shine through the pattern lines.
    const QColor pattern = QColor::fromHsv(hue, 60, 200, 110);
    const QColor ink = QColor::fromHsv(hue, 140, 70);
    const QColor gold = QColor::fromHsv(40, 120, 190);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before any drawing.
    image.fill(paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF panelRect(0, 0, kWidth, kPanelHeight);
    painter.fillRect(panelRect, panel);
    painter.setPen(QPen(pattern, 1.6));
    drawMotif(painter, design.motif, panelRect);
    painter.setPen(QPen(gold, 3));
    painter.drawLine(QPointF(0, kPanelHeight), QPointF(kWidth, kPanelHeight));
    painter.setPen(QPen(gold, 1.2));
    painter.drawRect(QRectF(12, 12, kWidth - 24, kHeight - 24));

    // The kind, on a paper-coloured tab at the top of the panel.
    const QRectF tab(kWidth / 2.0 - 46, 12, 92, 30);
    // Painted after the gold frame, because the tab starts on the frame's top line and has to
    // cover it.
    painter.fillRect(tab, paper);
    drawCentred(painter, kindName(pub.kind), pixelFont(fonts::secondary(12), 16), ink, tab,
                tab.top() + 2);

    if (pub.vol >= 1) {
        const QString label = pub.kind == 3 ? QStringLiteral("شماره") : QStringLiteral("جلد");
        // The badge is centred on the panel's lower edge and reaches 34 pixels below it, which is
        // why the text starts 40 below the panel with a badge and 16 without.
        drawBadge(painter, QPointF(kWidth / 2.0, kPanelHeight), label, persianNumber(pub.vol),
                  panel, paper);
    }

    const QRectF column(36, 0, kWidth - 72, 0);
    const qreal top = kPanelHeight + (pub.vol >= 1 ? 40 : 16);
    // With a volume number this is 494 - 12 - 320 = 162 pixels, otherwise 186.
    const qreal available = kFootTop - 12 - top;
    const TitleBlock block = fitTitleBlock(pub, column.width(), available, &image);
    // Centres the block in its space: a height of 100 in 162 starts 31 lower. A block that is too
    // tall starts at the top instead of moving up into the badge or panel.
    qreal y = top + qMax<qreal>(0, (available - block.height) / 2);
    y += drawCentred(painter, pub.title, block.title, ink, column, y);
    if (!pub.subtitle.isEmpty())
        y += 6 + drawCentred(painter, pub.subtitle, block.subtitle, ink, column, y + 6);
    if (!pub.creditedAuthor().isEmpty())
        drawCentred(painter, pub.creditedAuthor(), block.author, ink.lighter(150), column, y + 8);

    painter.setPen(QPen(gold, 1.2));
    painter.drawLine(QPointF(kWidth / 2.0 - 30, kFootTop), QPointF(kWidth / 2.0 + 30, kFootTop));
    drawCentred(painter, pub.publisher, pixelFont(fonts::display(12), 17), panel, column,
                kFootTop + 6);
    // Painting has to end before the image is returned, since the painter would otherwise still be
    // active on it while the result is handed over.
    painter.end();
    return image;
}

QByteArray paintCoverJpeg(const Publication &publication, const CoverDesign &design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!paintCover(publication, design).save(&buffer, "JPG", 88))
        throw std::runtime_error("cannot encode the cover as JPEG");
    return bytes;
}
