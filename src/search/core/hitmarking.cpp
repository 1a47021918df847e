#include "search/core/hitmarking.h"

#include "data/textnormalizer.h"

namespace {

// The word without the quotes, brackets and other signs standing before its first letter or
// digit: «کتاب» and (کتاب) begin with کتاب as far as the index is concerned.
QString fromFirstLetter(const QString &word)
{
    int start = 0;
    while (start < word.size() && !word.at(start).isLetterOrNumber())
        ++start;
    return word.mid(start);
}

} // namespace

QVector<QRectF> hitBoxes(const QVector<PdfWord> &pageWords, const HitWords &searched)
{
    QVector<QRectF> boxes;
    if (searched.isEmpty())
        return boxes;
    for (const PdfWord &word : pageWords) {
        const QString text = highlightWordText(word.text);
        int matches = searched.matchCount(text);
        if (matches == 0)
            matches = searched.matchCount(fromFirstLetter(text));
        for (; matches > 0; --matches)
            boxes.append(word.box);
    }
    return boxes;
}
