#pragma once

#include "pagemodel.h"
#include "textblock.h"

#include <QRectF>

class QPaintDevice;

// Pours laid-out lines into the text area of successive pages.
class PageFlow
{
public:
    PageFlow(PagedDocument &document, const QRectF &textArea, qreal leading, QPaintDevice *device);

    QRectF textArea() const { return m_area; }
    bool atPageTop() const;
    qreal remaining() const;

    void newPage();
    // Starts a new page unless the current one is still empty.
    void breakPage();
    // Vertical space, dropped at the top of a page.
    void skip(qreal space);
    // Vertical space that is kept even at the top of a page (chapter openings sink).
    void sink(qreal space) { m_y += space; }
    // Breaks the page when less than `height` is left.
    void keepTogether(qreal height);

    // Places every line of a layout, breaking pages between lines as needed. A layout narrower
    // than the text area is a column that starts `leftOffset` in from the area's left edge.
    // Lines advance by the height of the layout's own font, so that a Latin word or a digit in
    // a fallback face with taller metrics does not open a gap above its line.
    void place(const QTextLayout *layout, const QColor &color, qreal leftOffset = 0);
    // The same for a paragraph kept as one layout per line.
    void place(const QVector<const QTextLayout *> &lines, const QColor &color,
               qreal leftOffset = 0);
    void rule(qreal widthFraction, const QColor &color, qreal thickness);
    // Ruled lines across the text area, `spacing` apart, down to the foot of the page.
    void ruleToFoot(qreal spacing, const QColor &color, qreal thickness);

    Page &current() { return m_document.pages.back(); }

private:
    struct LineRef
    {
        const QTextLayout *layout;
        int index;
    };
    void placeLines(const QVector<LineRef> &lines, const QColor &color, qreal leftOffset);

    PagedDocument &m_document;
    QRectF m_area;
    qreal m_leading;
    QPaintDevice *m_device;
    qreal m_y = 0;
};
