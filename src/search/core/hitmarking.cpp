#include "search/core/hitmarking.h"

#include "data/textnormalizer.h"

QVector<QRectF> hitBoxes(const QVector<PdfWord> &pageWords, const HitWords &searched)
{
    QVector<QRectF> boxes;
    if (searched.isEmpty())
        return boxes;
    for (const PdfWord &word : pageWords) {
        for (int n = searched.matchCount(highlightWordText(word.text)); n > 0; --n)
            boxes.append(word.box);
    }
    return boxes;
}
