#pragma once

#include <QColor>
#include <QMarginsF>
#include <QSizeF>

// Type sizes and margins of a page, scaled from the paper width so that a pocket booklet and a
// large periodical keep the same look.
struct PageStyle
{
    QSizeF paperMm;
    QMarginsF marginsMm; // left, top, right, bottom around the text area
    qreal bodyPt = 11;
    qreal leading = 1.0; // line advance as a multiple of the body font's natural line height
    qreal chapterPt = 20;
    qreal sectionPt = 13.5;
    qreal quotePt = 10;
    qreal runningPt = 8.5;
    QColor ink = QColor(0x26, 0x24, 0x22);
    QColor accent; // headings and ornaments, from the cover's palette
    // Books open every chapter on a new page; booklets, periodicals and brochures let their
    // articles follow one another.
    bool chapterOpensPage = true;
};

PageStyle pageStyleFor(const QSizeF &paperMm, int kind, int accentHue);
