#include "pagestyle.h"

#include <QtGlobal>

PageStyle pageStyleFor(const QSizeF &paperMm, int kind, int accentHue)
{
    PageStyle style;
    style.paperMm = paperMm;
    // The 140 mm wide paper (roqe'i) is the reference; larger papers get larger type, within reason.
    const qreal scale = qBound(0.85, paperMm.width() / 140.0, 1.25);
    style.bodyPt = 11.0 * scale;
    style.chapterPt = 20.0 * scale;
    style.sectionPt = 13.5 * scale;
    style.quotePt = 10.0 * scale;
    style.runningPt = 8.5 * scale;
    const qreal side = 16.0 * scale;
    style.marginsMm = QMarginsF(side, 20.0 * scale, side, 20.0 * scale);
    style.accent = QColor::fromHsv(accentHue % 360, 150, 110);
    style.chapterOpensPage = kind == 1;
    return style;
}
