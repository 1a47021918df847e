/*
 * Holds the geometry of the tool buttons and paints both the page's background and the buttons'
 * pictures. The table kBar drives the bar twice: place::tool() walks it to find a button's square
 * and pageGround() walks it again to set the separators, so a change of order or gap moves both
 * together. toolPictures() takes a button's box from place::tool() and paints over the ground it
 * is given: first a plate for the button's state, then the symbol in inks chosen to show on that
 * plate.
 */
#include "notes/noteeditorart.h"

#include "look/artpainting.h"
#include "look/artwork.h"
#include "look/theme.h"

#include <QPainterPath>

namespace noteart {

using namespace theme;

namespace {

// Tool bar order from the right edge (after the font and size lists), with a gap after each
// group.
struct Slot { Tool tool; bool gapAfter; };
// Walked from x = 744 leftwards: 19 squares of 28 with six wide and twelve narrow gaps take 616
// pixels, so the last one starts at 128. A tool added here pushes those after it further left.
const Slot kBar[] = {
    {Tool::Larger, false}, {Tool::Smaller, true},
    {Tool::Bold, false}, {Tool::Italic, false}, {Tool::Underline, false}, {Tool::StrikeOut, true},
    {Tool::FontColour, false}, {Tool::BackColour, true},
    {Tool::AlignRight, false}, {Tool::AlignCenter, false}, {Tool::AlignLeft, false}, {Tool::AlignJustify, true},
    {Tool::ParagraphColour, false}, {Tool::Spacing100, false}, {Tool::Spacing150, false}, {Tool::Spacing200, true},
    {Tool::InsertBreak, false}, {Tool::RemoveBreak, true},
    {Tool::Footnote, false},
};
// Placed from left to right, the opposite of the bar, starting at firstFootTool.
const Tool kFoot[] = {Tool::Open, Tool::Save, Tool::Export, Tool::Print, Tool::Delete};

void line(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

void letter(QPainter &p, const QRectF &b, const QString &text, bool bold, bool italic, int px = 15)
{
    QFont f(QStringLiteral("Noto Serif"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.drawText(b, Qt::AlignCenter, text);
}

// Four strokes of 14, 9, 14 and 11 pixels stand for a paragraph. The mode is 0 for left, 1 for
// centre, 2 for right and 3 for full width; the 9-pixel stroke then starts 0, 2.5 or 5 pixels from
// the block's left edge, or is stretched to 14.
void alignLines(QPainter &p, const QRectF &b, int mode)
{
    const qreal widths[] = {14, 9, 14, 11};
    const qreal full = 14;
    for (int i = 0; i < 4; ++i) {
        const qreal y = b.top() + 8 + i * 4;
        const qreal w = mode == 3 ? full : widths[i];
        const qreal left = b.center().x() - full / 2;
        qreal x = left;
        if (mode == 1)
            x = b.center().x() - w / 2;
        else if (mode == 2)
            x = left + full - w;
        line(p, x, y, x + w, y);
    }
}

void spacing(QPainter &p, const QRectF &b, qreal gap, const QString &label)
{
    const qreal left = b.left() + 6;
    for (int i = 0; i < 3; ++i) {
        const qreal y = b.top() + 8 + i * gap;
        // In a box 28 high the limit is 22: gaps of 4 and 6 end at 16 and 20 and keep three
        // strokes, while a gap of 8 would put the third at 24, so it is dropped.
        if (y > b.bottom() - 6)
            break;
        line(p, left, y, left + 9, y);
    }
    QFont f(family(Face::Interface));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(b.left() + 14, b.top() + 4, 12, 20), Qt::AlignCenter, label);
}

void page(QPainter &p, const QRectF &b)
{
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(b.left() + 7, b.top() + 5, 14, 18), 1.5, 1.5);
    p.drawPath(sheet);
}

void drawTool(QPainter &p, const QRectF &b, Tool tool, const QColor &ink, const QColor &accent)
{
    // toolPlate() can leave the painter without a pen and with a filled brush, so both are set
    // again before a symbol is drawn.
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (tool) {
    case Tool::Bold: letter(p, b, QStringLiteral("B"), true, false); break;
    case Tool::Italic: letter(p, b, QStringLiteral("I"), false, true); break;
    case Tool::Underline:
        letter(p, b.adjusted(0, -2, 0, -2), QStringLiteral("U"), false, false);
        line(p, b.left() + 8, b.bottom() - 6, b.right() - 8, b.bottom() - 6);
        break;
    case Tool::StrikeOut:
        letter(p, b, QStringLiteral("S"), false, false);
        line(p, b.left() + 7, b.center().y() + 0.5, b.right() - 7, b.center().y() + 0.5);
        break;
    case Tool::AlignLeft: alignLines(p, b, 0); break;
    case Tool::AlignCenter: alignLines(p, b, 1); break;
    case Tool::AlignRight: alignLines(p, b, 2); break;
    case Tool::AlignJustify: alignLines(p, b, 3); break;
    case Tool::Larger:
    case Tool::Smaller: {
        letter(p, b.adjusted(-4, 0, -4, 0), QStringLiteral("A"), false, false, tool == Tool::Larger ? 16 : 12);
        const QPointF tip(b.right() - 7, b.top() + (tool == Tool::Larger ? 8 : 19));
        // Turns the arrow head over: for Larger the base lies 4.5 below a tip at 8, for Smaller
        // 4.5 above a tip at 19.
        const qreal d = tool == Tool::Larger ? 1 : -1;
        QPolygonF head;
        head << tip << tip + QPointF(-3.5, 4.5 * d) << tip + QPointF(3.5, 4.5 * d);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        break;
    }
    case Tool::FontColour:
        letter(p, b.adjusted(0, -3, 0, -3), QStringLiteral("A"), true, false);
        // The swatches of the colour tools have fixed colours, so they don't follow the ink when
        // the button is pressed or disabled.
        p.fillRect(QRectF(b.left() + 7, b.bottom() - 8, 14, 3.5), colour::maroon);
        break;
    case Tool::BackColour:
        p.fillRect(QRectF(b.left() + 6, b.top() + 6, 16, 14), colour::brassLight);
        letter(p, b.adjusted(0, -1, 0, -1), QStringLiteral("A"), true, false, 13);
        break;
    case Tool::ParagraphColour:
        p.fillRect(QRectF(b.left() + 5, b.top() + 6, 18, 16), colour::brassLight);
        alignLines(p, b, 3);
        break;
    case Tool::Spacing100: spacing(p, b, 4, QStringLiteral("1")); break;
    case Tool::Spacing150: spacing(p, b, 6, QStringLiteral("1.5")); break;
    case Tool::Spacing200: spacing(p, b, 8, QStringLiteral("2")); break;
    case Tool::InsertBreak:
    case Tool::RemoveBreak: {
        page(p, b);
        // The dashes mark where the pages part; the short stroke at the corner is a minus, and
        // InsertBreak adds the upright that makes it a plus.
        p.setPen(QPen(accent, 1.4, Qt::DashLine));
        line(p, b.left() + 4, b.center().y(), b.right() - 4, b.center().y());
        p.setPen(QPen(accent, 1.8, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(b.right() - 6, b.top() + 7);
        line(p, c.x() - 3, c.y(), c.x() + 3, c.y());
        if (tool == Tool::InsertBreak)
            line(p, c.x(), c.y() - 3, c.x(), c.y() + 3);
        break;
    }
    case Tool::Footnote: {
        letter(p, b.adjusted(-3, 2, -3, 2), QStringLiteral("ab"), false, false, 13);
        QFont f(family(Face::Reading));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(accent);
        p.drawText(QRectF(b.right() - 11, b.top() + 2, 9, 12), Qt::AlignCenter, QStringLiteral("۱"));
        break;
    }
    case Tool::FontDrop:
    case Tool::SizeDrop: break;
    case Tool::Open: {
        QPainterPath folder;
        folder.moveTo(b.left() + 6, b.top() + 9);
        folder.lineTo(b.left() + 11, b.top() + 9);
        folder.lineTo(b.left() + 13, b.top() + 11);
        folder.lineTo(b.right() - 6, b.top() + 11);
        folder.lineTo(b.right() - 6, b.bottom() - 7);
        folder.lineTo(b.left() + 6, b.bottom() - 7);
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    case Tool::Save: {
        p.drawRoundedRect(QRectF(b.left() + 7, b.top() + 7, 14, 14), 1.5, 1.5);
        p.fillRect(QRectF(b.left() + 10, b.top() + 7, 8, 4.5), ink);
        p.drawRect(QRectF(b.left() + 10, b.top() + 15, 8, 6));
        break;
    }
    case Tool::Export: {
        page(p, b.adjusted(-3, 0, -3, 0));
        p.setPen(QPen(accent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        line(p, b.center().x(), b.center().y(), b.right() - 4, b.center().y());
        line(p, b.right() - 7, b.center().y() - 3, b.right() - 4, b.center().y());
        line(p, b.right() - 7, b.center().y() + 3, b.right() - 4, b.center().y());
        break;
    }
    case Tool::Print:
        p.drawRect(QRectF(b.left() + 10, b.top() + 6, 8, 5));
        p.drawRoundedRect(QRectF(b.left() + 6, b.top() + 11, 16, 8), 1.5, 1.5);
        p.drawRect(QRectF(b.left() + 10, b.top() + 16, 8, 6));
        break;
    case Tool::Delete:
        line(p, b.left() + 7, b.top() + 9, b.right() - 7, b.top() + 9);
        p.drawRect(QRectF(b.left() + 9, b.top() + 9, 10, 12));
        line(p, b.left() + 12, b.top() + 7, b.right() - 12, b.top() + 7);
        line(p, b.left() + 12.5, b.top() + 12, b.left() + 12.5, b.top() + 18);
        line(p, b.right() - 12.5, b.top() + 12, b.right() - 12.5, b.top() + 18);
        break;
    }
}

// A flat tool on the card: nothing under it at rest, a light plate under the pointer, a teal
// plate when pressed or switched on.
void toolPlate(QPainter &p, const QRectF &box, ButtonPicture state, bool on)
{
    const QRectF body = box.adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    if (on || state == ButtonPicture::Down) {
        // Down wins over on: a toggle that is switched on turns from teal to the deeper teal while
        // it is held.
        p.setBrush(on && state != ButtonPicture::Down ? colour::teal : colour::tealDeep);
        p.drawRoundedRect(body, 4, 4);
    } else if (state == ButtonPicture::Over || state == ButtonPicture::Up) {
        p.setBrush(art::paint::withAlpha(colour::brassLight, 110));
        p.drawRoundedRect(body, 4, 4);
    }
}

} // namespace

// Returns a place in page coordinates by walking the tables up to the tool. Larger starts at 744 -
// 28 = 716, Smaller at 716 - 2 - 28 = 686, and Bold, after the group gap, at 648. A tool found in
// neither table gives a null rectangle.
QRect place::tool(Tool tool)
{
    if (tool == Tool::FontDrop)
        return fontDrop;
    if (tool == Tool::SizeDrop)
        return sizeDrop;
    int x = toolsRight;
    for (const Slot &slot : kBar) {
        x -= toolSide;
        if (slot.tool == tool)
            return QRect(x, toolTop, toolSide, toolSide);
        x -= slot.gapAfter ? groupGap : toolGap;
    }
    QRect foot = firstFootTool;
    for (Tool t : kFoot) {
        if (t == tool)
            return foot;
        foot.translate(footToolStep, 0);
    }
    return QRect();
}

QPixmap pageGround()
{
    // Painted on the first call, which therefore needs the application object to exist, and shared
    // by later calls. The pixmap is kept on the heap and not deleted, so no static destructor runs
    // on it after the application object has gone.
    static const QPixmap *ground = [] {
        auto *pm = new QPixmap(art::paint::paperPage());
        QPainter p(pm);
        art::paint::prepare(p);
        art::paint::card(p, place::toolbar, 6);
        // The list boxes of font and size: sunken fields.
        for (const QRect &field : {place::fontField, place::sizeField})
            art::paint::field(p, QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 4);
        // Thin separators between the tool groups.
        p.setPen(QPen(art::paint::withAlpha(colour::brass, 120), 1));
        auto separator = [&p](int x) {
            // The half pixel centres the one-wide pen on a single column instead of across two.
            p.drawLine(QPointF(x + 0.5, place::separatorTop), QPointF(x + 0.5, place::separatorBottom));
        };
        // One in the gap before the first button, then one on the left edge of each group.
        int x = place::toolsRight;
        // At 749, midway between the first button's right edge, 744, and the size list's drop
        // button at 754.
        separator(x + place::groupGap / 2);
        for (const Slot &slot : kBar) {
            x -= place::toolSide + (slot.gapAfter ? place::groupGap : place::toolGap);
            // x has already passed the gap, so adding it back gives the group's left edge: after
            // Smaller x is 676 and the line stands at 686.
            if (slot.gapAfter)
                separator(x + place::groupGap);
        }
        // The editing area: a white sheet in a fine frame.
        const QRectF area = QRectF(place::editArea).adjusted(-3.5, -3.5, 3.5, 3.5);
        art::paint::card(p, area, 4);
        // The foot: the page's name, right, with the mark.
        art::paint::rosette(p, place::footMark, 10, colour::brass, 0.9);
        p.setFont(font(Face::Heading, 13, QFont::Bold));
        p.setPen(colour::teal);
        // AlignAbsolute keeps the text at the right edge under a right-to-left layout, where
        // AlignRight alone would be mirrored.
        p.drawText(place::footName, Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute,
                   QStringLiteral("یادداشت‌ها"));
        art::paint::field(p, QRectF(place::noteTitle).adjusted(0.5, 0.5, -0.5, -0.5), 5);
        return pm;
    }();
    return *ground;
}

ButtonPictures toolPictures(const QPixmap &ground, Tool tool, bool down)
{
    const QRect box = place::tool(tool);
    return art::paint::cutButton(ground, box, [tool, down](QPainter &p, const QRectF &b, ButtonPicture state) {
        if (tool == Tool::FontDrop || tool == Tool::SizeDrop) {
            art::paint::dropSign(p, b, state);
            return;
        }
        // A disabled toggle shows no pressed plate even when the down look is asked for.
        const bool on = down && state != ButtonPicture::Disabled;
        toolPlate(p, b, state, on);
        const bool light = on || state == ButtonPicture::Down;
        // On a teal plate dark strokes would be lost, so the inks turn light; a disabled button
        // takes the muted colour for both.
        QColor ink = state == ButtonPicture::Disabled ? colour::muted : light ? colour::card : colour::ink;
        QColor accent = state == ButtonPicture::Disabled ? colour::muted : light ? colour::brassLight : colour::maroon;
        drawTool(p, b, tool, ink, accent);
    }, art::paint::States{true, true});
}

ButtonPictures backPictures(const QPixmap &ground)
{
    return art::paint::cutButton(ground, art::backRect, art::paint::backPlate);
}

} // namespace noteart
