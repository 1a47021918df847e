/*
 * Turns laid-out lines into positioned entries on the pages of a PagedDocument by moving one
 * cursor, m_y, down the text area. Text and single rules pass through keepTogether, which opens a
 * page when needed, before they are written to current() and move the cursor on; ruleToFoot stays
 * on the page it finds. The cursor starts at 0 rather than at the top of the area, so a caller
 * whose document already has pages must call newPage first.
 */
#include "pageflow.h"

#include <QFontMetricsF>

PageFlow::PageFlow(PagedDocument &document, const QRectF &textArea, qreal leading,
                   QPaintDevice *device)
    : m_document(document), m_area(textArea), m_leading(leading), m_device(device)
{
}

bool PageFlow::atPageTop() const
{
    return m_document.pages.empty() || m_y <= m_area.top();
}

qreal PageFlow::remaining() const
{
    return m_area.bottom() - m_y;
}

void PageFlow::newPage()
{
    m_document.pages.emplace_back();
    m_y = m_area.top();
}

void PageFlow::breakPage()
{
    if (!atPageTop())
        newPage();
}

void PageFlow::skip(qreal space)
{
    if (!atPageTop())
        m_y += space;
}

void PageFlow::keepTogether(qreal height)
{
    // At the top of a page a break would gain nothing, so a height greater than the whole area
    // overflows the page instead of leaving an empty one behind.
    if (m_document.pages.empty() || (!atPageTop() && remaining() < height))
        newPage();
}

void PageFlow::place(const QTextLayout *layout, const QColor &color, qreal leftOffset)
{
    QVector<LineRef> lines;
    for (int i = 0; i < layout->lineCount(); ++i)
        lines.append({layout, i});
    placeLines(lines, color, leftOffset);
}

void PageFlow::place(const QVector<const QTextLayout *> &layouts, const QColor &color,
                     qreal leftOffset)
{
    QVector<LineRef> lines;
    for (const QTextLayout *layout : layouts) {
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.append({layout, i});
    }
    placeLines(lines, color, leftOffset);
}

void PageFlow::placeLines(const QVector<LineRef> &lines, const QColor &color, qreal leftOffset)
{
    const int count = lines.size();
    for (int i = 0; i < count; ++i) {
        const QTextLayout *layout = lines.at(i).layout;
        const QFontMetricsF metrics(layout->font(), m_device);
        const QTextLine line = layout->lineAt(lines.at(i).index);
        // No paragraph leaves its first line alone at the foot of a page, nor its last line
        // alone at the head of the next one.
        int together = 1;
        // Three lines cannot be split without stranding one, so they move as a whole; longer
        // paragraphs are checked again at their last pair.
        if (i == 0)
            together = count == 3 ? 3 : qMin(count, 2);
        else if (i == count - 2)
            together = 2;
        // The last line counts without leading: two lines of height 100 at leading 1.2 need 220,
        // not 240.
        keepTogether(metrics.height() * m_leading * (together - 1) + metrics.height());
        // Baselines sit on the grid of the layout's font; the line draws from its own top.
        const qreal top = m_y + metrics.ascent() - line.ascent();
        current().lines.append({layout, lines.at(i).index,
                                QPointF(m_area.left() + leftOffset, top), color});
        m_y += metrics.height() * m_leading;
    }
}

void PageFlow::rule(qreal widthFraction, const QColor &color, qreal thickness)
{
    keepTogether(thickness);
    const qreal width = m_area.width() * widthFraction;
    const qreal x = m_area.center().x() - width / 2;
    current().rules.append({QLineF(x, m_y, x + width, m_y), color, thickness});
    m_y += thickness;
}

void PageFlow::ruleToFoot(qreal spacing, const QColor &color, qreal thickness)
{
    // Leaves the cursor below the area, so the next text placed opens a new page. The spacing must
    // be above zero for the loop to end.
    for (m_y += spacing; m_y <= m_area.bottom(); m_y += spacing)
        current().rules.append({QLineF(m_area.left(), m_y, m_area.right(), m_y), color, thickness});
}
